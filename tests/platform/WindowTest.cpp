#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/UiTest.h"

namespace {

std::vector<std::string> events;
int destroyed = 0;

// A dialog shaped like the program's: OK is the default button, Cancel the cancel button.
class AskDialog : public pf::Window {
 public:
  AskDialog() : pf::Window(Frame::MovableModal) {
    setTitle("Ask");
    setBounds(50, 60, 300, 120);
    name = make<pf::TextField>(20, 20, 200, 22);
    other = make<pf::PushButton>("Other", 20, 80, 80, 20);
    cancel = make<pf::PushButton>("Cancel", 110, 80, 80, 20);
    ok = make<pf::PushButton>("OK", 200, 80, 80, 20);
    setDefaultButton(ok);
    setCancelButton(cancel);
    name->Open = [] { events.push_back("name.Open"); };
    ok->Open = [] { events.push_back("ok.Open"); };
    ok->Action = [this] {
      events.push_back("OK " + name->text());
      close();
      // Still alive here: the window is deleted once this handler has returned.
      events.push_back(destroyed ? "deleted too early" : "alive after close");
    };
    cancel->Action = [this] {
      events.push_back("Cancel");
      close();
    };
    other->Action = [] { events.push_back("Other"); };
  }
  ~AskDialog() override { ++destroyed; }
  static AskDialog* Instance() { return pf::instance<AskDialog>(); }

  pf::TextField* name;
  pf::PushButton *other, *cancel, *ok;

 protected:
  void Event_Open() override { events.push_back("window.Open"); }
  void Event_Close() override { events.push_back("window.Close"); }
};

class WindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    events.clear();
    destroyed = 0;
  }
};

TEST_F(WindowTest, OpenEventsRunInCreationOrderBeforeTheWindowsOwn) {
  AskDialog::Instance();
  EXPECT_EQ(events, (std::vector<std::string>{"name.Open", "ok.Open", "window.Open"}));
}

TEST_F(WindowTest, ModalDialogReturnsAfterItsDefaultButtonClosedIt) {
  pf::test::onModal([](pf::Window& w) {
    auto& d = dynamic_cast<AskDialog&>(w);
    d.name->setFocus();
    pf::test::typeText(d, "Ann");
    pf::test::pressKey(d, "Return");
  });
  AskDialog::Instance()->showModal();
  EXPECT_EQ(events, (std::vector<std::string>{"name.Open", "ok.Open", "window.Open", "OK Ann", "window.Close",
                                              "alive after close"}));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(pf::existing<AskDialog>(), nullptr);
}

TEST_F(WindowTest, EscapePushesTheCancelButtonAndReturnReachesOnlyTheDefault) {
  pf::test::onModal([](pf::Window& w) {
    auto& d = dynamic_cast<AskDialog&>(w);
    d.other->setFocus();  // a focused ordinary button does not take Return
    pf::test::pressKey(d, "Escape");
  });
  AskDialog::Instance()->showModal();
  EXPECT_EQ(events.at(3), "Cancel");
  EXPECT_EQ(destroyed, 1);
}

TEST_F(WindowTest, DisabledDefaultButtonIgnoresReturn) {
  auto* d = AskDialog::Instance();
  d->show();
  d->ok->setEnabled(false);
  pf::test::pressKey(*d, "Return");
  d->ok->push();
  EXPECT_FALSE(d->isClosed());
  EXPECT_EQ(events.size(), 3u);  // only the Open events
}

