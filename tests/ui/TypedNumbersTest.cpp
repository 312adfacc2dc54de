// The money, rate and distance fields typed into with key events and pasted into, as the user does
// under English, German, Swiss German and French, and then used (Save, Add, Print, leaving a list
// cell): what the field shows and the figure its window takes, or its refusal with a message that
// names the field. A text is either one figure as the user's locale writes it or it is refused: a
// separator never makes a figure a thousand times, or a thousandth of, what was meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checks/CheckWindow.h"
#include "core/AccountSetup.h"
#include "core/Calendar.h"
#include "core/CheckWords.h"
#include "core/CompanyInfo.h"
#include "core/MileageEntry.h"
#include "core/Money.h"
#include "entry/EnterWindow.h"
#include "invoices/InvoiceWindow.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "platform/ListBox.h"
#include "platform/NumberLocale.h"
#include "platform/TestMode.h"
#include "setup/AccountsWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "setup/ConfigureAccountWindow.h"
#include "tests/support/TypedInput.h"
#include "tests/ui/UtilityFixture.h"

namespace {

constexpr int kLocaleCount = 4;
constexpr const char* kLocales[kLocaleCount] = {"en_US.UTF-8", "de_DE.UTF-8", "de_CH.UTF-8", "fr_FR.UTF-8"};

// How the text reaches the field: each character a key of the main keyboard, "K" the keypad's
// decimal key (which types "," on a German keyboard and "." on the others); or pasted whole.
enum class Road { Typed, Pasted };

// What a field shows once given the text (nullptr: the text as given, "K" as the locale's decimal
// separator), and what its window makes of it: "=v" the figure taken, "!" refused with a message
// that names the field.
struct Outcome {
  const char* shown;
  const char* figure;
};

struct Row {
  const char* text;
  Road road;
  Outcome cells[kLocaleCount];  // as kLocales
};

std::string roadName(Road r) { return r == Road::Typed ? "typed" : "pasted"; }

// The text as the field should show it when given as is.
std::string asGiven(const std::string& text, const std::string& locale) {
  std::string out;
  for (char c : text) out += c == 'K' ? pf::numberSeparatorsOf(locale).decimal : std::string(1, c);
  return out;
}

void give(pf::Control& c, const std::string& text, Road road, const std::string& locale) {
  if (road == Road::Pasted) {
    pf::test::setClipboardText(text);
    pf::test::pressKey(c, "Cmd+V");
    return;
  }
  for (char ch : text) {
    if (ch == 'K')
      pf::test::pressKeypadKey(c, ".", locale.starts_with("de_DE") ? "," : ".");
    else
      pf::test::typeText(c, std::string(1, ch));
  }
}

// The figure of "=v": v read in the program's own form, in its units (cents for money).
std::int64_t figureUnits(const char* figure, lq::FigureKind kind) {
  const lq::FigureReading r = lq::readFigure(figure + 1, lq::kProgramSeparators, {kind, true, false, false});
  return kind == lq::FigureKind::Money ? r.cents() : r.value.units;
}

// What a field's window did with the text given: the figure it took (nothing when it refused) and the
// messages it showed.
struct Use {
  std::string shown;
  std::optional<double> figure;
  std::vector<std::string> messages;
};

std::vector<std::string> messagesLogged() {
  std::vector<std::string> out;
  for (const std::string& line : pf::test::logLines())
    if (line.starts_with("MsgBox: ")) out.push_back(line.substr(8));
  return out;
}

// Whether a money field ended as outcome says ("=v" the figure stored, else the start of the one
// message naming the field), showing shown.
void expectMoneyEnding(const Use& u, const std::string& shown, const std::string& outcome) {
  EXPECT_EQ(u.shown, shown);
  const std::vector<std::string> messages = messagesLogged();
  if (outcome[0] != '=') {
    EXPECT_FALSE(u.figure);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with(outcome)) << messages[0];
  } else {
    EXPECT_EQ(messages, std::vector<std::string>{});
    ASSERT_TRUE(u.figure);
    EXPECT_EQ(static_cast<std::int64_t>(*u.figure * 100 + 0.5), figureUnits(outcome.c_str(), lq::FigureKind::Money));
  }
}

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
  using Give = std::function<void(pf::Control&)>;

  static void giveAll(pf::TextField& f, const Give& give) {
    f.setFocus();
    f.selectAll();
    give(f);
  }

  // A new entry's Day, Account# or amount given, the others as a valid entry has them, then Save: the
  // entry's day, account or amount, or nothing where the dialog stays open refusing it.
  enum class EntryPart { Day, Account, Amount };
  Use entryPart(EntryPart part, const Give& give, bool refused) {
    Use u;
    const int before = LQM::numentries;
    pf::test::onModal([&](pf::Window& w) {
      auto& d = dynamic_cast<EnterWindow&>(w);
      pf::test::activate(d);
      d.DayText->setText("2");
      d.AccountNumText->setText(std::to_string(kAccount));
      d.AmountText->setText(part == EntryPart::Amount ? "" : "1");  // a new entry's amount starts empty
      pf::TextField* field = part == EntryPart::Day       ? d.DayText
                             : part == EntryPart::Account ? d.AccountNumText
                                                          : d.AmountText;
      giveAll(*field, give);
      u.shown = field->text();
      if (refused) pf::test::answerMessageBox();
      d.SaveButton->push();
      if (!d.isClosed()) d.CancelButton->push();
    });
    main->NewItemButton->push();
    if (LQM::numentries == before + 1) {
      const BigDataFork record = writtenrecord();  // the entry is read in place: the record must outlive it
      const auto entry = record.stuff(LQM::getstuffindex(kMarch, LQM::numentries - 1));
      u.figure = part == EntryPart::Day       ? entry.theday()
                 : part == EntryPart::Account ? entry.theaccount()
                                              : entry.theamount() / 100.0;
    }
    return u;
  }
  Use entryAmount(const Give& give, bool refused) { return entryPart(EntryPart::Amount, give, refused); }
  Use entryDay(const Give& give, bool refused) { return entryPart(EntryPart::Day, give, refused); }
  Use entryAccount(const Give& give, bool refused) { return entryPart(EntryPart::Account, give, refused); }

  // Line 1 of an invoice, then Add: the total, read as the user's locale writes it.
  Use invoiceLine(const Give& give, bool refused) {
    Use u;
    EXPECT_TRUE(app->chooseMenuItem("InvoiceItem"));
    InvoiceWindow* w = pf::existing<InvoiceWindow>();
    pf::test::activate(*w);
    giveAll(*w->AmountText[0], give);
    u.shown = w->AmountText[0]->text();
    if (refused) pf::test::answerMessageBox();
    const std::string before = w->TotalAmountText->text();
    pf::test::click(*w->AddButton);
    if (!refused) {
      const lq::FigureReading r =
          lq::readFigure(w->TotalAmountText->text(), pf::numberSeparators(), lq::kSignedMoneyFigure);
      EXPECT_TRUE(r.ok()) << w->TotalAmountText->text();
      u.figure = r.cents() / 100.0;
    } else {
      EXPECT_EQ(w->TotalAmountText->text(), before);
      EXPECT_EQ(w->AmountText[0]->selText(), u.shown);  // the line refused is selected
    }
    pf::test::click(*w->CancelButton);
    return u;
  }

  // A budget, then Save.
  Use budget(const Give& give, bool refused) {
    Use u;
    LQM::mydf.thebudget(kAccount) = 0;
    EXPECT_TRUE(runmodal<AccountsWindow>("AccountsItem", [&](AccountsWindow& a) {
      a.AccountsList->setListIndex(kAccount);
      pf::test::onModal([&](pf::Window& w) {
        auto& d = dynamic_cast<ConfigureAccountWindow&>(w);
        pf::test::activate(d);
        d.BudgetText->setText("");  // as a new entry's amount starts
        giveAll(*d.BudgetText, give);
        u.shown = d.BudgetText->text();
        if (refused) pf::test::answerMessageBox();
        d.SaveButton->push();
        if (!d.isClosed())
          d.CancelButton->push();
        else
          u.figure = writtenrecord().thebudget(kAccount) / 100.0;
      });
      a.ConfigureButton->push();
      a.OKButton->push();
    }));
    return u;
  }

  // The check's amount, then the test printing makes of it first: its cents.
  Use checkAmount(const Give& give, bool refused) {
    Use u;
    EXPECT_TRUE(app->chooseMenuItem("CheckPrinterItem"));
    CheckWindow* w = pf::existing<CheckWindow>();
    pf::test::activate(*w);
    giveAll(*w->AmountText, give);
    u.shown = w->AmountText->text();
    if (refused) pf::test::answerMessageBox();
    std::int32_t cents = 0;
    if (w->ischecktotallineok(w->AmountText->text(), cents)) u.figure = cents / 100.0;
    pf::test::click(*w->CancelButton);
    return u;
  }

  // Tax rate #1, then Save.
  Use taxRate(const Give& give, bool refused) {
    Use u;
    LQM::mydf.thetax1rate() = 0.05;
    EXPECT_TRUE(runmodal<CompanyInfoDialog>("CompanyAndTaxItem", [&](CompanyInfoDialog& d) {
      giveAll(*d.TaxRate1Text, give);
      u.shown = d.TaxRate1Text->text();
      if (refused) pf::test::answerMessageBox();
      d.SaveButton->push();
      if (!d.isClosed())
        d.CancelButton->push();
      else
        u.figure = writtenrecord().thetax1rate();
    }));
    return u;
  }

  // The business rate of period 1, then Save.
  Use mileageRate(const Give& give, bool refused) {
    Use u;
    LQM::mydf.mileagebusinessrate(0) = 0.5;
    EXPECT_TRUE(runmodal<MileageSettingsDialog>("MileageSettingsItem", [&](MileageSettingsDialog& d) {
      giveAll(*d.BusinessRateText[0], give);
      u.shown = d.BusinessRateText[0]->text();
      if (refused) pf::test::answerMessageBox();
      d.SaveButton->push();
      if (!d.isClosed())
        d.CancelButton->push();
      else
        u.figure = writtenrecord().mileagebusinessrate(0);
    }));
    return u;
  }

  // The business distance of March 1st, its cell's edit ended with Return, then Save.
  Use distance(const Give& give, bool refused) {
    Use u;
    EXPECT_TRUE(runmodal<MileageDialog>("MileageItem", [&](MileageDialog& d) {
      d.MileageList->editCell(0, LQM::kMileageDestinationColumn);
      pf::test::typeText(*d.MileageList, "Trip");
      pf::test::pressKey(*d.MileageList, "Return");
      d.MileageList->setCell(0, LQM::kMileageBusinessColumn, "0");  // as a new month's day starts
      d.MileageList->editCell(0, LQM::kMileageBusinessColumn);
      give(*d.MileageList);
      if (refused) pf::test::answerMessageBox();
      pf::test::pressKey(*d.MileageList, "Return");
      u.shown = d.MileageList->cell(0, LQM::kMileageBusinessColumn);  // rounded, or open again as typed
      if (refused) {
        // The cell is open again on what was typed: mended, the month is saved.
        pf::test::pressKey(*d.MileageList, "Escape");
        d.MileageList->setCell(0, LQM::kMileageBusinessColumn, "0");
      }
      d.SaveButton->push();
    }));
    if (!refused) u.figure = writtenrecord().mileage((kMarch - 1) * 31).miles_business();
    return u;
  }
};

