// The main window: layout, list, panel and banner, keys, opening and closing.
#include "ledger/MonthlyWindow.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "checks/CheckWindow.h"
#include "core/Calendar.h"
#include "core/FileReading.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/TextHelpers.h"
#include "core/UiHooks.h"
#include "entry/EnterWindow.h"
#include "entry/RecurWindow.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/RunningTotals.h"
#include "mileage/MileageDialog.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "reports/ReportsWindow.h"
#include "setup/AccountsWindow.h"
#include "ui/DocumentHolding.h"
#include "ui/WindowControls.h"

using pf::kBottomLeft, pf::kBottomRight, pf::kGrowBoth, pf::kGrowWideAtBottom, pf::kGrowWideAtTop, pf::kTopRight;

MonthlyWindow::MonthlyWindow() : pf::Window(Frame::Document) {
  setTitle("Demo Company Month Year (Demo-Books-Year)");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kMinWidth, kMinHeight);
  setMaximumSize(32000, 32000);
  setResizable(true);
  setMaximizeBox(false);
  CreateControls();
}

MonthlyWindow::~MonthlyWindow() = default;

MonthlyWindow* MonthlyWindow::Instance() { return pf::instance<MonthlyWindow>(); }

void MonthlyWindow::CreateControls() {
  // A button at its layout place, bound to its action, with its anchors.
  auto button = [this](const char* caption, int left, int top, int width, pf::Anchors anchors,
                       void (MonthlyWindow::*action)()) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    b->setAnchors(anchors);
    b->Action = [this, action] { (this->*action)(); };
    return b;
  };

  MonthlyList = make<pf::ListBox>(20, 54, 1160, 432);
  MonthlyList->setAnchors(kGrowBoth);
  MonthlyList->setColumnCount(1);
  MonthlyList->setHasHeading(true);
  MonthlyList->setBorder(true);
  MonthlyList->setScrollBarVertical(pf::ListBox::ScrollBar::AsNeeded);
  MonthlyList->setSelectionType(pf::ListBox::SelectionType::Single);
  MonthlyList->setGridLines(pf::ListBox::GridLines::Horizontal);
  MonthlyList->setTextFont("Courier");
  MonthlyList->setTextSize(15);
  MonthlyList->setFitTextToWidth(true);  // AMOUNT stays in view on a small screen
  MonthlyList->Change = [this] { MonthlyList_Change(); };
  MonthlyList->Open = [this] { MonthlyList_Open(); };
  MonthlyList->DoubleClick = [this] { MonthlyList_DoubleClick(); };
  MonthlyList->CellAction = [this](int row, int column) { MonthlyList_CellAction(row, column); };

  OnTheFlyCanvas = make<pf::Canvas>(20, 498, 1160, 68);
  OnTheFlyCanvas->setAnchors(kGrowWideAtBottom);
  OnTheFlyCanvas->Paint = [this](pf::Graphics& g) { OnTheFlyCanvas_Paint(g); };
  OnTheFlyCanvas->MouseDown = [this](int x, int y) { return OnTheFlyCanvas_MouseDown(x, y); };
  OnTheFlyCanvas->ScrollBarChange = [this] { keepPanelRows(); };
  OnTheFlyCanvas->setContentWidth(LQM::ontheflywidth());

  NewItemButton = button("Enter New Item...(E)", 20, 578, 183, kBottomLeft, &MonthlyWindow::NewItemButton_Action);
  NewItemButton->Open = [this] { NewItemButton_Open(); };
  DeleteItemButton = button("Delete Item...", 410, 610, 183, kBottomLeft, &MonthlyWindow::DeleteItemButton_Action);
  DeleteItemButton->Open = [this] { DeleteItemButton_Open(); };
  ModifyItemButton = button("Modify Item...(M)", 20, 610, 183, kBottomLeft, &MonthlyWindow::ModifyItemButton_Action);
  ModifyItemButton->Open = [this] { ModifyItemButton_Open(); };
  DuplicateItemButton =
      button("Duplicate Item...(D)", 215, 578, 183, kBottomLeft, &MonthlyWindow::DuplicateItemButton_Action);
  DuplicateItemButton->Open = [this] { DuplicateItemButton_Open(); };
  AccountsButton = button("Accounts...(K)", 1010, 610, 170, kBottomRight, &MonthlyWindow::AccountsButton_Action);
  LeftButton = button("<==", 1010, 17, 79, kTopRight, &MonthlyWindow::LeftButton_Action);
  RightButton = button("==>", 1101, 17, 79, kTopRight, &MonthlyWindow::RightButton_Action);
  // A reader would speak the arrows as punctuation.
  LeftButton->setAccessibleName("Previous Month");
  RightButton->setAccessibleName("Next Month");
  RecurButton = button("Recur item...(R)", 215, 610, 183, kBottomLeft, &MonthlyWindow::RecurButton_Action);
  RecurButton->Open = [this] { RecurButton_Open(); };
  MileageButton = button("Mileage...(J)", 871, 610, 127, kBottomRight, &MonthlyWindow::MileageButton_Action);

  BigMonthCanvas = make<pf::Canvas>(20, 14, 978, 28);
  BigMonthCanvas->setAnchors(kGrowWideAtTop);
  BigMonthCanvas->Paint = [this](pf::Graphics& g) { BigMonthCanvas_Paint(g); };
  MonthlyList->setBanner(BigMonthCanvas);  // a reader hears the list as the month it shows

  ClearCheckmarksButton =
      button("Clear Checkmarks...", 410, 578, 183, kBottomLeft, &MonthlyWindow::ClearCheckmarksButton_Action);
}

