// Every money, rate and whole-number field of the program typed into as the user does, under
// English, German and French, with the main keyboard's "," and "." and the keypad's decimal key:
// what the field shows, and what its window stores of it on Save (or refuses, with its message).
// A comma or a point never makes a figure ten or a hundred times what is shown or meant.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "checks/CheckWindow.h"
#include "core/Ledger.h"
#include "core/MileageEntry.h"
#include "entry/EnterWindow.h"
#include "entry/RecurWindow.h"
#include "invoices/InvoiceWindow.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "platform/ListBox.h"
#include "platform/NumberLocale.h"
#include "platform/TestMode.h"
#include "prefs/PrefDangerWindow.h"
#include "setup/AccountsWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "setup/ConfigureAccountWindow.h"
#include "setup/NewImportWindow.h"
#include "setup/NewWindow.h"
#include "tests/ui/UtilityFixture.h"

namespace {

constexpr const char* kLocales[] = {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
constexpr int kLocaleCount = 3;

// How a number is typed: each character on the main keyboard, or its separator on the keypad's
// decimal key, which types "," on a German keyboard and "." on the others.
struct Typing {
  const char* text;
  bool keypad;
};
constexpr Typing kTypings[] = {{"12,50", false}, {"12.50", false}, {"0,19", false}, {"1,250", false},
                               {"12,50", true},  {"0,19", true},   {"1,250", true}};
constexpr int kTypingCount = 7;

void typeNumber(pf::Control& c, const Typing& t, const std::string& locale) {
  for (char ch : std::string(t.text)) {
    if (t.keypad && (ch == ',' || ch == '.'))
      pf::test::pressKeypadKey(c, ".", locale.starts_with("de") ? "," : ".");
    else
      pf::test::typeText(c, std::string(1, ch));
  }
}

// What a kind of field shows for each typing (rows as kTypings) in each locale (as kLocales).
using Shown = std::array<std::array<const char*, kLocaleCount>, kTypingCount>;

// Money fields, filtered or masked "999999.99". Under English "," groups thousands: it is refused
// with the beep and the digits around it make one number. A third decimal is refused.
const Shown kMoney = {{{"1250", "12.50", "12.50"},
                       {"12.50", "12.50", "12.50"},
                       {"019", "0.19", "0.19"},
                       {"1250", "1.25", "1.25"},
                       {"12.50", "12.50", "12.50"},
                       {"0.19", "0.19", "0.19"},
                       {"1.25", "1.25", "1.25"}}};
// The invoice's amounts take any text and keep it as typed, for Add to read in the user's locale
// (or refuse): the keypad's decimal key types the locale's separator there, so what is typed on
// either keyboard reads as one amount, never as "1.250", which could be a thousand and more.
const Shown kInvoiceAmount = {{{"12,50", "12,50", "12,50"},
                               {"12.50", "12.50", "12.50"},
                               {"0,19", "0,19", "0,19"},
                               {"1,250", "1,250", "1,250"},
                               {"12.50", "12,50", "12,50"},
                               {"0.19", "0,19", "0,19"},
                               {"1.250", "1,250", "1,250"}}};
// Tax rates, masked "#.########": one digit before the point.
const Shown kTaxRate = {{{"1", "1.50", "1.50"},
                         {"1.50", "1.50", "1.50"},
                         {"0", "0.19", "0.19"},
                         {"1", "1.250", "1.250"},
                         {"1.50", "1.50", "1.50"},
                         {"0.19", "0.19", "0.19"},
                         {"1.250", "1.250", "1.250"}}};
// Mileage rates, masked "###.########": three digits before the point.
const Shown kMileageRate = {{{"125", "12.50", "12.50"},
                             {"12.50", "12.50", "12.50"},
                             {"019", "0.19", "0.19"},
                             {"125", "1.250", "1.250"},
                             {"12.50", "12.50", "12.50"},
                             {"0.19", "0.19", "0.19"},
                             {"1.250", "1.250", "1.250"}}};
// Whole numbers masked "##": a decimal point and the digits after it are refused.
const Shown kTwoDigits = {{{"12", "12", "12"},
                           {"12", "12", "12"},
                           {"01", "0", "0"},
                           {"12", "1", "1"},
                           {"12", "12", "12"},
                           {"0", "0", "0"},
                           {"1", "1", "1"}}};
// Years, masked "####".
const Shown kFourDigits = {{{"1250", "12", "12"},
                            {"12", "12", "12"},
                            {"019", "0", "0"},
                            {"1250", "1", "1"},
                            {"12", "12", "12"},
                            {"0", "0", "0"},
                            {"1", "1", "1"}}};
// Mileage distances, as the cell shows them once its edit has ended: a fraction rounded.
const Shown kDistance = {{{"1250", "13", "13"},
                          {"13", "13", "13"},
                          {"019", "0", "0"},
                          {"1250", "1", "1"},
                          {"13", "13", "13"},
                          {"0", "0", "0"},
                          {"1", "1", "1"}}};

// The figure a field shows, as its window reads it: the invoice's Add in the user's locale, every
// other window with the program's point; nothing for an invoice amount that is not one number.
std::optional<double> shownValue(const Shown& kind, const std::string& shown) {
  if (&kind != &kInvoiceAmount) return lq::Val(shown);
  const lq::AmountReading r = lq::readAmount(shown, pf::numberSeparators());
  if (r.kind != lq::AmountReading::Kind::Amount) return std::nullopt;
  return static_cast<double>(r.cents) / 100;
}

// One opening of a window with a number typed into each of its fields of one kind.
struct Session {
  std::vector<std::string> shown;  // what each field showed once typed into
  bool saved = false;              // the window took the figure: Save stored it, Add totalled it
  std::vector<double> stored;      // what it stored of each field
};
using TypeIt = std::function<void(pf::Control&)>;

class TypedNumbersTest : public UtilityTest {
 protected:
  static constexpr int kAccount = 1;

  void SetUp() override {
    UtilityTest::SetUp();
    LQM::ps.setSortNewItemsBy(0);  // a new entry stays the period's last
    LQM::mydf.acctnames(kAccount).Set("Supplies");
    pf::test::setModalDriver({});
  }

 public:
  static void focusAll(pf::TextField& f, const TypeIt& type, Session& s) {
    f.setFocus();
    f.selectAll();
    type(f);
    s.shown.push_back(f.text());
  }

  // The entry dialog's Save with a day and an account; stored: the new entry's field.
  Session entry(pf::TextField* EnterWindow::*field, double (*stored)(const ONEENTRY&), const TypeIt& type,
                bool refused) {
    Session s;
    const int before = LQM::numentries;
    pf::test::onModal([&](pf::Window& w) {
      auto& d = dynamic_cast<EnterWindow&>(w);
      pf::test::activate(d);
      d.DayText->setText("2");
      d.AccountNumText->setText(std::to_string(kAccount));
      focusAll(*(d.*field), type, s);
      if (refused) pf::test::answerMessageBox();
      d.SaveButton->push();
      if (!d.isClosed()) d.CancelButton->push();
    });
    main->NewItemButton->push();
    s.saved = LQM::numentries == before + 1;
    if (s.saved) s.stored.push_back(stored(writtenrecord().stuff(LQM::getstuffindex(kMarch, LQM::numentries - 1))));
    return s;
  }

  Session checkAmount(const TypeIt& type, bool) {
    Session s;
    EXPECT_TRUE(app->chooseMenuItem("CheckPrinterItem"));
    CheckWindow* w = pf::existing<CheckWindow>();
    pf::test::activate(*w);
    focusAll(*w->AmountText, type, s);
    pf::test::answerMessageBox();  // the check is saved
    pf::test::click(*w->SaveButton);
    pf::test::click(*w->CancelButton);
    s.saved = true;
    s.stored.push_back(lq::Val(writtenrecord().checks(0).amount().Get()));
    return s;
  }

  // The thirteen amounts and the total, saved as a template; then Add: stored is the total it
  // gives, one thirteenth of it for each line.
  Session invoiceAmounts(const TypeIt& type, bool refused) {
    Session s;
    EXPECT_TRUE(app->chooseMenuItem("InvoiceItem"));
    InvoiceWindow* w = pf::existing<InvoiceWindow>();
    pf::test::activate(*w);
    for (int i = 0; i < LQM::kInvoiceLines; ++i) focusAll(*w->AmountText[i], type, s);
    focusAll(*w->TotalAmountText, type, s);
    pf::test::answerMessageBox();  // the template is saved
    pf::test::click(*w->SaveButton);
    const BigDataFork df = writtenrecord();
    for (int i = 0; i < LQM::kInvoiceLines; ++i) EXPECT_EQ(df.invoices(0).linetotals(i).Get(), s.shown[i]);
    EXPECT_EQ(df.invoices(0).totallinetotal().Get(), s.shown.back());
    if (refused) pf::test::answerMessageBox();
    pf::test::clearLog();
    pf::test::click(*w->AddButton);
    s.saved = pf::test::logLines().empty();  // no message: every line was one amount
    if (s.saved)
      for (int i = 0; i < LQM::kInvoiceLines; ++i) s.stored.push_back(lq::Val(w->TotalAmountText->text()) / 13);
    else
      EXPECT_EQ(w->AmountText[0]->selText(), s.shown[0]);  // the line refused is selected
    pf::test::click(*w->CancelButton);
    s.shown.pop_back();  // the total as typed is checked against the template above
    return s;
  }

  Session taxRate(bool second, const TypeIt& type, bool refused) {
    Session s;
    EXPECT_TRUE(runmodal<CompanyInfoDialog>("CompanyAndTaxItem", [&](CompanyInfoDialog& d) {
      focusAll(second ? *d.TaxRate2Text : *d.TaxRate1Text, type, s);
      if (refused) pf::test::answerMessageBox();
      d.SaveButton->push();
      s.saved = d.isClosed();
      if (!s.saved) d.CancelButton->push();
    }));
    const BigDataFork df = writtenrecord();
    if (s.saved) s.stored.push_back(second ? df.thetax2rate() : df.thetax1rate());
    return s;
  }

  // All 36 rates, typed alike.
  Session mileageRates(const TypeIt& type, bool refused) {
    Session s;
    EXPECT_TRUE(runmodal<MileageSettingsDialog>("MileageSettingsItem", [&](MileageSettingsDialog& d) {
      for (int r = 0; r < LQM::kPeriods; ++r)
        for (auto* rates : {&d.BusinessRateText, &d.CharitableRateText, &d.MedicalRateText})
          focusAll(*(*rates)[r], type, s);
      if (refused) pf::test::answerMessageBox();
      d.SaveButton->push();
      s.saved = d.isClosed();
      if (!s.saved) d.CancelButton->push();
    }));
    if (!s.saved) return s;
    const BigDataFork df = writtenrecord();
    for (int r = 0; r < LQM::kPeriods; ++r)
      for (double v : {df.mileagebusinessrate(r), df.mileagecharitablerate(r), df.mileagemedicalrate(r)})
        s.stored.push_back(v);
    return s;
  }

  Session budget(const TypeIt& type, bool refused) {
    Session s;
    EXPECT_TRUE(runmodal<AccountsWindow>("AccountsItem", [&](AccountsWindow& a) {
      a.AccountsList->setListIndex(kAccount);
      pf::test::onModal([&](pf::Window& w) {
        auto& d = dynamic_cast<ConfigureAccountWindow&>(w);
        pf::test::activate(d);
        focusAll(*d.BudgetText, type, s);
        if (refused) pf::test::answerMessageBox();
        d.SaveButton->push();
        s.saved = d.isClosed();
        if (!s.saved) d.CancelButton->push();
      });
      a.ConfigureButton->push();
      a.OKButton->push();
    }));
    if (s.saved) s.stored.push_back(writtenrecord().thebudget(kAccount) / 100.0);
    return s;
  }

  // The count of the recur dialog opened on March's first entry; stored: the months given a copy.
  Session recurCount(const TypeIt& type, bool) {
    Session s;
    auto copies = [] {
      int n = 0;
      for (int p = kMarch + 1; p <= LQM::kPeriods; ++p) n += LQM::numentriesinperiod(p);
      return n;
    };
    const int before = copies();
    main->MonthlyList->setListIndex(0);
    pf::test::onModal([&](pf::Window& w) {
      auto& d = dynamic_cast<RecurWindow&>(w);
      pf::test::activate(d);
      focusAll(*d.TimesText(), type, s);
      // A count out of the year's range leaves Recur disabled.
      if (d.RecurButton()->enabled())
        d.RecurButton()->push();
      else
        d.CancelButton()->push();
    });
    main->RecurButton->push();
    s.saved = copies() > before;
    if (s.saved) s.stored.push_back(copies() - before);
    return s;
  }

  // All nine font sizes, typed alike; a size out of range is refused with the beep alone.
  Session fontSizes(const TypeIt& type, bool refused) {
    Session s;
    pf::test::setFontList(std::vector<std::string>{"Nimbus Mono PS"});
    pf::test::onModal([&](pf::Window& w) {
      auto& d = dynamic_cast<PrefDangerWindow&>(w);
      pf::test::activate(d);
      for (pf::TextField* f : d.sizeFields()) focusAll(*f, type, s);
      if (!refused) pf::test::answerMessageBox();  // to start the program again
      d.SaveButton->push();
      s.saved = d.isClosed();
      if (!s.saved) d.CancelButton->push();
    });
    PrefDangerWindow::Instance()->showModal();
    if (s.saved)
      for (std::int32_t size :
           {LQM::ps.MonthlyListFontSize(), LQM::ps.MonthlyListPrintFontSize(), LQM::ps.AccountsListFontSize(),
            LQM::ps.AccountsListPrintFontSize(), LQM::ps.BottomLineFontSize(), LQM::ps.BottomLinePrintFontSize(),
            LQM::ps.ReportsListFontSize(), LQM::ps.ReportsListPrintFontSize(), LQM::ps.InvoiceDataPrintFontSize()})
        s.stored.push_back(size);
    return s;
  }

  // The three distances of March 1st, with a destination; each cell ends its edit with Return.
  Session distances(const TypeIt& type, bool) {
    Session s;
    EXPECT_TRUE(runmodal<MileageDialog>("MileageItem", [&](MileageDialog& d) {
      d.MileageList->editCell(0, LQM::kMileageDestinationColumn);
      pf::test::typeText(*d.MileageList, "Trip");
      pf::test::pressKey(*d.MileageList, "Return");
      for (int c = LQM::kMileageBusinessColumn; c <= LQM::kMileageMedicalColumn; ++c) {
        d.MileageList->editCell(0, c);
        type(*d.MileageList);
        pf::test::pressKey(*d.MileageList, "Return");
        s.shown.push_back(d.MileageList->cell(0, c));
      }
      d.SaveButton->push();
      s.saved = d.isClosed();
    }));
    const BigDataFork df = writtenrecord();
    const auto day = df.mileage((kMarch - 1) * 31);
    for (std::int32_t v : {day.miles_business(), day.miles_charitable(), day.miles_medical()}) s.stored.push_back(v);
    return s;
  }

  // The year of a new document's dialog: a year out of 1961 to 2099 is refused with its message,
  // one of fewer than four digits leaves Save disabled.
  template <class Dialog>
  Session year(const TypeIt& type, bool) {
    Session s;
    pf::test::onModal([&](pf::Window& w) {
      auto& d = dynamic_cast<Dialog&>(w);
      pf::test::activate(d);
      focusAll(*d.YearText, type, s);
      EXPECT_TRUE(d.VerifyText->text().ends_with(" December " + s.shown.back()));  // the year as the dialog takes it
      if (d.SaveButton->enabled()) {
        pf::test::answerMessageBox();
        d.SaveButton->push();
      }
      s.saved = d.isClosed();
      if (!s.saved) d.CancelButton->push();
    });
    Dialog::Instance()->showModal();
    return s;
  }

  // A field, its kind, and the values its window stores; it refuses any other.
  struct NumberField {
    const char* name;
    const Shown& shown;
    double lowest, highest;
    std::function<Session(TypedNumbersTest&, const TypeIt&, bool refused)> open;
  };

  // Types each number into the field in each locale and checks what it shows and stores.
  void expectTable(const NumberField& field) {
    for (int l = 0; l < kLocaleCount; ++l) {
      const std::string locale = kLocales[l];
      for (int t = 0; t < kTypingCount; ++t) {
        const Typing& typing = kTypings[t];
        SCOPED_TRACE(std::string(field.name) + ", " + locale + ", " + typing.text + (typing.keypad ? " (keypad)" : ""));
        pf::test::setNumberLocale(locale);
        const std::string shown = field.shown[t][l];
        const std::optional<double> value = shownValue(field.shown, shown);
        const bool refused = !value || *value < field.lowest || *value > field.highest;
        const Session s = field.open(
            *this, [&](pf::Control& c) { typeNumber(c, typing, locale); }, refused);
        ASSERT_FALSE(s.shown.empty());
        for (const std::string& text : s.shown) EXPECT_EQ(text, shown);
        EXPECT_EQ(s.saved, !refused);
        if (s.saved) {
          for (double v : s.stored) EXPECT_NEAR(v, *value, 1e-9) << "stored, against " << shown << " shown";
        }
        EXPECT_EQ(pf::test::unusedAnswers(), std::vector<std::string>{});
      }
    }
  }
};

using T = TypedNumbersTest;

double amountOf(const ONEENTRY& e) { return e.theamount() / 100.0; }
double tax1Of(const ONEENTRY& e) { return e.thetax1() / 100.0; }
double tax2Of(const ONEENTRY& e) { return e.thetax2() / 100.0; }
double dayOf(const ONEENTRY& e) { return e.theday(); }

constexpr double kMoneyLimit = 999999.99;

TEST_F(TypedNumbersTest, EntryAmountAndTaxes) {
  for (auto [name, field, of] :
       {std::tuple{"amount", &EnterWindow::AmountText, &amountOf}, std::tuple{"tax 1", &EnterWindow::Tax1Text, &tax1Of},
        std::tuple{"tax 2", &EnterWindow::Tax2Text, &tax2Of}})
    expectTable({name, kMoney, -kMoneyLimit, kMoneyLimit,
                 [field, of](T& t, const TypeIt& type, bool refused) { return t.entry(field, of, type, refused); }});
}

TEST_F(TypedNumbersTest, EntryDay) {
  expectTable({"day", kTwoDigits, 1, 31, [](T& t, const TypeIt& type, bool refused) {
                 return t.entry(&EnterWindow::DayText, &dayOf, type, refused);
               }});
}

TEST_F(TypedNumbersTest, CheckAmount) { expectTable({"check amount", kMoney, 0, kMoneyLimit, &T::checkAmount}); }

TEST_F(TypedNumbersTest, InvoiceAmountsAndTotal) {
  expectTable({"invoice amounts", kInvoiceAmount, -kMoneyLimit, kMoneyLimit, &T::invoiceAmounts});
}

TEST_F(TypedNumbersTest, CompanyTaxRates) {
  for (bool second : {false, true})
    expectTable({second ? "tax rate 2" : "tax rate 1", kTaxRate, 0, 1,
                 [second](T& t, const TypeIt& type, bool refused) { return t.taxRate(second, type, refused); }});
}

TEST_F(TypedNumbersTest, MileageRates) { expectTable({"mileage rates", kMileageRate, 0, 100, &T::mileageRates}); }

TEST_F(TypedNumbersTest, AccountBudget) { expectTable({"budget", kMoney, 0, kMoneyLimit, &T::budget}); }

TEST_F(TypedNumbersTest, RecurCount) {
  expectTable({"recur count", kTwoDigits, 1, LQM::kPeriods - kMarch, &T::recurCount});
}

TEST_F(TypedNumbersTest, FontSizes) { expectTable({"font sizes", kTwoDigits, 5, 24, &T::fontSizes}); }

TEST_F(TypedNumbersTest, MileageDistances) {
  expectTable({"distances", kDistance, 0, LQM::kMaxDayDistance, &T::distances});
}

TEST_F(TypedNumbersTest, NewDocumentYears) {
  expectTable({"new document year", kFourDigits, 1961, 2099, &T::year<NewWindow>});
  expectTable({"new year's year", kFourDigits, 1961, 2099, &T::year<NewImportWindow>});
}

}  // namespace
