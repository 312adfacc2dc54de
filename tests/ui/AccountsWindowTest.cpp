// The accounts dialog over an open document: its rows, buttons, period arrows and keys, Configure
// and Delete with what they write, the listing's files and print-out, and the bar charts.
#include "core/FileWriter.h"
#include "core/LQMDocument.h"
#include "setup/AccountsWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/AccountSetup.h"
#include "core/ReportAccountCharts.h"
#include "core/ReportAccounts.h"
#include "core/ReportSearch.h"
#include "platform/Grab.h"
#include "platform/PrintTest.h"
#include "platform/RecordingGraphics.h"
#include "platform/System.h"
#include "platform/TestProbe.h"
#include "platform/TextField.h"
#include "setup/ConfigureAccountWindow.h"
#include "support/PdfWords.h"
#include "tests/ui/LedgerWindowFixture.h"
#include "tests/ui/ShellFixture.h"

namespace {

class AccountsWindowTest : public LedgerWindowTest {
 protected:
  static constexpr int kRent = 42, kConsulting = 70, kUnnamed = 5;

  void SetUp() override {
    LedgerWindowTest::SetUp();
    LQM::ps.setSoundEffects(1);
    LQM::mydf.thebudget(kRent) = 150000;
    add({5, "Office rent", "Check 101", kRent, 100000}, 2);
    add({6, "Office rent", "Check 102", kRent, 123456});
    add({7, "Consulting fee", "", kConsulting, 50000});
    post(2, {{kRent, 100000}});
    post(3, {{kRent, 123456}, {kConsulting, 50000}});
  }

  // Period p's totals as saving the month leaves them: the accounts given, the computed rows
  // from them.
  static void post(int p, std::initializer_list<std::pair<int, std::int64_t>> accounts) {
    std::array<std::int64_t, 108> t{};
    for (const auto& [row, cents] : accounts) t[static_cast<std::size_t>(row)] = cents;
    LQM::computesubtotals(t);
    for (int row = 0; row < 108; ++row)
      LQM::mydf.currtotals(LQM::getctindex(p, row)) = static_cast<std::int32_t>(t[static_cast<std::size_t>(row)]);
  }

  // The main window open at March, and the accounts dialog shown over it (not modally, so the
  // test can act on it between events).
  AccountsWindow* openaccounts() {
    main = open();
    AccountsWindow* w = AccountsWindow::Instance();
    w->show();
    pf::test::activate(*w);
    return w;
  }
  static std::vector<std::string> rows(const AccountsWindow& w) {
    std::vector<std::string> out;
    for (int r = 0; r < w.AccountsList->listCount(); ++r) out.push_back(w.AccountsList->cell(r, 0));
    return out;
  }
  // An arrow key pressed, held down while its key event arrives.
  static void pressarrow(AccountsWindow& w, const std::string& key) {
    pf::test::setKeyState(pf::KeyState{.leftArrow = key == "Left", .rightArrow = key == "Right"});
    pf::test::pressKey(w, key);
    pf::test::setKeyState(std::nullopt);
  }
  static void expectbuttons(const AccountsWindow& w, bool configure, bool remove) {
    EXPECT_EQ(w.ConfigureButton->enabled(), configure);
    EXPECT_EQ(w.DeleteButton->enabled(), remove);
  }

