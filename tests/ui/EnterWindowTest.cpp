// The entry dialog driven as the user drives it: typing, keys, clicks and Save, with the
// document file checked byte by byte where an entry is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AccountChooser.h"
#include "core/EntryDialog.h"
#include "core/EntryFilters.h"
#include "core/MacRoman.h"
#include "entry/ChooseAccount.h"
#include "ledger/MonthlyWindow.h"
#include "platform/RecordingGraphics.h"
#include "platform/TestProbe.h"
#include "tests/ui/AccountNumberTyping.h"
#include "tests/ui/EntryWindowFixture.h"

namespace {

using EnterWindowTest = EntryWindowTest;

std::string lastLogLine() {
  const auto& lines = pf::test::logLines();
  return lines.empty() ? "" : lines.back();
}

TEST_F(EnterWindowTest, NewEntryTypedAndSavedLandsInThePeriodsFirstSlotOfTheFile) {
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    pf::test::processEvents();
    EXPECT_EQ(w.title(), "Enter New Expense or Income Item Dialog");
    EXPECT_EQ(w.TaskText->text(), "Task: Enter a new Expense or Income Item in the Current Month");
    EXPECT_EQ(w.SaveButton->caption(), "Save");
    EXPECT_EQ(w.Tax1PromptText->text(), "Tax#1 (GST) Amount:");
    EXPECT_TRUE(w.DayText->hasFocus());
    EXPECT_EQ(w.HintText->text(), LQM::kDayHint);
    EXPECT_FALSE(w.SaveButton->enabled());
    pf::test::typeText(w, "12");
    pf::test::pressKey(w, "Tab");
    EXPECT_TRUE(w.CommentCombo->hasFocus());
    pf::test::typeText(w, "Office chairs");
    pf::test::pressKey(w, "Tab");
    pf::test::typeText(w, "Chk#101");
    pf::test::pressKey(w, "Tab");
    EXPECT_TRUE(w.AccountNumText->hasFocus());
    EXPECT_FALSE(w.SaveButton->enabled());  // no account yet
    pf::test::typeText(w, "16");
    EXPECT_EQ(w.AccountNameText->text(), "Office Supplies");
    EXPECT_TRUE(w.SaveButton->enabled());
    pf::test::pressKey(w, "Tab");
    pf::test::typeText(w, "250");
    pf::test::pressKey(w, "Tab");
    pf::test::typeText(w, "12.5");
    EXPECT_EQ(w.CalcTotalText->text(), "262.50");
    pf::test::pressKey(w, "Return");
  });
  LQM::openentrywindow(false, -1);

  EXPECT_EQ(pf::existing<EnterWindow>(), nullptr);
  EXPECT_EQ(LQM::numentries, 1);
  EXPECT_EQ(listed, std::vector<std::int32_t>{0});
  EXPECT_EQ(LQM::lastsavedday, 12);
  EXPECT_EQ(LQM::ps.EnterWindowWidth(), 700);  // the placement is stored on closing
  const std::string image = fileimage();
  ASSERT_EQ(image.size(), 1600000u);
  const std::size_t e = entryoffset(4, 0);
  EXPECT_EQ(e, 18481u + 3000u * 100u);
  EXPECT_EQ(i32at(image, e + 0), 12);
  EXPECT_EQ(i32at(image, e + 4), 1);  // expense
  EXPECT_EQ(textat(image, e + 8, 50), "Office chairs");
  EXPECT_EQ(textat(image, e + 58, 10), "Chk#101");
  EXPECT_EQ(i32at(image, e + 68), 16);
  EXPECT_EQ(i32at(image, e + 72), 25000);
  EXPECT_EQ(i32at(image, e + 76), 1250);
  EXPECT_EQ(i32at(image, e + 80), 0);
  EXPECT_EQ(image[e + 84], 0);                        // unchecked
  EXPECT_EQ(i32at(image, entryoffset(4, 1) + 4), 0);  // the next slot stays free
  // The period's totals were rebuilt into the file: account 16 of April.
  EXPECT_EQ(i32at(image, 2352 + ((4 - 1) * 108 + 16) * 4), 25000);
  // The entry is remembered for the comment list.
  EXPECT_EQ(i32at(image, 17968), 1);
  EXPECT_EQ(textat(image, 7968 + 8, 50), "Office chairs");
  EXPECT_EQ(i32at(image, 7968 + 68), 16);
}

