// Rebuilding the current period's totals after its entries changed.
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
  EntrySums sums = periodEntrySums(mydf, period, numentries);
  for (std::int32_t k = 0; k < sums.strays; ++k) lq::host().beep();
  for (int a = 0; a < kChartRows; ++a) storePeriodTotal(mydf, period, a, sums.rows[a]);

  figurethemiles(period);
  figuretotalstodate(period);
  lq::callHook(lq::uiHooks().refreshTotals);
  mydf.lastsavedperiod() = period;
  if (save) return saveeverything() == 1 ? 1 : 0;
  return 1;
}

}  // namespace LQM
