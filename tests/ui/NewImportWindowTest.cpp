// The dialog that starts a new fiscal year from last year's books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NewBooksFixture.h"
#include "core/Calendar.h"
#include "core/Ledger.h"
#include "platform/TestMode.h"
#include "setup/NewBooks.h"
#include "setup/NewImportWindow.h"

namespace {

using lqtest::i32At;
using lqtest::textAt;

// Last year's books, as the opener leaves them: mydf2 holds the document as read, with six
// entries in its final period; mydf the same without entries, totals or mileage.
class NewYearTest : public NewBooksTest {
 protected:
  // The base SetUp runs first because it resets both records and the document path, which are
  // filled here. The last fiscal year ends in March 2009, and the clock stands at 15 June 2009.
  void SetUp() override {
    NewBooksTest::SetUp();
    BigDataFork& last = LQM::mydf2;
    LQM::initadf(last);
    last.fiscalyear() = 2009;
    last.fiscalstartoffset() = 3;  // April 2008 to March 2009
    last.compname().Set("Acme");
    // A value other than zero, so that a saved new year holding 0 proves the field was reset and
    // not carried over.
    last.lastsavedperiod() = 9;
    // The six entries differ where the tests need it: row 2 falls on the 31st to exercise the
    // clamping of days, and row 5 has another type and account. Amounts, taxes and check mark are
    // nonzero, so a copy that kept them would show.
    for (int u = 0; u < 6; ++u) {
      auto e = last.stuff(LQM::getstuffindex(12, u));
      e.theday() = u == 2 ? 31 : 10 + u;
      e.thetype() = u == 5 ? 2 : 1;
      e.thecomment().Set("Entry " + std::to_string(u));
      e.checknum().Set("Chk#10" + std::to_string(u));
      e.theaccount() = u == 5 ? 70 : 3 + u;
      e.theamount() = 1000 * (u + 1);
      e.thetax1() = 50;
      e.thetax2() = 25;
      e.checkmarkflag() = 1;
    }
    lastyear = path("Acme-2009.LQ8");
    // The file gets exactly the bytes of mydf2. Later comparisons of the two therefore hold only
    // while neither the file nor mydf2 is changed.
    writeFile(lastyear, last.StringValue(true));
    LQM::thedocfolderitem = lastyear;
    LQM::numentriesinlastperiod = 6;
    // The entries are cleared from mydf after the assignment; mydf2 keeps its own, which the list
    // is compared with.
    LQM::mydf = last;
    for (int p = 1; p <= 12; ++p) LQM::clearonemonthstuff(LQM::mydf, p);
    LQM::clearcurrtotals(LQM::mydf);
    LQM::clearallmileage(LQM::mydf);
  }

  // Selects the rows of the list, leaving the others unselected.
  static void select(NewImportWindow& w, const std::vector<int>& rows) {
    // Every row is cleared first, so a second call replaces the earlier selection: {0, 3, 4}
    // followed by {} leaves nothing selected.
    for (int r = 0; r < w.DecemberListbox->listCount(); ++r) w.DecemberListbox->setSelected(r, false);
    for (int r : rows) w.DecemberListbox->setSelected(r, true);
  }

