// Damage inside a document's entries and totals: found as the file is read, named in one
// message, kept as the file stores it, and what the damaged entries stood for in the totals kept
// through later edits until the user mends or deletes them.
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
  // Reads the document file into mydf as File > Open does, its damaged months keeping their
  // totals, with August current.
  LQM::DocumentDamage openbooks() {
    LQM::DocumentDamage damage;
    EXPECT_EQ(LQM::readDocumentFile(LQM::mydf, &damage), LQM::ReadRefusal::None);
    LQM::keepdamagedtotals(LQM::mydf, damage);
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
            "your records, then modify or delete them. Until then their month keeps the totals the file stores, "
            "changed only by what you add, modify or delete.");
  // The list shows the stored day, account and amount; the totals are the stored ones, 3.19 in
  // Other Taxable Income.
  const std::string row = LQM::getstufftextline(LQM::mydf, kDamagedPeriod, kDamagedRow, false, true, false);
  EXPECT_EQ(row.substr(0, 13), "-1515870796  ");
  EXPECT_NE(row.find("-1515870749-I"), std::string::npos) << row;
  EXPECT_NE(row.find("-15,158,710.78"), std::string::npos) << row;
  EXPECT_EQ(LQM::periodTotal(kDamagedPeriod, 70), lqtest::kDamagedCents);
}

// An entry added to the damaged month moves the totals by its own figures only, and the save
// writes the damaged entry back byte for byte. Once the user deletes the damaged entry, or
// modifies it into a sound one, the month's totals are its entries' sums again.
TEST_F(EntryDamage, AnEditKeepsWhatTheDamagedEntryStoodForUntilTheUserMendsOrDeletesIt) {
  const std::pair<const char*, std::function<void()>> words[] = {
      {"deleted", [] { LQM::deletetheselecteditem(kDamagedRow); }},
      {"modified",
       [] {
         const auto r =
             LQM::saveentry({"17", "Interest", "Bank", "70", "3.19", "0.00", "0.00"}, true, kDamagedRow, false);
         ASSERT_EQ(r.outcome, LQM::EntrySaveOutcome::Saved);
       }},
  };
  for (const auto& [word, act] : words) {
    SCOPED_TRACE(word);
    const std::string image = lqtest::writeDamagedAugust(LQM::thedocfolderitem);
    openbooks();
    LQM::ChartSums want = storedtotals(kDamagedPeriod);

    ASSERT_TRUE(LQM::handleimportedline("20\tSale\tCash\t068\t\t10.00\t0.50\t0.00"));
    ASSERT_EQ(LQM::savethemonth(true), 1);
    for (int a : {68, LQM::row::kTaxableIncomeTotal, LQM::row::kTotalIncome, LQM::row::kTaxableProfit}) want[a] += 1000;
    want[LQM::row::kTax1TakenIn] += 50;
    EXPECT_EQ(storedtotals(kDamagedPeriod), want);
    EXPECT_EQ(damagedentrybytes(written()), damagedentrybytes(image));

    act();
    const LQM::ChartSums sums = LQM::periodEntrySums(LQM::mydf, kDamagedPeriod, LQM::numentries).rows;
    EXPECT_EQ(storedtotals(kDamagedPeriod), sums);
    EXPECT_EQ(sums[70], std::string(word) == "deleted" ? 0 : lqtest::kDamagedCents);
    // No damaged entry left: a later edit keeps nothing of the old totals.
    ASSERT_EQ(LQM::savethemonth(false), 1);
    EXPECT_EQ(storedtotals(kDamagedPeriod), sums);
  }
}

// Stored totals that disagree with sound entries are named, and the next edit of their month
// works them out from the entries.
TEST_F(EntryDamage, TotalsThatDisagreeWithSoundEntriesAreNamedAndWorkedOutAgain) {
  LQM::mydf.fiscalyear() = 2009;
  add({5, "Rent", "", 42, 120000}, 3);
  setperiod(3);
  ASSERT_EQ(LQM::savethemonth(false), 1);
  LQM::mydf.currtotals(LQM::getctindex(3, 42)) = 999;
  ASSERT_EQ(LQM::saveeverything(), 1);

  const LQM::DocumentDamage damage = openbooks();
  ASSERT_EQ(damage.periods.size(), 1u);
  EXPECT_EQ(damage.periods[0].period, 3);
  EXPECT_TRUE(damage.periods[0].rows.empty());
  EXPECT_TRUE(damage.periods[0].totalsdisagree);
  const std::string message = LQM::damagemessage(damage, LQM::mydf, "Books.LQ8");
  EXPECT_NE(message.find("\nMarch 2009: totals that disagree with its entries\n"), std::string::npos);
  EXPECT_EQ(message.find("entries named"), std::string::npos);
  EXPECT_NE(message.find("Totals that disagree with sound entries are worked out from the entries again"),
            std::string::npos);

  setperiod(3);
  EXPECT_EQ(LQM::periodTotal(3, 42), 999);  // shown as stored
  ASSERT_EQ(LQM::savethemonth(false), 1);
  EXPECT_EQ(LQM::periodTotal(3, 42), 120000);
}

// Every road by which the program writes entries and totals leaves a document that reads
// without a word: imported and typed edges, copies into other months, an entry on a chart row
// that takes no postings (as a converted version-7 document holds), mileage costs, and a month
// whose sums pass what an int32 total holds.
TEST_F(EntryDamage, DocumentsTheProgramWritesReadWithoutAWord) {
  LQM::mydf.fiscalyear() = 2012;  // February has 29 days
  LQM::mydf.mileagebusinessrate(1) = 0.555;
  miles(2, 29, 120);
  setperiod(2);
  for (const char* l : {"29\tLast day\t\t042\t\t999,999.99\t-999,999.99\t999,999.99",
                        "31\tBrought to the 29th\tVisa\t070\t\t-999,999.99\t0.00\t0.00"})
    ASSERT_TRUE(LQM::handleimportedline(l));
  ASSERT_EQ(LQM::savethemonth(false), 1);
  ASSERT_EQ(LQM::MoveOrCopySelectedItemTo(1, 4, 1), 1);  // a copy into April
  setperiod(12);
  add({31, "Stray", "", 51, 7700, 100}, 12);
  for (int k = 0; k < 1000 - 1; ++k) add({1, "", "", 68, 99999999, 99999999}, 12);
  ASSERT_EQ(LQM::savethemonth(false), 1);
  ASSERT_EQ(LQM::saveeverything(), 1);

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
