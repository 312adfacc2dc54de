#include "core/LedgerHooks.h"

namespace lq {

LedgerHooks& ledgerHooks() {
  static LedgerHooks hooks;
  return hooks;
}

}  // namespace lq
