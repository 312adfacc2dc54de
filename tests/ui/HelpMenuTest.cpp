// The help and about windows in the running program: the help window shown at the first start,
// the Help menu and the two About items, and the help window in front as the one File > Close may
// close without a document.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Application.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TextArea.h"
#include "prefs/AboutWindow.h"
#include "prefs/HelpLaunchers.h"
#include "prefs/HelpWindow.h"
#include "ui/HelpWindowFixture.h"
#include "ui/ResourceItems.h"
#include "ui/ShellFixture.h"

namespace {

using HelpMenuTest = ShellTest;

// The program started from no preferences file.
class FirstStartTest : public ShellTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    std::remove(LQM::prefsfilepath().c_str());
  }
};

TEST_F(FirstStartTest, ShowsTheHelpUntilTheBoxIsCleared) {
  launchProgram();
  HelpWindow* w = pf::existing<HelpWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->visible());
  EXPECT_EQ(w->title(), "LeafQuill Pro Help");
  EXPECT_EQ(w->width(), 900);
  EXPECT_EQ(w->height(), 700);
  EXPECT_TRUE(w->closeBox() && w->minimizeBox());
  EXPECT_FALSE(w->maximizeBox());  // it only grows by dragging
  EXPECT_EQ(w->CategoryList->listCount(), 31);
  EXPECT_EQ(w->CategoryList->listIndex(), -1);
  EXPECT_EQ(w->TextArea1->text(), shown(lqh_programinfo()));
  EXPECT_FALSE(w->TextArea1->text().empty());
  EXPECT_TRUE(w->TextArea1->readOnly());
  EXPECT_TRUE(w->HelpCheckbox->value());
  EXPECT_EQ(w->HelpCheckbox->caption(), "Show this window when LeafQuill Pro starts");
  EXPECT_EQ(w->VersionText->text(), "LeafQuill Pro - v" + pf::Application::shortVersion());
  EXPECT_EQ(w->PushButton1->caption(), "Close");

  // The first start wrote the defaults; the box changes nothing until the window closes.
  ASSERT_TRUE(prefsFile().has_value());
  EXPECT_EQ((*prefsFile())[6], '\1');
  pf::test::click(*w->HelpCheckbox);
  EXPECT_FALSE(w->HelpCheckbox->value());
  EXPECT_EQ((*prefsFile())[6], '\1');
  pf::test::click(*w->PushButton1);
  pf::test::processEvents();
  EXPECT_EQ(pf::existing<HelpWindow>(), nullptr);

  // Written at once, with the placement the window had.
  auto image = prefsFile();
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->size(), ThePrefsStruct::kSize);
  EXPECT_EQ((*image)[6], '\0');
  EXPECT_EQ(prefsRecord(*image).HelpWindowWidth(), 900);
  EXPECT_EQ(prefsRecord(*image).HelpWindowHeight(), 700);

  // The next start shows no help window.
  launchProgram();
  EXPECT_EQ(pf::existing<HelpWindow>(), nullptr);
}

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
