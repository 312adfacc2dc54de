// The bottom-line report of a small document with entries in every quarter: the span totals, the
// report lines in both forms, the skipping of unnamed accounts and the report file.
#include "core/ReportBottomLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Calendar.h"
#include "core/FileTypes1.h"
#include "core/LQM.h"
#include "core/MileageTotals.h"
#include "core/ReportRows.h"
#include "core/Totals.h"
#include "tests/core/OpenDocument.h"

namespace {

// The date is printed in the top line exactly as passed, so it need not agree with the document's
// year 2010.
constexpr char kDate[] = "6/15/09";

// Ends each line with a newline, the last one too, so the result can be compared both with the raw
// string of a whole report and byte for byte with a saved file.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Gives each test a document with entries in all four quarters. The report works in two steps that
// share LQM::totals: span() fills it for one quarter or the year, then line() and the LQM report
// functions turn it into text. A test must therefore call span(), or fill LQM::totals itself,
// before it reads any row, and a later span() replaces the figures of the one before.
class BottomLineReport : public OpenDocument {
 protected:
  // Amounts are in cents and the first argument of post is the period. Over the year Accounting
  // Fees come to 100.00 + 50.00 + 25.00 = 175.00 and taxable income to 3,000.00 - 2,000.00 =
  // 1,000.00. The expected lines below rest on these sums, so a changed entry changes several
  // tests. The month totals are rebuilt last, once all the entries are in.
  void SetUp() override {
    OpenDocument::SetUp();
    LQM::mydf.compname().Set("Acme Tools");
    LQM::mydf.acctnames(30).Set("   ");  // blanks make a name
    post(2, 1, 10000, 500);              // Q1: Accounting Fees 100.00, tax #1 paid out 5.00
    post(5, 1, 5000);                    // Q2
    post(5, 68, 150000, 7500);           // Q2: Sales Income 1,500.00, tax #1 taken in 75.00
    post(8, 1, 2500);                    // Q3
    post(8, 54, 1234);                   // Q3: Personal Expenses 12.34
    post(11, 68, 150000);                // Q4: a negative income subtotal of -500.00
    post(11, 69, -200000);
    savemonths();
  }

  // Every period's totals from its entries, as saving each month leaves them.
  static void savemonths() {
    // The rebuild works on the current period, so each one has to be selected first. A failed
    // ASSERT leaves only this helper, not the test that called it.
    for (int p = 1; p <= 12; ++p) {
      setperiod(p);
      ASSERT_TRUE(LQM::rebuildMonthTotals());
    }
    // Period 6 stays current for every test, so the spans asked for later are mostly not the ones
    // that end with the current period.
    setperiod(6);
  }
  // The report's totals for span q, as the window leaves them.
  void span(std::int32_t q) { ASSERT_TRUE(LQM::figurebottomlinetotals(q, temptotals)); }
  // Formats whatever LQM::totals holds at the moment of the call; it figures nothing itself.
  static std::string line(std::int32_t n, std::int32_t tabs = 0) { return LQM::bottomlinegetaccountstring(n, tabs); }

