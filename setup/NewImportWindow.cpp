/*
 * Lays out the import dialog and drives it from opening to Save. The constructor makes the
 * controls and attaches a handler to each event it serves; the Open handlers then fill the fields
 * from LQM::mydf, LQM::mydf2 and the chosen file, and later edits refresh the verified year, the
 * Save button and the count of picked rows. Save is a chain whose steps can each stop the rest:
 * store the year, ask, reset totals, write the file, take over the record, close. Handlers share
 * the LQM globals, so that order matters.
 */
#include "setup/NewImportWindow.h"

#include <algorithm>

#include "core/FileReading.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "core/TextHelpers.h"
#include "ledger/MonthlyWindow.h"
#include "setup/NewBooks.h"

namespace {

const char* const kTask =
    "Task: Create a new set of books (a LeafQuill Pro document) for one company for one year, importing data "
    "from a previous year's document. The company name, address, phone, email, web site, account "
    "customizations, invoices, budgets and tax rates will all be carried over.\r"
    "\r"
    "Directions:\r"
    " 1 - Set and Verify the business year that this new LeafQuill Pro document will represent.\r"
    " 2 - Choose items from the last month of the previous year to auto-recur in the new year.\r"
    " 3 - Check everything twice, save the document, and you're ready to go.";

// The rows of the list: last year's final-period entries, bounded by the list actually built.
std::int32_t lastperiodrows(const pf::ListBox& list) {
  // With 3 entries counted and 3 rows built this gives 3; if the global count rose to 5 after the
  // list was built it would still give 3, so a loop up to it asks for no row that does not exist.
  return std::min<std::int32_t>(LQM::numentriesinlastperiod, list.listCount());
}

}  // namespace

