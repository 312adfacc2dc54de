/*
 * Carries the unit and the mileage rates between the open document and the texts of a dialog.
 * mileageratetexts fills the texts, firstbadmileagerate judges them, and storemileagesettings
 * writes them back and refigures the mileage. The check and the save read a text through the same
 * ratereading and storedRate, so what was judged is what is stored.
 */
#include "core/MileageSettings.h"

#include "core/Calendar.h"
#include "core/Host.h"
#include "core/MileageTotals.h"
#include "core/Money.h"

namespace LQM {

std::string mileagerateerrorstr(std::string_view field, std::string_view text) {
  // {445, 1} is 44.5 and {445, 3} is 0.445, the same rate in cents and in money. A user with a
  // decimal comma sees "44,5" and "0,445".
  const std::string decimal = lq::host().numberSeparators().decimal;
  return lq::rateRangeMessage(field, text, {0, 0}, lq::decimalRate(kMaxMileageRate),
                              "For " + lq::decimalText({445, 1}, decimal) + " cents a mile, enter '" +
                                  lq::decimalText({445, 3}, decimal) + "'.");
}

std::string mileageratesnote() {
  const std::string decimal = lq::host().numberSeparators().decimal;
  return "Note: The mileage rates you set for the start of the fiscal year are often valid for the whole year. But, "
         "sometimes, governments change the rates in mid year. You can enter mileage rates on a per month basis. Use "
         "the buttons on the right to automatically duplicate the settings on the current month into future months. "
         "To enter Mileage Rates, use decimal numbers. For example, enter \"" +
         lq::decimalText({445, 3}, decimal) + "\" for " + lq::decimalText({445, 1}, decimal) +
         " cents per mile (or kilometer.)";
}

namespace {

constexpr int kShownPlaces = 4;
// Indexed by kind, in the order of the three texts of a row; mileageratetexts and
// storemileagesettings rely on the same order.
constexpr const char* kRateNames[kMileageKinds] = {"Business Rate", "Charitable Rate", "Medical Rate"};

lq::FigureReading ratereading(const std::string& text) { return lq::readTypedFigure(text, lq::kRateFigure); }

}  // namespace

std::string mileageratetext(double rate) {
  // decimalRate recovers the short decimal behind the double: 0.445 becomes {445, 3}, and the
  // minimum of four places makes it "0.4450".
  return lq::decimalText(lq::decimalRate(rate), lq::host().numberSeparators().decimal, kShownPlaces);
}

MileageRateTexts mileageratetexts() {
  MileageRateTexts texts;
  for (int r = 0; r < kPeriods; ++r)
    texts[static_cast<std::size_t>(r)] = {mileageratetext(mydf.mileagebusinessrate(r)),
                                          mileageratetext(mydf.mileagecharitablerate(r)),
                                          mileageratetext(mydf.mileagemedicalrate(r))};
  return texts;
}

std::optional<MileageRateProblem> firstbadmileagerate(const MileageRateTexts& texts) {
  for (int r = 0; r < kPeriods; ++r)
    for (int k = 0; k < kMileageKinds; ++k) {
      const std::string& text = texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
      const lq::FigureReading v = ratereading(text);
      const std::string field = std::string("The ") + kRateNames[k] + " of " + getdstr(r + 1);
      if (!v.ok()) return MileageRateProblem{r, k, lq::typedFigureMessage(field, text, v, lq::kRateFigure)};
      // The limits are tested on the double that would be stored. Both ends pass, so 0 and 100 are
      // allowed.
      const double rate = lq::storedRate(v.value);
      if (rate < 0 || rate > kMaxMileageRate) return MileageRateProblem{r, k, mileagerateerrorstr(field, text)};
    }
  return std::nullopt;
}

void storemileagesettings(std::int32_t unit, const MileageRateTexts& texts) {
  // Only the flag changes here: distances already entered keep their numbers and are not
  // converted.
  mydf.mileageunit() = unit == 0 ? 0 : 1;
  // Does not ask whether the reading succeeded, so texts must have passed firstbadmileagerate
  // before they come here.
  const auto rate = [](const std::string& text) { return lq::storedRate(ratereading(text).value); };
  for (int r = 0; r < kPeriods; ++r) {
    const auto& row = texts[static_cast<std::size_t>(r)];
    mydf.mileagebusinessrate(r) = rate(row[0]);
    mydf.mileagecharitablerate(r) = rate(row[1]);
    mydf.mileagemedicalrate(r) = rate(row[2]);
  }
  refigureallmileage();
}

}  // namespace LQM
