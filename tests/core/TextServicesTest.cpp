#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/MacRoman.h"
#include "core/TextFormat.h"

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

TEST(NumberReading, LeadingNumberOrZero) {
  struct Case {
    const char* text;
    double val;
    double cdbl;
  };
  const Case cases[] = {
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
      {"1e3", 1000, 1000},
      {"1e", 1, 1},
      {"1e999", 0, 0},  // never infinity
      {"1-2", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(lq::Val(c.text), c.val) << c.text;
    EXPECT_DOUBLE_EQ(lq::CDbl(c.text), c.cdbl) << c.text;
  }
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

}  // namespace
