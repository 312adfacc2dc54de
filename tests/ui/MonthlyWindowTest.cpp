// The main window with a document built by the test: opening, list rows and headings, the
// selection and the item buttons, check boxes reaching the file at close, keys, month arrows,
// sorting, placement and the layout at the minimum size.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "app/MenuBar1.h"
#include "app/MenuEnabling.h"
#include "core/Calendar.h"
#include "core/Ledger.h"
#include "ledger/RunningTotals.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/TestProbe.h"
#include "tests/ui/LedgerWindowFixture.h"

namespace {

using MonthlyWindowTest = LedgerWindowTest;

const std::string kLongHeading =
    "  DAY COMMENT/DESCRIPTION                                PAYMENTTYPE  ACCOUNT#/TYPE/NAME                    "
    "AMOUNT          GST:T1           VA:T2";
const std::string kShrunkHeading =
    "  DAY COMMENT(SHRUNKEN)       PAYMENTTYPE  ACCOUNT#/TYPE/NAME                    AMOUNT          GST:T1      "
    "     VA:T2";

TEST_F(MonthlyWindowTest, OpeningShowsTheChosenPeriodWithTitleListAndArrows) {
  addmonth();
  add({1, "February", "", 42, 100}, 2);
  MonthlyWindow* w = open();

  EXPECT_TRUE(w->visible());
  EXPECT_EQ(LQM::period, 3);
  EXPECT_EQ(LQM::numentries, 3);
  EXPECT_EQ(LQM::docflag, 1);
  EXPECT_EQ(LQM::docname, "Acme-Books-2009.LQ8");
  EXPECT_EQ(LQM::ontheflytype, 0);
  EXPECT_EQ(w->title(), "Acme Tools  March 2009  (Acme-Books-2009.LQ8)");
  EXPECT_EQ(w->MonthlyList->listCount(), 3);
  EXPECT_EQ(w->MonthlyList->listIndex(), -1);
  EXPECT_EQ(w->MonthlyList->textFont(), "Courier");
  EXPECT_EQ(w->MonthlyList->textSize(), 15);
  EXPECT_EQ(w->MonthlyList->columnType(0), pf::ListBox::CellType::CheckBox);
  EXPECT_TRUE(w->LeftButton->enabled());
  EXPECT_TRUE(w->RightButton->enabled());
  // Opening plays no click; the file is not written.
  EXPECT_EQ(logcount("Sound: ScoreClick 25"), 0);
  EXPECT_EQ(written(), "");

  // The arrows step through the year and stop at its ends, disabled there.
  w->LeftButton->push();
  EXPECT_EQ(LQM::period, 2);
  EXPECT_EQ(w->title(), "Acme Tools  February 2009  (Acme-Books-2009.LQ8)");
  EXPECT_EQ(rows(*w).size(), 1u);
  EXPECT_EQ(logcount("Sound: ScoreClick 25"), 1);
  w->LeftButton->push();
  EXPECT_EQ(LQM::period, 1);
  EXPECT_FALSE(w->LeftButton->enabled());
  w->LeftButton->push();
  EXPECT_EQ(LQM::period, 1);
  for (int i = 0; i < 11; ++i) w->RightButton->push();
  EXPECT_EQ(LQM::period, 12);
  EXPECT_FALSE(w->RightButton->enabled());
  EXPECT_TRUE(w->LeftButton->enabled());
  EXPECT_EQ(w->title(), "Acme Tools  December 2009  (Acme-Books-2009.LQ8)");
}

TEST_F(MonthlyWindowTest, AFiscalYearFromJulyOpensAtTodaysPeriodWithItsMonthNames) {
  LQM::mydf.fiscalstartoffset() = 6;  // July 2008 to June 2009
  lq::uiHooks().checkMonthMenu = LQM::checkmonthmenu;
  add({2, "March in period 9", "", 42, 100}, 9);
  MonthlyWindow* w = open();
  EXPECT_EQ(LQM::period, 9);
  EXPECT_EQ(LQM::numentries, 1);
  EXPECT_EQ(w->title(), "Acme Tools  March 2009  (Acme-Books-2009.LQ8)");
  EXPECT_EQ(MonthMenu()->child(0)->caption(), "July 2008");
  EXPECT_EQ(MonthMenu()->child(8)->caption(), "March 2009");
  EXPECT_TRUE(MonthMenu()->child(8)->checked());
  EXPECT_FALSE(MonthMenu()->child(2)->checked());
}

TEST_F(MonthlyWindowTest, RowsAndHeadingsCharacterForCharacter) {
  addmonth();
  struct Case {
    std::uint8_t gross;
    bool shrink;
    std::string heading;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {0,
       false,
       kLongHeading,
       {"05  Office rent for March                                Check 101  042-E  Rent                         "
        "1,234.56            0.00           -0.05",
        "17  Consulting fee                                                  070-I  Consulting                     "
        "100.00            5.00            2.50",
        "31  ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx        Visa  005-E                         "
        "-21,474,836.48            0.00            0.00"}},
      {1,
       false,
       kLongHeading,
       {"05  Office rent for March                                Check 101  042-E  Rent                         "
        "1,234.51            0.00           -0.05",
        "17  Consulting fee                                                  070-I  Consulting                     "
        "107.50            5.00            2.50",
        "31  ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx        Visa  005-E                         "
        "-21,474,836.48            0.00            0.00"}},
      {1,
       true,
       kShrunkHeading,
       {"05  Office rent for March..   Check 101  042-E  Rent                         1,234.51            0.00     "
        "      -0.05",
        "17  Consulting fee       ..              070-I  Consulting                     107.50            5.00       "
        "     2.50",
        "31  ABCDEFGHIJKLMNOPQRSTU..        Visa  005-E                         -21,474,836.48            0.00      "
        "      0.00"}},
  };
  MonthlyWindow* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gross) + (c.shrink ? " shrunk" : " long"));
    LQM::mydf.showgrossflag() = c.gross;
    LQM::ps.setShrinkMonthlyComments(c.shrink ? 1 : 0);
    LQM::regeneratethemonthlylist();
    EXPECT_EQ(w->MonthlyList->heading(0), c.heading);
    EXPECT_EQ(rows(*w), c.rows);
    // A check mark byte other than 1 shows an empty box.
    EXPECT_EQ(checks(*w), (std::vector<bool>{true, false, false}));
  }
}

