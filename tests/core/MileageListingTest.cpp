// The mileage listing: its title, day rows and totals lines in the text and tab-delimited forms,
// the file's lines and the printed page's layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MileageListing.h"
#include "core/MileageTotals.h"
#include "core/TextHelpers.h"
#include "tests/core/LedgerFixture.h"

namespace {

class MileageListing : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    LQM::mydf.compname().Set("Acme Tools");
  }
  static void day(int p, int d, const std::string& destination, std::int32_t b, std::int32_t c, std::int32_t m) {
    miles(p, d, b, c, m);
    LQM::mydf.mileage((p - 1) * 31 + d - 1).destination().Set(destination);
  }
  // Period 2 (February 2010, 28 days) with all three kinds, and mileage in period 1 before it.
  static void february() {
    day(1, 3, "January trip", 100, 0, 0);
    day(2, 5, "Client visit", 12, 0, 3);
    day(2, 9, "Charity run", 0, 40, 0);
    day(2, 20, "Hospital", 0, 0, 25);
    LQM::refigureallmileage();
  }
  // The 1-based column of a text row.
  static char col(const std::string& row, int c) { return row.at(static_cast<std::size_t>(c - 1)); }
};

TEST_F(MileageListing, TextFileOfAPeriodWithAllThreeKinds) {
  february();
  const auto lines = LQM::mileagelistinglines(0, 2, "2/3/10");
  ASSERT_EQ(lines.size(), 36u);  // 4 header lines, 28 days, 2 empty lines, 2 totals
  EXPECT_EQ(lines[0], "Mileage for: February 2010, Acme Tools, Printed: 2/3/10");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], LQM::kMileageHeading);
  EXPECT_EQ(lines[3], LQM::kMileageDashes);
  EXPECT_EQ(LQM::kMileageHeading.size(), 92u);
  EXPECT_EQ(LQM::kMileageDashes.size(), 92u);
  EXPECT_EQ(lines[4 + 4],
            "  5   Client visit" + std::string(38, ' ') + "   " + "        12" + "   " + "         0" + "         3");
  EXPECT_EQ(lines[4 + 8].substr(59), "         0           40         0");
  EXPECT_EQ(lines[4 + 19].substr(59), "         0            0        25");
  EXPECT_EQ(lines[32], "");
  EXPECT_EQ(lines[33], "");
  EXPECT_EQ(lines[34], "                                Total Mileage This Month           12           40        28");
  EXPECT_EQ(lines[35], "                                   Total Mileage To-Date          112           40        28");
  for (std::size_t i = 4; i < 32; ++i) EXPECT_EQ(lines[i].size(), 92u) << i;

  // A day without mileage: its number in columns 1-3 and a 0 in columns 69, 82 and 92.
  const std::string empty = lines[4];
  for (int c = 1; c <= 92; ++c) {
    const char want = c == 3 ? '1' : (c == 69 || c == 82 || c == 92) ? '0' : ' ';
    EXPECT_EQ(col(empty, c), want) << c;
  }
}

TEST_F(MileageListing, TabDelimitedFileKeepsTheHeadingButNoDashes) {
  february();
  const auto lines = LQM::mileagelistinglines(1, 2, "2/3/10");
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[2], LQM::kMileageHeading);
  EXPECT_EQ(lines[3], "1\t\t0\t0\t0\t");
  EXPECT_EQ(lines[3 + 4], "5\tClient visit\t12\t0\t3\t");
  EXPECT_EQ(lines[3 + 19], "20\tHospital\t0\t0\t25\t");
  EXPECT_EQ(lines[33], "-\tTotal Mileage This Month\t12\t40\t28");
  EXPECT_EQ(lines[34], "-\tTotal Mileage To-Date\t112\t40\t28");
}

TEST_F(MileageListing, ColumnsHoldTheirLongestValues) {
  const std::string fifty(50, 'D');
  day(3, 31, fifty, 9999, 9999, 9999);
  day(3, 30, "Café Zürich", 1, 0, 0);  // characters, not bytes, fill the column
  const std::string row = LQM::mileagegetmileagestring(31, 0, 3);
  EXPECT_EQ(row.substr(6, 50), fifty);  // columns 7-56
  EXPECT_EQ(row.substr(56), "         9999         9999      9999");
  const std::string accented = LQM::mileagegetmileagestring(30, 0, 3);
  EXPECT_EQ(LQM::firstchars(accented, 20), " 30   Café Zürich   ");
  EXPECT_EQ(LQM::charcount(accented), 92u);
  // A 31st day of a 30-day month is never listed, whatever its row holds.
  EXPECT_EQ(LQM::mileagelistinglines(0, 4, "x").size(), 4u + 30 + 4);
}

TEST_F(MileageListing, TitleAndFileNameFollowTheFiscalCalendar) {
  LQM::mydf.fiscalstartoffset() = 6;  // July 2009 to June 2010
  EXPECT_EQ(LQM::getmileagetopline(1, "today"), "Mileage for: July 2009, Acme Tools, Printed: today");
  EXPECT_EQ(LQM::mileagefilename(1), "Mileage-July-2009.txt");
  EXPECT_EQ(LQM::mileagefilename(7), "Mileage-January-2010.txt");
  EXPECT_EQ(LQM::mileagefilename(12), "Mileage-June-2010.txt");
}

TEST_F(MileageListing, PageHasTheTitleHeadingAndDashesAboveTheRowsAndTotals) {
  february();
  const LQM::MileagePage page = LQM::mileagepage(2, "2/3/10");
  ASSERT_EQ(page.header.size(), 3u);
  EXPECT_EQ(page.header[0],
            (std::pair<std::string, int>{"Mileage for: February 2010, Acme Tools, Printed: 2/3/10", 1}));
  EXPECT_EQ(page.header[1], (std::pair<std::string, int>{LQM::kMileageHeading, 3}));
  EXPECT_EQ(page.header[2], (std::pair<std::string, int>{LQM::kMileageDashes, 4}));
  EXPECT_EQ(LQM::kMileageFirstRowLine, 5);
  const auto file = LQM::mileagelistinglines(0, 2, "2/3/10");
  // The rows are the file's from the first day on: two line heights of gap before the totals.
  EXPECT_EQ(page.rows, std::vector<std::string>(file.begin() + 4, file.end()));
}

TEST_F(MileageListing, YearEndPagesCarryEachPeriodsTotalsAndTheYearsOnTheLast) {
  for (int p = 1; p <= 12; ++p) day(p, 1, "Trip " + std::to_string(p), p, 2 * p, 3 * p);
  LQM::refigureallmileage();
  const auto last = LQM::mileagepage(12, "x").rows;
  EXPECT_EQ(last.back(), LQM::mileagetotalslines(0, 12)[1]);
  EXPECT_EQ(last.back().substr(56), "           78          156       234");  // 1+..+12 of each kind
  EXPECT_EQ(LQM::mileagepage(5, "x").rows.end()[-2].substr(56), "            5           10        15");
  // A period without mileage still lists every day, with the running totals of the one before.
  miles(6, 1, 0, 0, 0);
  LQM::refigureallmileage();
  const auto june = LQM::mileagepage(6, "x").rows;
  EXPECT_EQ(june.size(), 30u + 4);
  EXPECT_EQ(june.end()[-2].substr(56), "            0            0         0");
  EXPECT_EQ(june.back().substr(56), LQM::mileagepage(5, "x").rows.back().substr(56));
}

}  // namespace