// ---- Opening, closing, keys ----

void MonthlyWindow::Event_Open() {
  // A stored placement is applied whole, as stored; none keeps the layout's size.
  LQM::applyplacement(*this, LQM::ps.placement(lq::PrefWindow::MonthlyWindow));
  sethooks();
}

void MonthlyWindow::fitrowswidth() {
  // As wide as the rows at the preferred font and the panel need, as far as the screen allows;
  // never narrower than the layout. What still does not fit scrolls sideways.
  const int list = MonthlyList->contentWidth() + width() - MonthlyList->width();
  const int panel = OnTheFlyCanvas->contentWidth() + width() - OnTheFlyCanvas->width();
  setWidth(std::max(width(), std::min(std::max(list, panel), availableScreenWidth())));
}

void MonthlyWindow::keepPanelRows() {
  const int grow = OnTheFlyCanvas->scrollBarHeight() - panelgrowth_;
  if (grow == 0) return;
  panelgrowth_ += grow;
  MonthlyList->setHeight(MonthlyList->height() - grow);
  OnTheFlyCanvas->setBounds(OnTheFlyCanvas->left(), OnTheFlyCanvas->top() - grow, OnTheFlyCanvas->width(),
                            OnTheFlyCanvas->height() + grow);
}

void MonthlyWindow::sethooks() {
  auto& h = lq::uiHooks();
  h.setTitle = [this](const std::string& title) { setTitle(title); };
  h.refreshMonthBanner = [this] { BigMonthCanvas->invalidate(); };
  h.refreshList = [](std::int32_t sel) { LQM::generatethelist(sel); };
  h.scrollListToTop = [this] { MonthlyList->setScrollPosition(0); };
  h.listCheckmarksCleared = [this] {
    for (int r = 0; r < MonthlyList->listCount(); ++r) MonthlyList->setCellCheck(r, 0, false);
    ClearCheckmarksButton->setEnabled(false);
  };
  h.refreshTotals = [this] { refreshpanel(); };
  h.setMonthArrows = [this](bool left, bool right) {
    LeftButton->setEnabled(left);
    RightButton->setEnabled(right);
  };
}

bool MonthlyWindow::Event_CancelClose(bool) { return !LQM::askBeforeClose(); }

