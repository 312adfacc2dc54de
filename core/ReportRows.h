#pragma once
// What the account reports share: which chart rows carry a value, the subtotal each row's
// percentage refers to, and the percentage texts. The bottom-line report and the accounts
// listing build their lines from these.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace LQM {

// A row that shows a total and a percentage: the postable accounts and the rows 51, 64, 65, 78,
// 91, 92, 94, 96, 97, 99, 100, 102 to 105 and 107. Headings, separators and row 101 show only
// their number and name.
bool isvaluerow(std::int32_t n);

// The kind of percentage a value row shows.
enum class PercentKind {
  None,        // no value row: no percentage
  Subtotal,    // a group subtotal: "100.00%", or "------%" when it is 0 as its rows then read
  Dashes,      // differences, taxes and the reserved row: "-------"
  OfSubtotal,  // a row of a group: its share of the group's subtotal row
};
PercentKind percentkind(std::int32_t n);
// The subtotal row of a row whose kind is OfSubtotal (51, 64, 78, 91 or 105); -1 otherwise.
std::int32_t percentsubtotalrow(std::int32_t n);

// a / b x 100 with the mask "-##0.00" and "%", padded in front to w characters when w > 0
// (never cut): a * 10000 / b hundredths of a percent worked out in integers and rounded half away
// from zero once, so 0.23 of 1.60 is "14.38%". Any pair of 64-bit sums gives its true figure.
// b should not be 0 (the mask then shows what it makes of an infinite quotient).
std::string getpercentagestring(std::int64_t a, std::int64_t b, std::int32_t w);

// The percentage text of row n, with totalOf giving a chart row's total: "100.00%" for a subtotal
// row, "-------", the share of its group's subtotal row (percentsubtotalrow), or "------%" when that
// subtotal (or the subtotal row's own total) is 0; padded in front to w (unpadded when w is 0). The
// empty text, unpadded, for a row with no percentage. totalOf is asked only for a row of a group
// and its subtotal row.
std::string percentOfSubtotal(std::int32_t n, std::int32_t w, const std::function<std::int64_t(std::int32_t)>& totalOf);
// The same from the 108 row values given.
std::string getpercentofsubtotal(const std::array<std::int64_t, 108>& values, std::int32_t n, std::int32_t w);
// The same from the year-to-date totals LQM::totals.
std::string getpercentofsubtotaltodate(std::int32_t n, std::int32_t w);

}  // namespace LQM
