/*
 * Checks what initmystuff fills in from the default preferences, and that it opens the help window
 * only when the preference asks for it. Before each fixture test the module state is reset and
 * inittheprefs loads the defaults that initmystuff then works from. The help hook points back at
 * the fixture, which keeps the last placement handed over and a count of the calls. The last test
 * does without the fixture, since it looks at values before any set-up has run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/LQM.h"
#include "core/UiHooks.h"
#include "support/ModuleState.h"

namespace {

class StartupTables : public ::testing::Test {
 protected:
  void SetUp() override {
    lqtest::resetModuleState();
    LQM::inittheprefs();
    lq::uiHooks().showHelpWindow = [this](const lq::Placement& p) {
      shown = p;
      ++shows;
    };
  }
  // The hook's lambda captures this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { lq::uiHooks() = {}; }
  std::optional<lq::Placement> shown;
  int shows = 0;
};

TEST_F(StartupTables, FilledFromTheDefaults) {
  // Text put in beforehand shows that initmystuff empties the comment list and does not merely
  // size it.
  LQM::popupcomments[3] = "left over";
  LQM::initmystuff();
  EXPECT_EQ(LQM::themonths[0], "Oops");
  EXPECT_EQ(LQM::themonths[1], "January");
  EXPECT_EQ(LQM::themonths[12], "December");
  EXPECT_EQ(LQM::acctnames[0], "DEDUCTIBLE EXP ACCTS");
  EXPECT_EQ(LQM::acctnames[27], "");
  EXPECT_EQ(LQM::acctnames[107], "ReservedForFutureUse");
  for (const auto& name : LQM::acctnames) EXPECT_LE(name.size(), 21u) << name;
  EXPECT_EQ(LQM::daytable[0][0], 0);
  EXPECT_EQ(LQM::daytable[1][0], 0);
  EXPECT_EQ(LQM::daytable[0][2], 28);
  EXPECT_EQ(LQM::daytable[1][2], 29);
  EXPECT_EQ(LQM::defaultpaymenttypes[0], "AMEX");
  EXPECT_EQ(LQM::defaultpaymenttypes[20], "Xfer");
  EXPECT_EQ(LQM::monthcolors[7], 0x6699CC);  // fiscal period 8
  EXPECT_EQ(LQM::popupcomments.size(), 100u);
  EXPECT_EQ(LQM::popupcomments[3], "");
  EXPECT_EQ(LQM::popuppayments.size(), 50u);
}

TEST_F(StartupTables, HelpWindowShownOnlyWhenAskedForExactly) {
  const struct {
    std::uint8_t showAtStart;
    lq::Placement stored;
    int shows;
  } cases[] = {
      {1, {}, 1},
      {1, {10, 20, 500, 400}, 1},
      {1, {10, 20, 0, 400}, 1},  // a left without a width is no placement
      {0, {10, 20, 500, 400}, 0},
      {2, {}, 0},
  };
  for (const auto& c : cases) {
    // The fixture lives through the whole table, so the count and placement of the previous case
    // must be cleared.
    shows = 0;
    shown.reset();
    LQM::ps.setShowHelpAtStart(c.showAtStart);
    LQM::ps.setPlacement(lq::PrefWindow::HelpWindow, c.stored);
    LQM::initmystuff();
    ASSERT_EQ(shows, c.shows);
    if (shows) {
      // Reached only after a call of the hook, so shown holds a value here.
      EXPECT_EQ(*shown, c.stored);
      EXPECT_EQ(shown->stored(), c.stored.width != 0);
    }
  }
}

TEST(ModuleState, InitialValuesNobodyChangesBeforeUse) {
  lqtest::resetModuleState();       // as a fresh process has them
  EXPECT_EQ(LQM::lastsavedday, 1);  // the first entry of a run offers day 1, not 0
  EXPECT_EQ(LQM::pagesettingsstr, "\"\"");
}

}  // namespace
