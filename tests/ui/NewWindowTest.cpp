// The dialog that creates a new set of books from nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NewBooksFixture.h"
#include "platform/RadioButton.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "setup/NewBooks.h"
#include "setup/NewWindow.h"

namespace {

using lqtest::i32At;
using lqtest::textAt;

// The question as the log records it, with its "Question: " prefix. It joins the months with "to",
// while the dialog's own verification text uses a dash.
const std::string kAcmeQuestion =
    "Question: A Quick Double-Check!\n\nCompany name: Acme\n\nFiscal Year: July 2008 to June 2009\n\nIs this correct?";

TEST_F(NewBooksTest, NewWindowOpensOnTodaysCalendarYearWithAFreshRecord) {
  // Filling the record with one nonzero byte exposes a field that opening fails to reset: an
  // untouched 32-bit number would read 0x5A5A5A5A, not 800, 2009 or 0.
  LQM::mydf.StringValue(true, std::string(1600000, '\x5A'));  // whatever an earlier attempt left
  auto* w = NewWindow::Instance();
  EXPECT_EQ(w->title(), "Create a New Set of Books...");
  // The year comes from the fixture's clock, 15 June 2009. With December as the ending month, the
  // fiscal year is the calendar year.
  EXPECT_EQ(w->YearText->text(), "2009");
  EXPECT_EQ(w->YearText->selLength(), 4);
  EXPECT_EQ(w->MonthPopupMenu->text(), "December");
  EXPECT_EQ(w->VerifyText->text(), "January 2009 - December 2009");
  EXPECT_TRUE(w->MilesRadioButton->value());
  EXPECT_FALSE(w->KilometersRadioButton->value());
  // Save is already the default button but stays disabled, because the company is still empty.
  EXPECT_FALSE(w->SaveButton->enabled());
  EXPECT_EQ(w->defaultButton(), w->SaveButton);
  EXPECT_EQ(w->cancelButton(), w->CancelButton);
  // The record is a new, empty document again.
  EXPECT_EQ(LQM::mydf.dfversion().get(), 800);
  EXPECT_EQ(LQM::mydf.fiscalyear().get(), 2009);
  EXPECT_EQ(LQM::mydf.compname().Get(), "");
  // A slot well inside the entry table shows that the reset reaches the entries and not just the
  // header fields.
  EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(7, 3)).thetype().get(), 0);
}

// Save depends on two lengths: a company that is not empty and a year of four characters. A single
// space counts as a company, and whether the year makes sense is checked when Save is pushed.
TEST_F(NewBooksTest, SaveIsOfferedOnlyWithACompanyAndAFourCharacterYear) {
  auto* w = NewWindow::Instance();
  const struct {
    const char *year, *company;
    bool enabled;
  } steps[] = {
      {"2009", "Acme", true}, {"200", "Acme", false}, {"2010", "Acme", true},
      {"2010", "", false},    {"2010", " ", true},    {"", " ", false},
  };
  for (const auto& s : steps) {
    w->YearText->setText(s.year);
    w->CompanyText->setText(s.company);
    EXPECT_EQ(w->SaveButton->enabled(), s.enabled) << "'" << s.year << "' '" << s.company << "'";
  }
}

// The starting month is the one after the ending month, and the starting year is one less unless
// the year ends in December. An empty year counts as 0 in that subtraction, giving -1, while the
// ending year is shown as typed.
TEST_F(NewBooksTest, VerificationTextFollowsYearAndEndingMonth) {
  auto* w = NewWindow::Instance();
  const struct {
    int month;
    const char* year;
    const char* text;
  } cases[] = {
      {11, "2009", "January 2009 - December 2009"},
      {5, "2009", "July 2008 - June 2009"},
      {0, "2010", "February 2009 - January 2010"},
      {10, "2010", "December 2009 - November 2010"},
      {11, "", "January  - December "},
      {5, "", "July -1 - June "},
      {5, "20", "July 19 - June 20"},
  };
  for (const auto& c : cases) {
    w->MonthPopupMenu->setListIndex(c.month);
    w->YearText->setText(c.year);
    EXPECT_EQ(w->VerifyText->text(), c.text);
    // The same text after a change of month alone.
    w->MonthPopupMenu->setListIndex((c.month + 1) % 12);
    // Moving one month on and back again, such as 11 to 0 to 11, makes the popup alone rebuild the
    // text, with the year untouched.
    w->MonthPopupMenu->setListIndex(c.month);
    EXPECT_EQ(w->VerifyText->text(), c.text);
  }
}

