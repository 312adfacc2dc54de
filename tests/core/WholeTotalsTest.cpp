// Totals beyond the int32 range of the document's total fields: the reports show the sums the
// entries make, as the search report sums them, or a mark where a column cannot hold one; a
// reopened document shows them again.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/LQM.h"
#include "core/ReportAccounts.h"
#include "core/ReportBottomLine.h"
#include "core/ReportRows.h"
#include "core/ReportSearch.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "support/LargeBooks.h"
#include "tests/core/OpenDocument.h"

namespace {

class WholeTotals : public OpenDocument {
 protected:
  void SetUp() override {
    OpenDocument::SetUp();
    LQM::thedocfolderitem = path("Books.LQ8");
    lqtest::postLargeYear();
    // The year as both reports list it: the bottom line of the full year, the accounts at period 12.
    LQM::ChartSums before{};
    ASSERT_TRUE(LQM::figurebottomlinetotals(0, before));
    LQM::adperiod = 12;
  }

  static std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
    return out;
  }
  // The amount, tax #1 and tax #2 of the search report's total row over the year, for expenses
  // only (1) or income only (2), as its tab-delimited line gives them.
  static std::vector<std::string> searchtotals(std::int32_t reporttype) {
    LQM::SearchCriteria c;
    c.reporttype = reporttype;
    const LQM::SearchResult r = LQM::searchentries(c);
    const std::vector<std::string> f = fields(LQM::getreportstring(r.report.rows.back(), true, false));
    return {f.at(5), f.at(6), f.at(7)};
  }
  static std::vector<std::string> reportlines() {
    std::vector<std::string> lines = LQM::bottomlinefilelines(0, 0, "today");
    for (std::int32_t tabs : {0, 1}) {
      for (std::string& l : LQM::accountslistinglines(tabs, "today")) lines.push_back(std::move(l));
      for (std::string& l : LQM::bottomlinereportrows(1)) lines.push_back(std::move(l));
    }
    return lines;
  }
};

TEST_F(WholeTotals, BottomLineAndAccountsListingShowTheSumsOfTheSearchReport) {
  const std::vector<std::string> income = searchtotals(2), expenses = searchtotals(1);
  ASSERT_EQ(income, (std::vector<std::string>{"5,400,000,000.00", "294,999,960.00", "304,999,980.00"}));
  ASSERT_EQ(expenses, (std::vector<std::string>{"-5,400,000,000.00", "-295,000,020.00", "-304,999,920.00"}));
  // Every period's tax rows already lie beyond 21,474,836.47, the most their fields hold.
  EXPECT_EQ(periodtotal(1, LQM::row::kTax1TakenIn), INT32_MAX);
  EXPECT_EQ(periodtotal(1, LQM::row::kTax1PaidOut), INT32_MIN);

  const struct {
    std::int32_t row;
    std::string sum;
  } cases[] = {{68, income[0]},  {LQM::row::kTax1TakenIn, income[1]},   {LQM::row::kTax2TakenIn, income[2]},
               {1, expenses[0]}, {LQM::row::kTax1PaidOut, expenses[1]}, {LQM::row::kTax2PaidOut, expenses[2]}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(fields(LQM::bottomlinegetaccountstring(c.row, 1)).at(2), c.sum);
    EXPECT_NE(LQM::bottomlinegetaccountstring(c.row, 0).find(" " + c.sum + "    "), std::string::npos);
    EXPECT_EQ(fields(LQM::accountsgetaccountstring(c.row, 1)).at(5), c.sum);
  }
  // The computed rows from the same sums.
  EXPECT_EQ(fields(LQM::bottomlinegetaccountstring(LQM::row::kTaxableProfit, 1)).at(2), "10,800,000,000.00");
  EXPECT_EQ(fields(LQM::accountsgetaccountstring(LQM::row::kTotalIncome, 1)).at(3), "450,000,000.00");
}