  // Carries the year to date of the quarter before from one span() call to the next. It starts at
  // zero for each test, because the test framework builds a new fixture object every time.
  LQM::ChartSums temptotals{};
};

// Compares the whole text, so a change in any column, row or separator shows up. Row 030 stays
// because its name is blanks, not empty. Two kinds of dashes occur: "------%" where the subtotal
// is zero, as in row 081, and "-------" on rows that have no percentage at all, as in row 092.
// Sales Income is 3,000.00 of a subtotal of 1,000.00, hence 300.00%. The profit is 1,000.00 -
// 175.00 = 825.00; the 12.34 of personal expenses counts in row 065 but not here.
TEST_F(BottomLineReport, FullYearFileLineForLineWithoutUnnamedAccounts) {
  LQM::ps.setSkipUnnamedAccounts(1);
  span(0);
  EXPECT_EQ(joined(LQM::bottomlinefilelines(0, 0, kDate)),
            R"(Full Year Report: Acme Tools 2010, Date: 6/15/09

ACCOUNT#/NAME                              TOTAL     PERCENT
-------------                              -----     -------
000  DEDUCTIBLE EXP ACCTS 
001  Accounting Fees                      175.00     100.00%
002  Advertising Fees                       0.00       0.00%
003  Bank Fees                              0.00       0.00%
004  Car Expenses                           0.00       0.00%
005  Commissions                            0.00       0.00%
006  Computer Expenses                      0.00       0.00%
007  Electricity                            0.00       0.00%
008  Entertainment                          0.00       0.00%
009  Heat                                   0.00       0.00%
010  Insurance                              0.00       0.00%
011  Interest                               0.00       0.00%
012  Legal Fees                             0.00       0.00%
013  Licenses                               0.00       0.00%
014  Merchandise                            0.00       0.00%
015  Misc. Expenses                         0.00       0.00%
016  Office Supplies                        0.00       0.00%
017  Online Expenses                        0.00       0.00%
018  Postage/Shipping                       0.00       0.00%
019  Rent/Mortgage                          0.00       0.00%
020  Repairs                                0.00       0.00%
021  Supplies                               0.00       0.00%
022  Telephone                              0.00       0.00%
023  Trade Dues, Fees                       0.00       0.00%
024  Traveling Expenses                     0.00       0.00%
025  Wages                                  0.00       0.00%
026  Water                                  0.00       0.00%
030                                         0.00       0.00%
051  DEDUCTIBLE  SUBTOTAL                 175.00     100.00%
052  ----------           
053  NON-DEDUCT EXP ACCTS 
054  Personal Expenses                     12.34     100.00%
064  NON-DEDUCT  SUBTOTAL                  12.34     100.00%
065  TOTAL  OF  EXPENSES                  187.34     -------
066  ----------           
067  TAXABLE INCOME ACCTS 
068  Sales Income                       3,000.00     300.00%
069  Bank Interest Income              -2,000.00    -200.00%
070  Other Taxable Income                   0.00       0.00%
078  TAXABLE INCOME TOTAL               1,000.00     100.00%
079  ----------           
080  NON-TAX INCOME ACCTS 
081  Personal Investments                   0.00     ------%
091  NON-TAX INCOME TOTAL                   0.00     ------%
092  TOTAL INCOME                       1,000.00     -------
093  ----------           
094  TAXABLE PROFIT/LOSS                  825.00     -------
095  ----------           
096  Tax:1-Taxes-Taken-In                  75.00     -------
097  Tax:1-Taxes-Paid-Out                   5.00     -------
098  ----------           
099  Tax:2-Taxes-Taken-In                   0.00     -------
100  Tax:2-Taxes-Paid-Out                   0.00     -------
101  ----------           
102  Mileage Cost (Bus.)                    0.00     ------%
103  Mileage Cost (Cha.)                    0.00     ------%
104  Mileage Cost (Med.)                    0.00     ------%
105  Total Mileage Cost                     0.00     ------%
106  ----------           
107  ReservedForFutureUse                   0.00     -------
)");
}

TEST_F(BottomLineReport, EachQuarterShowsItsOwnFiguresAndTheQuartersAddUpToTheYear) {
  const struct {
    std::int32_t q;
    const char* top;
    const char* name;
    std::vector<std::string> lines;  // the rows whose figures differ from an empty quarter
  } cases[] = {
      {1,
       "Quarter #1 Report: Acme Tools 2010, Date: 6/15/09",
       "FirstQuarterReport-2010.txt",
       {"001  Accounting Fees                      100.00     100.00%",
        "051  DEDUCTIBLE  SUBTOTAL                 100.00     100.00%",
        "054  Personal Expenses                      0.00     ------%",
        "065  TOTAL  OF  EXPENSES                  100.00     -------",
        "094  TAXABLE PROFIT/LOSS                 -100.00     -------",
        "097  Tax:1-Taxes-Paid-Out                   5.00     -------"}},
      {2,
       "Quarter #2 Report: Acme Tools 2010, Date: 6/15/09",
       "SecondQuarterReport-2010.txt",
       {"001  Accounting Fees                       50.00     100.00%",
        "068  Sales Income                       1,500.00     100.00%",
        "078  TAXABLE INCOME TOTAL               1,500.00     100.00%",
        "092  TOTAL INCOME                       1,500.00     -------",
        "094  TAXABLE PROFIT/LOSS                1,450.00     -------",
        "096  Tax:1-Taxes-Taken-In                  75.00     -------",
        "097  Tax:1-Taxes-Paid-Out                   0.00     -------"}},
      {3,
       "Quarter #3 Report: Acme Tools 2010, Date: 6/15/09",
       "ThirdQuarterReport-2010.txt",
       {"001  Accounting Fees                       25.00     100.00%",
        "054  Personal Expenses                     12.34     100.00%",
        "065  TOTAL  OF  EXPENSES                   37.34     -------",
        "068  Sales Income                           0.00     ------%",
        "094  TAXABLE PROFIT/LOSS                  -25.00     -------"}},
      {4,
       "Quarter #4 Report: Acme Tools 2010, Date: 6/15/09",
       "FourthQuarterReport-2010.txt",
       {"001  Accounting Fees                        0.00     ------%",
        "051  DEDUCTIBLE  SUBTOTAL                   0.00     ------%",
        "068  Sales Income                       1,500.00    -300.00%",  // of a subtotal of -500.00
        "069  Bank Interest Income              -2,000.00     400.00%",
        "078  TAXABLE INCOME TOTAL                -500.00     100.00%",
        "092  TOTAL INCOME                        -500.00     -------",
        "094  TAXABLE PROFIT/LOSS                 -500.00     -------"}},
  };
  // Adds up the four quarters row by row, to be held against the full year. For row 051 that is
  // 10000 + 5000 + 2500 + 0 = 17500, the 175.00 of the year report.
  std::vector<std::int64_t> sum(108, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.q);
    span(c.q);
    // Has to be read before the next span() overwrites the totals.
    for (int n = 0; n < 108; ++n) sum[n] += LQM::totals[n];
    const std::vector<std::string> lines = LQM::bottomlinefilelines(0, c.q, kDate);
    EXPECT_EQ(lines[0], c.top);
    EXPECT_EQ(LQM::bottomlinesuggestedname(c.q), c.name);
    // Looks for the complete line anywhere in the report, so the padding counts but the row's
    // position does not.
    for (const std::string& want : c.lines) EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;
  }
  span(0);
  for (int n = 0; n < 108; ++n) EXPECT_EQ(sum[n], LQM::totals[n]) << "row " << n;
  EXPECT_EQ(LQM::bottomlinesuggestedname(0), "FullYearReport-2010.txt");
  // A number outside 0 to 4 gives no file name, and the top line then starts straight with the
  // company name instead of a report title.
  EXPECT_EQ(LQM::bottomlinesuggestedname(5), "");
  EXPECT_EQ(LQM::getbottomlinetopline(7, kDate), "Acme Tools 2010, Date: 6/15/09");
}

