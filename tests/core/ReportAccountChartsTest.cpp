/*
 * Checks the bar charts that LQM::accountchart computes as plain coordinates from a row, a monthly
 * or cumulative choice and a surface size. Each test writes totals and budgets into the shared
 * document LQM::mydf, sets LQM::adperiod as the last listed month where it matters, and only then
 * asks for the chart, since that call reads both. A named account gives one column a month, while
 * a section's heading row gives one column an account. Y grows downwards, so a taller positive bar
 * has a smaller top. Expected positions are mostly worked out for a height of 100, where the plot
 * runs from 24 to 96.
 */
#include "core/ReportAccountCharts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "core/LQM.h"
#include "core/Totals.h"
#include "tests/core/LedgerFixture.h"

namespace {

using LQM::ChartLine;

class AccountCharts : public LedgerTest {
 protected:
  // The row is also the account number, shown as 019 in the title.
  static constexpr int kRent = 19;  // a named deductible expense

  void SetUp() override {
    // adperiod is a global, so it is set again for every test. With 12 the whole year is charted
    // unless a test lowers it.
    LedgerTest::SetUp();
    LQM::adperiod = 12;
  }
  static void setmonths(int row, const std::vector<std::int32_t>& values) {
    // Element 0 goes to period 1. Months beyond the list keep the total they had.
    for (std::size_t i = 0; i < values.size(); ++i)
      LQM::mydf.currtotals(LQM::getctindex(static_cast<int>(i) + 1, row)) = values[i];
  }
  // The edges count as inside, so a coordinate may equal the width or height. On a 0 x 0 surface
  // this forces every line to collapse to the origin.
  static void expectInside(const LQM::AccountChart& c) {
    for (const auto& b : c.bars) {
      EXPECT_LE(0, b.left);
      EXPECT_LE(b.right, c.width);
      EXPECT_LE(0, b.top);
      EXPECT_LE(b.top, b.bottom);
      EXPECT_LE(b.bottom, c.height);
    }
    // Budget marks come from two places: account charts list them for the whole chart, group
    // charts attach them to single bars. Both are gathered with the zero line, so one loop checks
    // them all.
    std::vector<ChartLine> lines = c.budgetmarks;
    lines.push_back(c.zeroline);
    for (const auto& b : c.bars)
      if (b.budget) lines.push_back(*b.budget);
    for (const ChartLine& l : lines) {
      EXPECT_TRUE(0 <= l.x1 && l.x1 <= c.width && 0 <= l.x2 && l.x2 <= c.width);
      EXPECT_TRUE(0 <= l.y1 && l.y1 <= c.height && 0 <= l.y2 && l.y2 <= c.height);
    }
  }
};

TEST_F(AccountCharts, RowsWithoutAChartGetOnlyTheFrame) {
  LQM::mydf.acctnames(27).Set("");
  // Rows -1 and 108 lie outside the 108 accounts and must be turned away before any array access,
  // which would throw. Row 27 is refused only because its name was emptied; giving it a name below
  // is enough to chart it.
  for (int r : {-1, 52, 51, 107, 27, 108}) {
    SCOPED_TRACE(r);
    const LQM::AccountChart c = LQM::accountchart(r, false, 430, 100);
    EXPECT_FALSE(c.charted);
    EXPECT_TRUE(c.title.empty());
    EXPECT_TRUE(c.bars.empty());
  }
  LQM::mydf.acctnames(27).Set("Cleaning");
  EXPECT_TRUE(LQM::accountchart(27, false, 430, 100).charted);
}

TEST_F(AccountCharts, AccountChartWithoutNegativeValuesStandsOnTheBottom) {
  setmonths(kRent, {100, 200, 300});
  LQM::adperiod = 3;
  const LQM::AccountChart c = LQM::accountchart(kRent, false, 396, 100);
  EXPECT_EQ(c.title, "Monthly Totals - Acct#:019 - Rent/Mortgage");
  // All twelve columns are laid out even when fewer months have bars. They stand 30 apart, from 33
  // to 33 + 11 * 30 = 363.
  ASSERT_EQ(c.columns.size(), 12u);
  EXPECT_EQ(c.columns.front(), 33);
  EXPECT_EQ(c.columns.back(), 363);
  ASSERT_EQ(c.bars.size(), 3u);   // months after the listed one get no bar
  EXPECT_EQ(c.bars[2].left, 89);  // x(2) = 93
  EXPECT_EQ(c.bars[2].right, 97);
  // The largest value, 300, takes the full 72 pixels from 96 up to 24, so 100 takes 24 and has its
  // top at 72.
  EXPECT_EQ(c.bars[2].top, 24);
  EXPECT_EQ(c.bars[2].bottom, 96);
  EXPECT_EQ(c.bars[0].top, 72);  // a third of the plot
  EXPECT_EQ(c.bars[0].fill, LQM::kChartGreen);
  EXPECT_EQ(c.zeroline, (ChartLine{8, 97, 388, 97}));
  EXPECT_TRUE(c.budgetmarks.empty());
}

TEST_F(AccountCharts, NegativeMonthsHangBelowAZeroLineRaisedByTheirShare) {
  setmonths(kRent, {-100, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const LQM::AccountChart c = LQM::accountchart(kRent, false, 396, 100);
  ASSERT_EQ(c.bars.size(), 12u);
  // The values span 400, of which 100 is negative: 72 * 100 / 400 = 18 pixels go below the base,
  // which rises from 96 to 78. The 300 fills the other 54. The zero line is drawn one pixel under
  // the base.
  EXPECT_EQ(c.bars[0].top, 78);
  EXPECT_EQ(c.bars[0].bottom, 96);
  EXPECT_EQ(c.bars[0].fill, LQM::kChartRed);
  EXPECT_EQ(c.bars[1].top, 24);
  EXPECT_EQ(c.bars[1].bottom, 78);
  EXPECT_EQ(c.bars[1].fill, LQM::kChartGreen);
  // A month of nothing has no height and stays green.
  EXPECT_EQ(c.bars[2].top, c.bars[2].bottom);
  EXPECT_EQ(c.bars[2].fill, LQM::kChartGreen);
  EXPECT_EQ(c.zeroline.y1, 79);
}

TEST_F(AccountCharts, BudgetMarksOfTheMonthlyAndTheCumulativeChart) {
  setmonths(kRent, {-100, 300});
  LQM::mydf.thebudget(kRent) = 150;
  LQM::adperiod = 3;
  const LQM::AccountChart monthly = LQM::accountchart(kRent, false, 396, 100);
  ASSERT_EQ(monthly.budgetmarks.size(), 1u);
  // With the base at 78, the budget of 150 reaches 72 * 150 / 400 = 27 pixels up, to 51. One mark
  // spans the listed months, from the first column to the third at 93.
  EXPECT_EQ(monthly.budgetmarks[0], (ChartLine{33 - 11, 51, 93 + 11, 51}));

  // Twelve months of budget raise the cumulative scale: 1800 at the top, each month's mark one
  // month of budget higher.
  const LQM::AccountChart cumulative = LQM::accountchart(kRent, true, 396, 100);
  EXPECT_EQ(cumulative.title, "Cumulative Totals - Acct#:019 - Rent/Mortgage");
  ASSERT_EQ(cumulative.bars.size(), 3u);
  ASSERT_EQ(cumulative.budgetmarks.size(), 3u);
  // The base lies one pixel above the zero line; a mark must be above it, so its y must be
  // smaller.
  const int base = cumulative.zeroline.y1 - 1;
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const ChartLine& m = cumulative.budgetmarks[static_cast<std::size_t>(j)];
    EXPECT_EQ(m.x1, cumulative.columns[static_cast<std::size_t>(j)] - 5);
    EXPECT_EQ(m.x2, cumulative.columns[static_cast<std::size_t>(j)] + 5);
    EXPECT_LT(m.y1, base);
    if (j > 0) {
      EXPECT_LT(m.y1, cumulative.budgetmarks[static_cast<std::size_t>(j) - 1].y1);
    }
  }
  // The cumulative bar of month 2 (200) lies well below the top the 1800 of budget takes.
  EXPECT_GT(cumulative.bars[1].top, 24);
}

TEST_F(AccountCharts, GroupChartsShowEveryAccountOfTheSection) {
  LQM::adperiod = 2;
  LQM::mydf.currtotals(LQM::getctindex(1, 1)) = 100;
  LQM::mydf.currtotals(LQM::getctindex(2, 1)) = 300;
  LQM::mydf.currtotals(LQM::getctindex(2, 50)) = -200;
  LQM::mydf.thebudget(2) = 250;
  const LQM::AccountChart c = LQM::accountchart(0, false, 430, 100);
  EXPECT_EQ(c.title, "Monthly Totals (Deductible Expense Accounts: 1 - 50)");
  ASSERT_EQ(c.columns.size(), 50u);
  EXPECT_EQ(c.columns.front(), 11);
  // Fifty columns stand 8 apart, from 11 to 11 + 49 * 8 = 403, so account 2 is at 19.
  EXPECT_EQ(c.columns.back(), 403);
  ASSERT_EQ(c.bars.size(), 50u);
  EXPECT_EQ(c.bars[0].right - c.bars[0].left, 4);
  EXPECT_EQ(c.bars[49].fill, LQM::kChartRed);
  // The budget is optional, so its presence is asserted before it is dereferenced. Account 1 has
  // none set and gets no mark.
  ASSERT_TRUE(c.bars[1].budget);  // account 2's budget
  EXPECT_EQ(c.bars[1].budget->x1, 19 - 3);
  EXPECT_EQ(c.bars[1].budget->x2, 19 + 1);
  EXPECT_FALSE(c.bars[0].budget);
  EXPECT_TRUE(c.budgetmarks.empty());

  // The cumulative group chart sums periods 1 to the listed one and budgets as many months.
  const LQM::AccountChart cumulative = LQM::accountchart(0, true, 430, 100);
  EXPECT_EQ(cumulative.title, "Cumulative Totals (Deductible Expense Accounts: 1 - 50)");
  // Two months of account 2's budget, 500, set the top; account 50's -200 the bottom.
  ASSERT_TRUE(cumulative.bars[1].budget);
  // The scale runs from -200 to 500. 72 * 200 / 700 is 20 whole pixels, which puts the base at 76
  // and leaves 52 for the 500.
  EXPECT_EQ(cumulative.bars[1].budget->y1, 24);
  EXPECT_EQ(cumulative.bars[0].top, 35);  // 400 of 500 above a base line at 76
  EXPECT_EQ(cumulative.bars[49].bottom, 96);
  for (const auto& [row, count, title] :
       {std::tuple{53, 10u, "Monthly Totals (Non-Deductible Expense Accts: 54 - 63)"},
        std::tuple{67, 10u, "Monthly Totals (Taxable Income Accounts: 68 - 77)"},
        std::tuple{80, 10u, "Monthly Totals (Non-Taxable Income Accounts: 81 - 90)"}}) {
    const LQM::AccountChart g = LQM::accountchart(row, false, 430, 100);
    EXPECT_EQ(g.title, title);
    EXPECT_EQ(g.bars.size(), count);
  }
}

TEST_F(AccountCharts, BarsStandForTotalsBeyondTheInt32RangeOfTheirFields) {
  // 450,000,000.00 of sales beside 20,000,000.00 of interest: clamped, the two bars would stand
  // almost alike.
  LQM::storePeriodTotal(LQM::mydf, 12, 68, 45000000000);
  // The larger total is about 21 times INT32_MAX. The true ratio gives 72 * 2 / 45, about 3
  // pixels, for interest; with sales clamped to 2147483647 it would get about 67.
  LQM::storePeriodTotal(LQM::mydf, 12, 69, 2000000000);
  const LQM::AccountChart c = LQM::accountchart(67, false, 430, 100);
  ASSERT_EQ(c.bars.size(), 10u);
  const int sales = c.bars[0].bottom - c.bars[0].top, interest = c.bars[1].bottom - c.bars[1].top;
  EXPECT_EQ(sales, 72);  // the whole plot
  EXPECT_EQ(interest, 3);
  expectInside(c);
}

TEST_F(AccountCharts, NothingPostedGivesFlatBarsOnTheBottomAndNoMarks) {
  const LQM::AccountChart c = LQM::accountchart(kRent, false, 430, 100);
  // With all values zero there is no range to scale by, yet the bars must still have valid, flat
  // positions.
  for (const auto& b : c.bars) EXPECT_EQ(b.top, b.bottom);
  EXPECT_EQ(c.zeroline.y1, 97);
  EXPECT_TRUE(c.budgetmarks.empty());
}

TEST_F(AccountCharts, ExtremeTotalsBadBudgetsAndTinySurfacesStayInside) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The running sum climbs to three times kMax, falls back to -3 in month 6 and ends at six times
  // kMax less 3, so the cumulative chart needs sums wider than 32 bits.
  setmonths(kRent, {kMax, kMax, kMax, kMin, kMin, kMin, kMax, kMax, kMax, kMax, kMax, kMax});
  for (std::int32_t a = 1; a <= 50; ++a)
    if (a != kRent) setmonths(a, {kMin, kMax, kMax});
  LQM::mydf.thebudget(kRent) = -500;  // only a damaged file holds one: no mark
  LQM::mydf.thebudget(3) = kMax;
  // The two small surfaces leave no room for the usual margins, so coordinates must be limited to
  // the surface.
  for (const auto& [w, h] : {std::pair{430, 100}, std::pair{10, 10}, std::pair{0, 0}}) {
    for (int row : {kRent, 0}) {
      for (bool cumulative : {false, true}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " row " << row << " cumulative " << cumulative);
        const LQM::AccountChart c = LQM::accountchart(row, cumulative, w, h);
        expectInside(c);
        if (row == kRent) {
          EXPECT_TRUE(c.budgetmarks.empty());
        }
      }
    }
  }
  // Twelve months of the largest total summed: the last cumulative bar reaches the top.
  const LQM::AccountChart c = LQM::accountchart(kRent, true, 430, 100);
  // The sum at month 12 is the largest of the year and positive, hence a green bar up to the top
  // of the plot.
  EXPECT_EQ(c.bars[11].fill, LQM::kChartGreen);
  EXPECT_EQ(c.bars[11].top, 24);
}

}  // namespace