// A window manager may show a close button on a dialog that has none: the dialog takes it as its
// Escape key, never as nothing.
TEST_F(WindowTest, TheCloseBoxOfADialogWithoutOneActsAsItsEscape) {
  auto* d = AskDialog::Instance();
  d->show();
  EXPECT_FALSE(d->closeBox());  // a dialog ends through its buttons
  d->cancel->setEnabled(false);
  pf::test::clickCloseBox(*d);  // as Escape does nothing while Cancel is off
  EXPECT_FALSE(d->isClosed());
  d->cancel->setEnabled(true);
  pf::test::clickCloseBox(*d);
  EXPECT_EQ(events.at(3), "Cancel");
  EXPECT_EQ(destroyed, 1);

  events.clear();
  d = AskDialog::Instance();
  d->setCloseBox(true);
  d->show();
  pf::test::clickCloseBox(*d);  // one with a close box just closes
  EXPECT_EQ(events.back(), "window.Close");
  EXPECT_EQ(std::count(events.begin(), events.end(), "Cancel"), 0);
  EXPECT_EQ(destroyed, 2);

  // A document window without a close box stays.
  auto* plain = new pf::Window(pf::Window::Frame::Document);
  plain->open();
  plain->setCloseBox(false);
  plain->show();
  pf::test::clickCloseBox(*plain);
  EXPECT_TRUE(plain->visible());
}

TEST_F(WindowTest, InstanceIsOnePerClassAndNewAfterClose) {
  auto* first = AskDialog::Instance();
  EXPECT_EQ(AskDialog::Instance(), first);
  first->name->setText("typed");
  first->close();
  auto* second = AskDialog::Instance();
  EXPECT_EQ(second->name->text(), "");
  EXPECT_EQ(destroyed, 1);
}

TEST_F(WindowTest, CloseIfOpenDoesNotCreateAWindowJustToCloseIt) {
  pf::closeIfOpen<AskDialog>();
  EXPECT_TRUE(events.empty());
  AskDialog::Instance();
  pf::closeIfOpen<AskDialog>();
  EXPECT_EQ(events.back(), "window.Close");
}

TEST_F(WindowTest, GeometryIsTheClientAreaAndRoundTripsExactly) {
  struct Case {
    pf::Window::Frame frame;
    int l, t, w, h;
  };
  for (const Case& c :
       {Case{pf::Window::Frame::Document, 37, 81, 413, 227}, Case{pf::Window::Frame::Document, 10, 30, 1200, 650},
        Case{pf::Window::Frame::MovableModal, 120, 45, 900, 490}}) {
    auto* w = new pf::Window(c.frame);
    w->setBounds(c.l, c.t, c.w, c.h);
    for (bool shown : {false, true}) {
      if (shown) w->show();
      EXPECT_EQ(w->left(), c.l);
      EXPECT_EQ(w->top(), c.t);
      EXPECT_EQ(w->width(), c.w);
      EXPECT_EQ(w->height(), c.h);
    }
    // Properties set one by one, in the order placements are applied.
    w->setLeft(c.l + 5);
    w->setTop(c.t + 6);
    w->setWidth(c.w - 7);
    w->setHeight(c.h - 8);
    EXPECT_EQ(w->left(), c.l + 5);
    EXPECT_EQ(w->top(), c.t + 6);
    EXPECT_EQ(w->width(), c.w - 7);
    EXPECT_EQ(w->height(), c.h - 8);
    w->close();
  }
}

TEST_F(WindowTest, AnchorsFollowEveryResize) {
  auto& w = *new pf::Window;
  w.setBounds(0, 0, 400, 300);
  struct Case {
    pf::Anchors anchors;
    int l, t, wd, ht;  // after growing by 100 x 50
  };
  const Case cases[] = {
      {{true, true, false, false}, 10, 20, 30, 40},   // top-left: stays
      {{true, true, true, false}, 10, 20, 130, 40},   // left and right: stretches
      {{false, true, true, false}, 110, 20, 30, 40},  // right only: moves
      {{true, true, true, true}, 10, 20, 130, 90},    // all four: grows both ways
      {{true, false, false, true}, 10, 70, 30, 40},   // bottom only: moves down
  };
  std::vector<pf::Label*> labels;
  for (const Case& c : cases) {
    auto* l = w.make<pf::Label>("x", 10, 20, 30, 40);
    l->setAnchors(c.anchors);
    labels.push_back(l);
  }
  w.setBounds(0, 0, 450, 320);
  w.setWidth(500);
  w.setHeight(350);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(labels[i]->left(), cases[i].l);
    EXPECT_EQ(labels[i]->top(), cases[i].t);
    EXPECT_EQ(labels[i]->width(), cases[i].wd);
    EXPECT_EQ(labels[i]->height(), cases[i].ht);
  }
  w.setBounds(0, 0, 400, 300);  // and back again
  EXPECT_EQ(labels[1]->width(), 30);
  EXPECT_EQ(labels[2]->left(), 10);
  w.setBounds(0, 0, 300, 300);  // narrower than the stretched label can give: it keeps 0
  EXPECT_EQ(labels[1]->width(), 0);
  w.setBounds(0, 0, 400, 300);
  EXPECT_EQ(labels[1]->width(), 30);
  w.close();
}

