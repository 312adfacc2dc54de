/*
 * Lists the chart of accounts for one fiscal period with two bar charts for the selected row, and
 * lets the user change period, configure or delete accounts, and output the listing. The display
 * depends on LQM::adperiod: the arrow buttons change it, then accountshandleadperiodchange works
 * out the shared totals again and rebuilds title, list and charts. The charts draw from
 * theselecteditem, which that rebuild and the list's Change handler keep level with the selection.
 * While the window is open the shared totals belong to the listed period; closing it restores
 * those of LQM::period.
 */
#include "setup/AccountsWindow.h"

#include <algorithm>

#include "core/AccountSetup.h"
#include "core/Calendar.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/ReportAccountCharts.h"
#include "core/ReportAccounts.h"
#include "core/ReportListColumns.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "platform/Graphics.h"
#include "prefs/HelpLaunchers.h"
#include "reports/AccountReports.h"
#include "setup/ConfigureAccountWindow.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"
#include "ui/WindowControls.h"

namespace {

using pf::kBottomLeft, pf::kBottomRight, pf::kGrowBoth, pf::kGrowWideAtTop, pf::kTopLeft, pf::kTopRight;

const std::string kTask =
    "Task: The Accounts Dialog allows you to view and configure your list of Accounts. You can also use this dialog "
    "to add budgets or projections, and save, export or print this list. See the \"Accounts\" section in the Help "
    "Window for more complete information.";

}  // namespace

AccountsWindow::AccountsWindow() : pf::Window(Frame::MovableModal) {
  setTitle("Accounts Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setMaximumSize(32000, 32000);
  setResizable(true);
  setCloseBox(true);
  CreateControls();
}

void AccountsWindow::CreateControls() {
  auto button = [this](const char* caption, int left, int top, int width, pf::Anchors anchors,
                       void (AccountsWindow::*action)()) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    b->setAnchors(anchors);
    b->Action = [this, action] { (this->*action)(); };
    return b;
  };
  // The handler calls the painter afresh at each paint, so an invalidated canvas picks up the
  // period and selection of that moment.
  auto canvas = [this](int left, int top, int width, int height, pf::Anchors anchors,
                       void (AccountsWindow::*paint)(pf::Graphics&)) {
    auto* c = make<pf::Canvas>(left, top, width, height);
    c->setAnchors(anchors);
    c->Paint = [this, paint](pf::Graphics& g) { (this->*paint)(g); };
    return c;
  };

  AccountsList = make<pf::ListBox>(20, 119, 908, 378);
  AccountsList->setAnchors(kGrowBoth);
  AccountsList->setColumnCount(1);
  AccountsList->setHasHeading(true);
  AccountsList->setBorder(true);
  AccountsList->setSelectionType(pf::ListBox::SelectionType::Single);
  AccountsList->setScrollBarVertical(pf::ListBox::ScrollBar::Always);
  AccountsList->setTextFont("Courier");
  AccountsList->setTextSize(15);
  // A name typed in the list finds its account; the window's letters act from its buttons.
  AccountsList->setTypeToSelect(true);
  AccountsList->Open = [this] { AccountsList_Open(); };
  AccountsList->Change = [this] { AccountsList_Change(); };

  MonthTotalsCanvas = canvas(20, 516, 430, 100, kBottomLeft, &AccountsWindow::MonthTotalsCanvas_Paint);
  CumulativeTotalsCanvas = canvas(500, 516, 430, 100, kBottomRight, &AccountsWindow::CumulativeTotalsCanvas_Paint);

  ConfigureButton = button("Configure...(C)", 20, 627, 141, kBottomLeft, &AccountsWindow::ConfigureButton_Action);
  DeleteButton = button("Delete...", 173, 627, 141, kBottomLeft, &AccountsWindow::DeleteButton_Action);
  PrintButton = button("Print...(P)", 444, 659, 141, kBottomLeft, &AccountsWindow::PrintButton_Action);
  SaveAsTextButton = button("Save as text...(S)", 20, 659, 200, kBottomLeft, &AccountsWindow::SaveAsTextButton_Action);
  ExportButton =
      button("Export (tab-delimited)...(E)", 232, 659, 200, kBottomLeft, &AccountsWindow::ExportButton_Action);
  OKButton = button("OK", 859, 660, 69, kBottomRight, &AccountsWindow::OKButton_Action);
  LeftButton = button("<==", 769, 82, 74, kTopRight, &AccountsWindow::LeftButton_Action);
  RightButton = button("==>", 854, 83, 74, kTopRight, &AccountsWindow::RightButton_Action);
  // A reader would speak the arrows as punctuation.
  LeftButton->setAccessibleName("Previous Month");
  RightButton->setAccessibleName("Next Month");
  // OK does no more than close the window, and a deletion has been saved by then, so the same
  // button can also serve as the cancel button.
  setDefaultButton(OKButton);
  setCancelButton(OKButton);

  StaticText1 = make<pf::Label>(kTask, 80, 14, 848, 35);
  StaticText1->setMultiline(true);
  StaticText1->setAnchors(kGrowWideAtTop);

  BigAccountsCanvas = canvas(20, 79, 737, 28, kGrowWideAtTop, &AccountsWindow::BigAccountsCanvas_Paint);
  AccountsList->setBanner(BigAccountsCanvas);  // a reader hears the list as the month it shows
  LQM::setReaderColumns(*AccountsList, LQM::accountslistcolumns());
  Canvas1 = canvas(20, 14, 48, 40, kTopLeft, &AccountsWindow::Canvas1_Paint);
  Separator1 = make<pf::Separator>(20, 66, 910, 1);
  Separator1->setAnchors(kTopLeft);
}

