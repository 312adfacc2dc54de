// What the user can make of a one-line editor's text by typing, pasting and composing: record
// text that a record keeps as it is shown, and refusals that are always heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/MacRoman.h"
#include "core/Money.h"
#include "platform/ComboBox.h"
#include "platform/ListBox.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/TypedInput.h"
#include "support/UiTest.h"
#include "tests/core/CommaLocale.h"

namespace {

using lqtest::composed;
using lqtest::give;
using lqtest::Input;
using lqtest::pasted;
using lqtest::typed;

class Form : public pf::Window {
 public:
  Form() {
    setBounds(50, 50, 500, 300);
    field = make<pf::TextField>(10, 10, 300, 22);
    combo = make<pf::ComboBox>(10, 40, 300, 22);
    list = make<pf::ListBox>(10, 70, 300, 100);
    list->setColumnType(0, pf::ListBox::CellType::Editable);
    list->addRow("");
  }
  pf::TextField* field;
  pf::ComboBox* combo;
  pf::ListBox* list;
};

// One editor of the form, made ready for the user and read back.
struct Editor {
  const char* name;
  std::function<pf::Control&(Form&)> start;
  std::function<std::string(Form&)> text;
};

const std::vector<Editor>& recordEditors() {
  static const std::vector<Editor> editors = {
      {"text field",
       [](Form& f) -> pf::Control& {
         f.field->setRecordText(true);
         f.field->setFocus();
         return *f.field;
       },
       [](Form& f) { return f.field->text(); }},
      {"combo box",
       [](Form& f) -> pf::Control& {
         f.combo->setRecordText(true);
         f.combo->setFocus();
         return *f.combo;
       },
       [](Form& f) { return f.combo->text(); }},
      {"list cell",
       [](Form& f) -> pf::Control& {
         f.list->setColumnRecordText(0, true);
         f.list->editCell(0, 0);
         return *f.list;
       },
       [](Form& f) { return f.list->cell(0, 0); }},
  };
  return editors;
}

using TypedTextTest = ShownFormTest<Form>;

struct RecordCase {
  const char* what;
  std::vector<Input> inputs;
  const char* shown;   // UTF-8
  const char* stored;  // the MacRoman bytes the record keeps
  int beeps;
};

TEST_F(TypedTextTest, RecordTextKeepsOnlyWhatTheRecordHoldsAndRefusesTheRestAloud) {
  const RecordCase cases[] = {
      {"a character MacRoman lacks is refused as it is typed", {typed("Tea 日本")}, "Tea ", "Tea ", 2},
      {"a combining accent typed after its letter composes", {typed("Cafe\u0301")}, "Café", "Caf\x8E", 0},
      {"a combining accent with no composed form is refused", {typed("q\u0301")}, "q", "q", 1},
      {"a character beyond 16 bits is one refused key", {typed("a\U0001F600b")}, "ab", "ab", 1},
      {"the ohm sign composes to the omega MacRoman has", {typed("5 \u2126")}, "5 \u03A9", "5 \xBD", 0},
      {"pasted line breaks and tabs become blanks",
       {pasted("Lunch\nsecond line\tafter tab")},
       "Lunch second line after tab",
       "Lunch second line after tab",
       0},
      {"CR LF is one break, two breaks are two blanks", {pasted("a\r\nb\rc\n\nd")}, "a b c  d", "a b c  d", 0},
      {"other control characters become blanks too", {pasted("x\x01y\x7Fz")}, "x y z", "x y z", 0},
      {"a paste holding characters MacRoman lacks keeps the rest",
       {typed("Tea"), pasted(" 日本 time")},
       "Tea  time",
       "Tea  time",
       1},
      {"a decomposed paste is composed", {typed("Tea "), pasted("e\u0301te\u0301")}, "Tea été", "Tea \x8Et\x8E", 0},
      {"pasted MacRoman punctuation is kept",
       {pasted("\u201CCo\u201D \u2014 \u20AC5")},
       "\u201CCo\u201D \u2014 \u20AC5",
       "\xD2"
       "Co\xD3 \xD1 \xDB"
       "5",
       0},
      {"a composition MacRoman cannot hold is refused", {typed("ok"), composed("日本")}, "ok", "ok", 1},
      {"a composition it can hold is taken", {typed("ok "), composed("\u00FC")}, "ok ü", "ok \x9F", 0},
  };
  for (const Editor& e : recordEditors()) {
    for (const RecordCase& c : cases) {
      SCOPED_TRACE(std::string(e.name) + ": " + c.what);
      pf::test::reset();
      auto* f = new Form;
      f->show();
      pf::test::activate(*f);
      pf::Control& control = e.start(*f);
      for (const Input& in : c.inputs) give(control, in);
      const std::string text = e.text(*f);
      EXPECT_EQ(text, c.shown);
      EXPECT_EQ(lq::toMacRoman(text), c.stored);
      EXPECT_EQ(lq::fromMacRoman(lq::toMacRoman(text)), text);  // what shows is what is kept
      EXPECT_EQ(pf::test::beeps(), c.beeps);
      f->close();
    }
  }
}

TEST_F(TypedTextTest, AFieldThatStoresNoRecordTakesAnyText) {
  form->field->setFocus();
  pf::test::typeText(*form->field, "日本 ");
  pf::test::setClipboardText("a\tb");
  pf::test::pressKey(*form->field, "Cmd+V");
  EXPECT_EQ(form->field->text(), "日本 a\tb");
  EXPECT_EQ(pf::test::beeps(), 0);
}

TEST_F(TypedTextTest, TheRecordTextLimitCountsComposedCharacters) {
  form->field->setRecordText(true);
  form->field->setLimitText(4);
  form->field->setFocus();
  pf::test::setClipboardText("e\u0301te\u0301");  // five code points, three characters
  pf::test::pressKey(*form->field, "Cmd+V");
  EXPECT_EQ(form->field->text(), "été");
  pf::test::setClipboardText("\n\n");  // two blanks: one too many, left out as typing leaves it
  pf::test::pressKey(*form->field, "Cmd+V");
  EXPECT_EQ(form->field->text(), "été ");
  EXPECT_EQ(pf::test::beeps(), 1);
}

TEST_F(TypedTextTest, TextTheProgramSetsIsKeptAndNeverHeardAsARefusal) {
  pf::TextField& f = *form->field;
  f.setMask("##");
  f.setLimitText(2);
  f.setText("-100");  // a stored size beyond the field's mask and limit
  EXPECT_EQ(f.text(), "-100");
  f.setFocus();
  f.setSelStart(4);
  pf::test::pressKey(f, "Backspace");  // editing a text that does not fit is no refusal either
  pf::test::typeText(f, "5");
  EXPECT_EQ(f.text(), "-105");
  EXPECT_EQ(pf::test::beeps(), 0);
  f.selectAll();
  pf::test::typeText(f, "1x");  // once the text fits, the rules hold
  EXPECT_EQ(f.text(), "1");
  EXPECT_EQ(pf::test::beeps(), 1);

  form->combo->setRecordText(true);
  form->combo->setText("a\tb");  // the program's own text is kept as given
  EXPECT_EQ(form->combo->text(), "a\tb");
  EXPECT_EQ(pf::test::beeps(), 1);
}

struct MaskCase {
  const char* mask;
  int limit;
  const char* start;
  std::vector<Input> inputs;
  const char* shown;
  int beeps;
};

TEST_F(TypedTextTest, AMaskedFieldBeepsAtEveryRefusedKeyAndRefusesAPasteWhole) {
  const char* rate = "#.########";
  const char* mileage = "###.########";
  const char* money = "999999.99";
  const MaskCase cases[] = {
      {rate, 10, "", {typed("-0.01")}, "0.01", 1},  // heard: not a quiet rate of 0.01
      {rate, 10, "", {typed("1e-1")}, "1", 3},      // e, - and the second digit before the point
      {mileage, 12, "", {typed("1e3")}, "13", 1},
      {money, 9, "", {typed("12a.5")}, "12.5", 1},
      {"##", 2, "", {typed("1a23")}, "12", 2},
      {rate, 10, "", {pasted("-0.01")}, "", 1},
      {rate, 10, "", {pasted("1e-1")}, "", 1},
      {mileage, 12, "", {pasted("1e3")}, "", 1},
      {mileage, 12, "0.", {pasted("585")}, "0.585", 0},
      {money, 9, "", {pasted("1234567")}, "", 1},
      {money, 9, "", {pasted("1 000")}, "", 1},
      {"", 3, "ab", {pasted("cd")}, "abc", 1},  // too long for the field: what fits, as typed
      {"", 3, "", {typed("abcd")}, "abc", 1},
      {"##", 2, "", {composed("\uFF11")}, "1", 0},  // a full-width digit is the digit it writes
      {"##", 2, "", {pasted("\u0661\u0665")}, "15", 0},
      {"##", 2, "", {pasted("4.9")}, "", 1},  // a day of 4.9 is no day 4
      {"##", 2, "", {pasted("123")}, "", 1},  // never cut to 12
      {"##", 2, "", {pasted("15.")}, "15", 1},
      {"##", 2, "", {composed("7")}, "7", 0},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + c.start + " + " + c.inputs.front().text);
    pf::test::reset();
    pf::TextField& f = *form->field;
    f.setMask(c.mask);
    f.setLimitText(c.limit);
    f.setText(c.start);
    f.setFocus();
    f.setSelStart(static_cast<int>(std::string(c.start).size()));
    for (const Input& in : c.inputs) give(f, in);
    EXPECT_EQ(f.text(), c.shown);
    EXPECT_EQ(pf::test::beeps(), c.beeps);
  }
}

