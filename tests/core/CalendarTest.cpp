/*
 * Checks the calendar arithmetic behind the ledger, from day numbers and leap years to fiscal
 * periods, the opening period and the window title. The fiscal tests set an offset and a year
 * through FiscalYear::open. The offset counts months after January and the year is the one in
 * which the fiscal year ends, so offset 6 with 2010 runs from July 2009 to June 2010. Some cases
 * carry damaged values to pin down what comes back for them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/UiHooks.h"
#include "tests/core/OpenDocument.h"

namespace {

// A fiscal year in the open document and a host whose clock the test sets.
class FiscalYear : public OpenDocument {
 protected:
  // figurefiscaldates has to run after both fields are set, because the first and last day it
  // works out depend on them; without it a case would read the dates of the one before.
  static void open(int startoffset, int year) {
    LQM::mydf.fiscalstartoffset() = startoffset;
    LQM::mydf.fiscalyear() = year;
    LQM::figurefiscaldates();
  }
};

TEST(CalendarMath, DayNumbersAndLeapYears) {
  // Day 1 is January 1, 1960, and 0 means there is no day number, as for 1959 and 2101. 1960 has
  // 366 days, so January 1, 1961 is 367, and March 1, 1960 is 31 + 29 + 1 = 61. The last day, in
  // 2100, is 141 years of 365 days plus 35 leap days: 51500.
  const struct {
    int month, day, year, jday;
  } days[] = {
      {1, 1, 1960, 1},
      {1, 1, 1961, 367},
      {3, 1, 1960, 61},
      {12, 31, 2100, 51500},
      {12, 31, 1959, 0},
      {1, 1, 2101, 0},
      {1, 1, 1900, 0},
      {3, 1, 2000, 14671},
      // A damaged entry's day dates nothing.
      {3, 0, 2009, 0},
      {3, 32, 2009, 0},
      {12, INT32_MAX, 2009, 0},
      {12, INT32_MIN, 2009, 0},
  };
  for (const auto& d : days)
    EXPECT_EQ(LQM::getjday(d.month, d.day, d.year), d.jday) << d.month << "/" << d.day << "/" << d.year;
  // Consecutive days differ by one across a year's end and a leap day.
  EXPECT_EQ(LQM::getjday(1, 1, 2009) - LQM::getjday(12, 31, 2008), 1);
  EXPECT_EQ(LQM::getjday(3, 1, 2008) - LQM::getjday(2, 29, 2008), 1);
  // Starts at 1961 because December 31, 1959 has no day number to compare with.
  for (int y = 1961; y <= 2100; ++y) ASSERT_EQ(LQM::getjday(1, 1, y) - LQM::getjday(12, 31, y - 1), 1) << y;

  // 2000 is a leap year because 400 divides it; 1900 and 2100 are divisible by 100 but not by 400,
  // so they are not.
  for (int y : {2000, 2008, 1960}) EXPECT_EQ(LQM::isleap(y), 1) << y;
  for (int y : {1900, 2009, 2100}) EXPECT_EQ(LQM::isleap(y), 0) << y;
}

TEST_F(FiscalYear, PeriodsMapToCalendarMonths) {
  // Period p falls in month offset + p, less 12 once that passes 12. Months before that turn
  // belong to the year before the fiscal year. With offset 6 and 2010, period 6 is month 12 of
  // 2009 and period 7 is month 13, so January 2010. With offset 1 and 2001, period 1 is February
  // 2000 and takes its 29 days from 2000.
  const struct {
    int startoffset, year, p;
    const char* text;
    int days;
  } cases[] = {
      {0, 2009, 3, "March 2009", 31},
      {6, 2010, 6, "December 2009", 31},
      {6, 2010, 7, "January 2010", 31},
      {6, 2010, 1, "July 2009", 31},
      {6, 2010, 12, "June 2010", 30},
      {11, 2010, 1, "December 2009", 31},
      {11, 2010, 2, "January 2010", 31},
      {11, 2010, 12, "November 2010", 30},
      {0, 2008, 2, "February 2008", 29},
      {0, 2009, 2, "February 2009", 28},
      {1, 2001, 1, "February 2000", 29},
      {0, 2009, 0, "Oops 2009", 0},
      // A damaged offset or period never indexes outside the tables.
      {40, 2009, 3, "Oops 2009", 0},
      {0, 2009, 25, "Oops 2009", 0},
      {-5, 2009, 1, "Oops 2009", 0},
      // A damaged year as low as an int32 goes is never stepped below.
      {6, INT32_MIN, 1, "July -2147483648", 31},
  };
  for (const auto& c : cases) {
    open(c.startoffset, c.year);
    EXPECT_EQ(LQM::getdstr(c.p), c.text) << c.startoffset << " " << c.p;
    EXPECT_EQ(LQM::getnumdaysinperiod(c.p), c.days) << c.text;
    EXPECT_FALSE(LQM::isdayvalid(c.p, 0));
    EXPECT_FALSE(LQM::isdayvalid(c.p, c.days + 1));
    // An "Oops" period has 0 days, so here day 0 is tried again and must be refused.
    EXPECT_EQ(LQM::isdayvalid(c.p, c.days), c.days > 0);
  }
}

TEST_F(FiscalYear, FirstAndLastDayOfTheFiscalYear) {
  // The last two cases end in February, so the end day has to follow the leap year: 29 in 2008, 28
  // in 2009.
  const struct {
    int startoffset, year;
    int sm, sy, em, ey, ed;
  } cases[] = {
      {6, 2010, 7, 2009, 6, 2010, 30},
      {0, 2008, 1, 2008, 12, 2008, 31},
      {2, 2008, 3, 2007, 2, 2008, 29},
      {2, 2009, 3, 2008, 2, 2009, 28},
  };
  for (const auto& c : cases) {
    open(c.startoffset, c.year);
    EXPECT_EQ(LQM::gfystartmonth, c.sm);
    EXPECT_EQ(LQM::gfystartyear, c.sy);
    EXPECT_EQ(LQM::gfystartday, 1);
    EXPECT_EQ(LQM::gfyendmonth, c.em);
    EXPECT_EQ(LQM::gfyendyear, c.ey);
    EXPECT_EQ(LQM::gfyendday, c.ed);
  }
}

TEST_F(FiscalYear, OpeningPeriodFollowsTodaysDate) {
  // A date before the fiscal year opens period 1 and a date after it opens period 12. That holds
  // for 1950 too, which lies before the first day number. The cases on either side of a month's
  // end check that the period turns exactly there.
  const struct {
    int startoffset, year;
    lq::DateTime today;
    int period;
  } cases[] = {
      // Fiscal year July 2009 to June 2010.
      {6, 2010, {2010, 3, 15}, 9},
      {6, 2010, {2009, 7, 1}, 1},
      {6, 2010, {2009, 7, 2}, 1},
      {6, 2010, {2009, 6, 30}, 1},
      {6, 2010, {1950, 1, 1}, 1},
      {6, 2010, {2009, 12, 31}, 6},
      {6, 2010, {2010, 1, 1}, 7},
      {6, 2010, {2010, 6, 29}, 12},
      {6, 2010, {2010, 6, 30}, 12},
      {6, 2010, {2030, 1, 1}, 12},
      // Fiscal year January to December 2026.
      {0, 2026, {2026, 3, 15}, 3},
      {0, 2026, {2026, 1, 1}, 1},
      {0, 2026, {2026, 12, 30}, 12},
      {0, 2026, {2025, 12, 31}, 1},
      {0, 2026, {2027, 1, 1}, 12},
  };
  int checks = 0;
  lq::uiHooks().checkMonthMenu = [&] { ++checks; };
  for (const auto& c : cases) {
    open(c.startoffset, c.year);
    host.clock = c.today;
    LQM::settheperiod();
    EXPECT_EQ(LQM::period, c.period) << c.today.year << "-" << c.today.month << "-" << c.today.day;
  }
  // The month menu must be refreshed once for each call, even where the period is the same as in
  // the case before.
  EXPECT_EQ(checks, static_cast<int>(std::size(cases)));
}

TEST_F(FiscalYear, LastSavedPeriodWinsOnlyWhenAskedForAndSet) {
  const struct {
    std::uint8_t openToLast;
    int lastsaved;
    lq::DateTime today;
    int period;
  } cases[] = {
      {1, 4, {2015, 5, 5}, 4},   // even when today lies outside the fiscal year
      {1, 0, {2010, 3, 15}, 9},  // never saved: today's period
      {0, 4, {2010, 3, 15}, 9},
      {2, 4, {2010, 3, 15}, 9},  // only exactly 1 asks for it
  };
  for (const auto& c : cases) {
    // July 2009 to June 2010 puts March 15, 2010 in period 9, so a result of 4 can only come from
    // the saved period.
    open(6, 2010);
    LQM::ps.setOpenToLastSavedMonth(c.openToLast);
    LQM::mydf.lastsavedperiod() = c.lastsaved;
    host.clock = c.today;
    LQM::settheperiod();
    EXPECT_EQ(LQM::period, c.period);
  }
}

TEST_F(FiscalYear, WindowTitle) {
  std::vector<std::string> titles;
  int banners = 0;
  lq::uiHooks().setTitle = [&](const std::string& t) { titles.push_back(t); };
  lq::uiHooks().refreshMonthBanner = [&] { ++banners; };

  // Of the four calls only the third has both docflag 1 and a real period, so only it may show
  // company, month and file name. The banner must be refreshed by all four.
  LQM::setwindowtitle();
  open(0, 2010);
  LQM::mydf.compname().Set("Acme Tools");
  LQM::docname = "Acme-Books-2010.LQ8";
  LQM::period = 3;
  LQM::setwindowtitle();  // docflag still 0
  LQM::docflag = 1;
  LQM::setwindowtitle();
  // Period 0 has no month, so the title must fall back to the bare program name instead of showing
  // the "Oops" text that getdstr gives for it.
  LQM::period = 0;
  LQM::setwindowtitle();

  ASSERT_EQ(titles.size(), 4u);
  EXPECT_EQ(titles[0], "LeafQuill\u2122 Pro");
  EXPECT_EQ(titles[1], "LeafQuill\u2122 Pro");
  EXPECT_EQ(titles[2], "Acme Tools  March 2010  (Acme-Books-2010.LQ8)");
  EXPECT_EQ(titles[3], "LeafQuill\u2122 Pro");
  EXPECT_EQ(banners, 4);
}

}  // namespace