  MonthlyWindow* main = nullptr;
};

// A reader reviewing the list by mouse finds each cell, and each column's heading, where its own
// text stands, one after the other across the row: an account's cells side by side, none over
// another (a heading such as "ACCOUNT#/NAME" runs on over the next column's place).
TEST_F(AccountsWindowTest, EachCellAndHeadingOfTheListHasItsOwnExtent) {
  AccountsWindow* w = openaccounts();
  pf::test::processEvents();
  for (const int row : {-1, kRent}) {
    SCOPED_TRACE(row);
    const std::vector<pf::test::Rect> cells = pf::test::readerRowExtents(*w->AccountsList, row);
    ASSERT_GT(cells.size(), 2u);
    for (std::size_t c = 1; c < cells.size(); ++c) {
      EXPECT_GT(cells[c].width, 0) << c;
      EXPECT_GT(cells[c].left, cells[c - 1].left) << c;
      if (row >= 0) {
        EXPECT_GT(cells[c].left, cells[c - 1].right()) << c;
      }
      EXPECT_EQ(cells[c].top, cells[0].top) << c;
    }
  }
}

TEST_F(AccountsWindowTest, OpensAtTheMainWindowsPeriodWithEveryChartRow) {
  AccountsWindow* w = openaccounts();
  EXPECT_EQ(LQM::adperiod, 3);
  EXPECT_EQ(w->title(), "Accounts Dialog - March 2009");
  EXPECT_EQ(w->width(), AccountsWindow::kWidth);
  EXPECT_EQ(w->AccountsList->heading(0), LQM::kAccountsHeading);
  const std::vector<std::string> r = rows(*w);
  ASSERT_EQ(r.size(), 108u);
  EXPECT_EQ(r[0], "======>DEDUCTIBLE EXPENSES 01-50");
  EXPECT_EQ(r[52], "");
  EXPECT_EQ(r[80], "======>NON-TAX INCOME 81-90");
  // A reader hears a heading row whole, an account's row cut into its columns.
  const std::vector<std::string> heading = pf::test::readerRow(*w->AccountsList, 0);
  ASSERT_FALSE(heading.empty());
  EXPECT_EQ(heading[0], "DEDUCTIBLE EXPENSES 01-50");  // without the rule it is drawn with
  EXPECT_TRUE(std::all_of(heading.begin() + 1, heading.end(), [](const std::string& c) { return c.empty(); }));
  EXPECT_EQ(pf::test::readerRow(*w->AccountsList, kRent)[1], "Rent");
  EXPECT_EQ(r[kRent],
            "042  Rent                         1,500.00          1,234.56   100.00%        2,234.56   100.00%");
  EXPECT_EQ(r[51], "051  DEDUCTIBLE  SUBTOTAL                           1,234.56   100.00%        2,234.56   100.00%");
  EXPECT_EQ(r[kConsulting],
            "070  Consulting                       0.00            500.00   100.00%          500.00   100.00%");
  EXPECT_EQ(r[101], "101  ----------                               ");
  EXPECT_EQ(w->AccountsList->textFont(), "Courier");
  EXPECT_EQ(w->AccountsList->textSize(), LQM::ps.AccountsListFontSize());

  EXPECT_EQ(w->AccountsList->listIndex(), -1);
  EXPECT_EQ(w->theselecteditem, -1);
  expectbuttons(*w, false, false);
  EXPECT_TRUE(w->PrintButton->enabled());
  EXPECT_TRUE(w->SaveAsTextButton->enabled());
  EXPECT_TRUE(w->ExportButton->enabled());
  EXPECT_TRUE(w->LeftButton->enabled());
  EXPECT_TRUE(w->RightButton->enabled());
  EXPECT_EQ(logcount("Sound: ScoreClick 25"), 0);
  // The totals are those through the shown period while the dialog is open.
  EXPECT_EQ(LQM::totals[kRent], 223456);
}

TEST_F(AccountsWindowTest, SelectionEnablesConfigureAndDeleteByTheKindOfRow) {
  LQM::mydf.acctnames(6).Set("  ");  // blanks are a name
  AccountsWindow* w = openaccounts();
  const struct {
    int row;
    bool configure, remove;
  } cases[] = {
      {kRent, true, true}, {kUnnamed, true, false}, {6, true, true},     {0, false, false},
      {52, false, false},  {51, false, false},      {107, false, false}, {-1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    w->AccountsList->setListIndex(c.row);
    EXPECT_EQ(w->theselecteditem, c.row);
    expectbuttons(*w, c.configure, c.remove);
  }
}

TEST_F(AccountsWindowTest, ArrowsStepAndClampTheShownPeriodButNeverTheMainOne) {
  AccountsWindow* w = openaccounts();
  w->AccountsList->setListIndex(kRent);
  w->LeftButton->push();
  EXPECT_EQ(LQM::adperiod, 2);
  EXPECT_EQ(w->title(), "Accounts Dialog - February 2009");
  EXPECT_EQ(w->AccountsList->cell(kRent, 0).substr(46, 14), "      1,000.00");
  EXPECT_EQ(w->AccountsList->listIndex(), kRent);  // the selection survives the rebuild
  EXPECT_EQ(w->theselecteditem, kRent);
  EXPECT_EQ(logcount("Sound: ScoreClick 25"), 1);
  w->LeftButton->push();
  EXPECT_EQ(LQM::adperiod, 1);
  EXPECT_FALSE(w->LeftButton->enabled());
  EXPECT_TRUE(w->RightButton->enabled());
  // A disabled arrow and the held arrow key both stop at the year's first month.
  w->LeftButton_Action();
  EXPECT_EQ(LQM::adperiod, 1);
  pressarrow(*w, "Left");
  EXPECT_EQ(LQM::adperiod, 1);

  LQM::ps.setSoundEffects(0);
  for (int i = 0; i < 14; ++i) w->RightButton_Action();
  EXPECT_EQ(LQM::adperiod, 12);
  EXPECT_FALSE(w->RightButton->enabled());
  EXPECT_EQ(logcount("Sound: ScoreClick 25"), 3);  // none while sound effects are off
  pressarrow(*w, "Right");
  EXPECT_EQ(LQM::adperiod, 12);
  pressarrow(*w, "Left");
  EXPECT_EQ(LQM::adperiod, 11);
  EXPECT_EQ(LQM::period, 3);

  // Closing brings the totals back to the main window's period and stores the placement.
  w->setBounds(70, 80, 1000, 720);
  pf::test::pressKey(*w, "Escape");
  EXPECT_EQ(pf::existing<AccountsWindow>(), nullptr);
  EXPECT_EQ(LQM::totals[kRent], 223456);
  EXPECT_EQ(LQM::period, 3);
  const lq::Placement p = LQM::ps.placement(lq::PrefWindow::AccountsWindow);
  EXPECT_EQ(p.left, 70);
  EXPECT_EQ(p.width, 1000);
  EXPECT_EQ(p.height, 720);
}

TEST_F(AccountsWindowTest, TheAccountsButtonAndItsKeyOpenTheDialogAtItsStoredPlace) {
  main = open();
  LQM::ps.setPlacement(lq::PrefWindow::AccountsWindow, {90, 100, 980, 710});
  int shown = 0;
  auto driver = [&](pf::Window& win) {
    auto* w = dynamic_cast<AccountsWindow*>(&win);
    ASSERT_NE(w, nullptr);
    ++shown;
    EXPECT_EQ(w->left(), 90);
    EXPECT_EQ(w->width(), 980);
    EXPECT_EQ(w->title(), "Accounts Dialog - March 2009");
    w->OKButton->push();
  };
  pf::test::setModalDriver(driver);
  main->AccountsButton->push();
  pf::test::activate(*main);
  pf::test::pressKey(*main, "k");
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(pf::existing<AccountsWindow>(), nullptr);
}

TEST_F(AccountsWindowTest, DeleteRefusesAnAccountInUseAndEmptiesAnUnusedOne) {
  AccountsWindow* w = openaccounts();
  // Rent is used in February, not only in the shown month.
  w->AccountsList->setListIndex(kRent);
  pf::test::answerMessageBox();
  w->DeleteButton->push();
  EXPECT_EQ(pf::test::beeps(), 1);
  EXPECT_EQ(logcount("MsgBox: " + LQM::kAccountInUseMessage), 1);
  EXPECT_EQ(LQM::mydf.acctnames(kRent).Get(), "Rent");
  EXPECT_EQ(written(), "");

  // Asked and answered No: nothing changes.
  LQM::mydf.acctnames(9).Set("Heat");
  LQM::mydf.thebudget(9) = 2500;
  w->AccountsList->setListIndex(9);
  pf::test::answerQuestion(lq::Host::Answer::No);
  w->DeleteButton->push();
  EXPECT_EQ(LQM::mydf.acctnames(9).Get(), "Heat");
  EXPECT_EQ(written(), "");

  pf::test::answerQuestion(lq::Host::Answer::Yes);
  w->DeleteButton->push();
  BigDataFork df;
  df.StringValue(true, written());
  EXPECT_EQ(df.acctnames(9).GetBytes(), "");
  EXPECT_EQ(df.thebudget(9), 0);
  EXPECT_EQ(written(), LQM::mydf.StringValue(true));
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(w->AccountsList->listIndex(), 9);
  EXPECT_EQ(w->AccountsList->cell(9, 0).substr(0, 46), "009                                   0.00    ");
  expectbuttons(*w, true, false);

  // A structural row is never deleted, whatever pushes Delete.
  w->AccountsList->setListIndex(51);
  w->DeleteButton_Action();
  EXPECT_EQ(pf::test::beeps(), 2);
  EXPECT_EQ(LQM::mydf.acctnames(51).Get(), "DEDUCTIBLE  SUBTOTAL");
}

TEST_F(AccountsWindowTest, ConfigureChecksTheFieldsAndSavesNameAndBudgetToTheFile) {
  AccountsWindow* w = openaccounts();
  w->AccountsList->setListIndex(kUnnamed);
  pf::test::onModal([](pf::Window& win) {
    auto* c = dynamic_cast<ConfigureAccountWindow*>(&win);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->title(), "Configure Account Dialog");
    EXPECT_EQ(c->theselectedaccount, kUnnamed);
    // The dialog names the account by its number, and says that it has no name yet.
    EXPECT_EQ(c->AccountTypeText->text(), "005 - Deductible Expense");
    EXPECT_EQ(c->CurrentAccountNameText->text(), "(none: this account is not in use yet)");
    EXPECT_EQ(c->ChangeToText->text(), "");
    EXPECT_EQ(c->BudgetText->text(), "0.00");
    const std::string below =
        "Error: The budget \"-1\" is out of range: budgets run from 0.00 to 999,999.99. Please fix.";
    const std::string above =
        "Error: The budget \"1000000\" is out of range: budgets run from 0.00 to 999,999.99. Please fix.";
    const struct {
      const char* name;
      const char* budget;
      const std::string& message;
      pf::TextField* field;
    } refusals[] = {
        {"   ", "-1", LQM::kBlankAccountNameMessage, c->ChangeToText},
        {"Shipping", "-1", below, c->BudgetText},
        {"Shipping", "1000000", above, c->BudgetText},
    };
    for (const auto& r : refusals) {
      SCOPED_TRACE(r.name + std::string("/") + r.budget);
      c->ChangeToText->setText(r.name);
      c->BudgetText->setText(r.budget);
      pf::test::answerMessageBox();
      c->SaveButton->push();
      EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + r.message);
      EXPECT_FALSE(c->isClosed());
      EXPECT_EQ(r.field->selLength(), static_cast<int>(r.field->text().size()));
    }
    c->ChangeToText->setText(" Shipping ");
    c->BudgetText->setText("999999.99");
    c->SaveButton->push();
    EXPECT_TRUE(c->isClosed());
  });
  w->ConfigureButton->push();
  BigDataFork df;
  df.StringValue(true, written());
  EXPECT_EQ(df.acctnames(kUnnamed).Get(), " Shipping ");
  EXPECT_EQ(df.thebudget(kUnnamed), 99999999);
  EXPECT_EQ(w->AccountsList->listIndex(), kUnnamed);
  EXPECT_EQ(w->AccountsList->cell(kUnnamed, 0).substr(0, 42), "005   Shipping                  999,999.99");
  expectbuttons(*w, true, true);