// A figure field's keypad decimal key types the locale's decimal separator whatever the keyboard
// layout gives for it, and KeyDown sees it so; the main keyboard's keys type what they say.
TEST_F(TypedTextTest, TheKeypadsDecimalKeyTypesTheLocalesSeparatorInAFigureField) {
  const struct {
    const char* what;
    const char* locale;
    bool figure;
    const char* key;  // the keypad key as Qt reports it, "." or ","; nullptr: the main keyboard's ","
    const char* shown;
  } cases[] = {
      {"German, the keypad typing \".\"", "de_DE.UTF-8", true, ".", "12,50"},
      {"German, the keypad typing \",\"", "de_DE.UTF-8", true, ",", "12,50"},
      {"English, a German keypad", "en_US.UTF-8", true, ",", "12.50"},
      {"Swiss German, a German keypad", "de_CH.UTF-8", true, ",", "12.50"},
      {"English, the main keyboard's comma", "en_US.UTF-8", true, nullptr, "12,50"},
      {"a plain field", "en_US.UTF-8", false, ",", "12,50"},
  };
  pf::TextField& f = *form->field;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::test::reset();
    pf::test::setNumberLocale(c.locale);
    f.setFigure(c.figure ? std::optional(lq::kSignedMoneyFigure) : std::nullopt);
    f.setText("");
    f.setFocus();
    std::string seen;
    f.KeyDown = [&seen](const std::string& key) {
      seen += key;
      return false;
    };
    pf::test::typeText(f, "12");
    if (c.key)
      pf::test::pressKeypadKey(f, c.key, ",");
    else
      pf::test::typeText(f, ",");
    pf::test::typeText(f, "50");
    EXPECT_EQ(f.text(), c.shown);
    EXPECT_EQ(pf::test::beeps(), 0);
    EXPECT_EQ(seen, c.shown) << "the keys KeyDown saw";
    f.KeyDown = nullptr;
  }
}

