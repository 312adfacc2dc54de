// The about window: its texts, the keys that close it, its placement and its pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/UserFolders.h"
#include "platform/Application.h"
#include "platform/Grab.h"
#include "platform/Graphics.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/RecordingGraphics.h"
#include "platform/TestProbe.h"
#include "prefs/AboutWindow.h"
#include "prefs/HelpLaunchers.h"
#include "support/TempFolder.h"
#include "ui/HelpWindowFixture.h"
#include "ui/ResourceItems.h"

namespace {

using AboutWindowTest = HelpFixture;

// Every way of closing it stores where it was, in memory; the file gets it with its next write.
TEST_F(AboutWindowTest, EachWayOfClosingStoresThePlacement) {
  const struct {
    const char* how;
    void (*close)(AboutWindow&);
  } ways[] = {{"Return", [](AboutWindow& w) { pf::test::pressKey(w, "Return"); }},
              {"Escape", [](AboutWindow& w) { pf::test::pressKey(w, "Escape"); }},
              {"Thank You", [](AboutWindow& w) { pf::test::click(*w.PushButton1); }},
              {"close box", [](AboutWindow& w) {
                 pf::test::clickCloseBox(w);
                 if (!w.isClosed()) w.close();  // without a close box: the check above fails, no hang
               }}};
  int left = 60;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    LQM::ps.setPlacement(lq::PrefWindow::AboutWindow, {});
    bool ran = false;
    pf::test::onModal([&](pf::Window& modal) {
      auto& w = dynamic_cast<AboutWindow&>(modal);
      ran = true;
      EXPECT_EQ(w.title(), "About LeafQuill Pro");
      EXPECT_EQ(w.width(), 640);
      EXPECT_EQ(w.height(), 570);
      EXPECT_FALSE(w.resizable());
      EXPECT_TRUE(w.closeBox());
      EXPECT_FALSE(w.minimizeBox() || w.maximizeBox());
      EXPECT_EQ(w.VersionText->text(), "LeafQuill Pro - v" + pf::Application::shortVersion());
      EXPECT_EQ(w.StaticText1->text(), "LeafQuill Pro - Simple Small Business Accounting");
      EXPECT_EQ(w.PushButton1->caption(), "Thank You");
      w.setLeft(left);
      w.setTop(left + 5);
      way.close(w);
    });
    LQM::domyabout();
    pf::test::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(pf::existing<AboutWindow>(), nullptr);
    EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::AboutWindow), (lq::Placement{left, left + 5, 640, 570}));
    left += 20;
  }
  EXPECT_FALSE(prefsFile().has_value());

  LQM::savetheprefs();
  auto image = prefsFile();
  ASSERT_TRUE(image.has_value());
  // Bytes 166 to 181: left, top, width and height, little-endian.
  const std::string expected{'\x78', 0, 0, 0, '\x7D', 0, 0, 0, '\x80', '\x02', 0, 0, '\x3A', '\x02', 0, 0};
  EXPECT_EQ(image->substr(166, 16), expected);
  const ThePrefsStruct r = prefsRecord(*image);
  EXPECT_EQ(r.AboutWindowLeft(), left - 20);
  EXPECT_EQ(r.AboutWindowTop(), left - 15);
  EXPECT_EQ(r.AboutWindowWidth(), 640);
  EXPECT_EQ(r.AboutWindowHeight(), 570);
}

// A stored placement is applied as stored, except that the box, which cannot be resized, never
// opens smaller than its layout (as a damaged preferences file could ask), and one partly off the
// screen is moved wholly onto it, the test screen's frame of 2 included.
TEST_F(AboutWindowTest, OpensWhereItWasLastClosed) {
  const struct {
    lq::Placement stored, opened;
  } cases[] = {{{210, 220, 640, 570}, {210, 220, 640, 570}},
               {{-30, 5, 700, 600}, {2, 5, 700, 600}},
               {{10, 20, 100, 90}, {10, 20, 640, 570}},
               {{10, 20, -5, 0}, {10, 20, 640, 570}}};
  for (const auto& c : cases) {
    LQM::ps.setPlacement(lq::PrefWindow::AboutWindow, c.stored);
    lq::Placement opened;
    pf::test::onModal([&](pf::Window& w) {
      opened = LQM::placementof(w);
      w.setLeft(15);
      pf::test::pressKey(w, "Escape");
    });
    LQM::domyabout();
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::AboutWindow),
              (lq::Placement{15, c.opened.top, c.opened.width, c.opened.height}));
  }
}

TEST_F(AboutWindowTest, PicturesAtTheCornersAndTheNameCentred) {
  AboutWindow* w = AboutWindow::Instance();
  const pf::Picture book = book128a(), name = lqpnameinabout();
  ASSERT_EQ(book.width(), 107);
  ASSERT_EQ(book.height(), 107);
  ASSERT_FALSE(name.isNull());
  for (auto paint : {&AboutWindow::Canvas1_Paint, &AboutWindow::Canvas2_Paint}) {
    pf::RecordingGraphics g(107, 107);
    (w->*paint)(g);
    ASSERT_EQ(g.calls().size(), 1u);
    EXPECT_EQ(g.lines().front(), "picture 107x107 at 0,0");
  }
  pf::RecordingGraphics g(356, 107);
  g.setForeColor(0xFF0000);
  w->Canvas3_Paint(g);
  EXPECT_EQ(g.lines(), std::vector<std::string>{
                           "picture " + std::to_string(name.width()) + "x" + std::to_string(name.height()) + " at " +
                           std::to_string((356 - name.width()) / 2) + "," + std::to_string((107 - name.height()) / 2)});
  EXPECT_EQ(g.foreColor(), 0x000000u);
  w->close();
}

// A book picture of another size is never stretched: a larger one shows its top-left corner
// only, a smaller one sits in the corner at its own size. (Each run loads the picture once, so
// the pictures are swapped in before the first use.)
TEST_F(AboutWindowTest, BookPictureIsCutNotStretched) {
  const std::string shipped = lq::resourcesFolder();
  lqtest::TempFolder dir;
  ASSERT_TRUE(pf::paintToPng(
      150, 120, 0x336699, [](pf::Graphics&) {}, dir.file("book128a.png")));
  ::setenv("LQ_RESOURCES_DIR", dir.path().c_str(), 1);
  AboutWindow* w = AboutWindow::Instance();
  for (auto paint : {&AboutWindow::Canvas1_Paint, &AboutWindow::Canvas2_Paint}) {
    pf::RecordingGraphics g(107, 107);
    (w->*paint)(g);
    ASSERT_EQ(g.calls().size(), 1u);
    const pf::DrawCall& c = g.calls().front();
    EXPECT_EQ(c.text, "150x120");
    EXPECT_EQ(std::vector<double>({c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh}),
              std::vector<double>({0, 0, 107, 107, 0, 0, 107, 107}));
  }
  w->close();
  ::setenv("LQ_RESOURCES_DIR", shipped.c_str(), 1);
}

TEST_F(AboutWindowTest, Screenshot) {
  pf::test::onModal([this](pf::Window& w) {
    pf::test::processEvents();
    EXPECT_TRUE(screenshot(w, "about-window"));
    w.close();
  });
  LQM::domyabout();
}

}  // namespace
