// The find dialog over the main window's list: Find selects the first match from the top, Find
// Again walks on from the selection, each found row is scrolled into view, a miss beeps, the text
// and the placement are remembered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/Prefs.h"
#include "ledger/FindWindow.h"
#include "platform/TestMode.h"
#include "tests/ui/LedgerWindowFixture.h"

namespace {

// Shows the find dialog with a driver that gets the dialog; returns the row it found.
std::int32_t find(const std::function<void(FindWindow&)>& drive) {
  pf::test::onModal([drive](pf::Window& win) {
    auto& d = dynamic_cast<FindWindow&>(win);
    pf::test::activate(d);
    drive(d);
  });
  return LQM::showfindwindow();
}

// Finds the text from the dialog as the user does: typed, then Return.
std::int32_t findTyped(const std::string& text) {
  return find([text](FindWindow& d) {
    pf::test::typeText(d, text);
    pf::test::pressKey(d, "Return");
  });
}

class FindDialog : public LedgerWindowTest {
 protected:
  void SetUp() override {
    LedgerWindowTest::SetUp();
    LQM::thefindtext.clear();
    add({3, "Office rent", "Chk#1"});
    add({5, "Paper", "RENTAL"});  // a match in the payment text only
    add({7, "Coffee", "Cash"});
    add({9, "Rent deposit", ""});
    add({11, "Stamps", "Cash"});
    w = open();
  }
  int selected() const { return w->MonthlyList->listIndex(); }

  MonthlyWindow* w = nullptr;
};

TEST_F(FindDialog, FindSelectsTheFirstMatchThenFindAgainWalksOnAndBeepsPastTheLast) {
  w->MonthlyList->setListIndex(2);
  find([](FindWindow& d) {
    // At the first Find of a run the field is empty and Find cannot be pushed.
    EXPECT_EQ(d.FindText()->text(), "");
    EXPECT_FALSE(d.FindButton()->enabled());
    pf::test::typeText(d, "RENT");  // letter case does not matter
    EXPECT_TRUE(d.FindButton()->enabled());
    pf::test::pressKey(d, "Return");
  });
  EXPECT_EQ(selected(), 0) << "Find starts at the top whatever is selected";
  EXPECT_TRUE(w->ModifyItemButton->enabled()) << "the item buttons follow the selection";
  EXPECT_EQ(LQM::thefindtext, "RENT");

  // Find Again goes on from the selected row and never wraps around.
  for (int want : {1, 3}) {
    EXPECT_EQ(LQM::findagaincommand(), want);
    EXPECT_EQ(selected(), want);
  }
  EXPECT_EQ(pf::test::beeps(), 0);
  EXPECT_EQ(LQM::findagaincommand(), -1);  // nothing further matches
  EXPECT_EQ(selected(), 3);
  w->MonthlyList->setListIndex(4);
  EXPECT_EQ(LQM::findagaincommand(), -1);  // the last row is selected
  EXPECT_EQ(selected(), 4);
  EXPECT_EQ(pf::test::beeps(), 2);
}

TEST_F(FindDialog, AMissBeepsKeepsTheDialogOpenAndTheTextIsRemembered) {
  w->MonthlyList->setListIndex(1);
  EXPECT_EQ(find([](FindWindow& d) {
              pf::test::typeText(d, "Payroll");
              d.FindButton()->push();
              EXPECT_EQ(pf::test::beeps(), 1);
              EXPECT_FALSE(d.isClosed());
              EXPECT_EQ(d.FindText()->text(), "Payroll");
              pf::test::pressKey(d, "Escape");
            }),
            -1);
  EXPECT_EQ(LQM::thefindtext, "Payroll");
  EXPECT_EQ(selected(), 1) << "Cancel leaves the selection alone";

  // Reopened: the last text, all selected; emptying the field disables Find; 31 characters at most.
  find([](FindWindow& d) {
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
  });
  EXPECT_EQ(selected(), 2);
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
    pf::test::clickCloseBox(d);  // the close box cancels and stores the placement too
  });
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::FindWindow), (lq::Placement{140, 120, 525, 150}));
}

}  // namespace

namespace {

using FoundRowInView = LedgerWindowTest;

// Each row Find and Find Again select is whole in the list's view, where it lay below the rows
// shown: the third hit in a month of 40 entries at the default list size, and in one of 16 at the
// largest.
TEST_F(FoundRowInView, FindAndFindAgainScrollEachHitIntoView) {
  const struct {
    int entries;
    std::int32_t listSize;
    std::vector<int> hits;
  } cases[] = {{40, 15, {2, 9, 19}}, {16, LQM::kMaxFontSize, {1, 7, 14}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " entries at list size " + std::to_string(c.listSize));
    LQM::thefindtext.clear();
    LQM::period = kShown;
    LQM::clearstuff();
    LQM::numentries = 0;
    for (int row = 0; row < c.entries; ++row) {
      const bool hit = std::find(c.hits.begin(), c.hits.end(), row) != c.hits.end();
      add({1 + row % 28, hit ? "Newspaper ads" : "Office supplies", "Visa", 42, 1000 + row});
    }
    LQM::ps.setMonthlyListFontSize(c.listSize);
    MonthlyWindow* w = open();
    ASSERT_FALSE(rowInView(*w, c.hits.back())) << "the last hit lies below the rows shown at first";

    EXPECT_EQ(findTyped("ads"), c.hits[0]);
    EXPECT_TRUE(rowInView(*w, c.hits[0]));
    for (std::size_t i = 1; i < c.hits.size(); ++i) {
      EXPECT_EQ(LQM::findagaincommand(), c.hits[i]);
      EXPECT_EQ(w->MonthlyList->listIndex(), c.hits[i]);
      EXPECT_TRUE(rowInView(*w, c.hits[i])) << "hit " << i + 1;
    }
    w->close();
  }
}

}  // namespace