TEST_F(MonthlyWindowTest, RebuildingForTheShrinkSettingKeepsTheSelectionAndButtons) {
  addmonth();
  MonthlyWindow* w = open();
  w->MonthlyList->setListIndex(1);
  ASSERT_TRUE(w->ModifyItemButton->enabled());
  LQM::ps.setShrinkMonthlyComments(1);
  LQM::regeneratethemonthlylist();
  EXPECT_EQ(LQM::getselecteditem(), 1);
  EXPECT_TRUE(w->ModifyItemButton->enabled());
  EXPECT_TRUE(w->DeleteItemButton->enabled());
  EXPECT_EQ(w->MonthlyList->heading(0), kShrunkHeading);
  EXPECT_EQ(w->MonthlyList->cell(1, 0).substr(0, 27), "17  Consulting fee       ..");
}

TEST_F(MonthlyWindowTest, SelectionDrivesTheItemButtons) {
  closeEntryDialogs();
  struct Case {
    const char* what;
    int period;
    int entries;
    int select;  // -1 none
    bool newitem, deleteitem, modifyitem, duplicateitem, recur;
  };
  const Case cases[] = {
      {"empty period", 3, 0, -1, true, false, false, false, false},
      {"entries, none selected", 3, 3, -1, true, false, false, false, false},
      {"a row selected", 3, 3, 1, true, true, true, true, true},
      {"a row selected in period 12", 12, 3, 2, true, true, true, true, false},
      {"full period, none selected", 3, 1000, -1, false, false, false, false, false},
      {"full period, a row selected", 3, 1000, 999, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LQM::mydf = BigDataFork();
    LQM::initadf(LQM::mydf);
    LQM::mydf.fiscalyear() = 2009;
    for (int i = 0; i < c.entries; ++i) add({1 + i % 28, "Item", "", 42, 100 * i}, c.period);
    MonthlyWindow* w = open();
    LQM::period = c.period;
    LQM::doperiodchange(false);
    LQM::generatethelist(c.select);
    EXPECT_EQ(LQM::getselecteditem(), c.select);
    EXPECT_EQ(w->NewItemButton->enabled(), c.newitem);
    EXPECT_EQ(w->DeleteItemButton->enabled(), c.deleteitem);
    EXPECT_EQ(w->ModifyItemButton->enabled(), c.modifyitem);
    EXPECT_EQ(w->DuplicateItemButton->enabled(), c.duplicateitem);
    EXPECT_EQ(w->RecurButton->enabled(), c.recur);
    EXPECT_TRUE(w->AccountsButton->enabled());
    EXPECT_TRUE(w->MileageButton->enabled());
    // Its letter pushes New only while New is enabled.
    LQM::ModifyFlag = true;
    pf::test::pressKey(*w, "e");
    EXPECT_EQ(LQM::ModifyFlag, !c.newitem);
    // The user's selection then drives them the same way.
    w->MonthlyList->setListIndex(-1);
    EXPECT_FALSE(w->DeleteItemButton->enabled());
    EXPECT_FALSE(w->RecurButton->enabled());
    if (c.entries > 0) {
      w->MonthlyList->setListIndex(0);
      EXPECT_TRUE(w->ModifyItemButton->enabled());
      EXPECT_EQ(w->RecurButton->enabled(), c.period != 12);
    }
    w->close();
  }
}

TEST_F(MonthlyWindowTest, TheLastRowSelectedIsScrolledIntoViewAnotherIsNot) {
  for (int i = 0; i < 60; ++i) add({1, "Item " + std::to_string(i), "", 42, i});
  MonthlyWindow* w = open();
  w->show();
  LQM::generatethelist(59);
  EXPECT_EQ(LQM::getselecteditem(), 59);
  EXPECT_GT(w->MonthlyList->scrollPosition(), 0);
  w->MonthlyList->setScrollPosition(0);
  LQM::generatethelist(10);
  EXPECT_EQ(LQM::getselecteditem(), 10);
  EXPECT_EQ(w->MonthlyList->scrollPosition(), 0);
  // A row the list does not hold selects nothing and leaves the selection buttons off.
  LQM::generatethelist(60);
  EXPECT_EQ(LQM::getselecteditem(), -1);
  EXPECT_FALSE(w->DeleteItemButton->enabled());
}

// From the keyboard: Space on the selected row does what a click on its box does.
TEST_F(MonthlyWindowTest, SpaceTicksTheSelectedRowAsAClickOnItsBoxDoes) {
  addmonth();
  at(0).checkmarkflag() = 0;
  MonthlyWindow* w = open();
  w->show();
  pf::test::activate(*w);
  w->MonthlyList->setListIndex(1);
  EXPECT_FALSE(w->ClearCheckmarksButton->enabled());
  pf::test::pressKey(*w->MonthlyList, " ");
  EXPECT_TRUE(w->MonthlyList->cellCheck(1, 0));
  EXPECT_EQ(at(1).checkmarkflag(), 1);
  EXPECT_TRUE(LQM::theboxmodflag);
  EXPECT_TRUE(w->ClearCheckmarksButton->enabled());
  EXPECT_EQ(w->MonthlyList->listIndex(), 1) << "the selection stays";
  EXPECT_EQ(written(), "") << "a tick does not write the file";
  pf::test::pressKey(*w->MonthlyList, " ");
  EXPECT_EQ(at(1).checkmarkflag(), 0);
  EXPECT_FALSE(w->ClearCheckmarksButton->enabled());
  pf::test::pressKey(*w->MonthlyList, "Down");
  pf::test::pressKey(*w->MonthlyList, " ");
  EXPECT_EQ(at(2).checkmarkflag(), 1);

  w->close();
  BigDataFork back;
  back.StringValue(true, written());
  EXPECT_EQ(back.stuff(LQM::getstuffindex(3, 2)).checkmarkflag(), 1) << "it reaches the file at close";
  EXPECT_EQ(back.stuff(LQM::getstuffindex(3, 1)).checkmarkflag(), 0);
}

TEST_F(MonthlyWindowTest, ACheckBoxClickMarksTheEntryAndReachesTheFileOnceAtClose) {
  addmonth();
  at(0).checkmarkflag() = 0;
  MonthlyWindow* w = open();
  EXPECT_FALSE(w->ClearCheckmarksButton->enabled());

  tick(*w, 1, true);
  EXPECT_EQ(at(1).checkmarkflag(), 1);
  EXPECT_TRUE(LQM::theboxmodflag);
  EXPECT_TRUE(w->ClearCheckmarksButton->enabled());
  EXPECT_EQ(written(), "") << "a click does not write the file";
  tick(*w, 1, false);
  EXPECT_EQ(at(1).checkmarkflag(), 0);
  EXPECT_FALSE(w->ClearCheckmarksButton->enabled());
  tick(*w, 2, true);
  EXPECT_EQ(at(2).checkmarkflag(), 1);

  w->setBounds(40, 60, 1000, 700);
  w->close();
  const std::string file = written();
  ASSERT_EQ(file.size(), BigDataFork::kSize);
  BigDataFork back;
  back.StringValue(true, file);
  EXPECT_EQ(back.stuff(LQM::getstuffindex(3, 2)).checkmarkflag(), 1);
  EXPECT_EQ(back.stuff(LQM::getstuffindex(3, 1)).checkmarkflag(), 0);
  EXPECT_FALSE(LQM::theboxmodflag);
  // The document is closed and the placement kept for the next window.
  EXPECT_EQ(LQM::docflag, 0);
  EXPECT_EQ(LQM::period, 0);
  EXPECT_EQ(LQM::numentries, 0);
  EXPECT_EQ(LQM::docname, "");
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::MonthlyWindow), (lq::Placement{40, 60, 1000, 700}));
  EXPECT_EQ(pf::existing<MonthlyWindow>(), nullptr);
  EXPECT_EQ(LQM::getselecteditem(), -1);

  // The next window takes that placement.
  MonthlyWindow* again = MonthlyWindow::Instance();
  EXPECT_EQ(again->left(), 40);
  EXPECT_EQ(again->top(), 60);
  EXPECT_EQ(again->width(), 1000);
  EXPECT_EQ(again->height(), 700);
}

