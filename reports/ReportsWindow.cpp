// The search window: layout, criteria, search, list and output.
#include "reports/ReportsWindow.h"

#include <functional>
#include <string>
#include <vector>

#include "core/Calendar.h"
#include "core/EntryFilters.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/ReportFiles.h"
#include "core/ReportListColumns.h"
#include "core/ReportSearch.h"
#include "core/TextHelpers.h"
#include "entry/ChooseAccount.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ReportPrinting.h"
#include "ui/ResourceItems.h"
#include "ui/UtilityCommands.h"
#include "ui/WindowControls.h"

namespace {

using pf::kBottomLeft, pf::kBottomRight, pf::kGrowBoth, pf::kGrowWideAtTop;

constexpr const char* kTaskText =
    "Task: The Search Window allows you to generate a list of transactions matching criteria you specify. You can "
    "choose to include only transactions in a certain account or even only those that include the specified search "
    "text in the Comment or PaymentType fields.";

constexpr const char* kCautionaryNote =
    "At the end of every report that you generate in this window, LeafQuill Pro shows an 'Unofficial Total'. This is "
    "a total of all the transactions that match the criteria that you specify...maybe just expenses, maybe just "
    "income or a combination of both. The expenses might be of the deductible type or not, and income items might be "
    "of the taxable type or not. If you choose a Report that includes All Transactions (Expense and Income), "
    "LeafQuill Pro will even report the total to you as a kind of pseudo-profit, automatically showing the "
    "difference between the income total and the expense total of the transactions included in the search. You "
    "must be extremely careful how you interpret the Total presented to you at the end of the report. Real "
    "accounting reports (that respect the difference between deductible and non-deductible expenses and taxable "
    "and non-taxable income) are available in the Accounts and the Bottom Line Reports dialogs. It's safest to think "
    "of the Reports Window as a Transaction Search Window only. There is a reason why the Total at the end of the "
    "report is called Unofficial.";

// Pop-up items count from 0 and fiscal periods from 1, so items 0 and 11 stand for periods 1 and
// 12, the whole year.
constexpr int kFromItem = 0, kToItem = LQM::kPeriods - 1;

// The twelve fiscal periods, item i being period i + 1.
void fillperiods(pf::PopupMenu& menu) {
  // Emptied first, so that filling the same menu again cannot list the periods twice.
  menu.deleteAllRows();
  for (std::int32_t p = 1; p <= LQM::kPeriods; ++p) menu.addRow(LQM::getdstr(p));
}

// Just the value 1 means shrunk; other values give full comments. The preference is read afresh at
// each call, so a switch made while the window is open shows at the next refill of the list.
bool shrinkreportcomments() { return LQM::ps.ShrinkReportComments() == 1; }

}  // namespace

ReportsWindow::ReportsWindow() : pf::Window(Frame::Document) {
  setTitle("Reports and Transaction Search Window");
  setWidth(kWidth);
  setHeight(kHeight);
  // The criteria controls do not move with the window and reach 980 across, so the minimum width
  // of 1000 keeps them in view.
  setMinimumSize(kMinWidth, kMinHeight);
  setMaximumSize(32000, 32000);
  setResizable(true);
  setMaximizeBox(false);
  CreateControls();
}