  // Cancel writes nothing; the warning shows its note and leaves the fields alone.
  std::remove(LQM::thedocfolderitem.c_str());
  pf::test::onModal([](pf::Window& win) {
    auto* c = dynamic_cast<ConfigureAccountWindow*>(&win);
    c->ChangeToText->setText("Laundry");
    pf::test::answerMessageBox();
    c->WarningButton->push();
    EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + LQM::kConfigureWarningMessage);
    EXPECT_EQ(c->ChangeToText->text(), "Laundry");
    c->CancelButton->push();
  });
  w->ConfigureButton->setFocus();  // the list would take the letter as a name typed
  pf::test::pressKey(*w, "c");
  EXPECT_EQ(written(), "");
  EXPECT_EQ(LQM::mydf.acctnames(kUnnamed).Get(), " Shipping ");

  // On a heading Configure does nothing but beep, also when its handler is called directly, and
  // the configure dialog itself refuses to open over a row that is no account.
  w->AccountsList->setListIndex(0);
  w->ConfigureButton_Action();
  EXPECT_EQ(pf::test::beeps(), 1);
  // The dialog closes in its own opening, and is gone once Instance returns.
  ConfigureAccountWindow::Instance();
  EXPECT_EQ(pf::test::beeps(), 2);
  EXPECT_EQ(pf::existing<ConfigureAccountWindow>(), nullptr);
}

