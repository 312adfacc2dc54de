/*
 * Copies the built-in default tables into the module's shared arrays, which hold only empty
 * strings and zeros until this has run.
 */
#include "core/LQM.h"

#include <algorithm>

#include "core/DefaultTables.h"
#include "core/UiHooks.h"

namespace LQM {

void initmystuff() {
  std::copy(lq::defaults::kMonthNames.begin(), lq::defaults::kMonthNames.end(), themonths.begin());
  std::copy(lq::defaults::kAccountNames.begin(), lq::defaults::kAccountNames.end(), acctnames.begin());
  daytable = lq::defaults::kDayTable;
  // Blanks the strings but keeps the list's current length.
  std::fill(popupcomments.begin(), popupcomments.end(), std::string());
  std::copy(lq::defaults::kPaymentTypes.begin(), lq::defaults::kPaymentTypes.end(), defaultpaymenttypes.begin());
  // The preferences must already be in ps here, as it holds zero bytes before they are loaded.
  if (ps.ShowHelpAtStart() == 1) lq::callHook(lq::uiHooks().showHelpWindow, ps.placement(lq::PrefWindow::HelpWindow));
  monthcolors = lq::defaults::kMonthColors;
}

}  // namespace LQM
