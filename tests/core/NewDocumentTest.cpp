// A new document's contents, the clearing routines, and the first save of a new document.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "core/DefaultTables.h"
#include "core/FileTypes1.h"

namespace {

using lqtest::DocumentTest;
using lqtest::putI32;
using lqtest::putText;

// The image a new document must have, built from the file layout alone: zero bytes except the
// defaults placed at their offsets.
std::string expectedNewDocumentImage(int year) {
  // The offsets below are written as plain numbers and do not come from BigDataFork, so a field
  // that moves in the program shows up as a difference instead of moving in both places at once.
  std::string img(1600000, '\0');
  putI32(img, 0, 800);
  putText(img, 25, "TAX");
  putText(img, 28, "TAX");
  // The one value that varies between images: the caller passes the year it has set on the host's
  // clock.
  putI32(img, 33, year);
  // The chart spelled out row by row, so that a changed word in the program's table shows here.
  const std::vector<std::pair<int, std::string>> chart = {{0, "DEDUCTIBLE EXP ACCTS"},
                                                          {1, "Accounting Fees"},
                                                          {2, "Advertising Fees"},
                                                          {3, "Bank Fees"},
                                                          {4, "Car Expenses"},
                                                          {5, "Commissions"},
                                                          {6, "Computer Expenses"},
                                                          {7, "Electricity"},
                                                          {8, "Entertainment"},
                                                          {9, "Heat"},
                                                          {10, "Insurance"},
                                                          {11, "Interest"},
                                                          {12, "Legal Fees"},
                                                          {13, "Licenses"},
                                                          {14, "Merchandise"},
                                                          {15, "Misc. Expenses"},
                                                          {16, "Office Supplies"},
                                                          {17, "Online Expenses"},
                                                          {18, "Postage/Shipping"},
                                                          {19, "Rent/Mortgage"},
                                                          {20, "Repairs"},
                                                          {21, "Supplies"},
                                                          {22, "Telephone"},
                                                          {23, "Trade Dues, Fees"},
                                                          {24, "Traveling Expenses"},
                                                          {25, "Wages"},
                                                          {26, "Water"},
                                                          {51, "DEDUCTIBLE  SUBTOTAL"},
                                                          {52, "----------"},
                                                          {53, "NON-DEDUCT EXP ACCTS"},
                                                          {54, "Personal Expenses"},
                                                          {64, "NON-DEDUCT  SUBTOTAL"},
                                                          {65, "TOTAL  OF  EXPENSES"},
                                                          {66, "----------"},
                                                          {67, "TAXABLE INCOME ACCTS"},
                                                          {68, "Sales Income"},
                                                          {69, "Bank Interest Income"},
                                                          {70, "Other Taxable Income"},
                                                          {78, "TAXABLE INCOME TOTAL"},
                                                          {79, "----------"},
                                                          {80, "NON-TAX INCOME ACCTS"},
                                                          {81, "Personal Investments"},
                                                          {91, "NON-TAX INCOME TOTAL"},
                                                          {92, "TOTAL INCOME"},
                                                          {93, "----------"},
                                                          {94, "TAXABLE PROFIT/LOSS"},
                                                          {95, "----------"},
                                                          {96, "Tax:1-Taxes-Taken-In"},
                                                          {97, "Tax:1-Taxes-Paid-Out"},
                                                          {98, "----------"},
                                                          {99, "Tax:2-Taxes-Taken-In"},
                                                          {100, "Tax:2-Taxes-Paid-Out"},
                                                          {101, "----------"},
                                                          {102, "Mileage Cost (Bus.)"},
                                                          {103, "Mileage Cost (Cha.)"},
                                                          {104, "Mileage Cost (Med.)"},
                                                          {105, "Total Mileage Cost"},
                                                          {106, "----------"},
                                                          {107, "ReservedForFutureUse"}};  // every other row is empty
  // Rows are 21 bytes apart, so row 65 starts at 84 + 1365 = 1449. The names in the program's
  // table are held to 20 characters by DefaultTablesHoldTheirFullLengthTexts; a longer one would
  // not fit its row.
  for (const auto& [row, name] : chart) putText(img, 84 + 21 * static_cast<std::size_t>(row), name);
  const std::vector<std::string> payments = {"AMEX",     "ATM",        "Auto",   "Automatic", "Bank Xfer",  "Cash",
                                             "CC",       "Check",      "Check#", "Chk#",      "CreditCard", "DebitCard",
                                             "Discover", "MasterCard", "M/C",    "Online",    "PayPal",     "Rec#",
                                             "Transfer", "VISA",       "Xfer"};
  // Slots are 10 bytes apart, and "CreditCard" and "MasterCard" use all ten, so a name cannot be
  // longer without running into its neighbour.
  for (std::size_t i = 0; i < payments.size(); ++i) putText(img, 17977 + 10 * i, payments[i]);
  // The count of names in use, which must agree with the list above. It lies 500 bytes after the
  // first name, leaving room for 50 slots of which 21 are filled.
  putI32(img, 18477, 21);
  putI32(img, 1218489, 0xFFCC33);
  for (int k = 0; k < 11; ++k) putI32(img, 1218577 + 4 * k, 0xFFFFFF);
  const std::vector<std::pair<std::size_t, std::string>> captions = {
      {1664, "Amount Due:"},  {1758, "INVOICE"},  {1789, "Date:"},       {1820, "Invoice#:"},
      {1851, "Customer#:"},   {1882, "Bill To:"}, {1913, "Ship To:"},    {1944, "Salesperson:"},
      {1975, "Shipped Via:"}, {2006, "Terms:"},   {2037, "Description:"}};
  // The captions are repeated in 50 records of 3000 bytes, with offsets relative to the start of a
  // record. "INVOICE" in record 2 is therefore at 1218903 + 6000 + 1758 = 1226661.
  for (int n = 0; n < 50; ++n)
    for (const auto& [offset, text] : captions) putText(img, 1218903 + 3000 * n + offset, text);
  // A second run of 50 records, 1000 bytes each, where a single byte differs from zero. In record
  // 3 it is at 1368907 + 3000 + 62 = 1371969.
  for (int n = 0; n < 50; ++n) img[1368907 + 1000 * n + 62] = 1;
  const int colours[12] = {0xCC6666, 0xCC99CC, 0x99FFFF, 0x99FF99, 0x999933, 0xFFCC33,
                           0xFF9900, 0x6699CC, 0x33CC99, 0xFF6699, 0xFF3333, 0x00CC33};
  // Four bytes for each month's colour. Index 7 falls at 1453747 and is read back through
  // monthcolors(7) in the first test.
  for (int i = 0; i < 12; ++i) putI32(img, 1453719 + 4 * i, colours[i]);
  return img;
}

// Reports the first differing offset instead of two megabyte-long strings.
void expectSameImage(const std::string& actual, const std::string& expected) {
  // This has to stop the helper on a difference in size: std::mismatch is given no end for the
  // second string and would read past a shorter one.
  ASSERT_EQ(actual.size(), expected.size());
  auto mismatch = std::mismatch(actual.begin(), actual.end(), expected.begin());
  EXPECT_TRUE(mismatch.first == actual.end()) << "first difference at offset " << (mismatch.first - actual.begin());
}

// The year in the image comes from the host's clock, so it is fixed first; with the real clock the
// expected bytes would change every January.
TEST_F(DocumentTest, InitadfGivesEveryByteItsNewDocumentValue) {
  host.clock.year = 2011;
  BigDataFork df;
  df.StringValue(true, std::string(1600000, '\x5A'));  // every byte must be set afresh
  LQM::initadf(df);
  expectSameImage(df.StringValue(true), expectedNewDocumentImage(2011));

  // Spot checks of the table through the accessors.
  EXPECT_EQ(df.acctnames(51).Get(), "DEDUCTIBLE  SUBTOTAL");
  EXPECT_EQ(df.acctnames(107).Get(), "ReservedForFutureUse");
  EXPECT_EQ(df.oldpaymenttypes(20).Get(), "Xfer");
  // The slot just after the last default must be empty, which would show a list that runs on or a
  // count that is off by one.
  EXPECT_EQ(df.oldpaymenttypes(21).Get(), "");
  EXPECT_EQ(df.monthcolors(7).get(), 0x6699CC);
}

// The tables are indexed in ways a change could easily upset. Months count from 1, so entry 0 is a
// placeholder with no days, and the first index of the day table picks a common year (0) or a leap
// year (1).
TEST_F(DocumentTest, DefaultTablesHoldTheirFullLengthTexts) {
  for (auto name : lq::defaults::kAccountNames) EXPECT_LE(name.size(), 20u) << name;
  EXPECT_EQ(lq::defaults::kAccountNames[65], "TOTAL  OF  EXPENSES");
  EXPECT_EQ(lq::defaults::kAccountNames[81], "Personal Investments");
  EXPECT_EQ(lq::defaults::kMonthNames[0], "Oops");
  EXPECT_EQ(lq::defaults::kMonthNames[12], "December");
  EXPECT_EQ(lq::defaults::kDayTable[0][2], 28);
  EXPECT_EQ(lq::defaults::kDayTable[1][2], 29);
  EXPECT_EQ(lq::defaults::kDayTable[1][0], 0);
}

// Each block dirties the fields a routine owns, and in places some neighbours it must leave alone,
// then calls the routine and checks both. The blocks share one document, so what an earlier block
// leaves behind is still there for the later ones.
TEST_F(DocumentTest, ClearingRoutinesEmptyOnlyTheirOwnParts) {
  BigDataFork df;
  LQM::initadf(df);
  // Set before the comments are cleared, since this flag concerns comments but has to survive
  // clearoldcomments.
  df.freezecommentsflag() = 1;
  df.oldentries(4).thecomment().Set("Rent");
  df.numoldcomments() = 5;
  LQM::clearoldcomments(df);
  EXPECT_EQ(df.numoldcomments().get(), 0);
  EXPECT_EQ(df.oldentries(4).thecomment().Get(), "");
  EXPECT_EQ(df.freezecommentsflag().get(), 1);

  // Clearing here means going back to the defaults: the added name in slot 30 disappears, "AMEX"
  // is still in slot 0, and the count returns to 21, not 0.
  df.oldpaymenttypes(30).Set("Barter");
  df.numoldpaymenttypes() = 31;
  LQM::clearoldpaymenttypes(df);
  EXPECT_EQ(df.oldpaymenttypes(30).Get(), "");
  EXPECT_EQ(df.oldpaymenttypes(0).Get(), "AMEX");
  EXPECT_EQ(df.numoldpaymenttypes().get(), 21);

  df.mileageunit() = 1;
  df.mileage(371).miles_business() = 40;
  df.totmilestodate_business(11) = 400;
  // The backup fields and the month colours are not mileage, so they are given values here to show
  // that clearallmileage does not reach into them.
  df.backupnumber() = 7;
  df.lastbackupjday() = 18000;
  df.monthcolors(0) = 0x123456;
  LQM::clearallmileage(df);
  EXPECT_EQ(df.mileageunit().get(), 0);
  EXPECT_EQ(df.mileage(371).miles_business().get(), 0);
  EXPECT_EQ(df.totmilestodate_business(11).get(), 0);
  EXPECT_EQ(df.backupnumber().get(), 7);
  EXPECT_EQ(df.lastbackupjday().get(), 18000);
  EXPECT_EQ(df.monthcolors(0).get(), 0x123456);

  // The flag's cleared state is 1, the opposite of the usual zero, so filling a check with zero
  // bytes would not be enough.
  df.checks(3).printaddressflag() = 0;
  df.checks(3).payeeline().Set("Bob");
  LQM::clearonecheck(df, 3);
  EXPECT_EQ(df.checks(3).printaddressflag().get(), 1);
  EXPECT_EQ(df.checks(3).payeeline().Get(), "");

  // Document name and invoice lines are treated differently: the name returns to its default
  // caption, while the line text and the expansion field become empty.
  df.invoices(2).p_docname().Set("QUOTE");
  df.invoices(2).line(12).Set("Labour");
  df.invoices(2).inv_expansion3() = 9;
  LQM::clearoneinvoice(df, 2);
  EXPECT_EQ(df.invoices(2).p_docname().Get(), "INVOICE");
  EXPECT_EQ(df.invoices(2).line(12).Get(), "");
  EXPECT_EQ(df.invoices(2).inv_expansion3().get(), 0);

  // cleartotals works in two places, the totals stored in the document and the program's own
  // LQM::totals array. Clearing only one would leave the two out of step.
  df.currtotals(1295) = 5;
  LQM::totals[107] = 9;
  LQM::cleartotals(df);
  EXPECT_EQ(df.currtotals(1295).get(), 0);
  EXPECT_EQ(LQM::totals[107], 0);
}

TEST_F(DocumentTest, ClearingAPeriodEmptiesItsSlotsAndRefusesAPeriodOutsideTheYear) {
  // The global document is used because clearstuff takes no arguments and works on LQM::mydf and
  // LQM::period.
  LQM::initadf(LQM::mydf);
  for (int p : {3, 4})
    for (int i : {0, 999}) {
      // Only the first and last slots are filled, so clearing must cover the whole range. Period 4
      // later still counts 2, which shows that the count looks past the empty slots between them.
      LQM::mydf.stuff(LQM::getstuffindex(p, i)).thetype() = 1;
      LQM::mydf.stuff(LQM::getstuffindex(p, i)).thecomment().Set("x");
    }
  LQM::period = 3;
  LQM::clearstuff();
  EXPECT_EQ(LQM::numentriesinperiod(3), 0);
  EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(3, 999)).thecomment().Get(), "");
  EXPECT_EQ(LQM::numentriesinperiod(4), 2);

  // The period must be checked before anything is written. Comparing the whole document afterwards
  // shows that 0 and 13 did not spill into data beside the twelve valid periods.
  const std::string before = LQM::mydf.StringValue(true);
  EXPECT_THROW(LQM::clearonemonthstuff(LQM::mydf, 13), lq::OutOfBoundsException);
  EXPECT_THROW(LQM::clearonemonthstuff(LQM::mydf, 0), lq::OutOfBoundsException);
  // Compared inside EXPECT_TRUE so that a failure does not print two strings of 1.6 million bytes.
  EXPECT_TRUE(LQM::mydf.StringValue(true) == before);
}

