#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/core/LedgerFixture.h"

namespace {

class Sorting : public LedgerTest {
 protected:
  // The order of the current period as (comment) texts, after sorting by key.
  std::vector<std::string> sorted(std::int32_t key) {
    LQM::sortmonthby(key, false, false);
    return comments();
  }
};

// One small table of entries, every key telling some of them apart and tying others.
const EntrySpec kSmallMonth[] = {{5, "b-rent", "visa", 42, 900},  {3, "a-Sale", "Cash", 70, -100},
                                 {5, "C-ink", "VISA", 12, 900},   {3, "B-Rent", "cash", 42, 50},
                                 {1, "a-sale", "Check", 70, 900}, {3, "c-fee", "", 12, 50}};

// The small table, sorted by every key.
TEST_F(Sorting, EveryKeyWithItsSecondOrder) {
  LQM::mydf.acctnames(70).Set("Sales");
  for (const auto& e : kSmallMonth) add(e);
  const std::vector<std::string> start = comments();
  const struct {
    std::int32_t key;
    std::vector<std::string> order;
  } cases[] = {
      // Day, then account: (1,70) (3,12) (3,42) (3,70) (5,12) (5,42).
      {1, {"a-sale", "c-fee", "B-Rent", "a-Sale", "C-ink", "b-rent"}},
      // Comments without regard to case; "a-Sale" (day 3) and "a-sale" (day 1) form one run by day.
      {2, {"a-sale", "a-Sale", "B-Rent", "b-rent", "c-fee", "C-ink"}},
      // Payment types without regard to case ("" first), equal ones by day.
      {3, {"c-fee", "a-Sale", "B-Rent", "a-sale", "b-rent", "C-ink"}},
      // Account, then day: 12 (3, 5), 42 (3, 5), 70 (1, 3).
      {4, {"c-fee", "C-ink", "B-Rent", "b-rent", "a-sale", "a-Sale"}},
      // Amount, negative first, equal amounts by day, equal day kept in order.
      {5, {"a-Sale", "B-Rent", "c-fee", "a-sale", "b-rent", "C-ink"}},
      // Expenses before income, each by day.
      {6, {"B-Rent", "c-fee", "b-rent", "C-ink", "a-sale", "a-Sale"}},
  };
  for (const auto& c : cases) {
    LQM::clearonemonthstuff(LQM::mydf, 4);
    // Put the starting order back.
    for (const auto& e : kSmallMonth) add(e);
    ASSERT_EQ(comments(), start);
    EXPECT_EQ(sorted(c.key), c.order) << "key " << c.key;
  }
}

// The moves a sort returns follow each entry to its new row, for every key, and the entry that
// was selected is selected again there, shown where it stands rather than from the top.
TEST_F(Sorting, EachEntryIsFollowedToItsNewRowAndTheSelectedOneStaysSelected) {
  for (std::int32_t key = 1; key <= 6; ++key) {
    for (std::int32_t selected = 0; selected < 6; ++selected) {
      SCOPED_TRACE("key " + std::to_string(key) + ", row " + std::to_string(selected) + " selected");
      LQM::clearonemonthstuff(LQM::mydf, 4);
      for (const auto& e : kSmallMonth) add(e);
      const std::vector<std::string> before = comments();
      listrefreshes.clear();
      scrollstotop = 0;
      const LQM::RowMoves moves = LQM::sortmonthby(key, false, false, false, selected);
      ASSERT_EQ(moves.size(), before.size());
      const std::vector<std::string> after = comments();
      for (std::size_t r = 0; r < before.size(); ++r) EXPECT_EQ(after[static_cast<std::size_t>(moves[r])], before[r]);
      EXPECT_EQ(listrefreshes, std::vector<std::int32_t>{moves[static_cast<std::size_t>(selected)]});
      EXPECT_EQ(scrollstotop, 0);
    }
  }
  // A row the period does not hold selects nothing, and the list is shown from the top.
  listrefreshes.clear();
  LQM::sortmonthby(1, false, false, false, 6);
  EXPECT_EQ(listrefreshes, std::vector<std::int32_t>{-1});
  EXPECT_EQ(scrollstotop, 1);
}

TEST_F(Sorting, DateSortOfThePartsExample) {
  for (auto [day, account] : {std::pair{5, 12}, {3, 40}, {5, 7}, {3, 12}}) add({day, "", "", account});
  LQM::sortmonthby(1, false, false);
  std::vector<std::pair<int, int>> got;
  for (int r = 0; r < 4; ++r) got.emplace_back(at(r).theday(), at(r).theaccount());
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{3, 12}, {3, 40}, {5, 7}, {5, 12}}));
}

TEST_F(Sorting, WholeEntriesTravelAndNothingElseIsTouched) {
  add({9, "z", "p1", 42, 1, 2, 3, 1});
  add({2, "y", "p2", 42, 4, 5, 6, 0});
  at(0).itemexpansion1() = 77;
  add({1, "other period"}, 5);
  const std::string period5 = std::string(LQM::mydf.stuff(LQM::getstuffindex(5, 0)).bytesView());
  const std::string row0 = std::string(at(0).bytesView());
  LQM::sortmonthby(1, false, false);
  EXPECT_EQ(std::string(at(1).bytesView()), row0);
  EXPECT_EQ(std::string(LQM::mydf.stuff(LQM::getstuffindex(5, 0)).bytesView()), period5);
  EXPECT_EQ(at(2).thetype(), 0);
  EXPECT_EQ(LQM::numentries, 2);
}