// One key of a number, as a layout reports it.
enum class NumberKey { MainComma, MainPoint, KeypadComma, KeypadPoint };

void pressNumberKey(pf::Control& c, NumberKey k) {
  switch (k) {
    case NumberKey::MainComma: pf::test::typeText(c, ","); break;
    case NumberKey::MainPoint: pf::test::typeText(c, "."); break;
    case NumberKey::KeypadComma: pf::test::pressKeypadKey(c, ".", ","); break;  // a German keypad
    case NumberKey::KeypadPoint: pf::test::pressKeypadKey(c, ".", "."); break;
  }
}

constexpr NumberKey kNumberKeys[] = {NumberKey::MainComma, NumberKey::MainPoint, NumberKey::KeypadComma,
                                     NumberKey::KeypadPoint};
constexpr const char* kNumberKeyNames[] = {"main ,", "main .", "keypad ,", "keypad ."};
constexpr const char* kLocales[] = {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};

int notices() {
  const auto& log = pf::test::logLines();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
    return line ==
           "Notice: This field takes whole numbers only: the decimal point and the digits after it are left out.";
  }));
}

struct SeparatorCase {
  const char* what;
  const char* mask;
  bool figure;
  // What "1", the key and "5" leave in the field, for each key (as kNumberKeys) and locale (as
  // kLocales), and the beeps they cost.
  struct Result {
    const char* shown;
    int beeps;
  } results[4][3];
};

TEST_F(TypedTextTest, AFigureFieldKeepsTheSeparatorTypedAndAWholeNumberFieldTakesNoFraction) {
  const SeparatorCase cases[] = {
      {"money",
       "",
       true,
       {{{"1,5", 0}, {"1,5", 0}, {"1,5", 0}},  // under English "1,5" may yet be 1,500
        {{"1.5", 0}, {"1.5", 0}, {"1.5", 0}},
        {{"1.5", 0}, {"1,5", 0}, {"1,5", 0}},
        {{"1.5", 0}, {"1,5", 0}, {"1,5", 0}}}},
      {"whole number",
       "##",
       false,
       {{{"15", 1}, {"1", 2}, {"1", 2}},  // the point and the digit after it: two refusals
        {{"1", 2}, {"1", 2}, {"1", 2}},
        {{"1", 2}, {"1", 2}, {"1", 2}},
        {{"1", 2}, {"1", 2}, {"1", 2}}}},
      {"plain field",
       "",
       false,
       {{{"1,5", 0}, {"1,5", 0}, {"1,5", 0}},
        {{"1.5", 0}, {"1.5", 0}, {"1.5", 0}},
        {{"1,5", 0}, {"1,5", 0}, {"1,5", 0}},
        {{"1.5", 0}, {"1.5", 0}, {"1.5", 0}}}},
  };
  pf::TextField& f = *form->field;
  for (const SeparatorCase& c : cases) {
    for (int k = 0; k < 4; ++k) {
      for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE(std::string(c.what) + ", " + kNumberKeyNames[k] + ", " + kLocales[l]);
        pf::test::reset();
        pf::test::setNumberLocale(kLocales[l]);
        f.setMask(c.mask);
        f.setFigure(c.figure ? std::optional(lq::kSignedMoneyFigure) : std::nullopt);
        f.setText("");
        f.setFocus();
        pf::test::typeText(f, "1");
        pressNumberKey(f, kNumberKeys[k]);
        pf::test::typeText(f, "5");
        EXPECT_EQ(f.text(), c.results[k][l].shown);
        EXPECT_EQ(pf::test::beeps(), c.results[k][l].beeps);
        // A fraction refused in a whole-number field is said beside it, not only heard.
        const bool refusedFraction = c.mask == std::string("##") && c.results[k][l].beeps == 2;
        EXPECT_EQ(notices(), refusedFraction ? 2 : 0);
      }
    }
  }
}