// A screen reader names each field by the label beside it or above it, and the dialog as a dialog;
// Tab goes through the fields as they stand, then the tax buttons, the check box, Save and Cancel.
TEST_F(EnterWindowTest, AScreenReaderNamesEveryFieldAndTabFollowsTheLayout) {
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    EXPECT_EQ(pf::test::accessibleRole(w), "Dialog");
    const struct {
      pf::Control* field;
      const char* name;
    } fields[] = {{w.DayText, "Day"},
                  {w.CommentCombo, "Transaction Comment/Description"},
                  {w.CheckNumCombo, "PaymentType"},
                  {w.AccountNumText, "Account#"},
                  {w.AmountText, "Item Amount"},
                  {w.Tax1Text, "Tax#1 (GST) Amount"},
                  {w.Tax2Text, "Tax#2 (PST) Amount"}};
    for (const auto& f : fields) EXPECT_EQ(pf::test::accessibleName(*f.field), f.name);
    EXPECT_EQ(pf::test::accessibleName(*w.TaxIncludedCheckBox), w.TaxIncludedCheckBox->caption());

    // Tab passes by the buttons disabled until there is something to work out or save.
    w.DayText->setFocus();
    std::vector<pf::Control*> order{
        w.CommentCombo, w.CheckNumCombo, w.AccountNumText, w.AmountText,          w.Tax1Text,   w.Tax2Text,
        w.TaxButton1,   w.TaxButton2,    w.TaxButton,      w.TaxIncludedCheckBox, w.SaveButton, w.CancelButton};
    std::erase_if(order, [](const pf::Control* c) { return !c->enabled(); });
    order.push_back(w.DayText);
    for (std::size_t i = 0; i < order.size(); ++i) {
      pf::test::pressKey(w, "Tab");
      EXPECT_TRUE(order[i]->hasFocus()) << "stop " << i + 1;
    }
    w.CancelButton->push();
  });
  LQM::openentrywindow(false, -1);
}

// The values the dialog fills in are heard named by their captions, and passed by while empty.
TEST_F(EnterWindowTest, FilledInValuesAreNamedByTheirCaptions) {
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    EXPECT_TRUE(pf::test::hiddenFromReader(*w.AccountNameText));
    EXPECT_EQ(pf::test::labelledBy(*w.CalcTotalText), "Total Transaction Amount:");
    EXPECT_EQ(pf::test::accessibleName(*w.CalcTotalText), "Total Transaction Amount");
    w.AccountNumText->setFocus();
    w.AccountNumText->selectAll();
    pf::test::typeText(w, "68");
    EXPECT_FALSE(pf::test::hiddenFromReader(*w.AccountNameText)) << w.AccountNumText->text();
    EXPECT_EQ(pf::test::accessibleName(*w.AccountNameText), "Account Name");
    EXPECT_EQ(pf::test::labelledBy(*w.AccountNameText), "Account Name:");
    EXPECT_EQ(pf::test::accessibleDescription(*w.AccountNameText), w.AccountNameText->text());
    EXPECT_NE(w.AccountNameText->text(), "");
    w.CancelButton->push();
  });
  LQM::openentrywindow(false, -1);
}

TEST_F(EnterWindowTest, SavedEntryTakesItsPlaceInThePreferredOrder) {
  post(20, 16, 100, "later");
  post(25, 16, 200, "latest");
  LQM::ps.setSortNewItemsBy(1);  // by date
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    w.DayText->setText("12");
    w.AccountNumText->setText("7");
    w.AmountText->setText("3");
    w.SaveButton->push();
  });
  LQM::openentrywindow(false, -1);
  const std::string image = fileimage();
  EXPECT_EQ(LQM::numentries, 3);
  EXPECT_EQ(i32at(image, entryoffset(4, 0)), 12);
  EXPECT_EQ(i32at(image, entryoffset(4, 0) + 72), 300);
  EXPECT_EQ(i32at(image, entryoffset(4, 1)), 20);
  EXPECT_EQ(i32at(image, entryoffset(4, 2)), 25);
}

TEST_F(EnterWindowTest, NewEntryOpensOnTheDefaultDayInTheFieldThePreferencesSay) {
  struct Case {
    std::int32_t mode;
    int today, lastsaved;
    bool startoncomment;
    const char* day;
  };
  const Case cases[] = {
      {0, 15, 1, false, ""},   {1, 15, 1, false, "15"}, {1, 31, 1, true, "1"},  // April has 30 days
      {2, 15, 30, true, "30"}, {5, 15, 31, false, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.today) + " " + std::to_string(c.lastsaved));
    LQM::ps.setDefaultDayMode(c.mode);
    LQM::ps.setStartOnComment(c.startoncomment ? 1 : 0);
    pf::test::setClock(lq::DateTime{2026, 12, c.today});
    LQM::lastsavedday = c.lastsaved;
    EnterWindow* w = opendialog();
    pf::test::processEvents();
    EXPECT_EQ(w->DayText->text(), c.day);
    EXPECT_EQ(w->SaveButton->enabled(), false);  // no account yet
    EXPECT_EQ(w->CommentCombo->hasFocus(), c.startoncomment);
    EXPECT_EQ(w->DayText->hasFocus(), !c.startoncomment);
    EXPECT_EQ(w->HintText->text(), c.startoncomment ? LQM::kCommentHint : LQM::kDayHint);
    if (!c.startoncomment) {
      EXPECT_EQ(w->DayText->selLength(), static_cast<int>(std::string(c.day).size()));
    }
    w->close();
  }
}

