/*
 * Checks the text search over the current month's rows, and the document's store of remembered
 * entries, which is keyed by comment. A search saves its text in LQM::thefindtext, and the repeat
 * search reads it back and starts after the selected row. Both fixtures start from the open, empty
 * month that LedgerTest sets up.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/core/LedgerFixture.h"

namespace {

class Find : public LedgerTest {
 protected:
  // Rows 2, 8 and 9 hold the word in the comment, row 7 only in the payment type, so a search of
  // comments alone would jump from 2 to 8.
  void SetUp() override {
    LedgerTest::SetUp();
    LQM::thefindtext.clear();
    for (int r = 0; r < 10; ++r) add({1, "row " + std::to_string(r), "pay"});
    at(2).thecomment().Set("Office SUPPLIES from Staples");
    at(7).checknum().Set("Supplies");
    at(8).thecomment().Set("more supplies");
    at(9).thecomment().Set("supplies");
  }
};

TEST_F(Find, MatchesCommentOrPaymentAnywhereWithoutRegardToCase) {
  const struct {
    const char* text;
    // The start row is itself searched, so "Sup" from 8 finds 8. Nothing wraps: "Staples" from 3
    // misses although row 2 has it. A start below zero counts as the top.
    int start, row;
  } cases[] = {
      {"supplies", 0, 2}, {"SUPPLIES", 3, 7}, {"Sup", 8, 8},        {"from", 0, 2}, {"Staples", 3, -1}, {"pay", 0, 0},
      {"row 5", 0, 5},    {"missing", 0, -1}, {"supplies", 10, -1}, {"row", -4, 0}, {"", 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(LQM::getmatchitem(c.text, c.start), c.row) << c.text << " " << c.start;
}

TEST_F(Find, FindStartsAtTheTopAndFindAgainWalksOn) {
  EXPECT_EQ(LQM::findfirst("supplies"), 2);
  EXPECT_EQ(LQM::thefindtext, "supplies");
  const struct {
    int selected, found, beeps;
  } walk[] = {{2, 7, 0}, {7, 8, 0}, {8, 9, 0}, {9, -1, 1}, {-1, 2, 1}, {5, 7, 1}};
  // host.beeps is not reset between steps, so the beeps column is a running total: only the step
  // from 9 adds one.
  for (const auto& w : walk) {
    EXPECT_EQ(LQM::findagain(w.selected), w.found) << w.selected;
    EXPECT_EQ(host.beeps, w.beeps) << w.selected;
  }
  // No later match before the last row: a beep.
  LQM::findfirst("row 3");
  EXPECT_EQ(LQM::findagain(3), -1);
  EXPECT_EQ(host.beeps, 2);
}

TEST_F(Find, AMissBeepsButTheTextIsRemembered) {
  EXPECT_EQ(LQM::findfirst("caf\xC3\xA9 \xD0\xB6"), -1);  // Cyrillic has no MacRoman form
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(LQM::thefindtext, "caf\xC3\xA9 ?");
  LQM::thefindtext.clear();
  EXPECT_EQ(LQM::findagain(-1), -1);  // nothing to look for
  EXPECT_EQ(host.beeps, 2);
}

class Remembered : public LedgerTest {
 protected:
  static ONEENTRY entry(const std::string& comment, std::int32_t amount = 0) {
    ONEENTRY e;
    e.theday() = 12;
    e.thetype() = 1;
    e.thecomment().Set(comment);
    e.theaccount() = 42;
    e.theamount() = amount;
    e.checkmarkflag() = 1;
    return e;
  }
  static std::string remembered(int k) { return LQM::mydf.oldentries(k).thecomment().Get(); }
};

TEST_F(Remembered, NewCommentsOnlyAndTheWholeEntry) {
  LQM::addnewoldcomment(entry("Rent", 100));
  LQM::addnewoldcomment(entry("rent", 200));   // the same comment, case aside
  LQM::addnewoldcomment(entry("Rent ", 300));  // a trailing blank makes it new
  LQM::addnewoldcomment(entry(""));
  LQM::addnewoldcomment(entry("   "));  // blanks are a comment
  ASSERT_EQ(LQM::mydf.numoldcomments(), 3);
  EXPECT_EQ(std::string(LQM::mydf.oldentries(0).bytesView()), std::string(entry("Rent", 100).bytesView()));
  EXPECT_EQ(remembered(1), "Rent ");
  EXPECT_EQ(remembered(2), "   ");

  LQM::mydf.freezecommentsflag() = 1;
  LQM::addnewoldcomment(entry("Fresh"));
  EXPECT_EQ(LQM::mydf.numoldcomments(), 3);
}

TEST_F(Remembered, TheOldestGivesWayAtOneHundred) {
  for (int k = 0; k < 99; ++k) LQM::addnewoldcomment(entry("c" + std::to_string(k)));
  LQM::addnewoldcomment(entry("c99"));
  ASSERT_EQ(LQM::mydf.numoldcomments(), 100);
  EXPECT_EQ(remembered(99), "c99");
  // All hundred slots are taken, so c0 drops out and the rest move down one: c1 lands in slot 0,
  // c99 in 98.
  LQM::addnewoldcomment(entry("c100"));
  EXPECT_EQ(LQM::mydf.numoldcomments(), 100);
  EXPECT_EQ(remembered(0), "c1");
  EXPECT_EQ(remembered(98), "c99");
  EXPECT_EQ(remembered(99), "c100");
}

// The stored count is brought into range before it is used: 5000 acts as a full list, so x takes
// slot 99, and -3 as an empty one, so y takes slot 0.
TEST_F(Remembered, ADamagedCountStaysInsideTheArray) {
  LQM::mydf.numoldcomments() = 5000;
  LQM::addnewoldcomment(entry("x"));
  EXPECT_EQ(LQM::mydf.numoldcomments(), 100);
  EXPECT_EQ(remembered(99), "x");
  LQM::mydf.numoldcomments() = -3;
  LQM::addnewoldcomment(entry("y"));
  EXPECT_EQ(LQM::mydf.numoldcomments(), 1);
  EXPECT_EQ(remembered(0), "y");
}

}  // namespace
