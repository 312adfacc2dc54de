// The money module: reading a figure as each locale writes it, what typing may still make one, the
// notes that say why a text is none, the arithmetic at a rate with its one rounding, and cents as text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/CheckWords.h"
#include "core/MileageEntry.h"
#include "core/Money.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "tests/core/CommaLocale.h"
#include "tests/core/FakeHost.h"
#include "tests/core/LocaleSeparators.h"

namespace {

using testlocale::kEnglish, testlocale::kFrench, testlocale::kGerman, testlocale::kSwiss, testlocale::kIndian,
    testlocale::kJapanese, testlocale::kPolish;

// How readFigure takes a text: "=v" one figure of v (whole units and two decimals for money, its
// decimals as read otherwise), "0" blank, or the refusal: "!n" no number, "!s" a sign where none is
// taken, "!(" a parenthesis without its pair, "!g" a thousands separator out of place, "!p" a second
// decimal separator, "!x" a decimal separator the locale does not write, "!?" could be two figures,
// "!d" too many decimals, "!b" text before the number, "!a" text after it, "!w" text between its digits.
std::string reading(const std::string& text, const lq::NumberSeparators& locale, const lq::FigureRules& rules) {
  using R = lq::FigureReading::Refusal;
  const lq::FigureReading r = lq::readFigure(text, locale, rules);
  switch (r.refusal) {
    case R::None: break;
    case R::NoNumber: return "!n";
    case R::Sign: return "!s";
    case R::Parenthesis: return "!(";
    case R::Grouping: return "!g";
    case R::SecondSeparator: return "!p";
    case R::Separator: return "!x";
    case R::Ambiguous: return "!?";
    case R::Decimals: return "!d";
    case R::TextBefore: return "!b";
    case R::TextAfter: return "!a";
    case R::Between: return "!w";
  }
  if (r.blank) return "0";
  if (rules.kind != lq::FigureKind::Money) return "=" + lq::decimalText(r.value, ".");
  return "=" + lq::plainCentsText(r.cents());
}

struct LocaleCase {
  const char* text;
  const char *english, *german, *french, *swiss;
};

void expectReadings(const std::vector<LocaleCase>& cases, const lq::FigureRules& rules) {
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reading(c.text, kEnglish, rules), c.english) << "English";
    EXPECT_EQ(reading(c.text, kGerman, rules), c.german) << "German";
    EXPECT_EQ(reading(c.text, kFrench, rules), c.french) << "French";
    EXPECT_EQ(reading(c.text, kSwiss, rules), c.swiss) << "Swiss German";
  }
}

const std::vector<LocaleCase> kAmounts = {
    {"12,50", "!g", "=12.50", "=12.50", "!x"},
    {"12.50", "=12.50", "=12.50", "=12.50", "=12.50"},
    {"0,19", "!g", "=0.19", "=0.19", "!x"},
    {"1,250.00", "=1250.00", "!p", "!p", "!x"},
    {"1.250,00", "!g", "=1250.00", "=1250.00", "!x"},
    {"-1,234,567.8", "=-1234567.80", "!p", "!p", "!x"},
    {"1 250,50", "!w", "=1250.50", "=1250.50", "!w"},
    {"1\u00A0250,50", "!w", "=1250.50", "=1250.50", "!w"},
    {"1\u202F250,50", "!w", "=1250.50", "=1250.50", "!w"},
    {"1'250.50", "!w", "!w", "!w", "=1250.50"},
    {"1\u2019250.50", "!w", "!w", "!w", "=1250.50"},
    {"1\u2019234\u2019567", "!w", "!w", "!w", "=1234567.00"},
    {"1.234.567,89", "!p", "=1234567.89", "=1234567.89", "!x"},
    {"1.250.000", "!p", "=1250000.00", "=1250000.00", "!p"},
    {"12 50", "!w", "!g", "!g", "!w"},
    {"1.2.3", "!p", "!g", "!g", "!p"},
    {"1.25,5", "!g", "!g", "!g", "!x"},
    {"1e7", "!w", "!w", "!w", "!w"},
    {"12.50 kg", "!a", "!a", "!a", "!a"},
    {"1,2345", "!g", "!d", "!d", "!x"},
    {"12,", "!a", "=12.00", "=12.00", "!x"},
    {"12.", "=12.00", "=12.00", "=12.00", "=12.00"},
    {",5", "!g", "=0.50", "=0.50", "!x"},
    {"  -7.25 ", "=-7.25", "=-7.25", "=-7.25", "=-7.25"},
    {"- 5", "=-5.00", "=-5.00", "=-5.00", "=-5.00"},
    {"+.5", "=0.50", "=0.50", "=0.50", "=0.50"},  // a leading "+" is no sign
    // A lone separator before exactly three digits that could group them or hold the decimals: a "."
    // where the comma is the decimal separator, a "," where an amount can have no third decimal. Where
    // only decimals are possible, three of them are too many for money, and where only grouping is (a
    // third decimal that is no zero), it is refused all the same; a first group of "0" groups nothing.
    {"1,250", "=1250.00", "!?", "!?", "!?"},
    {"1.250", "!d", "!?", "!?", "!d"},
    {"-12.500", "!d", "!?", "!?", "!d"},
    {"1 250.000", "!w", "!?", "!?", "!w"},
    {"2.345", "!d", "!?", "!?", "!d"},
    {"2,345", "=2345.00", "!?", "!?", "!?"},
    {"0.250", "!d", "!d", "!d", "!d"},
    {"0,585", "!g", "!d", "!d", "!x"},
    {"1.25", "=1.25", "=1.25", "=1.25", "=1.25"},
    {"0.005", "!d", "!d", "!d", "!d"},
    {"99999999999999999999", "=90071992547409.91", "=90071992547409.91", "=90071992547409.91", "=90071992547409.91"},
    // A currency sign or code before or after the number, with or without a blank; a negative amount
    // with a minus before or after it, U+2212 too, or in parentheses.
    {"$1,200.00", "=1200.00", "!p", "!p", "!x"},
    {"$1,200", "=1200.00", "!?", "!?", "!?"},
    {"$12.50", "=12.50", "=12.50", "=12.50", "=12.50"},
    {"-$5", "=-5.00", "=-5.00", "=-5.00", "=-5.00"},
    {"$-5", "=-5.00", "=-5.00", "=-5.00", "=-5.00"},
    {"\u22125", "=-5.00", "=-5.00", "=-5.00", "=-5.00"},
    {"5-", "=-5.00", "=-5.00", "=-5.00", "=-5.00"},
    {"1,200.00-", "=-1200.00", "!p", "!p", "!x"},
    {"(1,200.00)", "=-1200.00", "!p", "!p", "!x"},
    {"( 7.50 )", "=-7.50", "=-7.50", "=-7.50", "=-7.50"},
    {"(5", "!(", "!(", "!(", "!("},
    {"5)", "!(", "!(", "!(", "!("},
    {"(-5)", "!(", "!(", "!(", "!("},
    {"--5", "!b", "!b", "!b", "!b"},
    {"\u20AC12", "=12.00", "=12.00", "=12.00", "=12.00"},
    {"12 \u20AC", "=12.00", "=12.00", "=12.00", "=12.00"},
    {"12,50 \u20AC", "!g", "=12.50", "=12.50", "!x"},
    {"1\u202F250,00\u00A0\u20AC", "!w", "=1250.00", "=1250.00", "!w"},
    {"\u00A33.20", "=3.20", "=3.20", "=3.20", "=3.20"},
    {"12 USD", "=12.00", "=12.00", "=12.00", "=12.00"},
    {"12usd", "=12.00", "=12.00", "=12.00", "=12.00"},
    {"EUR 12", "=12.00", "=12.00", "=12.00", "=12.00"},
    {"CHF 1\u2019250.50", "!w", "!w", "!w", "=1250.50"},
    {"US$7", "=7.00", "=7.00", "=7.00", "=7.00"},
    {"$12 USD", "!a", "!a", "!a", "!a"},
    {"USDX 12", "!b", "!b", "!b", "!b"},
    {"Item 12", "!b", "!b", "!b", "!b"},
    {"12 EURO", "!a", "!a", "!a", "!a"},
    // Nothing written reads 0; a word is no number.
    {"", "0", "0", "0", "0"},
    {"-", "0", "0", "0", "0"},
    {".", "0", "0", "0", "0"},
    {"EUR", "0", "0", "0", "0"},
    {"Included", "!n", "!n", "!n", "!n"},
    {"N/C", "!n", "!n", "!n", "!n"},
};

