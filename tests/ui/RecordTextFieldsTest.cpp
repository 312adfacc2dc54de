// Every window's fields whose text goes into the document, typed into, pasted into and composed
// into as the user does, and saved: the bytes the written record keeps are what the field showed,
// and every refusal is heard. The rate and budget fields refuse aloud, saying why, a key or a paste
// that puts in a character no figure is written with, and Save names what else is no figure; every
// money and rate field takes the keypad's decimal key as the locale's decimal separator, whatever the
// keyboard layout types for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "checks/CheckWindow.h"
#include "core/AccountSetup.h"
#include "core/InvoiceForm.h"
#include "core/MacRoman.h"
#include "core/Money.h"
#include "entry/CustomizePaymentWindow.h"
#include "entry/EnterWindow.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/FindWindow.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "platform/ListBox.h"
#include "platform/NumberLocale.h"
#include "platform/TestMode.h"
#include "setup/AccountsWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "setup/ConfigureAccountWindow.h"
#include "support/TypedInput.h"
#include "tests/ui/UtilityFixture.h"

namespace {

using lqtest::composed;
using lqtest::Input;
using lqtest::keypadDecimal;
using lqtest::pasted;
using lqtest::typed;

// What the user does in the field, which has the focus and its text selected.
using Act = std::function<void(pf::Control&)>;

constexpr int kAccount = 1;

class RecordTextFieldsTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    LQM::ps.setSortNewItemsBy(0);  // a new entry stays the period's last
    LQM::mydf.acctnames(kAccount).Set("Supplies");
    pf::test::setModalDriver({});
  }

  // Gives the inputs to the field and counts the beeps they cost.
  static Act giving(const std::vector<Input>& inputs, int& beeps) {
    return [&inputs, &beeps](pf::Control& c) {
      const int before = pf::test::beeps();
      for (const Input& in : inputs) lqtest::give(c, in);
      beeps = pf::test::beeps() - before;
    };
  }

  static void focusAll(pf::TextField& f, const Act& act) {
    f.setFocus();
    f.selectAll();
    act(f);
  }

 public:
  // For the tables' rows.
  using UtilityTest::writtenrecord;

  // ---- The windows, each driven to its save with the field acted on ----

  // A new entry on a day of the account, the entry dialog acted on before its Save.
  void newEntry(const std::function<void(EnterWindow&)>& act) {
    pf::test::onModal([&](pf::Window& w) {
      auto& d = dynamic_cast<EnterWindow&>(w);
      pf::test::activate(d);
      d.DayText->setText("2");
      d.AccountNumText->setText(std::to_string(kAccount));
      d.AmountText->setText("1");
      act(d);
      d.SaveButton->push();
    });
    main->NewItemButton->push();
  }
  void entryField(bool comment, const Act& act) {
    newEntry([&](EnterWindow& d) {
      pf::ComboBox& combo = comment ? *d.CommentCombo : *d.CheckNumCombo;
      combo.setFocus();
      combo.selectAll();
      act(combo);
    });
  }
  void entryMoney(pf::TextField* EnterWindow::*field, const Act& act) {
    newEntry([&](EnterWindow& d) { focusAll(*(d.*field), act); });
  }
  ONEENTRY lastEntry() const {
    const BigDataFork df = writtenrecord();
    return df.stuff(LQM::getstuffindex(kMarch, LQM::numentries - 1));
  }
  std::string lastEntry(bool comment) const {
    const ONEENTRY e = lastEntry();
    return comment ? e.thecomment().GetBytes() : e.checknum().GetBytes();
  }

  void paymentType(const Act& act) {
    EXPECT_TRUE(runmodal<CustomizePaymentWindow>("CustomizePaymentItem", [&](CustomizePaymentWindow& d) {
      focusAll(*d.NewText, act);
      d.AddButton->push();
      d.DoneButton->push();
    }));
  }

  // A Save refused leaves by Cancel, the field's text not stored.
  void companyField(pf::TextField* CompanyInfoDialog::*field, const Act& act) {
    EXPECT_TRUE(runmodal<CompanyInfoDialog>("CompanyAndTaxItem", [&](CompanyInfoDialog& d) {
      focusAll(*(d.*field), act);
      d.SaveButton->push();
      if (!d.isClosed()) d.CancelButton->push();
    }));
  }

  void configureField(pf::TextField* ConfigureAccountWindow::*field, const Act& act) {
    EXPECT_TRUE(runmodal<AccountsWindow>("AccountsItem", [&](AccountsWindow& a) {
      a.AccountsList->setListIndex(kAccount);
      pf::test::onModal([&](pf::Window& w) {
        auto& d = dynamic_cast<ConfigureAccountWindow&>(w);
        pf::test::activate(d);
        focusAll(*(d.*field), act);
        d.SaveButton->push();
        if (!d.isClosed()) d.CancelButton->push();
      });
      a.ConfigureButton->push();
      a.OKButton->push();
    }));
  }

  void invoiceCompany(const Act& act) {
    EXPECT_TRUE(runmodal<InvoiceInfoDialog>("InvoiceInfoItem", [&](InvoiceInfoDialog& d) {
      focusAll(*d.CompanyNameText, act);
      d.SaveButton->push();
    }));
  }

  void invoiceField(const std::function<pf::TextField&(InvoiceWindow&)>& field, const Act& act) {
    EXPECT_TRUE(app->chooseMenuItem("InvoiceItem"));
    InvoiceWindow* w = pf::existing<InvoiceWindow>();
    ASSERT_NE(w, nullptr);
    pf::test::activate(*w);
    focusAll(field(*w), act);
    pf::test::answerMessageBox();  // the template is saved
    pf::test::click(*w->SaveButton);
    pf::test::click(*w->CancelButton);
  }

  void checkField(pf::TextField* CheckWindow::*field, const Act& act) {
    EXPECT_TRUE(app->chooseMenuItem("CheckPrinterItem"));
    CheckWindow* w = pf::existing<CheckWindow>();
    ASSERT_NE(w, nullptr);
    pf::test::activate(*w);
    focusAll(*(w->*field), act);
    pf::test::answerMessageBox();  // the check is saved
    pf::test::click(*w->SaveButton);
    pf::test::click(*w->CancelButton);
  }

  void mileageDestination(const Act& act) {
    EXPECT_TRUE(runmodal<MileageDialog>("MileageItem", [&](MileageDialog& d) {
      d.MileageList->editCell(0, LQM::kMileageDestinationColumn);
      act(*d.MileageList);
      pf::test::pressKey(*d.MileageList, "Return");
      d.SaveButton->push();
      if (!d.isClosed()) d.CancelButton->push();  // nothing changed: Save stays off
    }));
  }

  void mileageRate(const Act& act) {
    EXPECT_TRUE(runmodal<MileageSettingsDialog>("MileageSettingsItem", [&](MileageSettingsDialog& d) {
      focusAll(*d.BusinessRateText[0], act);
      d.SaveButton->push();
      if (!d.isClosed()) d.CancelButton->push();
    }));
  }

  void findText(const Act& act) {
    EXPECT_TRUE(runmodal<FindWindow>("FindItem", [&](FindWindow& d) {
      focusAll(*d.FindText(), act);
      d.FindButton()->push();
      if (!d.isClosed()) d.CancelButton()->push();  // nothing found: the text is kept all the same
    }));
  }
};

