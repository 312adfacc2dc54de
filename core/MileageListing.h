#pragma once
// The mileage listing of one fiscal period: the title line, a row per day of the period's month,
// the period's totals and the running totals from period 1, as plain text with space-aligned
// columns or as tab-delimited text. Everything shown is what the document stores; nothing is
// added up here. The listing names no distance unit.
#include <cstdint>
#include <string>
#include <vector>

namespace LQM {

// The fixed heading and dashes lines of the text layout, 92 characters each.
extern const std::string kMileageHeading;
extern const std::string kMileageDashes;
extern const std::string kMileageMonthTotalLabel;   // "Total Mileage This Month"
extern const std::string kMileageToDateTotalLabel;  // "Total Mileage To-Date"

// "Mileage for: March 2009, Acme Tools, Printed: " followed by printeddate (today's date in the
// system's short form, which the caller supplies).
std::string getmileagetopline(std::int32_t p, const std::string& printeddate);

// The row of day (1 to 31) of period p (1 to 12): tabs 0 gives the 92-column text form, any other
// value the tab-delimited form with a tab after every value. Note the order: the day first.
std::string mileagegetmileagestring(std::int32_t day, std::int32_t tabs, std::int32_t p);

// The two totals lines of period p ("Total Mileage This Month", "Total Mileage To-Date").
std::vector<std::string> mileagetotalslines(std::int32_t tabs, std::int32_t p);

// Every line of the listing file of period p, in order: title, empty line, heading, the dashes
// (text form only), one row per day of the month, two empty lines, the two totals lines.
std::vector<std::string> mileagelistinglines(std::int32_t tabs, std::int32_t p, const std::string& printeddate);

// The page of period p as header lines and rows: the title at line 1, the heading at 3 and the
// dashes at 4; the rows from line 5 are the day rows, two empty lines and the two totals lines,
// so the totals stand three and four lines below the last day. Starting at the top of the
// printable area lets a 31-day month and its totals fit one landscape letter or A4 page.
struct MileagePage {
  std::vector<std::pair<std::string, int>> header;
  std::vector<std::string> rows;
};
inline constexpr int kMileageFirstRowLine = 5;
MileagePage mileagepage(std::int32_t p, const std::string& printeddate);

// The suggested name of the listing file: "Mileage-March-2009.txt".
std::string mileagefilename(std::int32_t p);

}  // namespace LQM