TEST_F(MonthlyWindowTest, ClosingWithoutACheckMarkChangeWritesNothing) {
  addmonth();
  MonthlyWindow* w = open();
  w->close();
  EXPECT_EQ(written(), "");
  EXPECT_EQ(LQM::docflag, 0);
}

TEST_F(MonthlyWindowTest, AFailedWriteAtCloseNamesTheSaveAndTheCloseGoesOn) {
  addmonth();
  LQM::thedocfolderitem = lq::childPath(lq::childPath(dir, "gone"), "Acme-Books-2009.LQ8");
  MonthlyWindow* w = open();
  tick(*w, 1, true);
  pf::test::answerMessageBox(2);  // the failed save's own, then the close's
  w->close();
  const auto& log = pf::test::logLines();
  const bool named = std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("MsgBox: ", 0) == 0 && l.find("check marks") != std::string::npos &&
           l.find("Acme-Books-2009.LQ8") != std::string::npos;
  });
  EXPECT_TRUE(named);
  EXPECT_EQ(LQM::docflag, 0);
  EXPECT_EQ(pf::existing<MonthlyWindow>(), nullptr);
}

TEST_F(MonthlyWindowTest, LettersPushTheirButtonsOnlyWhileEnabled) {
  closeEntryDialogs();
  addmonth();
  MonthlyWindow* w = open();
  w->show();
  pf::test::activate(*w);

  // No row selected: Modify, Duplicate and Recur are off, so their letters do nothing (a
  // duplicate would ask its question first, and an unanswered question fails the test).
  for (const char* key : {"m", "M", "d", "D", "r", "R"}) pf::test::pressKey(*w, key);
  EXPECT_FALSE(LQM::ModifyFlag);
  EXPECT_EQ(LQM::numentries, 3);

  LQM::ModifyFlag = true;
  pf::test::pressKey(*w, "E");  // Shift: as "e"
  EXPECT_FALSE(LQM::ModifyFlag);

  w->MonthlyList->setListIndex(0);
  pf::test::pressKey(*w, "m");
  EXPECT_TRUE(LQM::ModifyFlag);
  EXPECT_EQ(entryDialogsShown, 2);  // "E" and "m"; none while their buttons were off
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::pressKey(*w, "d");
  EXPECT_EQ(LQM::numentries, 4);
  EXPECT_EQ(LQM::getselecteditem(), 3);
  EXPECT_EQ(std::string(at(3).thecomment().Get()), "Office rent for March");
}

