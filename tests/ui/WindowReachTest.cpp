// Every control of every window and dialog is within reach: on the screen, by the keyboard and by a
// screen reader. The window, its frame included, lies within the screen's free area, and every
// control of it can be brought into view there, as the keyboard focus coming to it brings it, at
// the window's size and at its minimum. Tab stops at every button and at every canvas that takes
// clicks, going round from the top row to the closing buttons and down each column of a form laid out
// in columns; a screen reader hears a window as a frame or a dialog and every control Tab stops at by
// a name. Choosers, tables and banners are named by their own caption, never by what a chooser
// shows nor by a caption beside another control; a reader hears a chooser labelled by its label and
// its text part named; a drawing or a label that says nothing is passed by; a list is a table the
// reader moves through by row and column. The suite runs these on the test platform's screen and
// again on 1024 x 768, on 1280 x 720 and on a 1920 x 1080 screen scaled to 150 % (tests/CMakeLists.txt), the screens of
// small laptops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "ledger/MonthlyWindow.h"
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Control.h"
#include "platform/Graphics.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/Separator.h"
#include "platform/TestProbe.h"
#include "platform/TextField.h"
#include "reports/ReportsWindow.h"
#include "support/ListColumns.h"
#include "tests/ui/WindowWalkFixture.h"

