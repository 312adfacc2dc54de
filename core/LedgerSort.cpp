// Sorting the entries of a period in place: the slot order is the order of the list, the export
// and the printed list.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/Calendar.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "core/UiHooks.h"

namespace LQM {

namespace {

constexpr std::int32_t kDay = 1, kComment = 2, kPayment = 3, kAccount = 4, kAmount = 5, kType = 6;

bool istextkey(std::int32_t key) { return key == kComment || key == kPayment; }

// The value an entry is sorted by: a number, or for the text keys the text as read, folded to
// lower case once here rather than in every comparison.
struct SortKey {
  std::int32_t number = 0;
  std::string text;
};

SortKey keyof(const ONEENTRY& e, std::int32_t key) {
  switch (key) {
    case kDay: return {e.theday(), {}};
    case kComment: return {0, lq::Lowercase(domydef(e.thecomment().Get()))};
    case kPayment: return {0, lq::Lowercase(domydef(e.checknum().Get()))};
    case kAccount: return {e.theaccount(), {}};
    case kAmount: return {e.theamount(), {}};
    case kType: return {e.thetype(), {}};
    default: return {};
  }
}

// Texts that differ only in letter case sort as equal and group as equal (lq::CompareNoCase on
// texts already folded).
int comparekeys(const SortKey& a, const SortKey& b, std::int32_t key) {
  if (istextkey(key)) {
    const int c = a.text.compare(b.text);
    return (c > 0) - (c < 0);
  }
  return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

ONEENTRY entryat(std::int32_t r) { return ONEENTRY(std::as_const(mydf).stuff(getstuffindex(period, r))); }

}  // namespace

std::string sortkeyword(std::int32_t key) {
  static const std::array<const char*, 7> words = {"",       "Date", "Comment", "PaymentType", "AccountNumber",
                                                   "Amount", "Type"};
  return key >= 0 && key < static_cast<std::int32_t>(words.size()) ? words[static_cast<std::size_t>(key)] : "";
}

namespace {

// Stable sort of rows first to last of the current period by key, and where that ties by second
// (0: none): equal keys keep their order, as the exchange of neighbours only when the next one must
// come first would leave them. Sorting by key and then each run of equal keys by second gives the
// same order as this one pass, which reads each entry's keys once.
// Returns where each row went: moves[r - first] is the new row of the entry that stood at row r.
RowMoves sortrows(std::int32_t first, std::int32_t last, std::int32_t key, std::int32_t second) {
  first = std::max(first, 0);
  last = std::min(last, lq::record::bdf::kSlotsPerPeriod - 1);
  if (last < first) return {};
  // The sort moves keys and row numbers only; each entry is copied out once and written back once.
  struct Item {
    SortKey key, second;
    std::int32_t from;
  };
  const std::size_t count = static_cast<std::size_t>(last - first + 1);
  std::vector<ONEENTRY> entries;
  std::vector<Item> items;
  entries.reserve(count);
  items.reserve(count);
  for (std::int32_t r = first; r <= last; ++r) {
    const ONEENTRY& e = entries.emplace_back(entryat(r));
    items.push_back({keyof(e, key), keyof(e, second), r});
  }
  std::stable_sort(items.begin(), items.end(), [key, second](const Item& a, const Item& b) {
    const int c = comparekeys(a.key, b.key, key);
    return c != 0 ? c < 0 : comparekeys(a.second, b.second, second) < 0;
  });
  RowMoves moves(items.size());
  for (std::int32_t r = first; r <= last; ++r) {
    const Item& item = items[static_cast<std::size_t>(r - first)];
    const std::size_t from = static_cast<std::size_t>(item.from - first);
    moves[from] = r;
    mydf.setstuff(getstuffindex(period, r), entries[from]);
  }
  return moves;
}

// The list rebuilt after a sort: the entry that was selected selected again at its new place and
// scrolled into view, or with none selected, from the top.
void showsorted(std::int32_t selected) {
  lq::callHook(lq::uiHooks().refreshList, selected);
  if (selected < 0) lq::callHook(lq::uiHooks().scrollListToTop);
}

// The current period by key, then each run of equal keys by the second key.
RowMoves sortoneperiod(std::int32_t key) {
  const std::int32_t n = std::clamp(numentries, 0, lq::record::bdf::kSlotsPerPeriod);
  return sortrows(0, n - 1, key, key == kDay ? kAccount : kDay);
}

}  // namespace

std::int32_t movedrow(const RowMoves& moves, std::int32_t row) {
  return row >= 0 && row < static_cast<std::int32_t>(moves.size()) ? moves[static_cast<std::size_t>(row)] : row;
}

void sortmonthfromtoby(std::int32_t first, std::int32_t last, std::int32_t key) {
  if (key < kDay || key > kType) return;
  sortrows(first, last, key, 0);
}

RowMoves sortmonthby(std::int32_t key, bool save, bool sound, bool optionheld, std::int32_t selected) {
  if (key < kDay || key > kType) return {};
  if (save && refusereadonly()) return {};
  bool allmonths = false;
  if (save && optionheld) {
    if (!confirmUnlikely("Sort ALL months (not just the current month) by " + sortkeyword(key) + ". OK?")) return {};
    allmonths = true;
  }
  RowMoves moves;
  if (allmonths) {
    const std::int32_t current = period;
    for (std::int32_t p = 1; p <= kPeriods; ++p) {
      period = p;
      getnewmonth();
      RowMoves m = sortoneperiod(key);
      // Every month sorted is a month changed: its totals are its entries' sums again, so a month
      // whose file held damaged totals is mended by the sort too.
      rebuildMonthTotals();
      if (p == current) moves = std::move(m);
    }
    period = current;
    getnewmonth();
  } else {
    moves = sortoneperiod(key);
  }
  // Only a row the period holds can stay selected.
  showsorted(selected >= 0 && selected < static_cast<std::int32_t>(moves.size()) ? movedrow(moves, selected) : -1);
  if (sound && ps.SoundEffects() != 0) lq::host().playSound("missletter2", 50);
  // A write that failed has said so and shows the document as its file holds it.
  if (save) (void)savethemonth();
  return moves;
}

}  // namespace LQM
