// The painter surface against real pixels, the recording surface against the same drawing, and
// text measurement shared by both.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

#include "platform/Fonts.h"
#include "platform/Grab.h"
#include "platform/PainterGraphics.h"
#include "platform/RecordingGraphics.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

QImage paint(int w, int h, const std::function<void(pf::Graphics&)>& draw) {
  return pf::paintToImage(w, h, 0xFFFFFF, draw);
}

void drawSample(pf::Graphics& g) {
  g.setForeColor(0xFF0000);
  g.fillRect(5, 5, 10, 8);
  g.setForeColor(0x0000FF);
  g.drawRect(20, 5, 12, 10);
  g.drawLine(40, 20, 45, 20);
  g.setTextFont("Courier");
  g.setTextSize(11);
  g.setBold(true);
  g.drawString("Hi", 5, 30);
}

TEST(PainterGraphics, FillsAndOutlinesExactlyTheirBoxes) {
  const QImage img = paint(60, 40, drawSample);
  // Filled 10 x 8 at (5, 5): covers x 5..14 and y 5..12, nothing beyond.
  EXPECT_EQ(img.pixel(5, 5), kRed);
  EXPECT_EQ(img.pixel(14, 12), kRed);
  EXPECT_EQ(img.pixel(15, 5), kWhite);
  EXPECT_EQ(img.pixel(5, 13), kWhite);
  EXPECT_EQ(img.pixel(4, 4), kWhite);
  // Outline 12 x 10 at (20, 5) lies inside the box: x 20..31, y 5..14, one unit thick.
  for (auto [x, y] : {std::pair{20, 5}, {31, 5}, {20, 14}, {31, 14}, {25, 5}, {25, 14}, {20, 9}, {31, 9}})
    EXPECT_EQ(img.pixel(x, y), kBlue) << x << "," << y;
  for (auto [x, y] : {std::pair{21, 6}, {30, 13}, {25, 9}, {32, 5}, {20, 15}, {19, 5}})
    EXPECT_EQ(img.pixel(x, y), kWhite) << x << "," << y;
  // A line covers both of its end points and nothing past them.
  EXPECT_EQ(img.pixel(40, 20), kBlue);
  EXPECT_EQ(img.pixel(45, 20), kBlue);
  EXPECT_EQ(img.pixel(46, 20), kWhite);
  EXPECT_EQ(img.pixel(42, 21), kWhite);
}

TEST(RecordingGraphics, LogsTheSameDrawingCallByCall) {
  pf::RecordingGraphics rec(60, 40);
  drawSample(rec);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{
                             "fill 10x8 at 5,5 FF0000",
                             "rect 12x10 at 20,5 0000FF",
                             "line 40,20 to 45,20 0000FF",
                             "text \"Hi\" at 5,30 Courier 11 bold 0000FF",
                         }));
}

TEST(Graphics, FreshSurfaceDrawsBlackAndEmptyShapesDrawNothing) {
  const QImage img = paint(20, 20, [](pf::Graphics& g) {
    EXPECT_EQ(g.foreColor(), 0u);
    g.fillRect(2, 2, 3, 3);
    g.fillRect(10, 10, 0, 5);
    g.fillRect(10, 10, 5, -1);
    g.drawRect(12, 2, 0, 0);
  });
  EXPECT_EQ(img.pixel(2, 2), 0xFF000000);
  EXPECT_EQ(img.pixel(10, 10), kWhite);
  EXPECT_EQ(img.pixel(12, 2), kWhite);
}

TEST(Fonts, CourierMeasuresSixTenthsOfAnEmPerCharacter) {
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  pf::PainterGraphics painted(painter, 10, 10);
  pf::RecordingGraphics recorded(10, 10);
  for (pf::Graphics* g : {static_cast<pf::Graphics*>(&painted), static_cast<pf::Graphics*>(&recorded)}) {
    g->setTextFont("Courier");
    for (double size : {7.0, 8.0, 9.0, 11.0, 12.0, 15.0, 13.5, 48.0}) {
      for (bool bold : {false, true}) {
        g->setTextSize(size);
        g->setBold(bold);
        for (const std::string text : {"i", "MMMM", "Total: 1,234.56", "The quick brown fox"})
          EXPECT_NEAR(g->stringWidth(text), 0.6 * size * text.size(), 1e-6) << size << " " << bold << " " << text;
      }
    }
    EXPECT_EQ(g->stringWidth(""), 0);
  }
}

