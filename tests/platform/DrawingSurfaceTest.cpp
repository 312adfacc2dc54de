// The painter surface against real pixels, the recording surface against the same drawing, and
// text measurement shared by both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Grab.h"
#include "platform/RecordingGraphics.h"
#include "platform/System.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "platform/Window.h"
#include "support/TempFolder.h"

namespace {

using pf::test::Picture;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

Picture paint(int w, int h, const std::function<void(pf::Graphics&)>& draw) {
  return pf::test::paint(w, h, 0xFFFFFF, draw);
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
  const Picture img = paint(60, 40, drawSample);
  // Filled 10 x 8 at (5, 5): covers x 5..14 and y 5..12, nothing beyond.
  EXPECT_EQ(img.at(5, 5), kRed);
  EXPECT_EQ(img.at(14, 12), kRed);
  EXPECT_EQ(img.at(15, 5), kWhite);
  EXPECT_EQ(img.at(5, 13), kWhite);
  EXPECT_EQ(img.at(4, 4), kWhite);
  // Outline 12 x 10 at (20, 5) lies inside the box: x 20..31, y 5..14, one unit thick.
  for (auto [x, y] : {std::pair{20, 5}, {31, 5}, {20, 14}, {31, 14}, {25, 5}, {25, 14}, {20, 9}, {31, 9}})
    EXPECT_EQ(img.at(x, y), kBlue) << x << "," << y;
  for (auto [x, y] : {std::pair{21, 6}, {30, 13}, {25, 9}, {32, 5}, {20, 15}, {19, 5}})
    EXPECT_EQ(img.at(x, y), kWhite) << x << "," << y;
  // A line covers both of its end points and nothing past them.
  EXPECT_EQ(img.at(40, 20), kBlue);
  EXPECT_EQ(img.at(45, 20), kBlue);
  EXPECT_EQ(img.at(46, 20), kWhite);
  EXPECT_EQ(img.at(42, 21), kWhite);
}

TEST(PainterGraphics, OneUnitLinesAreAsThickUnderEveryRowOfAScaledScreen) {
  // At 125 % a unit is 1.25 device pixels: a line filled one unit thick would cover one pixel row
  // here and two there. Every line is the whole number of pixels nearest a unit, wherever it lies.
  for (const auto& [ratio, pixels] : {std::pair{1.0, 1}, {1.25, 1}, {1.5, 2}, {1.75, 2}, {2.0, 2}}) {
    SCOPED_TRACE(ratio);
    const Picture img = pf::test::paint(60, 100, kWhite, ratio, [](pf::Graphics& g) {
      g.setForeColor(kBlue);
      for (int y = 3; y < 95; y += 7) g.drawLine(2, y, 20, y);
      g.drawRect(30, 3, 25, 90);
    });
    // The runs of ink down a column crossing the lines, and down one crossing the outline's top
    // and bottom edges.
    for (int x : {static_cast<int>(10 * ratio), static_cast<int>(40 * ratio)}) {
      std::vector<int> runs;
      int run = 0;
      for (int y = 0; y < img.height; ++y) {
        if (img.at(x, y) == kBlue) ++run;
        if ((img.at(x, y) != kBlue || y == img.height - 1) && run > 0) runs.push_back(std::exchange(run, 0));
      }
      EXPECT_EQ(runs, std::vector<int>(x < 25 * ratio ? 14 : 2, pixels)) << "column " << x;
    }
  }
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

// Under a scale a surface draws everything smaller from its top left and gives its size in the
// scaled units; the recording surface logs each call where it lands.
TEST(Graphics, AScaleDrawsSmallerFromTheTopLeftAndSizesTheSurfaceInItsUnits) {
  auto draw = [](pf::Graphics& g) {
    g.setScale(0.5);
    EXPECT_EQ(g.width(), 120);
    EXPECT_EQ(g.height(), 80);
    g.setForeColor(kRed);
    g.fillRect(10, 10, 20, 16);
    g.setTextFont("Courier");
    g.setTextSize(11);
    g.drawString("Hi", 40, 60);
    g.setScale(1);
    EXPECT_EQ(g.width(), 60);
    g.fillRect(40, 30, 2, 2);
  };
  const Picture img = paint(60, 40, draw);
  EXPECT_EQ(img.at(5, 5), kRed);
  EXPECT_EQ(img.at(14, 12), kRed);
  EXPECT_EQ(img.at(15, 12), kWhite);
  EXPECT_EQ(img.at(14, 13), kWhite);
  EXPECT_EQ(img.at(41, 31), kRed);
  pf::RecordingGraphics rec(60, 40);
  draw(rec);
  EXPECT_EQ(rec.lines(), (std::vector<std::string>{"fill 10x8 at 5,5 FF0000", "text \"Hi\" at 20,30 Courier 5.5 FF0000",
                                                   "fill 2x2 at 40,30 FF0000"}));
}

TEST(Graphics, FreshSurfaceDrawsBlackAndEmptyShapesDrawNothing) {
  const Picture img = paint(20, 20, [](pf::Graphics& g) {
    EXPECT_EQ(g.foreColor(), 0u);
    g.fillRect(2, 2, 3, 3);
    g.fillRect(10, 10, 0, 5);
    g.fillRect(10, 10, 5, -1);
    g.drawRect(12, 2, 0, 0);
  });
  EXPECT_EQ(img.at(2, 2), 0x000000u);
  EXPECT_EQ(img.at(10, 10), kWhite);
  EXPECT_EQ(img.at(12, 2), kWhite);
}

TEST(Fonts, CourierMeasuresSixTenthsOfAnEmPerCharacter) {
  // Measured on the screen's painting surface and on the recording one.
  paint(10, 10, [](pf::Graphics& painted) {
    pf::RecordingGraphics recorded(10, 10);
    for (pf::Graphics* g : {&painted, static_cast<pf::Graphics*>(&recorded)}) {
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
  });
}

TEST(Fonts, PaintedAndRecordedSurfacesMeasureAlike) {
  paint(10, 10, [](pf::Graphics& painted) {
    pf::RecordingGraphics recorded(10, 10);
    for (const char* font : {"Helvetica", "System", "Courier"}) {
      for (pf::Graphics* g : {&painted, static_cast<pf::Graphics*>(&recorded)}) {
        g->setTextFont(font);
        g->setTextSize(15);
        g->setBold(true);
      }
      EXPECT_DOUBLE_EQ(painted.stringWidth("Bottom Line 2026"), recorded.stringWidth("Bottom Line 2026")) << font;
      EXPECT_DOUBLE_EQ(painted.textHeight(), recorded.textHeight()) << font;
      EXPECT_DOUBLE_EQ(painted.textAscent(), recorded.textAscent()) << font;
      EXPECT_DOUBLE_EQ(painted.textInk("Hg").above, recorded.textInk("Hg").above) << font;
      EXPECT_DOUBLE_EQ(painted.textInk("Hg").below, recorded.textInk("Hg").below) << font;
      EXPECT_GT(painted.textAscent(), 9);
      EXPECT_LT(painted.textAscent(), painted.textHeight());
    }
  });
}

// A painted surface keeps a measurer for each font and weight, good for every size: it measures
// each text exactly as measureText does, whatever was measured before it and in whatever order the
// font, size and weight change, so that print-outs lay out as they always did.
TEST(Fonts, APaintedSurfaceMeasuresEveryTextExactlyAsMeasureTextDoes) {
  const std::vector<std::string> texts = {
      "Bottom Line 2026", "office fiddle flow", "Café €12,50 – ÀÉÎ", "", " ", "03/15  Visa        -999,999.99"};
  paint(10, 10, [&](pf::Graphics& g) {
    for (int pass = 0; pass < 2; ++pass)
      for (const char* font : {"Courier", "Helvetica", "System", "DejaVu Sans Mono"})
        for (const bool bold : {pass == 1, pass == 0})
          for (const double size : {8.0, 9.5, 11.25, 24.0, 7.0 * 576 / 660}) {
            g.setTextFont(font);
            g.setBold(bold);
            g.setTextSize(size);
            for (const std::string& text : texts)
              EXPECT_EQ(g.stringWidth(text), pf::measureText(font, size, bold, text))
                  << font << (bold ? " bold " : " ") << size << " \"" << text << "\"";
          }
  });
}

TEST(Fonts, DrawnTextAdvancesAsMeasured) {
  // Ink of a run of n "M" ends n advances after the run starts; hinted, rounded advances would
  // drift by a whole pixel every few characters at size 11.
  auto inkRight = [](int n, double size) {
    const Picture img = paint(400, 30, [n, size](pf::Graphics& g) {
      g.setTextFont("Courier");
      g.setTextSize(size);
      g.drawString(std::string(n, 'M'), 10, 20);
    });
    int right = -1;
    for (int x = 0; x < img.width; ++x)
      for (int y = 0; y < img.height; ++y)
        if (pf::test::greyLevel(img.at(x, y)) < 128) right = x;
    return right;
  };
  for (double size : {11.0, 7.5}) EXPECT_NEAR(inkRight(45, size) - inkRight(5, size), 40 * 0.6 * size, 1.0) << size;
}

// The ink a text leaves reaches as far above and below its baseline as its painted pixels do, accents
// and brackets included, and a text of blanks leaves none.
TEST(Fonts, InkReachesWhereThePaintedGlyphsDo) {
  for (const char* font : {"Courier", "Helvetica", "DejaVu Sans Mono"}) {
    for (const char* text : {"Hg", "aceo", "Maple Court", "(|)", "\u00c5ngstr\u00f6m"}) {
      SCOPED_TRACE(std::string(font) + " " + text);
      constexpr double kSize = 60, kBaseline = 80;
      pf::Graphics::Ink ink;
      const Picture img = paint(700, 120, [&](pf::Graphics& g) {
        g.setTextFont(font);
        g.setTextSize(kSize);
        ink = g.textInk(text);
        g.drawString(text, 10, kBaseline);
      });
      int top = img.height, bottom = -1;
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
          if (pf::test::greyLevel(img.at(x, y)) < 128) top = std::min(top, y), bottom = std::max(bottom, y);
      ASSERT_GE(bottom, 0);
      EXPECT_NEAR(kBaseline - ink.above, top, 1.5);
      EXPECT_NEAR(kBaseline + ink.below, bottom + 1, 1.5);
    }
  }
  pf::RecordingGraphics g(10, 10);
  g.setTextFont("Courier");
  g.setTextSize(12);
  EXPECT_EQ(g.textInk("   ").above, 0);
  EXPECT_EQ(g.textInk("").below, 0);
}

// Whether a font draws every character as wide as the next is the font database's word on the face
// the name resolves to, and it agrees with the widths measured.
TEST(Fonts, FixedPitchFontsAreTheFacesWhoseCharactersAreAllAsWide) {
  const struct {
    const char* name;
    bool fixed;
  } cases[] = {
      {"Courier", true},      {"Nimbus Mono PS", true}, {"DejaVu Sans Mono", true}, {"Monaco", true},
      {"DejaVu Sans", false}, {"Helvetica", false},     {"System", false},          {"No Such Face", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pf::fixedPitchFont(c.name), c.fixed) << c.name;
  for (const std::string& family : pf::installedFonts()) {
    const bool same = pf::measureText(family, 100, false, "i") == pf::measureText(family, 100, false, "W") &&
                      pf::measureText(family, 100, false, ".") == pf::measureText(family, 100, false, "W");
    EXPECT_EQ(pf::fixedPitchFont(family), same) << family;
  }
}

TEST(Fonts, NamesResolveToFamilies) {
  const std::string app = pf::test::applicationFamily();
  const struct {
    const char* name;
    std::string family;
  } cases[] = {
      {"Courier", "Nimbus Mono PS"},
      {"Helvetica", "Nimbus Sans"},
      {"System", app},
      {"DejaVu Serif", "DejaVu Serif"},
      {"No Such Face", app},
      // Qt names a family that several foundries make with the foundry; a name kept so is the family.
      {"Nimbus Sans [urw]", "Nimbus Sans"},
  };
  for (const auto& c : cases) EXPECT_EQ(pf::test::resolvedFamily(c.name), c.family) << c.name;
  // A fixed-width face asked for that is not installed comes out fixed-pitch all the same.
  EXPECT_TRUE(pf::test::resolvedFont("Monaco", 12, false).fixedPitch);
  EXPECT_EQ(pf::test::resolvedFont("Courier", 12, true).pixelSize, 12);
  EXPECT_TRUE(pf::test::resolvedFont("Courier", 12, true).bold);
}

TEST(Fonts, TheInstalledFamiliesAreListedOnceEachByTheNamesTheyAreDrawnIn) {
  const std::vector<std::string> fonts = pf::installedFonts();
  // The URW faces, which stand in for Courier and Helvetica, come from more than one foundry.
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Nimbus Sans"), fonts.end());
  std::set<std::string> seen;
  for (const std::string& family : fonts) {
    SCOPED_TRACE(family);
    EXPECT_EQ(family.find(" ["), std::string::npos);
    EXPECT_TRUE(seen.insert(family).second);
    EXPECT_TRUE(pf::fontInstalled(family));
    EXPECT_EQ(pf::test::resolvedFamily(family), family);
  }
}

// A window with a control painted all red, to grab as a widget.
class RedWindow : public pf::Window {
 public:
  RedWindow() {
    setBounds(40, 40, 100, 60);
    canvas = make<pf::Canvas>(0, 0, 70, 30);
    canvas->Paint = [](pf::Graphics& g) {
      g.setForeColor(0xFF0000);
      g.fillRect(0, 0, g.width(), g.height());
    };
  }
  pf::Canvas* canvas;
};

TEST(Grab, WidgetsAndCanvasesSaveAsPng) {
  lqtest::TempFolder dir;
  RedWindow* w = pf::instance<RedWindow>();
  const std::string shot = dir.file("widget.png");
  ASSERT_TRUE(pf::grabToPng(*w->canvas, shot));
  w->close();
  const Picture grabbed = pf::test::readImage(shot);
  ASSERT_EQ(grabbed.width, 70);
  ASSERT_EQ(grabbed.height, 30);
  EXPECT_EQ(grabbed.at(35, 15), kRed);

  const std::string canvas = dir.file("canvas.png");
  ASSERT_TRUE(pf::paintToPng(60, 40, 0xFFFFFF, drawSample, canvas));
  EXPECT_EQ(pf::test::readImage(canvas), paint(60, 40, drawSample));
  EXPECT_FALSE(pf::paintToPng(60, 40, 0xFFFFFF, drawSample, dir.file("no/such/folder/x.png")));
}

}  // namespace
