/*
 * Checks the commands that change whole entries of a month: delete, duplicate, move or copy to
 * another month, clearing check marks, and the month arrows. A test queues the answers to the
 * questions a command will ask, runs the command with a selected row, and compares the returned
 * row, which is the new selection or -1 for none. It then looks at the entries in memory, the list
 * refreshes, and the bytes of the saved file, so a change that was shown but not written is caught
 * as well. The document and the current period are global, so loops over cases clear them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "support/FailingFileSteps.h"
#include "support/StoppingFileSteps.h"
#include "tests/core/LedgerFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Answer = lq::Host::Answer;

class Items : public LedgerTest {
 protected:
  // Row r costs 100 * (r + 1) cents on account 42, so n rows total 100 * n(n + 1) / 2. Each row's
  // amount differs, which lets a total tell which row is gone.
  void fill(int n, int p = 0) {
    for (int r = 0; r < n; ++r) add({r + 1, "e" + std::to_string(r), "", 42, 100 * (r + 1)}, p);
  }
  // Reads a 32-bit field from the file as last written, not from memory. Entry records are 100
  // bytes long and lie one after another from kStuff; field is the byte offset inside the record.
  std::int32_t rowAtInFile(int p, int row, std::size_t field) const {
    return lqtest::i32At(written(), lq::record::bdf::kStuff + LQM::getstuffindex(p, row) * 100 + field);
  }
};

TEST_F(Items, DeletePacksTheRowsAndSelectsTheRowThatTookItsPlace) {
  const struct {
    int rows, deleted, selected;
    Strings left;
  } cases[] = {
      {3, 2, 1, {"e0", "e1"}},
      {3, 0, 0, {"e1", "e2"}},
      {3, 1, 1, {"e0", "e2"}},
      {1, 0, -1, {}},
  };
  // The selection stays on the same row number, which now shows the next entry. Deleting the last
  // of three rows has no next entry, so row 1 is selected, and deleting the only row leaves -1.
  for (const auto& c : cases) {
    LQM::clearonemonthstuff(LQM::mydf, 4);
    LQM::numentries = 0;
    fill(c.rows);
    listrefreshes.clear();
    host.questionAnswers.push_back(Answer::Yes);
    EXPECT_EQ(LQM::deleteitemcommand(c.deleted, false), c.selected);
    EXPECT_EQ(comments(), c.left);
    EXPECT_EQ(LQM::numentries, c.rows - 1);
    EXPECT_EQ(std::string(at(c.rows - 1).bytesView()), std::string(100, '\0'));  // the freed slot is empty
    EXPECT_EQ(listrefreshes.back(), c.selected);
    // Written with the period's totals.
    EXPECT_EQ(lqtest::i32At(written(), 2352 + LQM::getctindex(4, 42) * 4),
              100 * (c.rows * (c.rows + 1) / 2) - 100 * (c.deleted + 1));
  }
  EXPECT_EQ(host.questions.back(), "DELETE the selected transaction! Are you sure?");
}

TEST_F(Items, DeleteAllNeedsYesAndPlaysTheSound) {
  fill(5);
  LQM::ps.setSoundEffects(1);
  // Cancel counts as No: the selected row 2 comes back, and nothing is deleted, played or written.
  for (auto answer : {Answer::No, Answer::Cancel}) {
    host.questionAnswers.push_back(answer);
    EXPECT_EQ(LQM::deleteitemcommand(2, true), 2);
  }
  EXPECT_EQ(LQM::numentries, 5);
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(written(), "");

  host.questionAnswers.push_back(Answer::Yes);
  EXPECT_EQ(LQM::deleteitemcommand(2, true), -1);
  EXPECT_EQ(host.questions.back(),
            "WARNING! Deleting all transactions is very dangerous. Do you really want to DELETE ALL transactions "
            "in this month?");
  EXPECT_EQ(LQM::numentries, 0);
  EXPECT_EQ(LQM::numentriesinperiod(4), 0);
  EXPECT_EQ(listrefreshes.back(), -1);
  EXPECT_EQ(host.sounds, (std::vector<std::pair<std::string, int>>{{"deletesound", 50}}));
  EXPECT_EQ(lqtest::i32At(written(), 2352 + LQM::getctindex(4, 42) * 4), 0);
}

// Rows count from zero, so with two entries row 2 is already out of range. The menu commands
// return before they ask or report anything; only the delete without a question beeps.
TEST_F(Items, CommandsWithoutASelectedRowDoNothing) {
  fill(2);
  EXPECT_EQ(LQM::deleteitemcommand(-1, false), -1);
  EXPECT_EQ(LQM::deleteitemcommand(-1, true), -1);
  EXPECT_EQ(LQM::duplicateitemcommand(-1, [] { return true; }), -1);
  EXPECT_EQ(LQM::duplicateitemcommand(2, nullptr), -1);  // past the last row
  EXPECT_EQ(LQM::MoveOrCopySelectedItemTo(1, 5, -1), -1);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(LQM::numentries, 2);
  EXPECT_EQ(written(), "");
  // The bare delete beeps without a row.
  EXPECT_EQ(LQM::deletetheselecteditem(-1), -1);
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(Items, DuplicateCheckMarkAndDay) {
  const struct {
    std::uint8_t pref;
    bool option;
    int today;
    std::uint8_t copycheck;
    int copyday;
  } cases[] = {
      {0, false, 15, 0, 9},  // a ticked source gives an unticked copy
      {1, false, 15, 1, 9},
      {0, true, 15, 0, 15},  // today's day, though today lies in June 2009
      {0, true, 31, 0, 9},   // April has no 31st: the source's day stays
  };
  for (const auto& c : cases) {
    LQM::clearonemonthstuff(LQM::mydf, 4);
    LQM::numentries = 0;
    add({3, "first"});
    add({9, "ticked", "Visa", 42, 700, 0, 0, 1});
    LQM::ps.setCheckmarkDuplicate(c.pref);
    host.clock.day = c.today;
    host.questionAnswers.push_back(Answer::Yes);
    bool asked = false;
    // The callback supplies the option that asks for today's day. The copy goes after the last
    // entry, so the duplicate of row 1 becomes row 2 and is selected.
    EXPECT_EQ(LQM::duplicateitemcommand(1,
                                        [&] {
                                          asked = true;
                                          EXPECT_EQ(host.questionAnswers.size(),
                                                    0u);  // read once the question was answered
                                          return c.option;
                                        }),
              2);
    EXPECT_TRUE(asked);
    EXPECT_EQ(LQM::numentries, 3);
    EXPECT_EQ(at(2).checkmarkflag(), c.copycheck);
    EXPECT_EQ(at(1).checkmarkflag(), 1);
    EXPECT_EQ(at(2).theday(), c.copyday);
    EXPECT_EQ(at(2).thecomment().Get(), "ticked");
    EXPECT_EQ(at(2).theamount(), 700);
    EXPECT_EQ(listrefreshes.back(), 2);
    // Offset 72 in the record is the amount, so this shows that the copy reached the file and not
    // just the list.
    EXPECT_EQ(rowAtInFile(4, 2, 72), 700);
  }
}

// The question comes before the check for room: No ends the command silently, and only Yes reaches
// the beep. The selection stays on row 5 either way.
TEST_F(Items, DuplicateInAFullPeriodAsksThenBeeps) {
  fill(1000);
  host.questionAnswers = {Answer::No, Answer::Yes};
  EXPECT_EQ(LQM::duplicateitemcommand(5, nullptr), 5);
  EXPECT_EQ(host.beeps, 0);
  EXPECT_EQ(LQM::duplicateitemcommand(5, nullptr), 5);
  EXPECT_EQ(host.questions.size(), 2u);
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(LQM::numentries, 1000);
  EXPECT_EQ(written(), "");
}

TEST_F(Items, MoveOrCopyClampsTheDayToTheTargetMonth) {
  const struct {
    int copy, target, fiscalyear, day, newday;
  } cases[] = {
      {0, 6, 2010, 31, 30},                        // June
      {1, 6, 2010, 31, 30}, {0, 2, 2010, 31, 28},  // February
      {1, 2, 2012, 30, 29},                        // February of a leap year
      {0, 9, 2010, 15, 15},
  };
  LQM::period = 3;  // March: 31 days
  for (const auto& c : cases) {
    // A fresh document drops every entry of the case before, in the source and the target month
    // alike, but also the account name, so that is set again.
    LQM::mydf = BigDataFork();
    LQM::mydf.dfversion() = 800;
    LQM::mydf.acctnames(42).Set("Rent");
    LQM::mydf.fiscalyear() = c.fiscalyear;
    LQM::numentries = 0;
    host.messages.clear();
    fill(1, c.target);
    add({1, "before"});
    add({c.day, "mover", "Cash", 42, 4200, 0, 0, 1});
    add({2, "after"});
    // A copy leaves the source row selected. A move takes it away and selects nothing, unlike a
    // plain delete, which would select the row that moved up.
    EXPECT_EQ(LQM::MoveOrCopySelectedItemTo(c.copy, c.target, 1), c.copy ? 1 : -1);
    EXPECT_EQ(LQM::period, 3);
    ASSERT_EQ(comments(c.target), (Strings{"e0", "mover"}));
    auto moved = at(1, c.target);
    EXPECT_EQ(moved.theday(), c.newday);
    EXPECT_EQ(moved.checkmarkflag(), 1);  // the check mark travels whatever the preferences say
    EXPECT_EQ(moved.theamount(), 4200);
    if (c.copy) {
      EXPECT_EQ(comments(), (Strings{"before", "mover", "after"}));
      EXPECT_EQ(host.messages, Strings{"Status: The item has been COPIED as requested."});
      EXPECT_EQ(lqtest::i32At(written(), 1453783), c.target);  // last saved: the target
      EXPECT_EQ(listrefreshes.back(), 1);
    } else {
      EXPECT_EQ(comments(), (Strings{"before", "after"}));
      EXPECT_EQ(host.messages, Strings{"Status: The item has been MOVED as requested."});
      EXPECT_EQ(lqtest::i32At(written(), 1453783), 3);  // the deletion was saved last
      EXPECT_EQ(listrefreshes.back(), -1);
    }
    EXPECT_EQ(LQM::numentries, c.copy ? 3 : 2);
    // The target's totals were recomputed and written.
    EXPECT_EQ(lqtest::i32At(written(), 2352 + LQM::getctindex(c.target, 42) * 4), 4300);
  }
}

// A move or copy is one write of the document, the target month and the source together. One
// that finds the disk full shows the document as its file holds it, with the entry where it was in
// both months and the totals as before, says why, and calls nothing done.
TEST_F(Items, AMoveOrCopyIsOneWriteAndOneThatFailsChangesNeitherMonth) {
  LQM::period = 3;
  add({1, "stays", "", 42, 100});
  add({10, "mover", "Cash", 70, 50000});
  // This save gives the failed writes below a good file to fall back to; its bytes are what must
  // still be there afterwards.
  ASSERT_EQ(LQM::savethemonth(), LQM::Saved::Written);
  const std::string before = written();
  const std::string diskFull =
      "The LeafQuill Pro document \"" + LQM::thedocfolderitem +
      "\" cannot be saved: the disk is full. The last change was not saved: the document on disk is as it was "
      "before it, and the program shows it as it is there. You can make the change again once that is put right.";
  for (int copy : {0, 1}) {
    SCOPED_TRACE(copy ? "copy" : "move");
    host.messages.clear();
    {
      // The inner block limits the disk-full fault to this one command, so the checks after it and
      // the real move further down use working file steps.
      lqtest::FailingFileSteps full(lqtest::FailingFileSteps::Step::Write, ENOSPC);
      EXPECT_EQ(LQM::MoveOrCopySelectedItemTo(copy, 6, 1), 1);
    }
    EXPECT_EQ(host.messages, Strings{diskFull});
    EXPECT_TRUE(written() == before);
    EXPECT_EQ(comments(), (Strings{"stays", "mover"}));
    EXPECT_TRUE(comments(6).empty());
    EXPECT_EQ(periodtotal(3, 70), 50000);
    EXPECT_EQ(periodtotal(6, 70), 0);
    EXPECT_EQ(LQM::numentries, 2);
    EXPECT_EQ(listrefreshes.back(), 1);
  }

  host.messages.clear();
  std::vector<std::string> calls;
  {
    lqtest::StoppingFileSteps counting;
    EXPECT_EQ(LQM::MoveOrCopySelectedItemTo(0, 6, 1), -1);
    calls = counting.calls();
  }
  // The document is put in place by a rename, so one rename to its path means one write. Two would
  // leave a moment when the file holds the entry in both months or in neither.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "rename to " + LQM::thedocfolderitem), 1);
  EXPECT_EQ(host.messages, Strings{"Status: The item has been MOVED as requested."});
  BigDataFork saved;
  saved.StringValue(true, written());
  // Reading the file into a second document and comparing all the bytes shows that what was saved
  // is what the program holds in memory.
  EXPECT_TRUE(saved.StringValue(true) == LQM::mydf.StringValue(true));
  EXPECT_EQ(LQM::numentriesinperiod(saved, 3), 1);
  EXPECT_EQ(LQM::numentriesinperiod(saved, 6), 1);
  EXPECT_EQ(periodtotal(3, 70), 0);
  EXPECT_EQ(periodtotal(6, 70), 50000);
}

TEST_F(Items, MoveIntoAFullMonthIsRefused) {
  fill(1000, 6);
  add({5, "mover"});
  for (int copy : {0, 1}) {
    EXPECT_EQ(LQM::MoveOrCopySelectedItemTo(copy, 6, 0), -1);
    EXPECT_EQ(host.messages.back(), "Error: There is no room for a new item in the chosen month.");
  }
  EXPECT_EQ(comments(), Strings{"mover"});
  EXPECT_EQ(LQM::numentriesinperiod(6), 1000);
  EXPECT_EQ(written(), "");

  // 999 entries leave room for one.
  LQM::clearonestuff(LQM::mydf, 6, 999);
  // Clearing row 999, the last of the 1000, makes the only free slot. The copy fills it and
  // returns its source row, 0, so the target is full again.
  EXPECT_EQ(LQM::MoveOrCopySelectedItemTo(1, 6, 0), 0);
  EXPECT_EQ(LQM::numentriesinperiod(6), 1000);
}

TEST_F(Items, ClearCheckmarksOfThePeriodOrOfAllPeriods) {
  for (bool all : {false, true}) {
    LQM::mydf = BigDataFork();
    LQM::numentries = 0;
    add({1, "a", "", 42, 0, 0, 0, 1});
    add({2, "b", "", 42, 0, 0, 0, 1});
    add({3, "elsewhere", "", 42, 0, 0, 0, 1}, 7);
    // Row 500 of period 9 lies past that month's entries, so a sweep that stopped at the entry
    // count would leave this mark set.
    LQM::mydf.stuff(LQM::getstuffindex(9, 500)).checkmarkflag() = 1;  // even a free slot
    LQM::theboxmodflag = true;
    boxesclearedinplace = 0;
    host.questionAnswers = {Answer::No, Answer::Yes};
    // The first call meets the queued No and must leave the marks alone; the second gets Yes. Only
    // that one may clear the boxes, which is why the count below is 1.
    LQM::clearcheckmarkscommand(all);
    EXPECT_EQ(at(0).checkmarkflag(), 1);
    LQM::clearcheckmarkscommand(all);
    EXPECT_EQ(host.questions.back(), all ? "Clear all checkboxes in ALL months? Are you sure?"
                                         : "Clear all checkboxes in this month? Are you sure?");
    EXPECT_EQ(at(0).checkmarkflag() + at(1).checkmarkflag(), 0);
    EXPECT_EQ(at(0, 7).checkmarkflag(), all ? 0 : 1);
    EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(9, 500)).checkmarkflag(), all ? 0 : 1);
    EXPECT_EQ(boxesclearedinplace, 1);
    EXPECT_TRUE(listrefreshes.empty());  // the list is not rebuilt
    EXPECT_FALSE(LQM::theboxmodflag);
    // Offset 84 in the record is the check mark, so the cleared state is also in the file.
    EXPECT_EQ(written()[lq::record::bdf::kStuff + LQM::getstuffindex(4, 0) * 100 + 84], 0);
  }
}

// The arrows stop at periods 1 and 12 and do not wrap. An arrow that cannot move leaves the list
// alone, and changing the month by itself writes nothing to the file.
TEST_F(Items, MonthArrowsStayInsideTheYear) {
  const struct {
    int from;
    bool forward;
    int to;
  } cases[] = {{1, false, 1}, {2, false, 1}, {11, true, 12}, {12, true, 12}};
  for (const auto& c : cases) {
    LQM::period = c.from;
    listrefreshes.clear();
    c.forward ? LQM::nextperiod() : LQM::previousperiod();
    EXPECT_EQ(LQM::period, c.to);
    EXPECT_EQ(listrefreshes.size(), c.from == c.to ? 0u : 1u);
  }
  EXPECT_EQ(written(), "");
}

}  // namespace