  std::string lastyear;
};

TEST_F(NewYearTest, OpensOnTheYearAfterLastWithLastYearsFinalPeriodListed) {
  auto* w = NewImportWindow::Instance();
  EXPECT_EQ(w->title(), "Create a New Set of Books (with Import)...");
  EXPECT_EQ(w->ImportedFromText->text(), "Acme-2009.LQ8");
  // Last year's 2009 plus one. The four selected characters below mean that typing replaces the
  // proposal.
  EXPECT_EQ(w->YearText->text(), "2010");
  EXPECT_EQ(w->YearText->selLength(), 4);
  // Months in the popup count from 0, and the year ends in the month before its start: start
  // offset 3 (April) gives index 2 (March).
  EXPECT_EQ(w->MonthPopupMenu->listIndex(), 2);
  EXPECT_EQ(w->VerifyText->text(), "April 2009 - March 2010");
  EXPECT_TRUE(w->SaveButton->enabled());
  ASSERT_EQ(w->DecemberListbox->listCount(), 6);
  for (int r = 0; r < 6; ++r) {
    // The expected text is built from mydf2, not mydf, whose entries are already cleared; period
    // 12 is the final one.
    EXPECT_EQ(w->DecemberListbox->cell(r, 0), LQM::getstufftextline(LQM::mydf2, 12, r, false, true, false));
    EXPECT_FALSE(w->DecemberListbox->selected(r));
  }
  EXPECT_NE(w->DecemberListbox->cell(2, 0).find("Entry 2"), std::string::npos);
  EXPECT_NE(w->DecemberListbox->cell(2, 0).find("-E"), std::string::npos);
  EXPECT_EQ(w->NumToRecurText->text(), "0");
  EXPECT_FALSE(w->FirstMonthOnlyCheckbox->enabled());
  EXPECT_FALSE(w->FirstMonthOnlyCheckbox->value());
  EXPECT_EQ(w->CheckPopupMenu->text(), "Blank Space");

  // Only the year's length governs Save here.
  w->YearText->setText("201");
  EXPECT_FALSE(w->SaveButton->enabled());
  // The text follows even an unfinished year: 201 is taken as the ending year, so the start is 201
  // - 1 = 200.
  EXPECT_EQ(w->VerifyText->text(), "April 200 - March 201");
}

// The checkbox is enabled by the number of selected rows, but losing the selection disables it
// without changing its value.
TEST_F(NewYearTest, SelectionCountOffersFirstMonthOnlyAndKeepsItsTick) {
  auto* w = NewImportWindow::Instance();
  select(*w, {0, 3, 4});
  EXPECT_EQ(w->NumToRecurText->text(), "3");
  EXPECT_TRUE(w->FirstMonthOnlyCheckbox->enabled());
  w->FirstMonthOnlyCheckbox->setValue(true);
  select(*w, {});
  EXPECT_EQ(w->NumToRecurText->text(), "0");
  EXPECT_FALSE(w->FirstMonthOnlyCheckbox->enabled());
  EXPECT_TRUE(w->FirstMonthOnlyCheckbox->value());

  // With nothing selected the tick has no effect: every period is empty.
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  // Answers are queued before the push, because the question and the chooser come up while push()
  // is still running.
  pf::test::answerSaveChooser(path("Acme-2010.LQ8"));
  w->SaveButton->push();
  const std::string img = readFile(path("Acme-2010.LQ8"));
  ASSERT_EQ(img.size(), 1600000u);
  // Type 0 marks an empty slot. Copies fill a period from slot 0 upwards, so an empty slot 0
  // stands for an empty period.
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(i32At(img, docfile::entry(p, 0) + docfile::kType), 0) << p;
}

// Rows 2 and 5 recur into a year ending in June 2010: the 31st of row 2 falls back to each
// month's last day, February by the calendar of 2010.
TEST_F(NewYearTest, ChosenEntriesRecurWithoutMoneyAndWithTheirDayClampedPerMonth) {
  auto* w = NewImportWindow::Instance();
  // Index 5 is June, so the year starts in July and the stored start offset is 6.
  w->MonthPopupMenu->setListIndex(5);
  EXPECT_EQ(w->VerifyText->text(), "July 2009 - June 2010");
  select(*w, {2, 5});
  w->CheckPopupMenu->setListIndex(1);
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerSaveChooser(path("Acme-2010.LQ8"));
  w->SaveButton->push();
  EXPECT_TRUE(logHas("Save chooser: Save the LeafQuill Pro document as... [ShortCompanyName-Books-2010.LQ8]"));
  EXPECT_TRUE(documentshown());
  EXPECT_EQ(pf::existing<NewImportWindow>(), nullptr);

  const std::string img = readFile(path("Acme-2010.LQ8"));
  ASSERT_EQ(img.size(), 1600000u);
  EXPECT_EQ(i32At(img, docfile::kFiscalYear), 2010);
  EXPECT_EQ(i32At(img, docfile::kFiscalStart), 6);
  EXPECT_EQ(i32At(img, docfile::kLastSavedPeriod), 0);  // not last year's 9
  EXPECT_EQ(textAt(img, docfile::kCompName, 47), "Acme");
  // Each value is the smaller of 31 and the month's length. Period 8 is February 2010, hence 28.
  const int lastday[12] = {31, 31, 30, 31, 30, 31, 31, 28, 31, 30, 31, 30};  // July 2009 to June 2010
  for (int p = 1; p <= 12; ++p) {
    SCOPED_TRACE(p);
    const struct {
      // Copies are packed in list order: row 2 goes to slot 0 and row 5 to slot 1. The accounts
      // come from SetUp, 3 + 2 = 5 and 70.
      int slot, day, type, account;
      const char* comment;
    } copies[] = {{0, lastday[p - 1], 1, 5, "Entry 2"}, {1, 15, 2, 70, "Entry 5"}};
    for (const auto& c : copies) {
      // For example, slot 1 of period 2 lies at 18481 + 100 * (1000 + 1) = 118581.
      const std::size_t e = docfile::entry(p, c.slot);
      EXPECT_EQ(i32At(img, e + docfile::kDay), c.day);
      EXPECT_EQ(i32At(img, e + docfile::kType), c.type);
      EXPECT_EQ(textAt(img, e + docfile::kComment, 50), c.comment);
      EXPECT_EQ(textAt(img, e + docfile::kCheckNum, 10), "???");
      EXPECT_EQ(i32At(img, e + docfile::kAccount), c.account);
      // The bitwise OR is zero only when amount and both taxes are zero, so one check covers the
      // three fields.
      EXPECT_EQ(i32At(img, e + docfile::kAmount) | i32At(img, e + docfile::kTax1) | i32At(img, e + docfile::kTax2), 0);
      EXPECT_EQ(img[e + docfile::kCheckMark], 0);
    }
    // The slot after the two copies must be empty, or more than the selected rows was carried
    // over.
    EXPECT_EQ(i32At(img, docfile::entry(p, 2) + docfile::kType), 0);
  }
  // Last year's file is untouched.
  EXPECT_TRUE(readFile(lastyear) == LQM::mydf2.StringValue(true));
}

TEST_F(NewYearTest, PaymentChoiceAndFirstMonthOnlyShapeTheCopies) {
  const struct {
    int popup;
    bool firstonly;
    const char* payment;
  } cases[] = {{0, false, ""}, {2, false, "Chk#105"}, {1, true, "???"}, {2, true, "Chk#105"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.popup) + (c.firstonly ? " first only" : ""));
    auto* w = NewImportWindow::Instance();
    select(*w, {5});
    w->CheckPopupMenu->setListIndex(c.popup);
    w->FirstMonthOnlyCheckbox->setValue(c.firstonly);
    pf::test::answerQuestion(lq::Host::Answer::Yes);
    pf::test::answerSaveChooser(std::nullopt);  // the record is built before the file is asked for
    w->SaveButton->push();
    for (int p = 1; p <= 12; ++p) {
      // With one row selected, its copy can only be in slot 0 of a period. The record is read from
      // memory, since the cancelled chooser left no file.
      auto e = LQM::mydf.stuff(LQM::getstuffindex(p, 0));
      // Period 1 gets the copy in either mode; periods 2 to 12 get it only when the first-month
      // box is unticked.
      const bool expected = p == 1 || !c.firstonly;
      EXPECT_EQ(e.thetype().get(), expected ? 2 : 0) << p;
      if (expected) {
        EXPECT_EQ(e.checknum().Get(), c.payment) << p;
      }
    }
    w->close();
  }
}

