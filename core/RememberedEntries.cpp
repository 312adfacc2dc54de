// Remembered entries: the comments offered again by the entry dialog, with the rest of the entry
// they were first saved with.
#include <algorithm>

#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"

namespace LQM {

bool samegroupingtext(std::string_view a, std::string_view b) { return lq::CompareNoCase(a, b) == 0; }

void addnewoldcomment(const ONEENTRY& e) {
  const std::string comment = domydef(e.thecomment().Get());
  if (mydf.freezecommentsflag() == 1) return;
  if (comment.empty()) return;
  // The count comes from the file: never trust it beyond the array.
  const std::int32_t n = std::clamp(mydf.numoldcomments().get(), 0, lq::record::bdf::kOldEntries);
  for (std::int32_t k = 0; k < n; ++k)
    if (samegroupingtext(comment, domydef(mydf.oldentries(k).thecomment().Get()))) return;
  if (n < lq::record::bdf::kOldEntries) {
    mydf.setoldentries(n, e);
    mydf.numoldcomments() = n + 1;
    return;
  }
  for (std::int32_t k = 0; k + 1 < n; ++k) mydf.setoldentries(k, mydf.oldentries(k + 1));
  mydf.setoldentries(n - 1, e);
  mydf.numoldcomments() = n;
}

}  // namespace LQM