void MonthlyWindow::Event_Close() {
  // Check marks ticked or cleared since the last write, and a change kept from a save that could not
  // be made, reach the file now. A close the user asked for has settled them already; one nobody
  // was asked about (the desktop ending the program) keeps a copy of what it cannot write.
  LQM::saveBeforeClose();

  LQM::ps.setPlacement(lq::PrefWindow::MonthlyWindow, {left(), top(), width(), height()});

  // The windows beside the main window close with the document.
  pf::closeIfOpen<InvoiceWindow>();
  pf::closeIfOpen<ReportsWindow>();
  pf::closeIfOpen<CheckWindow>();

  auto& h = lq::uiHooks();
  h.setTitle = nullptr;
  h.refreshMonthBanner = nullptr;
  h.refreshList = nullptr;
  h.scrollListToTop = nullptr;
  h.listCheckmarksCleared = nullptr;
  h.refreshTotals = nullptr;
  h.setMonthArrows = nullptr;

  LQM::docflag = 0;
  LQM::unsavedchange = false;
  LQM::letDocumentGo();
  LQM::docname.clear();
  LQM::numentries = 0;
  LQM::period = 0;
}

bool MonthlyWindow::Event_KeyDown(const std::string& key) {
  // A disabled button ignores its push, so no key runs a command the list's state forbids. Every
  // other key goes on to the list, which moves its selection with the up and down keys.
  return LQM::pushButtonForKey(key,
                               {{'m', ModifyItemButton},
                                {'d', DuplicateItemButton},
                                {'e', NewItemButton},
                                {'j', MileageButton},
                                {'k', AccountsButton},
                                {'r', RecurButton}},
                               LeftButton, RightButton);
}

// ---- The list ----

void MonthlyWindow::MonthlyList_Open() {
  LQM::setFixedWidthFont(*MonthlyList, LQM::ps.MonthlyListFontSize());
  MonthlyList->setColumnType(0, pf::ListBox::CellType::CheckBox);
}

void MonthlyWindow::MonthlyList_Change() { setitembuttons(MonthlyList->listIndex() != -1); }

void MonthlyWindow::MonthlyList_DoubleClick() {
  if (LQM::getselecteditem() != -1) ModifyItemButton_Action();
}

void MonthlyWindow::MonthlyList_CellAction(int row, int column) {
  if (!LQM::setrowcheckmark(row, MonthlyList->cellCheck(row, column)) && row >= 0 && row < LQM::numentries)
    MonthlyList->setCellCheck(row, column, !MonthlyList->cellCheck(row, column));
  ClearCheckmarksButton->setEnabled(LQM::clearcheckmarksenabled());
  refreshpanel();
}

void MonthlyWindow::setitembuttons(bool rowselected) {
  const LQM::ItemButtonStates s = LQM::itembuttonstates(rowselected);
  NewItemButton->setEnabled(s.newitem);
  DeleteItemButton->setEnabled(s.deleteitem);
  ModifyItemButton->setEnabled(s.modifyitem);
  DuplicateItemButton->setEnabled(s.duplicateitem);
  RecurButton->setEnabled(s.recur);
}

void MonthlyWindow::fillrows() {
  // The reader's columns follow the shrink setting and the tax names; cut only when a reader asks.
  LQM::setReaderColumns(*MonthlyList, LQM::monthlylistcolumns());
  std::vector<LQM::MonthlyListRow> rows = LQM::monthlylistrows();
  std::vector<std::string> texts;
  texts.reserve(rows.size());
  for (auto& row : rows) texts.push_back(std::move(row.text));
  MonthlyList->replaceRows(texts);
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r].checked) MonthlyList->setCellCheck(static_cast<int>(r), 0, true);
}

// ---- Panel and banner ----

void MonthlyWindow::OnTheFlyCanvas_Paint(pf::Graphics& g) { LQM::drawonthefly(g); }

bool MonthlyWindow::OnTheFlyCanvas_MouseDown(int, int) {
  LQM::ontheflytype = LQM::ontheflytype == 0 ? 1 : 0;
  refreshpanel();
  return false;
}

void MonthlyWindow::refreshpanel() {
  // A sum that widens its column widens the drawing; the scroll bar shows what the window cannot.
  OnTheFlyCanvas->setContentWidth(LQM::ontheflywidth());
  OnTheFlyCanvas->invalidate();
}

void MonthlyWindow::BigMonthCanvas_Paint(pf::Graphics& g) { LQM::drawbigmonth(g); }

// ---- Buttons ----

