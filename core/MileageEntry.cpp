#include "core/MileageEntry.h"

#include <algorithm>
#include <utility>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/MileageListing.h"
#include "core/MileageTotals.h"
#include "core/MoneyText.h"

namespace LQM {

const std::string kMileageChangedWarning =
    "Changes have been made to the mileage data for the month shown. Do you wish to save it before proceeding?";
const std::string kMilesErrorStr = "Error: Mileage entries must be between 0 and 9999. Please fix.";
const std::string kSaveExportPrintWarningStr =
    "Note: This action cannot be completed with un-saved mileage data on the current month. Please save any unsaved "
    "mileage data (or cancel out of it) and then try again.";
const std::string kDestinationTooLongStr =
    "Error: The Destinations text field must be 50 characters or less. Please fix.";
const std::string kDestinationBlankStr =
    "Error: The Destinations Comment field cannot be blank on a day with non-zero mileage. Please fix.";

namespace {

bool validperiod(std::int32_t p) { return p >= 1 && p <= kPeriods; }

// The document's row of day r + 1 of period p.
std::int32_t dayindex(std::int32_t p, std::size_t r) { return (p - 1) * 31 + static_cast<std::int32_t>(r); }

// How many of the rows stand for days of p's month.
std::size_t daysof(std::int32_t p, const std::vector<MileageDayCells>& rows) {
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
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const std::string number = text.substr(first, text.find_last_not_of(' ') - first + 1);
  const std::size_t point = number.find('.');
  const std::string whole = number.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : number.substr(point + 1);
  auto digitsonly = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
  if ((whole.empty() && fraction.empty()) || !digitsonly(whole) || !digitsonly(fraction)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : whole) {
    value = value * 10 + (c - '0');
    if (value > kMaxDayDistance) return std::nullopt;
  }
  // A distance typed with a fraction counts to the nearest whole unit, a half rounded up.
  if (!fraction.empty() && fraction[0] >= '5') ++value;
  if (value > kMaxDayDistance) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::string> roundeddistancetext(const std::string& text) {
  if (text.find('.') == std::string::npos) return std::nullopt;
  const auto value = mileagedistance(text);
  if (!value) return std::nullopt;
  return std::to_string(*value);
}

bool destinationfits(const std::string& text) { return charcount(domyencoding(text)) <= kDestinationChars; }

bool mileagekeyrefused(int col, const std::string& key) {
  // Control keys pass: Enter, Backspace, Tab, Return, Escape and the arrows (and the bell).
  static constexpr char kPassed[] = {3, 7, 8, 9, 13, 27, 28, 29, 30, 31};
  if (key.size() == 1 && std::find(std::begin(kPassed), std::end(kPassed), key[0]) != std::end(kPassed)) return false;
  if (col >= kMileageBusinessColumn) return !(key == "." || (key.size() == 1 && key[0] >= '0' && key[0] <= '9'));
  return col != kMileageDestinationColumn;
}

std::optional<std::pair<int, int>> mileagetabtarget(int row, int col, bool back, std::int32_t numdays) {
  if (col < kMileageDestinationColumn || col > kMileageMedicalColumn || numdays < 1) return std::nullopt;
  constexpr int kPerRow = kMileageMedicalColumn;  // the four editable columns
  const int cells = numdays * kPerRow;
  const int here = row * kPerRow + (col - kMileageDestinationColumn);
  const int next = ((here + (back ? -1 : 1)) % cells + cells) % cells;
  return std::pair{next / kPerRow, next % kPerRow + kMileageDestinationColumn};
}

std::optional<std::string> mileagecellerror(int col, const std::string& text) {
  if (col >= kMileageBusinessColumn) {
    if (!mileagedistance(text)) return kMilesErrorStr;
  } else if (col == kMileageDestinationColumn) {
    if (!destinationfits(text)) return kDestinationTooLongStr;
  }
  return std::nullopt;
}

std::optional<MileageProblem> checkthemileagedata(const std::vector<MileageDayCells>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const MileageDayCells& c = rows[r];
    const int row = static_cast<int>(r);
    if (!destinationfits(c.destination)) return MileageProblem{row, kDestinationTooLongStr};
    std::int32_t sum = 0;
    for (const std::string* d : {&c.business, &c.charitable, &c.medical}) {
      const auto v = mileagedistance(*d);
      if (!v) return MileageProblem{row, kMilesErrorStr};
      sum += *v;
    }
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
    m.miles_business() = mileagedistance(c.business).value_or(0);
    m.miles_charitable() = mileagedistance(c.charitable).value_or(0);
    m.miles_medical() = mileagedistance(c.medical).value_or(0);
  }
  refigureallmileage();
}

}  // namespace LQM
