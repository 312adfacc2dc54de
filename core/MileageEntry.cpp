/*
 * Turns the mileage days of one period into editable texts and back, and judges those texts on the
 * way. mileagedayrows reads the rows from the open document mydf; edits are judged cell by cell,
 * then as a whole period, and storemonthlymileage writes them back and refigures the totals. The
 * checks, the change test and the save read a distance through the same distancereading, so they
 * agree on what a text is worth. The document keeps 31 rows per period whatever the month's
 * length, so day 1 of period 2 has index 31.
 */
#include "core/MileageEntry.h"

#include <algorithm>
#include <utility>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/MileageListing.h"
#include "core/MileageTotals.h"
#include "core/Money.h"
#include "core/TextHelpers.h"

namespace LQM {

const std::string kMileageChangedWarning =
    "Changes have been made to the mileage data for the month shown. Do you wish to save it before proceeding?";
const std::string kSaveExportPrintWarningStr =
    "Note: This action cannot be completed with un-saved mileage data on the current month. Please save any unsaved "
    "mileage data (or cancel out of it) and then try again.";
const std::string kDestinationBlankStr =
    "Error: The Destinations Comment field cannot be blank on a day with non-zero mileage. Please fix.";

namespace {

bool validperiod(std::int32_t p) { return p >= 1 && p <= kPeriods; }

// The document's row of day r + 1 of period p.
std::int32_t dayindex(std::int32_t p, std::size_t r) { return (p - 1) * 31 + static_cast<std::int32_t>(r); }

lq::FigureReading distancereading(const std::string& text) { return lq::readTypedFigure(text, lq::kWholeFigure); }

// Why a distance cannot be stored, or nothing when it can.
std::optional<std::string> distanceproblem(const std::string& text) {
  const lq::FigureReading r = distancereading(text);
  if (!r.ok()) return lq::typedFigureMessage("The distance", text, r, lq::kWholeFigure);
  // The limits apply to the rounded number: with a decimal point, "9999.4" passes as 9999, while
  // "9999.5" counts as 10000 and is refused.
  if (r.whole() < 0 || r.whole() > kMaxDayDistance)
    return lq::rangeMessage("The distance", text, "distances", 0, kMaxDayDistance, false);
  return std::nullopt;
}

// How many of the rows stand for days of p's month.
std::size_t daysof(std::int32_t p, const std::vector<MileageDayCells>& rows) {
  // Rows beyond the month's last day are ignored; beyond 31 they would run into the days of the
  // next period. Callers check p first.
  return std::min(rows.size(), static_cast<std::size_t>(getnumdaysinperiod(p)));
}

}  // namespace

const std::string& MileageDayCells::column(int col) const {
  switch (col) {
    case kMileageDestinationColumn: return destination;
    case kMileageBusinessColumn: return business;
    case kMileageCharitableColumn: return charitable;
    default: return medical;
  }
}

std::vector<MileageDayCells> mileagedayrows(std::int32_t p) {
  std::vector<MileageDayCells> rows;
  if (!validperiod(p)) return rows;
  const std::int32_t n = getnumdaysinperiod(p);
  for (std::int32_t d = 0; d < n; ++d) {
    const auto m = std::as_const(mydf).mileage(dayindex(p, static_cast<std::size_t>(d)));
    rows.push_back({domydef(m.destination().Get()), std::to_string(m.miles_business()),
                    std::to_string(m.miles_charitable()), std::to_string(m.miles_medical())});
  }
  return rows;
}

std::vector<std::array<std::string, kMileageColumns>> mileagetotalsrows(std::int32_t p) {
  if (!validperiod(p)) return {};
  // The document indexes its totals from 0, one less than the period. They are as last refigured,
  // so texts still being edited are not in them.
  const int k = p - 1;
  auto row = [](const std::string& label, std::int32_t b, std::int32_t c, std::int32_t m) {
    return std::array<std::string, kMileageColumns>{"", label, std::to_string(b), std::to_string(c), std::to_string(m)};
  };
  return {
      row(kMileageMonthTotalLabel, mydf.totmiles_business(k), mydf.totmiles_charitable(k), mydf.totmiles_medical(k)),
      row(kMileageToDateTotalLabel, mydf.totmilestodate_business(k), mydf.totmilestodate_charitable(k),
          mydf.totmilestodate_medical(k))};
}

std::string mileagebannertext(std::int32_t p) {
  const std::string unit = mydf.mileageunit() == 0 ? "(mi)" : "(km)";
  return getdstr(p) + " Mileage " + unit + " Dialog";
}

std::optional<std::int32_t> mileagedistance(const std::string& text) {
  if (distanceproblem(text)) return std::nullopt;
  return static_cast<std::int32_t>(distancereading(text).whole());
}

std::optional<DistanceRounding> roundeddistance(const std::string& text) {
  const lq::FigureReading r = distancereading(text);
  // A text that rounds to a number out of range gets no note here, since mileagecellerror refuses
  // it. A fraction of zero, as in "12.0", does not count as one, so that text stays as typed.
  if (!r.fraction() || distanceproblem(text)) return std::nullopt;
  const std::string whole = std::to_string(r.whole());
  return DistanceRounding{whole, "Distances are whole numbers: \"" + text + "\" is taken as " + whole + "."};
}

// Counts the characters of the encoded text, the form storemonthlymileage writes, rather than
// those of the text as typed.
bool destinationfits(const std::string& text) { return charcount(domyencoding(text)) <= kDestinationChars; }

std::string destinationtoolongmessage(const std::string& text) {
  return toolongmessage("The destination", text, kDestinationChars);
}

bool mileagekeyrefused(int col, const std::string& key) {
  // Control keys pass: Enter, Backspace, Tab, Return, Escape and the arrows (and the bell).
  static constexpr char kPassed[] = {3, 7, 8, 9, 13, 27, 28, 29, 30, 31};
  if (key.size() == 1 && std::find(std::begin(kPassed), std::end(kPassed), key[0]) != std::end(kPassed)) return false;
  return col == kMileageDayColumn;
}

std::optional<std::pair<int, int>> mileagetabtarget(int row, int col, bool back, std::int32_t numdays) {
  if (col < kMileageDestinationColumn || col > kMileageMedicalColumn || numdays < 1) return std::nullopt;
  constexpr int kPerRow = kMileageMedicalColumn;  // the four editable columns
  const int cells = numdays * kPerRow;
  const int here = row * kPerRow + (col - kMileageDestinationColumn);
  // Cells are numbered in reading order. Adding cells before the second remainder keeps a step
  // back from the first cell in range, as -1 % 124 is -1 in C++. With 31 days, Shift-Tab from row
  // 0, column 1 goes from 0 to 123, which is row 30, column 4.
  const int next = ((here + (back ? -1 : 1)) % cells + cells) % cells;
  return std::pair{next / kPerRow, next % kPerRow + kMileageDestinationColumn};
}

std::optional<std::string> mileagecellerror(int col, const std::string& text) {
  if (col >= kMileageBusinessColumn) return distanceproblem(text);
  if (col == kMileageDestinationColumn) {
    // A blank destination passes here even on a day with mileage, because that rule needs the
    // whole row; checkthemileagedata applies it.
    if (!destinationfits(text)) return destinationtoolongmessage(text);
  }
  return std::nullopt;
}

std::optional<MileageProblem> checkthemileagedata(const std::vector<MileageDayCells>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const MileageDayCells& c = rows[r];
    const int row = static_cast<int>(r);
    if (!destinationfits(c.destination)) return MileageProblem{row, destinationtoolongmessage(c.destination)};
    std::int32_t sum = 0;
    for (const std::string* d : {&c.business, &c.charitable, &c.medical}) {
      if (std::optional<std::string> problem = distanceproblem(*d)) return MileageProblem{row, *problem};
      // The value is present because distanceproblem has just passed the same text. Three
      // distances of at most 9999 add up to no more than 29997.
      sum += *mileagedistance(*d);
    }
    // The sum is of rounded distances, so a day whose only entry is "0.4" has no mileage and may
    // leave its destination blank. None of them is negative, so a zero sum means three zeros.
    if (c.destination.empty() && sum != 0) return MileageProblem{row, kDestinationBlankStr};
  }
  return std::nullopt;
}