namespace {

bool within(const pf::test::Rect& inner, const pf::test::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// A caption as a name: without the colon that ends it.
std::string asName(std::string caption) {
  while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
  return caption;
}

std::string text(const pf::test::Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

class WindowReachTest : public WindowWalkTest {
 protected:
  void checkWindow(pf::Window& w) override {
    if (firstSeen.insert(&w).second) {
      checkFirstFocus(w);
      checkTabOrder(w);
    }
    checkReader(w);
    checkReach(w, "");
    if (!w.resizable()) return;
    const int width = w.width(), height = w.height();
    w.setWidth(0);  // brought up to its minimum
    w.setHeight(0);
    checkReach(w, " at its minimum");
    w.setWidth(width);
    w.setHeight(height);
  }

  static void checkReader(pf::Window& w) {
    const bool dialog = w.frame() == pf::Window::Frame::MovableModal;
    EXPECT_EQ(pf::test::accessibleRole(w), dialog ? "Dialog" : "Window") << w.title();
    std::set<std::string> captions;  // of the fields and choosers
    for (pf::Control* c : w.controls())
      if (c->visible() && !dynamic_cast<pf::ListBox*>(c)) captions.insert(asName(pf::test::labelledBy(*c)));
    captions.erase("");
    std::set<std::string> fieldNames;
    for (pf::Control* c : w.controls()) {
      if (!c->visible()) continue;
      const auto* canvas = dynamic_cast<pf::Canvas*>(c);
      const std::string name = pf::test::accessibleName(*c);
      if (dynamic_cast<pf::PushButton*>(c) || (canvas && canvas->MouseDown)) {
        EXPECT_TRUE(pf::test::reachedByTab(*c)) << w.title() << ": Tab passes by " << where(*c);
      }
      if (pf::test::reachedByTab(*c)) {
        EXPECT_NE(name, "") << w.title() << ": nothing names " << where(*c);
        // A name of punctuation alone ("<==") is read out as marks, not as what the control does.
        EXPECT_TRUE(name.empty() || std::any_of(name.begin(), name.end(),
                                                [](unsigned char ch) { return std::isalnum(ch) || ch >= 0x80; }))
            << w.title() << ": " << where(*c) << " is named \"" << name << "\"";
      }
      if (dynamic_cast<pf::TextField*>(c) && pf::test::reachedByTab(*c)) {
        EXPECT_TRUE(fieldNames.insert(name).second) << w.title() << ": two fields named \"" << name << "\"";
      }
      if (dynamic_cast<pf::Separator*>(c) || dynamic_cast<pf::Line*>(c)) {
        EXPECT_TRUE(pf::test::hiddenFromReader(*c))
            << w.title() << ": the reader stops at a line at " << c->left() << "," << c->top();
      }
      if (dynamic_cast<pf::PopupMenu*>(c) || dynamic_cast<pf::ComboBox*>(c)) checkChooser(w, *c);
      if (dynamic_cast<pf::ListBox*>(c)) {
        EXPECT_FALSE(captions.count(name)) << w.title() << ": " << where(*c) << " is named by the caption of a field";
      }
      if (auto* label = dynamic_cast<pf::Label*>(c); label && label->text().empty()) {
        EXPECT_TRUE(pf::test::hiddenFromReader(*c)) << w.title() << ": an empty " << where(*c);
      }
      if (auto* list = dynamic_cast<pf::ListBox*>(c)) {
        const pf::test::ReaderTable table = pf::test::readerTable(*list);
        EXPECT_EQ(table.role, "Table") << w.title() << ": " << where(*c);
        EXPECT_TRUE(table.consistent) << w.title() << ": " << where(*c);
      }
      if (canvas) {
        EXPECT_NE(name.substr(0, 5), "Task:") << w.title() << ": " << where(*c) << " is named by the task beside it";
        EXPECT_TRUE(!name.empty() || pf::test::hiddenFromReader(*c)) << w.title() << ": " << where(*c);
      }
    }
  }

  // A chooser is heard by its label, its chosen row as its value; the text part of one the user
  // types into is named as the chooser is.
  static void checkChooser(pf::Window& w, const pf::Control& c) {
    const std::string name = pf::test::accessibleName(c), value = pf::test::accessibleValue(c);
    EXPECT_NE(name, "") << w.title() << ": nothing names " << where(c);
    EXPECT_NE(name, value) << w.title() << ": " << where(c) << " is named by what it shows";
    if (!c.namedByWindow()) {
      const std::string label = asName(pf::test::labelledBy(c));
      EXPECT_NE(label, "") << w.title() << ": " << where(c) << " has no label a reader hears";
      EXPECT_EQ(name.substr(0, label.size()), label) << w.title() << ": " << where(c);
    }
    if (dynamic_cast<const pf::ComboBox*>(&c)) {
      EXPECT_EQ(pf::test::accessiblePartNames(c), std::vector<std::string>{name}) << w.title() << ": " << where(c);
    }
  }

  // A window opens with the keyboard in its first field, chooser or list, never on a button while
  // it has one of those: what the user types at once goes there.
  static void checkFirstFocus(pf::Window& w) {
    const pf::Control* focused = nullptr;
    bool typedInto = false;
    for (pf::Control* c : w.controls()) {
      if (c->hasFocus()) focused = c;
      typedInto = typedInto ||
                  (pf::test::reachedByTab(*c) && !dynamic_cast<pf::PushButton*>(c) && !dynamic_cast<pf::CheckBox*>(c) &&
                   !dynamic_cast<pf::RadioButton*>(c) && !dynamic_cast<pf::Canvas*>(c));
    }
    if (!typedInto) return;
    ASSERT_NE(focused, nullptr) << w.title() << ": opens with the focus nowhere";
    EXPECT_FALSE(dynamic_cast<const pf::PushButton*>(focused)) << w.title() << ": opens with the focus on a button";
  }

  // Whether the controls in the button's row, side by side a few pixels apart from the row's own
  // left margin, with as much again at the right, take more than `width`.
  static bool rowWiderThan(pf::Window& w, const pf::Control& button, int width) {
    constexpr int kGap = 4;
    int total = 0, left = INT_MAX, count = 0;
    for (const pf::Control* c : w.controls())
      if (c->visible() && c->top() < button.top() + button.height() && button.top() < c->top() + c->height()) {
        total += c->width();
        left = std::min(left, c->left());
        ++count;
      }
    return count > 0 && total + kGap * (count - 1) + 2 * left > width;
  }

  // The buttons that do the window's work or end it (Print, Save, OK, Close, its default and cancel
  // buttons) are in view as the window opens, without scrolling: each whole, inside the part of the
  // window in view and inside the screen's free area, the window's frame taking its share of it.
  static void checkMainButtonsInView(pf::Window& w) {
    static const std::set<std::string> kMain{"Print...", "Print", "Save", "OK", "Close", "Cancel", "Done"};
    const pf::test::Rect shown = pf::test::contentInView(w), screen = pf::test::screenArea();
    EXPECT_TRUE(within(pf::test::frameArea(w), screen))
        << w.title() << ": the window at " << text(pf::test::frameArea(w)) << " on a screen of " << text(screen);
    for (pf::Control* c : w.controls()) {
      // A list's own scroll bars stand at its right and bottom edges: its right edge in view, so the
      // list shows it scrolls.
      if (dynamic_cast<pf::ListBox*>(c) && c->visible()) {
        const pf::test::Rect at = pf::test::screenBounds(*c);
        EXPECT_LE(at.right(), std::min(shown.right(), screen.right()))
            << w.title() << ": a list at " << text(at) << ", the window shows " << text(shown);
      }
      const auto* b = dynamic_cast<pf::PushButton*>(c);
      if (!b || !c->visible()) continue;
      const std::vector<pf::test::ShownText> caption = pf::test::shownTexts(*c);
      if (b != w.defaultButton() && b != w.cancelButton() && (caption.empty() || !kMain.count(caption.front().text)))
        continue;
      // A row of buttons wider than the view, even with its gaps closed up, keeps its left end in view
      // (no control is ever cut at the window's left) and shows its right end as the window scrolls
      // across.
      if (rowWiderThan(w, *c, shown.width)) continue;
      const pf::test::Rect at = pf::test::screenBounds(*c);
      EXPECT_TRUE(within(at, shown) && within(at, screen))
          << w.title() << ": \"" << (caption.empty() ? "" : caption.front().text) << "\" at " << text(at)
          << " out of view, the window shows " << text(shown) << " on a screen of " << text(screen);
    }
  }

  // The controls in the order Tab reaches them, from the one after the last closing button (what
  // Tab from it reaches) round to that button; empty where Tab cannot go round.
  static std::vector<pf::Control*> tabCycle(pf::Window& w) {
    auto focused = [&w]() -> pf::Control* {
      for (pf::Control* c : w.controls())
        if (c->hasFocus()) return c;
      return nullptr;
    };
    pf::Control* start = focused();
    if (!start) return {};
    std::vector<pf::Control*> cycle{start};
    for (std::size_t i = 0; i <= w.controls().size(); ++i) {
      pf::test::pressKey(w, "Tab");
      pf::Control* now = focused();
      if (!now || now == start) break;
      cycle.push_back(now);
    }
    start->setFocus();
    const auto last = std::find_if(cycle.rbegin(), cycle.rend(), [&w](pf::Control* c) { return closes(w, *c); });
    if (last != cycle.rend()) std::rotate(cycle.begin(), last.base(), cycle.end());
    return cycle;
  }

  // A button that ends the window's work: its default or cancel button, or Close.
  static bool closes(pf::Window& w, const pf::Control& c) {
    const auto* b = dynamic_cast<const pf::PushButton*>(&c);
    if (!b) return false;
    const std::vector<pf::test::ShownText> caption = pf::test::shownTexts(c);
    return b == w.defaultButton() || b == w.cancelButton() || (!caption.empty() && caption.front().text == "Close");
  }

  static bool isEntry(const pf::Control& c) {
    const auto* f = dynamic_cast<const pf::TextField*>(&c);
    return f && !f->caption();
  }

  // Tab starts at the window's top row and ends at its closing buttons; a form whose fields stand
  // in columns, each field after its own caption (label-and-field pairs, two addresses), is typed
  // down one column before the next.
  static void checkTabOrder(pf::Window& w) {
    const std::vector<pf::Control*> cycle = tabCycle(w);
    if (cycle.size() < 2) return;
    int highest = cycle.front()->top();
    for (const pf::Control* c : cycle) highest = std::min(highest, c->top());
    if (std::any_of(cycle.begin(), cycle.end(), [&w](pf::Control* c) { return closes(w, *c); })) {
      EXPECT_TRUE(closes(w, *cycle.back())) << w.title() << ": Tab ends on " << where(*cycle.back());
      // After the first closing button only the buttons of its row: the closing buttons come last.
      const auto first = std::find_if(cycle.begin(), cycle.end(), [&w](pf::Control* c) { return closes(w, *c); });
      for (auto after = first + 1; after != cycle.end(); ++after)
        EXPECT_TRUE(closes(w, **after) || (dynamic_cast<const pf::PushButton*>(*after) &&
                                           pf::middleWithin(**after, **first) && pf::middleWithin(**first, **after)))
            << w.title() << ": Tab goes from its closing button at " << where(**first) << " on to " << where(**after);
      EXPECT_LE(cycle.front()->top() - highest, cycle.front()->height())
          << w.title() << ": after its closing buttons Tab goes to " << where(*cycle.front()) << ", not its top row";
    }
    auto at = [&cycle](const pf::Control* c) { return std::find(cycle.begin(), cycle.end(), c) - cycle.begin(); };
    // The field directly under another, in its column.
    auto under = [&cycle](const pf::Control& above) -> const pf::Control* {
      for (const pf::Control* c : cycle)
        if (isEntry(*c) && std::abs(c->left() - above.left()) <= 2 && c->top() > above.top() + above.height() &&
            c->top() - (above.top() + above.height()) <= above.height())
          return c;
      return nullptr;
    };
    auto sideBySide = [](const pf::Control& a, const pf::Control& b) {
      return pf::middleWithin(a, b) && pf::middleWithin(b, a);
    };
    for (const pf::Control* above : cycle) {
      const pf::Control* below = isEntry(*above) ? under(*above) : nullptr;
      if (!below) continue;
      // Columns: every field of the row goes on down.
      std::vector<const pf::Control*> row;
      for (const pf::Control* c : cycle)
        if (isEntry(*c) && sideBySide(*c, *above)) row.push_back(c);
      if (!std::all_of(row.begin(), row.end(), [&under](const pf::Control* c) { return under(*c); })) continue;
      for (const pf::Control* beside : row) {
        if (beside->left() <= above->left() + above->width() || !captionedByItsLeft(w, *beside)) continue;
        EXPECT_LT(at(below), at(beside)) << w.title() << ": Tab goes from the field at " << above->left() << ","
                                         << above->top() << " across to the one at " << beside->left() << ","
                                         << beside->top() << " before the one under it";
      }
    }
  }

  // Whether a caption (a label or a caption field) stands close to the field's left, in its row.
  static bool captionedByItsLeft(pf::Window& w, const pf::Control& field) {
    return std::any_of(w.controls().begin(), w.controls().end(), [&field](const pf::Control* c) {
      const auto* f = dynamic_cast<const pf::TextField*>(c);
      const bool caption = (f && f->caption()) || dynamic_cast<const pf::Label*>(c);
      const int gap = field.left() - (c->left() + c->width());
      return caption && gap >= 0 && gap <= 24 && pf::middleWithin(*c, field) && pf::middleWithin(field, *c);
    });
  }

  static std::string where(const pf::Control& c) {
    return pf::test::accessibleRole(c) + " at " + std::to_string(c.left()) + "," + std::to_string(c.top());
  }

  static void checkReach(pf::Window& w, const std::string& size) {
    const std::string where = w.title() + size;
    const pf::test::Rect screen = pf::test::screenArea();
    EXPECT_TRUE(within(pf::test::frameArea(w), screen))
        << where << ": the window at " << text(pf::test::frameArea(w)) << " on a screen of " << text(screen);
    for (pf::Control* c : w.controls()) {
      if (!c->visible()) continue;
      pf::test::bringIntoView(*c);
      const pf::test::Rect at = pf::test::screenBounds(*c), shown = pf::test::contentInView(w);
      EXPECT_TRUE(within(at, shown) && within(at, screen))
          << where << ": a control at " << text(at) << " (" << c->left() << "," << c->top() << " in the window), "
          << "the window shows " << text(shown) << " on a screen of " << text(screen);
    }
  }

  std::set<const pf::Window*> firstSeen;
};

TEST_F(WindowReachTest, EveryWindowFitsTheScreenWithEveryControlInReach) { walkEveryWindow(); }

// Under a 40-pixel panel on a 1024 x 768 screen, on a 1280 x 720 one and on a 1920 x 1080 one at 150 %
// (the suite runs it on each), at the test platform's font and at a desktop font of 14 points, every
// window opens with its main buttons in view. The test platform draws a frame of a pixel or two: the
// panel is taken 24 pixels taller, for the title bar a window manager adds.
class MainButtonsInViewTest : public WindowReachTest, public testing::WithParamInterface<double> {
 protected:
  // The rest of the reach is the plain walk's, on the screens a window fits at its layout's size.
  void checkWindow(pf::Window& w) override {
    if (firstSeen.insert(&w).second) checkMainButtonsInView(w);
  }
};

TEST_P(MainButtonsInViewTest, EveryWindowOpensWithThemInView) {
  const pf::test::Rect screen = pf::test::screenArea();
  if (screen.width < 800 || screen.height < 480) GTEST_SKIP() << "a screen smaller than the program asks for";
  pf::test::setScreenPanel(40 + 24);
  if (GetParam() > 0) pf::test::setDesktopFontSize(GetParam());
  walkEveryWindow();
}

INSTANTIATE_TEST_SUITE_P(AtPoints, MainButtonsInViewTest, testing::Values(0.0, 14.0));

// Placements a session on a 1920 x 1080 screen leaves, opened again on this screen: every window
// opens wholly inside it.
TEST_F(WindowReachTest, EveryWindowPlacedOnALargerScreenOpensWholeHere) {
  for (int i = 0; i < lq::kPrefWindowCount; ++i)
    LQM::ps.setPlacement(static_cast<lq::PrefWindow>(i), {900, 400, 700, 560});
  LQM::ps.setPlacement(lq::PrefWindow::InvoiceWindow, {460, 120, 1014, 740});
  LQM::ps.setPlacement(lq::PrefWindow::ReportsWindow, {400, 230, 1200, 619});
  LQM::ps.setPlacement(lq::PrefWindow::HelpWindow, {510, 180, 900, 719});
  walkEveryWindow();
}

// The main list and the search list, at the size their windows open at, show their last money
// column (the second tax, and the search's total row) without scrolling sideways where their
// fixed-width rows fit at a size no more than a fifth below the preference's: they are drawn at the
// largest such size that fits. Where none does (a small screen), they are drawn a fifth smaller and
// scroll sideways to every column. The search list is fitted as it opens, to its heading alone, and
// again to the rows it finds.
TEST_F(WindowReachTest, TheListsShowTheirMoneyColumnsAtTheWindowsSize) {
  // What a list may take besides its texts: a vertical scroll bar and the cells' margins.
  constexpr int kBesidesText = 40;
  auto checkFitted = [](pf::ListBox& list) {
    const double least = std::ceil(0.8 * list.textSize());
    EXPECT_GE(list.shownTextSize(), least);
    EXPECT_LE(list.shownTextSize(), list.textSize());
    if (list.shownTextSize() == least && list.horizontalScrollRange() > 0) {
      EXPECT_TRUE(lqtest::columnsReachable(list));
      return;
    }
    EXPECT_EQ(list.horizontalScrollRange(), 0);
    const int seen = pf::test::rowArea(list).width;
    EXPECT_NE(list.heading(0).find("PST"), std::string::npos);
    std::string widest;
    for (int r = -1; r < list.listCount(); ++r) {
      const std::string text = r < 0 ? list.heading(0) : list.cell(r, 0);
      const double width = pf::measureText(list.textFont(), list.shownTextSize(), false, text);
      EXPECT_LE(width, seen) << text;
      if (width > pf::measureText(list.textFont(), list.shownTextSize(), false, widest)) widest = text;
    }
    // The largest size that fits: one size larger, the widest row would not.
    if (list.shownTextSize() < list.textSize()) {
      const double larger = std::min(std::floor(list.shownTextSize()) + 1, list.textSize());
      EXPECT_GT(pf::measureText(list.textFont(), larger, false, widest), seen - kBesidesText) << widest;
    }
  };
  openBooks();
  chooseMenuItem("UtilityMenu", "ReportsItem");
  ReportsWindow* search = pf::existing<ReportsWindow>();
  ASSERT_NE(search, nullptr);
  pf::test::processEvents();
  {
    SCOPED_TRACE("the search list as it opens");
    checkFitted(*search->ReportList);
  }
  pf::test::click(*search->GenerateButton);
  pf::test::processEvents();
  for (pf::ListBox* list : {MonthlyWindow::Instance()->MonthlyList, search->ReportList}) {
    SCOPED_TRACE(list->window().title());
    ASSERT_GT(list->listCount(), 0);
    checkFitted(*list);
  }
}

}  // namespace