void MonthlyWindow::NewItemButton_Open() {
  NewItemButton->setEnabled(LQM::numentries < lq::record::bdf::kSlotsPerPeriod);
}
void MonthlyWindow::DeleteItemButton_Open() { DeleteItemButton->setEnabled(false); }
void MonthlyWindow::ModifyItemButton_Open() { ModifyItemButton->setEnabled(false); }
void MonthlyWindow::DuplicateItemButton_Open() { DuplicateItemButton->setEnabled(false); }
void MonthlyWindow::RecurButton_Open() { RecurButton->setEnabled(false); }

// The entry, accounts and mileage dialogs open from here once they exist.
void MonthlyWindow::NewItemButton_Action() { LQM::openentrywindow(false); }
// Without a selected entry the opener shows nothing.
void MonthlyWindow::ModifyItemButton_Action() { LQM::openentrywindow(true); }
// The dialog is not shown without a selected row or in the last period, whatever pushed the button.
void MonthlyWindow::RecurButton_Action() { LQM::showrecurwindow(LQM::getselecteditem()); }
void MonthlyWindow::AccountsButton_Action() { LQM::doaccountsdialog(); }
void MonthlyWindow::MileageButton_Action() { LQM::domileagedialog(); }

void MonthlyWindow::DeleteItemButton_Action() {
  const bool optionheld = pf::optionClick();
  LQM::deleteitemcommand(showselectedrow(), optionheld);
}

void MonthlyWindow::DuplicateItemButton_Action() {
  // The Option key counts as it is once the question has been answered; Shift on the click that
  // asked for the copy counts all along.
  LQM::duplicateitemcommand(showselectedrow(), [] { return pf::optionClick(); });
}

std::int32_t MonthlyWindow::showselectedrow() {
  // The question names no entry: the one it acts on is the one the user sees selected, even when
  // the list was scrolled away from it since.
  const std::int32_t sel = LQM::getselecteditem();
  if (sel >= 0) MonthlyList->scrollToRow(sel);
  return sel;
}

void MonthlyWindow::ClearCheckmarksButton_Action() { LQM::clearcheckmarkscommand(pf::optionClick()); }

void MonthlyWindow::LeftButton_Action() { LQM::previousperiod(); }
void MonthlyWindow::RightButton_Action() { LQM::nextperiod(); }

// ---- Module functions of the list ----

namespace LQM {

std::int32_t getselecteditem() {
  MonthlyWindow* w = pf::existing<MonthlyWindow>();
  if (!w) return -1;
  // Asked of the selection itself rather than row by row, as menus are enabled on every change.
  const std::int32_t r = w->MonthlyList->listIndex();
  return r >= 0 && r < numentries ? r : -1;
}

void generatethelist(std::int32_t sel) {
  MonthlyWindow* w = MonthlyWindow::Instance();
  pf::ListBox& list = *w->MonthlyList;
  list.setHeading(0, monthlylistheading());
  w->fillrows();
  w->ClearCheckmarksButton->setEnabled(clearcheckmarksenabled());
  // Only a row the list holds can be selected; anything else leaves none selected.
  const bool selecting = sel >= 0 && sel < list.listCount();
  if (selecting) {
    list.setListIndex(sel);
    if (sel == list.listCount() - 1) list.setScrollPosition(sel);
  }
  w->setitembuttons(selecting);
  w->refreshpanel();
}

void regeneratethemonthlylist() {
  MonthlyWindow* w = MonthlyWindow::Instance();
  const std::int32_t sel = getselecteditem();
  w->fillrows();
  w->MonthlyList->setHeading(0, monthlylistheading());
  if (sel != -1 && sel < w->MonthlyList->listCount()) w->MonthlyList->setListIndex(sel);
}

void handlemydfinplace() {
  if (!holddocument()) return;
  figurefiscaldates();
  settheperiod();
  ontheflytype = 0;
  docflag = 1;
  docname = lq::fileName(thedocfolderitem);
  theboxmodflag = false;
  pendingcheckmarks.clear();
  unsavedchange = false;
  // Whether the file can be saved is told by the open that read it; a new document was just written.
  docreadonly = false;
  // The window answers the refreshes of the period change, so it exists before it.
  MonthlyWindow* w = MonthlyWindow::Instance();
  doperiodchange(false);
  if (!w->visible() && !w->placed()) w->fitrowswidth();
  w->show();
}

}  // namespace LQM