// Last year's final period with seven entries, each dated the 31st.
class StartingFile : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf2);
    // Most values depend on u, so a copied entry reveals which row it came from: row 2 has account
    // 5, amount 3000 and "Chk#102". The amounts, taxes and check mark are nonzero so that a test
    // can see them being dropped.
    for (int u = 0; u < 7; ++u) {
      auto e = LQM::mydf2.stuff(LQM::getstuffindex(12, u));
      e.theday() = 31;
      e.thetype() = 1;
      e.thecomment().Set("Row " + std::to_string(u));
      e.checknum().Set("Chk#10" + std::to_string(u));
      e.theaccount() = 3 + u;
      e.theamount() = 1000 * (u + 1);
      e.thetax1() = 50;
      e.thetax2() = 25;
      e.checkmarkflag() = 1;
      e.itemexpansion1() = 77;
    }
    LQM::numentriesinlastperiod = 7;
    // The copy also brings the seven entries in period 12 along. Tests that later expect fewer
    // entries there rely on makestartingfile to remove them.
    LQM::mydf = LQM::mydf2;  // a new year made from last year's document
    LQM::mydf.fiscalyear() = 2012;
    LQM::mydf.fiscalstartoffset() = 0;
    LQM::cleartotals(LQM::mydf);
    // An arbitrary period that differs from the first and the last, so that tests can tell whether
    // makestartingfile put the current period back after working through all twelve.
    LQM::period = 5;
  }

  // Stands in for the user's choices: the first function says whether row u is selected, the
  // second gives the setting of the payment pop-up. The popup value is captured by copy because
  // the function is called after this one has returned.
  LQM::RecurChoices rows2and5(int popup) {
    return {[](int u) { return u == 2 || u == 5; }, [popup] { return popup; }};
  }
};

