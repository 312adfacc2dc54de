#include "entry/RecurWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/EntryDialog.h"
#include "core/EntryFilters.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Recur.h"

namespace {
constexpr std::size_t kCountPlaces = 2;  // the count field's two digits
}  // namespace

RecurWindow::RecurWindow() : pf::Window(Frame::MovableModal) {
  Layout();
  CreateControls();
}

void RecurWindow::Layout() {
  setTitle("Recur Selected Item Dialog");
  setWidth(600);
  setHeight(250);
  setMinimumSize(600, 250);
  setResizable(false);
}

void RecurWindow::CreateControls() {
  cancelButton_ = make<pf::PushButton>("Cancel", 500, 210, 80, 20);
  staticText1_ = make<pf::Label>(
      "Task: This dialog allows you to recur the selected item in the current month to a specified number of future "
      "months remaining in the fiscal year. You can customize how the Payment Type, Amount, and Tax fields of the "
      "newly generated items will appear.\r",
      20, 14, 560, 61);
  staticText1_->setMultiline(true);
  staticText2_ = make<pf::Label>("In the PaymentType field of recurring entries, insert...", 20, 87, 396, 20);
  staticText3_ = make<pf::Label>("In the Amount and Tax field of recurring entries, insert...", 20, 119, 396, 20);
  // Both pop-ups open at their first item.
  auto popup = [this](int top, const std::vector<std::string>& rows) {
    auto* menu = make<pf::PopupMenu>(428, top, 152, 20);
    menu->addRows(rows);
    menu->setListIndex(0);
    return menu;
  };
  paymentPopupMenu_ = popup(86, {"Blank Space", "Question Marks", "Original Data"});
  amountPopupMenu_ = popup(118, {"Zeros (0.00)", "Original Data"});
  recurButton_ = make<pf::PushButton>("Recur", 500, 178, 80, 20);
  staticText31_ = make<pf::Label>("Number of months to recur the selected item:", 20, 150, 312, 20);
  timesText_ = make<pf::TextField>(344, 148, 80, 22);
  timesText_->setLimitText(static_cast<int>(kCountPlaces));
  // Kept as typed, so a letter among its digits ("1O") is refused by name, never left out of a count.
  timesText_->setFigure(lq::kWholeFigure);
  timesText_->setAlignment(pf::Align::Left);
  setDefaultButton(recurButton_);
  setCancelButton(cancelButton_);

  cancelButton_->Action = [this] { CancelButton_Action(); };
  recurButton_->Action = [this] { RecurButton_Action(); };
  timesText_->Open = [this] { TimesText_Open(); };
  timesText_->TextChange = [this] { TimesText_TextChange(); };
}

void RecurWindow::CancelButton_Action() { close(); }

void RecurWindow::TimesText_Open() {
  // Every period left in the year, selected so that typing replaces it.
  timesText_->setText(LQM::defaultrecurcount());
  timesText_->setFocus();
  timesText_->selectAll();
}

void RecurWindow::TimesText_TextChange() {
  lastcount_ = timesText_->text();
  // A count out of range only leaves Recur disabled, so the copies never run past the year; the
  // button's help tag says why to whoever points at it or reads it.
  recurButton_->setEnabled(LQM::recurcountok(lastcount_));
  recurButton_->setHelpTag(LQM::recurcountwhy(lastcount_));
}

void RecurWindow::RecurButton_Action() {
  // recuritem shows the message itself when a later month is full, and copies nothing without
  // a used source row or a count in range.
  // A copy that was not saved leaves the dialog open as it was set, to try again.
  const LQM::RecurOutcome outcome =
      LQM::recuritem(sourcerow_, LQM::wholenumberfield(timesText_->text()).value_or(0),
                     static_cast<LQM::RecurPayment>(std::max(0, paymentPopupMenu_->listIndex())),
                     static_cast<LQM::RecurAmounts>(std::max(0, amountPopupMenu_->listIndex())));
  if (outcome != LQM::RecurOutcome::NotSaved) close();
}

namespace LQM {

void showrecurwindow(std::int32_t row) {
  if (!isusedrow(row) || period >= kPeriods) return;
  RecurWindow* w = RecurWindow::Instance();
  w->setsourcerow(row);
  w->showModal();
}

}  // namespace LQM