TEST_F(EnterWindowTest, ModifyShowsTheSelectedEntryAndRewritesItInPlace) {
  post(3, 16, 100);
  std::int32_t row = post(5, 7, -1234567, "Power bill");
  LQM::mydf.stuff(LQM::getstuffindex(4, row)).checkmarkflag() = 1;
  LQM::mydf.taxincludedflag() = 1;
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    EXPECT_EQ(w.title(), "Modify Selected Item Dialog");
    EXPECT_EQ(w.TaskText->text(), "Task: Modify the Selected Item in the Current Month");
    EXPECT_EQ(w.SaveButton->caption(), "Modify");
    EXPECT_EQ(w.DayText->text(), "5");
    EXPECT_EQ(w.CommentCombo->text(), "Power bill");
    EXPECT_EQ(w.AccountNumText->text(), "7");
    EXPECT_EQ(w.AccountNameText->text(), "Electricity");
    EXPECT_EQ(w.AmountText->text(), "-12345.67");
    EXPECT_EQ(w.Tax1Text->text(), "0.00");
    EXPECT_EQ(w.CalcTotalText->text(), "-12345.67");
    EXPECT_TRUE(w.TaxIncludedCheckBox->value());
    EXPECT_FALSE(w.TaxIncludedCheckBox->enabled());  // both rates 0
    EXPECT_TRUE(w.DayText->hasFocus());
    EXPECT_EQ(w.DayText->selLength(), 1);
    w.AccountNumText->setFocus();
    w.AccountNumText->selectAll();
    pf::test::typeText(w, "68");  // an income account now
    w.TaxIncludedCheckBox->setValue(false);
    pf::test::pressKey(w, "Return");
  });
  LQM::openentrywindow(true, row);

  EXPECT_EQ(LQM::numentries, 2);
  EXPECT_EQ(listed, std::vector<std::int32_t>{1});
  const std::string image = fileimage();
  const std::size_t e = entryoffset(4, 1);
  EXPECT_EQ(i32at(image, e + 4), 2);  // income
  EXPECT_EQ(i32at(image, e + 68), 68);
  EXPECT_EQ(i32at(image, e + 72), -1234567);
  EXPECT_EQ(image[e + 84], 1);  // the check mark stays
  EXPECT_EQ(image[8], 0);       // the taxes-included box is stored on every save
  EXPECT_EQ(i32at(image, entryoffset(4, 0) + 72), 100);
}

// Modify, Tab through every field and Enter: the entry is written back byte for byte, whatever its
// texts look like beside the lists' rows and the remembered entries.
TEST_F(EnterWindowTest, ModifyWithNothingTypedKeepsEveryFieldByteForByte) {
  // A remembered "Rent" that would fill every field, and a payment row differing only in case.
  auto rent = LQM::mydf.oldentries(0);
  rent.thecomment().Set("Rent");
  rent.checknum().Set("Check");
  rent.theaccount() = 19;
  rent.theamount() = 99900;
  rent.thetax1() = 150;
  LQM::mydf.numoldcomments() = 1;
  LQM::mydf.oldpaymenttypes(0).Set("VISA");
  LQM::mydf.numoldpaymenttypes() = 1;
  LQM::mydf.autoinsertpaymenttypeflag() = 1;
  LQM::mydf.autoinsertaccountflag() = 1;
  LQM::mydf.autoinsertamountflag() = 1;
  LQM::mydf.autoinserttaxesflag() = 1;

  const lqtest::EntryFields cases[] = {
      {12, "Rent", "Visa", 7, 120000},
      {3, "Caf\u00e9 cr\u00e8me \u00bd", "Ch\u00e8que", 16, 2499, 125},
      {28, "Paper ", "Cash ", 16, -5000, -250, -125},
      {9, "Sale", "", 68, 50000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    const std::int32_t row = lqtest::addEntry(c, LQM::period);
    const std::size_t e = entryoffset(LQM::period, row);
    const std::string before = LQM::mydf.StringValue(true).substr(e, 100);
    pf::test::onModal([](pf::Window& win) {
      auto& w = dynamic_cast<EnterWindow&>(win);
      do pf::test::pressKey(w, "Tab");
      while (!w.DayText->hasFocus());
      pf::test::pressKey(w, "Return");
    });
    LQM::openentrywindow(true, row);
    EXPECT_EQ(fileimage().substr(e, 100), before);
    EXPECT_FALSE(lastLogLine().starts_with("MsgBox")) << lastLogLine();
  }
}

TEST_F(EnterWindowTest, OpenersModifyOnlyAUsedRowSelectedInTheMainList) {
  post(3, 16, 100);
  post(9, 20, 4500);
  MonthlyWindow* main = MonthlyWindow::Instance();
  // A double-click and Modify open the dialog on the row selected in the main list.
  std::vector<std::string> shown;
  pf::test::setModalDriver([&](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    shown.push_back(w.title() + " row " + std::to_string(w.moditem) + " day " + w.DayText->text());
    pf::test::pressKey(w, "Escape");
  });
  LQM::generatethelist(1);
  main->MonthlyList_DoubleClick();
  EXPECT_TRUE(LQM::ModifyFlag);
  LQM::generatethelist(0);
  main->ModifyItemButton_Action();
  EXPECT_EQ(shown, (std::vector<std::string>{"Modify Selected Item Dialog row 1 day 9",
                                             "Modify Selected Item Dialog row 0 day 3"}));

  // Without a selected used row nothing opens: no modal driver is scripted here, so a dialog
  // shown would fail the test at once.
  pf::test::setModalDriver({});
  LQM::generatethelist(-1);
  main->MonthlyList_DoubleClick();
  main->ModifyItemButton_Action();
  for (std::int32_t row : {-1, 2, 999}) LQM::openentrywindow(true, row);
  EXPECT_EQ(pf::existing<EnterWindow>(), nullptr);

  // New needs no selection.
  pf::test::onModal([](pf::Window& win) {
    EXPECT_EQ(win.title(), "Enter New Expense or Income Item Dialog");
    pf::test::pressKey(win, "Escape");
  });
  main->NewItemButton_Action();
  EXPECT_FALSE(LQM::ModifyFlag);
  EXPECT_TRUE(fileimage().empty());
}

TEST_F(EnterWindowTest, EachFieldShowsItsOwnHintOnlyWhileItHasTheFocus) {
  LQM::mydf.thetax1rate() = 0.05;  // so the check box, which has no hint, can take the focus
  EnterWindow* w = opendialog();
  const struct {
    pf::Control* field;
    std::string hint;
  } fields[] = {
      {w->DayText, LQM::kDayHint},           {w->CommentCombo, LQM::kCommentHint},
      {w->CheckNumCombo, LQM::kPaymentHint}, {w->AccountNumText, LQM::kAccountHint},
      {w->AmountText, LQM::amounthint()},    {w->Tax1Text, LQM::kTax1Hint},
      {w->Tax2Text, LQM::kTax2Hint},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.hint);
    w->TaxIncludedCheckBox->setFocus();
    EXPECT_EQ(w->HintText->text(), "") << "leaving a field empties the hint line";
    f.field->setFocus();
    EXPECT_EQ(w->HintText->text(), f.hint);
  }
  w->TaxIncludedCheckBox->setFocus();
  EXPECT_EQ(w->HintText->text(), "");

  // The amount's hint writes its example as the user's language does.
  pf::test::setNumberLocale("de_DE.UTF-8");
  w->AmountText->setFocus();
  EXPECT_NE(w->HintText->text().find("for example 1234,56 or 1.234,56,"), std::string::npos) << w->HintText->text();
  EXPECT_EQ(w->HintText->text().find("decimal point"), std::string::npos);
}