// Positions are laid out for the opening size of 1200 by 600; the anchors then let the list grow
// and hold the buttons to the bottom edge. Apart from the sort menu, the pop-ups are filled by
// their Open handlers, not here.
void ReportsWindow::CreateControls() {
  auto label = [this](const char* text, int left, int top, int width, pf::Align align) {
    auto* l = make<pf::Label>(text, left, top, width, 20);
    l->setAlignment(align);
    return l;
  };
  auto popup = [this](int left, int top) {
    auto* p = make<pf::PopupMenu>(left, top, 151, 20);
    return p;
  };
  // The member pointer is copied into the handler, since the parameter no longer exists when the
  // button is pressed.
  auto button = [this](const char* caption, int left, int top, int width, pf::Anchors anchors,
                       void (ReportsWindow::*action)()) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    b->setAnchors(anchors);
    b->Action = [this, action] { (this->*action)(); };
    return b;
  };

  ReportTypePopupMenu = popup(90, 80);
  ReportTypePopupMenu->Open = [this] { ReportTypePopupMenu_Open(); };
  ReportTypePopupMenu->Change = [this] { ReportTypePopupMenu_Change(); };
  StaticText1 = label("Search:", 20, 80, 58, pf::Align::Right);
  StaticText2 = label("Sort by:", 20, 110, 58, pf::Align::Right);
  SortTypePopupMenu = popup(90, 110);
  // The item number goes to the search unchanged as the sort type, so this order has to match the
  // one the search expects.
  SortTypePopupMenu->addRows({"Date", "Account", "PaymentType"});
  SortTypePopupMenu->setListIndex(0);
  StaticText3 = label("Date Range:", 253, 80, 93, pf::Align::Right);
  DateRangePopupMenu = popup(358, 80);
  DateRangePopupMenu->Open = [this] { DateRangePopupMenu_Open(); };
  DateRangePopupMenu->Change = [this] { DateRangePopupMenu_Change(); };
  StaticText6 = label("Additional Search Criteria:", 550, 80, 285, pf::Align::Left);
  StaticText7 = label("Account#:", 550, 110, 86, pf::Align::Left);
  StaticText8 = label("Search Text:", 550, 140, 86, pf::Align::Left);
  AccountNumberText = make<pf::TextField>(648, 110, 51, 22);
  AccountNumberText->setLimitText(LQM::kAccountFieldChars);
  AccountNumberText->setFigure(lq::kWholeFigure);  // digits alone, in whatever script the user writes them
  AccountNumberText->TextChange = [this] { AccountNumberText_TextChange(); };
  AccountNumberText->KeyDown = [this](const std::string& key) { return AccountNumberText_KeyDown(key); };
  SearchText = make<pf::TextField>(648, 140, 332, 22);
  // Looked for byte by byte in the records' MacRoman text.
  SearchText->setRecordText(true);
  SearchText->setLimitText(kSearchTextLimit);

  ReportList = make<pf::ListBox>(20, 180, 1160, 332);
  ReportList->setAnchors(kGrowBoth);
  ReportList->setColumnCount(1);
  ReportList->setHasHeading(true);
  ReportList->setAccessibleName("Search results");
  ReportList->setBorder(true);
  ReportList->setSelectionType(pf::ListBox::SelectionType::Single);
  ReportList->setScrollBarVertical(pf::ListBox::ScrollBar::AsNeeded);
  ReportList->setGridLines(pf::ListBox::GridLines::Horizontal);
  ReportList->setTextFont("Courier");
  ReportList->setFitTextToWidth(true);  // the taxes and their totals stay in view on a small screen
  ReportList->Open = [this] { ReportList_Open(); };

  PrintButton = button("Print...", 428, 560, 108, kBottomLeft, &ReportsWindow::PrintButton_Action);
  PrintButton->Open = [this] { PrintButton_Open(); };
  SaveButton = button("Save as text...", 20, 560, 192, kBottomLeft, &ReportsWindow::SaveButton_Action);
  SaveButton->Open = [this] { SaveButton_Open(); };
  ExportButton = button("Export (tab-delimited)...", 224, 560, 192, kBottomLeft, &ReportsWindow::ExportButton_Action);
  ExportButton->Open = [this] { ExportButton_Open(); };
  GenerateButton = button("Generate", 1069, 528, 111, kBottomRight, &ReportsWindow::GenerateButton_Action);
  CancelButton = button("Close", 1069, 560, 111, kBottomRight, &ReportsWindow::CancelButton_Action);
  setDefaultButton(GenerateButton);

  // Room for the task's three lines where a small or scaled screen narrows the window.
  StaticText9 = make<pf::Label>(kTaskText, 84, 10, 1096, 54);
  StaticText9->setMultiline(true);
  StaticText9->setAnchors(kGrowWideAtTop);
  AccountNameText = label("", 711, 111, 269, pf::Align::Left);
  AccountNameText->setShowsValue(true);  // the name of the account typed beside it
  NotePushbutton = button("A Cautionary Note...", 20, 528, 192, kBottomLeft, &ReportsWindow::NotePushbutton_Action);
  Line1 = make<pf::Line>(25, 70, 980, 70);
  Canvas1 = make<pf::Canvas>(20, 14, 52, 40);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  Label1 = label("From:", 253, 110, 93, pf::Align::Right);
  Label2 = label("To:", 253, 140, 93, pf::Align::Right);
  FromPopupMenu = popup(358, 110);
  FromPopupMenu->Open = [this] { FromPopupMenu_Open(); };
  FromPopupMenu->Change = [this] { FromPopupMenu_Change(); };
  ToPopupMenu = popup(358, 140);
  ToPopupMenu->Open = [this] { ToPopupMenu_Open(); };
  ToPopupMenu->Change = [this] { ToPopupMenu_Change(); };
}