TEST_F(MonthlyWindowTest, LettersHeldWithCtrlOrAltPushNoButton) {
  closeEntryDialogs();
  addmonth();
  MonthlyWindow* w = open();
  w->show();
  pf::test::activate(*w);
  w->MonthlyList->setListIndex(0);
  w->MonthlyList->setFocus();
  // Every button is on now; a chord that pushed one would open its dialog or ask its question,
  // and an unanswered question fails the test.
  for (const char* key : {"Ctrl+E", "Ctrl+Shift+M", "Alt+D", "Alt+M", "Alt+E", "Ctrl+Alt+R", "Alt+J"}) {
    SCOPED_TRACE(key);
    pf::test::pressKey(*w->MonthlyList, key);
    pf::test::pressKey(*w, key);
  }
  EXPECT_EQ(entryDialogsShown, 0);
  EXPECT_EQ(LQM::numentries, 3);
  EXPECT_EQ(LQM::getselecteditem(), 0);
  pf::test::pressKey(*w->MonthlyList, "m");  // the letter alone still does
  EXPECT_EQ(entryDialogsShown, 1);
}

// Tab goes through the window as it is laid out: the month arrows, the list, the totals panel, then
// the two rows of buttons, each from the left. The space bar on the panel switches it to the
// check-mark counts and back; a screen reader reads the panel and the month banner as they show.
TEST_F(MonthlyWindowTest, TabFollowsTheLayoutAndTheKeyboardSwitchesThePanel) {
  addmonth();
  MonthlyWindow* w = open();        // March: both arrows enabled
  w->MonthlyList->setListIndex(0);  // and the item buttons
  pf::test::activate(*w);
  w->LeftButton->setFocus();
  const std::vector<std::pair<const char*, pf::Control*>> order{{"==>", w->RightButton},
                                                                {"list", w->MonthlyList},
                                                                {"panel", w->OnTheFlyCanvas},
                                                                {"Enter New", w->NewItemButton},
                                                                {"Duplicate", w->DuplicateItemButton},
                                                                {"Clear Checkmarks", w->ClearCheckmarksButton},
                                                                {"Modify", w->ModifyItemButton},
                                                                {"Recur", w->RecurButton},
                                                                {"Delete", w->DeleteItemButton},
                                                                {"Mileage", w->MileageButton},
                                                                {"Accounts", w->AccountsButton},
                                                                {"<==", w->LeftButton}};
  for (const auto& [name, control] : order) {
    pf::test::pressKey(*w, "Tab");
    EXPECT_TRUE(control->hasFocus()) << name;
  }

  EXPECT_EQ(pf::test::accessibleRole(*w), "Window");
  EXPECT_EQ(pf::test::accessibleName(*w->BigMonthCanvas), "March 2009 - Monthly Transactions");
  pf::Canvas& panel = *w->OnTheFlyCanvas;
  panel.setFocus();
  // A table named by its title: a column under each heading, a row for the month and one for the
  // year, each figure a cell of its own standing where it is drawn, in its heading's column.
  const pf::test::ReaderTable totals = pf::test::readerTable(panel);
  EXPECT_EQ(totals.role, "Table");
  EXPECT_EQ(totals.name, "OnTheFly TOTALS");
  EXPECT_EQ(totals.columns,
            (std::vector<std::string>{"Non-Ded-Expense", "Non-Tax-Income", "Deduct-Expense", "Taxable-Income",
                                      "Profit/Loss", "Business (mi.)", "Charitable (mi.)", "Medical (mi.)"}));
  EXPECT_EQ(totals.rowNames, (std::vector<std::string>{"This Month", "Yr-To-Date"}));
  EXPECT_TRUE(totals.consistent);
  EXPECT_EQ(pf::test::accessibleDescription(panel), "");
  const pf::test::Rect shown = pf::test::screenBounds(panel);
  const auto headings = pf::test::readerRowExtents(panel, -1);
  for (int row = 0; row < 2; ++row) {
    const std::vector<std::string> figures = pf::test::readerRow(panel, row);
    const auto extents = pf::test::readerRowExtents(panel, row);
    ASSERT_EQ(figures.size(), 8u);
    ASSERT_EQ(extents.size(), 8u);
    for (std::size_t col = 0; col < figures.size(); ++col) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << col << " " << figures[col]);
      EXPECT_FALSE(figures[col].empty());
      EXPECT_EQ(figures[col].find(' '), std::string::npos);
      const pf::test::Rect& at = extents[col];
      const pf::test::Rect& heading = headings[col];
      EXPECT_GT(at.top, heading.bottom() - 2) << "below its heading";
      EXPECT_GT(at.left, heading.left) << "in its heading's column";
      if (col + 1 < headings.size()) {
        EXPECT_LT(at.right(), headings[col + 1].left) << "in its heading's column";
      }
      EXPECT_LT(at.width, shown.width / 4);
      if (col > 0) {
        EXPECT_GT(at.left, extents[col - 1].right()) << "right of the one before";
      }
      if (row > 0) {
        EXPECT_GT(at.top, pf::test::readerRowExtents(panel, row - 1)[col].bottom() - 2);
      }
      if (at.right() < shown.left + shown.width) {
        EXPECT_GE(at.left, shown.left);
        EXPECT_GE(at.top, shown.top);
        EXPECT_LE(at.bottom(), shown.bottom());
      }
      // Found by mouse where it is drawn.
      EXPECT_EQ(pf::test::readerTextAt(panel, at.left + at.width / 2, at.top + at.height / 2), figures[col]);
    }
  }
  pf::test::pressKey(*w, " ");
  EXPECT_EQ(LQM::ontheflytype, 1);
  EXPECT_EQ(pf::test::accessibleName(panel), "Checkmarks Info");
  EXPECT_EQ(pf::test::readerTable(panel).columns,
            (std::vector<std::string>{"# Expense Items", "Expense Amount", "# Income Items", "Income Amount"}));
  EXPECT_EQ(pf::test::readerRow(panel, 1).size(), 4u);
  pf::test::pressKey(*w, " ");
  EXPECT_EQ(LQM::ontheflytype, 0);
}

