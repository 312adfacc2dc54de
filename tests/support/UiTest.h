#pragma once
// Fixture for tests of windows: a clean test mode and module state before each test, and after it
// every scripted answer used and every window closed.
#include <gtest/gtest.h>

#include <string>

#include "platform/TestMode.h"
#include "platform/Window.h"
#include "support/ModuleState.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::test::reset();
    lqtest::resetModuleState();
  }
  void TearDown() override {
    std::string unused;
    for (const auto& u : pf::test::unusedAnswers()) unused += u + "; ";
    EXPECT_TRUE(unused.empty()) << "scripted but never asked: " << unused;
    while (!pf::Window::all().empty()) pf::Window::all().front()->close();
    pf::test::processEvents();
  }
};

// The same, with a window of the test's own shown and active in front of any other before each test.
template <class Form>
class ShownFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = new Form;
    form->show();
    pf::test::activate(*form);
  }
  Form* form = nullptr;
};
