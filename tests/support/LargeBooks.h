#pragma once
// Books whose totals lie far beyond the int32 range of the document's total fields: every period
// holds its 1000 entries, each of the largest size an entry may have (999,999.99 with its taxes),
// half of them sales on income account 68 and half refunds on expense account 1.
#include <cstdint>

#include "core/LQMDocument.h"
#include "core/Totals.h"
#include "support/Entries.h"

namespace lqtest {

// One sale and one refund, in cents.
inline constexpr std::int32_t kLargeSale = 90000000, kLargeSaleTax1 = 4916666, kLargeSaleTax2 = 5083333;
inline constexpr std::int32_t kLargeRefund = -90000000, kLargeRefundTax1 = -4916667, kLargeRefundTax2 = -5083332;
inline constexpr int kLargeSalesAPeriod = 500;  // and as many refunds

// Fills the twelve periods of LQM::mydf, whose chart and fiscal year are set, and saves each
// period's totals as the ledger does, without writing the file; period 12 is left current.
inline void postLargeYear() {
  for (int p = 1; p <= lq::record::bdf::kPeriods; ++p) {
    LQM::period = p;
    for (int i = 0; i < kLargeSalesAPeriod; ++i) {
      addEntry({1, "Mower sold", "Visa", 68, kLargeSale, kLargeSaleTax1, kLargeSaleTax2}, p);
      addEntry({2, "Mower taken back", "Visa", 1, kLargeRefund, kLargeRefundTax1, kLargeRefundTax2}, p);
    }
    LQM::rebuildMonthTotals();
  }
}

}  // namespace lqtest