TEST_F(TypedTextTest, AWholeNumberFieldTakesDigitsAgainAfterAnotherKeyOrAFocusChange) {
  pf::TextField& f = *form->field;
  f.setMask("####");
  f.setFocus();
  pf::test::typeText(f, "19.95");
  EXPECT_EQ(f.text(), "19");
  pf::test::pressKey(f, "End");  // any key but a digit ends the fraction
  pf::test::typeText(f, "95");
  EXPECT_EQ(f.text(), "1995");
  f.selectAll();
  pf::test::typeText(f, "7.5");
  form->combo->setFocus();
  f.setFocus();
  pf::test::typeText(f, "5");
  EXPECT_EQ(f.text(), "75");
  pf::test::typeText(f, ".");
  f.setText("3");  // the program's own text starts afresh
  f.setSelStart(1);
  pf::test::typeText(f, "1");
  EXPECT_EQ(f.text(), "31");
  EXPECT_EQ(pf::test::beeps(), 6);  // ".", "9" and "5" of 19.95, "." and "5" of 7.5, and the last "."
}

int logged(const std::string& notice) {
  const auto& log = pf::test::logLines();
  return static_cast<int>(std::count(log.begin(), log.end(), "Notice: " + notice));
}

// Shift (which the digits of a French keyboard's top row need), AltGr, Ctrl and the lock keys
// pressed between the decimal key and the digits end nothing: the fraction is still left out.
TEST_F(TypedTextTest, ModifierKeysBetweenTheDecimalKeyAndItsDigitsLeaveTheFractionOut) {
  pf::TextField& f = *form->field;
  f.setMask("##");
  for (const char* locale : {"fr_FR.UTF-8", "en_US.UTF-8"}) {
    for (const char* modifier : {"Shift", "AltGr", "Ctrl", "CapsLock", "NumLock"}) {
      SCOPED_TRACE(std::string(locale) + ", " + modifier);
      pf::test::reset();
      pf::test::setNumberLocale(locale);
      f.setText("");
      f.setFocus();
      pf::test::typeText(f, "1");
      pf::test::typeText(f, std::string(locale).starts_with("fr") ? "," : ".");
      pf::test::pressKey(f, modifier);
      pf::test::pressKey(f, "Shift+5");  // as the "(" key types it on AZERTY
      EXPECT_EQ(f.text(), "1");
      EXPECT_EQ(pf::test::beeps(), 2);
      EXPECT_EQ(notices(), 2);
      pf::test::pressKey(f, "End");  // a key that is not a modifier ends the fraction
      pf::test::typeText(f, "2");
      EXPECT_EQ(f.text(), "12");
    }
  }
}

