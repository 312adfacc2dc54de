/*
 * Lays out the dialog for books with nothing carried over and drives it from opening to Save.
 * Event_Open resets LQM::mydf, and the change handlers keep the verified year and the Save button
 * in step with what is typed. Save copies the fields into that record, asks for confirmation,
 * writes the file and only after that makes the record the open document. The button needs just a
 * name and four characters of year; whether those four make a usable year is left to
 * storefiscalyear.
 */
#include "setup/NewWindow.h"

#include <string>

#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/TextHelpers.h"
#include "ledger/MonthlyWindow.h"
#include "setup/NewBooks.h"

namespace {

const char* const kDirections =
    "Task: Create a new set of books (a LeafQuill Pro document) for one company, one year.\r"
    "\r"
    "Directions:\r"
    " 1 - Set and Verify the business year that this LeafQuill Pro document will handle.\r"
    " 2 - Enter the Company Name\r"
    " 3 - Choose Mileage Type (Miles or Kilometers)\r"
    " 4 - Check everything twice, save the document, and you're ready to go.";

const char* const kNote =
    "Note: The Company Name, Fiscal Year Information and Mileage Unit Type are required in order to save a "
    "LeafQuill Pro document. Later, to further customize the document, see the various Settings and/or "
    "Information dialogs in the Utility Menu.";

}  // namespace

NewWindow::NewWindow() : pf::Window(Frame::MovableModal) {
  setTitle("Create a New Set of Books...");
  setWidth(700);
  setHeight(455);
  setResizable(false);

  Canvas1 = make<pf::Canvas>(20, 15, 85, 116);
  StaticText1 = make<pf::Label>(kDirections, 117, 15, 570, 129);
  StaticText1->setMultiline(true);
  StaticText2 = make<pf::Label>("Ending Fiscal Year and Month:", 20, 156, 209, 20);
  YearText = make<pf::TextField>(241, 155, 80, 22);
  MonthPopupMenu = make<pf::PopupMenu>(333, 156, 204, 20);
  LQM::setupyearandmonth(*YearText, *MonthPopupMenu);
  StaticText3 = make<pf::Label>("VERIFY CALCULATED FISCAL YEAR -->", 20, 188, 256, 20);
  VerifyText = make<pf::Label>("", 288, 188, 392, 20);
  VerifyText->setShowsValue(true);
  StaticText4 = make<pf::Label>("Enter the Company Name:", 20, 220, 184, 20);
  CompanyText = make<pf::TextField>(216, 218, 464, 22);
  CompanyText->setRecordText(true);
  CompanyText->setLimitText(47);
  Separator1 = make<pf::Separator>(40, 301, 600, 4);
  StaticText5 = make<pf::Label>(kNote, 20, 317, 660, 54);
  StaticText5->setMultiline(true);
  SaveButton = make<pf::PushButton>("Save as...", 565, 383, 115, 20);
  SaveButton->setEnabled(false);
  CancelButton = make<pf::PushButton>("Cancel", 565, 415, 115, 20);
  MileageLabel1 = make<pf::Label>("Choose Mileage Unit Type:", 20, 252, 184, 20);
  MilesRadioButton = make<pf::RadioButton>("Miles", 0, 221, 252, 78, 20);
  // One of the pair has to be on from the start, because Save reads Miles alone and takes "off" to
  // mean kilometers.
  MilesRadioButton->setValue(true);
  KilometersRadioButton = make<pf::RadioButton>("Kilometers", 0, 326, 252, 100, 20);
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);

  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
  YearText->Open = [this] { YearText_Open(); };
  YearText->TextChange = [this] { YearText_TextChange(); };
  MonthPopupMenu->Open = [this] { MonthPopupMenu_Open(); };
  MonthPopupMenu->Change = [this] { MonthPopupMenu_Change(); };
  VerifyText->Open = [this] { VerifyText_Open(); };
  CompanyText->TextChange = [this] { CompanyText_TextChange(); };
  SaveButton->Action = [this] { SaveButton_Action(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  MilesRadioButton->Action = [this] { MilesRadioButton_Action(); };
  KilometersRadioButton->Action = [this] { KilometersRadioButton_Action(); };
}

// Starting from a reset record keeps the values of an earlier, abandoned attempt out of this one.
void NewWindow::Event_Open() { LQM::initadf(LQM::mydf); }

void NewWindow::Canvas1_Paint(pf::Graphics& g) { LQM::drawnewbookspicture(g); }

void NewWindow::YearText_Open() {
  // The year comes through lq::host() rather than the system clock directly, so a host with a set
  // clock decides it.
  YearText->setText(std::to_string(lq::host().now().year));
  YearText->selectAll();
}

void NewWindow::YearText_TextChange() {
  settheverifyinfo();
  applysaveenabling();
}

// Rows count from 0, so 11 picks the twelfth month and the dialog starts by proposing a calendar
// year.
void NewWindow::MonthPopupMenu_Open() { MonthPopupMenu->setListIndex(11); }

void NewWindow::MonthPopupMenu_Change() { settheverifyinfo(); }

void NewWindow::VerifyText_Open() {
  VerifyText->setText("(set year and month above)");
  settheverifyinfo();
}

void NewWindow::CompanyText_TextChange() { applysaveenabling(); }

void NewWindow::MilesRadioButton_Action() {
  // Both buttons are set on each click, so exactly one is on afterwards, and clicking the one
  // already on leaves it on.
  MilesRadioButton->setValue(true);
  KilometersRadioButton->setValue(false);
}

void NewWindow::KilometersRadioButton_Action() {
  KilometersRadioButton->setValue(true);
  MilesRadioButton->setValue(false);
}

void NewWindow::settheverifyinfo() {
  VerifyText->setText(LQM::fiscalyearverifytext(MonthPopupMenu->listIndex(), YearText->text()));
}

// Both text handlers call this, because a change in either field can complete or spoil the pair:
// "Acme" with "202" keeps Save off, "Acme" with "2026" turns it on, and emptying the name turns it
// off again.
void NewWindow::applysaveenabling() {
  // A company name of blanks counts as typed.
  SaveButton->setEnabled(!CompanyText->text().empty() && LQM::charcount(YearText->text()) == 4);
}

void NewWindow::SaveButton_Action() {
  if (!LQM::storefiscalyear(YearText->text(), MonthPopupMenu->listIndex())) return;
  BigDataFork& df = LQM::mydf;
  // The fields are stored before the question is asked. Answering no returns with the window open,
  // and the next Save stores them again from whatever the fields then hold.
  df.compname().Set(LQM::domyencoding(CompanyText->text()));
  // The invoice name starts out equal to the company name.
  df.compnameoninvoice().Set(LQM::domyencoding(CompanyText->text()));
  LQM::cleartotals(df);
  // 0 stands for miles and 1 for kilometers. Writing 0 first also clears a 1 left by an earlier
  // press of Save if the user has since gone back to Miles.
  df.mileageunit() = 0;
  if (!MilesRadioButton->value()) df.mileageunit() = 1;

  if (!LQM::yesnocancel(LQM::newbooksquestion())) return;

  // There are no entries to recur and no source document to protect, so the two flags are enough.
  // Any result but 1 leaves the window open and the record not taken over.
  if (LQM::makestartingfile(false, false) != 1) return;
  LQM::handlemydfinplace();
  close();
}

void NewWindow::CancelButton_Action() { close(); }
