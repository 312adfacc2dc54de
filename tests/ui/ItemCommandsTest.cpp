// The main window's item commands seen through the window: what the list shows and selects
// after Delete, Delete All, Duplicate, Move, Copy and Clear Checkmarks, the Option key read from
// the key state, the messages shown, and commands on the selected entry doing nothing without one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/LQM.h"
#include "core/Ledger.h"
#include "tests/ui/LedgerWindowFixture.h"

namespace {

using Answer = lq::Host::Answer;

// March 2009 (period 3) shown with rows A, B and C; February holds one entry.
class ItemCommands : public LedgerWindowTest {
 protected:
  void SetUp() override {
    LedgerWindowTest::SetUp();
    add({4, "A", "", 42, 100});
    add({12, "B", "", 42, 200});
    add({31, "C", "Visa", 42, 300, 15, 0, 1});
    add({9, "February", "", 42, 900}, 2);
    w = open();
  }
  void TearDown() override {
    pf::test::setKeyState(std::nullopt);
    LedgerWindowTest::TearDown();
  }
  static void holdoption(bool on) { pf::test::setKeyState(pf::KeyState{.option = on}); }
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (int r = 0; r < LQM::numentries; ++r) out.push_back(at(r).thecomment().Get());
    EXPECT_EQ(w->MonthlyList->listCount(), LQM::numentries);
    return out;
  }
  int selected() const { return w->MonthlyList->listIndex(); }
  // The document as written last.
  BigDataFork file() const {
    BigDataFork df;
    df.StringValue(true, written());
    return df;
  }

  MonthlyWindow* w = nullptr;
};

TEST_F(ItemCommands, DeleteSelectsTheRowThatTookItsPlaceOrTheNewLastRow) {
  LQM::ps.setSoundEffects(1);
  const struct {
    int select;
    Answer answer;
    std::vector<std::string> left;
    int selectedafter;
  } steps[] = {
      {2, Answer::No, {"A", "B", "C"}, 2},  // anything but Yes changes nothing
      {2, Answer::Yes, {"A", "B"}, 1},      // the last row: the new last row
      {0, Answer::Yes, {"B"}, 0},           // the first: the row that took its place
      {0, Answer::Yes, {}, -1},             // the only one: an empty list
  };
  for (const auto& s : steps) {
    SCOPED_TRACE("deleting row " + std::to_string(s.select) + " of " + std::to_string(LQM::numentries));
    pf::test::clearLog();
    w->MonthlyList->setListIndex(s.select);
    pf::test::answerQuestion(s.answer);
    w->DeleteItemButton->push();
    EXPECT_EQ(listed(), s.left);
    EXPECT_EQ(selected(), s.selectedafter);
    EXPECT_EQ(w->DeleteItemButton->enabled(), s.selectedafter != -1);
    EXPECT_EQ(logcount("Question: DELETE the selected transaction! Are you sure?"), 1);
    EXPECT_EQ(logcount("Sound: deletesound 50"), s.answer == Answer::Yes ? 1 : 0);
    if (s.answer == Answer::Yes) {
      // The file holds what the list shows, the freed slot empty.
      const BigDataFork df = file();
      for (std::size_t i = 0; i < s.left.size(); ++i)
        EXPECT_EQ(df.stuff(LQM::getstuffindex(3, static_cast<int>(i))).thecomment().Get(), s.left[i]);
      EXPECT_EQ(df.stuff(LQM::getstuffindex(3, static_cast<int>(s.left.size()))).thetype(), 0);
    }
  }
}

// Delete and Duplicate ask about "the selected transaction" without naming it: where the user has
// scrolled the list away from the selected row, it is brought back into view before they ask, so
// the row they act on is the one the user sees selected.
TEST_F(ItemCommands, DeleteAndDuplicateAskWithTheSelectedRowInView) {
  for (int i = 0; i < 40; ++i) add({20, "Filler", "", 42, 1});
  LQM::generatethelist(-1);
  w->show();
  auto selectBAndScrollAway = [this] {
    w->MonthlyList->setListIndex(1);
    w->MonthlyList->setScrollPosition(LQM::numentries - 1);
    ASSERT_FALSE(rowInView(*w, 1));
  };
  const struct {
    const char* name;
    pf::PushButton* button;
    const char* question;
  } asks[] = {
      {"Delete", w->DeleteItemButton, "Question: DELETE the selected transaction! Are you sure?"},
      {"Duplicate", w->DuplicateItemButton, "Question: DUPLICATE the selected transaction! Are you sure?"},
  };
  for (const auto& a : asks) {
    SCOPED_TRACE(a.name);
    selectBAndScrollAway();
    pf::test::clearLog();
    pf::test::answerQuestion(Answer::No);
    a.button->push();
    EXPECT_EQ(logcount(a.question), 1);
    EXPECT_TRUE(rowInView(*w, 1));
    EXPECT_EQ(selected(), 1);
  }
  selectBAndScrollAway();
  pf::test::answerQuestion(Answer::Yes);
  w->DeleteItemButton->push();
  EXPECT_EQ(at(1).thecomment().Get(), "C") << "B, the row shown, is gone";
}

