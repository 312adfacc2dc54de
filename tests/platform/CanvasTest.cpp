/*
 * Checks a drawing control from outside: a test puts its own Paint or MouseDown handler on a
 * canvas of 120 by 40, draws or clicks it, and compares what the handler recorded, or the pixels
 * that came out, with fixed numbers. The fixture makes and closes the window but does not show it.
 * Tests that click or count repaints show it first, while a picture can be taken of a hidden
 * canvas too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "platform/Window.h"

namespace {

// The canvas sits away from the window's origin, so window coordinates cannot pass for canvas
// coordinates: a click at (7, 9) would come out as (27, 39).
class CanvasWindow : public pf::Window {
 public:
  CanvasWindow() {
    setBounds(60, 60, 300, 200);
    canvas = make<pf::Canvas>(20, 30, 120, 40);
  }
  pf::Canvas* canvas;
};

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = pf::instance<CanvasWindow>();
    canvas = w->canvas;
  }
  void TearDown() override { w->close(); }
  pf::test::Picture picture() const { return pf::test::grab(*canvas); }

  CanvasWindow* w = nullptr;
  pf::Canvas* canvas = nullptr;
};

TEST_F(CanvasTest, PaintDrawsOnASurfaceOfTheCanvasSize) {
  std::pair<double, double> size;
  canvas->Paint = [&](pf::Graphics& g) {
    size = {g.width(), g.height()};
    g.drawRect(0, 0, g.width(), g.height());  // the pen starts black
    g.setForeColor(0xFF0000);
    g.fillRect(10, 10, 20, 10);
  };
  const pf::test::Picture img = picture();
  EXPECT_EQ(size, (std::pair<double, double>{120, 40}));
  EXPECT_EQ(img.at(15, 15), 0xFF0000u);
  // An outline as large as the surface keeps its last column and row inside, at 119 and 39. The
  // point (60, 20) is within the outline but outside the red block, which covers 10 to 29 across
  // and 10 to 19 down.
  EXPECT_EQ(img.at(0, 20), 0x000000u);
  EXPECT_EQ(img.at(119, 39), 0x000000u);
  EXPECT_NE(img.at(60, 20), 0xFF0000u);
}

TEST_F(CanvasTest, InvalidateRepaintsLaterRefreshAtOnce) {
  int paints = 0;
  canvas->Paint = [&](pf::Graphics&) { ++paints; };
  w->show();
  pf::test::processEvents();
  int shown = paints;
  EXPECT_GE(shown, 1);
  canvas->invalidate(true);
  EXPECT_EQ(paints, shown);  // marked only
  pf::test::processEvents();
  EXPECT_EQ(paints, shown + 1);
  // No events are processed before the check, so the paint must have happened inside refresh.
  canvas->refresh(true);
  EXPECT_EQ(paints, shown + 2);
}

TEST_F(CanvasTest, MouseDownGetsCanvasCoordinates) {
  std::vector<std::pair<int, int>> presses;
  canvas->MouseDown = [&](int x, int y) {
    presses.push_back({x, y});
    return false;
  };
  w->show();
  pf::test::clickAt(*canvas, 7, 9);
  pf::test::clickAt(*canvas, 3, 3, {}, pf::test::Button::Right);  // only the main button
  EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{7, 9}}));
}

// A canvas drawn at a share of its size (its window drawn smaller to fit the screen) draws in the units it was laid
// out in: Paint sees the canvas at its laid-out size and draws it whole, presses come in those units, and a reader
// finds the texts where they show; a share above 1 is refused.
TEST_F(CanvasTest, AtAShareOfItsSizeItDrawsWholeInTheUnitsItWasLaidOutIn) {
  std::pair<double, double> size;
  canvas->Paint = [&](pf::Graphics& g) {
    size = {g.width(), g.height()};
    g.setForeColor(0xFF0000);
    g.fillRect(0, 0, g.width(), g.height());
    g.setForeColor(0x0000FF);
    g.fillRect(200, 40, 40, 40);  // the bottom right corner as laid out
    g.setForeColor(0x000000);
    g.drawString("Amount Due", 20, 60);
  };
  std::vector<std::pair<int, int>> presses;
  canvas->MouseDown = [&](int x, int y) {
    presses.push_back({x, y});
    return false;
  };
  // Refused, so the share stays 1; the 0.5 that follows makes the canvas 240 by 80 to its
  // handlers.
  canvas->setDrawingScale(2);
  EXPECT_EQ(canvas->drawingScale(), 1);
  canvas->setDrawingScale(0.5);
  w->show();
  const pf::test::Picture img = picture();
  EXPECT_EQ(size, (std::pair<double, double>{240, 80}));
  EXPECT_EQ(img.at(5, 5), 0xFF0000u);
  // The blue block from (200, 40) to (240, 80) is halved to (100, 20) to (120, 40), which holds
  // this point but not (95, 15).
  EXPECT_EQ(img.at(115, 35), 0x0000FFu);  // the corner at the canvas's own corner
  EXPECT_EQ(img.at(95, 15), 0xFF0000u);
  pf::test::clickAt(*canvas, 30, 10);
  EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{60, 20}}));
  const auto cells = canvas->drawnCells();
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_EQ(cells[0].size(), 1u);
  // Cells are given as shown, not as laid out: the text drawn at 20 starts at 10.
  EXPECT_EQ(cells[0][0].left, 10);
  EXPECT_LE(cells[0][0].top + cells[0][0].height, 40);
}

class CatchingApp : public pf::Application {
 public:
  std::vector<std::string> errors;

 protected:
  bool Event_UnhandledException(const pf::RuntimeError& e) override {
    errors.push_back(e.name());
    return true;
  }
};

TEST_F(CanvasTest, ExceptionsInItsHandlersReachTheApplication) {
  CatchingApp app;
  canvas->Paint = [](pf::Graphics&) { throw std::out_of_range("row"); };
  canvas->MouseDown = [](int, int) -> bool { throw std::bad_alloc(); };
  w->show();
  picture();
  pf::test::clickAt(*canvas, 1, 1);
  // Showing and grabbing can both run Paint, so the number of errors is left open; the first must
  // come from Paint and the last from the click. The assertion keeps front and back off an empty
  // vector.
  ASSERT_GE(app.errors.size(), 2u);
  EXPECT_EQ(app.errors.front(), "OutOfBoundsException");
  EXPECT_EQ(app.errors.back(), "OutOfMemoryException");
}

TEST_F(CanvasTest, GrabsToAPngFile) {
  canvas->Paint = [](pf::Graphics& g) {
    g.setForeColor(0x00FF00);
    g.fillRect(0, 0, g.width(), g.height());
  };
  std::string path = testing::TempDir() + "canvas.png";
  ASSERT_TRUE(canvas->grabToPng(path));
  const pf::test::Picture img = pf::test::readImage(path);
  ASSERT_EQ(img.width, 120);
  ASSERT_EQ(img.height, 40);
  EXPECT_EQ(img.at(60, 20), 0x00FF00u);
  std::remove(path.c_str());
  EXPECT_FALSE(canvas->grabToPng("/nonexistent-folder/x.png"));
}

}  // namespace
