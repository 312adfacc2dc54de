#include "core/MileageTotals.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/Bytes.h"
#include "core/LQM.h"
#include "core/MoneyText.h"
#include "core/Totals.h"

namespace LQM {

namespace {

// Cents of a distance at a rate. A product too large even for a double is a cost beyond the
// int32 range like any other and is clamped by its sign; dollartopennies alone would take an
// infinite value as no amount at all.
std::int32_t milecost(std::int64_t distance, double rate) {
  const double cost = static_cast<double>(distance) * rate;
  if (std::isinf(cost)) return cost > 0 ? INT32_MAX : INT32_MIN;
  return dollartopennies(cost);
}

}  // namespace

void figurethemiles(std::int32_t p) {
  if (p < 1 || p > kPeriods) return;
  const int k = p - 1;

  std::int64_t business = 0, charitable = 0, medical = 0;
  for (int d = 0; d < 31; ++d) {
    const auto day = std::as_const(mydf).mileage(k * 31 + d);
    business += day.miles_business();
    charitable += day.miles_charitable();
    medical += day.miles_medical();
  }
  mydf.totmiles_business(k) = lq::clampToI32(business);
  mydf.totmiles_charitable(k) = lq::clampToI32(charitable);
  mydf.totmiles_medical(k) = lq::clampToI32(medical);

  // Each period's running distance builds on the stored one of the period before.
  if (p == 1) {
    mydf.totmilestodate_business(0) = mydf.totmiles_business(0).get();
    mydf.totmilestodate_charitable(0) = mydf.totmiles_charitable(0).get();
    mydf.totmilestodate_medical(0) = mydf.totmiles_medical(0).get();
  }
  for (int q = (p == 1 ? 2 : p); q <= kPeriods; ++q) {
    mydf.totmilestodate_business(q - 1) =
        lq::clampToI32(std::int64_t{mydf.totmilestodate_business(q - 2)} + mydf.totmiles_business(q - 1));
    mydf.totmilestodate_charitable(q - 1) =
        lq::clampToI32(std::int64_t{mydf.totmilestodate_charitable(q - 2)} + mydf.totmiles_charitable(q - 1));
    mydf.totmilestodate_medical(q - 1) =
        lq::clampToI32(std::int64_t{mydf.totmilestodate_medical(q - 2)} + mydf.totmiles_medical(q - 1));
  }

  // Costs beyond the int32 range of cents are clamped, never wrapped.
  const std::int32_t cb = milecost(business, mydf.mileagebusinessrate(k));
  const std::int32_t cc = milecost(charitable, mydf.mileagecharitablerate(k));
  const std::int32_t cm = milecost(medical, mydf.mileagemedicalrate(k));
  mydf.currtotals(getctindex(p, row::kMileageBusiness)) = cb;
  mydf.currtotals(getctindex(p, row::kMileageCharitable)) = cc;
  mydf.currtotals(getctindex(p, row::kMileageMedical)) = cm;
  mydf.currtotals(getctindex(p, row::kMileageTotal)) = lq::clampToI32(std::int64_t{cb} + cc + cm);
}

void refigureallmileage() {
  for (std::int32_t p = 1; p <= kPeriods; ++p) figurethemiles(p);
  figuretotalstodate(period);
}

}  // namespace LQM
