/*
 * Lays out the stored mileage of one period as lines of text, for a file or for a page.
 * listingbody gathers the day rows and the totals; mileagelistinglines puts the title and headings
 * before them, while mileagepage keeps those apart with their line numbers. The argument tabs
 * picks the form, 0 for aligned columns and any other value for tabs. The totals are read from
 * mydf as they stand, so they match the day rows only if they were refigured after the last
 * change.
 */
#include "core/MileageListing.h"

#include <utility>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/TextHelpers.h"

namespace LQM {

const std::string kMileageHeading =
    "Day   Destination, Comments, etc.                            Business   Charitable   Medical";
const std::string kMileageDashes =
    "---   --------------------------------------------------     --------   ----------   -------";
const std::string kMileageMonthTotalLabel = "Total Mileage This Month";
const std::string kMileageToDateTotalLabel = "Total Mileage To-Date";

namespace {

const std::string kGap = "   ";
constexpr char kTab = '\t';

bool validperiod(std::int32_t p) { return p >= 1 && p <= kPeriods; }

// The day's distance columns, or the totals' under them: the medical field's own ten places
// make the gap before it.
std::string distancecolumns(std::int32_t business, std::int32_t charitable, std::int32_t medical) {
  // The widths 10, 3, 10 and 10 make 33. With the 59 characters of day, destination and gaps
  // before them that is the 92 of kMileageHeading, so a change of width here needs the heading and
  // dashes changed too.
  return padwithspacesbefore(std::to_string(business), 10) + kGap +
         padwithspacesbefore(std::to_string(charitable), 10) + padwithspacesbefore(std::to_string(medical), 10);
}

std::string totalsline(std::int32_t tabs, const std::string& label, std::int32_t business, std::int32_t charitable,
                       std::int32_t medical) {
  // 56 is the width of day, gap and destination (3 + 3 + 50), so the label ends where the
  // destination column does and the totals stand under the daily figures.
  if (tabs == 0) return padwithspacesbefore(label, 56) + kGap + distancecolumns(business, charitable, medical);
  // The dash fills the day's place, which keeps the label under the destinations and each total
  // under its own kind when the line is split at the tabs.
  return std::string("-") + kTab + label + kTab + std::to_string(business) + kTab + std::to_string(charitable) + kTab +
         std::to_string(medical);
}

// The day rows of p's month, two empty lines and the two totals lines.
std::vector<std::string> listingbody(std::int32_t tabs, std::int32_t p) {
  std::vector<std::string> rows;
  if (!validperiod(p)) return rows;
  const std::int32_t n = getnumdaysinperiod(p);
  // The loop has to stop at the month's last day itself, because mileagegetmileagestring accepts
  // days up to 31 even in a shorter month.
  for (std::int32_t d = 1; d <= n; ++d) rows.push_back(mileagegetmileagestring(d, tabs, p));
  rows.insert(rows.end(), 2, "");
  for (auto& t : mileagetotalslines(tabs, p)) rows.push_back(std::move(t));
  return rows;
}

}  // namespace

std::string getmileagetopline(std::int32_t p, const std::string& printeddate) {
  std::int32_t month = 0, year = 0;
  std::string monthtext;
  getfiscalmonthinfo(p, month, year, monthtext);
  return "Mileage for: " + monthtext + ", " + domydef(mydf.compname().Get()) + ", " + "Printed: " + printeddate;
}

std::string mileagegetmileagestring(std::int32_t day, std::int32_t tabs, std::int32_t p) {
  if (!validperiod(p) || day < 1 || day > 31) return {};
  // Each period has 31 rows: day 5 of period 3 is row 2 * 31 + 4 = 66.
  const auto m = std::as_const(mydf).mileage((p - 1) * 31 + day - 1);
  const std::string destination = domydef(m.destination().Get());
  const std::string d = std::to_string(day);
  if (tabs == 0)
    return padwithspacesbefore(d, 3) + kGap + padwithspacesafter(destination, 50) + kGap +
           distancecolumns(m.miles_business(), m.miles_charitable(), m.miles_medical());
  return d + kTab + destination + kTab + std::to_string(m.miles_business()) + kTab +
         std::to_string(m.miles_charitable()) + kTab + std::to_string(m.miles_medical()) + kTab;
}

std::vector<std::string> mileagetotalslines(std::int32_t tabs, std::int32_t p) {
  if (!validperiod(p)) return {};
  const int k = p - 1;
  return {totalsline(tabs, kMileageMonthTotalLabel, mydf.totmiles_business(k), mydf.totmiles_charitable(k),
                     mydf.totmiles_medical(k)),
          totalsline(tabs, kMileageToDateTotalLabel, mydf.totmilestodate_business(k), mydf.totmilestodate_charitable(k),
                     mydf.totmilestodate_medical(k))};
}

std::vector<std::string> mileagelistinglines(std::int32_t tabs, std::int32_t p, const std::string& printeddate) {
  std::vector<std::string> lines{getmileagetopline(p, printeddate), "", kMileageHeading};
  if (tabs == 0) lines.push_back(kMileageDashes);
  // For a period outside 1 to 12 the body is empty, and the listing ends with its heading lines.
  for (auto& r : listingbody(tabs, p)) lines.push_back(std::move(r));
  return lines;
}

MileagePage mileagepage(std::int32_t p, const std::string& printeddate) {
  MileagePage page;
  page.header = {{getmileagetopline(p, printeddate), 1}, {kMileageHeading, 3}, {kMileageDashes, 4}};
  page.rows = listingbody(0, p);
  return page;
}

std::string mileagefilename(std::int32_t p) {
  std::int32_t month = 0, year = 0;
  std::string monthtext;
  getfiscalmonthinfo(p, month, year, monthtext);
  // themonths is indexed by the month's number from 1. A month outside 1 to 12 leaves the name
  // empty instead of reading outside the list.
  const std::string name = month >= 1 && month <= 12 ? themonths[static_cast<std::size_t>(month)] : "";
  return "Mileage-" + name + "-" + std::to_string(year) + ".txt";
}

}  // namespace LQM
