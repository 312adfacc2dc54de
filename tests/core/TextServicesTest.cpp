#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "core/MacRoman.h"
#include "core/TextFormat.h"
#include "tests/core/CommaLocale.h"
#include "tests/core/LocaleSeparators.h"

namespace {

struct MaskCase {
  double value;
  const char* mask;
  const char* expected;
};

TEST(Format, MasksUsedByTheProgram) {
  const MaskCase cases[] = {
      {1234.56, "-###,##0.00", "1,234.56"},
      {-1234.56, "-###,##0.00", "-1,234.56"},
      {0, "-###,##0.00", "0.00"},
      {0.05, "-###,##0.00", "0.05"},
      {-0.004, "-###,##0.00", "0.00"},  // rounds to zero: no minus sign
      {1234567.891, "-###,##0.00", "1,234,567.89"},
      {-999999.99, "-###,##0.00", "-999,999.99"},
      {21474836.47, "-###,##0.00", "21,474,836.47"},  // more digits than places: all shown
      {1234, "-###,##0", "1,234"},
      {-1234.5, "-###,##0", "-1,235"},  // half away from zero
      {1234.5, "-###,##0", "1,235"},
      {1234.56, "-#####0.00", "1234.56"},
      {-7, "-######0.00", "-7.00"},
      {0.125, "-##0.00", "0.13"},
      {250, "-##0.00", "250.00"},
      {-0.03, "-##0.00", "-0.03"},
      {7, "000", "007"},
      {2009, "000", "2009"},
      {5, "00", "05"},
      {12.5, "999990.00", "12.50"},
      {0, "999990.00", "0.00"},
      {12.3456, "000000.00", "000012.35"},
      {0.585, "9#.0000", "0.5850"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
  };
  for (const auto& c : cases) EXPECT_EQ(lq::Format(c.value, c.mask), c.expected) << c.value << " " << c.mask;
}

TEST(Format, LiteralsAndNonFiniteValues) {
  EXPECT_EQ(lq::Format(12.5, "-##0.00\\%"), "12.50%");
  EXPECT_EQ(lq::Format(3, "$#0"), "$3");
  EXPECT_EQ(lq::Format(std::numeric_limits<double>::quiet_NaN(), "-###,##0.00"), "0.00");
  EXPECT_EQ(lq::Format(std::numeric_limits<double>::infinity(), "000"), "000");
}

// Values the number reader accepts from a field can be as large as a double goes; scaling them by
// the mask's decimals must not overflow into a non-number or invent decimals.
TEST(Format, HugeValuesShowTheirDigits) {
  const MaskCase cases[] = {
      {1e20, "-###,##0.00", "100,000,000,000,000,000,000.00"},
      {-1e20, "-#####0.00", "-100000000000000000000.00"},
      {1e300, "000", nullptr},
      {1e308, "-###,##0.00", nullptr},
      {-1.7e308, "-#####0.00", nullptr},
  };
  for (const auto& c : cases) {
    const std::string out = lq::Format(c.value, c.mask);
    if (c.expected) {
      EXPECT_EQ(out, c.expected) << c.value << " " << c.mask;
      continue;
    }
    // Every character is a digit, a group comma, the sign or the point; the decimals are zeros
    // (these doubles are whole numbers) and the digit count is the value's.
    EXPECT_EQ(out.find_first_not_of("0123456789,.-"), std::string::npos) << out;
    std::string digits;
    for (char ch : out)
      if (ch >= '0' && ch <= '9') digits += ch;
    const bool hasPoint = std::string(c.mask).find('.') != std::string::npos;
    const std::size_t whole = static_cast<std::size_t>(std::floor(std::log10(std::fabs(c.value)))) + 1;
    EXPECT_EQ(digits.size(), whole + (hasPoint ? 2 : 0)) << out;
    if (hasPoint) {
      EXPECT_EQ(out.substr(out.size() - 3), ".00") << out;
    }
    EXPECT_EQ(out[0] == '-', c.value < 0) << out;
  }
  // The largest whole part still prints the double's exact digits.
  char exact[400];
  std::snprintf(exact, sizeof exact, "%.0f", 1e300);
  EXPECT_EQ(lq::Format(1e300, "000"), exact);
}

struct NumberCase {
  const char* text;
  double val;
  double cdbl;
};

const NumberCase kNumberCases[] = {
    {"", 0, 0},
    {"abc", 0, 0},
    {"12", 12, 12},
    {"  12.50xyz", 12.5, 12.5},
    {"-3.25", -3.25, -3.25},
    {"+4", 4, 4},
    {".5", 0.5, 0.5},
    {"5.", 5, 5},
    {"-", 0, 0},
    {".", 0, 0},
    {"1,234.56", 1, 1234.56},
    {"-1,234,567.8", -1, -1234567.8},
    {"12,", 12, 12},
    {"12,5", 12, 125},
    {"1e3", 1000, 1000},
    {"3.5e2", 350, 350},
    {"1e", 1, 1},
    {"1e999", 0, 0},  // never infinity
    {"1-2", 1, 1},
};

// How readAmount takes a text in one locale: "=v" one amount of v (its cents as whole units and two
// decimals), "0" no number, "!g" a misplaced thousands separator, "!p" a second decimal point, "!a"
// text after it, "!b" text before it, "!?" a "." that may group thousands or be the decimal point.
std::string amountReading(const std::string& text, const lq::NumberSeparators& seps) {
  const lq::AmountReading r = lq::readAmount(text, seps);
  switch (r.kind) {
    case lq::AmountReading::Kind::Amount: {
      const std::int64_t whole = r.cents / 100, part = r.cents < 0 ? -(r.cents % 100) : r.cents % 100;
      char buf[64];
      std::snprintf(buf, sizeof buf, "=%s%lld.%02lld", r.cents < 0 && whole == 0 ? "-" : "",
                    static_cast<long long>(whole), static_cast<long long>(part));
      return buf;
    }
    case lq::AmountReading::Kind::NoNumber: return "0";
    default: break;
  }
  switch (r.flaw) {
    case lq::AmountReading::Flaw::Grouping: return "!g";
    case lq::AmountReading::Flaw::SecondPoint: return "!p";
    case lq::AmountReading::Flaw::TextBefore: return "!b";
    case lq::AmountReading::Flaw::Ambiguous: return "!?";
    default: return "!a";
  }
}

using testlocale::kEnglish, testlocale::kFrench, testlocale::kGerman;

struct AmountCase {
  const char* text;
  const char *english, *german, *french;
};

const AmountCase kAmountCases[] = {
    {"12,50", "!g", "=12.50", "=12.50"},
    {"12.50", "=12.50", "=12.50", "=12.50"},
    {"0,19", "!g", "=0.19", "=0.19"},
    {"1,250", "=1250.00", "=1.25", "=1.25"},
    {"1,250.00", "=1250.00", "!p", "!p"},
    {"1.250,00", "!g", "=1250.00", "=1250.00"},
    {"-1,234,567.8", "=-1234567.80", "!p", "!p"},
    {"1 250,50", "!a", "=1250.50", "=1250.50"},
    {"1\u00A0250,50", "!a", "=1250.50", "=1250.50"},
    {"1\u202F250,50", "!a", "=1250.50", "=1250.50"},
    {"1.234.567,89", "!p", "=1234567.89", "=1234567.89"},
    {"1.250.000", "!p", "=1250000.00", "=1250000.00"},
    {"12 50", "!a", "!g", "!g"},
    {"1.2.3", "!p", "!p", "!p"},
    {"1.25,5", "!g", "!g", "!g"},
    {"1e7", "!a", "!a", "!a"},
    {"12.50 kg", "!a", "!a", "!a"},
    {"1,2345", "!g", "=1.23", "=1.23"},
    {"12,", "!g", "=12.00", "=12.00"},
    {",5", "!g", "=0.50", "=0.50"},
    {"  -7.25 ", "=-7.25", "=-7.25", "=-7.25"},
    {"+.5", "=0.50", "=0.50", "=0.50"},
    {"- 5", "=-5.00", "=-5.00", "=-5.00"},
    // A lone point before exactly three digits groups thousands or is the decimal point: where the
    // comma is the decimal separator, both are likely; a first group of "0" groups nothing.
    {"1.250", "=1.25", "!?", "!?"},
    {"-12.500", "=-12.50", "!?", "!?"},
    {"1 250.000", "!a", "!?", "!?"},
    {"2.345", "=2.35", "!?", "!?"},
    {"0.250", "=0.25", "=0.25", "=0.25"},
    {"0,585", "!g", "=0.59", "=0.59"},
    {"0.585.000", "!p", "!p", "!p"},
    {"1.25", "=1.25", "=1.25", "=1.25"},
    {"1.2345", "=1.23", "=1.23", "=1.23"},
    {"12.5", "=12.50", "=12.50", "=12.50"},
    // Cents rounded once, half a cent away from zero, from the digits as typed.
    {"0.005", "=0.01", "=0.01", "=0.01"},
    {"-0.005", "=-0.01", "=-0.01", "=-0.01"},
    {"20.7049999999999999999999", "=20.70", "=20.70", "=20.70"},
    {"1.0350000000000000000001", "=1.04", "=1.04", "=1.04"},
    {"99999999999999999999", "=1000000000000000.00", "=1000000000000000.00", "=1000000000000000.00"},
    // A currency sign or code before or after the number, with or without a blank.
    {"$1,200.00", "=1200.00", "!p", "!p"},
    {"$12.50", "=12.50", "=12.50", "=12.50"},
    {"-$5", "=-5.00", "=-5.00", "=-5.00"},
    {"$-5", "=-5.00", "=-5.00", "=-5.00"},
    {"\u20AC12", "=12.00", "=12.00", "=12.00"},
    {"12 \u20AC", "=12.00", "=12.00", "=12.00"},
    {"12,50 \u20AC", "!g", "=12.50", "=12.50"},
    {"12,50\u00A0\u20AC", "!g", "=12.50", "=12.50"},
    {"1\u202F250,00\u00A0\u20AC", "!a", "=1250.00", "=1250.00"},
    {"\u00A33.20", "=3.20", "=3.20", "=3.20"},
    {"12 USD", "=12.00", "=12.00", "=12.00"},
    {"12usd", "=12.00", "=12.00", "=12.00"},
    {"EUR 12", "=12.00", "=12.00", "=12.00"},
    {"CHF 1.250", "=1.25", "!?", "!?"},
    {"US$7", "=7.00", "=7.00", "=7.00"},
    {"$12 USD", "!a", "!a", "!a"},
    {"USDX 12", "!b", "!b", "!b"},
    {"Item 12", "!b", "!b", "!b"},
    {"--5", "!b", "!b", "!b"},
    {"12 EURO", "!a", "!a", "!a"},
    {"", "0", "0", "0"},
    {"Included", "0", "0", "0"},
    {"N/C", "0", "0", "0"},
    {"-", "0", "0", "0"},
    {"EUR", "0", "0", "0"},
};

void expectReadings() {
  for (const auto& c : kNumberCases) {
    EXPECT_DOUBLE_EQ(lq::Val(c.text), c.val) << c.text;
    EXPECT_DOUBLE_EQ(lq::CDbl(c.text), c.cdbl) << c.text;
  }
  for (const AmountCase& c : kAmountCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(amountReading(c.text, kEnglish), c.english);
    EXPECT_EQ(amountReading(c.text, kGerman), c.german);
    EXPECT_EQ(amountReading(c.text, kFrench), c.french);
  }
}

TEST(NumberReading, LeadingNumberOrZeroAndOneAmountAsTheUsersLocaleWritesIt) { expectReadings(); }

TEST(NumberReading, WhatStandsBesideANumberIsNamed) {
  const lq::AmountReading r = lq::readAmount(" 12 50 ", kEnglish);
  EXPECT_EQ(r.number, "12");
  EXPECT_EQ(r.after, "50");
  EXPECT_EQ(lq::readAmount("7.25\u00A0kg", kGerman).after, "kg");
  const lq::AmountReading before = lq::readAmount("Invoice 12.50 ", kEnglish);
  EXPECT_EQ(before.before, "Invoice");
  EXPECT_EQ(before.number, "12.50");
  const lq::AmountReading both = lq::readAmount("-$1.250", kGerman);
  EXPECT_EQ(both.groupedCents, -125000);
  EXPECT_EQ(both.pointCents, -125);
}

// The locale's own currency is read beside an amount as the common ones are: "kr" under Swedish is
// a currency, not text after the number, and a word that begins with it is not.
TEST(NumberReading, TheLocalesOwnCurrencyIsPartOfTheAmount) {
  const lq::NumberSeparators swedish{",", "\u00A0", "kr", "SEK"};
  EXPECT_EQ(amountReading("12,50 kr", swedish), "=12.50");
  EXPECT_EQ(amountReading("kr 3", swedish), "=3.00");
  EXPECT_EQ(amountReading("12 SEK", swedish), "=12.00");
  EXPECT_EQ(amountReading("12 krona", swedish), "!a");
  EXPECT_EQ(amountReading("12,50 kr", kGerman), "!a");
}

// The desktop's locale may use "," as its decimal point; reading and formatting numbers must not
// follow it, or "12.50" typed in a field would read as 12.
TEST(NumberReading, IgnoresTheProcessLocale) {
  testlocale::CommaDecimalPoint comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  expectReadings();
  EXPECT_EQ(lq::Format(1234.5, "-###,##0.00"), "1,234.50");
  EXPECT_EQ(lq::Format(1e20, "-#####0.00"), "100000000000000000000.00");
}

TEST(MacRoman, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = lq::fromMacRoman(all);
  EXPECT_TRUE(lq::isValidUtf8(utf8));
  EXPECT_EQ(lq::toMacRoman(utf8), all);
}

TEST(MacRoman, KnownCharactersAndUnmappable) {
  EXPECT_EQ(lq::toMacRoman("Café"), "Caf\x8E");
  EXPECT_EQ(lq::toMacRoman("€ ™"), "\xDB \xAA");
  EXPECT_EQ(lq::fromMacRoman("\x80\xA5"), "Ä•");
  // A character MacRoman cannot hold is one "?", so one character is always one byte.
  EXPECT_EQ(lq::toMacRoman("a中b😀c"), "a?b?c");
  // Broken UTF-8 bytes each count as one unknown character.
  EXPECT_EQ(lq::toMacRoman(std::string("x\xFF\xC3y")), "x??y");
}

TEST(MacRoman, ExternalTextIsUtf8OrMacRoman) {
  EXPECT_EQ(lq::utf8FromExternalText("Café"), "Café");
  EXPECT_EQ(lq::utf8FromExternalText("Caf\x8E"), "Café");
}

TEST(MacRoman, WhatItHoldsWholeAndWhatItWouldTurnToQuestionMarks) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"Café \u2014 \u20AC5 \u03A9 \uFB01", true},
      {"Tea \u65E5", false},
      {"e\u0301", false},  // decomposed: the accent alone has no byte
      {"\U0001F600", false},
      {"\u2126", false},  // the ohm sign; its composed form, the omega, is held
      {std::string("x\xFFy"), false},
  };
  for (const auto& [text, held] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(lq::macRomanHolds(text), held);
    EXPECT_EQ(lq::toMacRoman(text).find('?') == std::string::npos, held);
  }
  // Every byte's own character is held.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_TRUE(lq::macRomanHolds(lq::fromMacRoman(all)));
}

