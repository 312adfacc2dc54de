#include "core/ReportAccounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LQM.h"
#include "core/Money.h"
#include "core/ReportRows.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "tests/core/LedgerFixture.h"

namespace {

// April 2010 listed: Bank Fees (row 3) has a budget of 150.00, 25.00 this month and 75.00 to
// date, a quarter of its subtotal in both; Sales Income has nothing this month but 5.00 to date.
class AccountsListing : public LedgerTest {
 protected:
  static auto month(int p, int row) { return LQM::mydf.currtotals(LQM::getctindex(p, row)); }

  void SetUp() override {
    LedgerTest::SetUp();
    LQM::adperiod = 4;
    LQM::mydf.thebudget(3) = 15000;
    month(4, 3) = 2500;
    month(4, LQM::row::kDeductibleSubtotal) = 10000;
    LQM::totals[3] = 7500;
    LQM::totals[LQM::row::kDeductibleSubtotal] = 30000;
    LQM::totals[68] = 500;
    LQM::totals[LQM::row::kTaxableIncomeTotal] = 1000;
  }
  static int tabs(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\t')); }
};

TEST_F(AccountsListing, AlignedRowsLineUpUnderTheHeading) {
  const struct {
    int row;
    const char* text;
  } cases[] = {
      {3, "003  Bank Fees                      150.00             25.00    25.00%           75.00    25.00%"},
      {51, "051  DEDUCTIBLE  SUBTOTAL                             100.00   100.00%          300.00   100.00%"},
      // No month subtotal yet: the month column cannot give a share, the to-date column can.
      {68, "068  Sales Income                     0.00              0.00   ------%            5.00    50.00%"},
      {0, "000  DEDUCTIBLE EXP ACCTS                     "},
      {65, "065  TOTAL  OF  EXPENSES                                0.00   -------            0.00   -------"},
      {101, "101  ----------                               "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(LQM::accountsgetaccountstring(c.row, 0), c.text);
  }
  // Every value ends under the last letter of its heading word.
  const std::string row = LQM::accountsgetaccountstring(3, 0);
  for (const char* word : {"BUDGET", "MONTHTOTAL", "PERCENT", "TODATE"}) {
    const std::size_t end = LQM::kAccountsHeading.find(word) + std::string(word).size() - 1;
    EXPECT_NE(row[end], ' ') << word;
    EXPECT_EQ(row[end + 1], ' ') << word;
  }
  EXPECT_EQ(LQM::kAccountsHeading.size(), 96u);
  EXPECT_EQ(LQM::kAccountsUnderline.size(), 96u);
}

TEST_F(AccountsListing, TabDelimitedRowsCarryABudgetOnlyOnAccountsAndSixTabsOnValueRows) {
  EXPECT_EQ(LQM::accountsgetaccountstring(3, 1), "003\tBank Fees\t150.00\t25.00\t25.00%\t75.00\t25.00%");
  EXPECT_EQ(LQM::accountsgetaccountstring(51, 1), "051\tDEDUCTIBLE  SUBTOTAL\t\t100.00\t100.00%\t300.00\t100.00%");
  EXPECT_EQ(LQM::accountsgetaccountstring(0, 1), "000\tDEDUCTIBLE EXP ACCTS\t\t");
  EXPECT_EQ(LQM::accountsgetaccountstring(27, 1), "027\t\t0.00\t0.00\t0.00%\t0.00\t0.00%");
  for (int n = 0; n < 108; ++n) EXPECT_EQ(tabs(LQM::accountsgetaccountstring(n, 1)), LQM::isvaluerow(n) ? 6 : 3) << n;
}

TEST_F(AccountsListing, TabFileLeavesTheBudgetCellEmptyOnEveryRowThatIsNoAccount) {
  // A figure in a heading's or subtotal's budget field (never set by the program) stays out too.
  LQM::mydf.thebudget(0) = 111;
  LQM::mydf.thebudget(51) = 222;
  LQM::mydf.thebudget(102) = 333;
  const std::vector<std::string> lines = LQM::accountslistinglines(1, "today");
  ASSERT_EQ(lines.size(), 3u + 108u);
  for (int n = 0; n < 108; ++n) {
    SCOPED_TRACE(n);
    const std::string& line = lines[3 + static_cast<std::size_t>(n)];
    const std::size_t second = line.find('\t', line.find('\t') + 1);
    ASSERT_NE(second, std::string::npos);
    const std::string budget = line.substr(second + 1, line.find('\t', second + 1) - second - 1);
    EXPECT_EQ(budget, LQM::isaccount(n) ? LQM::getfps(LQM::mydf.thebudget(n)) : "");
    // The cell stays, so the tab count is what it always was.
    EXPECT_EQ(tabs(line), LQM::isvaluerow(n) ? 6 : 3);
  }
}

TEST_F(AccountsListing, TopLineAndFileNameNameTheListedMonth) {
  // A fiscal year from July 2008 to June 2009: its first period lies in 2008.
  LQM::mydf.fiscalstartoffset() = 6;
  LQM::mydf.fiscalyear() = 2009;
  LQM::mydf.compname().Set("Acme Tools");
  LQM::adperiod = 1;
  EXPECT_EQ(LQM::getaccountstopline("15/06/2009"), "Accounts Listing:  July 2008 - Acme Tools 2009, Date: 15/06/2009");
  EXPECT_EQ(LQM::accountsfilename(), "Accounts-July-2008.txt");
  LQM::adperiod = 12;
  EXPECT_EQ(LQM::accountsfilename(), "Accounts-June-2009.txt");
}

TEST_F(AccountsListing, APeriodOutsideTheYearReadsAsTheNearestMonth) {
  month(1, 3) = 100;
  month(12, 3) = 1200;
  LQM::adperiod = 0;
  EXPECT_EQ(LQM::listedperiod(), 1);
  EXPECT_NE(LQM::accountsgetaccountstring(3, 1).find("\t1.00\t"), std::string::npos);
  LQM::adperiod = 13;
  EXPECT_EQ(LQM::listedperiod(), 12);
  EXPECT_NE(LQM::accountsgetaccountstring(3, 1).find("\t12.00\t"), std::string::npos);
}

TEST_F(AccountsListing, FileLinesWithTheirHeadingAndTheSkipRule) {
  const std::vector<std::string> text = LQM::accountslistinglines(0, "today");
  ASSERT_EQ(text.size(), 4u + 108u);
  EXPECT_EQ(text[0], LQM::getaccountstopline("today"));
  EXPECT_EQ(text[1], "");
  EXPECT_EQ(text[2], LQM::kAccountsHeading);
  EXPECT_EQ(text[3], LQM::kAccountsUnderline);
  // The file keeps the rows' own names where the window shows section headings.
  EXPECT_EQ(text[4], LQM::accountsgetaccountstring(0, 0));
  EXPECT_EQ(text[4 + 107], LQM::accountsgetaccountstring(107, 0));

  const std::vector<std::string> exported = LQM::accountslistinglines(1, "today");
  ASSERT_EQ(exported.size(), 3u + 108u);
  EXPECT_EQ(exported[2], LQM::kAccountsHeading);  // the blank-aligned heading, and no underline
  EXPECT_EQ(exported[3], LQM::accountsgetaccountstring(0, 1));

  // Skipping unnamed accounts leaves out the empty default accounts (49, less Rent at 42 and
  // row 27 named with blanks) but keeps every other row, also a structural row without a name.
  LQM::ps.setSkipUnnamedAccounts(1);
  LQM::mydf.acctnames(52).Set("");
  LQM::mydf.acctnames(27).Set("  ");
  const std::vector<std::string> rows = LQM::accountslistingrows(0);
  EXPECT_EQ(rows.size(), 108u - 47u);
  EXPECT_NE(std::find(rows.begin(), rows.end(), LQM::accountsgetaccountstring(52, 0)), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), LQM::accountsgetaccountstring(27, 0)), rows.end());
  EXPECT_EQ(std::find(rows.begin(), rows.end(), LQM::accountsgetaccountstring(28, 0)), rows.end());
}

}  // namespace
