// The running-totals panel in both modes and the month banner, drawn onto the recording surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextHelpers.h"
#include "ledger/RunningTotals.h"
#include "platform/Canvas.h"
#include "platform/RecordingGraphics.h"
#include "platform/TestMode.h"
#include "support/LargeBooks.h"
#include "tests/ui/LedgerWindowFixture.h"
#include "ui/LQMDrawing.h"

namespace {

using pf::DrawCall;

class RunningTotalsTest : public LedgerWindowTest {
 protected:
  // Period totals of account rows and, for the shown month, its subtotal rows as saved.
  static void posttotals() {
    auto set = [](int p, int row, std::int32_t v) { LQM::mydf.currtotals(LQM::getctindex(p, row)) = v; };
    set(1, 10, 523456);
    set(3, 55, 12345);
    set(3, 85, 5000);
    set(3, 10, 100000);
    set(3, 70, 250000);
    set(3, 64, 12345);
    set(3, 91, 5000);
    set(3, 51, 100000);
    set(3, 78, 250000);
    set(3, 94, 150000);
    LQM::mydf.totmiles_business(2) = 120;
    LQM::mydf.totmiles_medical(2) = 15;
    LQM::mydf.totmilestodate_business(2) = 1234;
    LQM::mydf.totmilestodate_charitable(2) = 7;
    LQM::mydf.totmilestodate_medical(2) = 15;
  }

  static std::vector<DrawCall> paint(MonthlyWindow& w, int width = 1160, int height = 68) {
    pf::RecordingGraphics g(width, height);
    w.OnTheFlyCanvas_Paint(g);
    return g.calls();
  }
  static std::vector<std::string> texts(const std::vector<DrawCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.kind == DrawCall::Kind::Text) out.push_back(c.text);
    return out;
  }
};

TEST_F(RunningTotalsTest, TotalsModeShowsThisMonthAndTheYearToDate) {
  posttotals();
  MonthlyWindow* w = open();
  const auto calls = paint(*w);
  EXPECT_EQ(
      texts(calls),
      (std::vector<std::string>{
          "OnTheFly TOTALS  Non-Ded-Expense  Non-Tax-Income   Deduct-Expense   Taxable-Income     Profit/Loss  "
          "Business (mi.)  Charitable (mi.)  Medical (mi.)",
          "This Month:               123.45           50.00         1,000.00         2,500.00        1,500.00     "
          "         120               0               15",
          "Yr-To-Date:               123.45           50.00         6,234.56         2,500.00       -3,734.56     "
          "       1,234               7               15"}));

  // The frame, the text at its baselines in Courier 15, then nine rules over it.
  std::vector<double> baselines, rules;
  for (const auto& c : calls) {
    if (c.kind == DrawCall::Kind::Text) {
      EXPECT_EQ(c.x, 10);
      EXPECT_EQ(c.font, "Courier");
      EXPECT_EQ(c.size, 15);
      EXPECT_FALSE(c.bold);
      baselines.push_back(c.y);
    }
    if (c.kind == DrawCall::Kind::Line && c.x == c.w) rules.push_back(c.x);
  }
  EXPECT_EQ(baselines, (std::vector<double>{17, 39, 61}));
  EXPECT_EQ(rules, (std::vector<double>{150, 300, 450, 600, 750, 900, 1050, 1200, 1350}));
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, DrawCall::Kind::Rect);
  EXPECT_EQ(calls[0].w, 1160);
  EXPECT_EQ(calls[1].kind, DrawCall::Kind::Rect);
  EXPECT_EQ(calls[1].x, 2);
  EXPECT_EQ(calls[1].w, 1156);
  EXPECT_EQ(calls[1].h, 64);
  EXPECT_EQ(calls[2].y, 22);
  EXPECT_EQ(calls[3].y, 44);
  EXPECT_EQ(calls.back().kind, DrawCall::Kind::Line);

  // Kilometres in all three places of the heading.
  LQM::mydf.mileageunit() = 1;
  const auto km = texts(paint(*w));
  EXPECT_NE(km[0].find("Business (km.)  Charitable (km.)  Medical (km.)"), std::string::npos);
  // A taller panel moves the lines by a third of its height.
  baselines.clear();
  for (const auto& c : paint(*w, 1160, 90))
    if (c.kind == DrawCall::Kind::Text) baselines.push_back(c.y);
  EXPECT_EQ(baselines, (std::vector<double>{25, 55, 83}));
}

