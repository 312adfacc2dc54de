// Window placements as the preferences file gives them back: a size larger than the screen, or the
// nonsense of a damaged file, still opens the window whole on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/Prefs.h"
#include "platform/TestProbe.h"
#include "prefs/HelpWindow.h"
#include "tests/ui/UtilityFixture.h"

namespace {

using StoredPlacementTest = UtilityTest;

TEST_F(StoredPlacementTest, SizesReadFromThePreferencesAreBroughtWithinTheScreen) {
  for (int i = 0; i < lq::kPrefWindowCount; ++i)
    LQM::ps.setPlacement(static_cast<lq::PrefWindow>(i), {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX});
  ASSERT_TRUE(LQM::savetheprefs());
  LQM::inittheprefs();
  ASSERT_TRUE(LQM::gettheprefs());
  ASSERT_NE(LQM::ps.placement(lq::PrefWindow::HelpWindow).width, 0) << "read back as a placement";

  const pf::test::Rect screen = pf::test::screenArea();
  auto onScreen = [&](const pf::Window& w) {
    SCOPED_TRACE(w.title());
    EXPECT_GE(w.left(), screen.left);
    EXPECT_GE(w.top(), screen.top);
    EXPECT_LE(w.left() + w.width(), screen.left + screen.width);
    EXPECT_LE(w.top() + w.height(), screen.top + screen.height);
  };
  // A document window that places itself, and dialogs placed by their launchers.
  ASSERT_TRUE(app->chooseMenuItem("HelpLeafQuillHelp"));
  ASSERT_NE(pf::existing<HelpWindow>(), nullptr);
  onScreen(*pf::existing<HelpWindow>());
  pf::existing<HelpWindow>()->close();
  for (const char* item : {"AboutItem", "FindItem", "CompanyAndTaxItem", "EditPreferences"}) {
    SCOPED_TRACE(item);
    bool shown = false;
    pf::test::onModal([&](pf::Window& w) {
      shown = true;
      onScreen(w);
      pf::test::pressKey(w, "Escape");
    });
    EXPECT_TRUE(app->chooseMenuItem(item));
    EXPECT_TRUE(shown);
  }
}

}  // namespace
