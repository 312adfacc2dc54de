/*
 * Lets the user rename one account and set its monthly budget. Opening takes the row from the
 * accounts dialog's list, keeps it in theselectedaccount and fills the fields from the document.
 * Save checks both texts together, stores them under that row, rebuilds the main list and writes
 * the document, closing only when the write succeeds.
 */
#include "setup/ConfigureAccountWindow.h"

#include "core/AccountSetup.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "ledger/MonthlyWindow.h"
#include "setup/AccountsWindow.h"

ConfigureAccountWindow::ConfigureAccountWindow() : pf::Window(Frame::MovableModal) {
  setTitle("Configure Account Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setResizable(false);
  // Without a close box, the user leaves through Save or Cancel.
  setCloseBox(false);
  CreateControls();
}

void ConfigureAccountWindow::CreateControls() {
  auto label = [this](const std::string& text, int left, int top, int width, int height) {
    return make<pf::Label>(text, left, top, width, height);
  };
  StaticText1 = label(
      "Task: To carefully change the name of the selected account and/or adjust the monthly budget/projection for "
      "that account.",
      20, 14, 484, 42);
  StaticText1->setMultiline(true);
  StaticText2 = label("Selected Account:", 20, 68, 165, 20);
  StaticText3 = label("Current Account Name:", 20, 100, 165, 20);
  AccountTypeText = label("", 197, 68, 307, 20);
  CurrentAccountNameText = label("", 197, 100, 307, 20);
  StaticText4 = label("Change to:", 97, 132, 88, 20);
  ChangeToText = make<pf::TextField>(197, 131, 307, 22);
  ChangeToText->setLimitText(LQM::kAccountNameLength);
  ChangeToText->setRecordText(true);
  StaticText5 = label("Optional Monthly Expense Budget or Income Projection:", 20, 170, 372, 20);
  BudgetText = make<pf::TextField>(404, 168, 100, 22);
  // Room for the largest budget grouped as the user's locale writes it, "999.999,99".
  BudgetText->setLimitText(12);
  BudgetText->setFigure(lq::kMoneyFigure);
  BudgetText->setAlignment(pf::Align::Right);
  SaveButton = make<pf::PushButton>("Save", 424, 202, 80, 20);
  SaveButton->Action = [this] { SaveButton_Action(); };
  CancelButton = make<pf::PushButton>("Cancel", 424, 234, 80, 20);
  CancelButton->Action = [this] { CancelButton_Action(); };
  WarningButton = make<pf::PushButton>("A Cautionary Note...", 20, 230, 165, 20);
  WarningButton->Action = [this] { WarningButton_Action(); };
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);
}

void ConfigureAccountWindow::Event_Open() {
  // The row is -1 when nothing is selected, which the check below turns away along with rows that
  // are not postable accounts.
  const std::int32_t row = LQM::getselectedaccountitem();
  // Only a postable account is ever renamed, however the dialog was reached.
  if (!LQM::isaccount(row)) {
    lq::host().beep();
    close();
    return;
  }
  // Kept for Save, which writes to the row found at opening and does not ask the list again.
  theselectedaccount = row;
  const LQM::ConfigureAccountTexts texts = LQM::configureaccounttexts(row);
  AccountTypeText->setText(texts.account);
  CurrentAccountNameText->setText(texts.name);
  // The present name is the starting text, so saving a budget alone keeps the name; it is selected
  // below so that typing replaces it.
  ChangeToText->setText(LQM::domydef(LQM::mydf.acctnames(row).Get()));
  BudgetText->setText(LQM::accountbudgettext(row));
  ChangeToText->setFocus();
  ChangeToText->selectAll();
}

void ConfigureAccountWindow::SaveButton_Action() {
  const std::string name = ChangeToText->text();
  const std::string budget = BudgetText->text();
  // Both texts are checked before either is stored, so a bad budget cannot leave a new name
  // behind. The error names one field, and anything other than Name leads to the budget.
  if (auto error = LQM::checkaccountconfig(name, budget)) {
    lq::host().messageBox(error->message);
    pf::TextField* field = error->field == LQM::AccountField::Name ? ChangeToText : BudgetText;
    field->setFocus();
    field->selectAll();
    return;
  }
  LQM::storeaccountconfig(theselectedaccount, name, budget);
  LQM::regeneratethemonthlylist();
  // By now the account is stored and the list rebuilt; a failed write only keeps the dialog from
  // closing, so Save can be tried again.
  if (!LQM::saveDialogChange(changeHold_)) return;
  close();
}

void ConfigureAccountWindow::CancelButton_Action() { close(); }

void ConfigureAccountWindow::WarningButton_Action() { lq::host().messageBox(LQM::kConfigureWarningMessage); }
