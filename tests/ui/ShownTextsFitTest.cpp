// Every window and dialog of the program, at its default size and at its minimum, shows its texts
// whole: no caption, label, button, check box, radio button or chooser row is wider than its control
// in the font it is drawn in (a chooser's list shows its rows whole too), no multi-line label runs
// past its bottom, no text a canvas draws runs past the canvas's edges, and no visible control
// overlaps another; every list's columns can be brought into view, at the size the window gives its
// list and at the largest list size the font preferences take, and a list that stretches with its
// window shows four whole rows at least. The walk (WindowWalkFixture.h) opens
// each window the way the user does. A title or text that reads as running prose (no column of
// figures lined up with runs of blanks) has no word typed twice and no two blanks in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/ComboBox.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/RecordingGraphics.h"
#include "platform/Separator.h"
#include "platform/TestProbe.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "support/ListColumns.h"
#include "tests/ui/WindowWalkFixture.h"

namespace {

class ShownTextsFitTest : public WindowWalkTest {
 protected:
  // Every list size of the font preferences at the largest.
  static void largestListSizes() {
    for (auto set : {&ThePrefsStruct::setMonthlyListFontSize, &ThePrefsStruct::setAccountsListFontSize,
                     &ThePrefsStruct::setBottomLineFontSize, &ThePrefsStruct::setReportsListFontSize})
      (LQM::ps.*set)(LQM::kMaxFontSize);
  }

  // The accounts dialog and the bottom line report opened from the Utility menu, each handed to the
  // modal driver, then the search window with a report generated, which is returned.
  static ReportsWindow* openReportLists() {
    chooseMenuItem("UtilityMenu", "AccountsItem");
    chooseMenuItem("UtilityMenu", "BottomLineItem");
    chooseMenuItem("UtilityMenu", "ReportsItem");
    ReportsWindow* search = pf::existing<ReportsWindow>();
    pf::test::click(*search->GenerateButton);
    return search;
  }

  // The window at its size and, where it may be made smaller, at its minimum.
  void checkWindow(pf::Window& w) override {
    checkControls(w, "");
    if (!w.resizable()) return;  // its size is its minimum
    const int width = w.width(), height = w.height();
    w.setWidth(0);  // brought up to its minimum
    w.setHeight(0);
    checkControls(w, " at " + std::to_string(w.width()) + " x " + std::to_string(w.height()));
    w.setWidth(width);
    w.setHeight(height);
  }

  // Whether every chooser shows each of its rows whole in its field, not only in its list.
  bool rowsWholeInChoosers = true;

  // A slip of typing a reader sees: "be be", or two blanks between words where a text is no
  // column of figures (which lines up with longer runs of blanks).
  static void checkProse(const std::string& where, const std::string& text) {
    static const std::regex columns("   "), doubleBlank("\\S  \\S"), twice("\\b([A-Za-z]+) \\1\\b");
    if (std::regex_search(text, columns)) return;
    EXPECT_FALSE(std::regex_search(text, doubleBlank)) << where << ": two blanks in \"" << text << "\"";
    EXPECT_FALSE(std::regex_search(text, twice)) << where << ": a word twice in \"" << text << "\"";
  }

  // Texts given one size are drawn at one size in a window, however short of room some of them are.
  static void checkOneSize(const std::string& where, const pf::test::ShownText& t, std::map<double, double>& drawnAt) {
    const auto [first, added] = drawnAt.emplace(t.ownPoints, t.drawnPoints);
    EXPECT_EQ(t.drawnPoints, first->second)
        << where << ": " << t.kind << " \"" << t.text << "\" drawn at " << t.drawnPoints << " pt where others of "
        << t.ownPoints << " pt are at " << first->second << " pt";
  }

