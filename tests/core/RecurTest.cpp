#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/LedgerHooks.h"
#include "core/Recur.h"
#include "core/Totals.h"
#include "tests/core/OpenDocument.h"

namespace {

using LQM::RecurAmounts;
using LQM::RecurOutcome;
using LQM::RecurPayment;

// An open document (fiscal year 2010 from January) with a document file, recording every list
// rebuild and sort, and whether the file existed at each repaint of the running totals.
class Recur : public OpenDocument {
 protected:
  void SetUp() override {
    OpenDocument::SetUp();
    LQM::thedocfolderitem = path("Books.LQ8");
    LQM::docflag = 1;
    auto& h = lq::uiHooks();
    h.refreshList = [this](std::int32_t sel) {
      log.push_back("list p" + std::to_string(LQM::period) + " " + std::to_string(sel));
    };
    h.refreshTotals = [this] { filewhenrepainted.push_back(fileexists()); };
    lq::ledgerHooks().sortmonthby = [this](std::int32_t key, bool save, bool sound, std::int32_t selected) {
      EXPECT_FALSE(save);
      EXPECT_FALSE(sound);
      EXPECT_EQ(selected, -1) << "the list shows another period";
      sorts.push_back(key);
      return LQM::RowMoves{};
    };
  }
  void TearDown() override {
    lq::resetLedgerHooks();
    OpenDocument::TearDown();
  }
  bool fileexists() const { return !readFile(LQM::thedocfolderitem).empty(); }
  // A source entry in period p: day 31 when its month has one, account 16, amounts with taxes,
  // a payment text and a check mark.
  static int source(int p, int day) {
    post(p, 2, 100);
    int row = post(p, 16, 5000, 250, 100);
    auto e = LQM::mydf.stuff(LQM::getstuffindex(p, row));
    e.theday() = day;
    e.thecomment().Set("Paper");
    e.checknum().Set("Chk#7");
    e.checkmarkflag() = 1;
    e.itemexpansion2() = 9;
    setperiod(p);
    return row;
  }
  static ONEENTRYConstRef entry(int p, int row) {
    return static_cast<const BigDataFork&>(LQM::mydf).stuff(LQM::getstuffindex(p, row));
  }

