#include <gtest/gtest.h>

#include <string>

#include "core/LQM.h"
#include "core/Ledger.h"
#include "ledger/FindWindow.h"
#include "platform/TestMode.h"
#include "tests/ui/LedgerDialogFixture.h"

namespace {

class FindDialog : public LedgerDialogTest {
 protected:
  void SetUp() override {
    LedgerDialogTest::SetUp();
    add({3, "Office rent", "Chk#1"});
    add({5, "Paper", "RENTAL"});  // a match in the payment text only
    add({7, "Coffee", "Cash"});
    add({9, "Rent deposit", ""});
    add({11, "Stamps", "Cash"});
  }
  // Shows the find dialog with a driver that gets the dialog; returns the row it found.
  static std::int32_t find(const std::function<void(FindWindow&)>& drive) {
    pf::test::onModal([drive](pf::Window& w) {
      auto& d = dynamic_cast<FindWindow&>(w);
      pf::test::activate(d);
      drive(d);
    });
    return LQM::showfindwindow();
  }
};

TEST_F(FindDialog, FindsTheFirstMatchThenFindAgainWalksOnAndBeepsPastTheLast) {
  const std::int32_t r = find([](FindWindow& d) {
    // At the first Find of a run the field is empty and Find cannot be pushed.
    EXPECT_EQ(d.FindText()->text(), "");
    EXPECT_FALSE(d.FindButton()->enabled());
    pf::test::typeText(d, "RENT");
    EXPECT_TRUE(d.FindButton()->enabled());
    pf::test::pressKey(d, "Return");
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(LQM::thefindtext, "RENT");
  EXPECT_EQ(pf::test::beeps(), 0);

  // Find Again goes on from the selected row and never wraps around.
  EXPECT_EQ(LQM::findagain(0), 1);
  EXPECT_EQ(LQM::findagain(1), 3);
  EXPECT_EQ(pf::test::beeps(), 0);
  EXPECT_EQ(LQM::findagain(3), -1);  // nothing further matches
  EXPECT_EQ(LQM::findagain(4), -1);  // the last row is selected
  EXPECT_EQ(pf::test::beeps(), 2);

  // Find itself always starts at the top, whatever is selected.
  EXPECT_EQ(find([](FindWindow& d) { d.FindButton()->push(); }), 0);
}

TEST_F(FindDialog, AMissBeepsKeepsTheDialogOpenAndTheTextIsRemembered) {
  const std::int32_t r = find([](FindWindow& d) {
    pf::test::typeText(d, "Payroll");
    d.FindButton()->push();
    EXPECT_EQ(pf::test::beeps(), 1);
    EXPECT_FALSE(d.isClosed());
    EXPECT_EQ(d.FindText()->text(), "Payroll");
    pf::test::pressKey(d, "Escape");
  });
  EXPECT_EQ(r, -1);
  EXPECT_EQ(LQM::thefindtext, "Payroll");

  // Reopened: the last text, all selected; emptying the field disables Find; 31 characters at most.
  EXPECT_EQ(find([](FindWindow& d) {
              EXPECT_EQ(d.FindText()->text(), "Payroll");
              EXPECT_EQ(d.FindText()->selLength(), 7);
              EXPECT_TRUE(d.FindButton()->enabled());
              pf::test::pressKey(d, "Backspace");
              EXPECT_EQ(d.FindText()->text(), "");
              EXPECT_FALSE(d.FindButton()->enabled());
              pf::test::typeText(d, std::string(40, 'x'));
              EXPECT_EQ(d.FindText()->text(), std::string(31, 'x'));
              d.FindText()->setText("cash");
              pf::test::pressKey(d, "Return");
            }),
            2);
  EXPECT_EQ(LQM::thefindtext, "cash");
}

TEST_F(FindDialog, ReopensWhereItLastClosed) {
  EXPECT_FALSE(LQM::ps.placement(lq::PrefWindow::FindWindow).stored());
  find([](FindWindow& d) {
    EXPECT_EQ(d.title(), "Find...");
    EXPECT_EQ(d.width(), 525);
    EXPECT_EQ(d.height(), 150);
    d.CancelButton()->push();
  });
  const lq::Placement first = LQM::ps.placement(lq::PrefWindow::FindWindow);
  EXPECT_EQ(first.width, 525);
  EXPECT_EQ(first.height, 150);

  LQM::ps.setPlacement(lq::PrefWindow::FindWindow, {140, 120, 525, 150});
  find([](FindWindow& d) {
    EXPECT_EQ(d.left(), 140);
    EXPECT_EQ(d.top(), 120);
    d.close();  // the close box stores the placement too
  });
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::FindWindow), (lq::Placement{140, 120, 525, 150}));
}

}  // namespace
