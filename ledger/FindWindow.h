#pragma once
// The find dialog: the text to look for among the current period's comments and payment texts.
// Find remembers the text (for Find Again) and searches from the period's first row; a hit ends
// the dialog with that row, a miss beeps and leaves it open. The dialog keeps its placement in
// the preferences.
#include <cstdint>
#include <functional>

#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class FindWindow : public pf::Window {
 public:
  FindWindow();
  static FindWindow* Instance() { return pf::instance<FindWindow>(); }

  pf::Label* StaticText1() const { return staticText1_; }
  pf::Label* StaticText2() const { return staticText2_; }
  pf::TextField* FindText() const { return findText_; }
  pf::PushButton* FindButton() const { return findButton_; }
  pf::PushButton* CancelButton() const { return cancelButton_; }
  pf::Canvas* Canvas1() const { return canvas1_; }

  // Runs with the row of a hit, just before the dialog closes; the opener selects it.
  std::function<void(std::int32_t row)> Found;

 protected:
  void Event_Close() override;

 private:
  void Layout();
  void CreateControls();
  void FindText_TextChange();
  void FindText_Open();
  void FindButton_Action();
  void FindButton_Open();
  void CancelButton_Action();
  void Canvas1_Paint(pf::Graphics& g);

  pf::Label* staticText1_ = nullptr;
  pf::Label* staticText2_ = nullptr;
  pf::TextField* findText_ = nullptr;
  pf::PushButton* findButton_ = nullptr;
  pf::PushButton* cancelButton_ = nullptr;
  pf::Canvas* canvas1_ = nullptr;
};

namespace LQM {
// Find...: the find dialog at its stored placement (when one is stored), shown modally; the row
// it finds is selected in the main list. Returns that row, -1 when the dialog was cancelled.
std::int32_t showfindwindow();
// Find Again: the next row after the main list's selection that holds the remembered text is
// selected; with none (or no text, or the last row selected) a beep. Returns the row, or -1.
std::int32_t findagaincommand();
}  // namespace LQM