// A figure field keeps every key as typed, at the end or in the middle, so no refused key leaves another
// figure behind: a text typing on cannot mend ("12.345" under English, "12x34") says why once, naming what
// stands in the way, and is refused where it is used. Record text refuses a character the record cannot
// hold by name (a currency sign it ends goes whole), and a text past its length says so.
TEST_F(TypedTextTest, AFigureFieldKeepsWhatIsTypedAndSaysWhyItIsNoFigure) {
  using lqtest::key;
  using lqtest::keypadDecimal;
  using lqtest::selected;
  pf::TextField& f = *form->field;
  const lq::FigureRules money = lq::kSignedMoneyFigure;
  const struct {
    const char* locale;
    std::optional<lq::FigureRules> rules;
    bool record;
    int limit;
    std::vector<Input> inputs;
    const char* shown;
    int beeps;
    const char* note;
  } cases[] = {
      {"en_US.UTF-8",
       money,
       false,
       0,
       {typed("12.345")},
       "12.345",
       0,
       "\"12.345\" has more than the two decimals of an amount. Write amounts like 1,234.56."},
      {"en_US.UTF-8",
       money,
       false,
       0,
       {pasted("12.345")},
       "12.345",
       0,
       "\"12.345\" has more than the two decimals of an amount. Write amounts like 1,234.56."},
      {"de_DE.UTF-8", money, false, 0, {typed("12.345")}, "12.345", 0, nullptr},  // it may yet be 12.345,00
      {"de_DE.UTF-8", money, false, 0, {typed("1.250,00")}, "1.250,00", 0, nullptr},
      {"de_DE.UTF-8",
       money,
       false,
       0,
       {typed("1,200")},
       "1,200",
       0,
       "\"1,200\" could mean 1.200,00 or 1,20. Write amounts like 1.234,56."},
      {"de_DE.UTF-8",
       money,
       false,
       0,
       {typed("12,345")},
       "12,345",
       0,
       "\"12,345\" could only be 12.345,00 as an amount: write it so. Write amounts like 1.234,56."},
      {"de_CH.UTF-8", money, false, 0, {typed("1'250.50")}, "1'250.50", 0, nullptr},
      {"de_CH.UTF-8",
       money,
       false,
       0,
       {typed("12,5")},
       "12,5",
       0,
       "\"12,\" has a decimal separator other than your locale's \".\". Write amounts like 1\u2019234.56."},
      {"en_US.UTF-8",
       money,
       false,
       0,
       {typed("1.2.3")},
       "1.2.3",
       0,
       "\"1.2.\" has a second decimal separator \".\" after \"1.2\". Write amounts like 1,234.56."},
      {"en_US.UTF-8",
       money,
       false,
       0,
       {typed("176..16")},
       "176..16",
       0,
       "\"176..\" has a second decimal separator \".\" after \"176.\". Write amounts like 1,234.56."},
      {"en_US.UTF-8",
       lq::kMoneyFigure,
       false,
       0,
       {typed("-5")},
       "-5",
       0,
       "\"-\" is below zero, which this field refuses. Write amounts like 1,234.56."},
      {"en_US.UTF-8",
       money,
       false,
       0,
       {typed("12x")},
       "12x",
       0,
       "\"12x\" has \"x\" after the number. Write amounts like 1,234.56."},
      {"en_US.UTF-8", money, false, 0, {typed("5 EUR")}, "5 EUR", 0, nullptr},
      {"en_US.UTF-8", money, false, 0, {typed("+5")}, "+5", 0, nullptr},
      {"ja_JP.UTF-8", money, false, 0, {typed("1,200\u5186")}, "1,200\u5186", 0, nullptr},
      {"ja_JP.UTF-8",
       money,
       false,
       0,
       {typed("\uFF11\uFF0C\uFF12\uFF10\uFF10")},
       "\uFF11\uFF0C\uFF12\uFF10\uFF10",
       0,
       nullptr},
      {"en_IN.UTF-8", money, false, 0, {typed("1,23,456.78")}, "1,23,456.78", 0, nullptr},
      // Edits inside an amount.
      {"en_US.UTF-8", money, false, 0, {typed("1,234.56"), selected(2, 3), typed("567")}, "1,567.56", 0, nullptr},
      {"en_US.UTF-8", money, false, 0, {typed("1,234.56"), selected(4, 0), key("Backspace")}, "1,24.56", 0, nullptr},
      {"en_US.UTF-8", money, false, 0, {typed("1,234.56"), selected(4, 0), key("Delete")}, "1,23.56", 0, nullptr},
      {"en_US.UTF-8", money, false, 0, {typed("1234"), selected(2, 0), typed("9")}, "12934", 0, nullptr},
      {"en_US.UTF-8",
       money,
       false,
       0,
       {typed("1234"), selected(2, 0), typed("x")},
       "12x34",
       0,
       "\"12x34\" has \"x\" between its digits. Write amounts like 1,234.56."},
      {"fr_FR.UTF-8", lq::kTaxRateFigure, false, 0, {typed("19 %")}, "19 %", 0, nullptr},
      {"fr_FR.UTF-8",
       lq::kTaxRateFigure,
       false,
       0,
       {typed("0,1x")},
       "0,1x",
       0,
       "\"0,1x\" has \"x\" after the number. Write rates like 0,05 for 5 %."},
      // What a record's text cannot hold, and its length.
      {"pl_PL.UTF-8",
       money,
       true,
       0,
       {typed("12,50 z\u0142")},
       "12,50 ",
       1,
       "\"\u0142\" cannot be kept in this document, whose text holds Western European characters only. The currency "
       "sign is left out whole."},
      {"pl_PL.UTF-8",
       money,
       true,
       0,
       {pasted("1 234,56 z\u0142")},
       "1 234,56",
       1,
       "\"\u0142\" cannot be kept in this document, whose text holds Western European characters only. \"z\" and "
       "\"\u0142\" after the figure are left out, which leaves the figure as it was."},
      {"ar_EG.UTF-8", money, true, 0, {typed("12\u066B5")}, "12.5", 0, nullptr},  // the Arabic separator as the record
                                                                                  // holds it
      // The keypad's decimal key types the separator the record holds.
      {"ar_EG.UTF-8", money, true, 0, {typed("12"), keypadDecimal(","), typed("5")}, "12.5", 0, nullptr},
      {"en_US.UTF-8",
       std::nullopt,
       true,
       10,
       {typed("Square Terminal")},
       "Square Ter",
       5,
       "This field holds at most 10 characters."},
      {"en_US.UTF-8",
       std::nullopt,
       true,
       10,
       {pasted("Square Terminal")},
       "Square Ter",
       1,
       "This field holds at most 10 characters. What did not fit of the text pasted is left out."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.inputs.front().text + " -> " + c.shown);
    pf::test::reset();
    pf::test::setNumberLocale(c.locale);
    f.setFigure(c.rules);
    f.setRecordText(c.record);
    f.setLimitText(c.limit);
    f.setText("");
    f.setFocus();
    for (const Input& in : c.inputs) give(f, in);
    EXPECT_EQ(f.text(), c.shown);
    EXPECT_EQ(pf::test::beeps(), c.beeps);
    // Each note logged is the one expected: said once where typing on could not mend the text, and at
    // each refused key.
    const auto& log = pf::test::logLines();
    const auto notes =
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("Notice: "); });
    if (!c.note) {
      EXPECT_EQ(notes, 0);
      continue;
    }
    EXPECT_EQ(logged(c.note), notes);
    EXPECT_EQ(notes, std::max(c.beeps, 1));
    EXPECT_EQ(pf::test::shownNotice(*form), c.note);
  }
  f.setFigure(std::nullopt);
  f.setRecordText(false);
  f.setLimitText(0);
}

