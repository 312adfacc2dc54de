// Damage inside a document's entries and totals: found as the file is read, named in one
// message and kept as the file stores it until the user first changes a damaged month, whose
// totals are then worked out from its entries as they stand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/EntryDamage.h"
#include "core/EntryDialog.h"
#include "core/MileageTotals.h"
#include "support/DamagedBooks.h"
#include "tests/core/LedgerFixture.h"

namespace {

using lqtest::kDamagedPeriod;
using lqtest::kDamagedRow;

class EntryDamage : public LedgerTest {
 protected:
  // Reads the document file into mydf as File > Open does, with August current.
  LQM::DocumentDamage openbooks() {
    LQM::DocumentDamage damage;
    EXPECT_EQ(LQM::readDocumentFile(LQM::mydf, &damage), LQM::ReadRefusal::None);
    setperiod(kDamagedPeriod);
    return damage;
  }
  static LQM::ChartSums storedtotals(int p) {
    LQM::ChartSums t{};
    for (int a = 0; a < 108; ++a) t[a] = LQM::periodTotal(p, a);
    return t;
  }
  std::string damagedentrybytes(const std::string& image) const {
    return image.substr(lqtest::damagedEntryOffset(), 100);
  }
};

// The file: every byte as stored, and one message naming August's third entry and its
// totals, saying the figures shown are the file's.
TEST_F(EntryDamage, TheDamagedEntryIsNamedInOneMessageAndShownAsStored) {
  const std::string image = lqtest::writeDamagedAugust(LQM::thedocfolderitem);
  const LQM::DocumentDamage damage = openbooks();
  EXPECT_TRUE(LQM::mydf.StringValue(true) == image);

  EXPECT_EQ(LQM::damagemessage(damage, LQM::mydf, "/books/Acme.LQ8"),
            "The document \"/books/Acme.LQ8\" is damaged in these months:\n"
            "\n"
            "August 2009: entry 3; totals that disagree with its entries\n"
            "\n"
            "The figures shown are the file's, as it stores them: nothing has been changed or left out. The "
            "entries named hold a day, kind, account or amount that no entry can have; please check them against "
            "your records, then modify or delete them. When one of these months first changes (an entry added, "
            "modified, deleted, moved, copied, recurred, imported or sorted), its totals are worked out from its "
            "entries as they then stand, each amount as stored.");
  // The list shows the stored day, account and amount; the totals are the stored ones, 3.19 in
  // Other Taxable Income.
  const std::string row = LQM::getstufftextline(LQM::mydf, kDamagedPeriod, kDamagedRow, false, true, false);
  EXPECT_EQ(row.substr(0, 13), "-1515870796  ");
  EXPECT_NE(row.find("-1515870749-I"), std::string::npos) << row;
  EXPECT_NE(row.find("-15,158,710.78"), std::string::npos) << row;
  EXPECT_EQ(LQM::periodTotal(kDamagedPeriod, 70), lqtest::kDamagedCents);
}

// The chart's rows an entry can be posted to, spelled out here rather than asked of the program.
bool isexpenserow(int a) { return (a >= 1 && a <= 50) || (a >= 54 && a <= 63); }
bool isincomerow(int a) { return (a >= 68 && a <= 77) || (a >= 81 && a <= 90); }

// The 108 totals of period p as its used entries in df add up: each amount in its account's row
// and its taxes in the tax rows of its side, an entry on any other row in none; then the subtotals.
// No mileage is logged, so the mileage cost rows are 0.
LQM::ChartSums sumofentries(const BigDataFork& df, int p) {
  LQM::ChartSums t{};
  for (int i = 0; i < 1000; ++i) {
    const auto e = df.stuff(LQM::getstuffindex(p, i));
    const int a = e.theaccount();
    if (e.thetype() == 0 || !(isexpenserow(a) || isincomerow(a))) continue;
    t[a] += e.theamount();
    t[isincomerow(a) ? 96 : 97] += e.thetax1();
    t[isincomerow(a) ? 99 : 100] += e.thetax2();
  }
  auto sum = [&t](int first, int last) {
    std::int64_t s = 0;
    for (int a = first; a <= last; ++a) s += t[a];
    return s;
  };
  t[51] = sum(1, 50);
  t[64] = sum(54, 63);
  t[65] = t[51] + t[64];
  t[78] = sum(68, 77);
  t[91] = sum(81, 90);
  t[92] = t[78] + t[91];
  t[94] = t[78] - t[51];
  return t;
}

// Whether some used entry of period p in the file image holds exactly the 100 bytes given.
bool holdsentry(const std::string& image, int p, const std::string& bytes) {
  for (int i = 0; i < 1000; ++i) {
    const std::size_t at = lq::record::bdf::kStuff + 100 * static_cast<std::size_t>(LQM::getstuffindex(p, i));
    if (image.compare(at, 100, bytes) == 0) return true;
  }
  return false;
}

// The sound August damaged each way the open names, with Rent's day made 40 besides, so that
// another damaged entry remains whatever becomes of Interest. Opening names both and changes
// nothing; then Interest is mended, deleted or moved to September, or an entry is added beside
// it. After each road every one of the twelve months' 108 totals, in memory and in the file
// written, and the year's rows are what the entries add up to; Rent's damaged bytes are written
// back as they were, and reading the file again finds no totals that disagree.
TEST_F(EntryDamage, AChangedDamagedMonthsTotalsAreItsEntriesSums) {
  using Entry = ONEENTRYRef;
  const struct {
    const char* way;
    std::function<void(Entry)> damage;  // done to Interest; null for the stored totals
  } ways[] = {
      {"amount", [](Entry e) { e.theamount() = e.theamount() | (1 << 30); }},  // 10,737,421.43
      {"account outside the chart", [](Entry e) { e.theaccount() = 326; }},
      {"account of a heading", [](Entry e) { e.theaccount() = 67; }},
      {"account of a subtotal", [](Entry e) { e.theaccount() = 78; }},
      {"account of a tax row", [](Entry e) { e.theaccount() = 96; }},
      {"day", [](Entry e) { e.theday() = 32; }},
      {"kind", [](Entry e) { e.thetype() = 7; }},
      {"stored totals", nullptr},
  };
  const struct {
    const char* road;
    std::function<void()> take;
  } roads[] = {
      {"mended",
       [] {
         const auto r = LQM::saveentry({"17", "Interest", "Bank", "70", "3.19", "0.00", "0.00"}, true, 2, false);
         ASSERT_EQ(r.outcome, LQM::EntrySaveOutcome::Saved);
       }},
      {"deleted", [] { LQM::deletetheselecteditem(2); }},
      {"moved to September", [] { ASSERT_EQ(LQM::MoveOrCopySelectedItemTo(0, 9, 2), -1); }},
      {"left beside a new entry",
       [] {
         const auto r = LQM::saveentry({"20", "Sale", "Cash", "68", "10.00", "0.50", "0.00"}, false, -1, false);
         ASSERT_EQ(r.outcome, LQM::EntrySaveOutcome::Saved);
       }},
  };
  for (const auto& w : ways) {
    for (const auto& r : roads) {
      SCOPED_TRACE(std::string(w.way) + ", " + r.road);
      lqtest::writeSoundAugust(LQM::thedocfolderitem);
      LQM::mydf.stuff(LQM::getstuffindex(kDamagedPeriod, 0)).theday() = 40;  // Rent
      if (w.damage)
        w.damage(LQM::mydf.stuff(LQM::getstuffindex(kDamagedPeriod, kDamagedRow)));
      else
        LQM::mydf.currtotals(LQM::getctindex(kDamagedPeriod, 70)) += 100000;
      const std::string image = LQM::mydf.StringValue(true);
      ASSERT_TRUE(lq::writeFileWhole(LQM::thedocfolderitem, image));
      const std::string rent = image.substr(
          lq::record::bdf::kStuff + 100 * static_cast<std::size_t>(LQM::getstuffindex(kDamagedPeriod, 0)), 100);

      const LQM::DocumentDamage damage = openbooks();
      ASSERT_EQ(damage.periods.size(), 1u);
      const std::vector<std::int32_t> named = w.damage ? std::vector<std::int32_t>{0, 2} : std::vector<std::int32_t>{0};
      EXPECT_EQ(damage.periods[0].rows, named);
      if (!w.damage) {
        EXPECT_TRUE(damage.periods[0].totalsdisagree);
      }
      EXPECT_TRUE(LQM::mydf.StringValue(true) == image);  // opening changes nothing

      r.take();
      const std::string file = written();
      ASSERT_EQ(file.size(), lq::record::bdf::kSize);
      LQM::ChartSums year{};
      for (int p = 1; p <= 12; ++p) {
        const LQM::ChartSums sums = sumofentries(LQM::mydf, p);
        for (int a = 0; a < 108; ++a) {
          const std::size_t t = LQM::getctindex(p, a);
          ASSERT_EQ(LQM::periodTotal(p, a), sums[a]) << "period " << p << " row " << a;
          ASSERT_EQ(lqtest::i32At(file, 2352 + 4 * t), sums[a]) << "period " << p << " row " << a;
          year[a] += sums[a];
        }
      }
      EXPECT_EQ(LQM::sumtotalstodate(12), year);
      EXPECT_TRUE(holdsentry(file, kDamagedPeriod, rent));

      BigDataFork reread;
      LQM::DocumentDamage after;
      ASSERT_EQ(LQM::readDocumentFile(reread, &after), LQM::ReadRefusal::None);
      for (const LQM::DamagedPeriod& d : after.periods) EXPECT_FALSE(d.totalsdisagree) << d.period;
    }
  }
}

// Stored totals that disagree with sound entries are named, and the next edit of their month
// works them out from the entries.
TEST_F(EntryDamage, TotalsThatDisagreeWithSoundEntriesAreNamedAndWorkedOutAgain) {
  LQM::mydf.fiscalyear() = 2009;
  add({5, "Rent", "", 42, 120000}, 3);
  setperiod(3);
  ASSERT_TRUE(LQM::rebuildMonthTotals());
  LQM::mydf.currtotals(LQM::getctindex(3, 42)) = 999;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);

