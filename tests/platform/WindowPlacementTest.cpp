// Where windows open: centred when nothing placed them, where they were put otherwise, and never
// off every screen.
#include <gtest/gtest.h>

#include <climits>

#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/UiTest.h"

namespace {

class Plain : public pf::Window {
 public:
  Plain() : pf::Window(Frame::Document) {
    setWidth(400);
    setHeight(300);
  }
};

class Dialog : public pf::Window {
 public:
  Dialog() : pf::Window(Frame::MovableModal) {
    setWidth(200);
    setHeight(100);
  }
};

int centreX(const pf::Window& w) { return w.left() + w.width() / 2; }

class WindowPlacementTest : public UiTest {
 protected:
  const pf::test::Rect screen_ = pf::test::screenArea();
};

TEST_F(WindowPlacementTest, AWindowNeverPlacedOpensAtItsSizeCentredOnTheScreen) {
  ASSERT_GT(screen_.width, 0);
  auto* w = new Plain;
  w->open();
  w->show();
  EXPECT_EQ(w->width(), 400);
  EXPECT_EQ(w->height(), 300);
  EXPECT_NEAR(centreX(*w), screen_.left + screen_.width / 2, 1);
  EXPECT_GT(w->top(), screen_.top);  // not the top-left corner
  EXPECT_GT(w->left(), screen_.left);
}

TEST_F(WindowPlacementTest, ADialogOpensCentredOverTheWindowItWasOpenedFrom) {
  auto* from = new Plain;
  from->open();
  from->setBounds(30, 40, 500, 400);
  from->show();
  int left = -1, top = -1;
  pf::test::onModal([&](pf::Window& d) {
    left = d.left();
    top = d.top();
    d.close();
  });
  auto* d = new Dialog;
  d->open();
  d->showModal();
  EXPECT_EQ(left + 100, 30 + 250);
  EXPECT_NEAR(top + 50, 40 + 200, 25);  // the menu bar above the window's inside moves it a little
}

// A stored placement wins where the window fits whole; one even partly off the screen is moved the
// least it takes to lie wholly on it.
TEST_F(WindowPlacementTest, AStoredPlacementWinsAndOneOffTheScreenIsMovedWhollyOntoIt) {
  struct Case {
    int left, top;
    bool kept;
  };
  const Case cases[] = {
      {20, 30, true},                                   // on the screen
      {-150, 30, false},                                // partly off to the left
      {screen_.left + screen_.width - 100, 30, false},  // partly off to the right
      {20, screen_.top + screen_.height - 50, false},   // partly below
      {-5000, 30, false},                               // far to the left
      {20, 40000, false},                               // below every screen
      {20, -20000, false},                              // above: its title bar could never be reached
      {INT_MAX, INT_MIN, false},                        // nonsense from a damaged file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
    auto* w = new Plain;
    w->open();
    w->setBounds(c.left, c.top, 300, 200);
    w->show();
    EXPECT_EQ(w->width(), 300);
    EXPECT_EQ(w->height(), 200);
    if (c.kept) {
      EXPECT_EQ(w->left(), c.left);
      EXPECT_EQ(w->top(), c.top);
    } else {
      EXPECT_GE(w->left(), screen_.left);
      EXPECT_GE(w->top(), screen_.top);
      EXPECT_LE(w->left() + w->width(), screen_.left + screen_.width);
      EXPECT_LE(w->top() + w->height(), screen_.top + screen_.height);
    }
    w->close();
    pf::test::processEvents();
  }
}

// A placement kept from a larger screen (its far bottom right) or partly off this one is moved the
// least it takes: flush with the edge it ran past, never to the screen's corner.
TEST_F(WindowPlacementTest, AStoredPlacementOffTheScreenMovesTheLeastItTakes) {
  const int right = screen_.left + screen_.width, bottom = screen_.top + screen_.height;
  struct Case {
    int left, top;
    bool flushRight, flushBottom;
  };
  const Case cases[] = {
      {right + 400, 40, true, false},           // right of this screen, as on a wider one
      {40, bottom + 300, false, true},          // below it
      {right + 400, bottom + 300, true, true},  // the far bottom right of a larger screen
      {right - 100, bottom - 60, true, true},   // partly off both edges
  };
  for (bool dialog : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (dialog ? "dialog " : "window ") << c.left << "," << c.top);
      pf::Window* w = dialog ? static_cast<pf::Window*>(new Dialog) : new Plain;
      w->open();
      if (dialog) w->setResizable(false);
      w->setBounds(c.left, c.top, 300, 200);
      w->show();
      const pf::test::Rect frame = pf::test::frameArea(*w);
      if (c.flushRight)
        EXPECT_EQ(frame.right(), right - 1);
      else
        EXPECT_EQ(w->left(), c.left);
      if (c.flushBottom)
        EXPECT_EQ(frame.bottom(), bottom - 1);
      else
        EXPECT_EQ(w->top(), c.top);
      EXPECT_EQ(w->width(), 300);
      EXPECT_EQ(w->height(), 200);
      w->close();
      pf::test::processEvents();
    }
}

