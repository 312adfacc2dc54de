// Rebuilding the current period's totals after its entries changed.
#include "core/Host.h"
#include "core/LQM.h"
#include "core/MileageTotals.h"
#include "core/Totals.h"
#include "core/UiHooks.h"

namespace LQM {

bool rebuildMonthTotals() {
  if (period < 1 || period > kPeriods) {
    lq::host().beep();
    return false;
  }
  EntrySums sums = periodEntrySums(mydf, period, numentries);
  for (std::int32_t k = 0; k < sums.strays; ++k) lq::host().beep();
  for (int a = 0; a < kChartRows; ++a) storePeriodTotal(mydf, period, a, sums.rows[a]);

  figurethemiles(period);
  figuretotalstodate(period);
  lq::callHook(lq::uiHooks().refreshTotals);
  mydf.lastsavedperiod() = period;
  return true;
}

Saved savethemonth(ChangeFrom from) {
  if (rebuildMonthTotals()) return saveeverything(from);
  // Nothing was written, so the change made before this call is one the file lacks.
  unsavedchange = true;
  return Saved::Kept;
}

}  // namespace LQM
