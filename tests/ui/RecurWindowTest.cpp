#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LQM.h"
#include "core/Recur.h"
#include "entry/RecurWindow.h"
#include "platform/TestMode.h"
#include "tests/ui/LedgerDialogFixture.h"

namespace {

// Fiscal year 2010 from January: period 4 is April. The source is row 1 of period 4.
class RecurDialog : public LedgerDialogTest {
 protected:
  void SetUp() override {
    LedgerDialogTest::SetUp();
    add({2, "Coffee", "Cash", 42, 350});
    source = add({30, "Office rent", "Chk#7", 42, 50000, 2500, 1000, 1});
    lq::uiHooks().refreshTotals = [this] { filewhenrepainted.push_back(!written().empty()); };
  }
  // Shows the dialog for the source row with a driver that gets the dialog.
  void recur(const std::function<void(RecurWindow&)>& drive) {
    pf::test::onModal([drive](pf::Window& w) {
      auto& d = dynamic_cast<RecurWindow&>(w);
      pf::test::activate(d);
      drive(d);
    });
    LQM::showrecurwindow(source);
  }

  int source = -1;
  std::vector<bool> filewhenrepainted;
};

TEST_F(RecurDialog, FromPeriodFourThreeTimesFillsPeriodsFiveToSevenWithOneWrite) {
  recur([](RecurWindow& d) {
    EXPECT_EQ(d.title(), "Recur Selected Item Dialog");
    EXPECT_EQ(d.TimesText()->text(), "8");  // every period left in the year
    EXPECT_EQ(d.TimesText()->selLength(), 1);
    EXPECT_TRUE(d.RecurButton()->enabled());
    EXPECT_EQ(d.PaymentPopupMenu()->text(), "Blank Space");
    EXPECT_EQ(d.AmountPopupMenu()->text(), "Zeros (0.00)");
    pf::test::typeText(d, "3");
    d.PaymentPopupMenu()->setListIndex(1);
    d.AmountPopupMenu()->setListIndex(1);
    pf::test::pressKey(d, "Return");
  });

  for (int p = 5; p <= 7; ++p) {
    SCOPED_TRACE("period " + std::to_string(p));
    ASSERT_EQ(LQM::numentriesinperiod(p), 1);
    auto c = at(0, p);
    EXPECT_EQ(c.thecomment().Get(), "Office rent");
    EXPECT_EQ(c.checknum().Get(), "???");
    EXPECT_EQ(c.theday(), 30);
    EXPECT_EQ(c.theamount(), 50000);
    EXPECT_EQ(c.thetax1(), 2500);
    EXPECT_EQ(c.thetax2(), 1000);
  }
  EXPECT_EQ(LQM::numentriesinperiod(8), 0);

  // One write, at the very end: the file did not exist at any repaint before it.
  ASSERT_FALSE(filewhenrepainted.empty());
  filewhenrepainted.pop_back();
  for (bool existed : filewhenrepainted) EXPECT_FALSE(existed);
  const std::string file = written();
  ASSERT_EQ(file.size(), lq::record::bdf::kSize);
  EXPECT_EQ(lqtest::i32At(file, 1453783), 7) << "last saved period";

  // Back in period 4, unchanged, with the source selected again.
  EXPECT_EQ(LQM::period, 4);
  EXPECT_EQ(LQM::numentries, 2);
  EXPECT_EQ(comments(), (std::vector<std::string>{"Coffee", "Office rent"}));
  ASSERT_FALSE(listrefreshes.empty());
  EXPECT_EQ(listrefreshes.back(), source);
  EXPECT_EQ(pf::existing<RecurWindow>(), nullptr);
}

TEST_F(RecurDialog, AFullMonthAheadIsRefusedAndTheFileIsLeftAlone) {
  for (int i = 0; i < 1000; ++i) add({1, "Full", "", 42, 100}, 12);
  ASSERT_EQ(LQM::saveeverything(), 1);
  const std::string before = written();
  pf::test::answerMessageBox();
  recur([](RecurWindow& d) {
    pf::test::typeText(d, "1");  // only period 5 would get a copy, but period 12 is full
    d.RecurButton()->push();
  });
  EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{"Modal: Recur Selected Item Dialog",
                                                            std::string("MsgBox: ") + LQM::kRecurNoRoomMessage}));
  EXPECT_TRUE(written() == before);
  EXPECT_EQ(LQM::numentriesinperiod(5), 0);
  EXPECT_EQ(LQM::period, 4);
  EXPECT_EQ(pf::existing<RecurWindow>(), nullptr);
}

TEST_F(RecurDialog, TheCountEnablesRecurOnlyWithinTheYear) {
  const struct {
    int period;
    const char* typed;  // after the default count has been deleted
    bool enabled;
  } cases[] = {{9, "", false}, {9, "0", false}, {9, "5", false}, {9, "3", true},
               {1, "11", true}, {1, "12", false}, {11, "1", true}, {11, "2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.period) + " \"" + c.typed + "\"");
    if (LQM::numentriesinperiod(c.period) == 0) add({1, "Paper"}, c.period);
    setperiod(c.period);
    source = 0;
    const std::string record = LQM::mydf.StringValue(true);
    recur([&c](RecurWindow& d) {
      EXPECT_EQ(d.TimesText()->text(), std::to_string(12 - c.period));
      EXPECT_TRUE(d.RecurButton()->enabled());
      pf::test::pressKey(d, "Backspace");
      pf::test::typeText(d, c.typed);
      EXPECT_EQ(d.TimesText()->text(), c.typed);  // an out-of-range count is left as typed
      EXPECT_EQ(d.RecurButton()->enabled(), c.enabled);
      pf::test::typeText(d, "x");                 // no room, or not a digit
      EXPECT_EQ(d.TimesText()->text(), c.typed);
      pf::test::pressKey(d, "Escape");
    });
    EXPECT_TRUE(LQM::mydf.StringValue(true) == record) << "Cancel changes nothing";
  }
  EXPECT_TRUE(written().empty());
}

TEST_F(RecurDialog, TheDefaultsBlankThePaymentAndZeroTheAmounts) {
  recur([](RecurWindow& d) {
    pf::test::typeText(d, "1");
    pf::test::pressKey(d, "Return");
  });
  ASSERT_EQ(LQM::numentriesinperiod(5), 1);
  EXPECT_EQ(at(0, 5).checknum().Get(), "");
  EXPECT_EQ(at(0, 5).theamount(), 0);
  EXPECT_EQ(at(0, 5).thetax1(), 0);
  EXPECT_EQ(at(0, 5).thetax2(), 0);
  EXPECT_EQ(at(0, 5).checkmarkflag(), 0);  // CheckmarkRecur is off by default
}

// With no row selected, or in the last period, the command shows nothing (an unscripted modal
// would fail the test) and changes nothing.
TEST_F(RecurDialog, NothingToDoWithoutASelectionOrInTheLastPeriod) {
  const std::string record = LQM::mydf.StringValue(true);
  LQM::showrecurwindow(-1);
  add({31, "December"}, 12);
  setperiod(12);
  const std::string withdecember = LQM::mydf.StringValue(true);
  LQM::showrecurwindow(0);
  EXPECT_TRUE(LQM::mydf.StringValue(true) == withdecember);
  EXPECT_FALSE(record == withdecember);
  EXPECT_TRUE(pf::test::logLines().empty());
  EXPECT_TRUE(written().empty());
}

}  // namespace