  std::vector<std::string> log;
  std::vector<int> sorts;
  std::vector<bool> filewhenrepainted;
};

TEST_F(Recur, FromPeriodFourThreeTimesWithOneWrite) {
  int row = source(4, 30);
  post(6, 1, 700);  // period 6 already holds an entry: the copy goes after it
  LQM::ps.setSortNewItemsBy(1);
  LQM::ps.setCheckmarkRecur(0);
  ASSERT_EQ(LQM::recuritem(row, 3, RecurPayment::Original, RecurAmounts::Original), RecurOutcome::Copied);

  // No write before the last totals: at every repaint the file did not exist yet.
  ASSERT_EQ(filewhenrepainted.size(), 3u);  // one a copy
  for (bool existed : filewhenrepainted) EXPECT_FALSE(existed);
  const std::string file = readFile(LQM::thedocfolderitem);
  ASSERT_EQ(file.size(), lq::record::bdf::kSize);
  EXPECT_EQ(lqtest::i32At(file, 1453783), 7) << "last saved period";

  const int firstrow[] = {0, 0, 1, 0};  // periods 5, 6, 7 (index p - 4)
  for (int p = 5; p <= 7; ++p) {
    SCOPED_TRACE("period " + std::to_string(p));
    EXPECT_EQ(LQM::numentriesinperiod(p), p == 6 ? 2 : 1);
    auto c = entry(p, firstrow[p - 4]);
    EXPECT_EQ(c.theday(), 30);
    EXPECT_EQ(c.thecomment().Get(), "Paper");
    EXPECT_EQ(c.checknum().Get(), "Chk#7");
    EXPECT_EQ(c.theamount(), 5000);
    EXPECT_EQ(c.thetax1(), 250);
    EXPECT_EQ(c.thetax2(), 100);
    EXPECT_EQ(c.checkmarkflag(), 0);
    EXPECT_EQ(c.itemexpansion2(), 9);
    EXPECT_EQ(c.thetype(), 1);
    EXPECT_EQ(lqtest::i32At(file, 2352 + ((p - 1) * 108 + 16) * 4), 5000) << "totals rebuilt";
  }
  EXPECT_EQ(LQM::numentriesinperiod(8), 0);
  EXPECT_EQ(LQM::numentriesinperiod(4), 2);
  EXPECT_EQ(sorts, (std::vector<int>{1, 1, 1}));

  // Back in period 4 with the source row selected.
  EXPECT_EQ(LQM::period, 4);
  EXPECT_EQ(LQM::numentries, 2);
  EXPECT_EQ(log.back(), "list p4 1");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Recur, AFullMonthAheadRefusesAndLeavesTheFileAlone) {
  int row = source(3, 15);
  for (int i = 0; i < 1000; ++i) LQM::mydf.stuff(LQM::getstuffindex(12, i)).thetype() = 1;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string file = readFile(LQM::thedocfolderitem);
  const std::string record = LQM::mydf.StringValue(true);

  // Period 12 is full though only period 4 would get a copy.
  EXPECT_EQ(LQM::recuritem(row, 1, RecurPayment::Blank, RecurAmounts::Zeros), RecurOutcome::NoRoom);
  EXPECT_EQ(host.messages, (std::vector<std::string>{LQM::kRecurNoRoomMessage}));
  EXPECT_EQ(host.messages[0],
            "Error: One or more of the months ahead does not have room for an additional entry. No items have been "
            "added to any month.");
  EXPECT_TRUE(readFile(LQM::thedocfolderitem) == file);
  EXPECT_TRUE(LQM::mydf.StringValue(true) == record);
  EXPECT_EQ(LQM::period, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Recur, DaysClampToEachMonthAndComeBack) {
  // Fiscal year from July 2011 to June 2012: period 8 is February 2012, a leap month.
  LQM::mydf.fiscalstartoffset() = 6;
  LQM::mydf.fiscalyear() = 2012;
  int row = source(6, 31);  // December 2011
  ASSERT_EQ(LQM::recuritem(row, 5, RecurPayment::QuestionMarks, RecurAmounts::Zeros), RecurOutcome::Copied);
  const int want[] = {31, 29, 31, 30, 31};  // January, February, March, April, May
  for (int p = 7; p <= 11; ++p) {
    auto c = entry(p, 0);
    EXPECT_EQ(c.theday(), want[p - 7]) << "period " << p;
    EXPECT_EQ(c.checknum().Get(), "???");
    EXPECT_EQ(c.theamount(), 0);
    EXPECT_EQ(c.thetax1(), 0);
    EXPECT_EQ(c.thetax2(), 0);
  }
  EXPECT_EQ(LQM::numentriesinperiod(12), 0);

  LQM::mydf.fiscalyear() = 2013;  // February 2013 has 28 days
  LQM::clearonemonthstuff(LQM::mydf, 8);
  setperiod(7);
  LQM::mydf.stuff(LQM::getstuffindex(7, 0)).checkmarkflag() = 1;
  LQM::ps.setCheckmarkRecur(1);
  ASSERT_EQ(LQM::recuritem(0, 1, RecurPayment::Blank, RecurAmounts::Original), RecurOutcome::Copied);
  EXPECT_EQ(entry(8, 0).theday(), 28);
  EXPECT_EQ(entry(8, 0).checknum().Get(), "");
  EXPECT_EQ(entry(8, 0).checkmarkflag(), 1);
}

TEST_F(Recur, CountRulesAndNothingToDo) {
  const struct {
    int period;
    const char* text;
    bool ok;
  } counts[] = {{1, "11", true}, {1, "12", false}, {11, "1", true},  {9, "5", false},  {9, "3", true},
                {9, "", false},  {9, "0", false},  {12, "1", false}, {12, "0", false}, {1, "4.9", false}};
  for (const auto& c : counts) {
    LQM::period = c.period;
    EXPECT_EQ(LQM::recurcountok(c.text), c.ok) << c.period << " " << c.text;
  }
  LQM::period = 1;
  EXPECT_EQ(LQM::defaultrecurcount(), "11");
  LQM::period = 11;
  EXPECT_EQ(LQM::defaultrecurcount(), "1");

  // Period 12, no used row or a count beyond the year: nothing changes and nothing is written.
  int row = source(12, 5);
  setperiod(10);
  const std::string record = LQM::mydf.StringValue(true);
  EXPECT_EQ(LQM::recuritem(0, 1, RecurPayment::Original, RecurAmounts::Original), RecurOutcome::Nothing);
  EXPECT_TRUE(LQM::mydf.StringValue(true) == record);
  source(10, 5);
  const std::string withsource = LQM::mydf.StringValue(true);
  EXPECT_EQ(LQM::recuritem(-1, 1, RecurPayment::Original, RecurAmounts::Original), RecurOutcome::Nothing);
  EXPECT_EQ(LQM::recuritem(2, 1, RecurPayment::Original, RecurAmounts::Original), RecurOutcome::Nothing);
  EXPECT_EQ(LQM::recuritem(0, 3, RecurPayment::Original, RecurAmounts::Original), RecurOutcome::Nothing);
  EXPECT_TRUE(LQM::mydf.StringValue(true) == withsource);
  setperiod(12);
  EXPECT_EQ(LQM::recuritem(row, 1, RecurPayment::Original, RecurAmounts::Original), RecurOutcome::Nothing);
  EXPECT_TRUE(LQM::mydf.StringValue(true) == withsource);
  EXPECT_FALSE(fileexists());
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
