#pragma once
// An action run again and again on the event loop at an interval, until it is stopped. It runs
// between events on the program's one thread, as every handler does (guarded, as they are), never in
// the middle of one; while a modal dialog runs its own loop it runs there too. A timer holds nothing
// of the event loop while stopped, so one kept for the rare case costs nothing in the common one.
//
// In test mode every timer started runs at the interval test::setTimerInterval() gives, where one is
// given, and test::runningTimers() tells how many run.
#include <chrono>
#include <functional>
#include <memory>

namespace pf {

class Timer {
 public:
  Timer();
  // Stops it.
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Runs action every interval from now on, the first time one interval from now, in place of
  // whatever it ran before. The action may stop or start its own timer.
  void start(std::chrono::milliseconds interval, std::function<void()> action);
  // No more runs of the action; nothing while it is not running.
  void stop();
  bool running() const;

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace pf