// A name typed in the list finds its account and the list keeps every letter of it: "c" opens no
// Configure dialog there (an unasked dialog would fail the test), and the window's letter still
// acts from its buttons.
TEST_F(AccountsWindowTest, LettersTypedInTheListFindTheAccountByItsName) {
  AccountsWindow* w = openaccounts();
  ASSERT_TRUE(w->AccountsList->hasFocus());
  const struct {
    const char* typed;
    int row;
  } cases[] = {{"c", 4},   // Car Expenses
               {"cc", 6},  // the same letter again: Computer Expenses
               {"Con", kConsulting},
               {"rent", 19},  // Rent/Mortgage
               {"rent ", kRent},
               {"042", kRent}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    pf::test::pressKey(*w->AccountsList, "Home");  // a key that ends the name typed before
    w->AccountsList->setListIndex(-1);
    pf::test::typeText(*w->AccountsList, c.typed);
    EXPECT_EQ(w->AccountsList->listIndex(), c.row);
    EXPECT_EQ(w->theselecteditem, c.row);
  }
  EXPECT_EQ(pf::existing<ConfigureAccountWindow>(), nullptr);

  bool configured = false;
  pf::test::onModal([&](pf::Window& win) {
    configured = dynamic_cast<ConfigureAccountWindow*>(&win) != nullptr;
    win.close();
  });
  w->OKButton->setFocus();
  pf::test::pressKey(*w, "c");
  EXPECT_TRUE(configured);
}