NewImportWindow::NewImportWindow() : pf::Window(Frame::MovableModal) {
  setTitle("Create a New Set of Books (with Import)...");
  setWidth(780);
  setHeight(630);
  setMinimumSize(780, 630);
  setResizable(false);

  Canvas1 = make<pf::Canvas>(20, 46, 85, 116);
  StaticText1 = make<pf::Label>(kTask, 117, 46, 643, 137);
  StaticText1->setMultiline(true);
  StaticText2 = make<pf::Label>("Ending Fiscal Year and Month:", 20, 196, 209, 20);
  YearText = make<pf::TextField>(241, 195, 80, 22);
  MonthPopupMenu = make<pf::PopupMenu>(333, 196, 204, 20);
  LQM::setupyearandmonth(*YearText, *MonthPopupMenu);
  StaticText3 = make<pf::Label>("VERIFY CALCULATED FISCAL YEAR -->", 20, 228, 256, 20);
  VerifyText = make<pf::Label>("", 288, 228, 472, 20);
  SaveButton = make<pf::PushButton>("Save as...", 645, 558, 115, 20);
  // Stays off until YearText_TextChange counts four characters in the year field.
  SaveButton->setEnabled(false);
  CancelButton = make<pf::PushButton>("Cancel", 645, 590, 115, 20);
  StaticText6 = make<pf::Label>("Settings Imported From:", 20, 14, 167, 20);
  ImportedFromText = make<pf::Label>("", 199, 14, 531, 20);
  StaticText7 = make<pf::Label>(
      "Choose items from the last month of the imported document to recur monthly in the new document:", 20, 291, 710,
      20);
  Separator1 = make<pf::Separator>(20, 260, 740, 19);
  DecemberListbox = make<pf::ListBox>(20, 323, 740, 166);
  DecemberListbox->setColumnCount(1);
  DecemberListbox->setHasHeading(false);
  DecemberListbox->setSelectionType(pf::ListBox::SelectionType::Multiple);
  // Picking nothing is a valid answer: Save then passes recur as false.
  DecemberListbox->setRequiresSelection(false);
  DecemberListbox->setGridLines(pf::ListBox::GridLines::Horizontal);
  DecemberListbox->setScrollBarVertical(pf::ListBox::ScrollBar::Always);
  DecemberListbox->setTextFont("Courier");
  DecemberListbox->setTextSize(12);
  StaticText8 = make<pf::Label>("Number of selected transactions to make recurring:", 20, 501, 366, 20);
  NumToRecurText = make<pf::Label>("", 398, 501, 100, 20);
  StaticText9 = make<pf::Label>("In the PaymentType field of recurring entries, insert...", 20, 533, 366, 20);
  CheckPopupMenu = make<pf::PopupMenu>(398, 532, 143, 20);
  // The choice reaches makestartingfile as a row index, not as text, so the order of these rows
  // carries meaning: 0 is the blank, 1 the question marks, 2 the original data.
  CheckPopupMenu->addRows({"Blank Space", "Question Marks", "Original Data"});
  CheckPopupMenu->setListIndex(0);
  FirstMonthOnlyCheckbox = make<pf::CheckBox>("Recur selected items into first month only", 20, 565, 521, 20);
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);

  // Handlers go on last, once the controls they reach exist; several of them touch a control other
  // than their own.
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  YearText->Open = [this] { YearText_Open(); };
  YearText->TextChange = [this] { YearText_TextChange(); };
  MonthPopupMenu->Open = [this] { MonthPopupMenu_Open(); };
  MonthPopupMenu->Change = [this] { MonthPopupMenu_Change(); };
  VerifyText->Open = [this] { VerifyText_Open(); };
  SaveButton->Action = [this] { SaveButton_Action(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  ImportedFromText->Open = [this] { ImportedFromText_Open(); };
  DecemberListbox->Open = [this] { DecemberListbox_Open(); };
  DecemberListbox->Change = [this] { DecemberListbox_Change(); };
  NumToRecurText->Open = [this] { NumToRecurText_Open(); };
  FirstMonthOnlyCheckbox->Open = [this] { FirstMonthOnlyCheckbox_Open(); };
}

void NewImportWindow::Canvas1_Paint(pf::Graphics& g) { LQM::drawnewbookspicture(g); }

void NewImportWindow::YearText_Open() {
  // Proposes the year after last year's, so 2009 gives 2010. The sum is taken in 64 bits because a
  // damaged year of 2147483647 would overflow 32 bits when 1 is added.
  YearText->setText(std::to_string(static_cast<std::int64_t>(LQM::mydf.fiscalyear().get()) + 1));
  YearText->selectAll();
}

void NewImportWindow::YearText_TextChange() {
  settheverifyinfo();
  // Only the length is tested here, so "abcd" enables Save too; storefiscalyear can still turn the
  // text down when Save is pressed.
  SaveButton->setEnabled(LQM::charcount(YearText->text()) == 4);
}

// The new year follows last year's: it ends in the month last year ended in, so it starts the month
// after, and no month falls between the two documents.
void NewImportWindow::MonthPopupMenu_Open() {
  // An offset of 6 means a year from July to June, so the menu opens on June.
  MonthPopupMenu->setListIndex(LQM::endingmonthforfiscalstart(LQM::mydf.fiscalstartoffset()));
}

void NewImportWindow::MonthPopupMenu_Change() { settheverifyinfo(); }

void NewImportWindow::VerifyText_Open() {
  VerifyText->setText("(set year and month above)");
  // Works from what the year and month controls hold by now; their change handlers refresh the
  // text after that.
  settheverifyinfo();
}

void NewImportWindow::ImportedFromText_Open() {
  // Copied while LQM::thedocfolderitem still names last year's file; SaveButton_Action hands the
  // copy to makestartingfile.
  lastyearfile_ = LQM::thedocfolderitem;
  ImportedFromText->setText(lq::fileName(LQM::thedocfolderitem));
}

void NewImportWindow::DecemberListbox_Open() {
  DecemberListbox->deleteAllRows();
  // A count beyond one period's slots would name entries of no period.
  const std::int32_t n = std::clamp<std::int32_t>(LQM::numentriesinlastperiod, 0, 1000);
  // Row r shows entry r of period 12, and Save passes the same row numbers on, so rows must be
  // added in entry order without gaps. A count of 1200 stops at 1000 rows, and a negative one
  // gives an empty list.
  for (std::int32_t r = 0; r < n; ++r) {
    DecemberListbox->addRow(LQM::getstufftextline(LQM::mydf2, 12, r, false, true, false));
    DecemberListbox->setSelected(r, false);
  }
}

void NewImportWindow::DecemberListbox_Change() {
  // Counted afresh on each change, because one click can select or drop several rows at once.
  std::int32_t count = 0;
  const std::int32_t n = lastperiodrows(*DecemberListbox);
  for (std::int32_t r = 0; r < n; ++r)
    if (DecemberListbox->selected(r)) ++count;
  NumToRecurText->setText(std::to_string(count));
  // Disabling keeps the tick: it is read at Save either way.
  FirstMonthOnlyCheckbox->setEnabled(count != 0);
}

void NewImportWindow::NumToRecurText_Open() { NumToRecurText->setText("0"); }

void NewImportWindow::FirstMonthOnlyCheckbox_Open() { FirstMonthOnlyCheckbox->setEnabled(false); }

void NewImportWindow::settheverifyinfo() {
  VerifyText->setText(LQM::fiscalyearverifytext(MonthPopupMenu->listIndex(), YearText->text()));
}

// Each early return leaves the window open with its choices intact, so the user can change
// something and press Save again.
void NewImportWindow::SaveButton_Action() {
  if (!LQM::storefiscalyear(YearText->text(), MonthPopupMenu->listIndex())) return;
  // The fiscal year cannot be changed once the document is written: the user sees it once more first.
  if (!LQM::yesnocancel(LQM::newbooksquestion())) return;
  BigDataFork& df = LQM::mydf;
  // Last year's last saved period belongs to last year: the new year opens at today's period.
  df.lastsavedperiod() = 0;
  LQM::cleartotals(df);

  const std::int32_t n = lastperiodrows(*DecemberListbox);
  bool recur = false;
  // Stops at the first picked row, since only whether there is one matters here; which rows are
  // picked is answered later through choices.rowselected.
  for (std::int32_t r = 0; r < n && !recur; ++r) recur = DecemberListbox->selected(r);
  const bool firstonly = FirstMonthOnlyCheckbox->value();

  LQM::RecurChoices choices;
  // Both callbacks read the live controls, so the window has to outlast makestartingfile, and
  // close comes after it. A row outside the list answers false without asking the list: in a list
  // of 5 rows, -1 and 5 are both simply not selected.
  choices.rowselected = [this](std::int32_t row) {
    return row >= 0 && row < DecemberListbox->listCount() && DecemberListbox->selected(row);
  };
  choices.checkpopupindex = [this] { return CheckPopupMenu->listIndex(); };
  // Any result but 1 ends here, before the record is taken over as the open document.
  if (LQM::makestartingfile(recur, firstonly, choices, lastyearfile_) != 1) return;
  LQM::handlemydfinplace();
  close();
}

void NewImportWindow::CancelButton_Action() { close(); }