// ---- Opening and closing ----

void AccountsWindow::AccountsList_Open() { LQM::setFixedWidthFont(*AccountsList, LQM::ps.AccountsListFontSize()); }

// The window starts at the current period each time it opens; a period browsed to earlier is not
// remembered. The rebuild is silent here because no arrow was pressed.
void AccountsWindow::Event_Open() {
  LQM::adperiod = LQM::period;
  accountshandleadperiodchange(false);
}

void AccountsWindow::Event_Close() {
  LQM::ps.setPlacement(lq::PrefWindow::AccountsWindow, LQM::placementof(*this));
  // Browsing leaves the shared totals at the listed period, so without this the rest of the
  // program would go on showing that period's figures.
  LQM::figuretotalstodate(LQM::period);
}

void AccountsWindow::OKButton_Action() { close(); }

// ---- The rebuild ----

void AccountsWindow::accountshandleadperiodchange(bool sound) {
  // Taken before the rows are deleted, as the selection goes with them; -1 means nothing was
  // selected.
  const std::int32_t sel = AccountsList->listIndex();
  // The value listedperiod() gives is stored back, so the title, arrows and totals below use the
  // same period the banner asks for when it paints.
  LQM::adperiod = LQM::listedperiod();
  setTitle("Accounts Dialog - " + LQM::getdstr(LQM::adperiod));
  BigAccountsCanvas->invalidate();
  // The arrows stop at the ends of the year: in period 1 the left one is disabled, in the last
  // period the right one.
  LeftButton->setEnabled(LQM::adperiod != 1);
  RightButton->setEnabled(LQM::adperiod != LQM::kPeriods);
  // Comes before the rows are made and the charts repainted, since both present figures of the new
  // period.
  LQM::figuretotalstodate(LQM::adperiod);

  AccountsList->deleteAllRows();
  AccountsList->setHeading(0, LQM::kAccountsHeading);
  AccountsList->setHeadingType(0, 1);
  // One row is added for each chart row, including those that are not postable accounts, so a list
  // index is at the same time a chart row. The code that configures, deletes and charts an account
  // relies on this and passes the index on unconverted.
  for (std::int32_t i = 0; i < LQM::kChartRows; ++i) {
    std::string text = LQM::accountsgetaccountstring(i, 0);
    LQM::getspecialaccountnamesforlist(i, text);
    AccountsList->addRow(text);
  }
  // The number of rows does not change from one rebuild to the next, so the old index is still
  // valid and names the same chart row.
  if (sel >= 0) AccountsList->setListIndex(sel);
  // The charts show the new period even when the selection came back unchanged.
  theselecteditem = AccountsList->listIndex();
  MonthTotalsCanvas->invalidate();
  CumulativeTotalsCanvas->invalidate();
  setaccountbuttons();

  if (sound) LQM::playsound(ScoreClick(), 25);
}

// The canvases are just marked for repainting; they read theselecteditem when they paint, so it is
// updated first.
void AccountsWindow::AccountsList_Change() {
  theselecteditem = AccountsList->listIndex();
  MonthTotalsCanvas->invalidate();
  CumulativeTotalsCanvas->invalidate();
  setaccountbuttons();
}

void AccountsWindow::setaccountbuttons() {
  const LQM::AccountButtonStates s = LQM::accountbuttonstates(AccountsList->listIndex());
  ConfigureButton->setEnabled(s.configure);
  DeleteButton->setEnabled(s.deleteaccount);
}

// Going through -1 makes the second call a real change even if the row is already selected, so
// that whatever follows a change of selection is brought up to date.
void AccountsWindow::reselect(std::int32_t row) {
  AccountsList->setListIndex(-1);
  AccountsList->setListIndex(row);
}

// ---- Period ----

void AccountsWindow::LeftButton_Action() {
  // In period 1 the subtraction gives 0 and the maximum brings it back to 1, so the period stays
  // valid even if the button is pushed at the start of the year.
  LQM::adperiod = std::max(LQM::adperiod - 1, 1);
  accountshandleadperiodchange(true);
}