// The user confirms the chooser's "replace?" for last year's own file: the program refuses it and
// says why, naming the file; the dialog stays for another name.
TEST_F(NewYearTest, SaveChooserRefusesLastYearsOwnFileSayingWhy) {
  auto* w = NewImportWindow::Instance();
  select(*w, {1});
  // Cancelled first, which empties the document's file; last year's file is still refused.
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerSaveChooser(std::nullopt);
  w->SaveButton->push();
  EXPECT_EQ(pf::test::beeps(), 0);
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  // The extra "/./" spells the same file differently from the stored path, so comparing the two
  // paths as plain text would miss the match.
  pf::test::answerSaveChooser(dir + "/./Acme-2009.LQ8");
  pf::test::answerMessageBox();
  w->SaveButton->push();
  EXPECT_EQ(pf::test::beeps(), 1);
  EXPECT_TRUE(
      logHas("MsgBox: Error: The new document cannot replace \"Acme-2009.LQ8\", the document its entries are carried "
             "from. Please save the new document under another name."));
  EXPECT_FALSE(w->isClosed());
  EXPECT_FALSE(documentshown());
  // A refused name must not stay behind as the document's file.
  EXPECT_EQ(LQM::thedocfolderitem, "");
  EXPECT_TRUE(readFile(lastyear) == LQM::mydf2.StringValue(true));

  // The same dialog goes on to save under another name, so the refusal leaves it usable.
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerSaveChooser(path("Acme-2010.LQ8"));
  w->SaveButton->push();
  EXPECT_TRUE(documentshown());
  EXPECT_EQ(LQM::thedocfolderitem, path("Acme-2010.LQ8"));
}

