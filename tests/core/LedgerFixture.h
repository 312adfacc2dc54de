#pragma once
// An open document with a current period for the monthly-ledger tests: entries are added with
// every field the list shows, the period's count is kept as the window keeps it, and the list
// hooks record what the window would have been asked to do.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/Totals.h"
#include "core/UiHooks.h"
#include "support/Entries.h"
#include "tests/core/OpenDocument.h"

using EntrySpec = lqtest::EntryFields;

class LedgerTest : public OpenDocument {
 protected:
  void SetUp() override {
    OpenDocument::SetUp();
    LQM::initmystuff();
    LQM::mydf.acctnames(42).Set("Rent");
    LQM::mydf.thetax1name().Set("GST");
    LQM::mydf.thetax2name().Set("PST");
    LQM::thedocfolderitem = path("Books.LQ8");
    LQM::docname = "Books.LQ8";
    LQM::docflag = 1;
    LQM::period = 4;
    LQM::numentries = 0;
    auto& h = lq::uiHooks();
    h.refreshList = [this](std::int32_t sel) { listrefreshes.push_back(sel); };
    h.scrollListToTop = [this] { ++scrollstotop; };
    h.listCheckmarksCleared = [this] { ++boxesclearedinplace; };
  }

  // Appends an entry to period p (the current period by default) and counts it.
  static int add(const EntrySpec& s, int p = 0) { return lqtest::addEntry(s, p == 0 ? LQM::period : p); }
  static ONEENTRYRef at(int row, int p = 0) {
    return LQM::mydf.stuff(LQM::getstuffindex(p == 0 ? LQM::period : p, row));
  }
  static std::vector<std::string> comments(int p = 0) {
    std::vector<std::string> out;
    if (p == 0) p = LQM::period;
    for (int r = 0; r < LQM::numentriesinperiod(p); ++r) out.push_back(at(r, p).thecomment().Get());
    return out;
  }
  // The document file as written last; empty when it was never written.
  std::string written() const { return readFile(LQM::thedocfolderitem); }

  std::vector<std::int32_t> listrefreshes;
  int scrollstotop = 0;
  int boxesclearedinplace = 0;
};
