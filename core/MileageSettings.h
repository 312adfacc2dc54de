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
#include <string_view>

#include "core/LQM.h"

namespace LQM {

inline constexpr int kMileageKinds = 3;
using MileageRateTexts = std::array<std::array<std::string, kMileageKinds>, kPeriods>;

// A rate is money per unit of distance from 0 to 100, typed as a decimal in the user's locale.
inline constexpr double kMaxMileageRate = 100;
// Its field takes "100.0000" and a rate of eight decimals, "99.12345678", with room for a group.
inline constexpr int kRateFieldLimit = 12;
// The message of a rate out of 0 to 100, naming the field and its text, and the dialog's note on how rates
// are typed, their examples ("0.445" for 44.5 cents) written with the user's decimal separator.
std::string mileagerateerrorstr(std::string_view field, std::string_view text);
std::string mileageratesnote();

// The rate as its field shows it, with the user's decimal separator: at least four decimals and as
// many more as it takes to show the rate stored exactly ("0.4450", "0.12345678", "100.0000").
std::string mileageratetext(double rate);
// The rate texts of every period, from the document.
MileageRateTexts mileageratetexts();

// A rate text that cannot be stored: its row and kind, and the message to show.
struct MileageRateProblem {
  int row = 0, kind = 0;
  std::string message;
};
// The first rate text, rows before columns, that is not one rate in the user's locale (the message
// names it and says why) or lies out of 0 to 100 (mileagerateerrorstr); a blank one is 0. Nothing when
// all pass.
std::optional<MileageRateProblem> firstbadmileagerate(const MileageRateTexts& texts);

// Stores the unit (0 miles, 1 kilometres) and every period's three rates from their texts, then
// refigures all mileage. The texts must have passed the check.
void storemileagesettings(std::int32_t unit, const MileageRateTexts& texts);

}  // namespace LQM