TEST_F(ItemCommands, DeleteWithOptionEmptiesThePeriod) {
  w->MonthlyList->setListIndex(1);
  holdoption(true);
  pf::test::answerQuestion(Answer::Yes);
  w->DeleteItemButton->push();
  EXPECT_EQ(logcount("Question: WARNING! Deleting all transactions is very dangerous. Do you really want to DELETE "
                     "ALL transactions in this month?"),
            1);
  EXPECT_EQ(listed(), std::vector<std::string>{});
  EXPECT_EQ(selected(), -1);
  EXPECT_FALSE(w->DeleteItemButton->enabled());
  const BigDataFork df = file();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(df.stuff(LQM::getstuffindex(3, i)).thetype(), 0);
  EXPECT_EQ(df.stuff(LQM::getstuffindex(2, 0)).thecomment().Get(), "February") << "other months stay";
}

// Return at a question that would destroy entries or check marks answers No: Shift+Delete Item's
// "DELETE ALL", Delete's and both Clear Checkmarks questions leave the month and its file as they
// were. Duplicate's question, which destroys nothing, still takes Return as Yes.
TEST_F(ItemCommands, ReturnAtADestroyingQuestionKeepsEverything) {
  w->show();
  const struct {
    const char* name;
    pf::PushButton* button;
    const char* modifiers;
  } asks[] = {{"Delete All", w->DeleteItemButton, "Shift"},
              {"Delete", w->DeleteItemButton, ""},
              {"Clear All Checkmarks", w->ClearCheckmarksButton, "Shift"},
              {"Clear Checkmarks", w->ClearCheckmarksButton, ""}};
  for (const auto& a : asks) {
    SCOPED_TRACE(a.name);
    w->MonthlyList->setListIndex(1);
    pf::test::clearLog();
    pf::test::answerQuestionWithReturn();
    pf::test::click(*a.button, a.modifiers);
    EXPECT_EQ(pf::test::logLines().size(), 2u);
    EXPECT_EQ(logcount("Answer: No"), 1);
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(at(2).checkmarkflag(), 1);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(written(), "");
  }
  pf::test::answerQuestionWithReturn();
  pf::test::click(*w->DuplicateItemButton);
  EXPECT_EQ(logcount("Answer: Yes"), 1);
  EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C", "B"}));
}

TEST_F(ItemCommands, DuplicateWithOptionIsDatedTodayAndSelected) {
  w->MonthlyList->setListIndex(2);
  holdoption(true);  // read once the question is answered; the clock says the 15th
  pf::test::answerQuestion(Answer::Yes);
  w->DuplicateItemButton->push();
  EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C", "C"}));
  EXPECT_EQ(selected(), 3);
  EXPECT_EQ(at(3).theday(), 15);
  EXPECT_EQ(at(3).checkmarkflag(), 0) << "CheckmarkDuplicate is off by default";
  EXPECT_EQ(file().stuff(LQM::getstuffindex(3, 3)).theday(), 15);
}

// The menu's Move and Copy items hand the main list's selection to the move or copy.
TEST_F(ItemCommands, MoveOrCopyClampsTheDayToTheTargetMonthAndSaysSo) {
  const struct {
    int copy, target, day;
    const char* message;
    std::vector<std::string> left;
    int selectedafter;
  } cases[] = {
      {1, 2, 28, "Status: The item has been COPIED as requested.", {"A", "B", "C"}, 2},  // February 2009
      {0, 4, 30, "Status: The item has been MOVED as requested.", {"A", "B"}, -1},       // April
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    w->MonthlyList->setListIndex(2);  // C, dated the 31st
    const int before = LQM::numentriesinperiod(c.target);
    pf::test::answerMessageBox();
    LQM::MoveOrCopySelectedItemTo(c.copy, c.target, LQM::getselecteditem());
    EXPECT_EQ(logcount(std::string("MsgBox: ") + c.message), 1);
    ASSERT_EQ(LQM::numentriesinperiod(c.target), before + 1);
    auto moved = at(before, c.target);
    EXPECT_EQ(moved.thecomment().Get(), "C");
    EXPECT_EQ(moved.theday(), c.day);
    EXPECT_EQ(moved.checkmarkflag(), 1);
    EXPECT_EQ(file().stuff(LQM::getstuffindex(c.target, before)).theday(), c.day);
    // The window stays on March.
    EXPECT_EQ(LQM::period, 3);
    EXPECT_EQ(listed(), c.left);
    EXPECT_EQ(selected(), c.selectedafter);
    EXPECT_EQ(w->title(), "Acme Tools  March 2009  (Acme-Books-2009.LQ8)");
  }
}

TEST_F(ItemCommands, AFullTargetMonthGivesTheErrorAndChangesNothing) {
  for (int i = 0; i < 1000; ++i) add({1, "Full", "", 42, 100}, 4);
  const std::string record = LQM::mydf.StringValue(true);
  w->MonthlyList->setListIndex(1);
  pf::test::answerMessageBox();
  LQM::MoveOrCopySelectedItemTo(0, 4, LQM::getselecteditem());
  EXPECT_EQ(logcount("MsgBox: Error: There is no room for a new item in the chosen month."), 1);
  EXPECT_TRUE(LQM::mydf.StringValue(true) == record);
  EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(selected(), 1);
  EXPECT_TRUE(written().empty());
}

