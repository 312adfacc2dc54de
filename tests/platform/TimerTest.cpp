// The timer the program asks again on: its action runs on the event loop until it is stopped, also
// by itself, and a stopped timer holds nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/TestMode.h"
#include "platform/Timer.h"
#include "support/ChildProcess.h"
#include "support/UiTest.h"

namespace {

using TimerTest = UiTest;
using std::chrono::milliseconds;

// Lets the event loop run for the given number of rounds, a short wait apart.
void runRounds(int n) {
  int rounds = 0;
  lqtest::waitFor([&] {
    pf::test::processEvents();
    return ++rounds == n;
  });
}

TEST_F(TimerTest, RunsItsActionAgainUntilStoppedAndHoldsNothingOnceStopped) {
  int runs = 0;
  {
    pf::Timer timer;
    EXPECT_FALSE(timer.running());
    timer.start(milliseconds(1), [&] { ++runs; });
    EXPECT_TRUE(timer.running());
    EXPECT_EQ(pf::test::runningTimers(), 1);
    EXPECT_TRUE(lqtest::waitFor([&] {
      pf::test::processEvents();
      return runs >= 3;
    }));
    timer.stop();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(pf::test::runningTimers(), 0);
    const int stoppedAt = runs;
    runRounds(3);
    EXPECT_EQ(runs, stoppedAt);
    timer.start(milliseconds(1), [&] { ++runs; });
  }
  EXPECT_EQ(pf::test::runningTimers(), 0) << "a timer that goes stops";
}

// An action that stops its own timer runs once; one that starts it again hands over to what it starts.
TEST_F(TimerTest, AnActionMayStopOrRestartItsOwnTimer) {
  pf::Timer timer;
  int first = 0, second = 0;
  timer.start(milliseconds(1), [&] {
    ++first;
    timer.start(milliseconds(1), [&] {
      if (++second == 2) timer.stop();
    });
  });
  EXPECT_TRUE(lqtest::waitFor([&] {
    pf::test::processEvents();
    return !timer.running();
  }));
  runRounds(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(pf::test::runningTimers(), 0);
}

// A test waits for what a timer does without waiting out its own interval.
TEST_F(TimerTest, TestModeGivesEveryTimerStartedItsInterval) {
  pf::test::setTimerInterval(milliseconds(1));
  pf::Timer timer;
  bool ran = false;
  timer.start(std::chrono::hours(1), [&] { ran = true; });
  EXPECT_TRUE(lqtest::waitFor([&] {
    pf::test::processEvents();
    return ran;
  }));
}

}  // namespace
