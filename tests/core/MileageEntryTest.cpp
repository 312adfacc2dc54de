// What the mileage entry dialog decides without its window: cell values, the key filter, the
// Tab walk, the checks, the change test and the save of a period's day rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MileageEntry.h"
#include "core/Totals.h"
#include "tests/core/LedgerFixture.h"
#include "tests/core/LocaleSeparators.h"

namespace {

using Cells = LQM::MileageDayCells;

// Tests here run against the ledger in LQM::mydf, which they fill directly or through
// miles(period, day, business, charitable, medical). Periods and days count from 1 in those calls,
// but the stored arrays count from 0 and give each period 31 day slots, so day d of period p is
// mileage((p - 1) * 31 + d - 1).
class MileageEntry : public LedgerTest {
 protected:
  // The rows a period shows, all empty (no mileage yet).
  static std::vector<Cells> blank(int p) { return LQM::mileagedayrows(p); }
};

TEST_F(MileageEntry, RowsShowEveryDayOfTheMonthFromTheDocument) {
  LQM::mydf.fiscalstartoffset() = 1;  // period 1 is February 2009, period 12 January 2010
  EXPECT_EQ(blank(1).size(), 28u);
  EXPECT_EQ(blank(2).size(), 31u);
  // With the start offset still 1, a fiscal year takes its number from the calendar year it ends
  // in: period 1 of 2013 is February 2012, a leap month.
  LQM::mydf.fiscalyear() = 2013;  // February 2012 has 29 days
  EXPECT_EQ(blank(1).size(), 29u);
  miles(2, 4, 12, 0, 7);
  // Slot 31 + 3 is period 2, day 4, the same day miles() has just filled, so both land in rows[3].
  LQM::mydf.mileage(31 + 3).destination().Set("Depot");
  const auto rows = blank(2);
  EXPECT_EQ(rows[3].destination, "Depot");
  EXPECT_EQ((std::vector<std::string>{rows[3].business, rows[3].charitable, rows[3].medical}),
            (std::vector<std::string>{"12", "0", "7"}));
  // A day with no mileage shows a zero in its cell, not an empty text.
  EXPECT_EQ(rows[0].business, "0");
}

TEST_F(MileageEntry, TotalsRowsAndBannerShowTheStoredTotalsAndUnit) {
  // The per-period arrays count from 0, so index 2 is period 3. The month's 120 is left out of the
  // to-date figure on purpose: the rows show 120 and 0, which proves they read the stored totals
  // and add nothing up.
  LQM::mydf.totmiles_business(2) = 120;
  LQM::mydf.totmilestodate_medical(2) = 9;
  const auto rows = LQM::mileagetotalsrows(3);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::array<std::string, 5>{"", "Total Mileage This Month", "120", "0", "0"}));
  EXPECT_EQ(rows[1], (std::array<std::string, 5>{"", "Total Mileage To-Date", "0", "0", "9"}));
  EXPECT_EQ(LQM::mileagebannertext(3), "March 2010 Mileage (mi) Dialog");
  LQM::mydf.mileageunit() = 1;
  EXPECT_EQ(LQM::mileagebannertext(3), "March 2010 Mileage (km) Dialog");
}