TEST_F(AccountsWindowTest, SaveExportAndPrintTheListingOfTheShownPeriod) {
  LQM::mydf.acctnames(kUnnamed).Set("");
  AccountsWindow* w = openaccounts();
  w->LeftButton->push();
  w->LeftButton->setFocus();  // the window's letters act from anywhere but the list
  const std::string text = lq::childPath(dir, "accounts.txt"), tabbed = lq::childPath(dir, "accounts-tabs.txt");
  pf::test::answerSaveChooser(text);
  pf::test::pressKey(*w, "S");
  pf::test::answerSaveChooser(tabbed);
  pf::test::pressKey(*w, "e");
  const std::string today = LQM::todaydatestr();
  std::string expected;
  for (const auto& line : LQM::accountslistinglines(0, today)) expected += line + "\n";
  EXPECT_EQ(lq::readWholeFile(text, 1000000).value_or(""), expected);
  EXPECT_EQ(expected.substr(0, expected.find('\n')),
            "Accounts Listing:  February 2009 - Acme Tools 2009, Date: " + today);
  std::string exported;
  for (const auto& line : LQM::accountslistinglines(1, today)) exported += line + "\n";
  EXPECT_EQ(lq::readWholeFile(tabbed, 1000000).value_or(""), exported);

  // The open document's own file is refused with a beep and a message.
  ASSERT_TRUE(lq::writeFileWhole(LQM::thedocfolderitem, "the books"));
  ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
  pf::test::answerSaveChooser(LQM::thedocfolderitem);
  pf::test::answerMessageBox();
  w->SaveAsTextButton->push();
  EXPECT_EQ(pf::test::beeps(), 1);
  EXPECT_EQ(written(), "the books");
  LQM::unlockdocument();

  // Printed at a size that needs three pages: each starts with the top line and the heading.
  LQM::ps.setAccountsListPrintFontSize(12);
  const char* keep = std::getenv("LQ_SCREENSHOT_DIR");  // the pages kept there to be looked at
  const std::string pdf = lq::childPath(keep ? keep : dir, "accounts-listing.pdf");
  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(pdf);
  pf::test::pressKey(*w, "p");
  const auto pages = pdftest::pagesOf(pdf);
  ASSERT_GE(pages.size(), 2u);
  int rowsprinted = 0;
  for (const auto& page : pages) {
    const pdftest::Word* top = pdftest::findWord(page, "Listing:");
    const pdftest::Word* heading = pdftest::findWord(page, "ACCOUNT#/NAME");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(heading, nullptr);
    EXPECT_LT(top->yMax, heading->yMin);
    for (const auto& word : page.words) {
      rowsprinted += word.text.size() == 3 && std::all_of(word.text.begin(), word.text.end(), ::isdigit) &&
                     word.xMin < heading->xMin + 1;
      EXPECT_LT(word.yMax, page.height);
    }
  }
  EXPECT_EQ(rowsprinted, 108);
  EXPECT_EQ(pdftest::findWord(pages.front(), "042")->text, "042");
}