using T = RecordTextFieldsTest;

struct RecordField {
  const char* name;
  std::function<void(RecordTextFieldsTest&, const Act&)> edit;
  std::function<std::string(const RecordTextFieldsTest&)> stored;  // the record's bytes
};

struct TextCase {
  const char* what;
  std::vector<Input> inputs;
  const char* stored;
  int beeps;
};

TEST_F(RecordTextFieldsTest, EveryRecordFieldKeepsWhatItShowsAndRefusesAloudWhatTheRecordCannotHold) {
  const RecordField fields[] = {
      {"entry comment", [](T& t, const Act& a) { t.entryField(true, a); },
       [](const T& t) { return t.lastEntry(true); }},
      {"entry payment type", [](T& t, const Act& a) { t.entryField(false, a); },
       [](const T& t) { return t.lastEntry(false); }},
      {"payment type list", [](T& t, const Act& a) { t.paymentType(a); },
       [](const T& t) {
         const BigDataFork df = t.writtenrecord();
         return df.oldpaymenttypes(df.numoldpaymenttypes() - 1).GetBytes();
       }},
      {"company name", [](T& t, const Act& a) { t.companyField(&CompanyInfoDialog::CompanyNameText, a); },
       [](const T& t) { return t.writtenrecord().compname().GetBytes(); }},
      {"tax name", [](T& t, const Act& a) { t.companyField(&CompanyInfoDialog::TaxName2Text, a); },
       [](const T& t) { return t.writtenrecord().thetax2name().GetBytes(); }},
      {"account name", [](T& t, const Act& a) { t.configureField(&ConfigureAccountWindow::ChangeToText, a); },
       [](const T& t) { return t.writtenrecord().acctnames(kAccount).GetBytes(); }},
      {"invoice company", [](T& t, const Act& a) { t.invoiceCompany(a); },
       [](const T& t) { return t.writtenrecord().compnameoninvoice().GetBytes(); }},
      {"invoice line",
       [](T& t, const Act& a) {
         t.invoiceField([](InvoiceWindow& w) -> pf::TextField& { return *w.DescriptionText[0]; }, a);
       },
       [](const T& t) { return t.writtenrecord().invoices(0).line(0).GetBytes(); }},
      {"check payee", [](T& t, const Act& a) { t.checkField(&CheckWindow::PayeeText, a); },
       [](const T& t) { return t.writtenrecord().checks(0).payeeline().GetBytes(); }},
      {"mileage destination", [](T& t, const Act& a) { t.mileageDestination(a); },
       [](const T& t) { return t.writtenrecord().mileage((kMarch - 1) * 31).destination().GetBytes(); }},
      {"find text", [](T& t, const Act& a) { t.findText(a); },
       [](const T&) { return lq::toMacRoman(LQM::thefindtext); }},
  };
  // Short enough for the three letters of a tax name.
  const TextCase cases[] = {
      {"typed characters MacRoman lacks", {typed("Z日本")}, "Z", 2},
      {"a typed combining accent", {typed("Ze\u0301")}, "Z\x8E", 0},
      {"a pasted CR LF", {pasted("a\r\nb")}, "a b", 0},
      {"a pasted tab", {pasted("a\tb")}, "a b", 0},
      {"a paste holding a character MacRoman lacks keeps the rest", {typed("Ok"), pasted("x日")}, "Okx", 1},
      {"compositions", {composed("日"), composed("\u00FC")}, "\x9F", 1},
  };
  for (const RecordField& f : fields) {
    for (const TextCase& c : cases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.what);
      int beeps = -1;
      f.edit(*this, giving(c.inputs, beeps));
      EXPECT_EQ(f.stored(*this), c.stored);
      EXPECT_EQ(beeps, c.beeps);
    }
  }
}