// A screen reader moves through the main list as a table named by the month's banner: each row's
// check mark, day, comment, payment type, account, name, amount and taxes are cells of their own
// columns, cut from the row as the reader asks for them, and follow the month and the tax names.
TEST_F(MonthlyWindowTest, TheReaderMovesThroughTheListByColumnUnderTheBannersName) {
  addmonth();
  LQM::mydf.thetax1name().Set("GST");
  MonthlyWindow* w = open();
  const pf::test::ReaderTable table = pf::test::readerTable(*w->MonthlyList);
  EXPECT_EQ(table.role, "Table");
  EXPECT_EQ(table.name, "March 2009 - Monthly Transactions");
  EXPECT_EQ(table.labelledBy, "March 2009 - Monthly Transactions");
  EXPECT_EQ(table.columns, (std::vector<std::string>{"Checkmark", "DAY", "COMMENT/DESCRIPTION", "PAYMENTTYPE",
                                                     "ACCOUNT#/TYPE", "NAME", "AMOUNT", "GST:T1", "VA:T2"}));
  EXPECT_EQ(table.rows, 3);
  EXPECT_TRUE(table.consistent);
  const std::string rent = LQM::mydf.acctnames(42).Get();
  EXPECT_EQ(pf::test::readerRow(*w->MonthlyList, 0),
            (std::vector<std::string>{"[x]", "05", "Office rent for March", "Check 101", "042-E", rent, "1,234.56",
                                      "0.00", "-0.05"}));
  EXPECT_EQ(pf::test::readerRow(*w->MonthlyList, 1)[0], "[ ]");
  EXPECT_EQ(pf::test::readerRow(*w->MonthlyList, 2)[2], "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");

  pf::test::click(*w->LeftButton);
  EXPECT_EQ(pf::test::readerTable(*w->MonthlyList).name, "February 2009 - Monthly Transactions");
  EXPECT_EQ(pf::test::readerTable(*w->MonthlyList).rows, 0);
}