void AccountsWindow::RightButton_Action() {
  // The counterpart at the year's end: from period 12 the sum is 13, and the minimum holds it at
  // 12.
  LQM::adperiod = std::min(LQM::adperiod + 1, LQM::kPeriods);
  accountshandleadperiodchange(true);
}

// Delete is left out of the letters, so a stray key in this table cannot start a deletion.
bool AccountsWindow::Event_KeyDown(const std::string& key) {
  return LQM::pushButtonForKey(
      key, {{'s', SaveAsTextButton}, {'e', ExportButton}, {'p', PrintButton}, {'c', ConfigureButton}}, LeftButton,
      RightButton);
}

// ---- Configure and Delete ----

void AccountsWindow::ConfigureButton_Action() {
  // The row is remembered across the modal window and the rebuild, so that the same account can be
  // selected again afterwards.
  const std::int32_t row = AccountsList->listIndex();
  // Only a postable account can be renamed, whatever pushed the button.
  if (!LQM::isaccount(row)) {
    lq::host().beep();
    return;
  }
  ConfigureAccountWindow::Instance()->showModal();
  accountshandleadperiodchange(false);
  reselect(row);
  // Set after reselect, so this has the last word over setaccountbuttons. Enabling Delete does not
  // bypass its checks, because DeleteButton_Action tests the row again.
  ConfigureButton->setEnabled(true);
  DeleteButton->setEnabled(true);
}

void AccountsWindow::DeleteButton_Action() {
  const std::int32_t row = AccountsList->listIndex();
  // Refusals are settled before the question, so the user is not asked to confirm a deletion that
  // cannot happen. A row that is no account just beeps; an account in use also gets an
  // explanation.
  switch (LQM::accountdeleterefusal(row)) {
    case LQM::DeleteRefusal::NotAnAccount: lq::host().beep(); return;
    case LQM::DeleteRefusal::InUse:
      lq::host().beep();
      lq::host().messageBox(LQM::kAccountInUseMessage);
      return;
    case LQM::DeleteRefusal::None: break;
  }
  if (!LQM::confirmDestroying(LQM::kDeleteAccountQuestion)) return;
  LQM::deleteaccount(row);
  // A write that failed and shows the document as its file holds it has the account back: it stays
  // selected, to be deleted again.
  const bool undone = LQM::saveeverything(LQM::ChangeFrom::AccountDeletion) == LQM::Saved::Undone;
  accountshandleadperiodchange(false);
  reselect(row);
  // These come after the rebuild and reselect, both of which can set the buttons. After a
  // successful deletion the row no longer holds an account to delete, so Delete goes off while
  // Configure stays on; if the deletion was undone, Delete stays on too.
  ConfigureButton->setEnabled(true);
  DeleteButton->setEnabled(undone);
}

// ---- The listing ----

void AccountsWindow::PrintButton_Action() { LQM::accountsprint(); }
void AccountsWindow::SaveAsTextButton_Action() { LQM::accountssaveas(0); }
void AccountsWindow::ExportButton_Action() { LQM::accountssaveas(1); }

// ---- Painting ----

void AccountsWindow::MonthTotalsCanvas_Paint(pf::Graphics& g) { LQM::drawtheaccountgraphs(0, g); }
void AccountsWindow::CumulativeTotalsCanvas_Paint(pf::Graphics& g) { LQM::drawtheaccountgraphs(1, g); }

void AccountsWindow::BigAccountsCanvas_Paint(pf::Graphics& g) {
  if (LQM::docflag == 0) return;
  LQM::drawmonthbanner(g, LQM::listedperiod(), LQM::getdstr(LQM::listedperiod()) + " - Accounts Dialog");
}

void AccountsWindow::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_a());
  LQM::setblackcolor(g);
}

namespace LQM {

// Unlike the bottom-line report, this needs no totals worked out beforehand: Event_Open sets the
// period and the rebuild figures them.
void doaccountsdialog() { showmodalatplacement(*AccountsWindow::Instance(), lq::PrefWindow::AccountsWindow); }

// Uses existing() rather than Instance(), so that asking for the selection does not create the
// window. The answer -1 covers both no window and no selected row.
std::int32_t getselectedaccountitem() {
  const AccountsWindow* w = pf::existing<AccountsWindow>();
  return w ? w->AccountsList->listIndex() : -1;
}

// A cumulative value of 0 gives the month's chart and any other the year to date. The chart is
// worked out for the size of the surface it is drawn on, and row -1 is passed on when there is no
// window or no selection.
void drawtheaccountgraphs(std::int32_t cumulative, pf::Graphics& g) {
  const AccountsWindow* w = pf::existing<AccountsWindow>();
  const std::int32_t row = w ? w->theselecteditem : -1;
  drawaccountchart(g, accountchart(row, cumulative != 0, static_cast<int>(g.width()), static_cast<int>(g.height())));
}

}  // namespace LQM