// A distance is read as the user's locale writes numbers: "1.250" under German could be 1250 or
// 1.25 and is no distance, "12,5" under French is 13, never 125 nor 1.
TEST_F(MileageEntry, DistanceCellsCountWholeNumbersFromZeroTo9999AndRoundAFraction) {
  // An empty optional means the text is no distance, which differs from 0, the value of an empty
  // or blank cell. The range applies after rounding: 9999.4 becomes 9999 and passes, while 9999.5
  // becomes 10000 and is refused.
  const struct {
    const char* text;
    std::optional<std::int32_t> english, german, french;
  } cases[] = {
      {"", 0, 0, 0},
      {"   ", 0, 0, 0},
      {"0", 0, 0, 0},
      {"0012", 12, 12, 12},
      {" 7 ", 7, 7, 7},
      {"9999", 9999, 9999, 9999},
      {"10000", {}, {}, {}},
      {"-1", {}, {}, {}},
      {"+5", 5, 5, 5},  // a leading plus, as people write it
      {"12a", {}, {}, {}},
      {"abc", {}, {}, {}},
      {"1 2", {}, {}, {}},
      {"12.5", 13, 13, 13},
      {"12,5", {}, 13, 13},
      {"12.49", 12, 12, 12},
      {"12.", 12, 12, 12},
      {".5", 1, 1, 1},
      {"9999.4", 9999, 9999, 9999},
      {"9999.5", {}, {}, {}},
      {"1.2.3", {}, {}, {}},
      {"1,250", 1250, {}, {}},
      {"1.250", 1, {}, {}},
      {"1 250", {}, 1250, 1250},
      {"1.250,5", {}, 1251, 1251},
      {"99999999999999999999999", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    host.locale = testlocale::kEnglish;
    EXPECT_EQ(LQM::mileagedistance(c.text), c.english);
    host.locale = testlocale::kGerman;
    EXPECT_EQ(LQM::mileagedistance(c.text), c.german);
    // French comes last and stays set after the loop. The rounding checks below depend on it,
    // since "12,5" has no value under English.
    host.locale = testlocale::kFrench;
    EXPECT_EQ(LQM::mileagedistance(c.text), c.french);
  }
  // The cell shows what a fraction counts as once its edit has ended, and says so; any other text stays.
  const std::optional<LQM::DistanceRounding> rounded = LQM::roundeddistance("12,5");
  ASSERT_TRUE(rounded);
  EXPECT_EQ(rounded->text, "13");
  EXPECT_EQ(rounded->note, "Distances are whole numbers: \"12,5\" is taken as 13.");
  EXPECT_EQ(LQM::roundeddistance("0012,4")->text, "12");
  // Only a fraction causes a rewrite. A whole number keeps its text, leading zeros included, and
  // so does a text with no value: "9999,5" would round to 10000, and "1.250" is ambiguous here.
  EXPECT_EQ(LQM::roundeddistance("0012"), std::nullopt);
  EXPECT_EQ(LQM::roundeddistance("9999,5"), std::nullopt);
  EXPECT_EQ(LQM::roundeddistance("1.250"), std::nullopt);
}

// Column 0 is the day, where a typed digit is refused but a backspace passes. Letters pass even in
// the distance columns 2 to 4, because those cells are judged when their edit ends, by
// mileagecellerror.
TEST_F(MileageEntry, KeyFilterLeavesEveryCellButTheDayToItsOwnRules) {
  const struct {
    int col;
    const char* key;
    bool refused;
  } cases[] = {
      {2, "7", false},    {3, "a", false},    {4, "-", false},    {4, ".", false},
      {2, ",", false},    {2, "\b", false},   {3, "\r", false},   {4, "\x1b", false},
      {2, "\x1c", false}, {2, "\x1f", false}, {2, "\x03", false}, {1, "z", false},
      {1, "é", false},    {1, "\b", false},   {0, "5", true},     {0, "\b", false},
  };
  for (const auto& c : cases) {
    // The key is traced as its first byte's number because several are control characters; the
    // cast keeps the lead byte of "é" from showing as negative where char is signed.
    SCOPED_TRACE(std::to_string(c.col) + " key " + std::to_string(static_cast<unsigned char>(c.key[0])));
    EXPECT_EQ(LQM::mileagekeyrefused(c.col, c.key), c.refused);
  }
}

// With 28 rows the walk has 28 * 4 = 112 stops. Forward from the last one, row 27 column 4, it
// returns to row 0 column 1, and backward it does the reverse. The day column is not on the walk,
// so it yields no target in either direction.
TEST_F(MileageEntry, TabWalksColumnsOneToFourInReadingOrderAndWraps) {
  using Cell = std::optional<std::pair<int, int>>;
  const struct {
    int row, col;
    bool back;
    Cell to;
  } cases[] = {
      {0, 1, false, Cell{{0, 2}}}, {0, 4, false, Cell{{1, 1}}}, {27, 4, false, Cell{{0, 1}}},
      {3, 2, true, Cell{{3, 1}}},  {3, 1, true, Cell{{2, 4}}},  {0, 1, true, Cell{{27, 4}}},
      {5, 0, false, std::nullopt}, {5, 0, true, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LQM::mileagetabtarget(c.row, c.col, c.back, 28), c.to) << c.row << "," << c.col << " back " << c.back;
}

TEST_F(MileageEntry, EndOfACellsEditChecksItsValue) {
  EXPECT_EQ(LQM::mileagecellerror(2, "10000"),
            "Error: The distance \"10000\" is out of range: distances run from 0 to 9999. Please fix.");
  EXPECT_EQ(LQM::mileagecellerror(3, "x1"),
            "Error: The distance \"x1\" has \"x\" before the number. Write its digits alone, like 1234. Please fix.");
  EXPECT_EQ(LQM::mileagecellerror(4, ""), std::nullopt);
  // The message quotes only the first 36 characters and an ellipsis, yet gives the full count of
  // 51.
  EXPECT_EQ(LQM::mileagecellerror(1, std::string(51, 'd')), "Error: The destination holds at most 50 characters: \"" +
                                                                std::string(36, 'd') +
                                                                "\u2026\" has 51. Please "
                                                                "fix.");
  EXPECT_EQ(LQM::mileagecellerror(1, std::string(50, 'd')), std::nullopt);
}

// Days are checked from the top down. Within a day the order is destination length, then
// distances, then a blank destination beside some mileage; the steps below add faults to one day
// to show each taking precedence.
TEST_F(MileageEntry, CheckReportsTheFirstFailingCheckOfTheFirstFaultyDay) {
  std::vector<Cells> rows(5, Cells{"", "0", "0", ""});
  rows[0] = {"   ", "5", "0", "0"};  // blanks are no empty destination
  rows[1] = {"", "0", "", "0"};      // empty with no mileage passes
  EXPECT_EQ(LQM::checkthemileagedata(rows), std::nullopt);

  // Two days are faulty now, and the earlier is reported. The row in the result counts from 0, so
  // 3 is day 4.
  rows[3] = {"", "1", "0", "0"};
  rows[4] = {std::string(51, 'd'), "0", "0", "0"};
  auto problem = LQM::checkthemileagedata(rows);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->row, 3);
  EXPECT_EQ(problem->message, LQM::kDestinationBlankStr);

  rows[3] = {"", "1", "0", "12345"};  // a bad distance is reported before the blank destination
  problem = LQM::checkthemileagedata(rows);
  EXPECT_EQ(problem->message,
            "Error: The distance \"12345\" is out of range: distances run from 0 to 9999. Please fix.");
  rows[3] = {std::string(51, 'd'), "1", "0", "12345"};  // and the length before the distances
  problem = LQM::checkthemileagedata(rows);
  EXPECT_EQ(problem->row, 3);
  EXPECT_EQ(problem->message, LQM::destinationtoolongmessage(rows[3].destination));
}

TEST_F(MileageEntry, ChangeTestComparesValuesNotTexts) {
  miles(4, 2, 12);
  LQM::mydf.mileage(3 * 31 + 1).destination().Set("Bank");
  std::vector<Cells> rows = blank(4);
  EXPECT_FALSE(LQM::hasmileagedatachanged(4, rows));
  // Both edits alter only the text: "0012" is still the stored 12, and an empty cell equals the
  // stored 0.
  rows[1].business = "0012";
  rows[0].medical = "";
  EXPECT_FALSE(LQM::hasmileagedatachanged(4, rows));
  rows[1].business = "11.5";  // counts as the 12 stored
  EXPECT_FALSE(LQM::hasmileagedatachanged(4, rows));
  const struct {
    const char* what;
    void (*edit)(Cells&);
  } changes[] = {
      {"destination", [](Cells& c) { c.destination = "bank"; }},
      {"distance", [](Cells& c) { c.charitable = "1"; }},
      {"a text with no value", [](Cells& c) { c.medical = "abc"; }},
  };
  for (const auto& c : changes) {
    // Each change starts from a fresh copy that compares as unchanged, so a detected difference
    // can come only from that one edit. The destination case differs from "Bank" in letter case
    // alone.
    std::vector<Cells> edited = rows;
    c.edit(edited[1]);
    EXPECT_TRUE(LQM::hasmileagedatachanged(4, edited)) << c.what;
  }
  miles(4, 31, 99);  // April has 30 days: day 31 is never compared
  EXPECT_FALSE(LQM::hasmileagedatachanged(4, rows));
}

TEST_F(MileageEntry, SavingWritesTheDaysAndRefiguresEveryPeriod) {
  LQM::period = 2;  // the main window's period, not the one saved
  LQM::mydf.mileagebusinessrate(3) = 0.5;
  miles(1, 1, 10);
  miles(4, 31, 77);  // past April's end: kept and counted as before
  LQM::mydf.mileage(3 * 31 + 30).destination().Set("Kept");
  LQM::mydf.mileage(3 * 31).mileageexpansionstr().Set("reserved");
  // April yields 30 rows, so the save is handed nothing for day 31 and must leave that slot alone.
  std::vector<Cells> rows = blank(4);
  // "2.5" is stored as 3 and the empty medical cell as 0, by the same reading the cells use.
  rows[0] = {"Bank run", "0012", "2.5", ""};
  rows[29] = {"Café", "8", "0", "4"};
  LQM::storemonthlymileage(4, rows);

  const auto first = std::as_const(LQM::mydf).mileage(3 * 31);
  EXPECT_EQ(first.destination().Get(), "Bank run");
  EXPECT_EQ(first.miles_business().get(), 12);
  EXPECT_EQ(first.miles_charitable().get(), 3);
  EXPECT_EQ(first.miles_medical().get(), 0);
  EXPECT_EQ(first.mileageexpansionstr().Get(), "reserved");
  EXPECT_EQ(LQM::mydf.mileage(3 * 31 + 29).destination().Get(), "Café");
  EXPECT_EQ(LQM::mydf.mileage(3 * 31 + 30).destination().Get(), "Kept");
  EXPECT_EQ(LQM::mydf.totmiles_business(3), 12 + 8 + 77);
  // Period 1's 10 comes in through the running total, giving 107. Later periods have no mileage,
  // so period 12 at index 11 carries the same figure.
  EXPECT_EQ(LQM::mydf.totmilestodate_business(3), 10 + 12 + 8 + 77);
  EXPECT_EQ(LQM::mydf.totmilestodate_business(11), 10 + 12 + 8 + 77);
  // Amounts are in cents: 97 business units at 0.5 make 48.50, or 4850. The total below equals it
  // because the charitable and medical units have no rate set here.
  EXPECT_EQ(periodtotal(4, LQM::row::kMileageBusiness), 4850);
  EXPECT_EQ(periodtotal(4, LQM::row::kMileageTotal), 4850);
  // Saving period 4 must not move the main window's totals to that period. Through period 2 there
  // are only period 1's 10 units, which have no rate, so the amount stays 0 although period 4 now
  // holds 4850.
  EXPECT_EQ(LQM::totals[LQM::row::kMileageTotal], 0);  // year to date of period 2
}

}  // namespace
