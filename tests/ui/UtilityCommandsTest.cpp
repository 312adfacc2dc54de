// The window and utility commands of the menus, each run from its menu item: the modal dialogs at
// their stored placements, the web pages, Find Again's beeps, Show/Hide Tax Fields and Restore
// Default Window Positions answered No.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Ledger.h"
#include "core/Prefs.h"
#include "core/UserFolders.h"
#include "entry/CustomizeCommentsWindow.h"
#include "entry/CustomizePaymentWindow.h"
#include "ledger/FindWindow.h"
#include "platform/TestMode.h"
#include "prefs/AboutWindow.h"
#include "prefs/CustomizeColorsDialog.h"
#include "prefs/HelpWindow.h"
#include "prefs/PrefWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "tests/ui/UtilityFixture.h"
#include "ui/UtilityCommands.h"

namespace {

using UtilityCommandsTest = UtilityTest;

// The driver given to onModal does the checking while the command is still running, so a dialog
// that never opens would leave its expectations unrun. The shown flag, set only inside the driver,
// catches that case.
TEST_F(UtilityCommandsTest, ModalDialogsOpenFromTheirItemsAtTheirStoredPlacements) {
  struct Case {
    const char* item;
    lq::PrefWindow placement;
    // False for the rows whose HelpWindow placement is only a filler: a placement is still stored
    // there, and the dialog must open at a width other than the stored 1000.
    bool keepsplacement;
    std::function<bool(pf::Window&)> is;
  };
  const Case cases[] = {
      {"AboutItem", lq::PrefWindow::AboutWindow, true, [](pf::Window& w) { return dynamic_cast<AboutWindow*>(&w); }},
      {"AboutMenuItem", lq::PrefWindow::AboutWindow, true,
       [](pf::Window& w) { return dynamic_cast<AboutWindow*>(&w); }},
      {"FindItem", lq::PrefWindow::FindWindow, true, [](pf::Window& w) { return dynamic_cast<FindWindow*>(&w); }},
      {"CompanyAndTaxItem", lq::PrefWindow::CompanyInfoDialog, true,
       [](pf::Window& w) { return dynamic_cast<CompanyInfoDialog*>(&w); }},
      // These two keep no placement and open where their layout puts them.
      {"CustomizeCommentsItem", lq::PrefWindow::HelpWindow, false,
       [](pf::Window& w) { return dynamic_cast<CustomizeCommentsWindow*>(&w); }},
      {"CustomizePaymentItem", lq::PrefWindow::HelpWindow, false,
       [](pf::Window& w) { return dynamic_cast<CustomizePaymentWindow*>(&w); }},
      {"EditPreferences", lq::PrefWindow::PrefWindow, true,
       [](pf::Window& w) { return dynamic_cast<PrefWindow*>(&w); }},
      {"CustomizeColorsItem", lq::PrefWindow::HelpWindow, false,
       [](pf::Window& w) { return dynamic_cast<CustomizeColorsDialog*>(&w); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Held as the base class so that it can be compared with what frontMost returns once the
    // dialog is gone.
    pf::Window* front = main;
    main->show();
    const lq::Placement stored{150, 160, 1000, 700};
    LQM::ps.setPlacement(c.placement, stored);
    bool shown = false;
    pf::test::onModal([&](pf::Window& w) {
      shown = c.is(w);
      EXPECT_EQ(w.frame(), pf::Window::Frame::MovableModal);
      if (c.keepsplacement) {
        EXPECT_EQ(w.left(), stored.left);
        EXPECT_EQ(w.top(), stored.top);
        EXPECT_EQ(w.width(), stored.width);
      } else {
        EXPECT_NE(w.width(), stored.width);
      }
      // The driver has to dismiss the dialog itself; the check after the command expects the main
      // window in front again.
      pf::test::pressKey(w, "Escape");
    });
    EXPECT_TRUE(app->chooseMenuItem(c.item));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(pf::Window::frontMost() == front);
    // The preferences are global and rows share placements (AboutWindow twice, HelpWindow three
    // times), so each row clears what it stored.
    LQM::ps.setPlacement(c.placement, {});
  }
}

TEST_F(UtilityCommandsTest, WebPageCommandsOpenTheirLocalPagesInTheBrowser) {
  for (const auto& [item, page] : {std::pair{"FileVisitAuthorsWebSite", LQM::kAuthorsWebPage},
                                   std::pair{"FileVisitLeafQuillTutorialOnline", LQM::kTutorialWebPage}}) {
    SCOPED_TRACE(item);
    const std::string path = lq::childPath(lq::resourcesFolder(), page);
    // The log only shows which path was handed over; this makes sure a page really lies there.
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    pf::test::clearLog();
    EXPECT_TRUE(app->chooseMenuItem(item));
    EXPECT_EQ(pf::test::logLines(), std::vector<std::string>{"Browser: " + path});
    // With no browser to start, a message says which page could not be opened.
    pf::test::setBrowserStarts(false);
    pf::test::answerMessageBox();
    pf::test::clearLog();
    EXPECT_TRUE(app->chooseMenuItem(item));
    // The whole log is compared, so the order counts too: the attempt is logged even though no
    // browser starts, and the message follows it.
    EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{
                                        "Browser: " + path,
                                        "MsgBox: The page \"" + path +
                                            "\" could not be opened because no web browser could be started. Please "
                                            "open that file in a web browser yourself.",
                                    }));
    // Put back inside the loop, since the next item's first half expects the browser to start.
    pf::test::setBrowserStarts(true);
  }
}

TEST_F(UtilityCommandsTest, FindAgainBeepsWithoutTextFromTheLastRowAndWithoutAFurtherMatch) {
  LQM::thefindtext.clear();
  EXPECT_FALSE(app->chooseMenuItem("FindAgainItem")) << "offered without a text to find";
  app->FindAgainItem_Action();  // the handler guards itself all the same
  // Counted from the end of the document's setup and never reset here, so the three steps expect
  // running totals of 1, 2 and 3.
  EXPECT_EQ(beeps(), 1);

  LQM::thefindtext = "E";
  // The search does not wrap round: from row 3 of rows 0 to 3 nothing is left to look at, so it
  // beeps and the selection stays at 3.
  main->MonthlyList->setListIndex(3);  // the last row, though row 0 matches
  EXPECT_TRUE(app->chooseMenuItem("FindAgainItem"));
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(LQM::getselecteditem(), 3);

  LQM::thefindtext = "E4";  // only row 0 holds it
  // The search starts after the selected row, so row 0 does not find itself again and stays
  // selected.
  main->MonthlyList->setListIndex(0);
  EXPECT_TRUE(app->chooseMenuItem("FindAgainItem"));
  EXPECT_EQ(beeps(), 3);
  EXPECT_EQ(LQM::getselecteditem(), 0);
}

TEST_F(UtilityCommandsTest, ShowHideTwiceRestoresTheListAndWritesThePreferencesEachTime) {
  const std::string heading = main->MonthlyList->heading(0);
  const std::string row = main->MonthlyList->cell(0, 0);
  main->MonthlyList->setListIndex(2);

  struct Step {
    std::uint8_t flag;
    const char* sound;
  };
  // The order matters: setup leaves the flag at 0, so the first choice turns it to 1 and the
  // second back to 0.
  for (const Step& s : {Step{1, "Sound: LowerSound 50"}, Step{0, "Sound: UpperSound 50"}}) {
    SCOPED_TRACE(s.sound);
    // Removed before each choice, so that a file found afterwards can only come from this command.
    std::remove(LQM::prefsfilepath().c_str());
    pf::test::clearLog();
    EXPECT_TRUE(app->chooseMenuItem("ShowHideItem"));
    EXPECT_EQ(LQM::ps.ShrinkMonthlyComments(), s.flag);
    EXPECT_EQ(pf::test::logLines(), std::vector<std::string>{s.sound});
    const auto image = prefsFile();
    // Stops the test here if no file was written, because the next line dereferences the optional.
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(prefsRecord(*image).ShrinkMonthlyComments(), s.flag);
    // Checks both directions at once: with the flag at 1 the heading must differ from the one
    // saved at the start, with 0 it must equal it.
    EXPECT_EQ(main->MonthlyList->heading(0) == heading, s.flag == 0);
    EXPECT_EQ(LQM::getselecteditem(), 2);
  }
  EXPECT_EQ(main->MonthlyList->cell(0, 0), row);

  // Silent with sound effects off; a value other than 1 counts as full comments.
  LQM::ps.setSoundEffects(0);
  LQM::ps.setShrinkMonthlyComments(7);
  pf::test::clearLog();
  EXPECT_TRUE(app->chooseMenuItem("ShowHideItem"));
  // The stored 7 becomes 1, as a 0 would, so the switch tests for 1 and does not flip whatever is
  // there.
  EXPECT_EQ(LQM::ps.ShrinkMonthlyComments(), 1);
  EXPECT_TRUE(pf::test::logLines().empty());
}

TEST_F(UtilityCommandsTest, ShowHideWithAnotherWindowInFrontChangesNothing) {
  // With the old file gone, its absence at the end shows that the command wrote nothing.
  std::remove(LQM::prefsfilepath().c_str());
  EXPECT_TRUE(app->chooseMenuItem("HelpLeafQuillHelp"));
  // Without the help window in front, the rest would only repeat the ordinary switch.
  ASSERT_NE(dynamic_cast<HelpWindow*>(pf::Window::frontMost()), nullptr);
  pf::test::clearLog();
  // The item can still be chosen, so it is the command itself that declines to act.
  EXPECT_TRUE(app->chooseMenuItem("ShowHideItem"));
  EXPECT_EQ(LQM::ps.ShrinkMonthlyComments(), 0);
  EXPECT_TRUE(pf::test::logLines().empty());
  EXPECT_FALSE(prefsFile().has_value());
}

TEST_F(UtilityCommandsTest, RestoreAnsweredNoLeavesEveryPlacement) {
  // Every placement gets its own numbers, for example 12, 22, 302, 402 for i = 2, so one that is
  // cleared or mixed up with another differs from the copy.
  for (int i = 0; i < lq::kPrefWindowCount; ++i)
    LQM::ps.setPlacement(static_cast<lq::PrefWindow>(i), {10 + i, 20 + i, 300 + i, 400 + i});
  // Copied after the placements are set and before the command runs, so the last comparison covers
  // just what the command did.
  const ThePrefsStruct before = LQM::ps;
  pf::test::answerQuestion(lq::Host::Answer::No);
  EXPECT_TRUE(app->chooseMenuItem("RestoreWindowsItem"));
  EXPECT_FALSE(app->hasQuit());
  // Setup clears this flag, so finding it set here would be the command's doing despite the No.
  EXPECT_FALSE(LQM::zerotheprefsflag);
  EXPECT_TRUE(LQM::ps == before);
}

}  // namespace
