/*
 * Lets the user edit one fiscal period's mileage, a row for each day, and writes it back to the
 * open document. Typed text lives only in the cells of the day list until it is saved; mper names
 * the period those cells belong to, and comparing, checking and storing all read them through
 * rows(). Paging to a neighbouring period and cancelling both pass through leaveedits, which asks
 * about unsaved changes. A save checks the rows first, then stores them and writes the document,
 * and the dialog closes or moves on only when both steps succeed.
 */
#include "mileage/MileageDialog.h"

#include <array>

#include "core/Calendar.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/UiHooks.h"
#include "ledger/RunningTotals.h"
#include "mileage/MileageOutput.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"
#include "ui/WindowControls.h"

namespace {

// One share for each column, 100% in all. Both lists use the same shares, which keeps the totals
// under the columns they add up.
constexpr char kColumnWidths[] = "5%,65%,10%,10%,10%";
constexpr int kRowHeight = 22;

using pf::kBottomLeft, pf::kBottomRight, pf::kGrowBoth, pf::kGrowWideAtTop, pf::kTopLeft, pf::kTopRight;

// The settings both lists share.
void setUpList(pf::ListBox& list) {
  list.setColumnCount(LQM::kMileageColumns);
  list.setSelectionType(pf::ListBox::SelectionType::Single);
  list.setDefaultRowHeight(kRowHeight);
  list.setGridLines(pf::ListBox::GridLines::Both);
  // The totals list turns its bar off again after this call, so that override has to stay below
  // its setUpList.
  list.setScrollBarVertical(pf::ListBox::ScrollBar::Always);
  list.setBorder(true);
  list.setColumnWidths(kColumnWidths);
  for (int c = 0; c < LQM::kMileageColumns; ++c) list.setHeadingType(c, 1);
}

}  // namespace

// The window gets its layout size before the controls are placed, since their fixed coordinates
// are meant for that size.
MileageDialog::MileageDialog() : pf::Window(Frame::MovableModal) {
  Layout();
  CreateControls();
}