TEST_F(StartingFile, SelectedRowsRecurIntoEveryPeriodWithoutAmounts) {
  // The answer has to be queued before the call, because the file chooser is opened while
  // makestartingfile runs.
  host.chooserAnswers.push_back(path("new.LQ8"));
  ASSERT_EQ(LQM::makestartingfile(true, false, rows2and5(2)), 1);
  EXPECT_EQ(LQM::period, 5);
  for (int v = 1; v <= 12; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(LQM::numentriesinperiod(v), 2);
    for (int k = 0; k < 2; ++k) {
      // Copies are packed from slot 0 in the order of the source rows, so slot 0 holds row 2 and
      // slot 1 holds row 5, with no gaps for the rows not selected.
      int u = k == 0 ? 2 : 5;
      auto e = LQM::mydf.stuff(LQM::getstuffindex(v, k));
      EXPECT_EQ(e.thecomment().Get(), "Row " + std::to_string(u));
      EXPECT_EQ(e.checknum().Get(), "Chk#10" + std::to_string(u));
      EXPECT_EQ(e.theaccount().get(), 3 + u);
      EXPECT_EQ(e.thetype().get(), 1);
      EXPECT_EQ(e.itemexpansion1().get(), 77);
      // Joining the four values by OR gives 0 only when each of them is 0, so one check covers the
      // amount, both taxes and the check mark.
      EXPECT_EQ(e.theamount().get() | e.thetax1().get() | e.thetax2().get() | e.checkmarkflag().get(), 0);
    }
  }
  // The written file is the new document.
  EXPECT_TRUE(readFile(path("new.LQ8")) == LQM::mydf.StringValue(true));
}