TEST_F(EnterWindowTest, SaveIsOfferedOnlyWhileTheDayAndTheAccountHoldText) {
  EnterWindow* w = opendialog();
  const struct {
    const char *day, *account;
    bool enabled;
  } steps[] = {{"", "16", false}, {"3", "16", true}, {"3", "", false}, {"3", "-", true}, {"", "-", false}};
  for (const auto& s : steps) {
    w->AccountNumText->setText(s.account);
    w->DayText->setText(s.day);
    EXPECT_EQ(w->SaveButton->enabled(), s.enabled) << "day '" << s.day << "' account '" << s.account << "'";
  }
  // Return on a disabled Save saves nothing.
  pf::test::pressKey(*w, "Return");
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(LQM::numentries, 0);
}

TEST_F(EnterWindowTest, CancelWritesNothingAndStoresThePlacement) {
  LQM::ps.setPlacement(lq::PrefWindow::EnterWindow, {130, 90, 700, 500});
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    EXPECT_EQ(w.left(), 130);
    EXPECT_EQ(w.top(), 90);
    pf::test::typeText(w, "9");
    w.AccountNumText->setText("16");
    w.setLeft(150);
    pf::test::pressKey(w, "Escape");
  });
  LQM::openentrywindow(false, -1);
  EXPECT_EQ(LQM::numentries, 0);
  EXPECT_TRUE(fileimage().empty());
  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(LQM::lastsavedday, 1);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::EnterWindow), (lq::Placement{150, 90, 700, 500}));
}

TEST_F(EnterWindowTest, EachFailedCheckShowsItsMessageAndFocusesItsField) {
  LQM::mydf.acctnames(27).SetBytes("");  // an expense account not in use
  struct Case {
    const char *day, *account, *amount, *tax1, *tax2;
    std::string message;
    pf::TextField* EnterWindow::*focus;
  };
  const Case cases[] = {
      {"0", "16", "1", "", "", LQM::baddaymessage("0"), &EnterWindow::DayText},
      {"31", "16", "1000000", "", "", LQM::baddaymessage("31"), &EnterWindow::DayText},  // April: the day speaks first
      {"30", "65", "1", "", "", LQM::badaccountmessage("65"), &EnterWindow::AccountNumText},
      {"30", "4.9", "1", "", "",
       "Error: The Account# \"4.9\" is not one whole number: write it with the digits 0 to 9 only. Please fix.",
       &EnterWindow::AccountNumText},
      {"1e1", "16", "1", "", "",
       "Error: The Day \"1e1\" is not one whole number: write it with the digits 0 to 9 only. Please fix.",
       &EnterWindow::DayText},
      {"30", "27", "1", "", "", LQM::unusedaccountmessage("27"), &EnterWindow::AccountNumText},
      {"30", "16", "1000000", "", "",
       "Error: The Item Amount \"1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. Please fix.",
       &EnterWindow::AmountText},
      {"30", "16", "999999.99", "-1000000", "",
       "Error: The Tax#1 (GST) Amount \"-1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. Please "
       "fix.",
       &EnterWindow::Tax1Text},
      {"30", "16", "-999999.99", "0", "-1000000",
       "Error: The Tax#2 (PST) Amount \"-1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. Please "
       "fix.",
       &EnterWindow::Tax2Text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.day) + "/" + c.account + "/" + c.amount + "/" + c.tax1 + "/" + c.tax2);
    EnterWindow* w = opendialog();
    w->DayText->setText(c.day);
    w->AccountNumText->setText(c.account);
    w->AmountText->setText(c.amount);
    w->Tax1Text->setText(c.tax1);
    w->Tax2Text->setText(c.tax2);
    w->CommentCombo->setFocus();
    pf::test::answerMessageBox();
    w->SaveButton->push();
    EXPECT_EQ(lastLogLine(), "MsgBox: " + c.message);
    pf::TextField* field = w->*c.focus;
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selStart(), 0);
    EXPECT_EQ(field->selLength(), static_cast<int>(field->text().size()));
    EXPECT_FALSE(w->isClosed());  // the dialog stays open as typed
    w->close();
  }
  EXPECT_EQ(LQM::numentries, 0);
  EXPECT_TRUE(fileimage().empty());
}

