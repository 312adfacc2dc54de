#pragma once
// Every event, paint and command dispatch of the layer runs through guarded(): a C++ exception
// that escapes it reaches the application's unhandled-exception event, never Qt. While a guarded
// call runs, deleting a window that closes inside it is deferred until the outermost one returns.
#include <functional>

namespace pf {

void guarded(const std::function<void()>& f);

// The handler's result, or `fallback` when it threw.
template <class R, class F>
R guardedResult(F&& f, R fallback) {
  R r = fallback;
  guarded([&] { r = f(); });
  return r;
}

// How many guarded calls are running now (0 outside every handler).
int guardDepth();

class Window;
namespace detail {
// Counts as a running handler while it lives: windows closed meanwhile are deleted when the
// outermost hold ends.
class GuardHold {
 public:
  GuardHold();
  ~GuardHold();
  GuardHold(const GuardHold&) = delete;
  GuardHold& operator=(const GuardHold&) = delete;
};
// Deletes a closed window now when no handler runs, else when the outermost one returns.
void deleteWhenIdle(Window* w);
}  // namespace detail

}  // namespace pf