// As a user would: type the year, choose June, type the company, choose kilometres, Save, answer
// Yes and name the file.
TEST_F(NewBooksTest, NewBooksForAcmeEndingJune2009AreWrittenAndOpened) {
  const std::string file = path("Acme-Books-2009.LQ8");
  // The answers and the modal handler are set up before showModal(), which does not return until
  // the dialog has gone.
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerSaveChooser(file);
  std::string verify;
  pf::test::onModal([&verify](pf::Window& win) {
    auto& w = dynamic_cast<NewWindow&>(win);
    w.YearText->setFocus();
    // Selecting the proposed year lets the typed digits replace it instead of being added to it.
    w.YearText->selectAll();
    pf::test::typeText(w, "2009");
    w.MonthPopupMenu->setListIndex(5);
    w.CompanyText->setFocus();
    pf::test::typeText(w, "Acme");
    pf::test::click(*w.KilometersRadioButton);
    // The text is copied out now, because Return saves and closes the dialog, which no longer
    // exists when showModal() returns.
    verify = w.VerifyText->text();
    pf::test::pressKey(w, "Return");
  });
  LQM::newwindowopenflag = true;
  NewWindow::Instance()->showModal();

  EXPECT_EQ(verify, "July 2008 - June 2009");
  EXPECT_TRUE(logHas(kAcmeQuestion));
  EXPECT_TRUE(logHas("Save chooser: Save the LeafQuill Pro document as... [ShortCompanyName-Books-2009.LQ8]"));
  EXPECT_TRUE(documentshown());
  EXPECT_EQ(LQM::period, 12);  // 15 June 2009 lies in the last period
  EXPECT_EQ(MonthlyWindow::Instance()->title(), "Acme  June 2009  (Acme-Books-2009.LQ8)");
  EXPECT_EQ(pf::existing<NewWindow>(), nullptr);
  EXPECT_EQ(LQM::thedocfolderitem, file);

  const std::string img = readFile(file);
  ASSERT_EQ(img.size(), 1600000u);
  EXPECT_EQ(i32At(img, docfile::kVersion), 800);
  EXPECT_EQ(i32At(img, docfile::kFiscalYear), 2009);
  // June is index 5, so the year starts at offset 6, July.
  EXPECT_EQ(i32At(img, docfile::kFiscalStart), 6);
  EXPECT_EQ(textAt(img, docfile::kCompName, 47), "Acme");
  // The one company name typed is stored in two places, as the document's name and as the name on
  // invoices.
  EXPECT_EQ(textAt(img, docfile::kCompNameOnInvoice, 47), "Acme");
  EXPECT_EQ(i32At(img, docfile::kMileageUnit), 1);
  EXPECT_EQ(i32At(img, docfile::kLastSavedPeriod), 0);
  // The totals are 1296 numbers of four bytes, from offset 2352 up to 7536. ASSERT stops at the
  // first nonzero one, so a bad file does not report hundreds of failures.
  for (int i = 0; i < 1296; ++i) ASSERT_EQ(i32At(img, docfile::kTotals + 4 * i), 0) << i;
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(i32At(img, docfile::entry(p, 0) + docfile::kType), 0) << p;
  // Opening the new document leaves its record equal to the file. Comparing inside EXPECT_TRUE
  // keeps a failure from printing 1.6 million bytes twice.
  EXPECT_TRUE(img == LQM::mydf.StringValue(true));
}