TEST(Money, AnAmountIsReadAsEachLocaleWritesItAndNeverAsAnotherFigure) {
  expectReadings(kAmounts, lq::kSignedMoneyFigure);
}

// Notations people write beside the usual ones: Indian grouping where the locale groups so, a sign or
// currency after the number, full-width digits, a leading "+".
TEST(Money, NotationsOfOtherCountriesAreReadAsTheyAreWritten) {
  const struct {
    const char* text;
    const lq::NumberSeparators& locale;
    lq::FigureRules rules;
    const char* read;
  } cases[] = {
      {"1,23,456.78", kIndian, lq::kSignedMoneyFigure, "=123456.78"},
      {"89,58,224.70", kIndian, lq::kSignedMoneyFigure, "=8958224.70"},
      {"1,234,567.00", kIndian, lq::kSignedMoneyFigure, "=1234567.00"},
      {"12,34,5.00", kIndian, lq::kSignedMoneyFigure, "!g"},
      {"1,23,456.78", kEnglish, lq::kSignedMoneyFigure, "!g"},
      {"1,200\u5186", kJapanese, lq::kSignedMoneyFigure, "=1200.00"},
      {"\uFF11\uFF0C\uFF12\uFF10\uFF10", kJapanese, lq::kSignedMoneyFigure, "=1200.00"},
      {"\uFF0D\uFF15\uFF0E\uFF15\uFF10", kJapanese, lq::kSignedMoneyFigure, "=-5.50"},
      {"\u0661\u0662", kEnglish, lq::kWholeFigure, "=12"},
      {"1\u00A0234,56 z\u0142", kPolish, lq::kSignedMoneyFigure, "=1234.56"},
      {"12.50 z\u0142", kEnglish, lq::kSignedMoneyFigure, "=12.50"},
      {"150 kr", kEnglish, lq::kSignedMoneyFigure, "=150.00"},
      {"+5", kEnglish, lq::kMoneyFigure, "=5.00"},
      {"+5 %", kEnglish, lq::kTaxRateFigure, "=0.05"},
      {"+-5", kEnglish, lq::kSignedMoneyFigure, "!b"},
      {"-+5", kEnglish, lq::kSignedMoneyFigure, "!b"},
      {"5 EUR", kEnglish, lq::kSignedMoneyFigure, "=5.00"},
      {"(5)", kEnglish, lq::kMoneyFigure, "!s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reading(c.text, c.locale, c.rules), c.read);
  }
}

// The process's C library locale may use "," as its decimal point; the reader follows only the
// locale it is given.
TEST(Money, TheProcessLocaleChangesNoReading) {
  testlocale::CommaDecimalPoint comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  expectReadings(kAmounts, lq::kSignedMoneyFigure);
}

// The apostrophe groups where the locale's grouping character or its country's is one, whatever the
// currency; a decimal separator other than the point and the comma (the Arabic "٫") is read as the
// locale's own, while the point may still group beside it.
TEST(Money, SwissAndArabicSeparatorsAreReadAsTheLocaleWritesThem) {
  const lq::NumberSeparators arabic{"\u066B", "\u066C", "", "EGP"};
  const lq::NumberSeparators francsWithoutApostrophe{".", ",", "CHF", "CHF"};
  const struct {
    const char* what;
    const lq::NumberSeparators& locale;
    const char* text;
    const char* read;
  } cases[] = {
      {"Swiss French, grouped as French", testlocale::kSwissFrench, "1\u202F250,50", "=1250.50"},
      {"Swiss French, grouped as Switzerland", testlocale::kSwissFrench, "1\u2019250,50", "=1250.50"},
      {"Swiss French, typed apostrophe", testlocale::kSwissFrench, "1'250,50 CHF", "=1250.50"},
      {"Swiss German", kSwiss, "1'250.50", "=1250.50"},
      {"English, paid in francs", francsWithoutApostrophe, "1'250.50", "!w"},
      {"Arabic decimals", arabic, "12\u066B50", "=12.50"},
      {"Arabic grouping", arabic, "1\u066C250\u066B50", "=1250.50"},
      {"a point beside Arabic", arabic, "1.250", "!?"},
      {"a point as decimals beside Arabic", arabic, "12.5", "=12.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(reading(c.text, c.locale, lq::kSignedMoneyFigure), c.read) << c.text;
  }
  EXPECT_FALSE(arabic.decimalComma());
  EXPECT_TRUE(arabic.pointGroups());
  EXPECT_TRUE(kGerman.decimalComma());
  EXPECT_FALSE(kEnglish.pointGroups());
}

// A whole number is read in the program's own form in every locale: digits alone, blanks around them,
// a fraction only where it is dropped.
TEST(Money, AWholeNumberIsItsDigitsAloneAndAFractionOnlyWhereItIsDropped) {
  const lq::WholeNumberRules plain{}, signedDropped{.negatives = true, .dropFraction = true};
  const struct {
    const char* text;
    const lq::WholeNumberRules& rules;
    std::optional<std::int64_t> read;
  } cases[] = {
      {"42", plain, 42},
      {"0042", plain, 42},
      {" 42\u00A0", plain, 42},
      {"", plain, {}},
      {"  ", plain, {}},
      {"4.9", plain, {}},
      {"12.", plain, {}},
      {"-5", plain, {}},
      {"1,000", plain, {}},
      {"1e1", plain, {}},
      {"5x", plain, {}},
      {"$5", plain, {}},
      {"4.9", signedDropped, 4},
      {"-4.9", signedDropped, -4},
      {"12.", signedDropped, 12},
      {"-0.5", signedDropped, 0},
      {"1,041", signedDropped, {}},
      // Read whole as far as 64 bits hold digits, never held at the figure reader's limit.
      {"9999999999999999", plain, 9999999999999999},
      {"-123456789012345678.9", signedDropped, -123456789012345678},
      {"9999999999999999999", plain, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lq::readWholeNumber(c.text, c.rules), c.read);
  }
}

TEST(Money, AFieldThatTakesNoNegativeAmountRefusesEverySign) {
  for (const char* text : {"-5", "\u22125", "5-", "(5)", "-", "-$5"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(reading(text, kEnglish, lq::kMoneyFigure), "!s");
  }
  EXPECT_EQ(reading("5", kEnglish, lq::kMoneyFigure), "=5.00");
}

// The exchange file's own form in every locale: a leading minus, "," groups and "." decimals, and
// nothing beside the number.
TEST(Money, TheProgramsOwnFormTakesNothingButItsNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"-1,234.56", "=-1234.56"}, {"1234.5", "=1234.50"}, {"$5", "!b"}, {"5-", "!a"}, {"(5)", "!b"},
      {"1.234,56", "!g"},         {"12 USD", "!a"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(reading(text, lq::kProgramSeparators, lq::kProgramMoneyFigure), expected) << text;
}

// A rate keeps the decimals typed; a tax rate may be written as the percentage it is. A comma is a
// German rate's decimal separator even before three digits, since a rate may have a third decimal.
TEST(Money, RatesKeepTheirDecimalsAndATaxRateMayBeAPercentage) {
  expectReadings(
      {
          {"0.05", "=0.05", "=0.05", "=0.05", "=0.05"},
          {"0,0875", "!g", "=0.0875", "=0.0875", "!x"},
          {"0.445", "=0.445", "=0.445", "=0.445", "=0.445"},
          {"1,250", "=1250", "=1.250", "=1.250", "!?"},
          {"1.250", "=1.250", "!?", "!?", "=1.250"},
          {"19 %", "=0.19", "=0.19", "=0.19", "=0.19"},
          {"8.75%", "=0.0875", "=0.0875", "=0.0875", "=0.0875"},
          {"19", "=19", "=19", "=19", "=19"},
          {"% 19", "!b", "!b", "!b", "!b"},
          {"0.05 EUR", "!a", "!a", "!a", "!a"},
          {"-0.05", "!s", "!s", "!s", "!s"},
      },
      lq::kTaxRateFigure);
  EXPECT_EQ(reading("19 %", kEnglish, lq::kRateFigure), "!a");  // a mileage rate is no percentage
}

TEST(Money, AWholeNumberIsReadWithItsFractionForTheFieldToRound) {
  expectReadings(
      {
          {"1250", "=1250", "=1250", "=1250", "=1250"},
          {"1,250", "=1250", "!?", "!?", "!?"},
          {"1.250", "=1.250", "!?", "!?", "=1.250"},
          {"1 250", "!w", "=1250", "=1250", "!w"},
          {"12,5", "!g", "=12.5", "=12.5", "!x"},
          {"12.5", "=12.5", "=12.5", "=12.5", "=12.5"},
      },
      lq::kWholeFigure);
  const lq::FigureReading r = lq::readFigure("12,5", kFrench, lq::kWholeFigure);
  EXPECT_TRUE(r.fraction());
  EXPECT_EQ(r.whole(), 13);
  EXPECT_EQ(lq::readFigure("-12.5", kEnglish, {lq::FigureKind::Whole, true, false, true}).whole(), -13);
  EXPECT_FALSE(lq::readFigure("12.0", kEnglish, lq::kWholeFigure).fraction());
}

// What a key may put in: only characters a figure is written with, in any order, and the beginnings
// of currency signs and codes beside an amount; anything else typed can never be one figure.
TEST(Money, AKeyIsRefusedOnlyForACharacterNoFigureIsWrittenWith) {
  const struct {
    const char* text;
    const lq::NumberSeparators& locale;
    lq::FigureRules rules;
    bool holds;
  } cases[] = {
      {"", kEnglish, lq::kSignedMoneyFigure, true},
      {"1,7.56", kEnglish, lq::kSignedMoneyFigure, true},
      {"1,200", kGerman, lq::kSignedMoneyFigure, true},
      {"176..16", kEnglish, lq::kSignedMoneyFigure, true},
      {"-5", kEnglish, lq::kMoneyFigure, true},
      {"5 E", kEnglish, lq::kSignedMoneyFigure, true},
      {"5 EUR", kEnglish, lq::kSignedMoneyFigure, true},
      {"US$", kEnglish, lq::kSignedMoneyFigure, true},
      {"1,200\u5186", kJapanese, lq::kSignedMoneyFigure, true},
      {"\uFF11\uFF0C\uFF12", kJapanese, lq::kSignedMoneyFigure, true},
      {"1\u2019250.5", kSwiss, lq::kSignedMoneyFigure, true},
      {"1\u202F234,5", kFrench, lq::kSignedMoneyFigure, true},
      {"(12.50)", kEnglish, lq::kSignedMoneyFigure, true},
      {"+5", kEnglish, lq::kSignedMoneyFigure, true},
      {"12x", kEnglish, lq::kSignedMoneyFigure, false},
      {"Item", kEnglish, lq::kSignedMoneyFigure, false},
      {"12 kg", kEnglish, lq::kSignedMoneyFigure, false},
      {"EURO", kEnglish, lq::kSignedMoneyFigure, false},
      {"19 %", kGerman, lq::kTaxRateFigure, true},
      {"19 %", kGerman, lq::kRateFigure, false},
      {"5 E", kEnglish, lq::kTaxRateFigure, false},
      {"$5", kEnglish, lq::kWholeFigure, false},
      {"(5)", kEnglish, lq::kProgramMoneyFigure, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lq::couldHoldFigure(c.text, c.locale, c.rules), c.holds);
  }
}

// What the program writes into a record's figure text, and tells the user to type there: the locale's
// separators where MacRoman holds them.
TEST(Money, TheSeparatorsARecordHoldsAreTheLocalesWhereItCan) {
  const lq::NumberSeparators arabic{"\u066B", "\u066C", "", "EGP"};
  const struct {
    const lq::NumberSeparators& locale;
    const char *decimal, *group;
  } cases[] = {
      {kEnglish, ".", ","}, {kGerman, ",", "."}, {kFrench, ",", "\u00A0"}, {kSwiss, ".", "\u2019"}, {arabic, ".", ","},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.decimal);
    const lq::NumberSeparators held = lq::heldSeparators(c.locale);
    EXPECT_EQ(held.decimal, c.decimal);
    EXPECT_EQ(held.group, c.group);
  }
}

// What typing on at the end may still make one amount, which decides when the note says why a text is
// none: a German "1.250" may yet be 1.250,00; a German "12,345" is 12.345 or three decimals, and
// nothing typed after it makes it one amount.
TEST(Money, TypingOnAtTheEndMayStillMakeOneAmount) {
  const struct {
    const char* text;
    bool english, german, swiss;
  } cases[] = {
      {"", true, true, true},          {"-", true, true, true},
      {"(", true, true, true},         {"$", true, true, true},
      {"E", true, true, true},         {"US", true, true, true},
      {"5 E", true, true, true},       {"12 C", true, true, true},
      {"12x", false, false, false},    {"1,", true, true, false},
      {"1,2", true, true, false},      {"12 USD", true, true, true},
      {"12,50", true, true, false},    {"12,5000", false, false, false},
      {"12.345", false, true, false},  {"12,345", true, false, false},
      {"1.234.", false, true, false},  {"1,2,3", false, false, false},
      {"1'", false, false, true},      {"1\u2019250.5", false, false, true},
      {"x", false, false, false},      {"176..", false, false, false},
      {"12.5.", false, false, false},  {"12 ", true, true, true},
      {"1 2", false, true, false},     {"(12.50", true, true, true},
      {"12.50)", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lq::couldBeFigure(c.text, kEnglish, lq::kSignedMoneyFigure), c.english) << "English";
    EXPECT_EQ(lq::couldBeFigure(c.text, kGerman, lq::kSignedMoneyFigure), c.german) << "German";
    EXPECT_EQ(lq::couldBeFigure(c.text, kSwiss, lq::kSignedMoneyFigure), c.swiss) << "Swiss German";
  }
  EXPECT_FALSE(lq::couldBeFigure("-", kEnglish, lq::kMoneyFigure));
  EXPECT_TRUE(lq::couldBeFigure("19 ", kGerman, lq::kTaxRateFigure));
  EXPECT_TRUE(lq::couldBeFigure("0,1234", kGerman, lq::kTaxRateFigure));
}

TEST(Money, ANoteSaysWhyATextIsNotOneFigureAndHowTheLocaleWritesOne) {
  const struct {
    const char* text;
    const lq::NumberSeparators& locale;
    lq::FigureRules rules;
    const char* note;
  } cases[] = {
      {"12,50", kEnglish, lq::kSignedMoneyFigure,
       "\"12,50\" is not one amount: \",\" groups thousands only. Write amounts like 1,234.56."},
      {"1.250", kGerman, lq::kSignedMoneyFigure, "\"1.250\" could mean 1.250,00 or 1,25. Write amounts like 1.234,56."},
      {"12 50", kFrench, lq::kSignedMoneyFigure,
       "\"12 50\" is not one amount: a blank groups thousands only. Write amounts like 1\u202F234,56."},
      // The separator named is the one typed, wherever it comes from.
      {"123\u066C45", kGerman, lq::kSignedMoneyFigure,
       "\"123\u066C45\" is not one amount: \"\u066C\" groups thousands only. Write amounts like 1.234,56."},
      {"12,5", kSwiss, lq::kSignedMoneyFigure,
       "\"12,5\" has a decimal separator other than your locale's \".\". Write amounts like 1\u2019234.56."},
      {"1,2.5", kSwiss, lq::kSignedMoneyFigure,
       "\"1,2.5\" has a decimal separator other than your locale's \".\". Write amounts like 1\u2019234.56."},
      {"10.005", kEnglish, lq::kSignedMoneyFigure,
       "\"10.005\" has more than the two decimals of an amount. Write amounts like 1,234.56."},
      {" -5 ", kEnglish, lq::kMoneyFigure,
       "\"-5\" is below zero, which this field refuses. Write amounts like 1,234.56."},
      {"kg 5", kEnglish, lq::kSignedMoneyFigure, "\"kg 5\" has \"kg\" before the number. Write amounts like 1,234.56."},
      {"19 %", kGerman, lq::kRateFigure, "\"19 %\" has \"%\" after the number. Write rates like 0,05."},
      {"abc", kGerman, lq::kTaxRateFigure, "\"abc\" is not a number. Write rates like 0,05 for 5 %."},
      {"1,200", kGerman, lq::kSignedMoneyFigure, "\"1,200\" could mean 1.200,00 or 1,20. Write amounts like 1.234,56."},
      {"1,234", kGerman, lq::kWholeFigure,
       "\"1,234\" could only be 1234: write it so. Write its digits alone, like 1234."},
      {"1,234", kGerman, lq::kSignedMoneyFigure,
       "\"1,234\" could only be 1.234,00 as an amount: write it so. Write amounts like 1.234,56."},
      {"176..16", kEnglish, lq::kSignedMoneyFigure,
       "\"176..16\" has a second decimal separator \".\" after \"176.\". Write amounts like 1,234.56."},
      {"1,2,3", kGerman, lq::kSignedMoneyFigure,
       "\"1,2,3\" has a second decimal separator \",\" after \"1,2\". Write amounts like 1.234,56."},
      {"1.250", kGerman, lq::kWholeFigure,
       "\"1.250\" could only be 1250: write it so. Write its digits alone, like 1234."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const lq::FigureReading r = lq::readFigure(c.text, c.locale, c.rules);
    EXPECT_EQ(lq::figureNote(c.text, r, c.locale, c.rules), c.note);
  }
  const lq::FigureReading r = lq::readFigure("12,50", kEnglish, lq::kSignedMoneyFigure);
  EXPECT_EQ(lq::figureMessage("The Item Amount", "12,50", r, kEnglish, lq::kSignedMoneyFigure),
            "Error: The Item Amount \"12,50\" is not one amount: \",\" groups thousands only. Write amounts like "
            "1,234.56. Please fix.");
  EXPECT_EQ(lq::figureNote("12.50", lq::readFigure("12.50", kEnglish, lq::kMoneyFigure), kEnglish, lq::kMoneyFigure),
            "");
}

// A refusal's message stays short enough to read at a glance, whatever the refusal and the locale.
TEST(Money, EveryRefusalsMessageIsShort) {
  const lq::NumberSeparators* locales[] = {&kEnglish, &kGerman, &kFrench, &kSwiss, &kIndian};
  const char* texts[] = {"N/C",        "-5",      "(5",         "12,50",      "1,2,3",           "12,5",
                         "1.250",      "10.005",  "Item 12",    "12 kg",      "12/05",           "20.705",
                         "176..16",    "1O0.00",  "1,234",      "12\u066C45", "49,\u2013\u2013", "5,\u2013",
                         "1\u00A0250", "$ 1.2.3", "12,345.678", "(1,234.56"};
  const lq::FigureRules rules[] = {lq::kMoneyFigure, lq::kSignedMoneyFigure, lq::kTaxRateFigure, lq::kRateFigure,
                                   lq::kWholeFigure};
  // Figures read whole but beyond their fields, as long as the fields let them be typed.
  const char* tooLarge[] = {"1000000", "USD 999,999,999,999", "-999.999.999.999 EUR", "(9\u202F999\u202F999,99 CHF)",
                            "99,99,99,999.99"};
  lqtest::FakeHost host;
  for (const lq::NumberSeparators* locale : locales) {
    host.locale = *locale;
    for (const char* text : texts)
      for (const lq::FigureRules& r : rules) {
        const std::string message =
            lq::figureMessage("The Tax#1 (GST) Amount", text, lq::readFigure(text, *locale, r), *locale, r);
        EXPECT_LE(LQM::charcount(message), 150u) << message;
      }
    for (const char* text : tooLarge)
      for (const std::string& message :
           {LQM::checkAmountOutOfRangeMessage(text),
            lq::rangeMessage("The Tax#1 (GST) Amount", text, "amounts", -lq::kMaxTypedCents, lq::kMaxTypedCents),
            lq::rangeMessage("The budget", text, "budgets", 0, lq::kMaxTypedCents),
            lq::rangeMessage("The distance", text, "distances", 0, LQM::kMaxDayDistance, false),
            lq::rateRangeMessage("Tax Rate #2", text, {0, 0}, {1, 0}, "For 5 %, enter '0,05'.")})
        EXPECT_LE(LQM::charcount(message), 150u) << message;
  }
}

TEST(Money, RoundedHalfAwayRoundsTheExactQuotientOnce) {
  const struct {
    __int128 num, den;
    std::int64_t rounded;
  } cases[] = {
      {2070 * 5, 100, 104},
      {-2070 * 5, 100, -104},
      {290 * 5, 100, 15},
      {2070 * 4, 100, 83},
      {1, 3, 0},
      {2, 3, 1},
      {-1, 2, -1},
      {1, 2, 1},
      {0, 7, 0},
      {-14, 4, -4},
      {-13, 4, -3},
      {99999999LL * 100000000LL, 100000000LL, 99999999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<long long>(c.num));
    EXPECT_EQ(lq::roundedHalfAway(c.num, c.den), c.rounded);
  }
}

TEST(Money, ARateIsTheShortestDecimalOfTheStoredDoubleAndIsStoredBackAsIt) {
  const struct {
    double rate;
    std::int64_t units;
    std::int32_t places;
  } cases[] = {
      {0.05, 5, 2},
      {0.0875, 875, 4},
      {0.585, 585, 3},
      {0.00001, 1, 5},
      {1.0, 1, 0},
      {150.0, 150, 0},
      {-0.14, -14, 2},
      {0.0, 0, 0},
      {1.2345678901234567e-5, 12345678901235, 18},  // finer than the finest place: rounded to it
      {1e-300, 0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {1e300, 1000000000000000000, 0},
      {-std::numeric_limits<double>::infinity(), -1000000000000000000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const lq::Decimal r = lq::decimalRate(c.rate);
    EXPECT_EQ(r.units, c.units);
    EXPECT_EQ(r.places, c.places);
  }
  for (const lq::Decimal d : {lq::Decimal{5, 2}, {875, 4}, {12345678, 8}, {19, 2}, {100, 0}, {445, 3}}) {
    const lq::Decimal back = lq::decimalRate(lq::storedRate(d));
    EXPECT_EQ(back.units, d.units);
    EXPECT_EQ(back.places, d.places);
  }
  EXPECT_EQ(lq::storedRate({5, 2}), 0.05);
}

TEST(Money, TimesRateRoundsTheExactProductOnce) {
  const struct {
    std::int64_t n;
    double rate;
    std::int64_t result;
  } cases[] = {
      {2070, 0.05, 104},  // 1.035: the binary product 1.0349999... gave 103
      {-2070, 0.05, -104},
      {290, 0.05, 15},
      {1500, 0.585, 878},  // 15 miles at 0.585
      {1, 0.5, 1},
      {-1, 0.5, -1},
      {1, 0.4999999999, 0},
      {309969 * 100LL * 100, 100.0, 309969000000},  // a month of the longest trips at the highest rate
      {1, 1e300, lq::kCentsLimit},
      {-1, 1e300, -lq::kCentsLimit},
      {std::numeric_limits<std::int64_t>::max(), 0.99, lq::kCentsLimit},
      {0, std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " at " + std::to_string(c.rate));
    EXPECT_EQ(lq::timesRate(c.n, lq::decimalRate(c.rate)), c.result);
  }
}

// An amount with its taxes in it splits into base and taxes, each the exact quotient rounded once,
// both taxes from the unrounded base; rates written to different places meet over one power of ten.
TEST(Money, AnAmountWithItsTaxesSplitsIntoBaseAndTaxes) {
  const struct {
    std::int64_t cents;
    lq::Decimal r1, r2;
    std::int64_t base, tax1, tax2;
  } cases[] = {
      {11300, {5, 2}, {8, 2}, 10000, 500, 800},
      {1000, {5, 2}, {8, 2}, 885, 44, 71},
      {100, {5, 2}, {5, 2}, 91, 5, 5},
      {10500, {5, 2}, {}, 10000, 500, 0},
      {-10500, {5, 2}, {}, -10000, -500, 0},
      {2173, {5, 2}, {}, 2070, 103, 0},
      {11875, {1, 1}, {875, 4}, 10000, 1000, 875},
      {std::numeric_limits<std::int64_t>::max(), {5, 2}, {}, lq::kCentsLimit, lq::kCentsLimit, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cents);
    const lq::IncludedSplit s = lq::splitIncluded(c.cents, c.r1, c.r2);
    EXPECT_EQ(s.base, c.base);
    EXPECT_EQ(s.tax1, c.tax1);
    EXPECT_EQ(s.tax2, c.tax2);
  }
}

TEST(Money, CentsAndDecimalsAsText) {
  EXPECT_EQ(lq::plainCentsText(123456), "1234.56");
  EXPECT_EQ(lq::plainCentsText(-5), "-0.05");
  EXPECT_EQ(lq::plainCentsText(0), "0.00");
  EXPECT_EQ(lq::plainCentsText(-250), "-2.50");
  EXPECT_EQ(lq::plainCentsText(-5, ","), "-0,05");
  EXPECT_EQ(lq::plainCentsText(std::numeric_limits<std::int64_t>::min()), "-92233720368547758.08");
  EXPECT_EQ(lq::groupedCentsText(123456789, ",", "."), "1.234.567,89");
  EXPECT_EQ(lq::groupedCentsText(-123456, ".", "\u2019"), "-1\u2019234.56");
  EXPECT_EQ(lq::groupedCentsText(99999, ",", "\u202F"), "999,99");
  EXPECT_EQ(lq::decimalText({5, 2}, "."), "0.05");
  EXPECT_EQ(lq::decimalText({875, 4}, ","), "0,0875");
  EXPECT_EQ(lq::decimalText({445, 3}, ".", 4), "0.4450");
  EXPECT_EQ(lq::decimalText({100, 0}, ".", 4), "100.0000");
  EXPECT_EQ(lq::decimalText({-125, 1}, "."), "-12.5");
  EXPECT_EQ(lq::decimalText({0, 0}, "."), "0");
}

TEST(Money, MoneyColumnMarksAFigureTooWideForIt) {
  const struct {
    std::int64_t cents;
    std::int32_t w;
    const char* text;
  } cases[] = {
      {123456, 14, "      1,234.56"},          {INT32_MIN, 14, "-21,474,836.48"},  // the widest int32 fills the column
      {100000000000, 17, " 1,000,000,000.00"}, {100000000000, 14, "     TOO LARGE"},
      {-100000000000, 14, "    -TOO LARGE"},   {-100000000000, 0, "-1,000,000,000.00"},  // no column, no limit
      {-100000000000, 6, "-TOO LARGE"},                                                  // the mark itself is never cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string line = "x";
    LQM::appendMoneyColumn(line, c.cents, c.w);
    EXPECT_EQ(line, std::string("x") + c.text);
  }
}

TEST(Money, MoneyColumns) {
  EXPECT_EQ(LQM::getfps(123456), "1,234.56");
  EXPECT_EQ(LQM::getfps(-5), "-0.05");
  EXPECT_EQ(LQM::getfps(0), "0.00");
  EXPECT_EQ(LQM::getfps(99999999), "999,999.99");
  EXPECT_EQ(LQM::getfps(123456789), "1,234,567.89");
  EXPECT_EQ(LQM::getfpss(-123456, 14), "     -1,234.56");
  EXPECT_EQ(LQM::getfpss(0, 6), "  0.00");
  EXPECT_EQ(LQM::getfpss(-100000000, 6), "-1,000,000.00");  // wider than its column, not cut
  EXPECT_EQ(LQM::getfps(std::numeric_limits<std::int64_t>::min()), "-92,233,720,368,547,758.08");
  EXPECT_EQ(LQM::getfps(std::numeric_limits<std::int64_t>::max()), "92,233,720,368,547,758.07");
}

// The money column is "-###,##0.00" of cents / 100 exactly at every size, worked out through
// integers: every small amount, the place where each comma comes in, the sums of a year of the
// largest amounts, past 2^45 cents where a double is a cent off, and the int64 extremes.
TEST(Money, MoneyColumnIsExactAtEveryMagnitude) {
  using Limits = std::numeric_limits<std::int64_t>;
  // The mask written out from the decimal digits of the cents.
  const auto mask = [](std::int64_t c) {
    const std::uint64_t size = c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
    const std::string whole = std::to_string(size / 100);
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
      out += whole[i];
    }
    char cents[4];
    std::snprintf(cents, sizeof cents, "%02d", static_cast<int>(size % 100));
    return (c < 0 ? "-" : "") + out + "." + cents;
  };
  std::vector<std::int64_t> cents = {
      0, INT32_MAX, INT32_MIN, 12000LL * INT32_MAX, 12000LL * INT32_MIN, Limits::max(), Limits::min()};
  for (std::int64_t c = -2000; c <= 200000; ++c) cents.push_back(c);
  for (std::int64_t p = 1; p <= Limits::max() / 10; p *= 10)
    for (std::int64_t v : {p - 1, p, p + 1, 3 * p + 7}) {
      cents.push_back(v);
      cents.push_back(-v);
    }
  for (int bits : {44, 45, 46, 50, 53, 60})
    for (std::int64_t d : {-1, 0, 1}) {
      cents.push_back((std::int64_t{1} << bits) + d);
      cents.push_back(-(std::int64_t{1} << bits) - d);
    }
  for (std::int64_t c : cents) {
    ASSERT_EQ(LQM::getfps(c), mask(c)) << c;
    std::string line = "x";
    LQM::appendfpss(line, c, 16);
    ASSERT_EQ(line, "x" + LQM::padwithspacesbefore(mask(c), 16)) << c;
  }
  EXPECT_EQ(LQM::getfps((std::int64_t{1} << 53) + 1), "90,071,992,547,409.93");
}

// The locales' own currencies as people type them, on either side and key by key, and their own
// digits; a field counts the figure's characters, not the currency's.
// A figure is never made by leaving characters out: every dash written for a minus is one, full-width
// brackets are parentheses, the Arabic separators are separators in every locale, and whatever else
// stands among the digits or for a sign refuses the figure, never joins the digits around it.
TEST(Money, EveryMinusIsReadAndNoCharacterJoinsTwoNumbers) {
  const std::vector<LocaleCase> cases = {
      {"\u201312.50", "=-12.50", "=-12.50", "=-12.50", "=-12.50"},
      {"\uFF0812.50\uFF09", "=-12.50", "=-12.50", "=-12.50", "=-12.50"},
      {"12\u066B50", "=12.50", "=12.50", "=12.50", "=12.50"},
      {"1\u066C250\u066B50", "=1250.50", "=1250.50", "=1250.50", "=1250.50"},
      {"\u0661\u0662\u066B\u0665\u0660", "=12.50", "=12.50", "=12.50", "=12.50"},
      {"\u30FC12.50", "!b", "!b", "!b", "!b"},
      {"12\u00B750", "!w", "!w", "!w", "!w"},
      {"12/05", "!w", "!w", "!w", "!w"},
      {"1O0.00", "!w", "!w", "!w", "!w"},
  };
  expectReadings(cases, lq::kSignedMoneyFigure);
  for (const char* dash :
       {"\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2015", "\u2212", "\uFE58", "\uFE63", "\uFF0D"})
    EXPECT_EQ(reading(std::string(dash) + "5", kEnglish, lq::kSignedMoneyFigure), "=-5.00") << dash;
  EXPECT_EQ(reading("12-", kGerman, lq::kSignedMoneyFigure), "=-12.00");
  // A dash after the decimal separator is a price without cents, never a minus; a rate or a count refuses it.
  const struct {
    const char* text;
    const lq::NumberSeparators& locale;
    const lq::FigureRules& rules;
    const char* read;
  } noCents[] = {
      {"49,\u2013", kGerman, lq::kSignedMoneyFigure, "=49.00"},
      {"49,-", kGerman, lq::kSignedMoneyFigure, "=49.00"},
      {"49,- \u20AC", kGerman, lq::kMoneyFigure, "=49.00"},
      {"-49,\u2013", kGerman, lq::kSignedMoneyFigure, "=-49.00"},
      {"1.250,\u2013", kGerman, lq::kSignedMoneyFigure, "=1250.00"},
      {"12.\u2013", kGerman, lq::kSignedMoneyFigure, "=12.00"},
      {"12.\u2013", kSwiss, lq::kSignedMoneyFigure, "=12.00"},
      {"Fr. 12.\u2013", kSwiss, lq::kSignedMoneyFigure, "=12.00"},
      {"12.\u2014 CHF", kSwiss, lq::kMoneyFigure, "=12.00"},
      {"12.\u2013", kEnglish, lq::kSignedMoneyFigure, "=12.00"},
      {"12,\u2013", kEnglish, lq::kSignedMoneyFigure, "!a"},
      {"49,\u2013\u2013", kGerman, lq::kSignedMoneyFigure, "!a"},
      {"5,\u2013", kGerman, lq::kTaxRateFigure, "!a"},
      {"12.\u2013", kEnglish, lq::kWholeFigure, "!a"},
  };
  for (const auto& c : noCents) EXPECT_EQ(reading(c.text, c.locale, c.rules), c.read) << c.text;
  EXPECT_EQ(reading("\u201312", kEnglish, lq::kMoneyFigure), "!s") << "a dash is a sign where none is taken";
  EXPECT_TRUE(lq::couldHoldFigure("12\u066B5", kGerman, lq::kMoneyFigure));

  const lq::NumberSeparators arabic{"\u066B", "\u066C", "\u062C.\u0645.", "EGP"};
  EXPECT_EQ(reading("1,250.00", arabic, lq::kMoneyFigure), "=1250.00") << "as a record holds the Arabic separators";
  // As a record holds a figure: its separators those the record writes for the locale's.
  const struct {
    const char* text;
    const lq::NumberSeparators& locale;
    const char* held;
  } held[] = {
      {"1\u066C250\u066B50", kEnglish, "1,250.50"},
      {"1\u066C250\u066B50", kGerman, "1\u00A0250,50"},
      {"\u0661\u066C\u0662\u0665\u0660\u066B\u0665\u0660", arabic, "1,250.50"},
      {"\u2013\uFF11\uFF12", kJapanese, "-12"},
      {"\uFF085\uFF09 z\u0142", kPolish, "(5) z\u0142"},
      {"1\u202F250", kFrench, "1\u00A0250"},
  };
  for (const auto& h : held) EXPECT_EQ(lq::heldFigureForm(h.text, h.locale), h.held) << h.text;
  // "٬" groups only: as written and as held, never a decimal point, in every locale.
  const lq::NumberSeparators* locales[] = {&kEnglish, &kGerman, &kSwiss, &arabic, &kIndian};
  for (const char* text : {"123\u066C45", "12\u066C345", "1\u066C2", "1\u066C234\u066B5", "12\u066C345,67"})
    for (const lq::NumberSeparators* locale : locales) {
      SCOPED_TRACE(std::string(text) + " under " + locale->decimal + locale->group);
      const std::string written = reading(text, *locale, lq::kMoneyFigure);
      EXPECT_EQ(reading(lq::heldFigureForm(text, *locale), *locale, lq::kMoneyFigure), written);
      EXPECT_TRUE(written == "=12345.00" || written == "=12345.67" || written == "=1234.50" || written[0] == '!')
          << written;
    }
  EXPECT_EQ(lq::asciiDigits("\u0661\u0665 \u0967\u0968 \uFF13\uFF14 x"), "15 12 34 x");
}

TEST(Money, TheLocalesOwnCurrenciesAndDigitsAreAmounts) {
  const lq::NumberSeparators arabic{"\u066B", "\u066C", "\u062C.\u0645.", "EGP"};
  const struct {
    const char* text;
    const lq::NumberSeparators& locale;
    const char* read;
    std::size_t length;  // what the text counts against its field
  } cases[] = {
      {"Fr. 12.50", kSwiss, "=12.50", 5},
      {"12.50 Fr.", kSwiss, "=12.50", 5},
      {"SFr. 1\u2019250.50", kSwiss, "=1250.50", 8},
      {"Rs. 500", kIndian, "=500.00", 3},
      {"Rs.1,23,456", kIndian, "=123456.00", 8},
      {"\u0968\u0966\u0966 Rs.", kIndian, "=200.00", 3},
      {"\u0661\u0662\u0663", arabic, "=123.00", 3},
      {"\u0665 \u062C.\u0645.", arabic, "=5.00", 1},
      {"\u062C.\u0645. \u0661\u0662\u066B\u0665", arabic, "=12.50", 4},
      {"\u0665 \u062C.\u0645.\u200F", arabic, "=5.00", 1},
      {"5 z\u0142", kPolish, "=5.00", 1},
      {"1 234,56 PLN", kPolish, "=1234.56", 8},
      {"1 234,56 PL", kPolish, "!a", 8},
      {"\uFF11\uFF12\uFF13", kJapanese, "=123.00", 3},
      {"EUR 12", kGerman, "=12.00", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reading(c.text, c.locale, lq::kMoneyFigure), c.read);
    EXPECT_EQ(lq::figureLength(c.text, c.locale, lq::kMoneyFigure), c.length);
    // Typed key by key, no key of it is refused.
    const std::string text = c.text;
    for (std::size_t n = 1; n <= text.size(); ++n) {
      if (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) continue;  // within a character
      EXPECT_TRUE(lq::couldHoldFigure(text.substr(0, n), c.locale, lq::kMoneyFigure)) << text.substr(0, n);
    }
  }
  // A word that begins a currency and goes on past it is refused at the key that ends the match.
  EXPECT_TRUE(lq::couldHoldFigure("5 Eur", kGerman, lq::kMoneyFigure));
  EXPECT_FALSE(lq::couldHoldFigure("5 Euro", kGerman, lq::kMoneyFigure));
  EXPECT_FALSE(lq::couldHoldFigure("5 z\u0142o", kPolish, lq::kMoneyFigure));
}

}  // namespace