  const LQM::DocumentDamage damage = openbooks();
  ASSERT_EQ(damage.periods.size(), 1u);
  EXPECT_EQ(damage.periods[0].period, 3);
  EXPECT_TRUE(damage.periods[0].rows.empty());
  EXPECT_TRUE(damage.periods[0].totalsdisagree);
  const std::string message = LQM::damagemessage(damage, LQM::mydf, "Books.LQ8");
  EXPECT_NE(message.find("\nMarch 2009: totals that disagree with its entries\n"), std::string::npos);
  EXPECT_EQ(message.find("entries named"), std::string::npos);
  EXPECT_NE(message.find("When one of these months first changes"), std::string::npos);

  setperiod(3);
  EXPECT_EQ(LQM::periodTotal(3, 42), 999);  // shown as stored
  ASSERT_TRUE(LQM::rebuildMonthTotals());
  EXPECT_EQ(LQM::periodTotal(3, 42), 120000);
}

// Every road by which the program writes entries and totals leaves a document that reads
// without a word: imported and typed edges, copies into other months, mileage costs, and a month
// whose sums pass what an int32 total holds.
TEST_F(EntryDamage, DocumentsTheProgramWritesReadWithoutAWord) {
  LQM::mydf.fiscalyear() = 2012;  // February has 29 days
  LQM::mydf.mileagebusinessrate(1) = 0.555;
  miles(2, 29, 120);
  setperiod(2);
  for (const char* l : {"29\tLast day\t\t042\t\t999,999.99\t-999,999.99\t999,999.99",
                        "31\tBrought to the 29th\tVisa\t070\t\t-999,999.99\t0.00\t0.00"})
    ASSERT_TRUE(LQM::handleimportedline(l));
  ASSERT_TRUE(LQM::rebuildMonthTotals());
  ASSERT_EQ(LQM::MoveOrCopySelectedItemTo(1, 4, 1), 1);  // a copy into April
  setperiod(12);
  add({31, "Last", "", 90, 7700, 100}, 12);
  for (int k = 0; k < 1000 - 1; ++k) add({1, "", "", 68, 99999999, 99999999}, 12);
  ASSERT_TRUE(LQM::rebuildMonthTotals());
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);

  LQM::DocumentDamage damage;
  ASSERT_EQ(LQM::readDocumentFile(LQM::mydf, &damage), LQM::ReadRefusal::None);
  EXPECT_TRUE(damage.none());
  EXPECT_EQ(LQM::damagemessage(damage, LQM::mydf, "Books.LQ8"), "");
}