// A screen reader hears the unit as a choice: two radio buttons, one checked, in a group named by
// the caption beside them and labelled by it; the checked one follows the user's click.
TEST_F(NewBooksTest, TheUnitIsAGroupOfRadioButtonsNamedByItsCaption) {
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<NewWindow&>(win);
    for (pf::RadioButton* b : {w.MilesRadioButton, w.KilometersRadioButton}) {
      SCOPED_TRACE(b->caption());
      const pf::test::ReaderChoice choice = pf::test::readerChoice(*b);
      EXPECT_EQ(choice.role, "RadioButton");
      // Miles is the choice on opening, so exactly one button of the pair reports itself checked.
      EXPECT_EQ(choice.checked, b == w.MilesRadioButton);
      // The label is the caption with its colon; the group's name drops it.
      EXPECT_EQ(choice.labelledBy, "Choose Mileage Unit Type:");
      EXPECT_EQ(choice.groupRole, "Grouping");
      EXPECT_EQ(choice.groupName, "Choose Mileage Unit Type");
      EXPECT_EQ(choice.groupMembers, (std::vector<std::string>{"Miles", "Kilometers"}));
      EXPECT_TRUE(choice.groupInWindow);
    }
    pf::test::click(*w.KilometersRadioButton);
    EXPECT_TRUE(pf::test::readerChoice(*w.KilometersRadioButton).checked);
    EXPECT_FALSE(pf::test::readerChoice(*w.MilesRadioButton).checked);
    // Cancel ends the modal run; without it the showModal() call below would not return.
    w.CancelButton->push();
  });
  NewWindow::Instance()->showModal();
}

TEST_F(NewBooksTest, FiscalStartAndDistanceUnitAreStoredFromTheChoices) {
  auto* w = NewWindow::Instance();
  w->CompanyText->setText("Acme");
  // The stored start is (month + 1) % 12, so December, 11, wraps to 0. The unit is 0 for miles and
  // 1 for kilometres, and the cases switch back and forth between them in one dialog.
  const struct {
    int month;
    bool kilometres;
    int start, unit;
  } cases[] = {{0, false, 1, 0}, {10, true, 11, 1}, {11, false, 0, 0}, {5, true, 6, 1}};
  for (const auto& c : cases) {
    w->MonthPopupMenu->setListIndex(c.month);
    (c.kilometres ? w->KilometersRadioButton : w->MilesRadioButton)->setValue(true);
    EXPECT_NE(w->MilesRadioButton->value(), w->KilometersRadioButton->value());
    // The choices are stored before the question is asked, so the record can be checked even
    // though No stops the save.
    pf::test::answerQuestion(lq::Host::Answer::No);
    w->SaveButton->push();
    EXPECT_EQ(LQM::mydf.fiscalstartoffset().get(), c.start) << c.month;
    EXPECT_EQ(LQM::mydf.mileageunit().get(), c.unit) << c.month;
  }
  // Every answer but Yes leaves the dialog open with what was typed.
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(w->CompanyText->text(), "Acme");
  EXPECT_FALSE(documentshown());
}