// An account number typed as the program writes it ("068") is that account: a leading zero never
// takes a digit's place, so no row saves an account other than the one typed.
TEST_F(EnterWindowTest, AccountNumberTypedWithLeadingZerosIsThatAccount) {
  LQM::mydf.acctnames(lqtest::kTypedIncomeAccount).Set(lqtest::kTypedIncomeName);
  for (const lqtest::TypedAccountNumber& row : lqtest::kTypedAccountNumbers) {
    SCOPED_TRACE(std::string("typed \"") + row.keys + "\"");
    const std::int32_t before = LQM::numentries;
    const int beeps = pf::test::beeps();
    EnterWindow* w = opendialog();
    w->DayText->setText("3");
    w->AmountText->setText("1");
    w->AccountNumText->setFocus();
    lqtest::typeAccountKeys(*w->AccountNumText, *w->AccountNameText, row);
    EXPECT_EQ(pf::test::beeps() - beeps, row.beeps);
    if (row.account == 0) pf::test::answerMessageBox();
    const std::string title = w->title();
    w->SaveButton->push();
    if (row.account == 0) {
      EXPECT_EQ(lastLogLine(), std::string("MsgBox: ") + LQM::badaccountmessage(row.shown));
      EXPECT_EQ(LQM::numentries, before);
      EXPECT_TRUE(w->AccountNumText->hasFocus());
      EXPECT_EQ(w->AccountNumText->text(), row.shown) << "refused as shown";
      w->close();
      continue;
    }
    // A dialog that saves closes and is gone: it is looked for among the windows shown, not asked.
    const std::vector<std::string> shown = pf::test::visibleWindowTitles();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), title), 0) << "the dialog closes";
    ASSERT_EQ(LQM::numentries, before + 1);
    const auto saved = LQM::mydf.stuff(LQM::getstuffindex(LQM::period, before));
    EXPECT_EQ(saved.theaccount(), row.account);
    EXPECT_EQ(saved.thetype(), LQM::isincomeaccount(row.account) ? 2 : 1);
    BigDataFork written;
    written.StringValue(true, fileimage());
    EXPECT_EQ(written.stuff(LQM::getstuffindex(LQM::period, before)).theaccount(), row.account) << "in the file";
  }
}

TEST_F(EnterWindowTest, SaveInAFullPeriodBeepsAndStaysOpen) {
  LQM::numentries = 1000;
  EnterWindow* w = opendialog();
  w->DayText->setText("3");
  w->AccountNumText->setText("16");
  w->AmountText->setText("1");
  w->SaveButton->push();
  EXPECT_EQ(pf::test::beeps(), 1);
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(LQM::numentries, 1000);
  EXPECT_TRUE(fileimage().empty());
}

