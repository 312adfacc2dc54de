#pragma once
// The preferences dialog: nine of the user's options, loaded from LQM::ps when it opens. Save
// stores them, writes the preferences file and, with a document open, rebuilds the main list;
// Cancel leaves them as they were. Shift+F leaves them too and opens the font dialog instead,
// the only way to it. Every close stores the dialog's placement in LQM::ps.
#include <string>

#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Window.h"

class PrefWindow : public pf::Window {
 public:
  // Layout size, also the smallest the dialog may take; it cannot be resized.
  static constexpr int kWidth = 654, kHeight = 400;

  PrefWindow();
  static PrefWindow* Instance() { return pf::instance<PrefWindow>(); }

  // Controls, in creation (and focus) order.
  pf::PushButton* CancelButton = nullptr;
  pf::PushButton* SaveButton = nullptr;
  pf::Canvas* Canvas1 = nullptr;
  pf::CheckBox* SkipCheckBox = nullptr;
  pf::CheckBox* StartOnCommentCheckBox = nullptr;
  pf::PopupMenu* DayPopupMenu = nullptr;
  pf::Label* StaticText2 = nullptr;
  pf::CheckBox* SoundCheckbox = nullptr;
  pf::Label* StaticText3 = nullptr;
  pf::PopupMenu* SortPopupMenu = nullptr;
  pf::CheckBox* CheckmarkDuplicateCheckbox = nullptr;
  pf::CheckBox* CheckmarkRecurCheckbox = nullptr;
  pf::Label* Label1 = nullptr;
  pf::PopupMenu* mmddPopupMenu = nullptr;
  pf::CheckBox* OpenToLastSavedMonthCheckbox = nullptr;

  void CancelButton_Action();
  void SaveButton_Action();
  // Every close passes here while the dialog's position and size can still be read.
  void SaveButton_Close();
  void Canvas1_Paint(pf::Graphics& g);
  void SkipCheckBox_Open();
  void StartOnCommentCheckBox_Open();
  void DayPopupMenu_Open();
  void SoundCheckbox_Open();
  void SortPopupMenu_Open();
  void CheckmarkDuplicateCheckbox_Open();
  void CheckmarkRecurCheckbox_Open();
  void mmddPopupMenu_Open();
  void OpenToLastSavedMonthCheckbox_Open();

 protected:
  // Shift+F (either case of the letter) opens the font dialog in the dialog's place, whichever
  // control has the focus. Never reports a key as handled.
  bool Event_KeyDown(const std::string& key) override;

 private:
  void CreateControls();
  // Shift+F: closes the dialog and shows the font dialog modally; true when the key was that.
  bool openFontDialogFor(const std::string& key);
};

namespace LQM {
// Preferences...: the dialog at its stored placement (when one is stored), shown modally; returns
// once it has closed (and the font dialog, when Shift+F opened it, has closed too).
void showPrefWindow();
}  // namespace LQM