TEST_F(AccountsWindowTest, ChartsOfTheSelectedRowOnTheCanvases) {
  AccountsWindow* w = openaccounts();
  auto chart = [](int cumulative) {
    pf::RecordingGraphics g(430, 100);
    LQM::drawtheaccountgraphs(cumulative, g);
    return g.calls();
  };
  auto count = [](const std::vector<pf::DrawCall>& calls, pf::DrawCall::Kind kind, std::uint32_t color) {
    return std::count_if(calls.begin(), calls.end(),
                         [&](const pf::DrawCall& c) { return c.kind == kind && c.color == color; });
  };
  using Kind = pf::DrawCall::Kind;

  // No row: the frame alone, black on the chart's own white.
  auto none = chart(0);
  ASSERT_EQ(none.size(), 4u);
  EXPECT_EQ(none[0].kind, Kind::Fill);
  EXPECT_EQ(none[0].color, 0xFFFFFFu);
  for (std::size_t i = 1; i < none.size(); ++i) EXPECT_EQ(none[i].color, 0x000000u);

  // Rent, with a budget, in March: three monthly bars (nothing in January), the level line blue.
  w->AccountsList->setListIndex(kRent);
  auto monthly = chart(0);
  EXPECT_EQ(count(monthly, Kind::Fill, LQM::kChartGreen), 3);
  EXPECT_EQ(count(monthly, Kind::Fill, LQM::kChartRed), 0);
  EXPECT_EQ(count(monthly, Kind::Line, LQM::kChartBlue), 1);
  EXPECT_EQ(monthly[4].text, "Monthly Totals - Acct#:042 - Rent");
  EXPECT_EQ(monthly[4].color, 0x000000u);
  EXPECT_EQ(count(chart(1), Kind::Line, LQM::kChartBlue), 3);

  // Without a budget there is no mark; a negative month is drawn red.
  LQM::mydf.thebudget(kRent) = 0;
  LQM::mydf.currtotals(LQM::getctindex(1, kRent)) = -5000;
  auto negative = chart(0);
  EXPECT_EQ(count(negative, Kind::Line, LQM::kChartBlue), 0);
  EXPECT_EQ(count(negative, Kind::Fill, LQM::kChartRed), 1);
  EXPECT_EQ(count(negative, Kind::Fill, LQM::kChartGreen), 2);

  // A section heading: one bar per account of the section.
  w->AccountsList->setListIndex(67);
  EXPECT_EQ(count(chart(0), Kind::Fill, LQM::kChartGreen) + count(chart(0), Kind::Fill, LQM::kChartRed), 10);
}

TEST_F(AccountsWindowTest, Screenshot) {
  const char* env = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string folder = env ? env : dir;
  LQM::mydf.currtotals(LQM::getctindex(1, kRent)) = -40000;
  LQM::mydf.currtotals(LQM::getctindex(2, kRent)) = 100000;
  AccountsWindow* w = openaccounts();
  w->AccountsList->setListIndex(kRent);
  pf::test::processEvents();
  EXPECT_TRUE(pf::grabToPng(*w->frameWidget(), folder + "/accounts-dialog.png"));
  const pf::test::Picture monthly = pf::test::grab(*w->MonthTotalsCanvas);
  EXPECT_GT(monthly.colours(0, 0, monthly.width, monthly.height), 3);
}

using AccountsMenuTest = ShellTest;

TEST_F(AccountsMenuTest, TheUtilityMenusAccountsCommandOpensTheDialog) {
  LQM::theboxmodflag = false;  // no check mark is waiting to be written when the main window closes
  openDocument(1, 2009, 4);
  showMainWindow();
  int shown = 0;
  pf::test::onModal([&](pf::Window& w) {
    ++shown;
    EXPECT_EQ(w.title(), "Accounts Dialog - April 2009");
    w.close();
  });
  pf::test::openMenu("UtilityMenu");
  EXPECT_TRUE(pf::test::clickMenuItem("AccountsItem"));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(LQM::period, 4);
}

}  // namespace