// A payment type or comment typed past what its record holds stops there, each key past it beeping,
// and the note beside the field says why the text is cut, naming the field by its caption.
TEST_F(EnterWindowTest, ATextTypedPastItsFieldsLengthStopsThereAndSaysSo) {
  EnterWindow* w = opendialog();
  const struct {
    pf::ComboBox* combo;
    std::string typed, kept;
    const char* note;
  } cases[] = {
      {w->CheckNumCombo, "Square Terminal", "Square Ter", "The PaymentType field holds at most 10 characters."},
      {w->CommentCombo, std::string(LQM::kCommentLimit, 'a') + "bc", std::string(LQM::kCommentLimit, 'a'),
       "The Transaction Comment/Description field holds at most 50 characters."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    c.combo->setFocus();
    const int before = pf::test::beeps();
    pf::test::typeText(*w, c.typed);
    EXPECT_EQ(c.combo->text(), c.kept);
    EXPECT_EQ(pf::test::beeps() - before, static_cast<int>(c.typed.size() - c.kept.size()));
    EXPECT_EQ(pf::test::shownNotice(*w), c.note);
  }
}

// A key that puts in a character no amount is written with is refused with a beep and the last text;
// every other text is kept as typed (a third decimal is never dropped to leave another amount), and
// refused by Save; while a field holds no amount the total shows nothing.
TEST_F(EnterWindowTest, MoneyFieldsRefuseOnlyWhatNoAmountIsWrittenWithAndShowNoTotalForTheRest) {
  EnterWindow* w = opendialog();
  struct Case {
    const char* typed;
    const char* text;
    int beeps;
    const char* total;
  };
  const Case cases[] = {
      {"12.345", "12.345", 0, ""},
      {"1.2.3", "1.2.3", 0, ""},
      {"5-", "5-", 0, "-5.00"},  // a trailing minus, as spreadsheets write it
      {"-5", "-5", 0, "-5.00"},
      {".", ".", 0, "0.00"},
      {"1,250", "1,250", 0, "1250.00"},
      // A "t" without Command is typed, no shortcut (as "THB" begins).
      {"7 t", "7 t", 0, ""},
      {"7 x", "7 x", 0, ""},  // kept as typed, for Save to refuse by name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w->AmountText->setText("");
    w->AmountText->setFocus();
    int before = pf::test::beeps();
    pf::test::typeText(*w, c.typed);
    EXPECT_EQ(w->AmountText->text(), c.text);
    EXPECT_EQ(pf::test::beeps() - before, c.beeps);
    EXPECT_EQ(w->AmountText->selStart(), static_cast<int>(std::string(c.text).size()));
    EXPECT_EQ(w->CalcTotalText->text(), c.total);
  }
  // A text the program sets is shown as it is, without a beep; while it is no amount the total
  // shows nothing, and Save names the field.
  w->AmountText->setText("7");
  w->Tax2Text->setText("3.5");
  EXPECT_EQ(w->CalcTotalText->text(), "10.50");
  int before = pf::test::beeps();
  w->Tax2Text->setText("1.2a");
  EXPECT_EQ(w->Tax2Text->text(), "1.2a");
  EXPECT_EQ(pf::test::beeps() - before, 0);
  EXPECT_EQ(w->CalcTotalText->text(), "");
}

TEST_F(EnterWindowTest, TaxButtonsAndShortcutsCalculateOnceFromTheAmountField) {
  enum Act { ClickAll, ClickTax1, CmdT, Cmd1 };
  struct Case {
    double r1, r2;
    bool included;
    const char* amount;
    Act act;
    const char *newamount, *tax1, *tax2, *total;
    bool calculated;
  };
  const Case cases[] = {
      {0.05, 0.08, false, "100", CmdT, "100", "5.00", "8.00", "113.00", true},
      {0.05, 0.08, true, "10.00", ClickAll, "8.85", "0.44", "0.71", "10.00", true},
      {0.05, 0.05, true, "1.00", CmdT, "0.91", "0.05", "0.05", "1.01-??", true},
      {0.07, 0.0, false, "19.99", Cmd1, "19.99", "1.40", "", "21.39", true},
      {0.05, 0.0, true, "-105", ClickTax1, "-100.00", "-5.00", "", "-105.00", true},
      // All Taxes needs both rates: its shortcut is taken and does nothing.
      {0.07, 0.0, false, "19.99", CmdT, "19.99", "", "", "19.99", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " act " + std::to_string(c.act));
    LQM::mydf.thetax1rate() = c.r1;
    LQM::mydf.thetax2rate() = c.r2;
    LQM::mydf.taxincludedflag() = c.included ? 1 : 0;
    EnterWindow* w = opendialog();
    EXPECT_FALSE(w->TaxButton->enabled() || w->TaxButton1->enabled() || w->TaxButton2->enabled());
    w->AmountText->setFocus();
    EXPECT_EQ(w->TaxButton1->enabled(), c.r1 != 0.0);
    pf::test::typeText(*w, c.amount);
    int before = pf::test::beeps();
    // A mouse click gives the button the focus before the click lands, taking it from the amount.
    auto clickFromAmount = [](pf::PushButton& b) {
      b.setFocus();
      pf::test::click(b);
    };
    switch (c.act) {
      case ClickAll: clickFromAmount(*w->TaxButton); break;
      case ClickTax1: clickFromAmount(*w->TaxButton1); break;
      case CmdT: pf::test::pressKey(*w, "Cmd+T"); break;
      case Cmd1: pf::test::pressKey(*w, "Cmd+1"); break;
    }
    EXPECT_EQ(w->AmountText->text(), c.newamount);
    EXPECT_EQ(w->Tax1Text->text(), c.tax1);
    EXPECT_EQ(w->Tax2Text->text(), c.tax2);
    EXPECT_EQ(w->CalcTotalText->text(), c.total);
    EXPECT_EQ(w->DidTaxCalcFlag, c.calculated);
    EXPECT_EQ(pf::test::beeps(), before);  // the shortcut's letter never reaches the field
    if (c.calculated) {
      // Back in the amount field, no button wakes up and no shortcut splits the taxes again.
      w->AmountText->setFocus();
      EXPECT_FALSE(w->TaxButton->enabled() || w->TaxButton1->enabled() || w->TaxButton2->enabled());
      for (const char* key : {"Cmd+T", "Cmd+1", "Cmd+2"}) pf::test::pressKey(*w, key);
      EXPECT_EQ(w->AmountText->text(), c.newamount);
      EXPECT_EQ(w->Tax1Text->text(), c.tax1);
      EXPECT_EQ(pf::test::beeps(), before);
    }
    w->close();
  }
}

TEST_F(EnterWindowTest, TheTaxShortcutsAreTheTopRowsOneAndTwoKeysOnEveryLayout) {
  LQM::mydf.thetax1rate() = 0.05;
  LQM::mydf.thetax2rate() = 0.08;
  constexpr unsigned kOneKey = 10, kTwoKey = 11;  // their X keycodes
  const struct {
    const char* layout;
    const char* key;  // as the layout reports Ctrl with that key
    unsigned keycode;
    const char *tax1, *tax2;
  } cases[] = {
      {"fr", "Cmd+&", kOneKey, "5.00", ""},
      {"fr", "Cmd+\u00e9", kTwoKey, "", "8.00"},
      {"fr with the Shift the digit takes", "Cmd+Shift+1", kOneKey, "5.00", ""},
      {"fr with the Shift the digit takes", "Cmd+Shift+2", kTwoKey, "", "8.00"},
      {"de", "Cmd+1", kOneKey, "5.00", ""},
      {"us", "Cmd+2", kTwoKey, "", "8.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.key);
    EnterWindow* w = opendialog();
    w->AmountText->setFocus();
    pf::test::typeText(*w, "100");
    const int before = pf::test::beeps();
    pf::test::pressLayoutKey(*w, c.key, c.keycode);
    EXPECT_EQ(w->AmountText->text(), "100");
    EXPECT_EQ(w->Tax1Text->text(), c.tax1);
    EXPECT_EQ(w->Tax2Text->text(), c.tax2);
    EXPECT_EQ(pf::test::beeps(), before) << "no symbol of the key reached the amount";
    w->close();
  }
}

TEST_F(EnterWindowTest, TaxOnAnAmountOutOfRangeSaysSoAndChangesNothing) {
  LQM::mydf.thetax1rate() = 0.05;
  LQM::mydf.thetax2rate() = 0.08;
  EnterWindow* w = opendialog();
  w->AmountText->setFocus();
  pf::test::typeText(*w, "1000000");
  pf::test::answerMessageBox();
  pf::test::pressKey(*w, "Cmd+T");
  EXPECT_EQ(lastLogLine(),
            "MsgBox: Error: The Item Amount \"1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. "
            "Please fix.");
  EXPECT_EQ(w->AmountText->text(), "1000000");
  EXPECT_EQ(w->Tax1Text->text(), "");
  EXPECT_FALSE(w->DidTaxCalcFlag);
  EXPECT_TRUE(w->AmountText->hasFocus());
  EXPECT_EQ(w->AmountText->selLength(), 7);
  EXPECT_TRUE(w->TaxButton->enabled());  // not a calculation: the buttons are usable again
}

TEST_F(EnterWindowTest, LeavingTheCommentFillsTheRememberedEntrysFieldsAsTheSwitchesSay) {
  // The first remembered Rent has no postable account and is passed over.
  auto first = LQM::mydf.oldentries(0);
  first.thecomment().Set("Rent");
  first.checknum().Set("Cash");
  auto rent = LQM::mydf.oldentries(1);
  rent.thecomment().Set("Rent");
  rent.checknum().Set("Check");
  rent.theaccount() = 19;
  rent.theamount() = 120000;
  rent.thetax1() = 150;
  LQM::mydf.numoldcomments() = 2;
  LQM::mydf.acctnames(19).SetBytes("Office Rent");  // the chart's current name is shown

  struct Case {
    std::uint8_t payment, account, amount, taxes;
    const char *checknum, *accountnum, *accountname, *amounttext, *tax1, *tax2;
  };
  const Case cases[] = {
      {1, 1, 1, 1, "Check", "19", "Office Rent", "1200.00", "1.50", "0.00"},
      {0, 0, 1, 0, "Card", "7", "Electricity", "1200.00", "2.00", ""},
      {0, 0, 0, 0, "Card", "7", "Electricity", "5", "2.00", ""},
      {2, 2, 2, 1, "Card", "7", "Electricity", "5", "1.50", "0.00"},  // only a switch of exactly 1 fills
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.payment) + std::to_string(c.account) + std::to_string(c.amount) +
                 std::to_string(c.taxes));
    LQM::mydf.autoinsertpaymenttypeflag() = c.payment;
    LQM::mydf.autoinsertaccountflag() = c.account;
    LQM::mydf.autoinsertamountflag() = c.amount;
    LQM::mydf.autoinserttaxesflag() = c.taxes;
    EnterWindow* w = opendialog();
    w->CheckNumCombo->setText("Card");
    w->AccountNumText->setText("7");
    w->AmountText->setText("5");
    w->Tax1Text->setText("2.00");
    w->CommentCombo->setFocus();
    pf::test::typeText(*w, "Rent");
    EXPECT_EQ(w->HintText->text(), LQM::kCommentHint);
    pf::test::pressKey(*w, "Tab");
    EXPECT_TRUE(w->CheckNumCombo->hasFocus());
    EXPECT_EQ(w->CheckNumCombo->text(), c.checknum);
    EXPECT_EQ(w->AccountNumText->text(), c.accountnum);
    EXPECT_EQ(w->AccountNameText->text(), c.accountname);
    EXPECT_EQ(w->AmountText->text(), c.amounttext);
    EXPECT_EQ(w->Tax1Text->text(), c.tax1);
    EXPECT_EQ(w->Tax2Text->text(), c.tax2);
    EXPECT_EQ(w->HintText->text(), LQM::kPaymentHint);
    w->close();
  }
}

