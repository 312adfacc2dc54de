/*
 * Shows the totals of the year or of one quarter in a modal window and saves, exports or prints
 * them. The list is filled from totals shared through LQM, so dobottomlinereport works out the
 * whole year before the window appears, and a choice in the pop-up works them out again before the
 * list is refilled. Save, Export and Print take the span from the pop-up's item number. Since the
 * window changes shared totals, its opener restores those of the current period once the window
 * has closed.
 */
#include "reports/BottomLineWindow.h"

#include <cctype>
#include <utility>

#include "core/Host.h"
#include "core/LQM.h"
#include "core/ReportBottomLine.h"
#include "core/ReportSearch.h"
#include "core/TextHelpers.h"
#include "core/UiHooks.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ReportPrinting.h"
#include "ui/ResourceItems.h"
#include "ui/WindowControls.h"

BottomLineWindow::BottomLineWindow() : pf::Window(Frame::MovableModal) {
  setTitle("Bottom Line Report");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setResizable(true);
  setCloseBox(true);
  CreateControls();
}

void BottomLineWindow::CreateControls() {
  // The height decides whether the text wraps: the 52 and 37 high notes do, the 20 high caption
  // stays on one line.
  auto label = [this](const char* text, int left, int top, int width, int height, pf::Anchors anchors) {
    auto* l = make<pf::Label>(text, left, top, width, height);
    l->setMultiline(height > 20);
    l->setAnchors(anchors);
    return l;
  };
  // The action is captured by value because the parameter is gone by the time the button is
  // pressed.
  auto button = [this](const char* caption, int left, int width, pf::Anchors anchors,
                       void (BottomLineWindow::*action)()) {
    auto* b = make<pf::PushButton>(caption, left, 560, width, 20);
    b->setAnchors(anchors);
    b->Action = [this, action] { (this->*action)(); };
    return b;
  };

  StaticText1 = label(
      "Task: The Bottom Line Report is a complete summary of how your business is doing. Each report is a summary "
      "of the totals of your transactions throughout the chosen period broken down by account. The Profit/Loss, any "
      "Taxes Paid In or Out and Mileage costs for this business are shown near the end of each report.",
      87, 14, 793, 52, pf::kGrowWideAtTop);

  BottomLineList = make<pf::ListBox>(20, 165, 860, 377);
  BottomLineList->setAnchors(pf::kGrowBoth);
  BottomLineList->setColumnCount(1);
  BottomLineList->setHasHeading(true);
  BottomLineList->setAccessibleName("Bottom line report");
  BottomLineList->setBorder(true);
  BottomLineList->setScrollBarVertical(pf::ListBox::ScrollBar::Always);
  BottomLineList->setSelectionType(pf::ListBox::SelectionType::Single);
  BottomLineList->setTextFont("Courier");
  BottomLineList->setTextSize(15);
  BottomLineList->Open = [this] { BottomLineList_Open(); };

  SaveButton = button("Save as text...(S)", 20, 132, pf::kBottomLeft, &BottomLineWindow::SaveButton_Action);
  ExportButton =
      button("Export (tab-delimited)...(E)", 164, 222, pf::kBottomLeft, &BottomLineWindow::ExportButton_Action);
  PrintButton = button("Print...(P)", 398, 104, pf::kBottomLeft, &BottomLineWindow::PrintButton_Action);
  OKButton = button("OK", 815, 65, pf::kBottomRight, &BottomLineWindow::OKButton_Action);
  setDefaultButton(OKButton);
  setCancelButton(OKButton);

  StaticText2 = label("Choose Bottom Line Report Type:", 20, 133, 234, 20, {});

  ReportPopupMenu = make<pf::PopupMenu>(266, 133, 192, 20);
  // The item number doubles as the span number handed to the totals, file and print functions: 0
  // is the year and 1 to 4 are the quarters. Reordering the items would label one span with the
  // name of another.
  ReportPopupMenu->addRows(
      {"Full Fiscal Year Report", "1st Quarter Only", "2nd Quarter Only", "3rd Quarter Only", "4th Quarter Only"});
  ReportPopupMenu->Open = [this] { ReportPopupMenu_Open(); };
  ReportPopupMenu->Change = [this] { ReportPopupMenu_Change(); };

  Line1 = make<pf::Line>(20, 121, 880, 121);

  Canvas1 = make<pf::Canvas>(20, 14, 55, 46);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };

  Label1 = label(
      "Note: The Full Year Report is the most comprehensive. It includes a summary of every single transaction made "
      "throughout the full year. Quarterly Reports include only those transactions that occurred during the "
      "specified quarter.",
      20, 72, 860, 37, pf::kGrowWideAtTop);
}

