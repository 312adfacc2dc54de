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

// A number past the 15 significant digits a double keeps formats to a text that formats again as itself,
// the rounding worked out from the double's exact value; ties still go away from zero.
TEST(Format, AFormattedNumberFormatsAgainAsItself) {
  const double values[] = {88888888888888.88888888888,
                           123456789012.34567,
                           9007199254740993.0 / 1e4,
                           0.125,
                           -2.675,
                           1.005,
                           99999999999999.995,
                           5e-324,
                           1e17 + 0.5};
  for (double v : values)
    for (const char* mask : {"-###,##0.00", "-###,##0", "000", "999990.00", "+0.0000"}) {
      SCOPED_TRACE(std::to_string(v) + " " + mask);
      const auto again = [mask](double x) {
        std::string t = lq::Format(x, mask);
        std::erase(t, ',');
        return lq::Val(t);
      };
      EXPECT_EQ(again(v), again(again(v)));
    }
  EXPECT_EQ(lq::Format(0.125, "0.00"), "0.13");
  EXPECT_EQ(lq::Format(-0.125, "-0.00"), "-0.13");
  EXPECT_EQ(lq::Format(88888888888888.88888888888, "+0.0000"), "+88888888888888.8906");
}

struct NumberCase {
  const char* text;
  double val;
};

const NumberCase kNumberCases[] = {
    {"", 0},    {"abc", 0},   {"12", 12}, {"  12.50xyz", 12.5}, {"-3.25", -3.25}, {"+4", 4},     {".5", 0.5},
    {"5.", 5},  {"-", 0},     {".", 0},   {"1,234.56", 1},      {"12,5", 12},     {"1e3", 1000}, {"3.5e2", 350},
    {"1e", 1},  {"1e999", 0},  // never infinity
    {"1-2", 1},
};

// The lenient reader of the number a text begins with; money is never read through it.
TEST(NumberReading, LeadingNumberOrZero) {
  for (const auto& c : kNumberCases) EXPECT_DOUBLE_EQ(lq::Val(c.text), c.val) << c.text;
}

// The desktop's locale may use "," as its decimal point; reading and formatting numbers must not
// follow it, or "12.50" would read as 12.
TEST(NumberReading, IgnoresTheProcessLocale) {
  testlocale::CommaDecimalPoint comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  for (const auto& c : kNumberCases) EXPECT_DOUBLE_EQ(lq::Val(c.text), c.val) << c.text;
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
  // One comparison with case ignored: it orders as the lower-cased texts do, byte by byte, whatever
  // their letters (Latin ones beyond ASCII, bytes that are not UTF-8), and decides sameness and prefixes.
  const struct {
    const char *a, *b;
  } orders[] = {{"apple", "APPLE"}, {"apple", "Banana"}, {"École", "ecole"}, {"ÉCOLE", "école"}, {"Œuvre", "œuvrE"},
                {"Ÿ", "ÿ"},         {"a\xFF", "A\xFE"},  {"ab", "abc"},      {"", "a"},          {"Zeta", "alpha"}};
  for (const auto& c : orders) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const std::string la = lq::Lowercase(c.a), lb = lq::Lowercase(c.b);
    const int expected = la < lb ? -1 : la > lb ? 1 : 0;
    EXPECT_EQ(lq::CompareNoCase(c.a, c.b), expected);
    EXPECT_EQ(lq::CompareNoCase(c.b, c.a), -expected);
    EXPECT_EQ(lq::SameNoCase(c.a, c.b), expected == 0);
  }
  EXPECT_TRUE(lq::StartsWithNoCase("FILE:///tmp/a", "file:"));
  EXPECT_TRUE(lq::StartsWithNoCase("Écoles", "éCO"));
  EXPECT_TRUE(lq::StartsWithNoCase("usd", ""));
  EXPECT_FALSE(lq::StartsWithNoCase("fil", "file:"));
  EXPECT_FALSE(lq::StartsWithNoCase("files:", "file:"));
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