TEST_F(EnterWindowTest, CommentAndPaymentListsAreSortedAndHoldTheirRecordWidths) {
  const char* types[] = {"Visa", "Cash", "amex"};
  for (int i = 0; i < 3; ++i) LQM::mydf.oldpaymenttypes(i).Set(types[i]);
  LQM::mydf.numoldpaymenttypes() = 3;
  LQM::mydf.oldentries(0).thecomment().Set("Rent");
  LQM::mydf.oldentries(1).thecomment().Set("Bank fee");
  LQM::mydf.numoldcomments() = 250;  // a damaged count reads only the 100 entries there are
  EnterWindow* w = opendialog();
  ASSERT_EQ(w->CheckNumCombo->listCount(), 3);
  EXPECT_EQ(w->CheckNumCombo->list(0), "amex");
  EXPECT_EQ(w->CheckNumCombo->list(1), "Cash");
  EXPECT_EQ(w->CheckNumCombo->list(2), "Visa");
  ASSERT_EQ(w->CommentCombo->listCount(), 100);
  EXPECT_EQ(w->CommentCombo->list(98), "Bank fee");
  EXPECT_EQ(w->CommentCombo->list(99), "Rent");

  w->CommentCombo->setFocus();
  const std::string fifty(50, 'c');
  pf::test::typeText(*w, fifty + "x");
  EXPECT_EQ(w->CommentCombo->text(), fifty);
  EXPECT_EQ(w->CommentCombo->selStart(), 50);
  EXPECT_EQ(pf::test::beeps(), 1);
  w->CheckNumCombo->setFocus();
  pf::test::typeText(*w, "1234567890Z");
  EXPECT_EQ(w->CheckNumCombo->text(), "1234567890");
  EXPECT_EQ(pf::test::beeps(), 2);
  // A long text put in whole comes back to the last accepted one.
  w->CheckNumCombo->setText("Cash");
  w->CheckNumCombo->setText("A much longer text");
  EXPECT_EQ(w->CheckNumCombo->text(), "Cash");
  EXPECT_EQ(pf::test::beeps(), 3);
}

