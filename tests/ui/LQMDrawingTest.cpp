// The module's drawing helpers on the recording surface.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/RecordingGraphics.h"
#include "ui/LQMDrawing.h"

namespace {

TEST(LQMDrawing, FixedColoursSetThePenAndLeaveItSet) {
  const struct {
    void (*set)(pf::Graphics&);
    std::uint32_t rgb;
  } cases[] = {{LQM::setblackcolor, 0x000000}, {LQM::setredcolor, 0xFF0000},  {LQM::setgreencolor, 0x00FF00},
               {LQM::setbluecolor, 0x0000FF},  {LQM::setgraycolor, 0xCCCCCC}, {LQM::setcyancolor, 0x99FFFF},
               {LQM::setwhitecolor, 0xFFFFFF}};
  pf::RecordingGraphics g(100, 100);
  g.setForeColor(0x123456);
  for (const auto& c : cases) {
    c.set(g);
    EXPECT_EQ(g.foreColor(), c.rgb);
    LQM::myfillrect(g, 0, 0, 1, 1);
    EXPECT_EQ(g.calls().back().color, c.rgb);
  }
}

TEST(LQMDrawing, TextOnAnyColourTakesTheInkThatReadsOnIt) {
  // The contrast of the two ends and of a middle grey, as the accessibility guidelines give them.
  EXPECT_DOUBLE_EQ(LQM::contrastRatio(0x000000, 0xFFFFFF), 21);
  EXPECT_DOUBLE_EQ(LQM::contrastRatio(0xFFFFFF, 0x000000), 21);
  EXPECT_DOUBLE_EQ(LQM::contrastRatio(0x3366CC, 0x3366CC), 1);
  EXPECT_NEAR(LQM::contrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
  EXPECT_EQ(LQM::inkOn(0xFFFFFF), 0x000000u);
  EXPECT_EQ(LQM::inkOn(0x000080), 0xFFFFFFu);
  EXPECT_EQ(LQM::inkOn(0xFF0000), 0x000000u);  // 5.3 : 1 in black, 4.0 in white
  // Whatever colour a user gives a month, its text reads at 4.5 : 1 or better.
  for (std::uint32_t r = 0; r < 256; r += 15)
    for (std::uint32_t g = 0; g < 256; g += 15)
      for (std::uint32_t b = 0; b < 256; b += 15) {
        const std::uint32_t colour = r << 16 | g << 8 | b;
        ASSERT_GE(LQM::contrastRatio(LQM::inkOn(colour), colour), 4.5) << std::hex << colour;
      }
}

TEST(LQMDrawing, RectanglesFromCorners) {
  pf::RecordingGraphics g(100, 100);
  LQM::setbluecolor(g);
  LQM::myfillrect(g, 10, 20, 30, 25);
  LQM::mydrawrect(g, 10, 20, 30, 25);
  LQM::myfillrect(g, 10, 20, 10, 20);
  // Corners at the ends of the int32 range still give the true size, not a wrapped one.
  LQM::myfillrect(g, -2147483647 - 1, 0, 2147483647, 1);
  EXPECT_EQ(g.lines(),
            (std::vector<std::string>{"fill 20x5 at 10,20 0000FF", "rect 20x5 at 10,20 0000FF",
                                      "fill 0x0 at 10,20 0000FF", "fill 4294967295x1 at -2147483648,0 0000FF"}));
}

TEST(LQMDrawing, TextStartsWhereCentringTruncatesTowardZero) {
  pf::RecordingGraphics g(200, 100);
  g.setTextFont("Courier");
  g.setTextSize(41.0 / 3);  // five characters 41 units wide
  ASSERT_NEAR(g.stringWidth("Total"), 41, 1e-9);
  const struct {
    std::int32_t x, w, start;
  } cases[] = {
      {10, 100, 39},  // 10 + 29.5
      {0, 41, 0},     // exactly as wide as the band
      {0, 10, -15},   // wider than the band: -15.5 truncates toward zero
      {-20, 0, -40},  // -20 - 20.5 = -40.5
  };
  for (const auto& c : cases) {
    g.clear();
    LQM::centerdrawtextxy("Total", c.x, 50, c.w, g);
    ASSERT_EQ(g.calls().size(), 1u);
    EXPECT_EQ(g.calls()[0].x, c.start) << c.x << " " << c.w;
    EXPECT_EQ(g.calls()[0].y, 50);
    EXPECT_EQ(g.calls()[0].text, "Total");
  }
}

TEST(LQMDrawing, TextTooWideForItsBandTakesTheLargestWholeSizeThatFits) {
  pf::RecordingGraphics g(200, 100);
  g.setTextFont("Courier");  // 0.6 of the size per character: "September 2026" is 8.4 x size wide
  const struct {
    double width, size, fitted;
  } cases[] = {
      {300, 24, 24},      // fits as asked
      {201.6, 24, 24},    // exactly as wide as the band
      {201.5, 24, 23},    // a hair too wide: the next whole size down
      {100, 24, 11},      // 92.4 fits, 100.8 at 12 does not
      {100, 12.5, 11},    // from a size between whole ones, whole sizes below it
      {100, 11.5, 11.5},  // fits as asked, between whole sizes
      {5, 24, 1},         // nothing fits: the smallest size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.size);
    EXPECT_EQ(LQM::fitWholeTextSize(g, "September 2026", c.width, c.size), c.fitted);
    EXPECT_EQ(g.textSize(), c.fitted);
  }
}

TEST(LQMDrawing, BannersShrinkTheirTextToFitBetweenTheirMargins) {
  for (const std::string text : {"May 2026", "September 2026 - Monthly Transactions - a long banner"}) {
    SCOPED_TRACE(text);
    pf::RecordingGraphics month(300, 28);
    LQM::drawmonthbanner(month, 9, text);
    pf::RecordingGraphics centred(213, 32);
    LQM::drawCentredBannerText(centred, text, 24, 24);
    for (const pf::RecordingGraphics* g : {&month, &centred}) {
      const pf::DrawCall& drawn = g->calls().back();
      ASSERT_EQ(drawn.kind, pf::DrawCall::Kind::Text);
      const double width = pf::measureText(drawn.font, drawn.size, drawn.bold, drawn.text);
      EXPECT_TRUE(drawn.bold);
      EXPECT_GE(drawn.x, 5);
      EXPECT_LE(drawn.x + width, g->width() - 5);
      // The largest size that fits: one size more would not have.
      if (drawn.size < (g == &month ? 18 : 24)) {
        EXPECT_GT(pf::measureText(drawn.font, drawn.size + 1, true, drawn.text), g->width() - 10);
      }
    }
  }
}

TEST(LQMDrawing, PictureCentredInTheArea) {
  const struct {
    int pw, ph, w, h;
    const char* call;
  } cases[] = {
      {101, 50, 200, 100, "picture 101x50 at 49,25"},
      {205, 50, 200, 100, "picture 205x50 at -2,25"},
      {10, 10, 10, 10, "picture 10x10 at 0,0"},
  };
  for (const auto& c : cases) {
    pf::RecordingGraphics g(c.w, c.h);
    LQM::centerdrawpictinrect(g, pf::Picture::filled(c.pw, c.ph, 0x808080), c.w, c.h);
    EXPECT_EQ(g.lines(), std::vector<std::string>{c.call});
  }
  pf::RecordingGraphics g(200, 100);
  LQM::centerdrawpictinrect(g, pf::Picture(), 200, 100);
  EXPECT_TRUE(g.calls().empty());
}

// A line that would run off the surface's right edge, out of its band, or nearer than a blank to
// the edge of its area, is drawn in the largest size in which it fits; one that fits is drawn
// exactly as before, and the surface's size stays.
TEST(LQMDrawing, LinesThatWouldRunOffAreDrawnInTheLargestSizeThatFits) {
  enum class Kind { Left, Right, Centred, Boxed };
  const struct {
    const char* what;
    Kind kind;
    std::string text;
    double x, w;                 // left: start; right: end; centred: band start and width
    std::optional<double> area;  // left: the area's right edge; right: its left edge
    double start, size;
  } cases[] = {
      {"fits exactly", Kind::Left, std::string(20, 'a'), 0, 0, {}, 0, 10},
      {"runs off", Kind::Left, std::string(20, 'a'), 30, 0, {}, 30, 7.5},
      {"trailing blanks need no room", Kind::Left, "aaaaa     ", 80, 0, {}, 80, 10},
      {"a blank before its area's edge", Kind::Left, "aaa", 0, 0, 24, 0, 10},
      {"nearer its area's edge than a blank", Kind::Left, "aaaaa", 0, 0, 30, 0, 8},
      {"an area past the surface's edge", Kind::Left, std::string(20, 'a'), 30, 0, 200, 30, 7.5},
      {"right, fits", Kind::Right, "aaaaa", 100, 0, {}, 70, 10},
      {"right, ending past the edge", Kind::Right, "aaaaa", 130, 0, {}, 90, 10},
      {"right, wider than the room", Kind::Right, std::string(30, 'a'), 90, 0, {}, 0, 5},
      {"right, a blank after its area's edge", Kind::Right, "aaaaa", 100, 0, 64, 70, 10},
      {"right, nearer its area's edge than a blank", Kind::Right, "aaaaa", 100, 0, 76, 82, 6},
      {"centred, fits", Kind::Centred, "aaaaa", 0, 120, {}, 45, 10},
      {"centred, wider than its band", Kind::Centred, std::string(25, 'a'), 20, 60, {}, 20, 4},
      {"centred, band past the edge", Kind::Centred, std::string(10, 'a'), 60, 120, {}, 60, 10},
      {"boxed, a blank inside its borders", Kind::Boxed, "aaaaa", 0, 42, {}, 6, 10},
      {"boxed, nearer its borders than a blank", Kind::Boxed, std::string(10, 'a'), 0, 60, {}, 6, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::RecordingGraphics g(120, 100);  // Courier 10: six units a character, a blank too
    g.setTextFont("Courier");
    g.setTextSize(10);
    switch (c.kind) {
      case Kind::Left: LQM::drawFittedText(g, c.text, c.x, 50, c.area); break;
      case Kind::Right:
        LQM::drawFittedRightText(g, c.text, c.x, 50, c.area);
        EXPECT_NEAR(LQM::fittedRightTextStart(g, c.text, c.x, c.area), c.start, 0.5);
        break;
      case Kind::Centred:
      case Kind::Boxed:
        LQM::drawFittedCentredText(g, c.text, static_cast<std::int32_t>(c.x), 50, static_cast<std::int32_t>(c.w),
                                   c.kind == Kind::Boxed);
        break;
    }
    ASSERT_EQ(g.calls().size(), 1u);
    EXPECT_EQ(g.calls()[0].text, c.text);
    EXPECT_NEAR(g.calls()[0].x, c.start, 0.5);
    EXPECT_NEAR(g.calls()[0].size, c.size, 0.05);
    EXPECT_EQ(g.textSize(), 10);
  }
}

// Rows that must stay aligned take one size: the largest in which the widest of them fits, its
// trailing blanks left out.
TEST(LQMDrawing, RowsTakeTheSizeTheirWidestNeeds) {
  pf::RecordingGraphics g(120, 100);
  g.setTextFont("Courier");
  g.setTextSize(10);
  EXPECT_NEAR(LQM::fittingTextSize(g, {"aaa", std::string(24, 'a'), "aaaaa" + std::string(40, ' ')}, 120),
              10 * 120 / 144.0, 0.05);
  EXPECT_EQ(LQM::fittingTextSize(g, {"aaa", "aaaaa" + std::string(40, ' ')}, 120), 10);
  EXPECT_EQ(LQM::fittingTextSize(g, std::vector<std::string>{}, 120), 10);
  EXPECT_EQ(g.textSize(), 10);
}

// The lines of a box take one size: the largest, at most the one asked for, at which each fits its
// own area (a description ending before its amount) and the ink of each keeps kLineInkGap clear of
// the next line's; a line of a box of its own keeps the size asked for, left to its own fitting.
TEST(LQMDrawing, TheLinesOfABoxTakeOneSizeWithinTheirWidthsAndTheirSpacing) {
  using Align = LQM::BoxLine::Align;
  auto at = [](std::string text, double x, double y, int box, Align align = Align::Left,
               std::optional<double> edge = {}, int endsbefore = -1) {
    LQM::BoxLine line;
    line.text = std::move(text);
    line.x = x;
    line.y = y;
    line.box = box;
    line.align = align;
    line.edge = edge;
    line.endsbefore = endsbefore;
    return line;
  };
  constexpr double kSpaced = 0;  // the size at which the closest lines' ink keeps just the gap
  const struct {
    const char* what;
    std::vector<LQM::BoxLine> lines;
    std::vector<double> sizes;  // drawn, in order
  } cases[] = {
      {"room for the size asked", {at("Hg", 0, 20, 0), at("Hg", 0, 35, 0)}, {10, 10}},
      {"one line too wide for its area",
       {at("aaaaaaaaaa", 0, 20, 0, Align::Left, 42), at("aa", 0, 35, 0), at("aa", 0, 35, 1)},
       {6, 6, 10}},
      {"lines too close", {at("Hg", 0, 20, 0), at("Hg", 60, 20, 0), at("Hg", 0, 27, 0)}, {kSpaced, kSpaced, kSpaced}},
      {"lines too close, each a box of its own", {at("Hg", 0, 20, -1), at("Hg", 0, 27, -1)}, {10, 10}},
      {"an empty line between", {at("Hg", 0, 20, 0), at("", 0, 28, 0), at("Hg", 0, 36, 0)}, {10, 10, 10}},
      {"a description before its amount",
       {at(std::string(14, 'a'), 0, 20, 0, Align::Left, 120, 1), at("1,000.00", 120, 20, 0, Align::Right, 0)},
       {10 * 66 / 84.0, 10 * 66 / 84.0}},
      {"centred in a box",
       {at(std::string(22, 'a'), 0, 20, 0, Align::Centred), at("aa", 0, 35, 0, Align::Centred)},
       {10 * 108 / 132.0, 10 * 108 / 132.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LQM::BoxLine> lines = c.lines;
    for (LQM::BoxLine& line : lines) {
      line.width = 120;  // centred: the box's inside
      line.boxed = true;
    }
    pf::RecordingGraphics g(120, 100);  // Courier 10: six units a character, a blank too
    g.setTextFont("Courier");
    g.setTextSize(10);
    LQM::drawBoxLines(g, lines);
    EXPECT_EQ(g.textSize(), 10);
    ASSERT_EQ(g.calls().size(), c.sizes.size());
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      const pf::DrawCall& drawn = g.calls()[i];
      EXPECT_EQ(drawn.text, lines[i].text);
      EXPECT_EQ(drawn.y, lines[i].y);
      if (c.sizes[i] != kSpaced) {
        EXPECT_NEAR(drawn.size, c.sizes[i], 0.01) << i;
        continue;
      }
      g.setTextSize(drawn.size);
      const double gap = 7 - g.textInk("Hg").below - g.textInk("Hg").above;
      EXPECT_NEAR(gap, LQM::kLineInkGap, 0.01) << "ink keeps just the gap between the closest lines";
      EXPECT_LT(drawn.size, 10);
    }
  }
}

// A fixed form that fits is drawn at its own size; one wider or higher than the surface is drawn
// smaller, whole, to the largest size at which it fits, and the surface's scale is put back.
TEST(LQMDrawing, AFixedFormTooLargeForTheSurfaceIsScaledDownWhole) {
  const struct {
    double w, h;
    const char* line;  // the form's bottom-right corner line, where it lands
  } cases[] = {
      {100, 50, "line 99,49 to 99,49 000000"},
      {200, 50, "line 49.5,24.5 to 49.5,24.5 000000"},
      {100, 400, "line 24.75,12.25 to 24.75,12.25 000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    pf::RecordingGraphics g(100, 100);
    LQM::drawFixedForm(g, c.w, c.h, [&g] {
      EXPECT_GE(g.width(), 100);
      g.drawLine(99, 49, 99, 49);
    });
    EXPECT_EQ(g.lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(g.scale(), 1);
    EXPECT_EQ(g.width(), 100);
  }
}

}  // namespace
