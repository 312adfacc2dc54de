#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

namespace {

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
  QImage picture() const { return canvas->widget()->grab().toImage(); }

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
  QImage img = picture();
  EXPECT_EQ(size, (std::pair<double, double>{120, 40}));
  EXPECT_EQ(img.pixelColor(15, 15), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(0, 20), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(119, 39), QColor(0, 0, 0));
  EXPECT_NE(img.pixelColor(60, 20), QColor(255, 0, 0));
}

TEST_F(CanvasTest, InvalidateRepaintsLaterRefreshAtOnce) {
  int paints = 0;
  canvas->Paint = [&](pf::Graphics&) { ++paints; };
  w->show();
  QApplication::processEvents();
  int shown = paints;
  EXPECT_GE(shown, 1);
  canvas->invalidate(true);
  EXPECT_EQ(paints, shown);  // marked only
  QApplication::processEvents();
  EXPECT_EQ(paints, shown + 1);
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
  QTest::mouseClick(canvas->widget(), Qt::LeftButton, {}, QPoint(7, 9));
  QTest::mouseClick(canvas->widget(), Qt::RightButton, {}, QPoint(3, 3));  // only the main button
  EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{7, 9}}));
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
  QTest::mouseClick(canvas->widget(), Qt::LeftButton, {}, QPoint(1, 1));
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
  QImage img(QString::fromStdString(path));
  EXPECT_EQ(img.size(), QSize(120, 40));
  EXPECT_EQ(img.pixelColor(60, 20), QColor(0, 255, 0));
  std::remove(path.c_str());
  EXPECT_FALSE(canvas->grabToPng("/nonexistent-folder/x.png"));
}

}  // namespace