// The source day is 31, so the copy should get the smaller of 31 and the month's length. A
// period's month is offset plus period, less 12 when it goes past December: 6 + 8 = 14 is
// February. With an offset, the fiscal year is named after the calendar year in which it ends. The
// years 2000 and 2100 cover the century rule for leap years.
TEST_F(StartingFile, DaysPastTheEndOfAMonthMoveToItsLastDay) {
  struct Case {
    int year, offset, period, day;
  };
  const std::vector<Case> cases = {
      {2012, 0, 1, 31}, {2012, 0, 2, 29}, {2011, 0, 2, 28},
      {2012, 0, 4, 30}, {2012, 6, 8, 29},                     // July start: period 8 is February 2012
      {2000, 0, 2, 29}, {2100, 0, 2, 28}, {2012, 11, 1, 31},  // December 2011
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.offset) + " p" + std::to_string(c.period));
    LQM::mydf.fiscalyear() = c.year;
    LQM::mydf.fiscalstartoffset() = c.offset;
    // Cancelling keeps each pass from writing a file. The periods have been filled by then, so the
    // days can still be read from LQM::mydf.
    host.chooserAnswers.push_back(std::nullopt);
    LQM::makestartingfile(true, false, rows2and5(2));
    EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(c.period, 0)).theday().get(), c.day);
  }
}

