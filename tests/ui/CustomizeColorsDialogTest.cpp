// The month colours dialog run from its Utility menu item: the document's colours on the twelve
// swatches, the colour picker, random and default colours changing only the working copies, and
// Save writing the exact record fields to the document file before the main window's banner
// repaints in the new colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/Calendar.h"
#include "core/DefaultTables.h"
#include "core/UiHooks.h"
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/RecordingGraphics.h"
#include "platform/TestMode.h"
#include "prefs/CustomizeColorsDialog.h"
#include "tests/ui/UtilityFixture.h"
#include "ui/LQMDrawing.h"

namespace {

// Drives the dialog through a lambda that runs while it is open and ends by closing it, then
// checks what is left behind. A colour is followed through three places: tempcolors in the open
// dialog, monthcolors in the document, and the bytes of the saved file. SetUp gives each period
// its own value and saves it, so a colour stored under the wrong period shows up in a comparison.
// Reading writes.count() also clears it, so each check covers only the writes since the one
// before.
class CustomizeColorsDialogTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    // Twelve distinct greys: period 0 gets 0x010101, period 2 gets 0x030303 and period 11 gets
    // 0x0C0C0C.
    for (int i = 0; i < LQM::kPeriods; ++i) LQM::mydf.monthcolors(i) = 0x010101 * (i + 1);
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    // The fixture's reference copy is taken again after this save, or the later comparisons would
    // be against a file without the greys.
    ondisk = written();
    // The result is dropped on purpose: the call clears the count, so the save above is not taken
    // for one of the dialog's.
    writes.count();
  }
  bool run(const std::function<void(CustomizeColorsDialog&)>& drive) {
    return runmodal<CustomizeColorsDialog>("CustomizeColorsItem", drive);
  }
  // The twelve colours the document file holds.
  std::vector<std::int32_t> fileColors() const {
    const std::string image = written();
    std::vector<std::int32_t> out;
    // The colours are consecutive four-byte integers, so period 2 is read at 1453719 + 8 =
    // 1453727. A change to the record's layout before this field moves the offset.
    for (std::size_t i = 0; i < LQM::kPeriods; ++i)
      out.push_back(lq::getI32(reinterpret_cast<const std::uint8_t*>(image.data()) + 1453719 + 4 * i));
    return out;
  }
  static std::vector<std::int32_t> working(const CustomizeColorsDialog& d) {
    return {d.tempcolors.begin(), d.tempcolors.end()};
  }
};

TEST_F(CustomizeColorsDialogTest, SaveWritesTheTwelveFieldsBeforeTheBannerRepaintsInTheNewColour) {
  const auto repaint = lq::uiHooks().refreshMonthBanner;
  int writesAtRepaint = -1;
  // The wrapper notes how many writes have happened when the repaint is asked for, then calls the
  // real hook so that the banner is still redrawn.
  lq::uiHooks().refreshMonthBanner = [&] {
    writesAtRepaint = writes.count();
    repaint();
  };
  // The answers are used up in the order of the clicks below: period 2 takes the new colour,
  // period 4 gets no colour and keeps 0x050505, and period 10 gets back the value it had.
  pf::test::answerColor(0x12AB34);  // March, the current period
  pf::test::answerColor(std::nullopt);
  pf::test::answerColor(0x0B0B0B);  // the starting colour, confirmed
  ASSERT_TRUE(run([](CustomizeColorsDialog& d) {
    EXPECT_EQ(d.title(), "Customize Monthly Colors Dialog");
    EXPECT_EQ(d.width(), CustomizeColorsDialog::kWidth);
    EXPECT_FALSE(d.closeBox());
    EXPECT_EQ(d.defaultButton(), d.SaveButton);
    EXPECT_EQ(d.cancelButton(), d.CancelButton);
    // Periods run from 0 to 11, so 12 is the first index without a swatch.
    EXPECT_EQ(d.MonthCanvas(12), nullptr);
    EXPECT_EQ(d.tempcolors[2], 0x030303);
    pf::test::click(*d.MonthCanvas(2));
    pf::test::click(*d.MonthCanvas(4));
    pf::test::click(*d.MonthCanvas(10));
    EXPECT_EQ(d.tempcolors[2], 0x12AB34);
    EXPECT_EQ(d.tempcolors[4], 0x050505);
    EXPECT_EQ(d.tempcolors[10], 0x0B0B0B);
    pf::test::pressKey(d, "Return");
  }));
  // The wrapper holds references to this test's locals, so the real hook goes back before they
  // end.
  lq::uiHooks().refreshMonthBanner = repaint;
  // The picker must open on the period's present colour, logged as six hex digits.
  for (const char* asked : {"Color picker: 030303", "Color picker: 050505", "Color picker: 0B0B0B"})
    EXPECT_EQ(logcount(asked), 1) << asked;
  // The one write had already happened when the repaint was asked for. That reading cleared the
  // count, so the 0 that follows means nothing was written afterwards.
  EXPECT_EQ(writesAtRepaint, 1);
  EXPECT_EQ(writes.count(), 0);
  std::vector<std::int32_t> expected;
  for (int i = 0; i < LQM::kPeriods; ++i) expected.push_back(0x010101 * (i + 1));
  expected[2] = 0x12AB34;
  EXPECT_EQ(fileColors(), expected);
  EXPECT_EQ(LQM::mydf.monthcolors(2), 0x12AB34);

  // Pending events are handled first, so that the grabbed picture shows the repainted banner.
  pf::test::processEvents();
  const pf::test::Picture banner = pf::test::grab(*main->BigMonthCanvas);
  EXPECT_EQ(banner.at(banner.width - 10, banner.height / 2), 0x12AB34u);
}

