#include "core/MileageTotals.h"

#include <cstdint>

#include "core/Bytes.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/Totals.h"

namespace LQM {

namespace {

// Cents of a distance at a rate, the rate read as the decimal it was typed as and the cost rounded
// half a cent away from zero once. A cost beyond any sum (a damaged file's rate) is held at
// lq::kCentsLimit by its sign.
std::int64_t milecost(std::int64_t distance, double rate) {
  return lq::timesRate(distance * 100, lq::decimalRate(rate));
}

// The distances of period index k (0-11) from its 31 daily rows.
std::array<std::int64_t, 3> perioddistances(const BigDataFork& df, int k) {
  std::array<std::int64_t, 3> d{};
  for (int day = 0; day < 31; ++day) {
    const auto m = df.mileage(k * 31 + day);
    d[0] += m.miles_business();
    d[1] += m.miles_charitable();
    d[2] += m.miles_medical();
  }
  return d;
}

std::array<std::int64_t, 3> costsof(const BigDataFork& df, int k, const std::array<std::int64_t, 3>& d) {
  return {milecost(d[0], df.mileagebusinessrate(k)), milecost(d[1], df.mileagecharitablerate(k)),
          milecost(d[2], df.mileagemedicalrate(k))};
}

}  // namespace

std::array<std::int64_t, 3> mileageCosts(const BigDataFork& df, std::int32_t p) {
  if (p < 1 || p > kPeriods) return {};
  return costsof(df, p - 1, perioddistances(df, p - 1));
}

void figurethemiles(std::int32_t p) {
  if (p < 1 || p > kPeriods) return;
  const int k = p - 1;

  const std::array<std::int64_t, 3> d = perioddistances(mydf, k);
  mydf.totmiles_business(k) = lq::clampToI32(d[0]);
  mydf.totmiles_charitable(k) = lq::clampToI32(d[1]);
  mydf.totmiles_medical(k) = lq::clampToI32(d[2]);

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

  const std::array<std::int64_t, 3> c = costsof(mydf, k, d);
  storePeriodTotal(mydf, p, row::kMileageBusiness, c[0]);
  storePeriodTotal(mydf, p, row::kMileageCharitable, c[1]);
  storePeriodTotal(mydf, p, row::kMileageMedical, c[2]);
  storePeriodTotal(mydf, p, row::kMileageTotal, c[0] + c[1] + c[2]);
}

void refigureallmileage() {
  for (std::int32_t p = 1; p <= kPeriods; ++p) figurethemiles(p);
  figuretotalstodate(period);
}

}  // namespace LQM