bool hasmileagedatachanged(std::int32_t p, const std::vector<MileageDayCells>& rows) {
  if (!validperiod(p)) return false;
  for (std::size_t r = 0; r < daysof(p, rows); ++r) {
    const auto m = std::as_const(mydf).mileage(dayindex(p, r));
    const MileageDayCells& c = rows[r];
    if (domyencoding(c.destination) != domydef(m.destination().Get())) return true;
    // An empty optional differs from any number, so a text that cannot be read counts as a change
    // instead of passing for a stored 0.
    if (mileagedistance(c.business) != m.miles_business().get()) return true;
    if (mileagedistance(c.charitable) != m.miles_charitable().get()) return true;
    if (mileagedistance(c.medical) != m.miles_medical().get()) return true;
  }
  return false;
}

void storemonthlymileage(std::int32_t p, const std::vector<MileageDayCells>& rows) {
  if (!validperiod(p)) return;
  for (std::size_t r = 0; r < daysof(p, rows); ++r) {
    auto m = mydf.mileage(dayindex(p, r));
    const MileageDayCells& c = rows[r];
    m.destination().Set(domyencoding(c.destination));
    // A text without a value would be stored as 0 with no message, which is why the rows have to
    // be checked beforehand.
    m.miles_business() = mileagedistance(c.business).value_or(0);
    m.miles_charitable() = mileagedistance(c.charitable).value_or(0);
    m.miles_medical() = mileagedistance(c.medical).value_or(0);
  }
  // Comes after the last row is written: the running totals of later periods build on this one, so
  // a change in one month reaches all that follow.
  refigureallmileage();
}

}  // namespace LQM
