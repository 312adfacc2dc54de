/*
 * Holds one program-wide set of replaceable ledger operations, filled on first use with calls to
 * the ledger's own functions.
 */
#include "core/LedgerHooks.h"

#include "core/Ledger.h"

namespace lq {

namespace {
LedgerHooks defaultLedgerHooks() {
  return {[](const ONEENTRY& e) { LQM::addnewoldcomment(e); },
          [](std::int32_t key, bool save, bool sound, std::int32_t selected) {
            return LQM::sortmonthby(key, save, sound, false, selected);
          }};
}
}  // namespace

LedgerHooks& ledgerHooks() {
  static LedgerHooks hooks = defaultLedgerHooks();
  return hooks;
}

// Assigns into the same object, so references already taken from ledgerHooks() see the defaults
// again.
void resetLedgerHooks() { ledgerHooks() = defaultLedgerHooks(); }

}  // namespace lq