TEST_F(ItemCommands, ClearCheckmarksWithOptionClearsEveryMonth) {
  add({2, "May", "", 42, 50, 0, 0, 1}, 5);
  w->MonthlyList->setListIndex(0);
  ASSERT_TRUE(w->ClearCheckmarksButton->enabled());
  holdoption(true);
  pf::test::answerQuestion(Answer::Yes);
  w->ClearCheckmarksButton->push();
  EXPECT_EQ(logcount("Question: Clear all checkboxes in ALL months? Are you sure?"), 1);
  EXPECT_FALSE(w->MonthlyList->cellCheck(2, 0));
  EXPECT_FALSE(w->ClearCheckmarksButton->enabled());
  EXPECT_EQ(selected(), 0) << "the list is not rebuilt";
  const BigDataFork df = file();
  EXPECT_EQ(df.stuff(LQM::getstuffindex(3, 2)).checkmarkflag(), 0);
  EXPECT_EQ(df.stuff(LQM::getstuffindex(5, 0)).checkmarkflag(), 0);
}

// Many window managers take Alt+click to move the window, so the program never sees it: a mouse
// click with Shift held is an Option-click for these buttons. Their letters typed with Shift, or
// a plain click, are not.
TEST_F(ItemCommands, AMouseClickWithShiftTakesTheOptionRoad) {
  w->show();
  const struct {
    const char* name;
    pf::PushButton* button;
    const char* plain;
    const char* option;
  } asks[] = {
      {"Delete", w->DeleteItemButton, "Question: DELETE the selected transaction! Are you sure?",
       "Question: WARNING! Deleting all transactions is very dangerous. Do you really want to DELETE ALL "
       "transactions in this month?"},
      {"Clear Checkmarks", w->ClearCheckmarksButton, "Question: Clear all checkboxes in this month? Are you sure?",
       "Question: Clear all checkboxes in ALL months? Are you sure?"},
  };
  for (const auto& a : asks)
    for (const char* modifiers : {"Shift", ""}) {
      SCOPED_TRACE(std::string(a.name) + " clicked with " + (*modifiers ? modifiers : "nothing"));
      w->MonthlyList->setListIndex(0);
      pf::test::clearLog();
      pf::test::answerQuestion(Answer::No);  // the question tells the road; No changes nothing
      pf::test::click(*a.button, modifiers);
      EXPECT_EQ(logcount(*modifiers ? a.option : a.plain), 1);
      EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
    }

  // Duplicate reads Option once its question is answered; the click's Shift still counts then.
  // A (the 4th) copied: with Shift dated today, the 15th; by its letter typed with Shift, or a
  // plain click, it keeps its day.
  const struct {
    const char* how;
    std::function<void()> ask;
    int day;
  } copies[] = {
      {"clicked with Shift", [this] { pf::test::click(*w->DuplicateItemButton, "Shift"); }, 15},
      {"typed with Shift", [this] { pf::test::pressKey(*w->MonthlyList, "Shift+D"); }, 4},
      {"clicked", [this] { pf::test::click(*w->DuplicateItemButton); }, 4},
  };
  for (const auto& c : copies) {
    SCOPED_TRACE(std::string("Duplicate ") + c.how);
    w->MonthlyList->setListIndex(0);
    pf::test::answerQuestion(Answer::Yes);
    c.ask();
    ASSERT_EQ(selected(), LQM::numentries - 1) << "a copy was made";
    EXPECT_EQ(at(LQM::numentries - 1).theday(), c.day);
  }
}

// Reached with no row selected (a key or a menu can get there whatever the buttons show), the
// commands on the selected entry ask nothing (an unscripted question would fail the test),
// change nothing and write nothing, with or without Option.
TEST_F(ItemCommands, CommandsOnTheSelectedEntryDoNothingWithoutOne) {
  const std::string record = LQM::mydf.StringValue(true);
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"Delete", [this] { w->DeleteItemButton_Action(); }},
      {"Duplicate", [this] { w->DuplicateItemButton_Action(); }},
      {"Recur", [this] { w->RecurButton_Action(); }},
      {"Move", [] { LQM::MoveOrCopySelectedItemTo(0, 4, LQM::getselecteditem()); }},
      {"Copy", [] { LQM::MoveOrCopySelectedItemTo(1, 4, LQM::getselecteditem()); }},
  };
  ASSERT_EQ(selected(), -1);
  for (bool option : {false, true}) {
    holdoption(option);
    for (const auto& [name, run] : commands) {
      SCOPED_TRACE(std::string(name) + (option ? " with Option" : ""));
      run();
      EXPECT_TRUE(LQM::mydf.StringValue(true) == record);
      EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
    }
  }
  EXPECT_TRUE(pf::test::logLines().empty());
  EXPECT_TRUE(written().empty());
}

}  // namespace