// The heading is set once here; fillList later replaces the rows beneath it without touching it.
void BottomLineWindow::BottomLineList_Open() {
  LQM::setFixedWidthFont(*BottomLineList, LQM::ps.BottomLineFontSize());
  BottomLineList->setHeading(-1, LQM::kBottomLineHeading);
  BottomLineList->setHeadingType(-1, 1);
  fillList();
}

void BottomLineWindow::fillList() {
  // Without this the rows of the new span would be added below those of the span shown before.
  BottomLineList->deleteAllRows();
  for (const std::string& row : LQM::bottomlinelistrows()) BottomLineList->addRow(row);
}

// Item 0, the full year, agrees with the totals dobottomlinereport worked out before showing the
// window.
void BottomLineWindow::ReportPopupMenu_Open() { ReportPopupMenu->setListIndex(0); }

// The item goes in as the span, and temptotals receives the year to date before a chosen quarter:
// for item 3, the third quarter, that is the total through period 6. The list is refilled after a
// failure too, from whatever the shared totals then hold.
void BottomLineWindow::ReportPopupMenu_Change() {
  if (!LQM::figurebottomlinetotals(ReportPopupMenu->listIndex(), temptotals)) lq::host().messageBox("Oops");
  fillList();
}

void BottomLineWindow::SaveButton_Action() {
  LQM::bottomlinesaveas(0, ReportPopupMenu->listIndex(), LQM::todaydatestr());
}

void BottomLineWindow::ExportButton_Action() {
  LQM::bottomlinesaveas(1, ReportPopupMenu->listIndex(), LQM::todaydatestr());
}

void BottomLineWindow::PrintButton_Action() { LQM::bottomlineprint(ReportPopupMenu->listIndex()); }

void BottomLineWindow::OKButton_Action() { close(); }

void BottomLineWindow::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_b());
  LQM::setblackcolor(g);
}

void BottomLineWindow::Event_Close() {
  LQM::ps.setPlacement(lq::PrefWindow::BottomLineWindow, LQM::placementof(*this));
}

// Longer key strings, such as a character of several bytes, are declined by returning false. The
// cast to unsigned char matters because tolower is undefined for negative values. The table holds
// pointers to members, so it can be constant and serve whichever window object handles the key.
bool BottomLineWindow::Event_KeyDown(const std::string& key) {
  static constexpr std::pair<char, pf::PushButton * BottomLineWindow::*> kLetters[] = {
      {'s', &BottomLineWindow::SaveButton},
      {'e', &BottomLineWindow::ExportButton},
      {'p', &BottomLineWindow::PrintButton},
  };
  if (key.size() != 1) return false;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  for (const auto& [letter, member] : kLetters)
    if (c == letter) {
      (this->*member)->push();
      return true;
    }
  return false;
}

namespace LQM {

void dobottomlinereport() {
  // Must come before the window is shown, as the list's Open handler reads these totals without
  // working them out itself.
  figuretotalstodate(kPeriods);
  showmodalatplacement(*BottomLineWindow::Instance(), lq::PrefWindow::BottomLineWindow);
  // The window leaves the totals of the span it showed; the main window shows the year to date.
  figuretotalstodate(period);
  lq::callHook(lq::uiHooks().refreshTotals);
}

void bottomlineprint(std::int32_t q) {
  // The span is captured by value, so the drawing code does not depend on this function's
  // parameter. The false asks for portrait.
  printreport("Bottom Line Report", false, [q](pf::Graphics& g, const std::function<void()>& nextpage) {
    PagedListing layout;
    layout.font = listingFont();
    layout.size = ps.BottomLinePrintFontSize();
    layout.x = 50;
    layout.header = {
        {getbottomlinetopline(q, LQM::todaydatestr()), 1}, {kBottomLineHeading, 3}, {kBottomLineUnderline, 4}};
    layout.firstrow = 5;
    printpagedlines(g, nextpage, layout, bottomlinereportrows(0));
  });
}

}  // namespace LQM