// A placement from the preferences may be from a larger screen, or damaged: the window still opens
// whole on this one. What fits of it is kept.
TEST_F(WindowPlacementTest, ASizeLargerThanTheScreenIsBroughtWithinIt) {
  struct Case {
    int left, top, width, height;
    bool widthKept, heightKept;
  };
  const Case cases[] = {
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, false, false},
      {20, 30, 8192, 8192, false, false},  // the largest size the preferences keep
      {20, 30, screen_.width + 300, 200, false, true},
      {20, 30, 300, screen_.height + 300, true, false},
      {-5000, 40000, 2 * screen_.width, 2 * screen_.height, false, false},
  };
  for (bool dialog : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (dialog ? "dialog " : "window ") << c.left << "," << c.top << " " << c.width
                                      << "x" << c.height);
      pf::Window* w = dialog ? static_cast<pf::Window*>(new Dialog) : new Plain;
      w->open();
      if (dialog) w->setResizable(false);
      w->setBounds(c.left, c.top, c.width, c.height);
      w->show();
      EXPECT_GE(w->left(), screen_.left);
      EXPECT_GE(w->top(), screen_.top);
      EXPECT_LE(w->left() + w->width(), screen_.left + screen_.width);
      EXPECT_LE(w->top() + w->height(), screen_.top + screen_.height);
      // Brought within, not shrunk to nothing.
      if (c.widthKept)
        EXPECT_EQ(w->width(), c.width);
      else
        EXPECT_GT(w->width(), screen_.width / 2);
      if (c.heightKept) {
        EXPECT_EQ(w->height(), c.height);
        EXPECT_EQ(w->top(), c.top);
      } else {
        EXPECT_GT(w->height(), screen_.height / 2);
      }
      w->close();
      pf::test::processEvents();
    }
}