// The note beside a field goes when the user types into another one.
TEST_F(TypedTextTest, TheNoteGoesWhenAnotherFieldIsTypedInto) {
  pf::TextField& f = *form->field;
  f.setMask("##");
  f.setFocus();
  pf::test::typeText(f, "1.");
  EXPECT_EQ(pf::test::shownNotice(*form), pf::wholeNumberNotice("This field"));
  pf::test::typeText(f, "5");
  EXPECT_EQ(pf::test::shownNotice(*form), pf::wholeNumberNotice("This field")) << "typing on in its own field keeps it";
  form->combo->setFocus();
  pf::test::typeText(*form->combo, "a");
  EXPECT_EQ(pf::test::shownNotice(*form), "");
}

// A paste is taken as the same characters typed would be: a figure field keeps, as pasted (trimmed of
// the blanks and line breaks around it, as a spreadsheet's cell comes), whatever is written with what
// figures are written with, for its window to judge as it judges the same text typed; it refuses aloud
// with why a paste holding anything else, and puts in a figure too long for it in its plain form; a
// whole-number field refuses a paste with a fraction whole, never cutting it to the digits before it.
struct PasteCell {
  const char* shown;
  int beeps;
};
struct PasteRow {
  const char* what;  // "money", "rate" or "whole"
  const char* paste;
  PasteCell cells[4];  // English, German, Swiss German, French
};

TEST_F(TypedTextTest, APasteIsTakenAsTheSameKeysTypedWouldBeInEachLocale) {
  constexpr const char* kPasteLocales[] = {"en_US.UTF-8", "de_DE.UTF-8", "de_CH.UTF-8", "fr_FR.UTF-8"};
  const PasteRow rows[] = {
      {"money", "12,5", {{"12,5", 0}, {"12,5", 0}, {"12,5", 0}, {"12,5", 0}}},
      {"money", "1.234,56", {{"1.234,56", 0}, {"1.234,56", 0}, {"1.234,56", 0}, {"1.234,56", 0}}},
      {"money",
       "1\u202F234,56",
       {{"1\u202F234,56", 0}, {"1\u202F234,56", 0}, {"1\u202F234,56", 0}, {"1\u202F234,56", 0}}},
      {"money", "1.250", {{"1.250", 0}, {"1.250", 0}, {"1.250", 0}, {"1.250", 0}}},
      {"money", "1,234.56", {{"1,234.56", 0}, {"1,234.56", 0}, {"1,234.56", 0}, {"1,234.56", 0}}},
      {"money", "1'250.50", {{"1'250.50", 0}, {"1'250.50", 0}, {"1'250.50", 0}, {"1'250.50", 0}}},
      {"money", " $12.50\n", {{"$12.50", 0}, {"$12.50", 0}, {"$12.50", 0}, {"$12.50", 0}}},
      {"money", "(1,200.00)", {{"(1,200.00)", 0}, {"(1,200.00)", 0}, {"(1,200.00)", 0}, {"(1,200.00)", 0}}},
      {"money", "\u22125", {{"\u22125", 0}, {"\u22125", 0}, {"\u22125", 0}, {"\u22125", 0}}},
      {"money", "1,200.00-", {{"1,200.00-", 0}, {"1,200.00-", 0}, {"1,200.00-", 0}, {"1,200.00-", 0}}},
      // Its figure alone counts against the field's length.
      {"money", "1.200,00 EUR", {{"1.200,00 EUR", 0}, {"1.200,00 EUR", 0}, {"1.200,00 EUR", 0}, {"1.200,00 EUR", 0}}},
      // No figure at all: kept, for the field's window to refuse by name.
      {"money", "abc", {{"abc", 0}, {"abc", 0}, {"abc", 0}, {"abc", 0}}},
      // After the figure, what cannot be a currency is left out, and the "k" that began one with it.
      {"money", "12 kg", {{"12", 1}, {"12", 1}, {"12", 1}, {"12", 1}}},
      // Before or among the digits, a character no figure is written with refuses the paste whole.
      {"money", "12/05", {{"", 1}, {"", 1}, {"", 1}, {"", 1}}},
      {"money", "\u30FC12.50", {{"", 1}, {"", 1}, {"", 1}, {"", 1}}},
      {"money", "\u201312.50", {{"\u201312.50", 0}, {"\u201312.50", 0}, {"\u201312.50", 0}, {"\u201312.50", 0}}},
      {"rate", "19 %", {{"19 %", 0}, {"19 %", 0}, {"19 %", 0}, {"19 %", 0}}},
      {"rate", "0,585", {{"0,585", 0}, {"0,585", 0}, {"0,585", 0}, {"0,585", 0}}},
      // Longer than the field even in its plain form: refused whole, never cut.
      {"rate", "0.12345678912", {{"", 1}, {"", 1}, {"", 1}, {"", 1}}},
      // Longer than the field grouped and with its currency: put in in its plain form.
      {"money", "USD 1,234,567.89", {{"1234567.89", 1}, {"", 1}, {"", 1}, {"", 1}}},
      // A fraction is never left out to make a whole number of the rest, nor taken as more digits.
      {"whole", "1,5", {{"", 1}, {"", 1}, {"", 1}, {"", 1}}},
      {"whole", "1.5", {{"", 1}, {"", 1}, {"", 1}, {"", 1}}},
      {"whole", "12", {{"12", 0}, {"12", 0}, {"12", 0}, {"12", 0}}},
  };
  pf::TextField& f = *form->field;
  for (const PasteRow& r : rows) {
    for (int l = 0; l < 4; ++l) {
      SCOPED_TRACE(std::string(r.what) + " \"" + r.paste + "\" " + kPasteLocales[l]);
      const PasteCell& c = r.cells[l];
      pf::test::reset();
      pf::test::setNumberLocale(kPasteLocales[l]);
      const std::string what = r.what;
      if (what == "whole") {
        f.setFigure(std::nullopt);
        f.setMask("##");
      } else {
        f.setMask("");
        f.setLimitText(10);
        f.setFigure(what == "money" ? lq::kSignedMoneyFigure : lq::kTaxRateFigure);
      }
      f.setText("");
      f.setFocus();
      give(f, pasted(r.paste));
      EXPECT_EQ(f.text(), c.shown);
      EXPECT_EQ(pf::test::beeps(), c.beeps);
      // Never a beep alone: every refusal of a figure says why beside the field, and so does a paste kept
      // that no typing on makes one figure ("1.234,56" under English), once.
      const auto& log = pf::test::logLines();
      if (what != "whole") {
        const auto notes =
            std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("Notice: "); });
        EXPECT_GE(notes, c.beeps);
        EXPECT_LE(notes, 1);
      }
    }
  }
}