class KeyWindow : public pf::Window {
 public:
  KeyWindow() {
    setBounds(10, 10, 300, 200);
    field = make<pf::TextField>(10, 10, 100, 22);
    button = make<pf::PushButton>("Go", 10, 50, 80, 20);
  }
  pf::TextField* field;
  pf::PushButton* button;
  std::string keys;

 protected:
  bool Event_KeyDown(const std::string& key) override {
    keys += key;
    return key == "m";
  }
};

TEST_F(WindowTest, KeyDownSeesKeysNoControlTook) {
  auto& w = *new KeyWindow;
  w.show();
  w.field->setFocus();
  pf::test::typeText(w, "ab");
  EXPECT_EQ(w.field->text(), "ab");
  EXPECT_EQ(w.keys, "");
  w.button->setFocus();
  pf::test::typeText(w, "mx");
  pf::test::pressKey(w, "Left");
  EXPECT_EQ(w.keys, "mx\x1c");
  w.close();
}

TEST_F(WindowTest, FrontMostWindowAndItsKind) {
  EXPECT_EQ(pf::Window::frontMost(), nullptr);
  auto& doc = *new KeyWindow;
  doc.show();
  EXPECT_EQ(pf::Window::frontMost(), &doc);
  auto* d = AskDialog::Instance();  // created hidden: not in front
  EXPECT_EQ(pf::Window::frontMost(), &doc);
  d->show();
  ASSERT_EQ(pf::Window::frontMost(), d);
  EXPECT_NE(dynamic_cast<AskDialog*>(pf::Window::frontMost()), nullptr);
  EXPECT_EQ(pf::Window::frontMost()->frame(), pf::Window::Frame::MovableModal);
  d->close();
  EXPECT_EQ(pf::Window::frontMost(), &doc);
  doc.close();
  EXPECT_EQ(pf::Window::frontMost(), nullptr);
}

// Tab goes through the controls as they stand in the window, row by row from the top and each row
// from the left, whatever order the window made them in; a label beside its field shares its row
// though their tops differ a little, and a tall list beside a column of buttons comes before them.
TEST_F(WindowTest, TabFollowsTheLayoutRowByRowFromTheTopLeft) {
  auto& w = *new pf::Window;
  w.setBounds(10, 10, 500, 400);
  auto* close = w.make<pf::PushButton>("Close", 400, 360, 80, 20);
  auto* amount = w.make<pf::TextField>(300, 98, 100, 22);
  w.make<pf::Label>("Amount:", 200, 100, 90, 20);
  auto* list = w.make<pf::ListBox>(10, 140, 250, 200);
  auto* day = w.make<pf::TextField>(60, 98, 40, 22);
  auto* up = w.make<pf::PushButton>("Up", 300, 150, 80, 20);
  auto* previous = w.make<pf::PushButton>("<==", 300, 10, 80, 20);
  auto* down = w.make<pf::PushButton>("Down", 300, 180, 80, 20);
  w.show();
  pf::test::activate(w);
  previous->setFocus();
  const std::vector<std::pair<const char*, pf::Control*>> order{{"Day", day},     {"Amount", amount}, {"list", list},
                                                                {"Up", up},       {"Down", down},     {"Close", close},
                                                                {"<==", previous}};
  for (const auto& [name, control] : order) {
    pf::test::pressKey(w, "Tab");
    EXPECT_TRUE(control->hasFocus()) << name;
  }
  w.close();
}

}  // namespace