  void checkControls(pf::Window& w, const std::string& size) {
    const std::string where = w.title() + size;
    checkFootBand(w, where);
    // A window that scrolls down keeps its closing buttons at the foot of the view, over what is
    // scrolled beneath them; scrolled to its end they stand in their own place.
    pf::test::scrollToEnd(w);
    std::map<double, double> drawnAt;  // own point size -> the size drawn
    // The main window's title sets its parts apart by two blanks: company, month, document.
    if (!dynamic_cast<MonthlyWindow*>(&w)) checkProse(where, w.title());
    for (pf::Control* c : w.controls()) {
      const std::vector<pf::test::ShownText> texts = pf::test::shownTexts(*c);
      for (const pf::test::ShownText& t : texts)
        if (t.kind != "field") checkProse(where, t.text);  // a field for data holds the user's own text
      if (!texts.empty()) checkOneSize(where, texts.front(), drawnAt);
      // Past its first row ("Choose:"), a saved-form chooser lists the user's own names, as long as
      // the record keeps them, which its list shows whole instead; so does every chooser whose rows
      // a larger font makes longer than the room beside it.
      const bool chooser = dynamic_cast<pf::PopupMenu*>(c) || dynamic_cast<pf::ComboBox*>(c);
      const std::size_t checked = chooser && !rowsWholeInChoosers ? 0 : isSavedFormChooser(w, *c) ? 1 : texts.size();
      for (std::size_t i = 0; i < std::min(checked, texts.size()); ++i) {
        const pf::test::ShownText& t = texts[i];
        EXPECT_TRUE(t.fits()) << where << ": " << t.kind << " \"" << t.text << "\" needs " << t.neededWidth << " x "
                              << t.neededHeight << ", has " << t.roomWidth << " x " << t.roomHeight;
      }
      if (!c->visible()) continue;
      if (dynamic_cast<pf::PopupMenu*>(c) || dynamic_cast<pf::ComboBox*>(c)) {
        EXPECT_EQ(pf::test::openDropDown(*c).cutRows, std::vector<std::string>{}) << where << ": rows cut in the list";
      }
      checkUncovered(w, *c, where);
      if (auto* list = dynamic_cast<pf::ListBox*>(c)) {
        checkColumnsReachable(*list, where);
        checkRowsShown(*list, where);
      }
      if (auto* canvas = dynamic_cast<pf::Canvas*>(c); canvas && canvas->Paint) checkCanvas(w, *canvas);
    }
  }

  // Closing buttons kept at the foot of the view stand on a band across the whole view: what is scrolled beneath it
  // is hidden as past the view's edge, never half covered by a button standing over it.
  static void checkFootBand(pf::Window& w, const std::string& where) {
    const std::optional<pf::test::Rect> band = pf::test::footBand(w);
    if (!band) return;
    const pf::test::Rect view = pf::test::contentInView(w);
    EXPECT_TRUE(band->left <= view.left && band->right() >= view.right() && band->bottom() >= view.bottom())
        << where << ": the closing buttons' band spans " << band->left << ".." << band->right() << " down to "
        << band->bottom() << " of a view spanning " << view.left << ".." << view.right() << " down to "
        << view.bottom();
    // Nor is a line of text beside the buttons cut in two by the band's top edge (a control of a line or two).
    constexpr int kLowControl = 48;
    for (pf::Control* c : w.controls()) {
      const pf::test::Rect at = pf::test::screenBounds(*c);
      if (c->visible() && !pf::test::shownTexts(*c).empty() && at.top < band->top && at.bottom() >= band->top) {
        EXPECT_GT(at.height, kLowControl)
            << where << ": " << describe(*c) << " cut by the closing buttons' band at " << band->top;
      }
    }
  }

  // A list that stretches with its window gives up rows as the window is made smaller, but shows
  // four whole rows at least (where it has them): past that the window scrolls instead.
  static void checkRowsShown(pf::ListBox& list, const std::string& where) {
    constexpr int kLeastRows = 4;
    if (!list.anchors().top || !list.anchors().bottom) return;
    const pf::test::Rect area = pf::test::rowArea(list);
    int whole = 0;
    for (int row = 0; row < list.listCount(); ++row) {
      const pf::test::Rect r = pf::test::cellRect(list, row, 0);
      if (r.top >= area.top && r.bottom() <= area.bottom()) ++whole;
    }
    EXPECT_GE(whole, std::min(kLeastRows, list.listCount()))
        << where << ": rows shown whole in the list, " << area.height << " high, rows of "
        << pf::test::cellRect(list, 0, 0).height;
  }