TEST_F(BottomLineReport, QuarterTwoToFourKeepTheYearToDateOfTheQuarterBeforeAndQuarterOneLeavesIt) {
  span(3);
  // Accounting Fees up to the end of the second quarter: 10000 + 5000. The third quarter is the
  // year to date of period 9 less this sum.
  EXPECT_EQ(temptotals[1], 15000);  // periods 1 to 6
  EXPECT_EQ(temptotals[68], 150000);
  span(1);
  EXPECT_EQ(temptotals[1], 15000) << "the first quarter is the year to date of period 3 itself";
  const LQM::ChartSums before = temptotals;
  // Both copies are taken before the refused calls, which must return false and leave the figures
  // of the last good span in place.
  const auto totals = LQM::totals;
  for (std::int32_t q : {-1, 5}) EXPECT_FALSE(LQM::figurebottomlinetotals(q, temptotals));
  EXPECT_EQ(LQM::totals, totals);
  EXPECT_EQ(temptotals, before);
}

TEST_F(BottomLineReport, QuarterAndYearFiguresStayWholeWhenTheYearToDateOverflowsAnInt32) {
  // 5,000,000.00 a period: a quarter holds 15,000,000.00, but the year to date passes the int32
  // range after period 4, so neither the year nor a difference of two years to date may be clamped.
  for (int p = 1; p <= 12; ++p) setperiodtotal(p, 2, 500000000);
  // Quarters 2 to 4 are differences of two years to date, here 1,500,000,000 cents each. Quarter 4
  // is 6,000,000,000 - 4,500,000,000. If both sums were clamped to 2,147,483,647, the difference
  // would be 0; in quarter 2 only the larger one would be, giving 647,483,647.
  for (std::int32_t q : {2, 3, 4}) {
    SCOPED_TRACE(q);
    span(q);
    EXPECT_EQ(LQM::totals[2], 1500000000);
  }
  EXPECT_EQ(line(2), "002  Advertising Fees              15,000,000.00     100.00%");
  span(0);
  EXPECT_EQ(LQM::totals[2], 6000000000);
  EXPECT_EQ(line(2), "002  Advertising Fees              60,000,000.00     100.00%");
  // The sums of periods 1 to 9 that span(4) needed, 9 times 500,000,000, are still there after the
  // full year was figured.
  EXPECT_EQ(temptotals[2], 4500000000) << "the year to date before the 4th quarter is kept whole";
}