TEST(Fonts, PaintedAndRecordedSurfacesMeasureAlike) {
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  pf::PainterGraphics painted(painter, 10, 10);
  pf::RecordingGraphics recorded(10, 10);
  for (const char* font : {"Helvetica", "System", "Courier"}) {
    for (pf::Graphics* g : {static_cast<pf::Graphics*>(&painted), static_cast<pf::Graphics*>(&recorded)}) {
      g->setTextFont(font);
      g->setTextSize(15);
      g->setBold(true);
    }
    EXPECT_DOUBLE_EQ(painted.stringWidth("Bottom Line 2026"), recorded.stringWidth("Bottom Line 2026")) << font;
    EXPECT_DOUBLE_EQ(painted.textHeight(), recorded.textHeight()) << font;
    EXPECT_DOUBLE_EQ(painted.textAscent(), recorded.textAscent()) << font;
    EXPECT_GT(painted.textAscent(), 9);
    EXPECT_LT(painted.textAscent(), painted.textHeight());
  }
}

TEST(Fonts, DrawnTextAdvancesAsMeasured) {
  // Ink of a run of n "M" ends n advances after the run starts; hinted, rounded advances would
  // drift by a whole pixel every few characters at size 11.
  auto inkRight = [](int n, double size) {
    const QImage img = paint(400, 30, [n, size](pf::Graphics& g) {
      g.setTextFont("Courier");
      g.setTextSize(size);
      g.drawString(std::string(n, 'M'), 10, 20);
    });
    int right = -1;
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 128) right = x;
    return right;
  };
  for (double size : {11.0, 7.5})
    EXPECT_NEAR(inkRight(45, size) - inkRight(5, size), 40 * 0.6 * size, 1.0) << size;
}

TEST(Fonts, NamesResolveToFamilies) {
  const QString app = QGuiApplication::font().family();
  const struct {
    const char* name;
    QString family;
  } cases[] = {
      {"Courier", "Nimbus Mono PS"},
      {"Helvetica", "Nimbus Sans"},
      {"System", app},
      {"DejaVu Serif", "DejaVu Serif"},
      {"No Such Face", app},
  };
  for (const auto& c : cases) EXPECT_EQ(pf::resolveFamily(c.name), c.family) << c.name;
  // A fixed-width face asked for that is not installed comes out fixed-pitch all the same.
  const QFont monaco = pf::resolveFont("Monaco", 12, false);
  EXPECT_TRUE(QFontInfo(monaco).fixedPitch());
  EXPECT_EQ(pf::resolveFont("Courier", 12, true).pixelSize(), 12);
  EXPECT_TRUE(pf::resolveFont("Courier", 12, true).bold());
}

TEST(Grab, WidgetsAndCanvasesSaveAsPng) {
  QTemporaryDir dir;
  QWidget w;
  w.resize(70, 30);
  w.setAutoFillBackground(true);
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, Qt::red);
  w.setPalette(pal);
  const std::string shot = dir.filePath("widget.png").toStdString();
  ASSERT_TRUE(pf::grabToPng(w, shot));
  const QImage grabbed(QString::fromStdString(shot));
  EXPECT_EQ(grabbed.size(), QSize(70, 30));
  EXPECT_EQ(grabbed.pixel(35, 15), kRed);

  const std::string canvas = dir.filePath("canvas.png").toStdString();
  ASSERT_TRUE(pf::paintToPng(60, 40, 0xFFFFFF, drawSample, canvas));
  EXPECT_EQ(QImage(QString::fromStdString(canvas)).convertToFormat(QImage::Format_RGB32), paint(60, 40, drawSample));
  EXPECT_FALSE(pf::paintToPng(60, 40, 0xFFFFFF, drawSample, dir.filePath("no/such/folder/x.png").toStdString()));
}

}  // namespace
