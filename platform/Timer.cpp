#include "platform/Timer.h"

#include <QTimer>
#include <utility>

#include "platform/Guard.h"
#include "platform/TestMode.h"

namespace pf {

namespace {
int timersRunning = 0;
}  // namespace

// The QTimer exists only while the timer runs. One stopped from its own action is still sending the
// signal that runs it, so it goes only once that has returned.
struct Timer::Running {
  explicit Running(std::function<void()> f) : action(std::move(f)) { ++timersRunning; }
  ~Running() {
    --timersRunning;
    if (!firing) {
      delete timer;
      return;
    }
    timer->stop();
    timer->deleteLater();
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  QTimer* timer = new QTimer;
  std::function<void()> action;
  bool firing = false;
};

Timer::Timer() = default;

Timer::~Timer() { stop(); }

void Timer::start(std::chrono::milliseconds interval, std::function<void()> action) {
  if (const std::optional<std::chrono::milliseconds> given = test::timerInterval()) interval = *given;
  stop();
  running_ = std::make_unique<Running>(std::move(action));
  Running* const run = running_.get();
  QObject::connect(run->timer, &QTimer::timeout, [this, run] {
    run->firing = true;
    // A copy: the action may stop or restart this timer, which lets go of the one it was started with.
    const std::function<void()> action = run->action;
    guarded(action);
    if (running_.get() == run) run->firing = false;
  });
  run->timer->start(interval);
}

void Timer::stop() { running_.reset(); }

bool Timer::running() const { return static_cast<bool>(running_); }

namespace test {
int runningTimers() { return timersRunning; }
}  // namespace test

}  // namespace pf
