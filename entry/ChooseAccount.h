#pragma once
// The account chooser: all 108 chart rows in a list, opened at the first row whose name begins
// with the letter typed into an account-number field. Pressing a letter moves on to the next row
// whose name begins with it, wrapping round. Only a named postable account can be handed back.
//
// The caller sets LQM::thestartingaccountletter and LQM::thechosenaccountnumber (0) and shows the
// chooser modally; afterwards LQM::thechosenaccountnumber holds the chosen row, or 0 when the user
// cancelled.
#include <cstdint>
#include <string>

#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

class ChooseAccount : public pf::Window {
 public:
  ChooseAccount();
  static ChooseAccount* Instance() { return pf::instance<ChooseAccount>(); }

  pf::ListBox* AccountList;
  pf::PushButton* CancelButton;
  pf::PushButton* OKButton;
  pf::Label* StaticText1;

  // The chart row picked now: the selected row, 0 when none.
  std::int32_t thepick = 0;

  void AccountList_Open();
  void AccountList_Change();
  void AccountList_DoubleClick();
  void CancelButton_Action();
  void OKButton_Action();
  void OKButton_Open();

 protected:
  bool Event_KeyDown(const std::string& key) override;
  void Event_Open() override;

 private:
  // thepick follows the list's selection and OK is enabled exactly for an acceptable row.
  void pickselectedrow();
  // Selects row r alone and scrolls it into the first visible place.
  void gotorow(std::int32_t r);
};

namespace LQM {
// A key typed into an account-number field, before the field takes it. A letter (either case)
// shows the chooser at that letter; a chosen account goes into the field with its name beside it
// and the focus moves on to next with its text selected, while a cancel leaves the field and the
// name as they were. True when the key was such a letter: it never reaches the field. Any other
// key belongs to the field (false).
bool accountfieldkey(const std::string& key, pf::TextField& field, pf::Label& name, pf::TextField& next);
// After any change of an account-number field's text: a zero typed in front of a digit goes
// (accountFieldText), the caret staying after what was typed, and the name label shows the name of
// the account the field now holds.
void accountFieldChange(pf::TextField& field, pf::Label& name);
}  // namespace LQM