struct NumberField {
  const char* name;
  std::function<void(RecordTextFieldsTest&, const Act&)> edit;
  std::function<double(const RecordTextFieldsTest&)> stored;
};

struct NumberCase {
  std::vector<Input> inputs;
  double stored;
  int beeps;
  const char* refusal = nullptr;  // the start of the message Save refuses the text with
};

const NumberField& taxRateField() {
  static const NumberField f = {"tax rate",
                                [](T& t, const Act& a) { t.companyField(&CompanyInfoDialog::TaxRate1Text, a); },
                                [](const T& t) -> double { return t.writtenrecord().thetax1rate(); }};
  return f;
}
const NumberField& budgetField() {
  static const NumberField f = {"budget",
                                [](T& t, const Act& a) { t.configureField(&ConfigureAccountWindow::BudgetText, a); },
                                [](const T& t) { return t.writtenrecord().thebudget(kAccount) / 100.0; }};
  return f;
}
const NumberField& mileageRateField() {
  static const NumberField f = {"mileage rate", [](T& t, const Act& a) { t.mileageRate(a); },
                                [](const T& t) -> double { return t.writtenrecord().mileagebusinessrate(0); }};
  return f;
}

// A key is kept as typed, and a paste that would leave a character out before or among the digits is
// refused aloud whole, saying why; what is not one figure of the field is refused by Save with a message
// naming the field, never stored as another figure.
TEST_F(RecordTextFieldsTest, NumberFieldsNeverMakeAFigureByLeavingCharactersOutAndSaveNamesTheRest) {
  LQM::mydf.thetax1rate() = 0.05;
  LQM::mydf.thebudget(kAccount) = 5000;
  LQM::mydf.mileagebusinessrate(0) = 0.5;
  const NumberField& tax = taxRateField();
  const NumberField& budget = budgetField();
  const NumberField& mileage = mileageRateField();
  const struct {
    const NumberField& field;
    NumberCase c;
  } cases[] = {
      {tax, {{typed("-0.01")}, 0.05, 0, "Error: Tax Rate #1 \"-0.01\" is below zero"}},  // never 0.01
      {tax, {{pasted("-0.02")}, 0.05, 0, "Error: Tax Rate #1 \"-0.02\" is below zero"}},
      // An "e" among the digits refuses the paste whole: never 1-1, nor 11.
      {tax, {{pasted("1e-1")}, 0.05, 1}},
      {tax, {{typed("0.0875x")}, 0.05, 0, "Error: Tax Rate #1 \"0.0875x\" has \"x\" after the number"}},
      {tax, {{pasted("19 %")}, 0.19, 0}},  // the percentage it is
      {budget, {{typed("-12")}, 50, 0, "Error: The budget \"-12\" is out of range: budgets run from 0.00"}},
      {budget, {{pasted("-0.01")}, 50, 0, "Error: The budget \"-0.01\" is out of range: budgets run from 0.00"}},
      {budget, {{typed("1e3")}, 50, 0, "Error: The budget \"1e3\" has \"e\" between its digits"}},  // "e" of EUR
      {budget, {{pasted("1e3")}, 50, 0, "Error: The budget \"1e3\" has \"e\" between its digits"}},
      {budget, {{pasted("12 kg")}, 12, 1}},  // what follows the figure is left out
      {budget, {{pasted("$1,200.00")}, 1200, 0}},
      {mileage, {{typed("1e3")}, 0.5, 0, "Error: The Business Rate of "}},  // never 13
      {mileage, {{pasted("1e3")}, 0.5, 1}},
      {mileage, {{pasted("0.585")}, 0.585, 0}},
  };
  for (const auto& [field, c] : cases) {
    SCOPED_TRACE(std::string(field.name) + ": " + c.inputs.front().text);
    pf::test::clearLog();
    if (c.refusal) pf::test::answerMessageBox();
    int beeps = -1;
    field.edit(*this, giving(c.inputs, beeps));
    EXPECT_DOUBLE_EQ(field.stored(*this), c.stored);
    EXPECT_EQ(beeps, c.beeps);
    const auto& log = pf::test::logLines();
    EXPECT_GE(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("Notice: "); }),
              c.beeps)
        << "every refusal says why";
    const auto messages = std::count_if(log.begin(), log.end(), [&](const std::string& l) {
      return c.refusal && l.starts_with("MsgBox: " + std::string(c.refusal));
    });
    EXPECT_EQ(messages, c.refusal ? 1 : 0);
  }
}

