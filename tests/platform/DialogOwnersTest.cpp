// Dialogs among the program's windows: each is transient for the window it was opened from, so the
// window manager keeps the two together, and a modal one that a window manager minimises anyway
// comes back as soon as the user activates a window of the program, which it would otherwise block
// for good.
#include <gtest/gtest.h>

#include "core/FileTypes1.h"
#include "platform/Dialogs.h"
#include "platform/PushButton.h"
#include "platform/TestProbe.h"
#include "platform/Window.h"
#include "support/UiTest.h"

namespace {

class Books : public pf::Window {
 public:
  Books() : pf::Window(Frame::Document) {
    setTitle("Books");
    setBounds(40, 50, 500, 400);
  }
};

class Ask : public pf::Window {
 public:
  explicit Ask(const std::string& title) : pf::Window(Frame::MovableModal) {
    setTitle(title);
    setWidth(300);
    setHeight(120);
    auto* cancel = make<pf::PushButton>("Cancel", 200, 80, 80, 20);
    cancel->Action = [this] { close(); };
    setCancelButton(cancel);
  }
};

class DialogOwnersTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    books = new Books;
    books->open();
    books->show();
  }
  Books* books = nullptr;
};

TEST_F(DialogOwnersTest, DialogsAndTheSystemsBoxesAreTransientForTheWindowTheyWereOpenedFrom) {
  std::string first, second, box, chooser;
  pf::test::onModal([&](pf::Window& outer) {
    first = pf::test::transientFor(outer);
    pf::test::onModal([&](pf::Window& inner) {
      second = pf::test::transientFor(inner);
      inner.close();
    });
    (new Ask("Inner"))->showModal();
    box = pf::test::messageBoxFacts("Please check the day.", false).owner;
    chooser = pf::test::saveChooserFacts("Save as...", "", "Acme.LQ8", FileTypes1::LQDoc()).owner;
    outer.close();
  });
  (new Ask("Outer"))->showModal();
  EXPECT_EQ(first, "Books");
  EXPECT_EQ(second, "Outer");
  EXPECT_EQ(box, "Outer");
  EXPECT_EQ(chooser, "Outer");
}

TEST_F(DialogOwnersTest, AMinimizedModalDialogComesBackWhenAWindowOfTheProgramIsActivated) {
  bool minimizedAtFirst = false, back = false;
  pf::test::onModal([&](pf::Window& d) {
    pf::test::minimize(d);
    minimizedAtFirst = pf::test::minimized(d);
    pf::test::activate(*books);  // the only window the user still sees
    pf::test::processEvents();
    back = !pf::test::minimized(d) && d.visible();
    pf::test::pressKey(d, "Escape");
  });
  (new Ask("Ask"))->showModal();
  EXPECT_TRUE(minimizedAtFirst);
  EXPECT_TRUE(back);
}

}  // namespace