// Each month says what it holds; a long list of entries is cut short, so that even a document
// damaged throughout keeps to what a message box can show. Months are named by the document
// read, not the one open.
TEST_F(EntryDamage, MessageNamesEachMonthBriefly) {
  auto rowsupto = [](int n) {
    std::vector<std::int32_t> rows;
    for (int r = 0; r < n; ++r) rows.push_back(r);
    return rows;
  };
  BigDataFork lastyear;
  lastyear.fiscalyear() = 2010;
  lastyear.fiscalstartoffset() = 6;  // July 2009 to June 2010
  const struct {
    LQM::DamagedPeriod period;
    const char* line;
  } cases[] = {
      {{1, {2}, -1, false}, "July 2009: entry 3"},
      {{2, {2, 6}, -1, false}, "August 2009: entries 3 and 7"},
      {{3, rowsupto(6), -1, false}, "September 2009: entries 1, 2, 3, 4, 5 and 6"},
      {{4, rowsupto(1000), -1, true},
       "October 2009: entries 1, 2, 3, 4, 5 and 995 more; totals that disagree with its entries"},
      {{12, {}, 4, false}, "June 2010: an empty slot before entry 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string message = LQM::damagemessage({{c.period}}, lastyear, "Old.LQ8");
    EXPECT_NE(message.find(std::string("\n\n") + c.line + "\n\n"), std::string::npos) << message;
    EXPECT_EQ(message.find("entries named") != std::string::npos, !c.period.rows.empty());
    EXPECT_EQ(message.find("An entry may be missing") != std::string::npos, c.period.rowafterfreeslot >= 0);
  }
  EXPECT_EQ(LQM::damagemessage({}, lastyear, "Old.LQ8"), "");

  LQM::DocumentDamage throughout;
  for (int p = 1; p <= 12; ++p) throughout.periods.push_back({p, rowsupto(1000), 0, true});
  EXPECT_LT(LQM::damagemessage(throughout, lastyear, "Old.LQ8").size(), 2000u);
}

}  // namespace
