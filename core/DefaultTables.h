#pragma once
// The program's own constant tables: month names, the default chart of accounts, the day tables,
// the default payment types and the default period colours. A new document copies its chart
// names, payment types and colours from here. All texts are plain ASCII (the same bytes in
// MacRoman), so they are stored into records without conversion.
#include <array>
#include <cstdint>
#include <string_view>

namespace lq::defaults {

// Calendar month names, index 1 to 12; index 0 is "Oops".
extern const std::array<std::string_view, 13> kMonthNames;

// The default names of chart rows 0 to 107 (empty for the accounts not named by default).
extern const std::array<std::string_view, 108> kAccountNames;

// Days of each calendar month 1 to 12 (index 0 is 0): [0] in a common year, [1] in a leap year.
extern const std::array<std::array<std::int32_t, 13>, 2> kDayTable;

// The 21 default payment types, in the order a new document lists them.
extern const std::array<std::string_view, 21> kPaymentTypes;

// The default colour (0x00RRGGBB) of fiscal periods 1 to 12, element p - 1 for period p.
extern const std::array<std::int32_t, 12> kMonthColors;

}  // namespace lq::defaults
