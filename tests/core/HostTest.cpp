/*
 * Checks that calls through lq::host() reach the installed Host, and that installing null brings
 * back a default one.
 */
#include <gtest/gtest.h>

#include "core/Host.h"

namespace {

class CountingHost : public lq::Host {
 public:
  int beeps = 0;
  void beep() override { ++beeps; }
  void messageBox(const std::string&) override {}
  Answer yesNoCancel(const std::string&, Answer) override { return Answer::Yes; }
  std::optional<std::string> chooseOpenFile(const std::string&, const lq::FileType&) override { return {}; }
  std::optional<std::string> chooseSaveFile(const std::string&, const std::string&, const std::string&,
                                            const lq::FileType&) override {
    return {};
  }
  void playSound(const std::string&, int) override {}
  lq::DateTime now() override { return {}; }
  void quit() override {}
};

TEST(Host, InstalledHostReceivesCallsAndResetRestoresSilentOne) {
  CountingHost h;
  lq::setHost(&h);
  lq::host().beep();
  EXPECT_EQ(h.beeps, 1);
  // h lives on this test's stack, so it must be uninstalled before the test returns.
  lq::setHost(nullptr);
  lq::host().beep();
  EXPECT_EQ(h.beeps, 1);
  // Yes is both the argument and CountingHost's fixed answer, so Cancel can come from neither.
  EXPECT_EQ(lq::host().yesNoCancel("?", lq::Host::Answer::Yes), lq::Host::Answer::Cancel);
}

}  // namespace