TEST_F(CustomizeColorsDialogTest, CancelAfterEveryKindOfChangeLeavesTheDocumentAndItsFile) {
  int draws = 0;
  // A repeatable source of seven values from 0.1 to about 0.957, all below 1 as a random fraction
  // must be.
  pf::test::setRandomSource([&] { return (draws++ % 7) / 7.0 + 0.1; });
  pf::test::answerColor(0xFFFFFF);
  ASSERT_TRUE(run([&](CustomizeColorsDialog& d) {
    d.RandomColorsButton->push();
    // Three draws for each of the twelve colours.
    EXPECT_EQ(draws, 36);
    for (std::int32_t c : d.tempcolors)
      for (int shift : {0, 8, 16}) EXPECT_LE((c >> shift) & 0xFF, 254);
    // The first three draws are 0.1, about 0.2429 and about 0.3857. Times 255 and cut to whole
    // numbers they give 25, 61 and 98, the first draw going into the highest byte.
    EXPECT_EQ(d.tempcolors[0], (25 << 16) | (61 << 8) | 98);
    const auto first = working(d);
    // The second round starts at draw 36, and 36 % 7 is 1, so its first value differs from that of
    // the first round.
    d.RandomColorsButton->push();
    EXPECT_NE(working(d), first);
    d.DefaultButton->push();
    EXPECT_EQ(working(d),
              std::vector<std::int32_t>(lq::defaults::kMonthColors.begin(), lq::defaults::kMonthColors.end()));
    // Takes the white queued above, so Escape has a picked colour to discard as well as the
    // default ones.
    pf::test::click(*d.MonthCanvas(0));
    pf::test::pressKey(d, "Escape");
  }));
  EXPECT_EQ(writes.count(), 0);
  EXPECT_EQ(written(), ondisk);
  EXPECT_EQ(LQM::mydf.monthcolors(0), 0x010101);

  // The next opening starts from the document, and Save without a change still writes.
  ASSERT_TRUE(run([](CustomizeColorsDialog& d) {
    EXPECT_EQ(d.tempcolors[0], 0x010101);
    d.SaveButton->push();
  }));
  // The write is counted even though the bytes come out the same as before.
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(written(), ondisk);
}

// With this document the periods run over two calendar years: period 0 is month 7 of 2008, period
// 5 is month 12, and period 6 is month 1 of 2009. The month table is therefore read from index 1,
// not 0.
TEST_F(CustomizeColorsDialogTest, SwatchesNameTheFiscalPeriodsAcrossTheTwoColumns) {
  openDocument(7, 2009, 1);
  ASSERT_TRUE(run([](CustomizeColorsDialog& d) {
    for (int i = 0; i < LQM::kPeriods; ++i) {
      SCOPED_TRACE(i);
      const pf::Canvas* c = d.MonthCanvas(i);
      EXPECT_EQ(c->left(), i < 6 ? 20 : 427);
      // Six rows, 36 apart, in each column: periods 0 and 6 are both at 116, periods 5 and 11 both
      // at 296.
      EXPECT_EQ(c->top(), 116 + 36 * (i % 6));
      pf::RecordingGraphics g(253, 24);
      // The paint handler is called directly on a recorder, so the order, colours and font of its
      // drawing can be compared exactly. The fill has to come first, or it would cover the frame
      // and the name.
      d.MonthCanvas_Paint(i, g);
      const std::string name = i < 6 ? LQM::themonths[static_cast<std::size_t>(7 + i)] + " 2008"
                                     : LQM::themonths[static_cast<std::size_t>(i - 5)] + " 2009";
      ASSERT_EQ(g.calls().size(), 3u);
      EXPECT_EQ(g.calls()[0].kind, pf::DrawCall::Kind::Fill);
      EXPECT_EQ(g.calls()[0].color, static_cast<std::uint32_t>(d.tempcolors[static_cast<std::size_t>(i)]));
      EXPECT_EQ(g.calls()[1].kind, pf::DrawCall::Kind::Rect);
      EXPECT_EQ(g.calls()[1].color, 0u);
      const pf::DrawCall& text = g.calls()[2];
      EXPECT_EQ(text.text, name);
      EXPECT_EQ(text.y, 18);
      EXPECT_EQ(text.font, "System");
      EXPECT_EQ(text.size, 18);
      EXPECT_TRUE(text.bold);
      // The name reads on whatever colour the month has.
      EXPECT_GE(LQM::contrastRatio(text.color, g.calls()[0].color), 4.5);
    }
    d.CancelButton->push();
  }));
}

TEST_F(CustomizeColorsDialogTest, Screenshot) {
  ASSERT_TRUE(run([](CustomizeColorsDialog& d) {
    // The default colours make a more telling picture than the near-black greys from SetUp.
    d.DefaultButton->push();
    pf::test::processEvents();
    EXPECT_TRUE(screenshot(d, "month-colours-dialog"));
    d.CancelButton->push();
  }));
}

}  // namespace