  // At the window's own size of the list, then at the largest size the font preferences take.
  static void checkColumnsReachable(pf::ListBox& list, const std::string& where) {
    const double size = list.textSize();
    EXPECT_TRUE(lqtest::columnsReachable(list)) << where << ", list at size " << size;
    list.setTextSize(LQM::kMaxFontSize);
    EXPECT_TRUE(lqtest::columnsReachable(list)) << where << ", list at size " << LQM::kMaxFontSize;
    list.setTextSize(size);
  }

  static bool isSavedFormChooser(pf::Window& w, const pf::Control& c) {
    if (auto* invoice = dynamic_cast<InvoiceWindow*>(&w)) return &c == invoice->ChoosePopupMenu;
    if (auto* check = dynamic_cast<CheckWindow*>(&w)) return &c == check->ChoosePopupMenu;
    return false;
  }

  // A visible control shares no pixel with another visible control that comes after it, which would
  // hide some of one or the other, unless the two may share pixels (mayOverlap).
  static void checkUncovered(pf::Window& w, pf::Control& c, const std::string& where) {
    const std::vector<pf::Control*>& all = w.controls();
    for (auto it = std::find(all.begin(), all.end(), &c) + 1; it != all.end(); ++it) {
      pf::Control* other = *it;
      if (!other->visible()) continue;
      const Box overlap = Box::of(c) & Box::of(*other);
      if (overlap.empty() || mayOverlap(w, c, *other, overlap)) continue;
      ADD_FAILURE() << where << ": " << describe(c) << " overlaps " << describe(*other);
    }
  }

  struct Box {
    int left, top, right, bottom;  // right and bottom just outside
    static Box of(const pf::Control& c) { return {c.left(), c.top(), c.left() + c.width(), c.top() + c.height()}; }
    Box operator&(const Box& o) const {
      return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    bool empty() const { return left >= right || top >= bottom; }
  };

  static bool isDecoration(const pf::Control& c) {
    return dynamic_cast<const pf::Separator*>(&c) || dynamic_cast<const pf::Line*>(&c);
  }

  // The pairs that share pixels hiding nothing, and no others:
  // - two decorations (separators, lines), whose rules meet at the corners of a frame or lie side
  //   by side as a double rule;
  // - a decoration whose rule lies on the edge of a control, reaching into it from that edge no
  //   deeper than the decoration is thick (the mileage dialog's double rule on its totals list);
  // - the invoice shading dialog's gap strips, pieces of one surface in one colour.
  static bool mayOverlap(pf::Window& w, const pf::Control& a, const pf::Control& b, const Box& overlap) {
    if (isDecoration(a) && isDecoration(b)) return true;
    if (isDecoration(a) != isDecoration(b)) {
      const pf::Control& rule = isDecoration(a) ? a : b;
      const Box control = Box::of(isDecoration(a) ? b : a);
      if (rule.width() >= rule.height())
        return overlap.bottom - overlap.top <= rule.height() &&
               (overlap.top == control.top || overlap.bottom == control.bottom);
      return overlap.right - overlap.left <= rule.width() &&
             (overlap.left == control.left || overlap.right == control.right);
    }
    if (auto* shading = dynamic_cast<InvoiceShadingDialog*>(&w)) {
      const pf::Canvas* strips[] = {shading->CanvasBit1, shading->CanvasBit2, shading->CanvasBit3, shading->CanvasBit4,
                                    shading->CanvasBit5};
      auto strip = [&strips](const pf::Control& c) {
        return std::find(std::begin(strips), std::end(strips), &c) != std::end(strips);
      };
      return strip(a) && strip(b);
    }
    return false;
  }

