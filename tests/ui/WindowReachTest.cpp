// Every control of every window and dialog is within reach: on the screen, by the keyboard and by a
// screen reader. The window, its frame included, lies within the screen's free area, and every
// control of it can be brought into view there, as the keyboard focus coming to it brings it, at
// the window's size and at its minimum. Tab stops at every button and at every canvas that takes
// clicks; a screen reader hears a window as a frame or a dialog and every control Tab stops at by
// a name. Choosers, tables and banners are named by their own caption, never by what a chooser
// shows nor by a caption beside another control; a reader hears a chooser labelled by its label and
// its text part named; a drawing that says nothing is passed by. The suite runs these on the test platform's screen and
// again on 1024 x 768, on 1280 x 720 and on a 1920 x 1080 screen scaled to 150 % (tests/CMakeLists.txt), the screens of
// small laptops.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/TestProbe.h"
#include "reports/ReportsWindow.h"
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
    if (firstSeen.insert(&w).second) checkFirstFocus(w);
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
    for (pf::Control* c : w.controls()) {
      if (!c->visible()) continue;
      const auto* canvas = dynamic_cast<pf::Canvas*>(c);
      const std::string name = pf::test::accessibleName(*c);
      if (dynamic_cast<pf::PushButton*>(c) || (canvas && canvas->MouseDown)) {
        EXPECT_TRUE(pf::test::reachedByTab(*c)) << w.title() << ": Tab passes by " << where(*c);
      }
      if (pf::test::reachedByTab(*c)) {
        EXPECT_NE(name, "") << w.title() << ": nothing names " << where(*c);
      }
      if (dynamic_cast<pf::PopupMenu*>(c) || dynamic_cast<pf::ComboBox*>(c)) checkChooser(w, *c);
      if (dynamic_cast<pf::ListBox*>(c)) {
        EXPECT_FALSE(captions.count(name)) << w.title() << ": " << where(*c) << " is named by the caption of a field";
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
// column (the second tax, and the search's total row) without scrolling sideways: their fixed-width
// rows are drawn at the largest size up to the preference's that fits, never at an unreadable one.
// The search list is fitted as it opens, to its heading alone, and again to the rows it finds.
TEST_F(WindowReachTest, TheListsShowTheirMoneyColumnsAtTheWindowsSize) {
  // What a list may take besides its texts: a vertical scroll bar and the cells' margins.
  constexpr int kBesidesText = 40;
  auto checkFitted = [](pf::ListBox& list) {
    EXPECT_GE(list.shownTextSize(), 8);
    EXPECT_LE(list.shownTextSize(), list.textSize());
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