// ---- Opening and closing ----

void ReportsWindow::Event_Open() {
  // The From and To menus need their rows before an item can be selected, so this relies on their
  // Open handlers having run. The period fields are set alongside the menus rather than left to
  // the Change handlers, so that both agree from the start.
  LQM::applyplacement(*this, LQM::ps.placement(lq::PrefWindow::ReportsWindow));
  FromPopupMenu->setListIndex(kFromItem);
  startperiod = kFromItem + 1;
  ToPopupMenu->setListIndex(kToItem);
  endperiod = kToItem + 1;
  // If moving the menu runs its Change handler, the flag makes that handler return at once.
  // Without it, the preset of item 0 would replace the range set just above.
  resettingrange_ = true;
  DateRangePopupMenu->setListIndex(0);
  resettingrange_ = false;
}

void ReportsWindow::storeplacement() { LQM::ps.setPlacement(lq::PrefWindow::ReportsWindow, LQM::placementof(*this)); }

void ReportsWindow::Event_Close() { storeplacement(); }

void ReportsWindow::CancelButton_Action() {
  // The placement is read while the window still stands where the user left it, before close()
  // takes it down.
  storeplacement();
  close();
}

// ---- Criteria ----

void ReportsWindow::ReportTypePopupMenu_Open() {
  // The item number is also the report type sent to the search, so the order of these rows must
  // stay as it is. The field is set together with the menu so that a search run without touching
  // the menu covers both kinds of transaction.
  ReportTypePopupMenu->deleteAllRows();
  ReportTypePopupMenu->addRows({"All Transactions", "Expenses Only", "Income Only"});
  ReportTypePopupMenu->setListIndex(0);
  reporttype = 0;
}

// Items 1 and 2 are taken as they are; anything else, including -1 for no selection, falls back to
// 0, so the search is not handed a type outside 0 to 2.
void ReportsWindow::ReportTypePopupMenu_Change() {
  const int i = ReportTypePopupMenu->listIndex();
  reporttype = i == 1 || i == 2 ? i : 0;
}

// DateRangePopupMenu_Change passes the item number to searchrangepreset, so the order of
// searchrangeitems and the presets there must agree.
void ReportsWindow::DateRangePopupMenu_Open() {
  DateRangePopupMenu->deleteAllRows();
  DateRangePopupMenu->addRows(LQM::searchrangeitems());
}