// A drop is the one paste routine too: one it refuses is not taken, so a drag that moves its text from
// another program leaves it there; one it takes is.
TEST_F(TypedTextTest, ARefusedDropIsNotTakenSoAMoveKeepsItsSource) {
  pf::TextField& f = *form->field;
  f.setLimitText(10);
  f.setFigure(lq::kSignedMoneyFigure);
  const struct {
    const char* text;
    bool taken;
    const char* shown;
  } drops[] = {{"12/05", false, ""}, {"USD 12,345,678.00", false, ""}, {"12.50", true, "12.50"}};
  for (const auto& d : drops) {
    SCOPED_TRACE(d.text);
    pf::test::reset();
    pf::test::setNumberLocale("en_US.UTF-8");
    f.setText("");
    f.setFocus();
    EXPECT_EQ(pf::test::dropText(f, d.text, true), d.taken);
    EXPECT_EQ(f.text(), d.shown);
  }
}

// A figure column's cells take the locale's separators as typed, the keypad's decimal key typing the
// locale's; a key after which the cell can never be one figure is kept as typed with a note, and a
// paste is taken as typed, trimmed.
TEST_F(TypedTextTest, AFigureListColumnTakesTheLocalesSeparatorsAsTyped) {
  pf::test::setNumberLocale("de_DE.UTF-8");
  pf::ListBox& list = *form->list;
  list.setColumnCount(2);
  list.setColumnType(1, pf::ListBox::CellType::Editable);
  list.setColumnFigure(1, lq::kWholeFigure);
  list.setColumnLimit(1, 7);
  std::string seen;
  list.CellKeyDown = [&seen](int, int, const std::string& key) {
    seen += key;
    return false;
  };
  const struct {
    int col;
    NumberKey key;
    const char* shown;
  } cases[] = {
      {1, NumberKey::MainComma, "1,5"}, {1, NumberKey::KeypadComma, "1,5"}, {1, NumberKey::KeypadPoint, "1,5"},
      {1, NumberKey::MainPoint, "1.5"}, {0, NumberKey::MainComma, "1,5"},   {0, NumberKey::KeypadPoint, "1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + " " + kNumberKeyNames[static_cast<int>(c.key)]);
    seen.clear();
    list.setCell(0, c.col, "");
    list.editCell(0, c.col);
    pf::test::typeText(list, "1");
    pressNumberKey(list, c.key);
    pf::test::typeText(list, "5");
    pf::test::pressKey(list, "Return");
    EXPECT_EQ(list.cell(0, c.col), c.shown);
    EXPECT_EQ(seen, std::string(c.shown) + "\r") << "the keys the cell's KeyDown saw";
  }
  pf::test::reset();
  pf::test::setNumberLocale("de_DE.UTF-8");
  list.setCell(0, 1, "");
  list.editCell(0, 1);
  pf::test::typeText(list, "12a");
  EXPECT_EQ(pf::test::beeps(), 0) << "kept as typed, for the list to refuse by name";
  EXPECT_EQ(logged("\"12a\" has \"a\" after the number. Write its digits alone, like 1234."), 1);
  pf::test::pressKey(list, "Return");
  EXPECT_EQ(list.cell(0, 1), "12a");
  list.editCell(0, 1);  // its text selected
  pf::test::setClipboardText("\t1.250,5\n");
  pf::test::pressKey(list, "Cmd+V");
  pf::test::pressKey(list, "Return");
  EXPECT_EQ(list.cell(0, 1), "1.250,5");
}

// A paste into a list cell ends as the same keys typed: a text cell keeps what fits of it and leaves
// out what its record cannot hold, saying so with one beep; a masked cell refuses whole a paste that
// leaving a character out would turn into another number.
TEST_F(TypedTextTest, AListCellEndsAPasteAsTypedAndSaysWhatItLeftOut) {
  pf::ListBox& list = *form->list;
  list.setColumnCount(2);
  list.setColumnType(1, pf::ListBox::CellType::Editable);
  list.setColumnRecordText(0, true);
  list.setColumnLimit(0, 5);
  list.setColumnMask(1, "####");
  const struct {
    int col;
    const char* paste;
    const char* shown;
    int beeps;
  } cases[] = {
      {0, "abcdef", "ababc", 1},  // too long: what fits is kept
      {0, "a\xF0\x9F\x98\x80", "aba", 1},
      {0, "c\td", "abc d", 0},  // record text: the tab becomes a blank
      {1, "12345", "12", 1},
      {1, "1\t2", "12", 1},
      {1, "1\n2", "12", 1},
      {1, "1\x01", "121", 0},  // the control character, a blank after the figure, is trimmed
      {1, "1,5", "12", 1},
      {1, "34", "1234", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.paste);
    pf::test::reset();
    list.setCell(0, c.col, c.col == 0 ? "ab" : "12");
    list.editCell(0, c.col);
    pf::test::pressKey(list, "End");
    pf::test::setClipboardText(c.paste);
    pf::test::pressKey(list, "Cmd+V");
    pf::test::pressKey(list, "Return");
    EXPECT_EQ(list.cell(0, c.col), c.shown);
    EXPECT_EQ(pf::test::beeps(), c.beeps);
  }
}

// A small window with a field at its top, one at its bottom edge, and one with other fields all round
// it, so that a note beside it covers one of them wherever it goes.
class NoteForm : public pf::Window {
 public:
  NoteForm() {
    setBounds(50, 50, 400, 200);
    top = make<pf::TextField>(10, 4, 60, 22);
    bottom = make<pf::TextField>(10, 174, 60, 22);
    crowded = make<pf::TextField>(150, 80, 60, 22);
    make<pf::TextField>(80, 40, 320, 36);   // above it
    make<pf::TextField>(80, 106, 320, 66);  // below it
    make<pf::TextField>(80, 80, 66, 22);    // left of it
    make<pf::TextField>(214, 80, 186, 22);  // right of it
  }
  pf::TextField* top;
  pf::TextField* bottom;
  pf::TextField* crowded;
};

using NoteTest = ShownFormTest<NoteForm>;

// A note shows its whole text wrapped inside the window, never cut at its end, its top or its
// bottom, whatever the field's place and the note's length.
TEST_F(NoteTest, ANoteShowsItsWholeTextWrappedInsideTheWindow) {
  for (const char* locale : {"fr_FR.UTF-8", "de_DE.UTF-8"}) {
    for (pf::TextField* f : {form->top, form->bottom, form->crowded}) {
      for (bool whole : {true, false}) {
        SCOPED_TRACE(std::string(locale) +
                     (f == form->top      ? " top"
                      : f == form->bottom ? " bottom"
                                          : " crowded") +
                     (whole ? " day" : " amount"));
        pf::test::reset();
        pf::test::setNumberLocale(locale);
        f->setMask(whole ? "##" : "");
        f->setFigure(whole ? std::nullopt : std::optional(lq::kSignedMoneyFigure));
        f->setText("");
        f->setFocus();
        // A fraction in a day field; a German amount with a comma before three digits.
        pf::test::typeText(*f, whole ? "1," : "1,200");
        const std::optional<pf::test::ShownNotice> note = pf::test::shownNoticeLayout(*form);
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->text.fits()) << note->text.text << ": needs " << note->text.neededWidth << " x "
                                       << note->text.neededHeight << ", has " << note->text.roomWidth << " x "
                                       << note->text.roomHeight;
        EXPECT_GE(note->area.left, 0);
        EXPECT_GE(note->area.top, 0);
        EXPECT_LE(note->area.right(), note->window.right());
        EXPECT_LE(note->area.bottom(), note->window.bottom());
      }
    }
  }
}

}  // namespace