  static std::string describe(const pf::Control& c) {
    const std::vector<pf::test::ShownText> texts = pf::test::shownTexts(c);
    const std::string what = !texts.empty() ? texts.front().kind + " \"" + texts.front().text + "\""
                             : dynamic_cast<const pf::Canvas*>(&c)    ? "canvas"
                             : dynamic_cast<const pf::TextField*>(&c) ? "text field"
                             : dynamic_cast<const pf::TextArea*>(&c)  ? "text area"
                             : dynamic_cast<const pf::ListBox*>(&c)   ? "list box"
                             : isDecoration(c)                        ? "separator or line"
                                                                      : "control";
    return what + " at " + std::to_string(c.left()) + "," + std::to_string(c.top()) + " " + std::to_string(c.width()) +
           " x " + std::to_string(c.height());
  }

  // What a canvas draws stands inside it as it shows, at the share of its laid-out size it is drawn at
  // (its window's, where the window was drawn smaller): every text's ink across and down, every fill,
  // outline and line.
  static void checkCanvas(pf::Window& w, pf::Canvas& canvas) {
    const double width =
        std::max(canvas.width(), static_cast<int>(std::ceil(canvas.contentWidth() * canvas.drawingScale())));
    const double height = canvas.height() - canvas.scrollBarHeight();
    pf::RecordingGraphics g(width, height);
    g.setScale(canvas.drawingScale());
    canvas.Paint(g);
    pf::RecordingGraphics measure(1, 1);
    constexpr double kEdge = 0.5;  // a rule's half pixel
    auto inside = [&](double left, double top, double right, double bottom) {
      return left >= -kEdge && top >= -kEdge && right <= width + kEdge && bottom <= height + kEdge;
    };
    for (const pf::DrawCall& call : g.calls()) {
      switch (call.kind) {
        case pf::DrawCall::Kind::Text: {
          if (call.text.empty()) break;  // an empty text draws nothing
          measure.setTextFont(call.font);
          measure.setTextSize(call.size);
          measure.setBold(call.bold);
          const pf::Graphics::Ink ink = measure.textInk(call.text);
          const double right = call.x + measure.stringWidth(call.text);
          EXPECT_TRUE(inside(call.x, call.y - ink.above, right, call.y + ink.below))
              << w.title() << ": canvas text \"" << call.text << "\" from " << call.x << "," << call.y - ink.above
              << " to " << right << "," << call.y + ink.below << ", canvas " << width << " x " << height;
          break;
        }
        case pf::DrawCall::Kind::Fill:
        case pf::DrawCall::Kind::Rect:
          EXPECT_TRUE(inside(call.x, call.y, call.x + call.w, call.y + call.h))
              << w.title() << ": canvas " << call.str() << ", canvas " << width << " x " << height;
          break;
        case pf::DrawCall::Kind::Line:
          EXPECT_TRUE(inside(std::min(call.x, call.w), std::min(call.y, call.h), std::max(call.x, call.w),
                             std::max(call.y, call.h)))
              << w.title() << ": canvas " << call.str() << ", canvas " << width << " x " << height;
          break;
        case pf::DrawCall::Kind::Picture: break;  // drawn at its own size, cut at the canvas's edges
      }
    }
  }
};

TEST_F(ShownTextsFitTest, EveryWindowShowsItsTextsWholeAndNoControlCoversAnother) { walkEveryWindow(); }

// The desktop's font at the sizes desktops hand over (10 points, GNOME's 11 through the gtk3
// theme, qt6ct's 12, and 14 for those who read larger): labels, buttons and captions in fields take
// the room their texts need, still without covering another control, or the window's texts are
// drawn smaller together; fields are tall enough for their font; a chooser's lists show every row
// whole.
class DesktopFontTest : public ShownTextsFitTest, public testing::WithParamInterface<double> {};

TEST_P(DesktopFontTest, EveryWindowShowsItsTextsWholeAndNoControlCoversAnother) {
  pf::test::setDesktopFontSize(GetParam());
  rowsWholeInChoosers = false;
  walkEveryWindow();
}

// Every menu of the main window's bar opens inside the screen in one column, scrolling where the
// screen is too short for it, with each item whole across it: its shortcut and a submenu's arrow in
// sight.
TEST_P(DesktopFontTest, EveryMenuOpensInOneColumnInsideTheScreen) {
  pf::test::setDesktopFontSize(GetParam());
  openBooks();
  for (const char* name : {"FileMenu", "EditMenu", "MonthMenu", "UtilityMenu", "HelpMenu"}) {
    const pf::test::PoppedMenu m = pf::test::popUpMenu(name);
    EXPECT_EQ(m.columns, 1) << name;
    EXPECT_TRUE(m.itemsWholeAcross) << name;
    EXPECT_TRUE(m.left >= m.screenLeft && m.top >= m.screenTop && m.left + m.width <= m.screenLeft + m.screenWidth &&
                m.height <= m.screenHeight)
        << name << " at " << m.left << "," << m.top << " " << m.width << " x " << m.height << " on " << m.screenWidth
        << " x " << m.screenHeight;
  }
}

// ctest runs the last, 14 points, on the small and scaled screens too (by its index, 3), and every size on a desktop
// screen at a font DPI of 134.
INSTANTIATE_TEST_SUITE_P(AtPoints, DesktopFontTest, testing::Values(10.0, 11.0, 12.0, 14.0));

// At 14 points under a desktop panel of 40 pixels, which leaves a window less height than the screen has: a window
// short of it scrolls, opening at its start with its closing buttons kept in view on a band across it (ctest runs
// this on 1024 x 768 at a font DPI of 120 and on 1280 x 720 at 150 % too).
TEST_F(ShownTextsFitTest, UnderAPanelAtFourteenPointsEveryWindowShowsItsTextsWholeAndNoControlCoversAnother) {
  pf::test::setDesktopFontSize(14);
  pf::test::setScreenPanel(40);
  rowsWholeInChoosers = false;
  walkEveryWindow();
}

// A window grows with a larger desktop font, places and sizes together (and the least size of one the
// user may resize), as far as the screen has room, before its texts are drawn smaller: at 14 points
// on a screen of 1920 x 1080 every window draws its texts at their own size (opened again at the
// size it grew to, too), the entry dialog larger than its 700 x 500 layout; on a smaller screen each
// still opens inside it (ctest runs this on 1024 x 768).
class FixedWindowsGrowTest : public ShownTextsFitTest {
 protected:
  void checkWindow(pf::Window& w) override {
    checkControls(w, "");
    const pf::test::Rect screen = pf::test::screenArea(), frame = pf::test::frameArea(w);
    EXPECT_TRUE(frame.left >= screen.left && frame.top >= screen.top && frame.right() <= screen.right() &&
                frame.bottom() <= screen.bottom())
        << w.title() << ": " << frame.width << " x " << frame.height << " at " << frame.left << "," << frame.top;
    // Every one of them has room on a desktop's screen: one the screen stops growing down grows
    // across for what its texts lack, and one opened again at the size it grew to grows as far.
    if (screen.width < 1920 || screen.height < 1000) return;
    ++grownWindows;
    for (pf::Control* c : w.controls())
      for (const pf::test::ShownText& t : pf::test::shownTexts(*c))
        EXPECT_EQ(t.drawnPoints, t.ownPoints) << w.title() << ": " << t.kind << " \"" << t.text << "\"";
    if (w.title().starts_with("Enter New Expense or Income Item")) {
      ++entryDialogs;
      EXPECT_GT(w.width(), 700);
      EXPECT_GT(w.height(), 500);
    }
  }
  int grownWindows = 0, entryDialogs = 0;
};

TEST_F(FixedWindowsGrowTest, AtFourteenPointsFixedWindowsGrowBeforeTheirTextsShrink) {
  pf::test::setDesktopFontSize(14);
  rowsWholeInChoosers = false;
  walkEveryWindow();
  const pf::test::Rect screen = pf::test::screenArea();
  if (screen.width >= 1920 && screen.height >= 1000) {
    EXPECT_GT(grownWindows, 10);
    EXPECT_GT(entryDialogs, 0);
  }
}

// With every list size of the font preferences at the largest and the program started again, the
// lists of the main window, the accounts dialog, the bottom-line report and the search report,
// opened as the user opens them, take that size and reach every column, their last figures and tax
// columns included.
TEST_F(ShownTextsFitTest, AtTheLargestListSizeEveryReportListReachesEveryColumn) {
  largestListSizes();
  ASSERT_TRUE(LQM::savetheprefs());
  app->quit();
  startProgram();
  openBooks();

  std::vector<std::string> checked;
  auto check = [&checked](pf::ListBox& list, const std::string& where) {
    checked.push_back(where);
    EXPECT_EQ(list.textSize(), LQM::kMaxFontSize) << where;
    EXPECT_TRUE(lqtest::columnsReachable(list)) << where;
  };
  check(*MonthlyWindow::Instance()->MonthlyList, "main window");
  pf::test::setModalDriver([&check](pf::Window& w) {
    if (auto* accounts = dynamic_cast<AccountsWindow*>(&w)) check(*accounts->AccountsList, "accounts dialog");
    if (auto* bottomLine = dynamic_cast<BottomLineWindow*>(&w)) check(*bottomLine->BottomLineList, "bottom line");
    w.close();
  });
  check(*openReportLists()->ReportList, "search report");
  EXPECT_EQ(checked.size(), 4u);
}

// A list filled again with the same rows (the accounts of another month or after Configure, the
// bottom line of a quarter, the search generated again) stays where the user scrolled it, down and
// sideways, with the selected row in view.
TEST_F(ShownTextsFitTest, AListFilledAgainStaysWhereTheUserScrolledIt) {
  largestListSizes();
  openBooks();

  struct Refill {
    const char* what;
    std::function<void()> run;
  };
  // Scrolls the list right to its end and down to `top`, selects the row below it (or none), fills
  // it again each way and checks where it stands.
  auto scrollAndRefill = [](pf::ListBox& list, int top, bool select, const std::vector<Refill>& refills) {
    for (const Refill& refill : refills) {
      SCOPED_TRACE(refill.what);
      list.setScrollPosition(top);
      const int row = select ? top + 1 : -1;
      list.setListIndex(row);
      ASSERT_EQ(list.scrollPosition(), top);
      ASSERT_GT(list.horizontalScrollRange(), 0);
      list.setHorizontalScrollPosition(list.horizontalScrollRange());
      const int left = pf::test::cellRect(list, 0, 0).left;
      refill.run();
      EXPECT_EQ(list.scrollPosition(), top);
      EXPECT_EQ(list.listIndex(), row);
      EXPECT_EQ(pf::test::cellRect(list, 0, 0).left, left);
    }
  };
  pf::test::setModalDriver([&](pf::Window& w) {
    if (auto* accounts = dynamic_cast<AccountsWindow*>(&w)) {
      pf::test::onModal([](pf::Window& configure) { configure.close(); });  // cancelled
      scrollAndRefill(*accounts->AccountsList, 60, true,
                      {{"a month on", [accounts] { accounts->RightButton->push(); }},
                       {"a month back", [accounts] { accounts->LeftButton->push(); }},
                       {"configured", [accounts] { accounts->ConfigureButton->push(); }}});
    }
    if (auto* bottomLine = dynamic_cast<BottomLineWindow*>(&w))
      scrollAndRefill(*bottomLine->BottomLineList, 40, false,
                      {{"a quarter", [bottomLine] { bottomLine->ReportPopupMenu->setListIndex(2); }},
                       {"the year", [bottomLine] { bottomLine->ReportPopupMenu->setListIndex(0); }}});
    w.close();
  });
  ReportsWindow* search = openReportLists();
  // Its rows fit its width at a smaller size; drawn at the preference's, it scrolls sideways.
  search->ReportList->setFitTextToWidth(false);
  scrollAndRefill(*search->ReportList, 0, false,
                  {{"generated again", [search] { pf::test::click(*search->GenerateButton); }}});
}

}  // namespace
