#include "core/MileageSettings.h"

#include <cmath>
#include <string_view>

#include "core/MileageTotals.h"
#include "core/TextFormat.h"

namespace LQM {

const std::string kMileageRateMask = "###.########";
const std::string kMileageRateErrorStr =
    "The highlighted Mileage Rate shown is out-of-range. Please enter a reasonable decimal number. For instance, if "
    "the rate is 44.5 cents per mile, '0.445' should be entered.";

std::string mileageratetext(double rate) {
  std::string text = lq::Format(rate, "0." + std::string(kRateDecimals, '0'));
  // Trailing zeros beyond the fourth decimal say nothing.
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  std::size_t keep = text.size();
  while (keep > point + 5 && text[keep - 1] == '0') --keep;
  return text.substr(0, keep);
}

double mileagerate(const std::string& text) { return lq::Val(text); }

MileageRateTexts mileageratetexts() {
  MileageRateTexts texts;
  for (int r = 0; r < kPeriods; ++r)
    texts[static_cast<std::size_t>(r)] = {mileageratetext(mydf.mileagebusinessrate(r)),
                                          mileageratetext(mydf.mileagecharitablerate(r)),
                                          mileageratetext(mydf.mileagemedicalrate(r))};
  return texts;
}

std::optional<std::pair<int, int>> firstbadmileagerate(const MileageRateTexts& texts) {
  for (int r = 0; r < kPeriods; ++r)
    for (int k = 0; k < kMileageKinds; ++k) {
      const double v = mileagerate(texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]);
      if (v < 0 || v > kMaxMileageRate) return std::pair{r, k};
    }
  return std::nullopt;
}

void storemileagesettings(std::int32_t unit, const MileageRateTexts& texts) {
  mydf.mileageunit() = unit == 0 ? 0 : 1;
  for (int r = 0; r < kPeriods; ++r) {
    const auto& row = texts[static_cast<std::size_t>(r)];
    mydf.mileagebusinessrate(r) = mileagerate(row[0]);
    mydf.mileagecharitablerate(r) = mileagerate(row[1]);
    mydf.mileagemedicalrate(r) = mileagerate(row[2]);
  }
  refigureallmileage();
}

}  // namespace LQM
