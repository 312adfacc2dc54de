// The Help menu and the two About items open the help and about windows in the running program,
// and the help window in front is the one File > Close may close without a document.
#include <gtest/gtest.h>

#include "platform/ListBox.h"
#include "prefs/AboutWindow.h"
#include "prefs/HelpLaunchers.h"
#include "prefs/HelpWindow.h"
#include "ui/HelpWindowFixture.h"
#include "ui/ShellFixture.h"

namespace {

using HelpMenuTest = ShellTest;

TEST_F(HelpMenuTest, HelpCommandShowsTheHelpWindowInFront) {
  ASSERT_EQ(pf::existing<HelpWindow>(), nullptr);
  EXPECT_TRUE(app->chooseMenuItem("HelpLeafQuillHelp"));
  HelpWindow* w = pf::existing<HelpWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->visible());
  EXPECT_EQ(pf::Window::frontMost(), w);
  app->enableMenuItems();
  EXPECT_TRUE(FileClose()->enabled());  // no document, and the help window in front
}

TEST_F(HelpMenuTest, BothAboutItemsShowTheAboutWindowModally) {
  for (const char* item : {"AboutItem", "AboutMenuItem"}) {
    SCOPED_TRACE(item);
    bool shown = false;
    pf::test::onModal([&](pf::Window& w) {
      shown = dynamic_cast<AboutWindow*>(&w) != nullptr;
      app->enableMenuItems();
      EXPECT_FALSE(HelpLeafQuillHelp()->enabled());  // nothing while the about box is in front
      pf::test::pressKey(w, "Return");
    });
    EXPECT_TRUE(app->chooseMenuItem(item));
    EXPECT_TRUE(shown);
    EXPECT_EQ(pf::existing<AboutWindow>(), nullptr);
  }
}

// In the running program, so the help window carries the menu bar.
TEST_F(HelpMenuTest, Screenshot) {
  app->chooseMenuItem("HelpLeafQuillHelp");
  HelpWindow* w = HelpWindow::Instance();
  w->CategoryList->setListIndex(13);
  pf::test::processEvents();
  EXPECT_TRUE(screenshot(*w, "help-window"));
}

}  // namespace
