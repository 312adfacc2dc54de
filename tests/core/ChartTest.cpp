/*
 * Checks how chart rows are classified and named, how stored period totals add up to a
 * year-to-date column, and how mileage distances become costs. Apart from the row-role test, the
 * tests use fixtures derived from OpenDocument and work on the global LQM::mydf. They write names,
 * totals, distances or rates first, call the function under test, and then read results back from
 * the document or from LQM::totals. Periods count from 1 in calls, while the per-period mileage
 * fields count from 0, so period 4 has its rates in element 3.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "core/LQM.h"
#include "core/MileageTotals.h"
#include "core/Money.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "tests/core/OpenDocument.h"
#include "tests/support/ExactRate.h"

namespace {

TEST(Chart, RowRolesAtTheirBoundaries) {
  // Each account range is probed at both ends and just outside: 1-50, 54-63, 68-77 and 81-90. Rows
  // -1 and 108 lie beyond the chart's rows 0 to 107 and must come back as no account rather than
  // fail.
  const struct {
    int row;
    bool expense, income;
    const char* kind;
    const char* prefix;
  } cases[] = {
      {0, false, false, "", ""},
      {1, true, false, "Deductible Expense", "DE-"},
      {50, true, false, "Deductible Expense", "DE-"},
      {51, false, false, "", ""},
      {53, false, false, "", ""},
      {54, true, false, "Non-Deductible Expense", "NE-"},
      {63, true, false, "Non-Deductible Expense", "NE-"},
      {64, false, false, "", ""},
      {67, false, false, "", ""},
      {68, false, true, "Taxable Income", "TI-"},
      {77, false, true, "Taxable Income", "TI-"},
      {78, false, false, "", ""},
      {80, false, false, "", ""},
      {81, false, true, "Non-Taxable Income", "NI-"},
      {90, false, true, "Non-Taxable Income", "NI-"},
      {91, false, false, "", ""},
      {96, false, false, "", ""},
      {107, false, false, "", ""},
      {-1, false, false, "", ""},
      {108, false, false, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LQM::isexpenseaccount(c.row), c.expense) << c.row;
    EXPECT_EQ(LQM::isincomeaccount(c.row), c.income) << c.row;
    // An account is a row that is either expense or income, so headings, separators and computed
    // rows such as 51 must fail all three tests.
    EXPECT_EQ(LQM::isaccount(c.row), c.expense || c.income) << c.row;
    EXPECT_EQ(LQM::gettypeofaccountstring(c.row), c.kind) << c.row;
  }
}

class ChartNames : public OpenDocument {};

TEST_F(ChartNames, TypedNamesAndUnnamedAccounts) {
  EXPECT_EQ(LQM::gettypedaccountname(3), "DE-Bank Fees");
  EXPECT_EQ(LQM::gettypedaccountname(68), "TI-Sales Income");
  // A row that is no account gets an empty text without any prefix, whether it is inside the chart
  // (51) or past its end (200).
  EXPECT_EQ(LQM::gettypedaccountname(51), "");
  EXPECT_EQ(LQM::gettypedaccountname(200), "");

  // Unnamed means an account row whose name is empty. Row 26 fails for having a name, while 0 and
  // 51 fail for not being accounts at all.
  EXPECT_TRUE(LQM::isunnamedaccount(27));
  EXPECT_FALSE(LQM::isunnamedaccount(26));
  EXPECT_FALSE(LQM::isunnamedaccount(0));
  EXPECT_FALSE(LQM::isunnamedaccount(51));
  EXPECT_FALSE(LQM::isunnamedaccount(52));  // structural, whatever its name
  LQM::mydf.acctnames(27).Set(" ");
  EXPECT_FALSE(LQM::isunnamedaccount(27));  // a blank is a name
}

TEST_F(ChartNames, ListTextsOfTheHeadingsAndSeparators) {
  const std::map<int, std::string> expected = {
      {0, "======>DEDUCTIBLE EXPENSES 01-50"},
      {53, "======>NON-DEDUCT EXPENSES 54-63"},
      {67, "======>TAXABLE INCOME 68-77"},
      {80, "======>NON-TAX INCOME 81-90"},
      {52, ""},
      {66, ""},
      {79, ""},
  };
  for (int row = 0; row < 108; ++row) {
    // The text is preset so that a row left alone can be told from one that is emptied: separators
    // 52, 66 and 79 must clear it, and ordinary rows must keep it.
    std::string s = "row text";
    LQM::getspecialaccountnamesforlist(row, s);
    auto it = expected.find(row);
    EXPECT_EQ(s, it == expected.end() ? "row text" : it->second) << row;
  }
}

TEST_F(ChartNames, AccountInUseAnywhereInTheYear) {
  EXPECT_FALSE(LQM::isaccountbeingused(5));
  // Posting in the last period shows that the search runs to the end of the year, and row 6 shows
  // that it matches the account and not just the presence of a posting.
  post(12, 5, 100);
  EXPECT_TRUE(LQM::isaccountbeingused(5));
  EXPECT_FALSE(LQM::isaccountbeingused(6));
}

class YearToDate : public OpenDocument {};

TEST_F(YearToDate, SumsPeriodsAndRecomputesTheComputedRows) {
  // Stored period totals, as savethemonth would have left them (computed rows deliberately
  // wrong, so that only a recomputation gives the expected sums).
  setperiodtotal(1, 1, 1000);
  setperiodtotal(1, 68, 5000);
  setperiodtotal(1, 96, 250);
  setperiodtotal(1, 51, 999999);
  setperiodtotal(2, 54, 300);
  setperiodtotal(2, 81, 700);
  setperiodtotal(2, 102, 4450);
  setperiodtotal(2, 105, 4450);
  setperiodtotal(3, 1, 2000);
  setperiodtotal(12, 68, 1);

  // Row 94 is row 78 less row 51, not row 92 less row 65: for period 2 that is 5000 - 1000 = 4000,
  // where the other pair would give 5700 - 1300 = 4400. Rows 96, 102 and 105 are summed as stored.
  // Period 0 sums nothing and leaves every row 0.
  const struct {
    int p;
    std::map<int, std::int32_t> rows;  // every other row 0
  } cases[] = {
      {0, {}},
      {1, {{1, 1000}, {68, 5000}, {96, 250}, {51, 1000}, {65, 1000}, {78, 5000}, {92, 5000}, {94, 4000}}},
      {2,
       {{1, 1000},
        {68, 5000},
        {96, 250},
        {54, 300},
        {81, 700},
        {102, 4450},
        {105, 4450},
        {51, 1000},
        {64, 300},
        {65, 1300},
        {78, 5000},
        {91, 700},
        {92, 5700},
        {94, 4000}}},
      {12,
       {{1, 3000},
        {68, 5001},
        {96, 250},
        {54, 300},
        {81, 700},
        {102, 4450},
        {105, 4450},
        {51, 3000},
        {64, 300},
        {65, 3300},
        {78, 5001},
        {91, 700},
        {92, 5701},
        {94, 2001}}},
  };
  for (const auto& c : cases) {
    // The -1 fill exposes any row the function fails to write, since rows without an amount must
    // become 0 and not keep an earlier result.
    LQM::totals.fill(-1);
    LQM::figuretotalstodate(c.p);
    for (int a = 0; a < 108; ++a) {
      auto it = c.rows.find(a);
      EXPECT_EQ(LQM::totals[a], it == c.rows.end() ? 0 : it->second) << "p " << c.p << " row " << a;
    }
  }
}

TEST_F(YearToDate, SumsBeyondTheInt32RangeStayWhole) {
  for (int p = 1; p <= 12; ++p) {
    // Each stored total fits in 32 bits, but twelve of them reach 24,000,000,000, so the sums need
    // a wider type. Row 94 then doubles that: -24,000,000,000 - 24,000,000,000.
    setperiodtotal(p, 1, 2000000000);
    setperiodtotal(p, 68, -2000000000);
  }
  LQM::figuretotalstodate(12);
  EXPECT_EQ(LQM::totals[1], 24000000000);
  EXPECT_EQ(LQM::totals[51], 24000000000);
  EXPECT_EQ(LQM::totals[68], -24000000000);
  EXPECT_EQ(LQM::totals[94], -48000000000);
  LQM::figuretotalstodate(13);  // a period past the year counts as the whole year
  EXPECT_EQ(LQM::totals[1], 24000000000);
}

class Mileage : public OpenDocument {};

TEST_F(Mileage, CostsOfAPeriod) {
  const struct {
    std::int32_t business, charitable, medical;
    double rb, rc, rm;
    std::int32_t cb, cc, cm;
  } cases[] = {
      {100, 0, 0, 0.445, 0, 0, 4450, 0, 0},
      {1, 1, 1, 0.445, 0.14, 0.18, 45, 14, 18},
      {500, 20, 7, 0.0, 0.14, 0.0, 0, 280, 0},
      {0, 0, 0, 100.0, 100.0, 100.0, 0, 0, 0},
      // Half a cent goes away from zero: 8.775, 0.575 and 4.265, exact in decimal.
      {15, 1, 10, 0.585, 0.575, 0.4265, 878, 58, 427},
  };
  for (const auto& c : cases) {
    // Each case writes the same day again and so replaces the previous distances; otherwise the
    // total checked at the end of the loop would grow from case to case.
    miles(4, 1, c.business, c.charitable, c.medical);
    LQM::mydf.mileagebusinessrate(3) = c.rb;
    LQM::mydf.mileagecharitablerate(3) = c.rc;
    LQM::mydf.mileagemedicalrate(3) = c.rm;
    LQM::figurethemiles(4);
    EXPECT_EQ(periodtotal(4, 102), c.cb);
    EXPECT_EQ(periodtotal(4, 103), c.cc);
    EXPECT_EQ(periodtotal(4, 104), c.cm);
    // The total adds the three costs after rounding. In the last case 878 + 58 + 427 = 1363,
    // whereas rounding the exact sum 13.615 once would give 1362.
    EXPECT_EQ(periodtotal(4, 105), c.cb + c.cc + c.cm);
    EXPECT_EQ(LQM::mydf.totmiles_business(3), c.business);
  }
  EXPECT_EQ(periodtotal(3, 102), 0);  // other periods untouched
  EXPECT_EQ(periodtotal(5, 105), 0);
}

TEST_F(Mileage, AllThirtyOneRowsCountWhateverTheMonthsLength) {
  LQM::mydf.fiscalstartoffset() = 0;  // period 2 is February
  miles(2, 1, 10, 1, 2);
  // February has no day 31, yet its row still counts: 10 + 5 = 15 business units.
  miles(2, 31, 5, 3, 4);
  LQM::figurethemiles(2);
  EXPECT_EQ(LQM::mydf.totmiles_business(1), 15);
  EXPECT_EQ(LQM::mydf.totmiles_charitable(1), 4);
  EXPECT_EQ(LQM::mydf.totmiles_medical(1), 6);
}

TEST_F(Mileage, RunningDistancesBuildOnThePreviousPeriod) {
  for (int p = 1; p <= 12; ++p) miles(p, 5, p * 10, p, 2 * p);
  for (int p = 1; p <= 12; ++p) LQM::figurethemiles(p);
  std::int32_t b = 0, c = 0, m = 0;
  for (int p = 1; p <= 12; ++p) {
    b += p * 10, c += p, m += 2 * p;
    EXPECT_EQ(LQM::mydf.totmilestodate_business(p - 1), b) << p;
    EXPECT_EQ(LQM::mydf.totmilestodate_charitable(p - 1), c) << p;
    EXPECT_EQ(LQM::mydf.totmilestodate_medical(p - 1), m) << p;
  }

  // A later period recomputed alone builds on the stale running distance before it.
  miles(1, 5, 1000);
  // Period 3 adds its own 30 to the stored 30 of period 2 and gives 60; the new 1000 in period 1
  // is not picked up yet.
  LQM::figurethemiles(3);
  EXPECT_EQ(LQM::mydf.totmilestodate_business(1), 30);  // period 2 as stored
  EXPECT_EQ(LQM::mydf.totmilestodate_business(2), 60);
  LQM::figurethemiles(12);
  EXPECT_EQ(LQM::mydf.totmilestodate_business(10), 660);  // only element 11 changes
  EXPECT_EQ(LQM::mydf.totmilestodate_business(11), 780);
  // The chain becomes 1000 + 20 + 30 + ... + 120 = 1770, so a change in an early period reaches
  // the later ones only through this call.
  LQM::figurethemiles(1);  // period 1 rewrites the whole chain
  EXPECT_EQ(LQM::mydf.totmilestodate_business(0), 1000);
  EXPECT_EQ(LQM::mydf.totmilestodate_business(11), 1770);
}

TEST_F(Mileage, CostsBeyondTheInt32RangeAreClampedNeverWrappedAndKeptWhole) {
  for (int d = 1; d <= 31; ++d) miles(6, d, 9999, 9999, 9999);
  LQM::mydf.mileagebusinessrate(5) = 100.0;  // 309,969 units: about 3.1 billion cents
  LQM::mydf.mileagecharitablerate(5) = 0.5;
  LQM::mydf.mileagemedicalrate(5) = 100.0;
  LQM::figurethemiles(6);
  // The document's own field is limited to 32 bits, while LQM::periodTotal, read below, gives the
  // full 3,099,690,000 cents. Row 105 there adds the unclamped costs.
  EXPECT_EQ(periodtotal(6, 102), INT32_MAX);
  EXPECT_EQ(periodtotal(6, 103), 15498450);
  EXPECT_EQ(periodtotal(6, 104), INT32_MAX);
  EXPECT_EQ(periodtotal(6, 105), INT32_MAX);
  EXPECT_EQ(LQM::periodTotal(6, 102), 3099690000);
  EXPECT_EQ(LQM::periodTotal(6, 103), 15498450);
  EXPECT_EQ(LQM::periodTotal(6, 105), 2 * 3099690000 + 15498450);

  LQM::mydf.mileagebusinessrate(5) = std::numeric_limits<double>::quiet_NaN();  // damaged file
  LQM::figurethemiles(6);
  EXPECT_EQ(periodtotal(6, 102), 0);

  // A rate so large that distance times rate is no finite number is still a cost beyond the
  // range, clamped by its sign, never taken as nothing.
  struct {
    double rate;
    std::int32_t cost;
  } const huge[] = {{std::numeric_limits<double>::max(), INT32_MAX}, {-std::numeric_limits<double>::max(), INT32_MIN}};
  for (const auto& c : huge) {
    LQM::mydf.mileagebusinessrate(5) = c.rate;
    LQM::figurethemiles(6);
    EXPECT_EQ(periodtotal(6, 102), c.cost) << c.rate;
    // The wide result has a limit of its own, lq::kCentsLimit, applied with the sign of the cost.
    EXPECT_EQ(LQM::periodTotal(6, 102), c.cost < 0 ? -lq::kCentsLimit : lq::kCentsLimit) << c.rate;
  }
}

TEST_F(Mileage, EveryDistanceUpTo9999AtCommonRatesRoundsHalfACentAwayFromZero) {
  const char* rates[] = {"0.585", "0.575", "0.565", "0.655", "0.625", "0.14", "0.3", "0.545"};
  for (const char* rate : rates) {
    SCOPED_TRACE(rate);
    LQM::mydf.mileagebusinessrate(7) = std::stod(rate);
    int wrong = 0;
    for (std::int32_t distance = 1; distance <= 9999; ++distance) {
      miles(8, 12, distance);
      // The expected cents come from the rate's written digits, because the double made from
      // "0.585" is not exactly that decimal and could push a half cent to the wrong side.
      const std::int64_t want = lqtest::centsAtWrittenRate(distance * 100, rate);
      const std::int64_t got = LQM::mileageCosts(LQM::mydf, 8)[0];
      // The counter advances only on a mismatch, and just the first five per rate are printed, so
      // a broken rounding rule does not flood the log.
      if (got != want && ++wrong <= 5) ADD_FAILURE() << distance << " gives " << got << ", not " << want;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(Mileage, PeriodOutsideTheYearChangesNothing) {
  // Period 1 holds a distance that has not been totalled, so treating 0 or 13 as a real period
  // would have something to change in the compared text.
  miles(1, 1, 5);
  const std::string before = LQM::mydf.StringValue(true);
  LQM::figurethemiles(0);
  LQM::figurethemiles(13);
  EXPECT_EQ(LQM::mydf.StringValue(true), before);
}

}  // namespace