TEST_F(NewBooksTest, YearsOutsideTheRangeAreRefusedWithTheirMessage) {
  // "0000" has the four characters that enable Save, so it reaches the range check and is refused
  // there.
  const struct {
    const char* year;
    bool accepted;
  } cases[] = {{"1960", false}, {"1961", true}, {"2099", true}, {"2100", false}, {"0000", false}};
  // The wording is pinned down here once; the loop can then build its expected messages with the
  // same function.
  EXPECT_EQ(LQM::yearoutofrangemessage("2100"),
            "Error: The year \"2100\" is out of range: years run from 1961 to 2099. Please fix.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    // Each case opens a new dialog, which resets the record to 2009 and an empty company. That is
    // why the refusal of 2100 finds no trace of 2099.
    auto* w = NewWindow::Instance();
    w->CompanyText->setText("Acme");
    w->YearText->setText(c.year);
    pf::test::clearLog();
    if (c.accepted)
      pf::test::answerQuestion(lq::Host::Answer::Cancel);
    else
      pf::test::answerMessageBox();
    w->SaveButton->push();
    if (c.accepted) {
      // The year and company are in the record although the question was cancelled, as they are
      // stored before it is asked.
      EXPECT_EQ(LQM::mydf.fiscalyear().get(), std::stoi(c.year));
      EXPECT_EQ(LQM::mydf.compname().Get(), "Acme");
    } else {
      EXPECT_EQ(pf::test::logLines(), std::vector<std::string>{"MsgBox: " + LQM::yearoutofrangemessage(c.year)});
      EXPECT_EQ(LQM::mydf.fiscalyear().get(), 2009);  // nothing stored
      EXPECT_EQ(LQM::mydf.compname().Get(), "");
    }
    EXPECT_FALSE(w->isClosed());
    w->close();
  }
}

// A letter typed among the year's digits is kept as typed and refused by name, never left out of the year.
TEST_F(NewBooksTest, ALetterTypedInTheYearIsRefusedByName) {
  // Both texts have four characters, so Save is enabled and the refusal must come from its own
  // check. Dropping the letter would turn "2O26" into 226 and "19x9" into 199.
  for (const char* typed : {"2O26", "19x9"}) {
    SCOPED_TRACE(typed);
    auto* w = NewWindow::Instance();
    w->CompanyText->setText("Acme");
    // The proposed year is removed first, or the typed characters would join it.
    w->YearText->setText("");
    w->YearText->setFocus();
    pf::test::typeText(*w->YearText, typed);
    EXPECT_EQ(w->YearText->text(), typed);
    pf::test::clearLog();
    pf::test::answerMessageBox();
    w->SaveButton->push();
    EXPECT_EQ(
        pf::test::logLines(),
        std::vector<std::string>{"MsgBox: Error: The year \"" + std::string(typed) +
                                 "\" is not one whole number: write it with the digits 0 to 9 only. Please fix."});
    EXPECT_EQ(LQM::mydf.fiscalyear().get(), 2009);
    w->close();
  }
}

TEST_F(NewBooksTest, CancelledSaveChooserKeepsTheDialogOpenUntilAFileIsNamed) {
  auto* w = NewWindow::Instance();
  w->CompanyText->setText("Acme");
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerSaveChooser(std::nullopt);
  w->SaveButton->push();
  EXPECT_FALSE(w->isClosed());
  EXPECT_FALSE(documentshown());
  EXPECT_EQ(LQM::thedocfolderitem, "");
  // This fixture writes no file of its own, so the folder is empty until a save succeeds.
  EXPECT_TRUE(std::filesystem::is_empty(dir));

  // A second Save asks again.
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerSaveChooser(path("Acme.LQ8"));
  w->SaveButton->push();
  EXPECT_TRUE(documentshown());
  EXPECT_EQ(readFile(path("Acme.LQ8")).size(), 1600000u);
}

TEST_F(NewBooksTest, CancelLeavesNoDocumentAndTheNextOpeningStartsAfresh) {
  auto* w = NewWindow::Instance();
  w->CompanyText->setText("Acme");
  w->YearText->setText("2011");
  w->KilometersRadioButton->setValue(true);
  w->CancelButton->push();
  EXPECT_EQ(pf::existing<NewWindow>(), nullptr);
  EXPECT_FALSE(documentshown());
  EXPECT_TRUE(std::filesystem::is_empty(dir));

  // Instance() makes a new dialog here, because Cancel removed the first one. Company, year and
  // unit are back at their opening values, so nothing typed before survives.
  auto* again = NewWindow::Instance();
  EXPECT_EQ(again->CompanyText->text(), "");
  EXPECT_EQ(again->YearText->text(), "2009");
  EXPECT_TRUE(again->MilesRadioButton->value());
  EXPECT_FALSE(again->SaveButton->enabled());
}

}  // namespace