TEST_F(StartingFile, PaymentTextFollowsThePopupForEveryCopy) {
  struct Case {
    int popup;
    std::string text;
  };
  for (const auto& c : std::vector<Case>{{0, ""}, {1, "???"}, {2, "Chk#102"}, {7, "Chk#102"}}) {
    host.chooserAnswers.push_back(std::nullopt);
    LQM::makestartingfile(true, false, rows2and5(c.popup));
    for (int v = 1; v <= 12; ++v) EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(v, 0)).checknum().Get(), c.text);
  }
  // The pop-up is read afresh for every copy.
  int calls = 0;
  host.chooserAnswers.push_back(std::nullopt);
  LQM::makestartingfile(true, false, {[](int u) { return u == 2; }, [&calls] { return calls++ < 3 ? 1 : 0; }});
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(3, 0)).checknum().Get(), "???");
  EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(4, 0)).checknum().Get(), "");
}

// The second argument limits the copies to the first period. The later ones must still be emptied,
// above all period 12, which holds last year's seven entries from SetUp.
TEST_F(StartingFile, FirstOnlyFillsPeriodOneAndEmptiesTheRest) {
  host.chooserAnswers.push_back(std::nullopt);
  LQM::makestartingfile(true, true, rows2and5(2));
  EXPECT_EQ(LQM::numentriesinperiod(1), 2);
  for (int v = 2; v <= 12; ++v) EXPECT_EQ(LQM::numentriesinperiod(v), 0) << v;
}