TEST_F(NewYearTest, YearsOutsideTheRangeAreRefusedWithoutAQuestion) {
  // Both limits are tried from either side: 1961 and 2099 are the first and last years accepted.
  const struct {
    const char* year;
    bool accepted;
  } cases[] = {{"1960", false}, {"1961", true}, {"2099", true}, {"2100", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    auto* w = NewImportWindow::Instance();
    w->YearText->setText(c.year);
    pf::test::clearLog();
    if (c.accepted) {
      pf::test::answerQuestion(lq::Host::Answer::Yes);
      // Cancelling the chooser ends an accepted attempt without writing a file; the year is
      // already in the record by then.
      pf::test::answerSaveChooser(std::nullopt);
    } else {
      pf::test::answerMessageBox();
    }
    w->SaveButton->push();
    if (c.accepted) {
      EXPECT_EQ(LQM::mydf.fiscalyear().get(), std::stoi(c.year));
    } else {
      // Comparing the whole log, cleared just before, shows that the message box came alone, with
      // no question before it.
      EXPECT_EQ(pf::test::logLines(), std::vector<std::string>{"MsgBox: " + LQM::yearoutofrangemessage(c.year)});
      EXPECT_EQ(LQM::mydf.fiscalyear().get(), 2009);
    }
    EXPECT_FALSE(w->isClosed());
    w->close();
    // An accepted case leaves its year in mydf. Without this reset, the refusal of 2100 would find
    // 2099 there instead of 2009. The path is put back too, as the cancelled chooser empties it.
    LQM::mydf.fiscalyear() = 2009;
    LQM::thedocfolderitem = lastyear;
  }
}

// Last year April 2008 to March 2009: Return on the proposal and on the question makes April 2009 to
// March 2010, so no month lies between the two documents.
TEST_F(NewYearTest, TheProposedYearStartsTheMonthAfterLastYearEndedAndIsDoubleCheckedFirst) {
  auto* w = NewImportWindow::Instance();
  pf::test::answerQuestionWithReturn();
  pf::test::answerSaveChooser(path("Acme-2010.LQ8"));
  pf::test::clearLog();
  w->SaveButton->push();
  EXPECT_TRUE(
      logHas("Question: A Quick Double-Check!\n\nCompany name: Acme\n\nFiscal Year: April 2009 to March "
             "2010\n\nIs this correct?"));
  ASSERT_TRUE(documentshown());
  const std::string img = readFile(path("Acme-2010.LQ8"));
  ASSERT_EQ(img.size(), 1600000u);
  EXPECT_EQ(i32At(img, docfile::kFiscalYear), 2010);
  // The start offset equals last year's, since both years run from April to March.
  EXPECT_EQ(i32At(img, docfile::kFiscalStart), 3);
  EXPECT_EQ(LQM::getdstr(1), "April 2009");
}

TEST_F(NewYearTest, AnsweringNoToTheDoubleCheckWritesNothingAndKeepsTheDialog) {
  auto* w = NewImportWindow::Instance();
  select(*w, {1});
  for (auto answer : {lq::Host::Answer::No, lq::Host::Answer::Cancel}) {
    // No chooser answer is queued, because neither No nor Cancel may get as far as asking for a
    // file.
    pf::test::answerQuestion(answer);
    w->SaveButton->push();
    EXPECT_FALSE(w->isClosed());
    EXPECT_FALSE(documentshown());
    // The single file in the folder is last year's, written by SetUp.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  }
  // Both queued answers were used up, so the question really was asked each time.
  EXPECT_TRUE(pf::test::unusedAnswers().empty());
  EXPECT_TRUE(w->DecemberListbox->selected(1));
}

// Whatever month last year ended in, the new year ends in it too; a damaged start proposes December.
TEST_F(NewYearTest, ProposesTheMonthLastYearEndedIn) {
  // The proposed month is (start + 11) % 12: start 6 gives 5, start 0 gives 11. Start 40 lies
  // outside 0 to 11 and falls back to December; the formula alone would give 3, which is April.
  const struct {
    int start, month;
    const char* verify;
  } cases[] = {{0, 11, "January 2010 - December 2010"},
               {6, 5, "July 2009 - June 2010"},
               {11, 10, "December 2009 - November 2010"},
               {1, 0, "February 2009 - January 2010"},
               {40, 11, "January 2010 - December 2010"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // The start must be set before the dialog opens, as the proposal is made on opening. Closing
    // the dialog at the end of each round lets the next case open a new one.
    LQM::mydf.fiscalstartoffset() = c.start;
    auto* w = NewImportWindow::Instance();
    EXPECT_EQ(w->MonthPopupMenu->listIndex(), c.month);
    EXPECT_EQ(w->YearText->text(), "2010");
    EXPECT_EQ(w->VerifyText->text(), c.verify);
    w->close();
  }
}

TEST_F(NewYearTest, CancelWritesNothingAndOpensNothing) {
  auto* w = NewImportWindow::Instance();
  // Rows are selected first, so that Cancel is tried with something to discard.
  select(*w, {0, 1});
  w->CancelButton->push();
  EXPECT_EQ(pf::existing<NewImportWindow>(), nullptr);
  EXPECT_FALSE(documentshown());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  EXPECT_TRUE(readFile(lastyear) == LQM::mydf2.StringValue(true));
}

}  // namespace
