/*
 * Keeps the program's single UiHooks, built empty on the first call.
 */
#include "core/UiHooks.h"

namespace lq {

UiHooks& uiHooks() {
  static UiHooks hooks;
  return hooks;
}

}  // namespace lq