TEST_F(WindowPlacementTest, SizesBeyondTheWindowSystemAreCutWithoutOverflow) {
  auto* w = new Plain;
  w->open();
  w->setBounds(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_GT(w->width(), 0);
  EXPECT_GT(w->height(), 0);
  w->show();
  EXPECT_GE(w->left(), screen_.left);
  EXPECT_GE(w->top(), screen_.top);
}

bool within(const pf::test::Rect& inner, const pf::test::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// A window laid out taller and wider than the screen, fixed or with a minimum beyond it, opens
// within the screen, its frame included, and keeps its layout: its content scrolls, and the field
// the keyboard goes to, by Tab or by the program, comes into view. One that fits shows no scroll bar.
// A fixed window a little taller than the screen gives up blank rows between its controls, rather
// than hide its bottom row of buttons below the screen's edge: it opens whole, every control in
// view, the rows in their order and each control at its size.
TEST_F(WindowPlacementTest, AFixedWindowTallerThanTheScreenGivesUpBlankRowsToShowItsButtons) {
  const int height = screen_.height + 30;
  auto* w = new Dialog;
  w->setWidth(300);
  w->setHeight(height);
  w->setResizable(false);
  auto* field = w->make<pf::TextField>(20, 20, 100, 22);
  auto* middle = w->make<pf::TextField>(20, height / 2, 100, 22);
  auto* ok = w->make<pf::PushButton>("OK", 200, height - 40, 80, 20);
  w->show();
  EXPECT_TRUE(within(pf::test::frameArea(*w), screen_));
  const pf::test::Rect shown = pf::test::contentInView(*w);
  for (pf::Control* c :
       {static_cast<pf::Control*>(field), static_cast<pf::Control*>(middle), static_cast<pf::Control*>(ok)}) {
    EXPECT_TRUE(within(pf::test::screenBounds(*c), shown)) << c->left() << "," << c->top();
  }
  EXPECT_LT(field->top() + field->height(), middle->top());
  EXPECT_LT(middle->top() + middle->height(), ok->top());
  EXPECT_EQ(ok->height(), 20);
  w->close();
  pf::test::processEvents();
}

// One whose blank rows cannot give enough (a larger font on a small screen) makes its rows lower by
// the rest, its texts fitted again, so that its buttons still open in view.
TEST_F(WindowPlacementTest, AFixedWindowWithTooFewBlankRowsMakesItsRowsLowerToShowItsButtons) {
  const int height = screen_.height * 11 / 10;
  auto* w = new Dialog;
  w->setWidth(300);
  w->setHeight(height);
  w->setResizable(false);
  auto* label = w->make<pf::Label>("Notes", 20, 20, 100, height - 70);  // no blank rows to give up
  auto* ok = w->make<pf::PushButton>("OK", 200, height - 40, 80, 20);
  w->show();
  EXPECT_TRUE(within(pf::test::frameArea(*w), screen_));
  EXPECT_TRUE(within(pf::test::screenBounds(*ok), pf::test::contentInView(*w)));
  EXPECT_LT(label->height(), height - 70);
  EXPECT_LT(label->top() + label->height(), ok->top());
  w->close();
  pf::test::processEvents();
}

// Under a larger desktop font, a window as wide as the screen whose caption has no room to grow into
// (a field beside it, the screen's edge beyond) draws it no more than a fifth smaller: the window
// grows past the screen's edge and scrolls sideways, and its closing buttons at its right stand in
// view as it opens.
TEST_F(WindowPlacementTest, ACaptionShortOfRoomOnTheScreenKeepsItsSizeAndTheButtonsStayInView) {
  pf::test::setDesktopFontSize(14);
  auto* w = new Dialog;
  w->setWidth(screen_.width);
  w->setHeight(200);
  w->setResizable(false);
  auto* caption = w->make<pf::Label>("A caption that needs its room whole:", 20, 20, 100, 20);
  const pf::test::ShownText big = pf::test::shownTexts(*caption).front();
  caption->setWidth(big.neededWidth * 6 / 10);
  auto* field = w->make<pf::TextField>(caption->width() + 24, 20, screen_.width - caption->width() - 44, 22);
  auto* ok = w->make<pf::PushButton>("OK", screen_.width - 100, 140, 80, 20);
  auto* cancel = w->make<pf::PushButton>("Cancel", screen_.width - 100, 170, 80, 20);
  w->setDefaultButton(ok);
  w->setCancelButton(cancel);
  w->show();
  const pf::test::ShownText shown = pf::test::shownTexts(*caption).front();
  // A fifth smaller at most, less the pixel a size is rounded by.
  constexpr double kLeastShare = 0.8, kRounding = 0.75;
  EXPECT_GE(shown.drawnPoints, kLeastShare * shown.ownPoints - kRounding);
  EXPECT_TRUE(shown.fits()) << shown.neededWidth << " x " << shown.neededHeight << " in " << shown.roomWidth;
  const pf::test::Rect view = pf::test::contentInView(*w);
  EXPECT_GT(pf::test::screenBounds(*field).right(), view.right()) << "it scrolls sideways";
  EXPECT_TRUE(within(pf::test::frameArea(*w), screen_));
  for (pf::PushButton* b : {ok, cancel}) {
    EXPECT_TRUE(within(pf::test::screenBounds(*b), view)) << b->left() << "," << b->top();
  }
  w->close();
  pf::test::processEvents();
}

TEST_F(WindowPlacementTest, AWindowLargerThanTheScreenScrollsToTheFieldInFocus) {
  for (bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed" : "resizable with a minimum");
    // Twice the screen's height: more than its rows could be made lower by.
    const int width = screen_.width + 200, height = screen_.height * 2;
    auto* w = new Dialog;
    w->setWidth(width);
    w->setHeight(height);
    w->setMinimumSize(width, height);
    w->setResizable(!fixed);
    auto* top = w->make<pf::TextField>(20, 20, 100, 22);
    w->make<pf::Label>("", 140, 20, 200, height - 60);  // no blank rows the layout could give up
    auto* bottom = w->make<pf::TextField>(width - 120, height - 40, 100, 22);
    w->show();
    pf::test::activate(*w);
    EXPECT_TRUE(within(pf::test::frameArea(*w), screen_));
    EXPECT_LT(w->height(), height);
    top->setFocus();
    EXPECT_TRUE(within(pf::test::screenBounds(*top), pf::test::contentInView(*w)));
    pf::test::pressKey(*w, "Tab");
    ASSERT_TRUE(bottom->hasFocus());
    EXPECT_TRUE(within(pf::test::screenBounds(*bottom), pf::test::contentInView(*w)));
    // Its blank rows given up, and drawn a fifth smaller, no more.
    EXPECT_GT(bottom->top(), (height - 40) * 3 / 4);
    top->setFocus();
    EXPECT_TRUE(within(pf::test::screenBounds(*top), pf::test::contentInView(*w)));
    w->close();
    pf::test::processEvents();
  }
  auto* fits = new Plain;
  fits->show();
  const pf::test::Rect shown = pf::test::contentInView(*fits);
  EXPECT_EQ(shown.width, fits->width());
  EXPECT_EQ(shown.height, fits->height());
  fits->close();
}

}  // namespace