// An amount text as the document keeps it, read as the user's locale writes it; -1 for one that is
// not one amount.
double amountValue(const std::string& text) {
  const lq::FigureReading r = lq::readFigure(text, pf::numberSeparators(), lq::kSignedMoneyFigure);
  return r.ok() ? static_cast<double>(r.cents()) / 100.0 : -1;
}

TEST_F(RecordTextFieldsTest, TheKeypadsDecimalKeyTypesTheLocalesSeparatorInEveryMoneyAndRateField) {
  auto entryMoney = [](const char* name, pf::TextField* EnterWindow::*field, std::int32_t (*cents)(ONEENTRY)) {
    return NumberField{name, [field](T& t, const Act& a) { t.entryMoney(field, a); },
                       [cents](const T& t) { return cents(t.lastEntry()) / 100.0; }};
  };
  const NumberField entryAmount =
      entryMoney("entry amount", &EnterWindow::AmountText, [](ONEENTRY e) -> std::int32_t { return e.theamount(); });
  const NumberField fields[] = {
      taxRateField(),
      budgetField(),
      mileageRateField(),
      entryAmount,
      entryMoney("entry tax 1", &EnterWindow::Tax1Text, [](ONEENTRY e) -> std::int32_t { return e.thetax1(); }),
      entryMoney("entry tax 2", &EnterWindow::Tax2Text, [](ONEENTRY e) -> std::int32_t { return e.thetax2(); }),
      {"check amount", [](T& t, const Act& a) { t.checkField(&CheckWindow::AmountText, a); },
       [](const T& t) { return amountValue(t.writtenrecord().checks(0).amount().GetBytes()); }},
      {"invoice amount",
       [](T& t, const Act& a) {
         t.invoiceField([](InvoiceWindow& w) -> pf::TextField& { return *w.AmountText[12]; }, a);
       },
       [](const T& t) { return amountValue(t.writtenrecord().invoices(0).linetotals(12).GetBytes()); }},
      {"invoice total",
       [](T& t, const Act& a) {
         t.invoiceField([](InvoiceWindow& w) -> pf::TextField& { return *w.TotalAmountText; }, a);
       },
       [](const T& t) { return amountValue(t.writtenrecord().invoices(0).totallinetotal().GetBytes()); }},
  };
  // The decimal key of a German keyboard's keypad types ",", which an English locale writes ".".
  const NumberCase keypad = {{typed("0"), keypadDecimal(","), typed("25")}, 0.25, 0};
  for (const NumberField& field : fields) {
    SCOPED_TRACE(field.name);
    int beeps = -1;
    field.edit(*this, giving(keypad.inputs, beeps));
    EXPECT_DOUBLE_EQ(field.stored(*this), keypad.stored);
    EXPECT_EQ(beeps, keypad.beeps);
  }
}

}  // namespace
