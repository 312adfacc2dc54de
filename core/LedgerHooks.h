#pragma once
// The ledger operations that saving an entry and recurring one call: remembering the saved
// entry's comment and sorting the current period by the preferred order. They are the ledger's
// own functions; tests replace them to watch the order of the steps, and put them back with
// resetLedgerHooks().
#include <cstdint>
#include <functional>
#include <vector>

#include "core/BigDataFork.h"

namespace lq {

struct LedgerHooks {
  // LQM::addnewoldcomment: remembers e when its comment is new to the document's collection.
  std::function<void(const ONEENTRY& e)> addnewoldcomment;
  // LQM::sortmonthby: sorts the current period by key 0-6 (0 leaves it alone), rebuilding the
  // list with the entry of row selected (-1: none) selected at its new place; save and sound
  // false ask for no write and no sound of its own. Returns where each row went (empty: nowhere).
  std::function<std::vector<std::int32_t>(std::int32_t key, bool save, bool sound, std::int32_t selected)> sortmonthby;
};

LedgerHooks& ledgerHooks();
void resetLedgerHooks();

}  // namespace lq