TEST(MacRoman, OneLineTextMakesEachBreakTabAndControlOneBlank) {
  const std::pair<std::string, std::string> cases[] = {
      {"Lunch\nsecond line\tafter tab", "Lunch second line after tab"},
      {"a\r\nb", "a b"},  // CR LF is one break
      {"a\n\rb", "a  b"},
      {"a\r\r\nb\n", "a  b "},
      {"a\u2028b\u2029c\u0085d", "a b c d"},
      {std::string("a\0b\x1F\x7F", 5), "a b  "},
      {"Café \u2014 ok", "Café \u2014 ok"},
      {std::string("x\xFF\ny"), std::string("x\xFF y")},  // a stray byte stays as it was
  };
  for (const auto& [text, line] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(lq::oneLineText(text), line);
  }
}

TEST(TextServices, SearchCaseAndFields) {
  EXPECT_EQ(lq::InStr("Office supplies", "supp"), 8);
  EXPECT_EQ(lq::InStr("Office", "x"), 0);
  EXPECT_EQ(lq::InStrNoCase("Office SUPPLIES", "supp"), 8);
  EXPECT_EQ(lq::Lowercase("ÉCOLE Ab"), "école ab");
  EXPECT_EQ(lq::Uppercase("école"), "ÉCOLE");
  EXPECT_EQ(lq::CompareNoCase("apple", "APPLE"), 0);
  EXPECT_LT(lq::CompareNoCase("apple", "Banana"), 0);
  auto f = lq::SplitFields("1\tRent\t\tx", "\t");
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[1], "Rent");
  EXPECT_EQ(f[2], "");
}

// The shortest text that reads back as the same number, with "." whatever the locale.
TEST(NumberText, DefaultFormReadsBackAsTheSameValue) {
  struct Case {
    double value;
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.05, "0.05"},  {0.0875, "0.0875"}, {1.0, "1"},   {0.0, "0"},  {-0.0, "0"}, {0.12345678, "0.12345678"},
      {1e20, "1e+20"}, {-2.5, "-2.5"},     {nan, "nan"}, {inf, "inf"}};
  testlocale::CommaDecimalPoint comma;  // when it can be built; the texts must not follow it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lq::Str(c.value), c.text);
    if (std::isfinite(c.value)) {
      EXPECT_EQ(lq::Val(lq::Str(c.value)), c.value);
    }
  }
  EXPECT_EQ(lq::Str(0.1 + 0.2), "0.30000000000000004");  // never rounded to look tidier than it is
}

TEST(TextServices, EndOfLineIsTheSystemsOwn) { EXPECT_EQ(lq::EndOfLine(), "\n"); }

}  // namespace
