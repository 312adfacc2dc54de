#pragma once
// The entry dialog: a new income or expense entry for the current period, or a change to the
// entry selected in the main list (LQM::ModifyFlag says which). The field rules, the taxes, the
// comment lists and the save are computed by the document core (core/EntryDialog.h,
// core/EntryFilters.h, core/TaxCalc.h, core/EntryLists.h); this class holds the controls, wires
// their events to those rules and carries out what they decide: beeps, restored texts, focus,
// messages and closing.
#include <cstdint>
#include <string>

#include "core/EntryDialog.h"
#include "core/LQMDocument.h"
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/TextField.h"
#include "platform/Window.h"

namespace pf {
class Graphics;
}

class EnterWindow : public pf::Window {
 public:
  EnterWindow();
  static EnterWindow* Instance() { return pf::instance<EnterWindow>(); }

  // Controls, in creation order.
  pf::PushButton* CancelButton;
  pf::PushButton* SaveButton;
  pf::Label* TaskText;
  pf::Label* StaticText2;
  pf::Label* StaticText3;
  pf::Label* StaticText4;
  pf::TextField* DayText;
  pf::Label* StaticText5;
  pf::Label* StaticText6;
  pf::Label* Tax1PromptText;
  pf::Label* Tax2PromptText;
  pf::TextField* AmountText;
  pf::TextField* Tax1Text;
  pf::TextField* Tax2Text;
  pf::TextField* AccountNumText;
  pf::Label* AccountNameText;
  pf::PushButton* TaxButton;
  pf::ComboBox* CommentCombo;
  pf::ComboBox* CheckNumCombo;
  pf::Label* HintText;
  pf::Label* StaticText1;
  pf::Separator* Separator1;
  pf::Separator* Separator2;
  pf::Label* CalcTotalText;
  pf::Label* TTAText;
  pf::CheckBox* TaxIncludedCheckBox;
  pf::Separator* Separator3;
  pf::PushButton* TaxButton1;
  pf::PushButton* TaxButton2;
  pf::Label* StaticText51;
  pf::Label* Label1;
  pf::Canvas* MonthYearCanvas;

  // The main list's row that the next opening in modify mode edits. Set by the opener, since
  // the dialog's Open event runs as soon as the opener first reaches the dialog.
  static inline std::int32_t rowtomodify = -1;

  // The row of the current period being modified (modify mode only).
  std::int32_t moditem = 0;
  // The last accepted texts of the filtered fields, put back when a change is refused.
  std::string oldchecknumtext, oldcommenttext;
  // The comment as it was when its field took the focus, and whether a row was chosen since.
  std::string commentonfocus;
  bool commentrowchosen = false;
  // A tax calculation was made in this opening: the tax buttons stay disabled from then on, so
  // taxes are never split out of an amount twice.
  bool DidTaxCalcFlag = false;

  // Buttons.
  void CancelButton_Action();
  void SaveButton_Action();
  void TaxButton_Action();
  void TaxButton1_Action();
  void TaxButton2_Action();
  // Day.
  void DayText_GotFocus();
  void DayText_LostFocus();
  void DayText_TextChange();
  // Tax prompts and the total's caption.
  void Tax1PromptText_Open();
  void Tax2PromptText_Open();
  void TTAText_Open();
  void TaxIncludedCheckBox_Open();
  // Money fields.
  void AmountText_GotFocus();
  void AmountText_LostFocus();
  void AmountText_TextChange();
  bool AmountText_KeyDown(const std::string& key);
  void Tax1Text_GotFocus();
  void Tax1Text_LostFocus();
  void Tax1Text_TextChange();
  bool Tax1Text_KeyDown(const std::string& key);
  void Tax2Text_GotFocus();
  void Tax2Text_LostFocus();
  void Tax2Text_TextChange();
  bool Tax2Text_KeyDown(const std::string& key);
  // Account number.
  void AccountNumText_GotFocus();
  void AccountNumText_LostFocus();
  void AccountNumText_TextChange();
  bool AccountNumText_KeyDown(const std::string& key);
  // Comment and payment type.
  void CommentCombo_Open();
  void CommentCombo_GotFocus();
  void CommentCombo_LostFocus();
  void CommentCombo_TextChanged();
  void CommentCombo_Change();
  void CheckNumCombo_Open();
  void CheckNumCombo_GotFocus();
  void CheckNumCombo_LostFocus();
  void CheckNumCombo_TextChanged();
  // Month banner.
  void MonthYearCanvas_Paint(pf::Graphics& g);

  // Methods.
  void redocommentcombo();
  void dotaxcalctotal();
  void calcthetaxes(int kind);
  void HandleGrayTaxButtons(bool focusInAmount);

 protected:
  void Event_Open() override;
  void Event_Close() override;

 private:
  void setHint(const std::string& hint);
  // Save is enabled exactly while the day and the account number both hold text.
  void savebuttonrule();
  // The length limit of one combo box.
  void filterlength(pf::ComboBox& combo, std::string& lastaccepted, std::size_t limit);
  // The tax shortcuts typed into a money field.
  bool taxshortcutkey(const std::string& key);
  // The tax buttons follow the focus: usable while it is in the amount field, or on a tax button
  // just clicked from there.
  void regraytaxbuttons();
  // The focus, with its text selected where the field is a text field.
  void focuson(LQM::EntryField field);
  // What a failed save left in the dialog alone, saved again should the desktop end the program.
  LQM::DialogChangeHold changeHold_{[this] {
    if (visible()) SaveButton_Action();
  }};
};

namespace LQM {
// Opens the entry dialog for a new entry (modify false), or to modify row selectedrow of the
// current period; modify without a used row opens nothing. Sets ModifyFlag, applies the stored
// placement and shows the dialog modally.
void openentrywindow(bool modify, std::int32_t selectedrow);
// The same for the row selected in the main list (New, Modify and a double-click there).
void openentrywindow(bool modify);
}  // namespace LQM
