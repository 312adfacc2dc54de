// The find dialog over the main window's list: Find selects the first match from the top, Find
// Again walks on from the selection, each found row is scrolled into view, a miss beeps, the text
// and the placement are remembered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LeafQuillProV8.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/Prefs.h"
#include "entry/EnterWindow.h"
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

// The main list of a document in the main window, and for the Sort commands the program's menus.
class FoundRowInView : public LedgerWindowTest {
 protected:
  void TearDown() override {
    LedgerWindowTest::TearDown();
    app.reset();
  }

  // The program started as main() starts it, for its menus; only its main window stays open.
  void startProgram() {
    char arg0[] = "leafquillpro";
    char* argv[] = {arg0, nullptr};
    int argc = 1;
    app = startLeafQuill(argc, argv);
    for (pf::Window* w : pf::Window::all())
      if (!dynamic_cast<MonthlyWindow*>(w)) w->close();
    pf::test::clearLog();
  }

  // A month of entries around one place of its order. Whatever the key, 29 entries sort before
  // the entry middle() describes and 9 after it, and middle()'s twin (every field alike, so that
  // the two rows read the same) sorts just before it, keeping its place. The list opens on rows
  // of all three kinds, with the twin at row 2 (middle()'s entry itself at row 3 when asked for)
  // and one of the last 9 at row 4; row 30, where middle()'s entry sorts to, lies below the rows
  // shown.
  static constexpr int kSortedRow = 30;
  static Entry middle() { return {15, "Mail", "Cash", 42, 5000}; }
  MonthlyWindow* openMonth(bool withMiddle = false) {
    LQM::period = kShown;
    LQM::clearstuff();
    LQM::numentries = 0;
    int before = 0, after = 0;
    for (int row = 0; row < 39; ++row) {
      if (row == 3 && withMiddle) add(middle());
      if (row == 2) {
        add(middle());
      } else if (row % 4 == 0 && row < 36) {
        ++after;
        add({19 + after, "Rent", "Visa", 70, 9000 + after});  // income, after every expense
      } else {
        ++before;
        add({1 + before % 10, "Ads", "Amex", 12, 1000 + before});
      }
    }
    MonthlyWindow* w = open();
    EXPECT_FALSE(rowInView(*w, kSortedRow));
    return w;
  }

  // The row the list selects: its entry's comment, the buttons that act on it, and whether the
  // user sees it.
  static void expectSelectedInView(MonthlyWindow& w, int row, const std::string& comment) {
    EXPECT_EQ(w.MonthlyList->listIndex(), row);
    EXPECT_EQ(LQM::getselecteditem(), row);
    EXPECT_EQ(std::string(at(row).thecomment().Get()), comment);
    EXPECT_TRUE(rowInView(w, row));
    EXPECT_TRUE(w.ModifyItemButton->enabled());
    EXPECT_TRUE(w.DuplicateItemButton->enabled());
    EXPECT_TRUE(w.DeleteItemButton->enabled());
  }

  std::unique_ptr<LeafQuillProV8> app;
};

// Each row Find and Find Again select is whole in the list's view, where it lay below the rows
// shown: the third hit in a month of 40 entries at the default list size and at the largest (whose
// rows the list draws smaller where they would not fit its width).
TEST_F(FoundRowInView, FindAndFindAgainScrollEachHitIntoView) {
  const struct {
    int entries;
    std::int32_t listSize;
    std::vector<int> hits;
  } cases[] = {{40, 15, {2, 9, 19}}, {40, LQM::kMaxFontSize, {1, 17, 34}}};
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

// New and Modify save through the entry dialog; with the list sorted by the preferred order the
// entry just saved is the selected row wherever the sort put it (after its twin, which reads the
// same), shown; with none it stays where it was written. Duplicate never sorts: its copy is the
// last row, selected and shown, though the row it copied reads the same.
TEST_F(FoundRowInView, TheEntrySavedOrDuplicatedIsSelectedAndShownWhateverTheOrder) {
  auto typeMiddle = [](pf::Window& win) {
    auto& d = dynamic_cast<EnterWindow&>(win);
    pf::test::activate(d);
    const Entry e = middle();
    d.DayText->setText(std::to_string(e.day));
    d.CommentCombo->setText(e.comment);
    d.CheckNumCombo->setText(e.payment);
    d.AccountNumText->setText(std::to_string(e.account));
    d.AmountText->setText("50.00");
    d.Tax1Text->setText("0.00");
    d.Tax2Text->setText("0.00");
    d.SaveButton->push();
  };
  for (std::int32_t key = 0; key <= 6; ++key) {
    SCOPED_TRACE("sorted by key " + std::to_string(key));
    LQM::ps.setSortNewItemsBy(key);
    const bool sorted = key != 0;

    MonthlyWindow* w = openMonth();
    pf::test::onModal(typeMiddle);
    w->NewItemButton->push();
    ASSERT_EQ(LQM::numentries, 40);
    {
      SCOPED_TRACE("New");
      expectSelectedInView(*w, sorted ? kSortedRow : 39, "Mail");
    }
    w->close();

    w = openMonth();
    w->MonthlyList->setListIndex(4);
    pf::test::onModal(typeMiddle);
    w->ModifyItemButton->push();
    {
      SCOPED_TRACE("Modify");
      expectSelectedInView(*w, sorted ? kSortedRow : 4, "Mail");
    }
    w->close();

    w = openMonth();
    w->MonthlyList->setListIndex(4);
    pf::test::answerQuestion(lq::Host::Answer::Yes);
    w->DuplicateItemButton->push();
    ASSERT_EQ(LQM::numentries, 40);
    {
      SCOPED_TRACE("Duplicate");
      expectSelectedInView(*w, 39, "Rent");
    }
    w->close();
  }
}

// Each Sort command of the Utility menu keeps the entry the user selected selected at its new
// place, shown, and not its twin, which reads the same and sorts just before it.
TEST_F(FoundRowInView, EachSortCommandKeepsTheSelectedEntrySelectedAndShown) {
  startProgram();
  for (const char* item : {"SortByDateItem", "SortByCommentItem", "SortByChecknumItem", "SortByAccountItem",
                           "SortByAmountItem", "SortByTypeItem"}) {
    SCOPED_TRACE(item);
    MonthlyWindow* w = openMonth(true);
    w->MonthlyList->setListIndex(3);
    ASSERT_EQ(std::string(at(3).thecomment().Get()), "Mail");
    at(3).checkmarkflag() = 1;  // tells the two apart in the document; their rows' texts are alike
    EXPECT_TRUE(app->chooseMenuItem(item));
    expectSelectedInView(*w, kSortedRow, "Mail");
    EXPECT_EQ(at(kSortedRow).checkmarkflag(), 1);
    EXPECT_EQ(at(kSortedRow - 1).checkmarkflag(), 0);
    w->close();
  }
}

}  // namespace
