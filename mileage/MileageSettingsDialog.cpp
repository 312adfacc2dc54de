/*
 * Edits the distance unit and a grid of mileage rates, one row per fiscal period and one column
 * per kind of mileage. CreateControls builds the grid and binds the events; the Open handlers then
 * fill each control from LQM::mydf. Edits stay in the fields until Save gathers them into one
 * table of texts, has it checked, stores it and tries to write the document. The row index ties it
 * all together: the same number picks the fields, the month label, the copy button and the stored
 * rate.
 */
#include "mileage/MileageSettingsDialog.h"

#include <string>

#include "core/Calendar.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/MileageSettings.h"
#include "core/Money.h"
#include "core/UiHooks.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

constexpr int kRows = LQM::kPeriods;
// Left edges of the rate columns by kind. The headings Label3 to Label5 repeat these numbers, so a
// column moves only if both places change.
constexpr int kRateLefts[LQM::kMileageKinds] = {183, 376, 573};

// The top of row r: the first two rows stand one pixel closer than the rest.
int rowTop(int r) { return r == 0 ? 230 : 229 + 34 * r; }

}  // namespace

MileageSettingsDialog::MileageSettingsDialog() : pf::Window(Frame::MovableModal) {
  Layout();
  CreateControls();
}

void MileageSettingsDialog::Layout() {
  setTitle("Mileage Settings Dialog");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  // The controls stand at fixed coordinates, so the window keeps one size. Its lowest button ends
  // at 659 + 20 = 679 of 700 and its rightmost controls at 960 of 980.
  setResizable(false);
}

// Kind 0 is business, 1 charitable, 2 medical. kRateLefts, the headings in MonthText_Open and the
// positions firstbadmileagerate reports follow the same order. Neither index is checked here, and
// the arrays must already be filled.
pf::TextField* MileageSettingsDialog::rate(int row, int kind) const {
  const pf::ControlArray<pf::TextField>* columns[] = {&BusinessRateText, &CharitableRateText, &MedicalRateText};
  return (*columns[kind])[row];
}

void MileageSettingsDialog::CreateControls() {
  auto rateField = [this](int kind, int row) {
    auto* f = make<pf::TextField>(kRateLefts[kind], rowTop(row), 112, 22);
    f->setLimitText(LQM::kRateFieldLimit);
    f->setFigure(lq::kRateFigure);
    f->setAlignment(pf::Align::Left);
    return f;
  };
  auto rateRow = [&](int row) {
    BusinessRateText.add(rateField(0, row));
    CharitableRateText.add(rateField(1, row));
    MedicalRateText.add(rateField(2, row));
  };
  // The label is 20 high beside a 22-high field, so one pixel down centres it on its row; the copy
  // buttons do the same.
  auto monthLabel = [this](int row) { MonthText.add(make<pf::Label>("Month Year", 20, rowTop(row) + 1, 145, 20)); };

  StaticText1 = make<pf::Label>(
      "Task: The Mileage Settings dialog allows you to choose whether the Mileage you will be entering is in Miles or "
      "Kilometers. You can also customize the government-set Mileage Rates for three kinds of mileage: Business, "
      "Charitable and Medical/Moving.",
      95, 14, 865, 40);
  StaticText1->setMultiline(true);
  SaveButton = make<pf::PushButton>("Save", 880, 627, 80, 20);
  CancelButton = make<pf::PushButton>("Cancel", 880, 659, 80, 20);
  // Row 0 goes in ahead of the headings and rows 1 to 11 after them. Whatever the order among the
  // columns, each array must receive its own rows in ascending order, because an element's index
  // is taken as its row everywhere else.
  rateRow(0);
  Label2 = make<pf::Label>("Month/Year", 20, 199, 145, 20);
  Label3 = make<pf::Label>("Business Rate", 183, 198, 100, 20);
  Label4 = make<pf::Label>("Charitable Rate", 376, 198, 100, 20);
  Label5 = make<pf::Label>("Medical Rate", 573, 198, 100, 20);
  monthLabel(0);
  Label7 = make<pf::Label>("Mileage Unit:", 20, 155, 97, 20);
  MilesRadioButton = make<pf::RadioButton>("Miles", 0, 129, 155, 68, 20);
  KilometersRadioButton = make<pf::RadioButton>("Kilometers", 0, 209, 155, 105, 20);
  for (int r = 1; r < kRows; ++r) BusinessRateText.add(rateField(0, r));
  for (int r = 1; r < kRows; ++r) CharitableRateText.add(rateField(1, r));
  for (int r = 1; r < kRows; ++r) MedicalRateText.add(rateField(2, r));
  for (int r = 1; r < kRows; ++r) monthLabel(r);
  Line1 = make<pf::Line>(20, 187, 673, 187);
  Line2 = make<pf::Line>(20, 143, 673, 143);
  // The last row has nothing below it to copy into, so the buttons stop at row 10 and button i
  // always belongs to row i.
  for (int r = 0; r < kRows - 1; ++r)
    ReplicateButton.add(make<pf::PushButton>("Copy This Row Downwards", 733, rowTop(r) + 1, 227, 20));
  Canvas1 = make<pf::Canvas>(20, 14, 63, 50);
  Label1 = make<pf::Label>(LQM::mileageratesnote(), 20, 76, 940, 55);
  Label1->setMultiline(true);
  setDefaultButton(SaveButton);
  setCancelButton(CancelButton);

  SaveButton->Action = [this] { SaveButton_Action(); };
  CancelButton->Action = [this] { CancelButton_Action(); };
  // Open is the controls' common event, so each element is bound by hand.
  for (int r = 0; r < kRows; ++r) {
    // The row is captured by value, since the handler runs after this loop variable is gone.
    BusinessRateText[r]->Open = [this, r] { BusinessRateText_Open(r); };
    CharitableRateText[r]->Open = [this, r] { CharitableRateText_Open(r); };
    MedicalRateText[r]->Open = [this, r] { MedicalRateText_Open(r); };
    MonthText[r]->Open = [this, r] { MonthText_Open(r); };
  }
  MilesRadioButton->Open = [this] { MilesRadioButton_Open(); };
  MilesRadioButton->Action = [this] { MilesRadioButton_Action(); };
  KilometersRadioButton->Open = [this] { KilometersRadioButton_Open(); };
  KilometersRadioButton->Action = [this] { KilometersRadioButton_Action(); };
  ReplicateButton.bind(&pf::PushButton::Action, [this](int i) { ReplicateButton_Action(i); });
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };
}

