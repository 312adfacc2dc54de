/*
 * Posts entries and miles into a document, rebuilds a period's totals and checks the chart rows
 * that result. The rebuild reads the current period and its entry count from LQM, so both have to
 * be set before each call. It fills the stored 32-bit totals of that period, the 64-bit sums kept
 * beside them and the year-to-date totals. savethemonth does the same and then writes the
 * document, and the last tests cover what remains when the write fails or no period is current.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/LQM.h"
#include "core/MileageTotals.h"
#include "core/Totals.h"
#include "support/FailingFileSteps.h"
#include "tests/core/OpenDocument.h"

namespace {

namespace fs = std::filesystem;

class PeriodTotals : public OpenDocument {
 protected:
  void SetUp() override {
    OpenDocument::SetUp();
    // This only names the document's file. It does not exist until a save writes it, which lets
    // tests tell a rebuild from a real write.
    LQM::thedocfolderitem = path("Books.LQ8");
    lq::uiHooks().refreshTotals = [this] { ++repaints; };
  }

  // Rebuilds period p with its entries counted, as the callers of savethemonth do.
  static bool save(int p) {
    setperiod(p);
    return LQM::rebuildMonthTotals();
  }
  // The same, then the document written.
  static LQM::Saved saveAndWrite(int p) {
    setperiod(p);
    return LQM::savethemonth();
  }
  // Goes through all 108 rows and expects 0 in those not listed, so an amount that lands on a
  // wrong row fails as surely as one that is missing.
  static void expectRows(int p, const std::map<int, std::int32_t>& rows) {
    for (int a = 0; a < 108; ++a) {
      auto it = rows.find(a);
      EXPECT_EQ(periodtotal(p, a), it == rows.end() ? 0 : it->second) << "period " << p << " row " << a;
    }
  }

  // Counts the calls of the refreshTotals hook: one for each period rebuilt, none when there is no
  // current period.
  int repaints = 0;
};

TEST_F(PeriodTotals, OneEntryWithTaxes) {
  // Taxes go to rows 96 and 99 for income, 97 and 100 for expenses. Rows 68 and 1 also reach row
  // 94, which is row 78 less row 51. Accounts 54 and 81 count in the totals 65 and 92 but leave
  // row 94 at 0.
  const struct {
    int account;
    std::map<int, std::int32_t> rows;  // every other row 0
  } cases[] = {
      {68, {{68, 10000}, {96, 500}, {99, 250}, {78, 10000}, {92, 10000}, {94, 10000}}},
      {1, {{1, 10000}, {97, 500}, {100, 250}, {51, 10000}, {65, 10000}, {94, -10000}}},
      {54, {{54, 10000}, {97, 500}, {100, 250}, {64, 10000}, {65, 10000}}},
      {81, {{81, 10000}, {96, 500}, {99, 250}, {91, 10000}, {92, 10000}}},
  };
  for (const auto& c : cases) {
    // Empties the period so that the entry of the case before does not add to this one.
    LQM::clearonemonthstuff(LQM::mydf, 3);
    post(3, c.account, 10000, 500, 250);
    ASSERT_TRUE(save(3));
    expectRows(3, c.rows);
  }
}

TEST_F(PeriodTotals, EmptyPeriodIsAllZeroEvenOverStaleTotals) {
  for (int a = 0; a < 108; ++a) setperiodtotal(5, a, 77);
  ASSERT_TRUE(save(5));
  expectRows(5, {});
}

TEST_F(PeriodTotals, SeveralEntriesMileageAndTheYearToDate) {
  // Period 1: two sales, rent, a personal expense and an investment.
  post(1, 68, 250000, 12500, 0);
  post(1, 68, 100050, 5003, 1000);
  post(1, 19, 80000, 4000, 0);
  post(1, 54, 1999);
  post(1, 81, 50000);
  miles(1, 3, 100);
  // Rates are indexed from 0, so index 0 belongs to period 1. 100 miles at 0.445 make 4450 cents
  // in row 102, and row 105 sums the mileage rows. Mileage is not part of the expense total: row
  // 65 is 80000 + 1999 = 81999.
  LQM::mydf.mileagebusinessrate(0) = 0.445;
  // Period 2: a refund (negative income), fees and medical mileage.
  post(2, 69, -2500);
  post(2, 3, 1500, 75, 0);
  miles(2, 9, 0, 0, 10);
  LQM::mydf.mileagemedicalrate(1) = 0.165;

  ASSERT_TRUE(save(1));
  expectRows(1, {{68, 350050},
                 {19, 80000},
                 {54, 1999},
                 {81, 50000},
                 {96, 17503},
                 {99, 1000},
                 {97, 4000},
                 {51, 80000},
                 {64, 1999},
                 {65, 81999},
                 {78, 350050},
                 {91, 50000},
                 {92, 400050},
                 {94, 270050},
                 {102, 4450},
                 {105, 4450}});
  // Period 2 is saved after period 1 because the year to date adds up the periods so far: row 97
  // becomes 4000 + 75 = 4075 and row 94 becomes 270050 - 4000 = 266050.
  ASSERT_TRUE(save(2));
  expectRows(2, {{69, -2500},
                 {3, 1500},
                 {97, 75},
                 {51, 1500},
                 {65, 1500},
                 {78, -2500},
                 {92, -2500},
                 {94, -4000},
                 {104, 165},
                 {105, 165}});

  // LQM::totals now holds periods 1 and 2.
  const std::map<int, std::int32_t> ytd = {
      {68, 350050}, {69, -2500},  {19, 80000}, {3, 1500},  {54, 1999},  {81, 50000},  {96, 17503},
      {99, 1000},   {97, 4075},   {51, 81500}, {64, 1999}, {65, 83499}, {78, 347550}, {91, 50000},
      {92, 397550}, {94, 266050}, {102, 4450}, {104, 165}, {105, 4615},
  };
  for (int a = 0; a < 108; ++a) {
    auto it = ytd.find(a);
    EXPECT_EQ(LQM::totals[a], it == ytd.end() ? 0 : it->second) << "row " << a;
  }
  EXPECT_EQ(LQM::mydf.totmilestodate_business(1), 100);
  EXPECT_EQ(repaints, 2);
}

// An entry on a row that takes no postings (a heading, subtotal, total, tax, mileage or reserved
// row) or on no chart row at all beeps once and counts in no total, its taxes neither.
TEST_F(PeriodTotals, EntriesOnRowsThatCannotBePostedBeepAndCountInNoRow) {
  post(4, 10, 700);
  const std::map<int, std::int32_t> amounts = {{0, 3},    {51, 5},   {65, 7},   {94, 11}, {96, 13},  {102, 17},
                                               {105, 19}, {107, 23}, {108, 29}, {-3, 31}, {5000, 37}};
  for (const auto& [account, amount] : amounts) {
    // Each entry is posted on row 10 and then moved to its bad row. The amounts all differ, so a
    // wrong total points to the entry that got in.
    int i = post(4, 10, amount, 1000, 2000);
    LQM::mydf.stuff(LQM::getstuffindex(4, i)).theaccount() = account;
  }
  const std::string before = LQM::mydf.StringValue(true).substr(0, 2352);
  ASSERT_TRUE(save(4));
  EXPECT_EQ(host.beeps, 11);
  expectRows(4, {{10, 700}, {51, 700}, {65, 700}, {94, -700}});
  // Numbers such as -3 and 108 lie just outside a period's rows, so the neighbouring periods are
  // checked for stray amounts too.
  for (int p : {3, 5}) expectRows(p, {});
  EXPECT_EQ(LQM::mydf.StringValue(true).substr(0, 2352), before);
}

TEST_F(PeriodTotals, SumsBeyondTheInt32RangeAreClampedInTheFileAndWholeBesideIt) {
  // Thirty times 99999999 is 2999999970, above the int32 limit of 2147483647. Row 94 must be
  // worked out from the whole sums, -99999999 - 2999999970 = -3099999969, and clamped only when it
  // is stored.
  for (int i = 0; i < 30; ++i) post(7, 1, 99999999, 99999999, 0);
  post(7, 68, -99999999);
  ASSERT_TRUE(save(7));
  const struct {
    int row;
    std::int32_t stored;
    std::int64_t whole;
  } cases[] = {
      {1, INT32_MAX, 2999999970},     {97, INT32_MAX, 2999999970}, {51, INT32_MAX, 2999999970},
      {94, INT32_MIN, -3099999969LL}, {78, -99999999, -99999999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(periodtotal(7, c.row), c.stored);
    EXPECT_EQ(LQM::periodTotal(7, c.row), c.whole);
    EXPECT_EQ(LQM::totals[c.row], c.whole);
  }
}

TEST_F(PeriodTotals, OnlyTheCountedEntriesOfThePeriodAreRead) {
  post(2, 1, 100);
  post(2, 1, 200);
  LQM::period = 2;
  // Set by hand to less than the two entries posted, so only the first, 100, may count. The later
  // 5000 is far too many, and the total must still be 100 + 200, without the 5000 cents of period
  // 3.
  LQM::numentries = 1;
  ASSERT_TRUE(LQM::rebuildMonthTotals());
  EXPECT_EQ(periodtotal(2, 1), 100);
  post(3, 1, 5000);
  LQM::numentries = 5000;  // never runs into the next period's slots
  ASSERT_TRUE(LQM::rebuildMonthTotals());
  EXPECT_EQ(periodtotal(2, 1), 300);
}

TEST_F(PeriodTotals, MileageRowsAsFigureTheMilesLeavesThem) {
  miles(9, 1, 33, 12, 7);
  LQM::mydf.mileagebusinessrate(8) = 0.5;
  LQM::mydf.mileagecharitablerate(8) = 0.14;
  LQM::mydf.mileagemedicalrate(8) = 0.2;
  // figurethemiles fills rows 102 to 105 on its own. Its results are kept and compared after the
  // rebuild, so that the two ways cannot drift apart: 33 × 0.5, 12 × 0.14 and 7 × 0.2 give 1650,
  // 168 and 140 cents.
  LQM::figurethemiles(9);
  std::int32_t expected[4];
  for (int r = 0; r < 4; ++r) expected[r] = periodtotal(9, 102 + r);
  ASSERT_TRUE(save(9));
  for (int r = 0; r < 4; ++r) EXPECT_EQ(periodtotal(9, 102 + r), expected[r]);
  EXPECT_EQ(expected[3], 1650 + 168 + 140);
}

TEST_F(PeriodTotals, SavingWithoutWritingRecordsThePeriod) {
  post(6, 1, 100);
  EXPECT_TRUE(save(6));
  EXPECT_EQ(LQM::mydf.lastsavedperiod(), 6);
  EXPECT_FALSE(fs::exists(LQM::thedocfolderitem));
}

TEST_F(PeriodTotals, SavingWritesTheDocumentAndReportsAFailedWrite) {
  post(6, 1, 100);
  EXPECT_EQ(saveAndWrite(6), LQM::Saved::Written);
  ASSERT_TRUE(fs::exists(LQM::thedocfolderitem));
  EXPECT_EQ(fs::file_size(LQM::thedocfolderitem), 1600000u);

  post(6, 1, 50);
  // Write steps fail for as long as this object lives, so it is made only after the first save has
  // succeeded.
  lqtest::FailingFileSteps failing(lqtest::FailingFileSteps::Step::Write);
  EXPECT_NE(saveAndWrite(6), LQM::Saved::Written);
  EXPECT_EQ(periodtotal(6, 1), 150);  // no document is open to be read back: the rebuilt totals stay
  EXPECT_EQ(LQM::mydf.lastsavedperiod(), 6);
}

TEST_F(PeriodTotals, NoCurrentPeriodBeepsChangesNothingAndKeepsTheChangeAsUnsaved) {
  post(1, 1, 100);
  for (int p : {0, 13, -1}) {
    const std::string before = LQM::mydf.StringValue(true);
    // The beep count and the unsaved flag are set back on each pass, since the pass before leaves
    // both set and would hide a missing beep or flag.
    host.beeps = 0;
    LQM::period = p;
    LQM::numentries = 1;
    LQM::unsavedchange = false;
    EXPECT_EQ(LQM::savethemonth(), LQM::Saved::Kept);
    EXPECT_TRUE(LQM::unsavedchange);  // a kept change is one the file lacks, for the close to ask about
    EXPECT_TRUE(LQM::hasUnsavedWork());
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(LQM::mydf.StringValue(true), before);
  }
  EXPECT_EQ(repaints, 0);
  EXPECT_FALSE(fs::exists(LQM::thedocfolderitem));
}

}  // namespace
