/*
 * Lets the user pick an account from a modal list and puts the choice into an account-number
 * field. accountfieldkey leaves the starting letter and a zero choice in LQM's shared variables,
 * shows the window, and reads the choice back once it has closed. Inside the window, selection
 * changes go through pickselectedrow, which keeps thepick and the OK button in step.
 * accountFieldChange serves the same fields when digits are typed instead.
 */
#include "entry/ChooseAccount.h"

#include <algorithm>
#include <optional>

#include "core/AccountChooser.h"
#include "core/EntryFilters.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "platform/System.h"

ChooseAccount::ChooseAccount() : pf::Window(Frame::MovableModal) {
  setTitle("Choose an Expense or Income Account...");
  setWidth(600);
  setHeight(400);
  setMinimumSize(600, 400);
  setResizable(false);

  AccountList = make<pf::ListBox>(20, 14, 560, 302);
  AccountList->setAccessibleName("Accounts");
  AccountList->setSelectionType(pf::ListBox::SelectionType::Single);
  AccountList->setRequiresSelection(true);
  AccountList->setScrollBarVertical(pf::ListBox::ScrollBar::Always);
  CancelButton = make<pf::PushButton>("Cancel", 500, 360, 80, 20);
  OKButton = make<pf::PushButton>("OK", 500, 328, 80, 20);
  StaticText1 = make<pf::Label>(
      "Hint: If you know the letter the account you are looking for starts with, just press that letter, "
      "repeatedly, as needed. (For instance, \"R\" for \"Rent\", another \"R\" for \"Repairs\", etc.)",
      20, 328, 430, 59);
  StaticText1->setMultiline(true);
  setDefaultButton(OKButton);
  setCancelButton(CancelButton);

  AccountList->Open = [this] { AccountList_Open(); };
  AccountList->Change = [this] { AccountList_Change(); };
  AccountList->DoubleClick = [this] { AccountList_DoubleClick(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  OKButton->Action = [this] { OKButton_Action(); };
  OKButton->Open = [this] { OKButton_Open(); };
}

void ChooseAccount::gotorow(std::int32_t r) {
  AccountList->setListIndex(r);
  AccountList->setScrollPosition(r);
  // Called outright, so thepick and OK are right whether or not setting the index raises a Change.
  pickselectedrow();
}

void ChooseAccount::pickselectedrow() {
  std::int32_t row = AccountList->listIndex();
  // The list index serves directly as the account number, so AccountList_Open must add the chart
  // rows in order from 0. No selection becomes 0, which is a heading's row.
  thepick = row < 0 ? 0 : row;
  OKButton->setEnabled(LQM::isacceptableaccount(thepick));
}

void ChooseAccount::AccountList_Open() {
  AccountList->deleteAllRows();
  for (const auto& text : LQM::chooserrows()) AccountList->addRow(text);
  gotorow(LQM::chooserstartrow(LQM::thestartingaccountletter));
}

void ChooseAccount::AccountList_Change() { pickselectedrow(); }

void ChooseAccount::AccountList_DoubleClick() {
  pickselectedrow();
  // A double-click does not pass through the OK button, so its enabled state cannot stop a heading
  // here; the window stays open after the beep.
  if (!LQM::isacceptableaccount(thepick)) {
    lq::host().beep();
    return;
  }
  LQM::thechosenaccountnumber = thepick;
  close();
}

void ChooseAccount::CancelButton_Action() { close(); }

void ChooseAccount::OKButton_Action() {
  // There is no test here: this relies on OK being enabled only for an acceptable row.
  LQM::thechosenaccountnumber = thepick;
  close();
}

void ChooseAccount::OKButton_Open() { OKButton->setEnabled(false); }

// Sets OK from thepick again, because OKButton_Open disables it whatever row the list has picked.
void ChooseAccount::Event_Open() { OKButton->setEnabled(LQM::isacceptableaccount(thepick)); }

bool ChooseAccount::Event_KeyDown(const std::string& key) {
  auto row = LQM::chooserletterrow(AccountList->listIndex(), key);
  if (!row) return false;
  gotorow(*row);
  return true;
}

namespace LQM {

bool accountfieldkey(const std::string& key, pf::TextField& field, pf::Label& name, pf::TextField& next) {
  // Ctrl+A and the like edit the field (select all, copy, paste); only a letter typed looks up.
  if (pf::chordKey()) return false;
  std::optional<std::string> letter = accountchooserletter(key);
  if (!letter) return false;
  const std::string oldfield = field.text(), oldname = name.text();
  thestartingaccountletter = *letter;
  // Cancel writes nothing, so an earlier choice left here would pass for a new one.
  thechosenaccountnumber = 0;
  ChooseAccount::Instance()->showModal();
  const AccountChoice choice = accountchoiceresult(thechosenaccountnumber, oldfield, oldname);
  field.setText(choice.field);
  name.setText(choice.name);
  if (choice.movefocus) {
    next.setFocus();
    next.selectAll();
  }
  return true;
}

void accountFieldChange(pf::TextField& field, pf::Label& name) {
  const std::string typed = field.text(), kept = accountFieldText(typed);
  if (kept != typed) {
    // Only leading zeros go, so the caret keeps its place among the digits that stay. The change
    // comes back through here and is left alone.
    const int caret = std::max(0, field.selStart() - static_cast<int>(typed.size() - kept.size()));
    // If a 0 is typed in front of 5, the field holds 05 with the caret at 1; the kept text is one
    // shorter, so the caret goes to 0.
    field.setText(kept);
    field.setSelStart(caret);
  }
  name.setText(accountnamefortext(kept));
}

}  // namespace LQM
