#pragma once
// What the document core asks of the windows: refreshes of the main window and the help window
// at start-up. The application shell sets these once its windows exist; until then each is
// empty, and calling it through lq::callHook does nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Prefs.h"

namespace lq {

struct UiHooks {
  // The main window's title.
  std::function<void(const std::string& title)> setTitle;
  // Repaint the month banner across the top of the main window (name and colour of the period).
  std::function<void()> refreshMonthBanner;
  // Rebuild the main list of the current period; sel is the row to select, -1 for none.
  std::function<void(std::int32_t sel)> refreshList;
  // Scroll the main list so that its first row is the first visible one.
  std::function<void()> scrollListToTop;
  // Untick every check box of the main list in place (no rebuild: selection and scroll stay)
  // and disable Clear Checkmarks.
  std::function<void()> listCheckmarksCleared;
  // Check the current period's item of the Month menu, and only it, with the Month, Move and Copy
  // items titled for the open document's fiscal year.
  std::function<void()> checkMonthMenu;
  // Repaint the running-totals panel under the main list.
  std::function<void()> refreshTotals;
  // Enable or disable the main window's previous-month and next-month arrows.
  std::function<void(bool leftEnabled, bool rightEnabled)> setMonthArrows;
  // Show the help window at start-up, at the stored placement when one is stored.
  std::function<void(const Placement& placement)> showHelpWindow;
};

UiHooks& uiHooks();

// Calls a hook when it is set.
template <typename F, typename... Args>
void callHook(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace lq