void MileageDialog::Layout() {
  setTitle("Mileage Entry Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  // Least and greatest width are the same, so only the height can be changed by the user; the day
  // list takes up the extra height.
  setMaximumSize(kWidth, 32000);
  setResizable(true);
}

void MileageDialog::CreateControls() {
  auto place = [](pf::Control* c, pf::Anchors a) { c->setAnchors(a); };
  auto button = [&](const std::string& caption, int left, int top, int width, pf::Anchors a) {
    auto* b = make<pf::PushButton>(caption, left, top, width, 20);
    place(b, a);
    return b;
  };

  StaticText1 = make<pf::Label>(
      "Task: The Mileage Entry dialog is used to enter the Business, Charitable and Medical/Moving mileage used on "
      "any day of the month. Use the Mileage Settings dialog to set the rates for each type of mileage.",
      95, 14, 865, 40);
  StaticText1->setMultiline(true);
  place(StaticText1, kTopLeft);
  SaveButton = button("Save", 880, 620, 80, kBottomRight);
  CancelButton = button("Cancel", 880, 652, 80, kBottomRight);
  MileageList = make<pf::ListBox>(20, 133, 940, 414);
  place(MileageList, kGrowBoth);
  setUpList(*MileageList);
  MileageList->setHasHeading(true);
  LeftButton = button("<==", 788, 96, 80, kTopRight);
  RightButton = button("==>", 880, 96, 80, kTopRight);
  // A reader would speak the arrows as punctuation.
  LeftButton->setAccessibleName("Previous Month");
  RightButton->setAccessibleName("Next Month");
  MileageTotalsListbox = make<pf::ListBox>(20, 562, 940, 46);
  MileageTotalsListbox->setAccessibleName("Mileage totals");
  place(MileageTotalsListbox, kBottomRight);
  setUpList(*MileageTotalsListbox);
  MileageTotalsListbox->setHasHeading(false);
  MileageTotalsListbox->setReadOnly(true);
  // Its two rows always show: no scroll bar, and as wide as the rows above less theirs, so that each
  // total stands under its column.
  MileageTotalsListbox->setScrollBarVertical(pf::ListBox::ScrollBar::Never);
  // Needs MileageList to exist and to have its scroll bar set, so the day list is made and set up
  // first.
  MileageTotalsListbox->setWidth(MileageList->width() - MileageList->verticalScrollBarRoom());
  SaveAsTextButton = button("Save as text...", 20, 652, 200, kBottomLeft);
  ExportButton = button("Export (tab-delimited)...", 232, 652, 200, kBottomLeft);
  PrintButton = button("Print...", 444, 652, 200, kBottomLeft);
  BigMileageCanvas = make<pf::Canvas>(20, 93, 756, 28);
  place(BigMileageCanvas, kGrowWideAtTop);
  MileageList->setBanner(BigMileageCanvas);  // a reader hears the list as the month it shows
  Canvas1 = make<pf::Canvas>(20, 14, 63, 52);
  place(Canvas1, kTopLeft);
  Separator1 = make<pf::Separator>(20, 78, 940, 3);
  place(Separator1, kTopLeft);
  Separator2 = make<pf::Separator>(20, 561, 924, 4);
  place(Separator2, kBottomRight);
  Separator3 = make<pf::Separator>(20, 560, 924, 4);
  place(Separator3, kBottomRight);
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);

  // The Open handlers do the first filling: MileageList's sets mper and loads the rows. They must
  // be attached here, before the window opens, or the lists would come up empty.
  SaveButton->Action = [this] { SaveButton_Action(); };
  SaveButton->Open = [this] { SaveButton_Open(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  MileageList->Open = [this] { MileageList_Open(); };
  MileageList->CellTextChange = [this](int r, int c) { MileageList_CellTextChange(r, c); };
  MileageList->CellClick = [this](int r, int c, int x, int y) { return MileageList_CellClick(r, c, x, y); };
  MileageList->CellAction = [this](int r, int c) { MileageList_CellAction(r, c); };
  MileageList->CellKeyDown = [this](int r, int c, const std::string& key) {
    return MileageList_CellKeyDown(r, c, key);
  };
  LeftButton->Open = [this] { LeftButton_Open(); };
  LeftButton->Action = [this] { LeftButton_Action(); };
  RightButton->Open = [this] { RightButton_Open(); };
  RightButton->Action = [this] { RightButton_Action(); };
  MileageTotalsListbox->Open = [this] { MileageTotalsListbox_Open(); };
  SaveAsTextButton->Action = [this] { SaveAsTextButton_Action(); };
  ExportButton->Action = [this] { ExportButton_Action(); };
  PrintButton->Action = [this] { PrintButton_Action(); };
  BigMileageCanvas->Paint = [this](pf::Graphics& g) { BigMileageCanvas_Paint(g); };
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
}

// ---- Opening ----

void MileageDialog::SaveButton_Open() { SaveButton->setEnabled(false); }

// Sets up the columns first and loads the rows last, so that the rows arrive in columns that
// already have their alignment, cell type and limits.
void MileageDialog::MileageList_Open() {
  static constexpr std::array<const char*, LQM::kMileageColumns> kHeadings = {"Day", "Destinations, Comments, etc.",
                                                                              "Business", "Charitable", "Medical"};
  for (int c = 0; c < LQM::kMileageColumns; ++c) {
    MileageList->setHeading(c, kHeadings[static_cast<std::size_t>(c)]);
    MileageList->setColumnAlignment(
        c, c == LQM::kMileageDestinationColumn ? pf::ListBox::Align::Left : pf::ListBox::Align::Right);
    // The day only names the row: it is never edited.
    MileageList->setColumnType(
        c, c == LQM::kMileageDayColumn ? pf::ListBox::CellType::Normal : pf::ListBox::CellType::Editable);
  }
  MileageList->setColumnRecordText(LQM::kMileageDestinationColumn, true);
  MileageList->setColumnLimit(LQM::kMileageDestinationColumn, static_cast<int>(LQM::kDestinationChars));
  // Relies on the three distance columns standing side by side, from Business to Medical. The test
  // for a distance in MileageList_CellAction relies on the same order.
  for (int c = LQM::kMileageBusinessColumn; c <= LQM::kMileageMedicalColumn; ++c) {
    MileageList->setColumnFigure(c, lq::kWholeFigure);
    MileageList->setColumnLimit(c, LQM::kDistanceChars);
  }
  // Starts at the main window's period. From here on paging moves mper alone and leaves
  // LQM::period as it is.
  mper = LQM::period;
  handlenewmileagemonth();
}

// The two arrows read LQM::period rather than mper, so they come out right even if they open
// before the list has set mper. Later changes of period set them in handlenewmileagemonth.
void MileageDialog::LeftButton_Open() { LeftButton->setEnabled(LQM::period != 1); }
void MileageDialog::RightButton_Open() { RightButton->setEnabled(LQM::period != LQM::kPeriods); }

void MileageDialog::MileageTotalsListbox_Open() {
  static constexpr std::array<const char*, LQM::kMileageColumns> kHeadings = {"", "Mileage Totals", "Business",
                                                                              "Charitable", "Medical"};
  for (int c = 0; c < LQM::kMileageColumns; ++c) {
    MileageTotalsListbox->setHeading(c, kHeadings[static_cast<std::size_t>(c)]);
    MileageTotalsListbox->setColumnAlignment(c, pf::ListBox::Align::Right);
  }
  filltotals();
}

// Rebuilds the totals from mper alone, without looking at the day list, so distances typed but not
// yet saved are not counted in them.
void MileageDialog::filltotals() {
  MileageTotalsListbox->deleteAllRows();
  for (const auto& row : LQM::mileagetotalsrows(mper))
    MileageTotalsListbox->addRow(std::vector<std::string>(row.begin(), row.end()));
}

// Shows the period in mper and throws away whatever the cells held. A caller must set mper first
// and have settled unsaved edits through leaveedits.
void MileageDialog::handlenewmileagemonth() {
  // Kept for the Tab key, which needs to know how many day rows there are.
  numdays = LQM::getnumdaysinperiod(mper);
  BigMileageCanvas->invalidate();
  MileageList->deleteAllRows();
  int day = 1;
  // Row 0 is day 1, row 1 day 2 and so on. The cells are added in the order in which rows() reads
  // them back, so a change to one needs the same change in the other.
  for (const auto& r : LQM::mileagedayrows(mper))
    MileageList->addRow({std::to_string(day++), r.destination, r.business, r.charitable, r.medical});
  LeftButton->setEnabled(mper != 1);
  RightButton->setEnabled(mper != LQM::kPeriods);
  filltotals();
}

// ---- Editing ----

bool MileageDialog::MileageList_CellClick(int, int column, int, int) {
  if (column == LQM::kMileageDayColumn) lq::host().beep();
  return false;  // the list selects the row and opens an editable cell itself
}

// An edit turns Save on even if it puts the old text back. Whether there is something to ask about
// on leaving is decided by Hasmileagedatachanged instead.
void MileageDialog::MileageList_CellTextChange(int, int) { SaveButton->setEnabled(true); }

// Returning true means the key has been dealt with here; false leaves it to the list. A Tab
// without a target cell is not swallowed at once but goes on to the refusal test like other keys.
bool MileageDialog::MileageList_CellKeyDown(int row, int column, const std::string& key) {
  if (key == "\t") {
    if (auto to = LQM::mileagetabtarget(row, column, pf::shiftKey(), numdays)) {
      MileageList->editCell(to->first, to->second);
      return true;
    }
  }
  if (LQM::mileagekeyrefused(column, key)) {
    lq::host().beep();
    return true;
  }
  return false;
}

void MileageDialog::MileageList_CellAction(int row, int column) {
  if (column == LQM::kMileageDayColumn) {
    lq::host().beep();
    return;
  }
  const std::string text = MileageList->cell(row, column);
  // A text that fails is not reset: after the message its cell is opened again for correction.
  // Rounding is tried only on a distance that has passed this test.
  if (auto message = LQM::mileagecellerror(column, text)) {
    lq::host().messageBox(*message);
    MileageList->editCell(row, column);
  } else if (column >= LQM::kMileageBusinessColumn) {
    // A distance typed with a fraction shows the whole number it counts as, at once, and says so.
    if (auto rounded = LQM::roundeddistance(text)) {
      MileageList->setCell(row, column, rounded->text);
      MileageList->showCellNote(row, column, rounded->note);
    }
  }
}

// Collects the cells in day order, leaving out the day in column 0, since a row's place already
// tells its day: element 4 belongs to day 5.
std::vector<LQM::MileageDayCells> MileageDialog::rows() const {
  std::vector<LQM::MileageDayCells> out;
  for (int r = 0; r < MileageList->listCount(); ++r)
    out.push_back({MileageList->cell(r, 1), MileageList->cell(r, 2), MileageList->cell(r, 3), MileageList->cell(r, 4)});
  return out;
}

bool MileageDialog::Hasmileagedatachanged() { return LQM::hasmileagedatachanged(mper, rows()); }

// Reports one problem at a time and returns false for it. The row is selected before the message
// appears, so the user can see which day is meant.
bool MileageDialog::Checkthemileagedata() {
  const auto problem = LQM::checkthemileagedata(rows());
  if (!problem) return true;
  MileageList->setListIndex(problem->row);
  lq::host().messageBox(problem->message);
  return false;
}

// Expects rows that have passed Checkthemileagedata, as both callers make sure. False means the
// caller must keep the dialog open on this period, because the typed rows may exist nowhere else.
bool MileageDialog::Savethemonthlymileage() {
  // Refused before the rows reach the document, which then stays as its file holds it.
  if (LQM::refusereadonly()) return false;
  // The document takes the rows before the hook runs, so that the refreshed totals already include
  // them; writing comes last.
  LQM::storemonthlymileage(mper, rows());
  lq::callHook(lq::uiHooks().refreshTotals);
  // A write that failed and shows the document as its file holds it leaves the rows only here.
  return LQM::saveDialogChange(changeHold_);
}

// ---- Leaving the period or the dialog ----

bool MileageDialog::leaveedits(bool& saved) {
  // The result says whether the caller may go on, while saved tells if a save was made. Unchanged
  // rows or No give true with saved false, a successful Yes gives true with saved true, and Cancel
  // or a failed check or save gives false.
  saved = false;
  if (!Hasmileagedatachanged()) return true;
  switch (lq::host().yesNoCancel(LQM::kMileageChangedWarning, lq::Host::Answer::Yes)) {
    case lq::Host::Answer::Yes:
      if (!Checkthemileagedata() || !Savethemonthlymileage()) return false;
      saved = true;
      return true;
    case lq::Host::Answer::No: return true;
    case lq::Host::Answer::Cancel: break;
  }
  return false;
}

void MileageDialog::SaveButton_Action() {
  if (Checkthemileagedata() && Savethemonthlymileage()) close();
}

void MileageDialog::CancelButton_Action() {
  bool saved = false;
  if (leaveedits(saved)) close();
}

void MileageDialog::LeftButton_Action() { stepperiod(-1); }
void MileageDialog::RightButton_Action() { stepperiod(1); }

// Used by both arrows, with -1 or 1. Edits are settled before mper changes, because comparing and
// storing pair the cells with mper; the other way round, one month's rows would be stored under
// another.
void MileageDialog::stepperiod(int delta) {
  bool saved = false;
  if (!leaveedits(saved)) return;
  // A save on the way back leaves nothing to save; the way forward leaves Save as it was.
  if (saved && delta < 0) SaveButton->setEnabled(false);
  // In period 1 with delta -1, to becomes 0: the dialog beeps and keeps its period and cells.
  const std::int32_t to = mper + delta;
  if (to < 1 || to > LQM::kPeriods) {
    lq::host().beep();
    return;
  }
  mper = to;
  handlenewmileagemonth();
  if (LQM::ps.SoundEffects() != 0) lq::host().playSound("ScoreClick", 25);
}

// ---- The listing of the period shown ----

void MileageDialog::SaveAsTextButton_Action() {
  // The listing is made from mper, not from the cells, so it would lack unsaved edits; the user is
  // told so instead. Export and Print hold to the same rule.
  if (Hasmileagedatachanged()) return lq::host().messageBox(LQM::kSaveExportPrintWarningStr);
  LQM::mileagesaveas(0, mper);
}

void MileageDialog::ExportButton_Action() {
  if (Hasmileagedatachanged()) return lq::host().messageBox(LQM::kSaveExportPrintWarningStr);
  // The first argument picks the format: 0 for the plain text above, 1 for the tab-delimited
  // export.
  LQM::mileagesaveas(1, mper);
}

void MileageDialog::PrintButton_Action() {
  if (Hasmileagedatachanged()) return lq::host().messageBox(LQM::kSaveExportPrintWarningStr);
  LQM::mileageprint(mper);
}

// ---- Painting, keys, closing ----

void MileageDialog::BigMileageCanvas_Paint(pf::Graphics& g) {
  // Painted from mper, so the banner follows the dialog's paging; handlenewmileagemonth
  // invalidates the canvas for that.
  LQM::drawmonthbanner(g, mper, LQM::mileagebannertext(mper));
}

void MileageDialog::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_me());
  LQM::setblackcolor(g);
}

// The arrow keys page through the months; the dialog's buttons take no letters.
bool MileageDialog::Event_KeyDown(const std::string& key) {
  return LQM::pushButtonForKey(key, {}, LeftButton, RightButton);
}

// Stored on closing whether or not anything was saved, under the same key with which
// domileagedialog opens the dialog.
void MileageDialog::Event_Close() { LQM::ps.setPlacement(lq::PrefWindow::MileageDialog, LQM::placementof(*this)); }

namespace LQM {

void domileagedialog() { showmodalatplacement(*MileageDialog::Instance(), lq::PrefWindow::MileageDialog); }

}  // namespace LQM