TEST_F(BottomLineReport, TabDelimitedFormKeepsTheAlignedHeadingAndHasNoUnderline) {
  span(4);
  const std::vector<std::string> lines = LQM::bottomlinefilelines(1, 4, kDate);
  // With no underline there are three lines ahead of the rows, so row n is found at index 3 + n.
  // The size is asserted first because the lines below index up to 3 + 107.
  ASSERT_EQ(lines.size(), 3u + 108u);
  EXPECT_EQ(lines[0], "Quarter #4 Report: Acme Tools 2010, Date: 6/15/09");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], LQM::kBottomLineHeading);
  EXPECT_EQ(lines[3], "000\tDEDUCTIBLE EXP ACCTS\t");
  EXPECT_EQ(lines[3 + 68], "068\tSales Income\t1,500.00\t-300.00%");
  EXPECT_EQ(lines[3 + 81], "081\tPersonal Investments\t0.00\t------%");
  EXPECT_EQ(lines[3 + 27], "027\t\t0.00\t------%");  // an unnamed account stays when not skipped
  EXPECT_EQ(lines[3 + 101], "101\t----------\t");
  EXPECT_EQ(lines[3 + 107], "107\tReservedForFutureUse\t0.00\t-------");
  for (std::int32_t n = 0; n < 108; ++n) {
    SCOPED_TRACE(n);
    const std::string& l = lines[3 + static_cast<std::size_t>(n)];
    // A value row has number, name, figure and percentage, thus three tabs. Headings and
    // separators end after an empty figure cell, which leaves two.
    EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), LQM::isvaluerow(n) ? 3 : 2);
  }
}

TEST_F(BottomLineReport, SkippingUnnamedAccountsLeavesOutOnlyPostableAccountsWithAnEmptyName) {
  LQM::mydf.acctnames(101).Set("");  // a structural row without a name still shows
  span(0);
  const struct {
    std::uint8_t skip;
    std::size_t rows;
  } cases[] = {{0, 108}, {1, 108 - 23 - 9 - 7 - 9}, {2, 108}};  // 27-50 but 30, 55-63, 71-77, 82-90
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.skip));
    LQM::ps.setSkipUnnamedAccounts(c.skip);
    for (std::int32_t tabs : {0, 1}) {
      const std::vector<std::string> rows = LQM::bottomlinereportrows(tabs);
      EXPECT_EQ(rows.size(), c.rows);
      // The aligned form puts top line, empty line, heading and underline before the rows; the
      // tab-delimited form lacks the underline.
      EXPECT_EQ(LQM::bottomlinefilelines(tabs, 0, kDate).size(), c.rows + (tabs == 0 ? 4 : 3));
      EXPECT_NE(std::find(rows.begin(), rows.end(), line(101, tabs)), rows.end());
      EXPECT_NE(std::find(rows.begin(), rows.end(), line(30, tabs)), rows.end());
    }
  }
  // The window's list never skips a row and shows the section headings and empty separators.
  LQM::ps.setSkipUnnamedAccounts(1);
  // Row 52 still has its dashes as a name and becomes an empty string, while row 101, whose name
  // was emptied above, shows its number followed by padding.
  const std::vector<std::string> list = LQM::bottomlinelistrows();
  ASSERT_EQ(list.size(), 108u);
  EXPECT_EQ(list[0], "======>DEDUCTIBLE EXPENSES 01-50");
  EXPECT_EQ(list[27], "027                                         0.00       0.00%");
  EXPECT_EQ(list[52], "");
  EXPECT_EQ(list[101], "101                       ");
  EXPECT_EQ(list[68], line(68));
}

