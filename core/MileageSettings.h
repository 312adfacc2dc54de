#pragma once
// What the mileage settings dialog decides without a window: the text a rate is shown as, the
// check of the 36 rate texts and the save of the unit and rates.
//
// Row r of the rates stands for fiscal period r + 1; its three texts are the business, the
// charitable and the medical/moving rate, in that order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/LQM.h"

namespace LQM {

inline constexpr int kMileageKinds = 3;
using MileageRateTexts = std::array<std::array<std::string, kMileageKinds>, kPeriods>;

// A rate is money per unit of distance from 0 to 100. Its field takes up to three whole digits
// and eight decimals.
inline constexpr double kMaxMileageRate = 100;
inline constexpr int kRateDecimals = 8;
extern const std::string kMileageRateMask;  // "###.########"
inline constexpr int kRateFieldLimit = 12;
extern const std::string kMileageRateErrorStr;

// The rate as its field shows it: at least four decimals and as many more, up to eight, as it
// takes to read back as the same value ("0.4450", "0.12345678", "100.0000").
std::string mileageratetext(double rate);
// The rate texts of every period, from the document.
MileageRateTexts mileageratetexts();
// The value a rate text stands for: its number as the lenient reader finds it (0 without one).
double mileagerate(const std::string& text);

// The first rate text out of 0 to 100, rows before columns, as {row, kind}; nothing when all pass.
std::optional<std::pair<int, int>> firstbadmileagerate(const MileageRateTexts& texts);

// Stores the unit (0 miles, 1 kilometres) and every period's three rates from their texts, then
// refigures all mileage. The texts must have passed the check.
void storemileagesettings(std::int32_t unit, const MileageRateTexts& texts);

}  // namespace LQM
