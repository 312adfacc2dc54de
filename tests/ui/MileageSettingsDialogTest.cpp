// The mileage settings dialog as the user drives it: the rows as they open, copying a row down,
// the unit, the rate check and the save into the document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Calendar.h"
#include "core/MileageSettings.h"
#include "platform/TestProbe.h"
#include "tests/ui/MileageFixture.h"

namespace {

// Runs the mileage settings dialog through scripted drivers and checks what it shows, what Save
// stores and what Save refuses. A test sets up the document first, opens the main window, then
// acts inside the modal dialog, where the driver ends by pushing Save or Cancel. After that the
// document, the totals and the written file show what the dialog left behind. Rows count from 0
// and periods from 1, so row 4 is period 5.
class MileageSettingsDialogTest : public MileageTest {};

TEST_F(MileageSettingsDialogTest, RowsOpenWithTheDocumentsRatesMonthsAndUnit) {
  LQM::mydf.fiscalstartoffset() = 6;  // July 2008 to June 2009
  LQM::mydf.mileagebusinessrate(0) = 0.445;
  LQM::mydf.mileagemedicalrate(11) = 0.12345678;
  LQM::mydf.mileageunit() = 1;
  open();
  withsettingsdialog([](MileageSettingsDialog& d) {
    EXPECT_EQ(d.MonthText[0]->text(), "July 2008");
    EXPECT_EQ(d.MonthText[11]->text(), "June 2009");
    // A rate shows at least four decimals and more where it has them: 0.445 is padded to 0.4450,
    // while 0.12345678 keeps all eight.
    EXPECT_EQ(d.BusinessRateText[0]->text(), "0.4450");
    EXPECT_EQ(d.MedicalRateText[11]->text(), "0.12345678");
    EXPECT_EQ(d.CharitableRateText[5]->text(), "0.0000");
    EXPECT_FALSE(d.MilesRadioButton->value());
    EXPECT_TRUE(d.KilometersRadioButton->value());
    // One fewer than the rows, since the last row has none below it to copy into.
    EXPECT_EQ(d.ReplicateButton.size(), 11);
    d.CancelButton->push();
  });
}

// The unit is one choice to a screen reader, named by its caption; each rate by its month and its
// column.
TEST_F(MileageSettingsDialogTest, TheUnitIsAGroupOfRadioButtonsNamedByItsCaption) {
  open();
  withsettingsdialog([](MileageSettingsDialog& d) {
    // The month is taken from the row's own label, so the expected names hold whatever month the
    // fiscal year starts in.
    EXPECT_EQ(pf::test::accessibleName(*d.BusinessRateText[0]), d.MonthText[0]->text() + " Business Rate");
    EXPECT_EQ(pf::test::accessibleName(*d.CharitableRateText[0]), d.MonthText[0]->text() + " Charitable Rate");
    EXPECT_EQ(pf::test::accessibleName(*d.MedicalRateText[11]), d.MonthText[11]->text() + " Medical Rate");
    // Asked of one button, the reader's answer describes the whole group, both members in order.
    const pf::test::ReaderChoice choice = pf::test::readerChoice(*d.KilometersRadioButton);
    EXPECT_EQ(choice.role, "RadioButton");
    EXPECT_EQ(choice.groupName, "Mileage Unit");
    EXPECT_EQ(choice.groupMembers, (std::vector<std::string>{"Miles", "Kilometers"}));
    d.CancelButton->push();
  });
}

TEST_F(MileageSettingsDialogTest, SaveStoresTheUnitAndEveryRateAndPricesTheMileage) {
  setday(3, 1, "Client", 100, 10, 0);
  setday(5, 2, "Client", 200, 0, 0);
  LQM::refigureallmileage();
  open();
  withsettingsdialog([](MileageSettingsDialog& d) {
    d.BusinessRateText[0]->setText("0.445");
    d.CharitableRateText[0]->setText("0.14");
    // The upper limit itself is a valid rate. No medical miles are entered, so it adds nothing to
    // the amounts below.
    d.MedicalRateText[0]->setText("100");
    d.ReplicateButton[0]->push();  // into every later row
    // Must follow the copy down, which would otherwise overwrite this row with 0.445.
    d.BusinessRateText[4]->setText("0.5");
    d.KilometersRadioButton->setValue(true);
    EXPECT_FALSE(d.MilesRadioButton->value());
    d.SaveButton->push();
  });
  EXPECT_FALSE(pf::existing<MileageSettingsDialog>());
  EXPECT_EQ(LQM::mydf.mileageunit().get(), 1);
  for (int r = 0; r < 12; ++r) {
    SCOPED_TRACE(r);
    EXPECT_DOUBLE_EQ(LQM::mydf.mileagebusinessrate(r), r == 4 ? 0.5 : 0.445);
    EXPECT_DOUBLE_EQ(LQM::mydf.mileagecharitablerate(r), 0.14);
    EXPECT_DOUBLE_EQ(LQM::mydf.mileagemedicalrate(r), 100.0);
  }
  // Amounts are in cents: 100 units at 0.445 make 4450, 10 at 0.14 make 140, and together they
  // make 4590. Period 5 takes its own row's rate, so 200 at 0.5 make 10000.
  EXPECT_EQ(LQM::mydf.currtotals(LQM::getctindex(3, 102)), 4450);
  EXPECT_EQ(LQM::mydf.currtotals(LQM::getctindex(3, 103)), 140);
  EXPECT_EQ(LQM::mydf.currtotals(LQM::getctindex(3, 105)), 4590);
  EXPECT_EQ(LQM::mydf.currtotals(LQM::getctindex(5, 102)), 10000);
  // May's 10000 lies after the shown month and stays out of this sum.
  EXPECT_EQ(LQM::totals[105], 4590);  // the year to date of March
  EXPECT_NE(panel().find("Business (km.)"), std::string::npos) << panel();
  // Reading the written bytes into a fresh document shows that the file, and not just the document
  // in memory, has the new settings.
  BigDataFork saved;
  saved.StringValue(true, written());
  EXPECT_EQ(saved.mileageunit().get(), 1);
  EXPECT_DOUBLE_EQ(saved.mileagebusinessrate(4).get(), 0.5);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::MileageSettingsDialog).width, MileageSettingsDialog::kWidth);
}