TEST_F(RunningTotalsTest, CheckmarksModeCountsTickedAmountsOverAllMonthsWithoutWrapping) {
  addmonth();  // row 0 ticked, row 1 not, row 2 holds a check mark byte of 2
  add({2, "Retainer", "", 70, INT32_MAX, 0, 0, 1}, 1);
  add({3, "Retainer", "", 70, INT32_MAX, 0, 0, 1}, 1);
  add({4, "Paper", "", 10, 700, 300, 0, 1}, 1);  // taxes never count
  MonthlyWindow* w = open();
  ASSERT_EQ(LQM::ontheflytype, 0);
  pf::test::click(*w->OnTheFlyCanvas);
  EXPECT_EQ(LQM::ontheflytype, 1);
  const auto calls = paint(*w);
  EXPECT_EQ(texts(calls), (std::vector<std::string>{
                              "Checkmarks Info  # Expense Items  Expense Amount   # Income Items    Income Amount ",
                              "This Month:                    1        1,234.56                0             0.00",
                              "All Months:                    2        1,241.56                2    42,949,672.94"}));
  int rules = 0;
  for (const auto& c : calls) rules += c.kind == DrawCall::Kind::Line && c.x == c.w;
  EXPECT_EQ(rules, 5);

  // A tick in the list shows at the next paint; the mode survives a change of month.
  tick(*w, 1, true);
  EXPECT_EQ(texts(paint(*w))[1], "This Month:                    1        1,234.56                1           100.00");
  w->RightButton->push();
  EXPECT_EQ(texts(paint(*w))[1], "This Month:                    0            0.00                0             0.00");
  pf::test::click(*w->OnTheFlyCanvas);
  EXPECT_EQ(LQM::ontheflytype, 0);
  EXPECT_EQ(texts(paint(*w))[0].substr(0, 15), "OnTheFly TOTALS");
}

TEST_F(RunningTotalsTest, SumsBeyondTheInt32RangeShowWholeUnderTheirHeadings) {
  lqtest::postLargeYear();
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  LQM::mydf.StringValue(true, {});
  ASSERT_TRUE(LQM::readdocfile(LQM::mydf));
  MonthlyWindow* w = open();
  ASSERT_EQ(LQM::period, kShown);
  const auto lines = texts(paint(*w));
  ASSERT_EQ(lines.size(), 3u);
  // A sum one character wider than its column takes the blank in front of it; the year's sums,
  // wider still, widen their columns, and the headings move along to end over them.
  EXPECT_EQ(lines[0],
            "OnTheFly TOTALS  Non-Ded-Expense  Non-Tax-Income     Deduct-Expense    Taxable-Income      Profit/Loss"
            "  Business (mi.)  Charitable (mi.)  Medical (mi.)");
  EXPECT_EQ(
      lines[1],
      "This Month:                 0.00            0.00    -450,000,000.00    450,000,000.00   900,000,000.00     "
      "           0               0                0");
  EXPECT_EQ(
      lines[2],
      "Yr-To-Date:                 0.00            0.00  -1,350,000,000.00  1,350,000,000.00 2,700,000,000.00     "
      "           0               0                0");
  for (std::string_view word : {"Deduct-Expense", "Taxable-Income", "Profit/Loss", "Medical (mi.)"}) {
    SCOPED_TRACE(word);
    const std::size_t end = lines[0].find(word) + word.size() + (word == "Medical (mi.)");
    for (const std::string& line : {lines[1], lines[2]}) {
      EXPECT_EQ(line[end - 1], '0');
      EXPECT_EQ(line.size() == end || line[end] == ' ', true);
    }
  }

  // The panel's drawing widens with its lines, so the scroll bar reaches their ends.
  const double wide = pf::measureText("Courier", 15, false, lines[2]);
  EXPECT_GE(w->OnTheFlyCanvas->contentWidth(), 10 + wide);

  // Every entry of the year checked shows whole too.
  LQM::ontheflytype = 1;
  for (int p = 1; p <= LQM::kPeriods; ++p)
    for (int r = 0; r < lq::record::bdf::kSlotsPerPeriod; ++r)
      LQM::mydf.stuff(LQM::getstuffindex(p, r)).checkmarkflag() = 1;
  const auto checked = texts(paint(*w));
  EXPECT_EQ(checked[0], "Checkmarks Info  # Expense Items    Expense Amount   # Income Items     Income Amount ");
  EXPECT_EQ(checked[2], "All Months:                6,000 -5,400,000,000.00            6,000  5,400,000,000.00");
}

