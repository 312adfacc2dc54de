// The main window with a month of entries, grabbed to a picture. With LQ_SCREENSHOT_DIR set the
// pictures are kept there for a person to look at: the columns under the heading, the panel's three
// lines inside its box, the banner in the month's colour, and the window at its smallest size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "core/Totals.h"
#include "platform/Canvas.h"
#include "platform/Grab.h"
#include "support/ChildProcess.h"
#include "tests/ui/LedgerWindowFixture.h"

namespace {

using MonthlyWindowScreenshotTest = LedgerWindowTest;

// Under a real window system a resize arrives a little later; offscreen it is there at once.
void settleAt(const pf::Window& w, int width, int height) {
  EXPECT_TRUE(lqtest::waitFor([&] {
    pf::test::processEvents();
    return w.width() == width && w.height() == height;
  })) << "the window took the size "
      << width << " x " << height;
}

TEST_F(MonthlyWindowScreenshotTest, AMonthOfEntries) {
  const Entry month[] = {
      {1, "Office rent for March", "Check 101", 42, 125000, 0, 0, 1},
      {2, "Printer paper and toner", "Visa", 18, 8945, 716, 0, 1},
      {3, "Web design for Baker & Sons", "", 70, 240000, 12000, 0, 0},
      {5, "Telephone", "Check 102", 47, 6320, 0, 0, 1},
      {8, "Lunch with a client", "Amex", 56, 4210, 0, 0, 0},
      {11, "Consulting, second phase of the warehouse project", "Transfer", 70, 1500000, 75000, 0, 0},
      {14, "Refund of an overcharge", "cash", 85, 1999, 0, 0, 0},
      {17, "Fuel", "Visa", 12, -2500, 0, 0, 0},
      {22, "Insurance, quarterly", "Check 103", 30, 98000, 0, 4900, 1},
      {31, "Bank charges", "", 9, 1250, 0, 0, 0},
  };
  // A full month: more rows than the list shows at once.
  for (int copy = 0; copy < 3; ++copy)
    for (const Entry& e : month) add(e);
  MonthlyWindow* w = open();
  LQM::rebuildMonthTotals();
  w->MonthlyList->setListIndex(3);
  w->show();
  pf::test::processEvents();

  const char* keep = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string folder = keep && *keep ? keep : dir;
  // As it first opens: as wide as the rows and the panel need, where the screen allows.
  const std::string path = lq::childPath(folder, "monthly-window.png");
  ASSERT_TRUE(pf::grabToPng(*w->frameWidget(), path));
  EXPECT_TRUE(lq::fileExists(path));

  // At its layout's width and at the smallest size it allows, as it shows and scrolled to the
  // right end: every column and the whole panel can be brought into view. The arrows and the
  // buttons on the right move in with the right edge and still clear the banner and the buttons
  // on the left.
  const std::pair<int, const char*> sizes[] = {{MonthlyWindow::kWidth, "monthly-window-default"},
                                               {MonthlyWindow::kMinWidth, "monthly-window-minimum"}};
  for (const auto& [width, name] : sizes) {
    w->setWidth(width);
    w->setHeight(MonthlyWindow::kMinHeight);
    w->MonthlyList->setHorizontalScrollPosition(0);
    w->OnTheFlyCanvas->setScrollPosition(0);
    settleAt(*w, width, MonthlyWindow::kMinHeight);
    ASSERT_TRUE(pf::grabToPng(*w->frameWidget(), lq::childPath(folder, std::string(name) + ".png")));
    w->MonthlyList->setHorizontalScrollPosition(w->MonthlyList->horizontalScrollRange());
    w->OnTheFlyCanvas->setScrollPosition(w->OnTheFlyCanvas->scrollRange());
    pf::test::processEvents();
    ASSERT_TRUE(pf::grabToPng(*w->frameWidget(), lq::childPath(folder, std::string(name) + "-scrolled.png")));
  }

  // The panel after a click: the check-mark counts and sums.
  pf::test::click(*w->OnTheFlyCanvas);
  const std::string panel = lq::childPath(folder, "monthly-window-checkmarks.png");
  ASSERT_TRUE(w->OnTheFlyCanvas->grabToPng(panel));
}

}  // namespace