TEST_F(StartingFile, NewDocumentWithoutRecurAsksForTheFileAndWritesIt) {
  // Differs from the 2012 of SetUp, so the year in the suggested name must have been taken from
  // the document at the time of the call.
  LQM::mydf.fiscalyear() = 2010;
  host.chooserAnswers.push_back(path("Acme-Books-2010.LQ8"));
  ASSERT_EQ(LQM::makestartingfile(false, false), 1);
  // Without recurring rows nothing is copied, and the entries carried over in period 12 must be
  // gone as well.
  for (int v = 1; v <= 12; ++v) EXPECT_EQ(LQM::numentriesinperiod(v), 0);
  // Stops the test here if no chooser was opened, since the next line would otherwise read from an
  // empty list.
  ASSERT_EQ(host.choosers.size(), 1u);
  const auto& c = host.choosers[0];
  EXPECT_TRUE(c.save);
  EXPECT_EQ(c.title, "Save the LeafQuill Pro document as...");
  EXPECT_EQ(c.prompt, "(Suggestion: Include a short company name and tax year in the filename.)");
  EXPECT_EQ(c.suggestedName, "ShortCompanyName-Books-2010.LQ8");
  EXPECT_EQ(c.type.extensions, FileTypes1::LQDoc().extensions);
  EXPECT_EQ(LQM::thedocfolderitem, path("Acme-Books-2010.LQ8"));
  EXPECT_EQ(readFile(path("Acme-Books-2010.LQ8")).size(), 1600000u);
  EXPECT_EQ(host.beeps, 0);
}

// New books are not yet the open document: writing them leaves every descriptor the program holds
// open, whatever the descriptor (standard input among them).
TEST_F(StartingFile, WritingNewBooksClosesNoDescriptorOfTheProgram) {
  auto openDescriptors = [] {
    std::vector<int> open;
    // F_GETFD only asks for a descriptor's flags and fails when the number is not open, so the
    // scan changes nothing. It looks at the numbers 0 to 1023.
    for (int fd = 0; fd < 1024; ++fd)
      if (::fcntl(fd, F_GETFD) != -1) open.push_back(fd);
    return open;
  };
  const std::vector<int> before = openDescriptors();
  host.chooserAnswers.push_back(path("Acme-Books-2012.LQ8"));
  ASSERT_EQ(LQM::makestartingfile(false, false), 1);
  // Equal lists work in both directions: a descriptor that was closed would be missing, and one
  // left open by the save would be extra.
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(StartingFile, CancellingTheChooserWritesNothingAndForgetsTheFile) {
  // A path left from earlier work, so that the empty value checked below can only come from the
  // cancelled call. If it were kept, a later save could go to the wrong file.
  LQM::thedocfolderitem = path("earlier.LQ8");
  host.chooserAnswers.push_back(std::nullopt);
  EXPECT_EQ(LQM::makestartingfile(true, false, rows2and5(2)), 0);
  EXPECT_EQ(LQM::thedocfolderitem, "");
  EXPECT_EQ(LQM::period, 5);
  EXPECT_FALSE(lq::fileExists(path("earlier.LQ8")));
  // Cancelling is the user's own choice and stays silent, whereas choosing last year's file brings
  // a beep and a message.
  EXPECT_EQ(host.beeps, 0);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(StartingFile, LastYearsOwnFileIsRefusedAsIfCancelled) {
  const std::string lastyear = path("Books-2011.LQ8");
  writeFile(lastyear, "last year's bytes");
  // The same file reached through another spelling of its path is refused too.
  for (const std::string& chosen : {lastyear, dir + "/./Books-2011.LQ8"}) {
    SCOPED_TRACE(chosen);
    // Both passes use the same fake host, so its beeps and messages are reset; otherwise the
    // second pass would count those of the first.
    host.beeps = 0;
    host.messages.clear();
    host.chooserAnswers.push_back(chosen);
    EXPECT_EQ(LQM::makestartingfile(true, false, rows2and5(2), lastyear), 0);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.messages, std::vector<std::string>{LQM::samefilemessage(lastyear)});
    EXPECT_EQ(LQM::thedocfolderitem, "");
    // The return value alone is not enough: the old bytes must still be there, which shows that
    // the refusal came before the file was opened for writing.
    EXPECT_EQ(readFile(lastyear), "last year's bytes");
  }
  // Another name in the same folder is accepted right after the refusals, so the check concerns
  // the file itself and leaves no state behind that blocks a later save.
  host.chooserAnswers.push_back(path("Books-2012.LQ8"));
  EXPECT_EQ(LQM::makestartingfile(true, false, rows2and5(2), lastyear), 1);
  EXPECT_EQ(LQM::thedocfolderitem, path("Books-2012.LQ8"));
}

}  // namespace
