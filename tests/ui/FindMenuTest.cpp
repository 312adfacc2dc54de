// Find and Find Again from the Utility menu's shortcuts, with the program started as main()
// starts it: the dialog's hit and each further match select rows of the main list.
#include <gtest/gtest.h>

#include "ledger/FindWindow.h"
#include "platform/TestMode.h"
#include "tests/ui/ShellFixture.h"

namespace {

using FindMenu = ShellTest;

TEST_F(FindMenu, FindThenFindAgainFromTheShortcutsSelectRowsOfTheMainList) {
  LQM::thefindtext.clear();
  openDocument(1, 2009, 3, 4);  // rows E4, E3, E2, E1
  MonthlyWindow* w = showMainWindow();
  EXPECT_EQ(w->MonthlyList->listIndex(), -1);
  EXPECT_FALSE(app->pressShortcut("Cmd+G")) << "no text to find again yet";

  pf::test::onModal([](pf::Window& d) {
    pf::test::typeText(d, "e");
    pf::test::pressKey(d, "Return");
  });
  EXPECT_TRUE(app->pressShortcut("Cmd+F"));
  EXPECT_EQ(LQM::getselecteditem(), 0);
  for (int want : {1, 2, 3}) {
    EXPECT_TRUE(app->pressShortcut("Cmd+G"));
    EXPECT_EQ(LQM::getselecteditem(), want);
  }
  EXPECT_EQ(pf::test::beeps(), 0);
  EXPECT_TRUE(app->pressShortcut("Cmd+G"));  // from the last row: a beep, the selection stays
  EXPECT_EQ(pf::test::beeps(), 1);
  EXPECT_EQ(LQM::getselecteditem(), 3);
}

}  // namespace
