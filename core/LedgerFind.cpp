// Find in the current period's list, and Find Again.
#include <algorithm>
#include <utility>

#include "core/Host.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"

namespace LQM {

std::int32_t getmatchitem(std::string_view text, std::int32_t start) {
  if (text.empty()) return -1;  // an empty text would match any non-empty row
  const std::int32_t n = std::clamp(numentries, 0, lq::record::bdf::kSlotsPerPeriod);
  for (std::int32_t r = std::max(start, 0); r < n; ++r) {
    const auto e = std::as_const(mydf).stuff(getstuffindex(period, r));
    if (lq::InStrNoCase(domydef(e.thecomment().Get()), text) != 0) return r;
    if (lq::InStrNoCase(domydef(e.checknum().Get()), text) != 0) return r;
  }
  return -1;
}

std::int32_t findfirst(std::string_view text) {
  // Remembered before the search, so Find Again can use it even after a miss.
  thefindtext = domyencoding(text);
  std::int32_t r = getmatchitem(thefindtext, 0);
  if (r < 0) lq::host().beep();
  return r;
}

std::int32_t findagain(std::int32_t selected) {
  std::int32_t r = -1;
  // The search never wraps around: from the last row there is nowhere further to look.
  if (!thefindtext.empty() && selected != numentries - 1)
    r = getmatchitem(thefindtext, selected < 0 ? 0 : selected + 1);
  if (r < 0) lq::host().beep();
  return r;
}

}  // namespace LQM
