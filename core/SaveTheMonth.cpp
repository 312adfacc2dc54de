// Rebuilding the current period's totals after its entries changed.
#include <algorithm>
#include <utility>

#include "core/Bytes.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/MileageTotals.h"
#include "core/Totals.h"
#include "core/UiHooks.h"

namespace LQM {

std::int32_t savethemonth(bool save) {
  if (period < 1 || period > kPeriods) {
    lq::host().beep();
    return 0;
  }
  std::array<std::int64_t, 108> rows{};
  // Never read past the period's own slots, whatever numentries holds.
  const std::int32_t n = std::clamp(numentries, 0, lq::record::bdf::kSlotsPerPeriod);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto e = std::as_const(mydf).stuff(getstuffindex(period, i));
    const std::int32_t a = e.theaccount();
    if (isincomeaccount(a)) {
      rows[a] += e.theamount();
      rows[row::kTax1TakenIn] += e.thetax1();
      rows[row::kTax2TakenIn] += e.thetax2();
    } else if (isexpenseaccount(a)) {
      rows[a] += e.theamount();
      rows[row::kTax1PaidOut] += e.thetax1();
      rows[row::kTax2PaidOut] += e.thetax2();
    } else {
      // A heading, subtotal, tax or reserved row: nothing may be posted to it, but the amount stays
      // in its row (a computed row is computed afresh below) rather than vanish from the totals; an
      // account outside the chart has no row to keep it in.
      lq::host().beep();
      if (a >= 0 && a < kChartRows) rows[static_cast<std::size_t>(a)] += e.theamount();
    }
  }
  computesubtotals(rows);
  for (int a = 0; a < kChartRows; ++a) mydf.currtotals(getctindex(period, a)) = lq::clampToI32(rows[a]);

  figurethemiles(period);
  figuretotalstodate(period);
  lq::callHook(lq::uiHooks().refreshTotals);
  mydf.lastsavedperiod() = period;
  if (save) return saveeverything() == 1 ? 1 : 0;
  return 1;
}

}  // namespace LQM