TEST_F(MonthlyWindowTest, HeldArrowKeysStepTheMonthAndOtherKeysReachTheList) {
  addmonth();
  add({2, "April", "", 42, 5}, 4);
  MonthlyWindow* w = open();
  w->show();
  pf::test::activate(*w);

  pf::test::pressKey(*w, "Right");  // the arrow itself, held while it is typed
  EXPECT_EQ(LQM::period, 4);
  pf::test::pressKey(*w, "Left");
  EXPECT_EQ(LQM::period, 3);

  // Any key typed while an arrow is held steps, but a letter wins over the arrow.
  pf::test::setKeyState(pf::KeyState{.rightArrow = true});
  pf::test::pressKey(*w, "x");
  EXPECT_EQ(LQM::period, 4);
  LQM::generatethelist(0);
  pf::test::answerQuestion(lq::Host::Answer::No);
  pf::test::pressKey(*w, "d");
  EXPECT_EQ(LQM::period, 4);
  pf::test::setKeyState(std::nullopt);

  // Up and down are not the window's: the list moves its selection.
  LQM::period = 3;
  LQM::doperiodchange(false);
  w->MonthlyList->setFocus();
  w->MonthlyList->setListIndex(0);
  pf::test::pressKey(*w, "Down");
  EXPECT_EQ(LQM::getselecteditem(), 1);
  EXPECT_TRUE(w->RecurButton->enabled());
}

TEST_F(MonthlyWindowTest, SortingFromTheMenuReordersTheListAndWritesTheFile) {
  // Each sort starts from this order.
  auto fill = [] {
    LQM::clearonemonthstuff(LQM::mydf, kShown);
    add({9, "beta", "Visa", 30, 500});
    add({3, "Alpha", "cash", 12, -700});
    add({2, "alpha", "Amex", 7, 200});
    add({1, "Gamma", "Check", 70, 200});
    add({9, "delta", "visa", 20, 500});
  };
  fill();
  struct Case {
    std::int32_t key;
    std::vector<std::string> order;  // comments, top to bottom
  };
  const Case cases[] = {
      {1, {"Gamma", "alpha", "Alpha", "delta", "beta"}},  // day, then account
      {2, {"alpha", "Alpha", "beta", "delta", "Gamma"}},  // comment, one group whatever the case, by day
      {3, {"alpha", "Alpha", "Gamma", "beta", "delta"}},  // payment type without case
      {4, {"alpha", "Alpha", "delta", "beta", "Gamma"}},  // account
      {5, {"Alpha", "Gamma", "alpha", "beta", "delta"}},  // amount, equal amounts by day
      {6, {"alpha", "Alpha", "beta", "delta", "Gamma"}},  // expenses first, each by day
  };
  MonthlyWindow* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    fill();
    LQM::generatethelist(1);
    LQM::sortmonthby(c.key, true, true);
    std::vector<std::string> shown;
    for (const auto& row : rows(*w)) shown.push_back(row.substr(4, row.find("  ", 4) - 4));
    EXPECT_EQ(shown, c.order);
    EXPECT_EQ(LQM::getselecteditem(), -1);
    EXPECT_EQ(w->MonthlyList->scrollPosition(), 0);
  }
  EXPECT_EQ(logcount("Sound: missletter2 50"), 6);
  BigDataFork back;
  back.StringValue(true, written());
  EXPECT_EQ(std::string(back.stuff(LQM::getstuffindex(3, 0)).thecomment().Get()), "alpha");
}

