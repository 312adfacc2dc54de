// The Utility menu's mileage commands and the main window's Mileage button and key, each opening
// what it names.
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "platform/PrintTest.h"

namespace {

class MileageMenuTest : public ShellTest {
 protected:
  // The title of the modal window the next command shows; it is closed at once.
  std::string shown;
  void recordModal() {
    pf::test::onModal([this](pf::Window& w) {
      shown = w.title();
      w.close();
    });
  }
};

TEST_F(MileageMenuTest, CommandsButtonAndKeyOpenTheirDialogs) {
  openDocument(1, 2009, 3);
  MonthlyWindow* w = showMainWindow();
  pf::test::activate(*w);
  const struct {
    const char* item;
    const char* title;
  } items[] = {{"MileageItem", "Mileage Entry Dialog"}, {"MileageSettingsItem", "Mileage Settings Dialog"}};
  for (const auto& c : items) {
    shown.clear();
    recordModal();
    EXPECT_TRUE(app->chooseMenuItem(c.item));
    EXPECT_EQ(shown, c.title) << c.item;
  }
  shown.clear();
  recordModal();
  pf::test::pressKey(*w, "j");
  EXPECT_EQ(shown, "Mileage Entry Dialog");
  shown.clear();
  recordModal();
  pf::test::pressKey(*w, "Cmd+J");
  EXPECT_EQ(shown, "Mileage Entry Dialog");

  pf::test::answerQuestion(lq::Host::Answer::Cancel);
  EXPECT_TRUE(app->chooseMenuItem("MileagePrintoutItem"));
  bool asked = false;
  for (const auto& l : pf::test::logLines()) asked |= l.rfind("Question: You are about to Print", 0) == 0;
  EXPECT_TRUE(asked);
}

}  // namespace
