// The recur dialog opened by the main window's Recur button for the selected entry: the count
// and its limits, the copies into later months with one write, the refusal when a later month is
// full, and nothing at all without a selection or in the last month.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "app/MenuBar1.h"
#include "app/MenuEnabling.h"
#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/Recur.h"
#include "entry/RecurWindow.h"
#include "platform/RecordingGraphics.h"
#include "platform/TestMode.h"
#include "support/FailingFileSteps.h"
#include "tests/ui/LedgerWindowFixture.h"

namespace {

// Books of 2009 from January; the main window shows April (period 4), where row 1 is the source.
class RecurDialog : public LedgerWindowTest {
 protected:
  static constexpr int kApril = 4;

  void SetUp() override {
    LedgerWindowTest::SetUp();
    add({2, "Coffee", "Cash", 42, 350}, kApril);
    source = add({30, "Office rent", "Chk#7", 42, 50000, 2500, 1000, 1}, kApril);
    w = open();
    showperiod(kApril);
    // Whether the document file existed at each repaint of the running totals.
    auto& h = lq::uiHooks();
    h.refreshTotals = [this, repaint = h.refreshTotals] {
      filewhenrepainted.push_back(!written().empty());
      if (repaint) repaint();
    };
  }
  void showperiod(int p) {
    LQM::period = p;
    LQM::doperiodchange(false);
  }
  // Selects the source and pushes Recur, with a driver that gets the dialog.
  void recur(const std::function<void(RecurWindow&)>& drive) {
    w->MonthlyList->setListIndex(source);
    ASSERT_TRUE(w->RecurButton->enabled());
    pf::test::onModal([drive](pf::Window& win) {
      auto& d = dynamic_cast<RecurWindow&>(win);
      pf::test::activate(d);
      drive(d);
    });
    w->RecurButton->push();
  }