TEST_F(MonthlyWindowTest, ControlsAtTheMinimumSizeSitWhereTheyBelongWithoutOverlap) {
  MonthlyWindow* w = open();
  EXPECT_GE(w->width(), MonthlyWindow::kWidth);  // wider where its rows need it and the screen has room
  EXPECT_EQ(w->height(), MonthlyWindow::kHeight);
  struct Box {
    const char* name;
    pf::Control* c;
    int left, top, width, height;
  };
  auto check = [](const std::vector<Box>& boxes) {
    for (const Box& b : boxes) {
      SCOPED_TRACE(b.name);
      EXPECT_EQ(b.c->left(), b.left);
      EXPECT_EQ(b.c->top(), b.top);
      EXPECT_EQ(b.c->width(), b.width);
      EXPECT_EQ(b.c->height(), b.height);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const pf::Control& a = *boxes[i].c;
        const pf::Control& b = *boxes[j].c;
        const bool apart = a.left() + a.width() <= b.left() || b.left() + b.width() <= a.left() ||
                           a.top() + a.height() <= b.top() || b.top() + b.height() <= a.top();
        EXPECT_TRUE(apart) << boxes[i].name << " overlaps " << boxes[j].name;
      }
  };
  w->setWidth(MonthlyWindow::kMinWidth);
  w->setHeight(MonthlyWindow::kMinHeight);
  // The panel's drawing is wider than the panel: its scroll bar shows under the rows, and the
  // panel grows upwards by the bar's height, which the list gives up.
  const int bar = w->OnTheFlyCanvas->scrollBarHeight();
  EXPECT_GT(bar, 0);
  check({{"MonthlyList", w->MonthlyList, 20, 54, 910, 432 - bar},
         {"OnTheFlyCanvas", w->OnTheFlyCanvas, 20, 498 - bar, 910, 68 + bar},
         {"NewItemButton", w->NewItemButton, 20, 578, 183, 20},
         {"DeleteItemButton", w->DeleteItemButton, 410, 610, 183, 20},
         {"ModifyItemButton", w->ModifyItemButton, 20, 610, 183, 20},
         {"DuplicateItemButton", w->DuplicateItemButton, 215, 578, 183, 20},
         {"AccountsButton", w->AccountsButton, 760, 610, 170, 20},
         {"LeftButton", w->LeftButton, 760, 17, 79, 20},
         {"RightButton", w->RightButton, 851, 17, 79, 20},
         {"RecurButton", w->RecurButton, 215, 610, 183, 20},
         {"MileageButton", w->MileageButton, 621, 610, 127, 20},
         {"BigMonthCanvas", w->BigMonthCanvas, 20, 14, 728, 28},
         {"ClearCheckmarksButton", w->ClearCheckmarksButton, 410, 578, 183, 20}});

  // Taller, the list takes the extra height; the panel and the buttons keep to the bottom.
  w->setHeight(800);
  EXPECT_EQ(w->MonthlyList->height(), 582 - bar);
  EXPECT_EQ(w->OnTheFlyCanvas->top(), 648 - bar);
  EXPECT_EQ(w->OnTheFlyCanvas->height(), 68 + bar);
  EXPECT_EQ(w->NewItemButton->top(), 728);
  EXPECT_EQ(w->AccountsButton->top(), 760);
  EXPECT_EQ(w->LeftButton->top(), 17);

  // It cannot be made smaller than its minimum.
  w->setBounds(w->left(), w->top(), 800, 500);
  EXPECT_EQ(w->width(), MonthlyWindow::kMinWidth);
  EXPECT_EQ(w->height(), MonthlyWindow::kMinHeight);
}

TEST_F(MonthlyWindowTest, EveryFigureOfTheListAndThePanelCanBeScrolledIntoViewAtAnySize) {
  struct Case {
    int width, fontSize;
    bool keepsSize;  // the rows fit at the preference's size
  };
  const Case cases[] = {{MonthlyWindow::kWidth, 15, false}, {MonthlyWindow::kMinWidth, 15, false}, {2400, 15, true},
                        {MonthlyWindow::kWidth, 24, false}, {MonthlyWindow::kMinWidth, 24, false}, {2400, 24, false}};
  LQM::mydf.acctnames(70).Set("Consulting and other fees");
  addmonth();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " wide, list font " << c.fontSize);
    LQM::ps.setMonthlyListFontSize(c.fontSize);
    MonthlyWindow* w = open();
    w->setWidth(c.width);
    pf::test::processEvents();
    pf::ListBox& list = *w->MonthlyList;

    // The row, its amount and both taxes included, fits its column; what the list cannot show at
    // once it scrolls to.
    const double rowText = pf::measureText(list.textFont(), list.shownTextSize(), false, list.cell(1, 0));
    const pf::test::Rect cell = pf::test::cellRect(list, 1, 0), seen = pf::test::rowArea(list);
    EXPECT_GT(cell.width, rowText);
    EXPECT_GE(list.horizontalScrollRange(), cell.width - seen.width);
    EXPECT_EQ(list.horizontalScrollRange() > 0, cell.width > seen.width);
    // The text is drawn at the preference's size where the rows fit at it, else smaller so that
    // they fit, the amount and both taxes in view, but never more than a fifth smaller: past that
    // the list scrolls sideways.
    EXPECT_EQ(list.shownTextSize() == c.fontSize, c.keepsSize) << list.shownTextSize();
    const double least = std::ceil(0.8 * c.fontSize);
    EXPECT_GE(list.shownTextSize(), least);
    if (list.shownTextSize() > least) {
      EXPECT_EQ(list.horizontalScrollRange(), 0);
    }

    // The panel's lines and rules fit its drawing, which scrolls when the panel is narrower.
    const int panel = w->OnTheFlyCanvas->contentWidth();
    for (const std::string& line : LQM::ontheflylines())
      EXPECT_GE(panel, 10 + pf::measureText("Courier", 15, false, line));
    EXPECT_EQ(w->OnTheFlyCanvas->scrollRange(), std::max(0, panel - w->OnTheFlyCanvas->width()));
    w->close();
    pf::test::processEvents();
  }
}