void ReportsWindow::DateRangePopupMenu_Change() {
  // Stops the menu's return to its first item from being taken as a choice, both below and in
  // Event_Open.
  if (resettingrange_) return;
  // A preset is a pair of periods counted from 1, while the menus count from 0. A preset of
  // periods 4 to 6 selects items 3 and 5; should the From and To handlers run in response, they
  // add 1 and store 4 and 6 again, so fields and menus stay in step.
  const auto [first, last] = LQM::searchrangepreset(DateRangePopupMenu->listIndex());
  startperiod = first;
  endperiod = last;
  FromPopupMenu->setListIndex(startperiod - 1);
  ToPopupMenu->setListIndex(endperiod - 1);
  // At rest it shows its first item, so any preset, the one just used included, can be chosen again.
  resettingrange_ = true;
  DateRangePopupMenu->setListIndex(0);
  resettingrange_ = false;
}

void ReportsWindow::FromPopupMenu_Open() { fillperiods(*FromPopupMenu); }

// With no selection the index is -1, which would give period 0, so the last period is kept
// instead. From is not compared with To here; a range that cannot be searched is left for
// searchentries to refuse.
void ReportsWindow::FromPopupMenu_Change() {
  if (FromPopupMenu->listIndex() >= 0) startperiod = FromPopupMenu->listIndex() + 1;
}

void ReportsWindow::ToPopupMenu_Open() { fillperiods(*ToPopupMenu); }

// Guarded like From: item 11 gives period 12, and no selection leaves endperiod as it was.
void ReportsWindow::ToPopupMenu_Change() {
  if (ToPopupMenu->listIndex() >= 0) endperiod = ToPopupMenu->listIndex() + 1;
}

void ReportsWindow::AccountNumberText_TextChange() { LQM::accountFieldChange(*AccountNumberText, *AccountNameText); }

bool ReportsWindow::AccountNumberText_KeyDown(const std::string& key) {
  return LQM::accountfieldkey(key, *AccountNumberText, *AccountNameText, *SearchText);
}

// Periods and report type come from the fields the Change handlers maintain; sort, account and
// search text are read straight from their controls. The values are matched by position and the
// first four are all integers, so swapping two of them would still compile and search for the
// wrong thing.
LQM::SearchCriteria ReportsWindow::criteria() const {
  return {startperiod,       endperiod, reporttype, SortTypePopupMenu->listIndex(), AccountNumberText->text(),
          SearchText->text()};
}

// ---- Search and list ----

void ReportsWindow::GenerateButton_Action() {
  // Both refusals return before the report is replaced, so after an error message the previous
  // report stays in the list and can still be saved or printed.
  LQM::SearchResult result = LQM::searchentries(criteria());
  if (result.refusal == LQM::SearchRefusal::DateRange) {
    lq::host().messageBox(std::string(LQM::kSearchDateRangeError));
    return;
  }
  if (result.refusal == LQM::SearchRefusal::Account) {
    lq::host().messageBox(result.message);
    return;
  }
  // The order of these steps matters: the list is built from the stored report, and the buttons
  // are then set from the rows in the list. The result is moved because nothing reads it
  // afterwards.
  report = std::move(result.report);
  generatethereportlist();
  hilitereportbuttons();
}

// The report is cleared together with the rows, so the list and the data behind Save, Export and
// Print start out equally empty. Heading and reader columns already follow the comment preference,
// so they suit the rows a first search brings.
void ReportsWindow::ReportList_Open() {
  LQM::setFixedWidthFont(*ReportList, LQM::ps.ReportsListFontSize());
  ReportList->deleteAllRows();
  report = {};
  ReportList->setHeading(-1, LQM::reportheading(shrinkreportcomments()));
  LQM::setReaderColumns(*ReportList, LQM::reportlistcolumns(shrinkreportcomments()));
  ReportList->setHeadingType(-1, 1);
}

void ReportsWindow::generatethereportlist() {
  // Read once, so that the heading, the reader columns and the rows are made for the same form; a
  // mix would put the columns out of line.
  const bool shrink = shrinkreportcomments();
  ReportList->setHeading(-1, LQM::reportheading(shrink));
  LQM::setReaderColumns(*ReportList, LQM::reportlistcolumns(shrink));
  // Rows that stay in place are not laid out again, and the scroll bars keep their ranges: a year's
  // report generated again does not repaint them.
  ReportList->replaceRows(LQM::reportlistrows(report, shrink));
  // The same row number may now hold a different transaction, so the old selection is dropped.
  ReportList->setListIndex(-1);
}