TEST_F(BottomLineReport, AlignedRowsKeepTheirColumnsAndWideFiguresAreNeverCut) {
  // The first case divides the smallest int32 by -1, a result that does not fit an int32:
  // 2,147,483,648 times 100 percent. The figure and percentage grow past their columns instead of
  // losing digits. The second shows that two negatives give a positive share, -75 / -300 = 25.00%,
  // and the third that a zero subtotal gives dashes.
  const struct {
    std::int32_t n, value, subtotal;
    const char* text;
  } cases[] = {
      {1, INT32_MIN, -1, "001  Accounting Fees              -21,474,836.48    214748364800.00%"},
      {68, -75, -300, "068  Sales Income                          -0.75      25.00%"},
      {81, 5, 0, "081  Personal Investments                   0.05     ------%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    LQM::totals.fill(0);
    LQM::totals[c.n] = c.value;
    // percentsubtotalrow names the row a percentage is taken of. Everything else was zeroed just
    // before, so no earlier case can leak into this one.
    LQM::totals[LQM::percentsubtotalrow(c.n)] = c.subtotal;
    EXPECT_EQ(line(c.n), c.text);
  }
  // A name of 21 letters ends at column 25, after the number and two blanks, and must not push the
  // figure to the right.
  LQM::mydf.acctnames(2).Set("A name of 21 letters!");
  LQM::totals.fill(0);
  EXPECT_EQ(line(2).size(), 60u);
  EXPECT_EQ(line(2).find("0.00"), 44u);  // right-aligned under TOTAL, which ends in column 47
  EXPECT_EQ(std::string(LQM::kBottomLineHeading).find("TOTAL"), 43u);
}

TEST_F(BottomLineReport, SaveAndExportWriteTheShownSpanUnderTheirOwnTitles) {
  // Sets up an open document on disk under a lock, so that the third save below, aimed at the same
  // path, meets the document's own file.
  LQM::thedocfolderitem = path("Books.LQ8");
  ASSERT_TRUE(lq::writeFileWhole(LQM::thedocfolderitem, "the books"));
  ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
  LQM::docflag = 1;
  // The span is figured first and its number then passed to each save, so that the title and
  // suggested name match the figures in the totals.
  span(2);
  // One answer is used up per save, in this order.
  host.chooserAnswers = {path("q2.txt"), path("q2-tabs.txt"), path("Books.LQ8")};
  EXPECT_EQ(LQM::bottomlinesaveas(0, 2, kDate), LQM::ReportFileResult::Written);
  EXPECT_EQ(LQM::bottomlinesaveas(1, 2, kDate), LQM::ReportFileResult::Written);
  EXPECT_EQ(LQM::bottomlinesaveas(0, 2, kDate), LQM::ReportFileResult::DocumentFile);
  // The refused save also asked for a file: the target can be checked only after the user has
  // chosen it.
  ASSERT_EQ(host.choosers.size(), 3u);
  EXPECT_EQ(host.choosers[0].title, "Save the (text) Bottom Line Report as...");
  EXPECT_EQ(host.choosers[1].title, "Export the (tab-delimited) Bottom Line Report as...");
  for (const auto& c : host.choosers) {
    EXPECT_EQ(c.prompt, "(Note: See LeafQuill Pro Help for info on the Bottom Line Report.)");
    EXPECT_EQ(c.suggestedName, "SecondQuarterReport-2010.txt");
    EXPECT_EQ(c.type.extensions, FileTypes1::Text().extensions);
  }
  // The expected text is built now from the same totals, so no other span may be figured between
  // the saves and this check.
  EXPECT_EQ(readFile(path("q2.txt")), joined(LQM::bottomlinefilelines(0, 2, kDate)));
  EXPECT_EQ(readFile(path("q2-tabs.txt")), joined(LQM::bottomlinefilelines(1, 2, kDate)));
  EXPECT_EQ(readFile(path("Books.LQ8")), "the books");
  // Only the refusal beeps; the two written files are silent.
  EXPECT_EQ(host.beeps, 1);
  LQM::unlockdocument();
}

TEST_F(BottomLineReport, MileageCostOfTheYearRoundsHalfACentAwayFromZero) {
  // 15 business miles in August at 0.585 a mile cost 8.775, exactly half a cent.
  std::int32_t month = 0, year = 0;
  std::string text;
  // Makes sure period 8 is August in this document, because the rate below is stored by calendar
  // month, counted from 0: index 7 is August.
  LQM::getfiscalmonthinfo(8, month, year, text);
  ASSERT_EQ(month, 8);
  LQM::mydf.mileagebusinessrate(7) = 0.585;
  miles(8, 10, 15);
  // Mileage cost has to be refigured after the rate and the miles are set and before the span is
  // figured, or the report would show the old cost.
  LQM::refigureallmileage();
  span(0);
  // 15 x 0.585 = 8.775 becomes 8.78. It is the only mileage cost, so it makes up 100.00% of the
  // mileage total in row 105.
  EXPECT_EQ(line(LQM::row::kMileageBusiness), "102  Mileage Cost (Bus.)                    8.78     100.00%");
  EXPECT_EQ(line(LQM::row::kMileageTotal), "105  Total Mileage Cost                     8.78     100.00%");
}

}  // namespace