// The running-totals panel keeps its three rows whole: while its scroll bar shows, the panel is
// taller by the bar, so the drawing above the bar keeps the layout's height; wide enough for the
// drawing, the panel and the list are as the layout has them.
TEST_F(MonthlyWindowTest, ThePanelsScrollBarLiesUnderItsRowsNeverOverThem) {
  addmonth();
  MonthlyWindow* w = open();
  w->show();
  int drawnHeight = 0;
  w->OnTheFlyCanvas->Paint = [&](pf::Graphics& g) {
    drawnHeight = static_cast<int>(g.height());
    w->OnTheFlyCanvas_Paint(g);
  };
  const struct {
    int width;
    bool bar;
  } cases[] = {{MonthlyWindow::kMinWidth, true}, {2400, false}, {MonthlyWindow::kMinWidth, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    w->setBounds(w->left(), w->top(), c.width, 700);
    pf::test::processEvents();
    const int bar = w->OnTheFlyCanvas->scrollBarHeight();
    EXPECT_EQ(bar > 0, c.bar);
    w->OnTheFlyCanvas->refresh();
    EXPECT_EQ(drawnHeight, 68);
    EXPECT_EQ(w->OnTheFlyCanvas->height(), 68 + bar);
    EXPECT_EQ(w->OnTheFlyCanvas->top() + w->OnTheFlyCanvas->height(), 700 - 84) << "the bottom stays";
    EXPECT_EQ(w->MonthlyList->top() + w->MonthlyList->height() + 12, w->OnTheFlyCanvas->top());
  }
}

TEST_F(MonthlyWindowTest, OpenAppliesTheStoredPlacementWholeAndTheListFont) {
  LQM::ps.setFixedWidthFontName("Nimbus Mono PS");
  LQM::ps.setMonthlyListFontSize(12);
  LQM::ps.setMonthlyWindowLeft(0);
  LQM::ps.setMonthlyWindowTop(0);
  LQM::ps.setMonthlyWindowWidth(1100);
  LQM::ps.setMonthlyWindowHeight(720);
  MonthlyWindow* w = MonthlyWindow::Instance();
  EXPECT_FALSE(w->visible());
  EXPECT_EQ(w->left(), 0);
  EXPECT_EQ(w->top(), 0);
  EXPECT_EQ(w->width(), 1100);
  EXPECT_EQ(w->height(), 720);
  EXPECT_EQ(w->MonthlyList->width(), 1060);
  EXPECT_EQ(w->MonthlyList->textFont(), "Nimbus Mono PS");
  EXPECT_EQ(w->MonthlyList->textSize(), 12);
}

TEST_F(MonthlyWindowTest, ItemButtonsRebuildTheListThroughTheWindow) {
  closeEntryDialogs();
  addmonth();
  at(2).checkmarkflag() = 1;
  MonthlyWindow* w = open();

  // Clear Checkmarks unticks the boxes in place: the selection stays, the file is written.
  w->MonthlyList->setListIndex(1);
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  w->ClearCheckmarksButton->push();
  EXPECT_EQ(checks(*w), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(at(0).checkmarkflag(), 0);
  EXPECT_EQ(LQM::getselecteditem(), 1);
  EXPECT_FALSE(w->ClearCheckmarksButton->enabled());
  EXPECT_EQ(written().size(), BigDataFork::kSize);

  // Delete leaves the row that took the deleted one's place selected.
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  w->DeleteItemButton->push();
  EXPECT_EQ(rows(*w).size(), 2u);
  EXPECT_EQ(LQM::getselecteditem(), 1);
  EXPECT_EQ(w->MonthlyList->cell(1, 0).substr(0, 6), "31  AB");
  EXPECT_EQ(logcount("Sound: deletesound 50"), 1);

  // A double-click on a selected row modifies it; with none selected nothing opens.
  LQM::ModifyFlag = false;
  w->MonthlyList->DoubleClick();
  EXPECT_TRUE(LQM::ModifyFlag);
  LQM::ModifyFlag = false;
  w->MonthlyList->setListIndex(-1);
  w->MonthlyList->DoubleClick();
  EXPECT_FALSE(LQM::ModifyFlag);
  EXPECT_EQ(entryDialogsShown, 1);  // only the double-click on a selected row
}

TEST_F(MonthlyWindowTest, SortingAllMonthsComesBackToTheShownMonth) {
  add({9, "late", "", 42, 1}, 2);
  add({1, "early", "", 42, 1}, 2);
  add({20, "March later", "", 42, 1});
  add({4, "March sooner", "", 42, 1});
  MonthlyWindow* w = open();
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  LQM::sortmonthby(1, true, true, true);
  EXPECT_EQ(LQM::period, 3);
  EXPECT_EQ(w->title(), "Acme Tools  March 2009  (Acme-Books-2009.LQ8)");
  EXPECT_EQ(w->MonthlyList->cell(0, 0).substr(0, 16), "04  March sooner");
  EXPECT_EQ(LQM::getselecteditem(), -1);
  EXPECT_EQ(std::string(at(0, 2).thecomment().Get()), "early");
}

}  // namespace