  MonthlyWindow* w = nullptr;
  int source = -1;
  std::vector<bool> filewhenrepainted;
};

TEST_F(RecurDialog, FromPeriodFourThreeTimesFillsPeriodsFiveToSevenWithOneWrite) {
  recur([](RecurWindow& d) {
    EXPECT_EQ(d.title(), "Recur Selected Item Dialog");
    EXPECT_EQ(d.TimesText()->text(), "8");  // every period left in the year, ready to be typed over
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
  BigDataFork file;
  file.StringValue(true, written());
  EXPECT_EQ(file.lastsavedperiod(), 7);
  for (int p = 5; p <= 7; ++p) EXPECT_EQ(file.stuff(LQM::getstuffindex(p, 0)).theamount(), 50000);

  // The window shows April again, unchanged, with the source selected.
  EXPECT_EQ(LQM::period, kApril);
  EXPECT_EQ(LQM::numentries, 2);
  EXPECT_EQ(w->MonthlyList->listCount(), 2);
  EXPECT_EQ(w->MonthlyList->listIndex(), source);
  EXPECT_EQ(w->title(), "Acme Tools  April 2009  (Acme-Books-2009.LQ8)");
  EXPECT_EQ(pf::existing<RecurWindow>(), nullptr);
}

// The note on a refused decimal separator shows beside the count, and one click on Recur, where the
// note might lie, is Recur's: the dialog closes with the copies made.
TEST_F(RecurDialog, OneClickOnRecurWhileTheCountsNoteShowsMakesTheCopies) {
  pf::test::setNumberLocale("fr_FR.UTF-8");
  recur([](RecurWindow& d) {
    pf::test::typeText(d, "2,");
    EXPECT_EQ(d.TimesText()->text(), "2");
    EXPECT_NE(pf::test::shownNotice(d), "");
    pf::Control& recur = *d.RecurButton();
    pf::test::clickAt(d, recur.left() + recur.width() / 2, recur.top() + recur.height() / 2);
    if (!d.isClosed()) d.CancelButton()->push();
  });
  EXPECT_EQ(pf::existing<RecurWindow>(), nullptr);
  EXPECT_EQ(LQM::numentriesinperiod(5), 1);
  EXPECT_EQ(LQM::numentriesinperiod(6), 1);
  EXPECT_EQ(LQM::numentriesinperiod(7), 0);
}

// A write that fails reads the document back from its file; the window then still shows the month
// it is in everywhere it names one, not the last month a copy went to.
TEST_F(RecurDialog, AFailedWriteLeavesTheWindowShowingItsOwnMonth) {
  lq::uiHooks().checkMonthMenu = LQM::checkmonthmenu;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = written();
  recur([](RecurWindow& d) {
    pf::test::typeText(d, "8");  // up to December, where the arrows would differ
    {
      lqtest::FailingFileSteps diskFull(lqtest::FailingFileSteps::Step::Write, ENOSPC);
      pf::test::answerMessageBox();
      d.RecurButton()->push();
    }
    EXPECT_FALSE(d.isClosed());
    d.CancelButton()->push();
  });
  EXPECT_TRUE(written() == before);
  EXPECT_EQ(LQM::period, kApril);
  EXPECT_EQ(LQM::numentriesinperiod(12), 0);
  EXPECT_EQ(w->MonthlyList->listCount(), 2);
  EXPECT_EQ(w->title(), "Acme Tools  April 2009  (Acme-Books-2009.LQ8)");
  pf::RecordingGraphics banner(w->BigMonthCanvas->width(), w->BigMonthCanvas->height());
  w->BigMonthCanvas->Paint(banner);
  std::vector<std::string> bannerTexts;
  for (const pf::DrawCall& c : banner.calls())
    if (c.kind == pf::DrawCall::Kind::Text) bannerTexts.push_back(c.text);
  EXPECT_EQ(bannerTexts, std::vector<std::string>{"April 2009 - Monthly Transactions"});
  for (int i = 0; i < 12; ++i) EXPECT_EQ(MonthMenu()->child(i)->checked(), i + 1 == kApril) << "month " << i + 1;
  EXPECT_TRUE(w->LeftButton->enabled());
  EXPECT_TRUE(w->RightButton->enabled());
}

TEST_F(RecurDialog, AFullMonthAheadIsRefusedAndTheFileIsLeftAlone) {
  for (int i = 0; i < 1000; ++i) add({1, "Full", "", 42, 100}, 12);
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = written();
  pf::test::answerMessageBox();
  recur([](RecurWindow& d) {
    pf::test::typeText(d, "1");  // only May would get a copy, but December is full
    d.RecurButton()->push();
  });
  EXPECT_EQ(logcount(std::string("MsgBox: ") + LQM::kRecurNoRoomMessage), 1);
  EXPECT_TRUE(written() == before);
  EXPECT_EQ(LQM::numentriesinperiod(5), 0);
  EXPECT_EQ(LQM::period, kApril);
  EXPECT_EQ(pf::existing<RecurWindow>(), nullptr);
}

TEST_F(RecurDialog, TheCountEnablesRecurOnlyWithinTheYear) {
  const struct {
    int period;
    const char* typed;  // after the default count has been deleted
    bool enabled;
  } cases[] = {{9, "", false},  {9, "0", false},  {9, "5", false}, {9, "3", true},
               {1, "11", true}, {1, "12", false}, {11, "1", true}, {11, "2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.period) + " \"" + c.typed + "\"");
    if (LQM::numentriesinperiod(c.period) == 0) add({1, "Paper", ""}, c.period);
    showperiod(c.period);
    source = 0;
    const std::string record = LQM::mydf.StringValue(true);
    recur([&c](RecurWindow& d) {
      EXPECT_EQ(d.TimesText()->text(), std::to_string(12 - c.period));
      EXPECT_TRUE(d.RecurButton()->enabled());
      pf::test::pressKey(d, "Backspace");
      pf::test::typeText(d, c.typed);
      EXPECT_EQ(d.TimesText()->text(), c.typed);  // an out-of-range count is left as typed
      EXPECT_EQ(d.RecurButton()->enabled(), c.enabled);
      // A greyed Recur says why to whoever points at it.
      const std::string why = c.enabled ? ""
                                        : "Recur makes one copy in each month after this one, up to December 2009: "
                                          "type a count from 1 to " +
                                              std::to_string(12 - c.period) + ".";
      EXPECT_EQ(d.RecurButton()->helpTag(), why);
      // A letter is kept as typed and named, never left out of the count; where no room is left, refused.
      pf::test::typeText(d, "x");
      const std::string typed = std::string(c.typed) + (std::string(c.typed).size() < 2 ? "x" : "");
      EXPECT_EQ(d.TimesText()->text(), typed);
      if (typed != c.typed) {
        EXPECT_FALSE(d.RecurButton()->enabled());
        EXPECT_EQ(d.RecurButton()->helpTag(), "Error: The number of months \"" + typed +
                                                  "\" is not one whole number: write it with the digits 0 to 9 "
                                                  "only. Please fix.");
      }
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

// With the date order preferred each copy takes its place by day among the month's entries; the
// source month keeps its order and its selection.
TEST_F(RecurDialog, WithTheDateOrderPreferredEachCopyTakesItsPlaceByDay) {
  add({31, "May end", ""}, 5);
  add({5, "May early", ""}, 5);
  add({1, "June start", ""}, 6);
  LQM::ps.setSortNewItemsBy(1);
  recur([](RecurWindow& d) {
    pf::test::typeText(d, "2");
    pf::test::pressKey(d, "Return");
  });
  const struct {
    int period;
    std::vector<std::string> comments;
  } months[] = {{5, {"May early", "Office rent", "May end"}}, {6, {"June start", "Office rent"}}};
  for (const auto& m : months) {
    std::vector<std::string> got;
    for (int r = 0; r < LQM::numentriesinperiod(m.period); ++r) got.push_back(at(r, m.period).thecomment().Get());
    EXPECT_EQ(got, m.comments) << "period " << m.period;
  }
  BigDataFork file;
  file.StringValue(true, written());
  EXPECT_EQ(file.stuff(LQM::getstuffindex(5, 1)).thecomment().Get(), "Office rent");
  EXPECT_EQ(LQM::period, kApril);
  EXPECT_EQ(at(source, kApril).thecomment().Get(), "Office rent");
  EXPECT_EQ(w->MonthlyList->listIndex(), source);
}

// Without a selection, or in the last period, neither the button, its letter nor its action
// shows the dialog (an unscripted modal would fail the test), and nothing changes.
TEST_F(RecurDialog, NothingWithoutASelectionOrInTheLastPeriod) {
  add({31, "December", ""}, 12);
  const std::string record = LQM::mydf.StringValue(true);
  ASSERT_EQ(w->MonthlyList->listIndex(), -1);
  EXPECT_FALSE(w->RecurButton->enabled());
  pf::test::pressKey(*w, "r");
  w->RecurButton_Action();

  showperiod(12);
  w->MonthlyList->setListIndex(0);
  EXPECT_FALSE(w->RecurButton->enabled());
  pf::test::pressKey(*w, "R");
  w->RecurButton_Action();

  EXPECT_TRUE(LQM::mydf.StringValue(true) == record);
  EXPECT_EQ(logcount("Modal: Recur Selected Item Dialog"), 0);
  EXPECT_TRUE(written().empty());
}

}  // namespace