// Counts the rows in the list and not numfound(), so it has to be called after the list has been
// refilled.
void ReportsWindow::hilitereportbuttons() {
  const bool rows = ReportList->listCount() > 0;
  for (pf::PushButton* b : {SaveButton, ExportButton, PrintButton}) b->setEnabled(rows);
}

// ---- Output ----

void ReportsWindow::PrintButton_Open() { PrintButton->setEnabled(false); }
// There is nothing to write before the first search, so the output buttons start disabled;
// hilitereportbuttons turns them on after a search that leaves rows in the list.
void ReportsWindow::SaveButton_Open() { SaveButton->setEnabled(false); }
void ReportsWindow::ExportButton_Open() { ExportButton->setEnabled(false); }
void ReportsWindow::PrintButton_Action() { reportsprint(); }
void ReportsWindow::SaveButton_Action() { reportssaveas(false); }
void ReportsWindow::ExportButton_Action() { reportssaveas(true); }

// Works from the stored report, not from the list or the controls. Criteria changed since the last
// Generate therefore do not affect the file, and the shrunk-comment preference is not passed on.
// The lines are made before savereportfile starts, as its arguments are evaluated first.
void ReportsWindow::reportssaveas(bool tabs) {
  LQM::savereportfile(std::string(tabs ? LQM::kReportExportTitle : LQM::kReportSaveTitle),
                      std::string(LQM::kReportSavePrompt), std::string(LQM::kReportFileName),
                      LQM::reportfilelines(report, tabs, LQM::todaydatestr()));
}

void ReportsWindow::reportsprint() {
  // The drawing code reads the report through this window, so the window has to exist for as long
  // as pages are being drawn. The true asks for landscape.
  LQM::printreport("Custom Search Report", true, [this](pf::Graphics& g, const std::function<void()>& nextpage) {
    // The first page's header block starts with its first line at y = 50; each later page starts
    // at the top with the heading and the dash line alone, so it holds more rows.
    LQM::PagedListing layout;
    layout.font = LQM::listingFont();
    layout.size = LQM::ps.ReportsListPrintFontSize();
    layout.x = 5;
    layout.top = 50;
    const std::vector<std::string> header = LQM::reportprintheader(report, LQM::todaydatestr());
    for (std::size_t i = 0; i < header.size(); ++i)
      if (!header[i].empty()) layout.header.emplace_back(header[i], static_cast<int>(i));
    layout.firstrow = static_cast<int>(header.size());
    LQM::PagedListing::Block later;
    const std::vector<std::string> laterheader = LQM::reportPrintLaterHeader();
    for (std::size_t i = 0; i < laterheader.size(); ++i)
      later.header.emplace_back(laterheader[i], static_cast<int>(i + 1));
    later.firstrow = static_cast<int>(laterheader.size() + 1);
    layout.later = later;
    LQM::printpagedlines(g, nextpage, layout, LQM::reportprintrows(report));
  });
}

void ReportsWindow::NotePushbutton_Action() { lq::host().messageBox(kCautionaryNote); }

void ReportsWindow::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_s());
  LQM::setblackcolor(g);
}

// ---- Commands ----

namespace LQM {

void showreportswindow() { ReportsWindow::Instance()->show(); }

// The cast gives null both when another kind of window is in front and when there is none. The
// preference is left alone in that case, and false lets the caller handle the command otherwise.
bool showhidereportcomments() {
  auto* w = dynamic_cast<ReportsWindow*>(pf::Window::frontMost());
  if (!w) return false;
  // The flip must come before the refill, because generatethereportlist reads the preference
  // itself to choose the form.
  ps.setShrinkReportComments(switchshrinkflag(ps.ShrinkReportComments()));
  w->generatethereportlist();
  return true;
}

}  // namespace LQM