TEST_F(WholeTotals, AlignedColumnsKeepTheirPlacesAndMarkASumTooWideForThem) {
  // The bottom line's totals end under "TOTAL", taking the blanks in front of the column.
  for (std::int32_t n = 0; n < LQM::kChartRows; ++n) {
    if (!LQM::isvaluerow(n)) continue;
    SCOPED_TRACE(n);
    const std::string line = LQM::bottomlinegetaccountstring(n, 0);
    EXPECT_EQ(line.size(), std::string(LQM::kBottomLineHeading).size());
    EXPECT_EQ(line.substr(46, 2), "00");
  }
  EXPECT_EQ(LQM::bottomlinegetaccountstring(LQM::row::kTaxableProfit, 0),
            "094  TAXABLE PROFIT/LOSS       10,800,000,000.00     -------");
  EXPECT_EQ(LQM::bottomlinegetaccountstring(1, 0), "001  Accounting Fees           -5,400,000,000.00     100.00%");

  // The accounts listing's month totals fit their columns; a year to date of ten digits does not.
  EXPECT_EQ(LQM::accountsgetaccountstring(LQM::row::kTax1PaidOut, 0),
            "097  Tax:1-Taxes-Paid-Out                     -24,583,335.00   ------- -295,000,020.00   -------");
  EXPECT_EQ(LQM::accountsgetaccountstring(68, 0),
            "068  Sales Income                     0.00    450,000,000.00   100.00%       TOO LARGE   100.00%");
  EXPECT_EQ(LQM::accountsgetaccountstring(1, 0),
            "001  Accounting Fees                  0.00   -450,000,000.00   100.00%      -TOO LARGE   100.00%");
  for (std::int32_t n = 0; n < LQM::kChartRows; ++n) {
    if (!LQM::isvaluerow(n)) continue;
    SCOPED_TRACE(n);
    EXPECT_EQ(LQM::accountsgetaccountstring(n, 0).size(), LQM::kAccountsHeading.size());
  }
}

TEST_F(WholeTotals, AReopenedDocumentShowsTheSameSums) {
  miles(6, 1, 9999);
  LQM::mydf.mileagebusinessrate(5) = 100.0;
  for (int d = 2; d <= 31; ++d) miles(6, d, 9999);
  LQM::period = 6;
  LQM::numentries = LQM::numentriesinperiod(6);
  ASSERT_EQ(LQM::savethemonth(), LQM::Saved::Written);
  ASSERT_EQ(periodtotal(6, LQM::row::kMileageBusiness), INT32_MAX);
  LQM::figuretotalstodate(12);
  const std::vector<std::string> before = reportlines();

  LQM::mydf.StringValue(true, {});
  ASSERT_TRUE(LQM::readdocfile(LQM::mydf));
  EXPECT_EQ(LQM::periodTotal(6, LQM::row::kMileageBusiness), 3099690000);  // 309,969 miles at 100.00
  EXPECT_EQ(LQM::periodTotal(6, LQM::row::kTax2TakenIn), 2541666500);
  LQM::figuretotalstodate(12);
  EXPECT_EQ(reportlines(), before);
}

TEST_F(WholeTotals, AStoredTotalTheEntriesDoNotBearOutStaysAsStored) {
  // Written since by something else: a field's own value wins over the whole sum beside it.
  setperiodtotal(3, 68, 1234);
  EXPECT_EQ(LQM::periodTotal(3, 68), 1234);

  // In a file, a total at the end of the range is taken whole only where the entries clamp to it.
  setperiodtotal(4, LQM::row::kTax1TakenIn, INT32_MIN);
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  LQM::mydf.StringValue(true, {});
  ASSERT_TRUE(LQM::readdocfile(LQM::mydf));
  EXPECT_EQ(LQM::periodTotal(3, 68), 1234);
  EXPECT_EQ(LQM::periodTotal(4, LQM::row::kTax1TakenIn), INT32_MIN);
  EXPECT_EQ(LQM::periodTotal(4, LQM::row::kTax1PaidOut), -2458333500);
  EXPECT_EQ(LQM::periodTotal(4, LQM::row::kTaxableProfit), 90000000000);
}

}  // namespace