using T = TypedNumbersTest;
using Field = std::function<Use(T&, const T::Give&, bool refused)>;

// Under the locale, gives the field its input and uses it there: the field shows `shown`, and the window
// stores the figure of an outcome "=v" or refuses with a message starting as the outcome does, asking
// nothing left unanswered.
void expectEnding(T& t, const char* locale, const Field& field, const T::Give& give, const std::string& shown,
                  const std::string& outcome) {
  pf::test::setNumberLocale(locale);
  pf::test::clearLog();
  expectMoneyEnding(field(t, give, outcome[0] != '='), shown, outcome);
  EXPECT_EQ(pf::test::unusedAnswers(), std::vector<std::string>{});
}

// Gives each row's text to the field in each locale and uses it there: the field shows what it should,
// the window takes the figure or refuses the text with a message naming the field and quoting it.
void expectTable(T& t, const char* name, const Field& field, lq::FigureKind kind, const std::vector<Row>& rows,
                 const char* messageStart) {
  for (const Row& row : rows)
    for (int l = 0; l < kLocaleCount; ++l) {
      const std::string locale = kLocales[l];
      const Outcome& o = row.cells[l];
      SCOPED_TRACE(std::string(name) + ", " + locale + ", " + roadName(row.road) + " \"" + row.text + "\"");
      pf::test::setNumberLocale(locale);
      pf::test::clearLog();
      const bool refused = o.figure[0] == '!';
      const Use u = field(
          t, [&](pf::Control& c) { give(c, row.text, row.road, locale); }, refused);
      const std::string shown = o.shown ? o.shown : row.road == Road::Pasted ? row.text : asGiven(row.text, locale);
      EXPECT_EQ(u.shown, shown);
      const std::vector<std::string> messages = messagesLogged();
      if (refused) {
        EXPECT_FALSE(u.figure);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].starts_with(std::string(messageStart) + " \"" + shown + "\"")) << messages[0];
      } else {
        EXPECT_EQ(messages, std::vector<std::string>{});
        ASSERT_TRUE(u.figure);
        const std::int64_t units = figureUnits(o.figure, kind);
        if (kind == lq::FigureKind::Money)
          EXPECT_EQ(static_cast<std::int64_t>(*u.figure * 100 + (*u.figure < 0 ? -0.5 : 0.5)), units);
        else
          EXPECT_EQ(*u.figure,
                    lq::storedRate(lq::readFigure(o.figure + 1, lq::kProgramSeparators, lq::kRateFigure).value));
      }
      EXPECT_EQ(pf::test::unusedAnswers(), std::vector<std::string>{});
    }
}

