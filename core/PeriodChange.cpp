// The refresh after the current period changed.
#include "core/Calendar.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Totals.h"
#include "core/UiHooks.h"

namespace LQM {

// The entry count and totals are brought to the new period before the list hook runs.
void getnewmonth() {
  numentries = numentriesinperiod(period);
  figuretotalstodate(period);
  lq::callHook(lq::uiHooks().refreshList, -1);
}

void doperiodchange(bool sound) {
  getnewmonth();
  setwindowtitle();
  lq::callHook(lq::uiHooks().checkMonthMenu);
  if (sound && ps.SoundEffects() != 0) lq::host().playSound("ScoreClick", 25);
  // Period 1 has nothing before it and period 12 nothing after, so that arrow goes off.
  lq::callHook(lq::uiHooks().setMonthArrows, period != 1, period != 12);
}

}  // namespace LQM
