/*
 * Turns fiscal periods into calendar months and dates into day numbers, and picks the period a
 * document opens at. Month lookups for the open document run through fiscalmonthof with the offset
 * and year held in mydf. figurefiscaldates fills the gfystart and gfyend globals, and settheperiod
 * compares today with them, so they must be current before it runs. The chosen period lands in the
 * shared period variable, which windowtitle reads.
 */
#include "core/Calendar.h"

#include <limits>

#include "core/DefaultTables.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/TextHelpers.h"
#include "core/UiHooks.h"

namespace LQM {

namespace {

constexpr std::int32_t kFirstYear = 1960;
constexpr std::int32_t kLastYear = 2100;

const char* const kProductTitle = "LeafQuill\u2122 Pro";

// The month's name, "Oops" for anything outside 1-12 (a damaged document's offset or a period
// outside 1-12 must never index the table).
std::string monthname(std::int32_t month) {
  return std::string(lq::defaults::kMonthNames[month >= 1 && month <= 12 ? month : 0]);
}
// "March 2010".
std::string monthandyear(std::int32_t month, std::int32_t year) {
  return monthname(month) + " " + std::to_string(year);
}

}  // namespace

// Century years count only when divisible by 400: 2000 gives 1, 2100 gives 0.
std::int32_t isleap(std::int32_t year) { return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 1 : 0; }

std::int32_t daysinmonth(std::int32_t month, std::int32_t year) {
  // The test must come before the lookup, since month indexes the table directly. The 0 also makes
  // isdayvalid refuse each day of such a month.
  if (month < 1 || month > 12) return 0;
  return lq::defaults::kDayTable[isleap(year)][month];
}

std::int32_t dayofyear(std::int32_t year, std::int32_t month, std::int32_t day) {
  std::int32_t n = day;
  // The bound at 12 keeps a damaged month from looping on. 1 March 2012 gives 1 + 31 + 29 = 61.
  for (std::int32_t m = 1; m < month && m <= 12; ++m) n += daysinmonth(m, year);
  return n;
}

std::int32_t getjday(std::int32_t month, std::int32_t day, std::int32_t year) {
  if (year < kFirstYear || year > kLastYear || day < 1 || day > 31) return 0;
  // The whole years before it: 365 days each and one more for each leap year among them.
  auto leapsthrough = [](std::int32_t y) { return y / 4 - y / 100 + y / 400; };
  // For 1 January 1961 this is 365 plus one leap day (475 - 474), so 366, and the day of the year
  // makes it 367.
  const std::int32_t n = (year - kFirstYear) * 365 + leapsthrough(year - 1) - leapsthrough(kFirstYear - 1);
  return n + dayofyear(year, month, day);
}

void getnow(std::int32_t& month, std::int32_t& day, std::int32_t& year, std::string& monthtext, std::string& daytext,
            std::string& yeartext) {
  // One clock reading supplies all three parts, so they belong to the same day even around
  // midnight.
  lq::DateTime now = lq::host().now();
  month = now.month;
  day = now.day;
  year = now.year;
  monthtext = std::to_string(month);
  daytext = std::to_string(day);
  yeartext = std::to_string(year);
}

void fiscalmonthof(std::int32_t p, std::int32_t startoffset, std::int32_t fiscalyear, std::int32_t& month,
                   std::int32_t& year) {
  // With offset 3 and fiscal year 2010, period 9 is month 12 of 2009, and period 10 is 13 - 12 =
  // month 1 of 2010.
  month = p + startoffset;
  if (month > 12) month -= 12;
  // A damaged file may hold the lowest year an int32 can; it has no year before it to step back to.
  const bool lastcalendaryear = startoffset > 0 && p <= 12 - startoffset;
  year = lastcalendaryear && fiscalyear > std::numeric_limits<std::int32_t>::min() ? fiscalyear - 1 : fiscalyear;
}

void getfiscalmonthinfo(std::int32_t p, std::int32_t& month, std::int32_t& year, std::string& text) {
  fiscalmonthof(p, mydf.fiscalstartoffset(), mydf.fiscalyear(), month, year);
  text = monthandyear(month, year);
}

std::string getdstr(std::int32_t p) { return getdstr(mydf, p); }

std::string getdstr(const BigDataFork& df, std::int32_t p) {
  std::int32_t month, year;
  fiscalmonthof(p, df.fiscalstartoffset(), df.fiscalyear(), month, year);
  return monthandyear(month, year);
}

std::int32_t getnumdaysinperiod(std::int32_t p) {
  std::int32_t month, year;
  std::string text;
  getfiscalmonthinfo(p, month, year, text);
  return daysinmonth(month, year);
}

bool isdayvalid(std::int32_t p, std::int32_t day) { return day >= 1 && day <= getnumdaysinperiod(p); }

void figurefiscaldates() {
  std::string text;
  getfiscalmonthinfo(1, gfystartmonth, gfystartyear, text);
  getfiscalmonthinfo(12, gfyendmonth, gfyendyear, text);
  gfystartday = 1;
  // Needs the end month and year set just above; February's length depends on both.
  gfyendday = daysinmonth(gfyendmonth, gfyendyear);
}

void settheperiod() {
  std::int32_t month, day, year;
  std::string mt, dt, yt;
  getnow(month, day, year, mt, dt, yt);
  const std::int32_t today = getjday(month, day, year);
  const std::int32_t first = getjday(gfystartmonth, gfystartday, gfystartyear);
  const std::int32_t last = getjday(gfyendmonth, gfyendday, gfyendyear);

  std::int32_t p;
  if (today <= first) {
    p = 1;
  } else if (today >= last) {
    p = 12;
  } else {
    // Reached only strictly inside the fiscal year. With an April start, February gives 2 - 4 + 1
    // = -1, and adding 12 makes it period 11.
    p = month - gfystartmonth + 1;
    if (p < 1) p += 12;
  }
  // A saved period outside 1 to 12 is ignored and the one worked out from today stands.
  const std::int32_t saved = mydf.lastsavedperiod();
  if (ps.OpenToLastSavedMonth() == 1 && saved >= 1 && saved <= 12) p = saved;

  // Set before the hook runs, because the hook is handed no period.
  period = p;
  lq::callHook(lq::uiHooks().checkMonthMenu);
}

std::string windowtitle() {
  if (period == 0 || docflag == 0) return kProductTitle;
  return domydef(mydf.compname().Get()) + "  " + getdstr(period) + "  (" + docname + ")";
}

void setwindowtitle() {
  lq::callHook(lq::uiHooks().setTitle, windowtitle());
  lq::callHook(lq::uiHooks().refreshMonthBanner);
}

}  // namespace LQM