// ---- Filling at opening ----

void MileageSettingsDialog::BusinessRateText_Open(int index) {
  BusinessRateText[index]->setText(LQM::mileageratetext(LQM::mydf.mileagebusinessrate(index)));
}
void MileageSettingsDialog::CharitableRateText_Open(int index) {
  CharitableRateText[index]->setText(LQM::mileageratetext(LQM::mydf.mileagecharitablerate(index)));
}
void MileageSettingsDialog::MedicalRateText_Open(int index) {
  MedicalRateText[index]->setText(LQM::mileageratetext(LQM::mydf.mileagemedicalrate(index)));
}
void MileageSettingsDialog::MonthText_Open(int index) {
  // getdstr counts periods from 1 while the rate getters take the row from 0, so row 0 shows
  // period 1. The label is set first because the names below read its text back.
  MonthText[index]->setText(LQM::getdstr(index + 1));
  // A reader hears each rate by its month and its column ("January 2009 Business Rate"): the month
  // beside a row would name its three rates alike.
  const pf::Label* headings[] = {Label3, Label4, Label5};
  for (int kind = 0; kind < 3; ++kind)
    rate(index, kind)->setAccessibleName(MonthText[index]->text() + " " + headings[kind]->text());
}

// Each unit button sets only its own value: a stored unit other than 0 and 1 leaves both off.
void MileageSettingsDialog::MilesRadioButton_Open() {
  if (LQM::mydf.mileageunit() == 0) MilesRadioButton->setValue(true);
}
void MileageSettingsDialog::KilometersRadioButton_Open() {
  if (LQM::mydf.mileageunit() == 1) KilometersRadioButton->setValue(true);
}
// Pressing one unit button clears the other, which keeps the pair to a single choice.
void MileageSettingsDialog::MilesRadioButton_Action() { KilometersRadioButton->setValue(false); }
void MileageSettingsDialog::KilometersRadioButton_Action() { MilesRadioButton->setValue(false); }

// ---- Editing ----

void MileageSettingsDialog::ReplicateButton_Action(int index) {
  // Copies the texts as they stand, unchecked, so a bad rate spreads downwards until Save reports
  // it. Rows above and the source row are left alone: index 9 overwrites rows 10 and 11 only.
  for (int r = index + 1; r < kRows; ++r)
    for (int k = 0; k < LQM::kMileageKinds; ++k) rate(r, k)->setText(rate(index, k)->text());
}

void MileageSettingsDialog::SaveButton_Action() {
  LQM::MileageRateTexts texts;
  for (int r = 0; r < kRows; ++r)
    for (int k = 0; k < LQM::kMileageKinds; ++k)
      texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = rate(r, k)->text();
  // Only the first bad rate is reported. Its field is focused and selected before the message
  // appears, ready to be retyped, and the return comes before anything is stored, so one bad rate
  // holds back the whole grid and the unit.
  if (const auto bad = LQM::firstbadmileagerate(texts)) {
    pf::TextField* f = rate(bad->row, bad->kind);
    f->setFocus();
    f->selectAll();
    lq::host().messageBox(bad->message);
    return;
  }
  // The Miles button alone decides the unit: on stores 0, off stores 1. The new settings must be
  // in the document before the totals are refreshed and the file is written, as both follow from
  // them.
  LQM::storemileagesettings(MilesRadioButton->value() ? 0 : 1, texts);
  lq::callHook(lq::uiHooks().refreshTotals);
  // Closing depends on the write. If it fails, the window stays visible, which is what the
  // callback in changeHold_ tests before it runs this method again.
  if (LQM::saveDialogChange(changeHold_)) close();
}

void MileageSettingsDialog::CancelButton_Action() { close(); }

void MileageSettingsDialog::Canvas1_Paint(pf::Graphics& g) {
  LQM::centerdrawpictinrect(g, rud_ms());
  LQM::setblackcolor(g);
}

void MileageSettingsDialog::Event_Close() {
  // Must use the same PrefWindow key as domileagesettingsdialog, or the next opening would not
  // find this placement.
  LQM::ps.setPlacement(lq::PrefWindow::MileageSettingsDialog, LQM::placementof(*this));
}

namespace LQM {

void domileagesettingsdialog() {
  showmodalatplacement(*MileageSettingsDialog::Instance(), lq::PrefWindow::MileageSettingsDialog);
}

}  // namespace LQM