TEST_F(EnterWindowTest, ALetterInTheAccountFieldChoosesAnAccountByName) {
  EnterWindow* w = opendialog();
  w->DayText->setText("3");
  w->AmountText->setText("12.00");
  w->AccountNumText->setFocus();
  std::vector<std::int32_t> rows;
  pf::test::onModal([&](pf::Window& win) {
    auto& c = dynamic_cast<ChooseAccount&>(win);
    EXPECT_EQ(LQM::thestartingaccountletter, "r");
    EXPECT_EQ(c.AccountList->listCount(), 108);
    rows.push_back(c.AccountList->listIndex());
    EXPECT_TRUE(c.OKButton->enabled());
    for (const char* key : {"R", "r", "r"}) {
      pf::test::pressKey(c, key);
      rows.push_back(c.AccountList->listIndex());
    }
    pf::test::pressKey(c, "r");
    pf::test::pressKey(c, "Return");
  });
  pf::test::typeText(*w, "R");
  // Rent/Mortgage, Repairs, the reserved row 107, and round again.
  EXPECT_EQ(rows, (std::vector<std::int32_t>{19, 20, 107, 19}));
  EXPECT_EQ(w->AccountNumText->text(), "20");
  EXPECT_EQ(w->AccountNameText->text(), "Repairs");
  EXPECT_TRUE(w->AmountText->hasFocus());
  EXPECT_EQ(w->AmountText->selLength(), 5);
  EXPECT_TRUE(w->SaveButton->enabled());

  // Cancelled: the field and the name are as they were, without the letter.
  w->AccountNumText->setText("7");
  w->AccountNumText->setFocus();
  pf::test::onModal([](pf::Window& win) { pf::test::pressKey(win, "Escape"); });
  pf::test::typeText(*w, "q");
  EXPECT_EQ(w->AccountNumText->text(), "7");
  EXPECT_EQ(w->AccountNameText->text(), "Electricity");
  EXPECT_TRUE(w->AccountNumText->hasFocus());
}

TEST_F(EnterWindowTest, CtrlAInTheAccountFieldSelectsItsTextAndOpensNoChooser) {
  ASSERT_TRUE(LQM::isacceptableaccount(16));
  // Any chooser shown would have no driver and fail the test.
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    w.DayText->setText("3");
    w.AmountText->setText("12.00");
    w.AccountNumText->setFocus();
    pf::test::typeText(w, "7");
    pf::test::pressKey(w, "Ctrl+A");
    EXPECT_EQ(w.AccountNumText->selLength(), 1);
    pf::test::typeText(w, "16");
    EXPECT_EQ(w.AccountNumText->text(), "16");
    pf::test::pressKey(w, "Return");
  });
  LQM::openentrywindow(false, -1);
  ASSERT_EQ(LQM::numentries, 1);
  EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(LQM::period, 0)).theaccount(), 16);
}

TEST_F(EnterWindowTest, MonthBannerShowsThePeriodInItsColour) {
  LQM::mydf.monthcolors(3) = 0x3366CC;
  EnterWindow* w = opendialog();
  pf::RecordingGraphics g(213, 32);
  w->MonthYearCanvas_Paint(g);
  const auto& calls = g.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(g.lines().at(1), "fill 211x30 at 1,1 3366CC");
  EXPECT_EQ(calls[2].text, "April 2010");
  EXPECT_EQ(calls[2].y, 24);
  EXPECT_EQ(calls[2].color, 0xFFFFFFu);  // black would read at 3.9 : 1 on that blue
  LQM::docflag = 0;
  g.clear();
  w->MonthYearCanvas_Paint(g);
  EXPECT_TRUE(g.calls().empty());
}

}  // namespace