TEST_F(RunningTotalsTest, ThePanelsTextReadsUnderALightAndADarkPalette) {
  posttotals();
  MonthlyWindow* w = open();
  struct Case {
    const char* name;
    std::optional<pf::test::Palette> palette;
  };
  const Case cases[] = {{"the process's own, light", std::nullopt},
                        {"KDE Breeze Dark", pf::test::Palette{0x202326, 0xFCFCFC, 0x141618, 0xFCFCFC}},
                        {"qt6ct darker", pf::test::Palette{0x222020, 0xFFFFFF, 0x3D3D3D, 0xFFFFFF}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pf::test::setPalette(c.palette);
    const pf::test::Picture panel = pf::test::grab(*w->OnTheFlyCanvas);
    // "OnTheFly TOTALS", inside the frame and left of the first rule: its commonest colour is what
    // lies under the text, and the text's ink the one standing furthest from it.
    std::map<std::uint32_t, int> seen;
    for (int y = 4; y < 20; ++y)
      for (int x = 10; x < 145; ++x) ++seen[panel.at(x, y)];
    ASSERT_GE(seen.size(), 2u) << "no text drawn";
    const std::uint32_t ground =
        std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [colour, count] : seen) best = std::max(best, LQM::contrastRatio(colour, ground));
    EXPECT_GE(best, 4.5);
  }
}

TEST_F(RunningTotalsTest, NothingIsDrawnWithoutADocumentAndOnlyTheFrameInAnUnknownMode) {
  MonthlyWindow* w = MonthlyWindow::Instance();
  EXPECT_TRUE(paint(*w).empty());
  pf::RecordingGraphics banner(978, 28);
  w->BigMonthCanvas_Paint(banner);
  EXPECT_TRUE(banner.calls().empty());

  open();
  LQM::ontheflytype = 2;
  const auto calls = paint(*w);
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_TRUE(texts(calls).empty());
}

TEST_F(RunningTotalsTest, TheBannerShowsThePeriodInItsOwnColour) {
  LQM::mydf.monthcolors(2) = 0x3366CC;
  LQM::mydf.monthcolors(3) = 0xCC9933;
  MonthlyWindow* w = open();
  auto draw = [&] {
    pf::RecordingGraphics g(978, 28);
    w->BigMonthCanvas_Paint(g);
    return g.lines();
  };
  EXPECT_EQ(draw(),
            (std::vector<std::string>{"rect 978x28 at 0,0 000000", "fill 976x26 at 1,1 3366CC",
                                      "text \"March 2009 - Monthly Transactions\" at 5,19 System 18 bold FFFFFF"}));
  // Black would read at 3.9 : 1 on that blue, white at 5.4 : 1; on the light ochre black reads.
  w->RightButton->push();
  EXPECT_EQ(draw()[1], "fill 976x26 at 1,1 CC9933");
  EXPECT_EQ(draw()[2], "text \"April 2009 - Monthly Transactions\" at 5,19 System 18 bold 000000");
}

}  // namespace