// Amounts as German, Swiss, French and English users write them. Typed or pasted, the text stays as
// given, so no key refused leaves another figure behind; what is not one amount is refused where it is
// used, naming the field.
const std::vector<Row> kMoneyRows = {
    {"1.250,00", Road::Typed, {{nullptr, "!"}, {nullptr, "=1250.00"}, {nullptr, "!"}, {nullptr, "=1250.00"}}},
    {"1.250,00", Road::Pasted, {{nullptr, "!"}, {nullptr, "=1250.00"}, {nullptr, "!"}, {nullptr, "=1250.00"}}},
    {"12,50", Road::Typed, {{nullptr, "!"}, {nullptr, "=12.50"}, {nullptr, "!"}, {nullptr, "=12.50"}}},
    {"12,50", Road::Pasted, {{nullptr, "!"}, {nullptr, "=12.50"}, {nullptr, "!"}, {nullptr, "=12.50"}}},
    {"12K50", Road::Typed, {{nullptr, "=12.50"}, {nullptr, "=12.50"}, {nullptr, "=12.50"}, {nullptr, "=12.50"}}},
    {"1.250", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
    {"1,250", Road::Typed, {{nullptr, "=1250"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
    // A lone separator before three digits is refused even where an amount could only group them: a slip
    // of one key must not make a thousand times the amount.
    {"12,345", Road::Typed, {{nullptr, "=12345"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
    {"10.005", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
    {"1'250.50", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "=1250.50"}, {nullptr, "!"}}},
    {"1\u2019250.50", Road::Pasted, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "=1250.50"}, {nullptr, "!"}}},
    {"1 250,50", Road::Pasted, {{nullptr, "!"}, {nullptr, "=1250.50"}, {nullptr, "!"}, {nullptr, "=1250.50"}}},
    {"1\u202F250,50", Road::Pasted, {{nullptr, "!"}, {nullptr, "=1250.50"}, {nullptr, "!"}, {nullptr, "=1250.50"}}},
    {"$1,200", Road::Pasted, {{nullptr, "=1200"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
};
// Negative amounts as spreadsheets write them, for the fields that take them, and a paste longer than
// the entry's amount holds with its currency, which counts only its figure.
const std::vector<Row> kEntryRows = {
    {"1,200.00 USD", Road::Pasted, {{nullptr, "=1200"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
    {"(1,200.00)", Road::Pasted, {{nullptr, "=-1200"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
    {"\u22125", Road::Pasted, {{nullptr, "=-5"}, {nullptr, "=-5"}, {nullptr, "=-5"}, {nullptr, "=-5"}}},
    {"1.200,00-", Road::Pasted, {{nullptr, "!"}, {nullptr, "=-1200"}, {nullptr, "!"}, {nullptr, "=-1200"}}},
    {"-12K5", Road::Typed, {{nullptr, "=-12.50"}, {nullptr, "=-12.50"}, {nullptr, "=-12.50"}, {nullptr, "=-12.50"}}},
};

std::vector<Row> joined(std::vector<Row> a, const std::vector<Row>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(TypedNumbersTest, TheEntrysAmountIsReadAsTheUsersLocaleWritesIt) {
  expectTable(*this, "entry amount", &T::entryAmount, lq::FigureKind::Money, joined(kMoneyRows, kEntryRows),
              "Error: The Item Amount");
}

// Keys as users press them, edits inside an amount included, under the locales whose notations
// differ most: the text stays as typed or pasted (both end alike), and Save or printing takes the figure
// it is or refuses it by name, never another figure a dropped key left behind.
TEST_F(TypedNumbersTest, WhatIsTypedIsWhatIsStoredOrRefusedByName) {
  using lqtest::key, lqtest::pasted, lqtest::selected, lqtest::typed;
  const Field entry = &T::entryAmount, check = &T::checkAmount;
  const struct {
    const char* locale;
    std::vector<lqtest::Input> inputs;
    const Field* field;
    const char* shown;
    const char* outcome;  // "=v" the figure stored, else the start of the message naming the field
  } rows[] = {
      {"de_DE.UTF-8",
       {typed("1,200")},
       &entry,
       "1,200",
       "Error: The Item Amount \"1,200\" could mean 1.200,00 or 1,20."},
      {"de_DE.UTF-8",
       {pasted("1,200")},
       &entry,
       "1,200",
       "Error: The Item Amount \"1,200\" could mean 1.200,00 or 1,20."},
      {"fr_FR.UTF-8", {typed("1,200")}, &entry, "1,200", "Error: The Item Amount \"1,200\""},
      {"de_DE.UTF-8", {typed("1,200")}, &check, "1,200", "Error: The check Amount \"1,200\""},
      {"en_US.UTF-8", {typed("1,200")}, &entry, "1,200", "=1200"},
      {"en_US.UTF-8", {typed("1.250")}, &entry, "1.250", "Error: The Item Amount \"1.250\""},
      {"en_US.UTF-8", {typed("12.345")}, &entry, "12.345", "Error: The Item Amount \"12.345\""},
      {"en_US.UTF-8", {typed("-5")}, &check, "-5", "Error: The check Amount \"-5\""},
      {"en_US.UTF-8", {typed("1,234.56"), selected(2, 3), typed("567")}, &entry, "1,567.56", "=1567.56"},
      {"en_US.UTF-8",
       {typed("1,234.56"), selected(4, 0), key("Backspace")},
       &entry,
       "1,24.56",
       "Error: The Item Amount \"1,24.56\""},
      {"en_US.UTF-8", {typed("1234.56"), selected(2, 0), typed("9")}, &entry, "12934.56", "=12934.56"},
      {"en_US.UTF-8", {typed("5 EUR")}, &entry, "5 EUR", "=5"},
      {"en_US.UTF-8", {typed("+5")}, &check, "+5", "=5"},
      {"en_US.UTF-8",
       {typed("176..16")},
       &entry,
       "176..16",
       "Error: The Item Amount \"176..16\" has a second decimal separator \".\" after \"176.\"."},
      {"en_IN.UTF-8", {typed("1,23,456.78")}, &entry, "1,23,456.78", "=123456.78"},
      {"en_IN.UTF-8", {pasted("1,23,456.78")}, &entry, "1,23,456.78", "=123456.78"},
      {"ja_JP.UTF-8", {typed("\uFF11\uFF0C\uFF12\uFF10\uFF10")}, &entry, "\uFF11\uFF0C\uFF12\uFF10\uFF10", "=1200"},
      {"ja_JP.UTF-8", {typed("1,200\u5186")}, &entry, "1,200\u5186", "=1200"},
      // The check's record cannot hold "円": the key is refused, by name, and the amount stays.
      {"ja_JP.UTF-8", {typed("1,200\u5186")}, &check, "1,200", "=1200"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.locale) + " " + r.inputs.front().text + " -> " + r.shown);
    expectEnding(
        *this, r.locale, *r.field,
        [&](pf::Control& c) {
          for (const lqtest::Input& in : r.inputs) lqtest::give(c, in);
        },
        r.shown, r.outcome);
  }
}

// Each text typed key by key and pasted whole through the real field: both end with the same text shown
// and the same figure stored or the same refusal naming the field, but where a paste leaves out what
// follows the figure, with a note, and the keys typed are kept for Save to name; the locale's own currency
// and digits are amounts; a blank amount is never stored as 0.
TEST_F(TypedNumbersTest, APasteEndsAsTheSameKeysTypedButForWhatFollowsTheFigure) {
  const Field entry = &T::entryAmount, check = &T::checkAmount;
  const struct {
    const char* locale;
    const char* text;
    const Field* field;
    const char* shown;
    const char* outcome;          // "=v" the figure stored, else the start of the message naming the field
    const char* typed = nullptr;  // where typing ends otherwise: the start of the message naming the field
  } rows[] = {
      {"de_DE.UTF-8", "5 Euro", &entry, "5 Eur", "=5", "Error: The Item Amount \"5 Euro\" has \"Euro\" after"},
      {"de_DE.UTF-8", "5 Euro", &check, "5 Eur", "=5", "Error: The check Amount \"5 Euro\" has \"Euro\" after"},
      {"de_DE.UTF-8", "1,200.00 USD", &entry, "1,200.00 USD", "Error: The Item Amount \"1,200.00 USD\""},
      {"de_DE.UTF-8", "", &entry, "", "Error: The Item Amount is empty"},
      {"de_DE.UTF-8", "\u20AC", &entry, "\u20AC", "Error: The Item Amount \"\u20AC\" has no figure"},
      {"fr_FR.UTF-8", "12,50 euros", &entry, "12,50 eur", "=12.50", "Error: The Item Amount \"12,50 euros\" has"},
      {"pl_PL.UTF-8", "5 z\u0142otych", &entry, "5 z\u0142", "=5", "Error: The Item Amount \"5 z\u0142otych\" has"},
      {"pl_PL.UTF-8", "1 234,56 PLN", &entry, "1 234,56 PLN", "=1234.56"},
      {"de_CH.UTF-8", "Fr. 12.50", &entry, "Fr. 12.50", "=12.50"},
      {"de_CH.UTF-8", "12.50 Fr.", &check, "12.50 Fr.", "=12.50"},
      {"ar_EG.UTF-8", "\u0665 \u062C.\u0645.", &entry, "\u0665 \u062C.\u0645.", "=5"},
      // The check's record holds the digits as 0 to 9.
      {"ar_EG.UTF-8", "\u0661\u0662\u0663", &check, "123", "=123"},
      {"en_IN.UTF-8", "Rs. 500", &entry, "Rs. 500", "=500"},
      {"hi_IN.UTF-8", "\u0967\u0968\u0969", &entry, "\u0967\u0968\u0969", "=123"},
      {"en_US.UTF-8", "1,200.00 USD", &entry, "1,200.00 USD", "=1200"},
      {"ja_JP.UTF-8", "1,200\u5186", &check, "1,200", "=1200"},
  };
  for (const auto& r : rows)
    for (Road road : {Road::Typed, Road::Pasted}) {
      SCOPED_TRACE(std::string(r.locale) + " " + roadName(road) + " \"" + r.text + "\"");
      expectEnding(
          *this, r.locale, *r.field,
          [&](pf::Control& c) {
            lqtest::give(c, road == Road::Typed ? lqtest::typed(r.text) : lqtest::pasted(r.text));
          },
          road == Road::Typed && r.typed ? r.text : r.shown, road == Road::Typed && r.typed ? r.typed : r.outcome);
      if (const std::string text = r.text; road == Road::Pasted && text != r.shown && text.starts_with(r.shown)) {
        const std::vector<std::string> log = pf::test::logLines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("Notice: "); }))
            << "what was left out is said";
      }
    }
}

TEST_F(TypedNumbersTest, ABudgetIsReadAsTheUsersLocaleWritesIt) {
  // "1.500" under German is a budget of 1,500 or 1.50: refused, never stored as 1.50.
  std::vector<Row> rows = kMoneyRows;
  rows.push_back({"1.500", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}});
  expectTable(*this, "budget", &T::budget, lq::FigureKind::Money, rows, "Error: The budget");

  // A minus is kept as typed, never dropped to leave a budget of 5: Save refuses the budget below zero.
  pf::test::setNumberLocale("en_US.UTF-8");
  pf::test::clearLog();
  const Use u = budget([](pf::Control& c) { pf::test::typeText(c, "-5"); }, true);
  EXPECT_EQ(u.shown, "-5");
  EXPECT_FALSE(u.figure);
  EXPECT_EQ(messagesLogged(),
            std::vector<std::string>{
                "Error: The budget \"-5\" is out of range: budgets run from 0.00 to 999,999.99. Please fix."});

  // A budget past the largest names itself and the limits as the locale writes them.
  pf::test::setNumberLocale("de_DE.UTF-8");
  pf::test::clearLog();
  EXPECT_FALSE(budget([](pf::Control& c) { pf::test::typeText(c, "1.000.000"); }, true).figure);
  EXPECT_EQ(messagesLogged(),
            std::vector<std::string>{
                "Error: The budget \"1.000.000\" is out of range: budgets run from 0,00 to 999.999,99. Please fix."});
}

// The check's words come from the amount as the locale writes it: "1.250,00" under German is One
// Thousand Two Hundred Fifty, never One and 25/100.
TEST_F(TypedNumbersTest, TheChecksAmountIsReadAsTheUsersLocaleWritesIt) {
  const std::vector<Row> rows = {
      {"1.250,00", Road::Typed, {{nullptr, "!"}, {nullptr, "=1250.00"}, {nullptr, "!"}, {nullptr, "=1250.00"}}},
      {"12,50", Road::Typed, {{nullptr, "!"}, {nullptr, "=12.50"}, {nullptr, "!"}, {nullptr, "=12.50"}}},
      {"12K50", Road::Typed, {{nullptr, "=12.50"}, {nullptr, "=12.50"}, {nullptr, "=12.50"}, {nullptr, "=12.50"}}},
      {"1.250", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
      {"1'250.50", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "=1250.50"}, {nullptr, "!"}}},
      {"-5", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},  // kept, refused in use
  };
  expectTable(*this, "check amount", &T::checkAmount, lq::FigureKind::Money, rows, "Error: The check Amount");

  pf::test::setNumberLocale("de_DE.UTF-8");
  EXPECT_TRUE(app->chooseMenuItem("CheckPrinterItem"));
  CheckWindow* w = pf::existing<CheckWindow>();
  pf::test::activate(*w);
  giveAll(*w->AmountText, [](pf::Control& c) { pf::test::typeText(c, "1.250,00"); });
  EXPECT_EQ(LQM::checkAmountWords(w->AmountText->text()), "One Thousand Two Hundred Fifty and No/100");
  pf::test::click(*w->CancelButton);
}

TEST_F(TypedNumbersTest, AnInvoiceLineIsReadAsTheUsersLocaleWritesItWhenAdded) {
  // The lines take any text as typed, for Add to read or refuse.
  const std::vector<Row> rows = {
      {"1.250,00", Road::Typed, {{nullptr, "!"}, {nullptr, "=1250.00"}, {nullptr, "!"}, {nullptr, "=1250.00"}}},
      {"12,50", Road::Typed, {{nullptr, "!"}, {nullptr, "=12.50"}, {nullptr, "!"}, {nullptr, "=12.50"}}},
      {"12K50", Road::Typed, {{nullptr, "=12.50"}, {nullptr, "=12.50"}, {nullptr, "=12.50"}, {nullptr, "=12.50"}}},
      {"1.250", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
      {"$1,200", Road::Pasted, {{nullptr, "=1200"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
      {"1'250.50", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "=1250.50"}, {nullptr, "!"}}},
      {"10.005", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
      {"(1,200.00)", Road::Pasted, {{nullptr, "=-1200"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
      // The line's record holds no minus sign U+2212: it goes in as the "-" it reads as.
      {"\u22125", Road::Pasted, {{"-5", "=-5"}, {"-5", "=-5"}, {"-5", "=-5"}, {"-5", "=-5"}}},
      {"Included", Road::Typed, {{nullptr, "=0"}, {nullptr, "=0"}, {nullptr, "=0"}, {nullptr, "=0"}}},
  };
  expectTable(*this, "invoice line", &T::invoiceLine, lq::FigureKind::Money, rows, "Error: The amount on line 1");
}

// Rates are fractions: "0.19" for 19 %, or the percentage with its sign. "19" is never a rate of 1.0
// nor of 1900 %: it is refused, saying what to type for it.
TEST_F(TypedNumbersTest, ATaxRateIsReadAsTheUsersLocaleWritesItAndNineteenIsNoRate) {
  const std::vector<Row> rows = {
      {"0,19", Road::Typed, {{nullptr, "!"}, {nullptr, "=0.19"}, {nullptr, "!"}, {nullptr, "=0.19"}}},
      {"0K19", Road::Typed, {{nullptr, "=0.19"}, {nullptr, "=0.19"}, {nullptr, "=0.19"}, {nullptr, "=0.19"}}},
      {"19 %", Road::Typed, {{nullptr, "=0.19"}, {nullptr, "=0.19"}, {nullptr, "=0.19"}, {nullptr, "=0.19"}}},
      {"8.75%", Road::Pasted, {{nullptr, "=0.0875"}, {nullptr, "=0.0875"}, {nullptr, "=0.0875"}, {nullptr, "=0.0875"}}},
      // Too long for the field as pasted, but not in its plain form, whose zeros ending it say nothing.
      {"0.0825000000",
       Road::Pasted,
       {{"0.0825", "=0.0825"}, {"0,0825", "=0.0825"}, {"0.0825", "=0.0825"}, {"0,0825", "=0.0825"}}},
      // Too long for the field even in its plain form: refused whole, never cut.
      {"0.12345678912", Road::Pasted, {{"0.05", "=0.05"}, {"0,05", "=0.05"}, {"0.05", "=0.05"}, {"0,05", "=0.05"}}},
  };
  expectTable(*this, "tax rate", &T::taxRate, lq::FigureKind::Rate, rows, "Error: Tax Rate #1");

  pf::test::setNumberLocale("de_DE.UTF-8");
  pf::test::clearLog();
  const double stored = writtenrecord().thetax1rate();
  const Use u = taxRate([](pf::Control& c) { pf::test::typeText(c, "19"); }, true);
  EXPECT_EQ(u.shown, "19");
  EXPECT_FALSE(u.figure);
  EXPECT_EQ(
      messagesLogged(),
      std::vector<std::string>{
          "Error: Tax Rate #1 \"19\" is out of range: rates run from 0 to 1. For 19 %, enter '0,19'. Please fix."});
  EXPECT_EQ(writtenrecord().thetax1rate(), stored) << "nothing written";
}

TEST_F(TypedNumbersTest, AMileageRateIsReadAsTheUsersLocaleWritesIt) {
  const std::vector<Row> rows = {
      {"0,445", Road::Typed, {{nullptr, "!"}, {nullptr, "=0.445"}, {nullptr, "!"}, {nullptr, "=0.445"}}},
      {"0K445", Road::Typed, {{nullptr, "=0.445"}, {nullptr, "=0.445"}, {nullptr, "=0.445"}, {nullptr, "=0.445"}}},
      {"1.250", Road::Typed, {{nullptr, "=1.25"}, {nullptr, "!"}, {nullptr, "=1.25"}, {nullptr, "!"}}},
  };
  const std::string field = "Error: The Business Rate of " + LQM::getdstr(1);
  expectTable(*this, "mileage rate", &T::mileageRate, lq::FigureKind::Rate, rows, field.c_str());
}

// A distance is a whole number: one typed with a fraction counts to the nearest unit, with a note;
// "1.250" under German could be 1250 or 1.25 and is refused as the cell is left, never taken as 1.
TEST_F(TypedNumbersTest, ADistanceIsReadAsTheUsersLocaleWritesIt) {
  const std::vector<Row> rows = {
      {"12,5", Road::Typed, {{nullptr, "!"}, {"13", "=13"}, {nullptr, "!"}, {"13", "=13"}}},
      {"12K5", Road::Typed, {{"13", "=13"}, {"13", "=13"}, {"13", "=13"}, {"13", "=13"}}},
      {"1.250", Road::Typed, {{"1", "=1"}, {nullptr, "!"}, {"1", "=1"}, {nullptr, "!"}}},
      {"1,250", Road::Typed, {{nullptr, "=1250"}, {nullptr, "!"}, {nullptr, "!"}, {nullptr, "!"}}},
      {"1 250", Road::Pasted, {{nullptr, "!"}, {nullptr, "=1250"}, {nullptr, "!"}, {nullptr, "=1250"}}},
      {"1'250", Road::Typed, {{nullptr, "!"}, {nullptr, "!"}, {nullptr, "=1250"}, {nullptr, "!"}}},
  };
  expectTable(*this, "distance", &T::distance, lq::FigureKind::Whole, rows, "Error: The distance");
}

// How a text reaches a field: typed key by key, or pasted by each road a user has. Every paste road ends
// alike, through the one paste routine.
enum class Way { Typed, CmdV, ShiftInsert, MiddleClick, Drop, ContextMenu };
std::string wayName(Way w) {
  const char* names[] = {"typed", "Ctrl+V", "Shift+Insert", "middle click", "dropped", "context menu"};
  return names[static_cast<int>(w)];
}

void giveBy(pf::Control& c, const std::string& text, Way way) {
  if (auto* f = dynamic_cast<pf::TextField*>(&c)) f->setText("");
  switch (way) {
    case Way::Typed: pf::test::typeText(c, text); break;
    case Way::CmdV:
    case Way::ShiftInsert:
      pf::test::setClipboardText(text);
      pf::test::pressKey(c, way == Way::CmdV ? "Cmd+V" : "Shift+Insert");
      break;
    case Way::MiddleClick:
      pf::test::setSelectionText(text);
      pf::test::clickAt(c, c.width() / 2, c.height() / 2, {}, pf::test::Button::Middle);
      break;
    case Way::Drop: pf::test::dropText(c, text); break;
    case Way::ContextMenu:
      pf::test::setClipboardText(text);
      pf::test::pasteThroughContextMenu(c);
      break;
  }
}

// A text given to a figure field typed and pasted, and what each ends as: the text shown (nullptr: as
// given), and "=v" the figure stored (cents of money, the units of a whole number), "-" nothing stored
// and nothing said (Save stays disabled), or the start of the one message naming the field.
struct FigureRow {
  const char* text;
  Field field;
  const char* typedShown;
  const char* typedEnd;  // nullptr: not typed (a key past the field's room is refused as typed)
  const char* pastedShown;
  const char* pastedEnd;
  bool mouse = true;  // pasted with the mouse too (not into a list's cell)
};

void expectFigureTable(T& t, const char* locale, const std::vector<FigureRow>& rows) {
  for (const FigureRow& row : rows)
    for (Way way : {Way::Typed, Way::CmdV, Way::ShiftInsert, Way::MiddleClick, Way::Drop, Way::ContextMenu}) {
      const bool typed = way == Way::Typed;
      const bool mouse = way == Way::MiddleClick || way == Way::Drop || way == Way::ContextMenu;
      if ((typed && !row.typedEnd) || (!row.mouse && mouse)) continue;
      SCOPED_TRACE(std::string(locale) + ", " + wayName(way) + " \"" + row.text + "\"");
      const std::string end = typed ? row.typedEnd : row.pastedEnd;
      const char* shown = typed ? row.typedShown : row.pastedShown;
      pf::test::setNumberLocale(locale);
      pf::test::clearLog();
      const Use u = row.field(
          t, [&](pf::Control& c) { giveBy(c, row.text, way); }, end[0] != '=' && end != "-");
      EXPECT_EQ(u.shown, shown ? shown : row.text);
      const std::vector<std::string> messages = messagesLogged();
      if (end[0] == '=') {
        EXPECT_EQ(messages, std::vector<std::string>{});
        ASSERT_TRUE(u.figure);
        EXPECT_EQ(std::llround(*u.figure * 100), std::llround(std::stod(end.substr(1)) * 100));
      } else if (end == "-") {
        EXPECT_EQ(messages, std::vector<std::string>{});
        EXPECT_FALSE(u.figure);
      } else {
        EXPECT_FALSE(u.figure);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].starts_with(end)) << messages[0];
      }
      EXPECT_EQ(pf::test::unusedAnswers(), std::vector<std::string>{});
    }
}

// A figure is never made by leaving characters out: every dash and bracket written for a minus is one,
// the Arabic separators are separators and the locale's digits are digits in every figure field; what
// stands among the digits or for a sign is kept as typed for Save to refuse by name, or refuses a paste
// whole, never joining two numbers; a paste longer than its field goes in whole in its plain form, or
// not at all.
TEST_F(TypedNumbersTest, AFigureIsNeverMadeByLeavingCharactersOut) {
  const Field amount = &T::entryAmount, day = &T::entryDay, account = &T::entryAccount, check = &T::checkAmount,
              line = &T::invoiceLine, distance = &T::distance;
  const char* empty = "Error: The Item Amount is empty";
  expectFigureTable(
      *this, "en_US.UTF-8",
      {
          {"\u201312.50", amount, nullptr, "=-12.50", nullptr, "=-12.50"},
          {"12\u066B50", amount, nullptr, "=12.50", nullptr, "=12.50"},
          {"12/05", amount, nullptr, "Error: The Item Amount \"12/05\" has \"/\" between its digits", "", empty},
          {"1O0.00", amount, nullptr, "Error: The Item Amount \"1O0.00\" has \"O\" between its digits", "", empty},
          {"12\u00B750", amount, nullptr, "Error: The Item Amount \"12\u00B750\" has \"\u00B7\"", "", empty},
          {"USD 12,345.67", check, nullptr, "=12345.67", nullptr, "=12345.67"},
          {"$999,999.99", check, nullptr, "=999999.99", nullptr, "=999999.99"},
          {"-2,500,000.75", amount, nullptr, nullptr, "-2500000.75",
           "Error: The Item Amount \"-2500000.75\" is out of range: amounts run from -999,999.99 to 999,999.99."},
          {"12345678901234567890", amount, nullptr, nullptr, "", empty},
          {"4.9", day, nullptr, nullptr, "", "-"},
          // A letter among a whole number's digits is kept as typed and named, never left out of it.
          {"l5", day, nullptr, "Error: The Day \"l5\" is not one whole number", "", "-"},
          {"1O", day, nullptr, "Error: The Day \"1O\" is not one whole number", "", "-"},
          {"1O", account, nullptr, nullptr, "", "-"},  // a letter typed there chooses an account
          {"1234567890123456789", account, nullptr, nullptr, "", "-"},
      });
  expectFigureTable(*this, "de_DE.UTF-8",
                    {
                        {"12\u066B50", amount, nullptr, "=12.50", nullptr, "=12.50"},
                        {"\u20131.250,00", amount, nullptr, "=-1250.00", nullptr, "=-1250.00"},
                        {"1\u066C250\u066B00", check, "1\u00A0250,00", "=1250.00", "1\u00A0250,00", "=1250.00"},
                        // "٬" only ever groups, as written, in the form a record holds it too.
                        {"12\u066C345", check, "12\u00A0345", "=12345", "12\u00A0345", "=12345"},
                        {"123\u066C45", amount, nullptr, "Error: The Item Amount", nullptr, "Error: The Item Amount"},
                        // A price without cents, never a minus.
                        {"49,\u2013", amount, nullptr, "=49", nullptr, "=49"},
                        {"49,- \u20AC", amount, nullptr, "=49", nullptr, "=49"},
                        {"12\u066B50", line, "12,50", "=12.50", "12,50", "=12.50"},
                    });
  expectFigureTable(*this, "de_CH.UTF-8",
                    {
                        {"Fr. 12.\u2013", amount, nullptr, "=12", nullptr, "=12"},
                        {"12.\u2014 CHF", check, "12.- CHF", "=12", "12.- CHF", "=12"},
                    });
  expectFigureTable(*this, "fr_FR.UTF-8",
                    {
                        {"1 234,56 z\u0142", check, "1 234,56 ", "=1234.56", "1 234,56", "=1234.56"},
                        {"\u22125", amount, nullptr, "=-5", nullptr, "=-5"},
                        {"12\u066B5", distance, "13", "=13", "13", "=13", false},
                    });
  expectFigureTable(
      *this, "ar_EG.UTF-8",
      {
          {"\u0661\u0662\u0665\u0660\u066B\u0665\u0660", check, "1250.50", "=1250.50", "1250.50", "=1250.50"},
          {"\u0661\u066C\u0662\u0665\u0660\u066B\u0665\u0660", check, "1,250.50", "=1250.50", "1,250.50", "=1250.50"},
          {"\u0661\u0662\u066B\u0665", line, "12.5", "=12.50", "12.5", "=12.50"},
          {"\u0661\u066C\u0662\u0665\u0660\u066B\u0665\u0660", amount, nullptr, "=1250.50", nullptr, "=1250.50"},
          {"\u0661\u0665", day, "15", "=15", "15", "=15"},
      });
  expectFigureTable(*this, "hi_IN.UTF-8",
                    {
                        {"\u0967,\u0968\u0969\u096A.\u096B\u0966", amount, nullptr, "=1234.50", nullptr, "=1234.50"},
                        {"\u0967\u096B", day, "15", "=15", "15", "=15"},
                        {"\u0967", account, "1", "=1", "1", "=1"},
                    });
  expectFigureTable(
      *this, "ja_JP.UTF-8",
      {
          {"\uFF0812.50\uFF09", amount, nullptr, "=-12.50", nullptr, "=-12.50"},
          {"\uFF0D\uFF15", amount, nullptr, "=-5", nullptr, "=-5"},
          {"\u30FC12.50", amount, nullptr, "Error: The Item Amount \"\u30FC12.50\" has \"\u30FC\" before", "", empty},
      });
}

}  // namespace
