#pragma once
// Fixture for tests of windows: a clean test mode before each test, and after it every scripted
// answer used and every window closed.
#include <gtest/gtest.h>

#include <string>

#include "platform/TestMode.h"
#include "platform/Window.h"

namespace uitest {
// Before a window test: test mode as new.
inline void setUp() { pf::test::reset(); }
// After it: every scripted answer was asked for, and no window outlives the test.
inline void tearDown() {
  std::string unused;
  for (const auto& u : pf::test::unusedAnswers()) unused += u + "; ";
  EXPECT_TRUE(unused.empty()) << "scripted but never asked: " << unused;
  while (!pf::Window::all().empty()) pf::Window::all().front()->close();
  pf::test::processEvents();
}
}  // namespace uitest

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::setUp(); }
  void TearDown() override { uitest::tearDown(); }
};