TEST_F(MileageSettingsDialogTest, AnOutOfRangeRateIsFocusedAndNothingIsStored) {
  open();
  withsettingsdialog([this](MileageSettingsDialog& d) {
    // Two fields are wrong at once. Row 2 is reached before row 5 although its bad field stands in
    // a later column, so only the Medical Rate is reported.
    d.BusinessRateText[5]->setText("100.5");
    d.MedicalRateText[2]->setText("101");
    d.MilesRadioButton->setValue(false);
    d.KilometersRadioButton->setValue(true);
    // The answer has to be waiting before Save is pushed, because the message appears during the
    // push.
    pf::test::answerMessageBox();
    d.SaveButton->push();
    EXPECT_FALSE(d.isClosed());
    EXPECT_TRUE(d.MedicalRateText[2]->hasFocus());  // rows before columns
    EXPECT_EQ(d.MedicalRateText[2]->selText(), "101");
    EXPECT_EQ(logcount("MsgBox: Error: The Medical Rate of " + LQM::getdstr(3) +
                       " \"101\" is out of range: rates run from 0 to 100. For 44.5 cents a mile, enter '0.445'. "
                       "Please fix."),
              1);
    // The refused Save has not written the file either, and after Cancel the unit and the rates
    // are still those the document had.
    EXPECT_TRUE(written().empty());
    d.CancelButton->push();
  });
  EXPECT_EQ(LQM::mydf.mileageunit().get(), 0);
  EXPECT_DOUBLE_EQ(LQM::mydf.mileagebusinessrate(5), 0.0);
}

// A rate field holds twelve characters, taken as a rate is typed; a rate out of range is refused by
// Save, with the field named by its focus.
TEST_F(MileageSettingsDialogTest, RateFieldsTakeTwelveCharactersAndRefuseAKeyThatMakesNoRate) {
  open();
  withsettingsdialog([this](MileageSettingsDialog& d) {
    pf::TextField* f = d.CharitableRateText[3];
    f->setFocus();
    f->selectAll();
    pf::test::typeText(d, "100.123456789x");
    // Twelve characters are "100." and eight decimals; the 9 and the x typed after them are
    // dropped.
    EXPECT_EQ(f->text(), "100.12345678");
    f->selectAll();
    pf::test::typeText(d, "1000");
    // Typing does not check the range: 1000 stays in the field until Save refuses it.
    EXPECT_EQ(f->text(), "1000");
    pf::test::clearLog();
    pf::test::answerMessageBox();
    d.SaveButton->push();
    EXPECT_EQ(logcount("MsgBox: Error: The Charitable Rate of " + LQM::getdstr(4) +
                       " \"1000\" is out of range: rates run from 0 to 100. For 44.5 cents a mile, enter '0.445'. "
                       "Please fix."),
              1);
    EXPECT_FALSE(d.isClosed());
    EXPECT_TRUE(f->hasFocus());
    d.CancelButton->push();
  });
}

TEST_F(MileageSettingsDialogTest, Screenshot) {
  // Integer division splits the year: rows 0 to 5 get 0.445 and rows 6 to 11 get 0.455.
  for (int r = 0; r < 12; ++r) LQM::mydf.mileagebusinessrate(r) = 0.445 + 0.01 * (r / 6);
  open();
  withsettingsdialog([this](MileageSettingsDialog& d) {
    grabdialog(d, "mileagesettings.png", MileageSettingsDialog::kWidth, MileageSettingsDialog::kHeight);
    d.CancelButton->push();
  });
}

}  // namespace
