/*
 * Checks what a move to another period recounts and which window hooks it calls, in what order.
 * The fixture replaces the open document's empty hooks with ones that append a line to a shared
 * log. Each test sets LQM::period by hand, calls doperiodchange or getnewmonth, then compares the
 * log, the totals or the sounds the fake host kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/Totals.h"
#include "tests/core/OpenDocument.h"

namespace {

// Records every window refresh in the order it is asked for.
class PeriodChange : public OpenDocument {
 protected:
  void SetUp() override {
    OpenDocument::SetUp();
    LQM::mydf.compname().Set("Acme");
    LQM::mydf.fiscalstartoffset() = 0;
    LQM::docflag = 1;
    LQM::docname = "Acme.LQ8";
    // Filled in after the base SetUp, which empties the hooks. They capture this, so the base
    // TearDown must drop them before the fixture goes.
    auto& h = lq::uiHooks();
    h.refreshList = [this](std::int32_t sel) { log.push_back("list " + std::to_string(sel)); };
    h.setTitle = [this](const std::string& t) { log.push_back("title " + t); };
    h.refreshMonthBanner = [this] { log.push_back("banner"); };
    h.checkMonthMenu = [this] { log.push_back("menu"); };
    h.setMonthArrows = [this](bool l, bool r) {
      log.push_back(std::string("arrows ") + (l ? "on" : "off") + "/" + (r ? "on" : "off"));
    };
  }
  std::vector<std::string> log;
};

TEST_F(PeriodChange, RefreshesEverythingInOrder) {
  post(3, 1, 100);
  post(3, 68, 900);
  setperiodtotal(1, 1, 50);
  setperiodtotal(3, 1, 100);
  setperiodtotal(3, 68, 900);
  // Set directly, not through setperiod, so that the entry count checked below is doperiodchange's
  // own work.
  LQM::period = 3;
  LQM::doperiodchange(true);
  EXPECT_EQ(LQM::numentries, 2);
  // Row 1 adds periods 1 and 3, 50 + 100 = 150; row 94 is row 68's 900 less that 150.
  EXPECT_EQ(LQM::totals[1], 150);
  EXPECT_EQ(LQM::totals[94], 750);
  const std::vector<std::string> expected = {"list -1", "title Acme  March 2010  (Acme.LQ8)", "banner", "menu",
                                             "arrows on/on"};
  EXPECT_EQ(log, expected);
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(host.sounds[0], (std::pair<std::string, int>{"ScoreClick", 25}));
}

TEST_F(PeriodChange, ClickOnlyWhenAskedAndSoundEffectsOn) {
  const struct {
    bool sound;
    std::uint8_t effects;
    std::size_t clicks;
  } cases[] = {{true, 1, 1}, {true, 0, 0}, {false, 1, 0}, {false, 0, 0}};
  for (const auto& c : cases) {
    host.sounds.clear();
    LQM::ps.setSoundEffects(c.effects);
    LQM::period = 4;
    LQM::doperiodchange(c.sound);
    EXPECT_EQ(host.sounds.size(), c.clicks) << c.sound << " " << int(c.effects);
  }
}

TEST_F(PeriodChange, ArrowsAtTheEndsOfTheYear) {
  const struct {
    int p;
    const char* arrows;
  } cases[] = {{1, "arrows off/on"}, {12, "arrows on/off"}, {2, "arrows on/on"}, {11, "arrows on/on"}};
  for (const auto& c : cases) {
    log.clear();
    LQM::period = c.p;
    LQM::doperiodchange(false);
    // The arrows are the last hook called, so the end of the log is theirs.
    EXPECT_EQ(log.back(), c.arrows) << c.p;
  }
}

TEST_F(PeriodChange, NewMonthOnlyRecountsTotalsAndList) {
  post(5, 1, 100);
  setperiodtotal(5, 1, 100);
  LQM::period = 5;
  LQM::getnewmonth();
  EXPECT_EQ(LQM::numentries, 1);
  EXPECT_EQ(LQM::totals[1], 100);
  // The title, banner, menu and arrows are left alone, and there is no click although the default
  // preferences have sound on.
  EXPECT_EQ(log, std::vector<std::string>{"list -1"});
  EXPECT_TRUE(host.sounds.empty());
}

}  // namespace
