// While a shortcut's command runs, the modifier keys that make up the shortcut are not reported as
// held: Ctrl+Alt+1 chooses a command, it does not also say "Option held" to it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Application.h"
#include "platform/MenuItem.h"
#include "platform/System.h"
#include "support/UiTest.h"

namespace {

struct Bar : pf::MenuBar {
  Bar() {
    auto* util = append("UtilityMenu", "Utility");
    util->append("SortByDateItem", "Date", "Cmd+Control+1");
    util->append("FindItem", "Find...", "Cmd+F");
  }
};

class ShortcutKeyStateTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    app.setMenuBar(&bar);
    for (const char* name : {"SortByDateItem", "FindItem"})
      app.addMenuHandler(name, [this] {
        seen.push_back(pf::keyState());
        if (during) during();
        return true;
      });
    // Every modifier held down.
    pf::test::setKeyState(pf::KeyState{true, true, true});
  }
  Bar bar;
  pf::Application app;
  std::vector<pf::KeyState> seen;
  std::function<void()> during;
};

TEST_F(ShortcutKeyStateTest, TheShortcutsOwnModifiersAreNotHeldForItsCommand) {
  ASSERT_TRUE(app.pressShortcut("Cmd+Control+1"));
  ASSERT_TRUE(app.pressShortcut("Cmd+F"));
  ASSERT_TRUE(app.chooseMenuItem("SortByDateItem"));
  ASSERT_EQ(seen.size(), 3u);
  // option, shift, command
  EXPECT_FALSE(seen[0].option);
  EXPECT_TRUE(seen[0].shift);
  EXPECT_FALSE(seen[0].command);
  EXPECT_TRUE(seen[1].option);
  EXPECT_FALSE(seen[1].command);
  // Chosen from the menu, every held key counts.
  EXPECT_TRUE(seen[2].option && seen[2].shift && seen[2].command);
  // And once the command is done.
  EXPECT_TRUE(pf::optionKey());
}

TEST_F(ShortcutKeyStateTest, AKeyTypedWhileTheCommandRunsShowsTheKeysAsTheyAre) {
  during = [this] {
    pf::test::holdKey("Left", true);  // the user acts again, say in a dialog the command opened
    seen.push_back(pf::keyState());
    pf::test::holdKey("Left", false);
  };
  ASSERT_TRUE(app.pressShortcut("Cmd+Control+1"));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].option);
  EXPECT_TRUE(seen[1].option);
}

}  // namespace