TEST_F(Sorting, KeyZeroDoesNothingAtAll) {
  add({9, "b"});
  add({2, "a"});
  LQM::sortmonthby(0, true, true, true);
  EXPECT_EQ(comments(), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(listrefreshes.empty());
  EXPECT_TRUE(host.questions.empty());
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(written(), "");
}

TEST_F(Sorting, SortCommandRebuildsSoundsAndWritesOnce) {
  add({9, "b"});
  add({2, "a"});
  LQM::ps.setSoundEffects(1);
  LQM::sortmonthby(1, true, true);
  EXPECT_EQ(comments(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(listrefreshes, std::vector<std::int32_t>{-1});
  EXPECT_EQ(scrollstotop, 1);
  EXPECT_EQ(host.sounds, (std::vector<std::pair<std::string, int>>{{"missletter2", 50}}));
  const std::string file = written();
  ASSERT_EQ(file.size(), lq::record::bdf::kSize);
  EXPECT_EQ(lqtest::i32At(file, lq::record::bdf::kStuff + LQM::getstuffindex(4, 0) * 100), 2);
  EXPECT_TRUE(host.questions.empty());

  // Sound effects off, or not asked: silent; save false: no write.
  std::filesystem::remove(LQM::thedocfolderitem);
  LQM::ps.setSoundEffects(0);
  LQM::sortmonthby(2, false, true);
  EXPECT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(written(), "");
}

TEST_F(Sorting, OneEntryIsStillRebuiltSoundedAndWritten) {
  add({9, "only"});
  LQM::ps.setSoundEffects(1);
  LQM::sortmonthby(5, true, true);
  EXPECT_EQ(listrefreshes, std::vector<std::int32_t>{-1});
  EXPECT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(written().size(), lq::record::bdf::kSize);
}

// Sorting all months is a change to each of them: every month sorted has its totals rebuilt from
// its entries, a month whose file held totals that disagree with them included.
TEST_F(Sorting, OptionAsksForAllMonths) {
  for (int p : {2, 4, 9}) {
    add({20, "late", "", 42, 100 * p}, p);
    add({10, "early", "", 42, 1}, p);
  }
  setperiodtotal(9, 42, 123456);  // damaged in the file
  setperiodtotal(2, 51, -7);
  LQM::ps.setSoundEffects(1);

  // Any answer but Yes: nothing, not even the current period.
  for (auto answer : {lq::Host::Answer::No, lq::Host::Answer::Cancel}) {
    host.questionAnswers.push_back(answer);
    LQM::sortmonthby(1, true, true, true);
    EXPECT_EQ(host.questions.back(), "Sort ALL months (not just the current month) by Date. OK?");
    EXPECT_EQ(host.questionDefaults.back(), lq::Host::Answer::No);  // an Option held by chance sorts nothing
    EXPECT_EQ(comments(4), (std::vector<std::string>{"late", "early"}));
  }
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(written(), "");

  host.questionAnswers.push_back(lq::Host::Answer::Yes);
  // The moves are those of the shown period; its entry selected ("late") stays selected.
  EXPECT_EQ(LQM::sortmonthby(1, true, true, true, 0), (LQM::RowMoves{1, 0}));
  for (int p : {2, 4, 9}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(comments(p), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(periodtotal(p, 42), 100 * p + 1);
    EXPECT_EQ(periodtotal(p, 51), 100 * p + 1);
  }
  EXPECT_EQ(LQM::period, 4);
  EXPECT_EQ(LQM::numentries, 2);
  EXPECT_EQ(listrefreshes.back(), 1);
  EXPECT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(written().size(), lq::record::bdf::kSize);
  BigDataFork saved;
  saved.StringValue(true, written());
  EXPECT_EQ(saved.currtotals(LQM::getctindex(9, 42)).get(), 901);

  // Without save (the entry dialog) Option asks nothing and sorts the current period only.
  add({30, "z"}, 2);
  add({1, "a"});
  LQM::sortmonthby(1, false, false, true);
  EXPECT_EQ(host.questions.size(), 3u);
  EXPECT_EQ(comments(4).front(), "a");
  EXPECT_EQ(comments(2), (std::vector<std::string>{"early", "late", "z"}));
}

TEST_F(Sorting, KeyWords) {
  const char* words[] = {"", "Date", "Comment", "PaymentType", "AccountNumber", "Amount", "Type", ""};
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(LQM::sortkeyword(k), words[k]);
}

TEST_F(Sorting, RangeSortTouchesOnlyItsRows) {
  for (int d : {9, 8, 7, 6}) add({d, std::to_string(d)});
  LQM::sortmonthfromtoby(1, 2, 1);
  EXPECT_EQ(comments(), (std::vector<std::string>{"9", "7", "8", "6"}));
  LQM::sortmonthfromtoby(2, 2, 1);
  LQM::sortmonthfromtoby(0, 3, 9);
  EXPECT_EQ(comments(), (std::vector<std::string>{"9", "7", "8", "6"}));
}

}  // namespace
