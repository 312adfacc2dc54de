/*
 * Checks the routines that turn money text and rates into whole cents and back, plus the text
 * helpers around them. Most tests walk a table of inputs and wanted results, with a trace so that
 * a failure names its row. The arithmetic tests share one rule: work on the exact decimal value,
 * round once with halves going away from zero, and hold an oversized result at plus or minus
 * LQM::kCentsLimit. The later tests cover column layout, padding by characters, the filter for
 * half-typed amounts, the yes/no question and the conversion of typed text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/Host.h"
#include "core/MoneyText.h"
#include "core/TextFormat.h"
#include "tests/core/FakeHost.h"

namespace {

// The quotient must be judged exactly, with a half moving away from zero on both sides: 2070 * 5 /
// 100 is 103.5 and gives 104, its negative gives -104. Less than a half falls back towards zero,
// so -13 / 4 = -3.25 gives -3 while -14 / 4 = -3.5 gives -4.
TEST(MoneyText, RoundedHalfAwayRoundsTheExactQuotientOnce) {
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
    // Narrowed because the trace is written through a stream, and standard streams have no
    // inserter for __int128.
    SCOPED_TRACE(static_cast<long long>(c.num));
    EXPECT_EQ(lq::roundedHalfAway(c.num, c.den), c.rounded);
  }
}

// Parsing has to stay in decimal digits. As a double, 1.005 lies just below the half cent and
// would give 100 instead of 101. Rounding in stages fails the other way: 1.004999999999 would
// first become 1.005 and then 1.01. Leading blanks are skipped and reading stops at the first
// character that cannot continue the number, so "  12.5xyz" is 1250, but a blank after the sign
// leaves no number and gives 0.
TEST(MoneyText, CentsOfTextReadsTheDecimalWrittenAndRoundsItOnce) {
  const struct {
    const char* text;
    std::int64_t cents;
  } cases[] = {
      {"20.70", 2070},
      {"1.005", 101},
      {"2.675", 268},
      {"-2.675", -268},
      {"20.705", 2071},
      {"0.0049999", 0},
      {"-0.005", -1},
      {"1.004999999999", 100},
      {"999999.99", 99999999},
      {"  12.5xyz", 1250},
      {"+3", 300},
      {"5.", 500},
      {".5", 50},
      {"1e2", 10000},
      {"1.5E-2", 2},
      {"-1.5e-2", -2},
      {"1e-999999999", 0},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"abc", 0},
      {"- 5", 0},
      {"000.010", 1},
      {"1.000000000000000000005", 100},
      // Beyond any sum: held, never wrapped nor taken as 0.
      {"1e400", LQM::kCentsLimit},
      {"-99999999999999999999", -LQM::kCentsLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lq::centsOfText(c.text), c.cents);
  }
}

// The text is compared unrounded. "999999.999" would round to 100000000 cents, yet what counts
// here is that it exceeds 99999999, and "-0.001" is below 0 although it rounds to 0. Empty text
// compares as zero, and 1e400 stays strictly above the limit that centsOfText would hold it to.
TEST(MoneyText, CompareWithCentsComparesTheNumberBeforeRounding) {
  const struct {
    const char* text;
    std::int64_t cents;
    int order;
  } cases[] = {
      {"999999.99", 99999999, 0},
      {"999999.999", 99999999, 1},
      {"999999.990000", 99999999, 0},
      {"-999999.999", -99999999, -1},
      {"-999999.99", -99999999, 0},
      {"0", 0, 0},
      {"-0", 0, 0},
      {"0.001", 0, 1},
      {"-0.001", 0, -1},
      {"", 5, -1},
      {"-3", -2, -1},
      {"-3", 2, -1},
      {"3", -2, 1},
      {"1e400", LQM::kCentsLimit, 1},
      {"-1e400", -LQM::kCentsLimit, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " against " + std::to_string(c.cents));
    EXPECT_EQ(lq::compareWithCents(c.text, c.cents), c.order);
  }
}

// No thousands separators here, and the optional second argument replaces the decimal point. The
// smallest int64 is included because it has no positive counterpart: negating it before splitting
// off the cents would overflow.
TEST(MoneyText, PlainCentsText) {
  EXPECT_EQ(lq::plainCentsText(123456), "1234.56");
  EXPECT_EQ(lq::plainCentsText(-5), "-0.05");
  EXPECT_EQ(lq::plainCentsText(0), "0.00");
  EXPECT_EQ(lq::plainCentsText(-250), "-2.50");
  EXPECT_EQ(lq::plainCentsText(-5, ","), "-0,05");
  EXPECT_EQ(lq::plainCentsText(std::numeric_limits<std::int64_t>::min()), "-92233720368547758.08");
}

// The rate is units divided by ten to the power of places, with no trailing zeros kept: 0.0875 is
// 875 with 4 places, and 150.0 is 150 with 0. Places stop at 18, NaN becomes zero, and huge or
// infinite rates are held at 10^18 with their sign.
TEST(MoneyText, DecimalRateIsTheShortestDecimalOfTheStoredDouble) {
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
    const lq::DecimalRate r = lq::decimalRate(c.rate);
    EXPECT_EQ(r.units, c.units);
    EXPECT_EQ(r.places, c.places);
  }
}

// The product is formed from the decimal units, then rounded: 1500 * 585 / 1000 is 877.5 and gives
// 878. Zero times an infinite rate is 0 rather than NaN, because decimalRate has already turned
// infinity into a finite number.
TEST(MoneyText, TimesRateRoundsTheExactProductOnce) {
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
      {1, 1e300, LQM::kCentsLimit},
      {-1, 1e300, -LQM::kCentsLimit},
      {std::numeric_limits<std::int64_t>::max(), 0.99, LQM::kCentsLimit},
      {0, std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " at " + std::to_string(c.rate));
    EXPECT_EQ(lq::timesRate(c.n, lq::decimalRate(c.rate)), c.result);
  }
}

// A figure of 100000000000 cents needs 16 characters, so it fits a width of 17 with one blank but
// turns into the mark at 14. The sign is kept on the mark, so a reader can still tell a debit from
// a credit.
TEST(MoneyText, MoneyColumnMarksAFigureTooWideForIt) {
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

// Unlike appendMoneyColumn, these widen the column when the figure does not fit: a width of 6
// still yields all of "-1,000,000.00", which pushes later columns to the right.
TEST(MoneyText, MoneyAndCountColumns) {
  EXPECT_EQ(LQM::getfps(123456), "1,234.56");
  EXPECT_EQ(LQM::getfps(-5), "-0.05");
  EXPECT_EQ(LQM::getfps(0), "0.00");
  EXPECT_EQ(LQM::getfps(99999999), "999,999.99");
  EXPECT_EQ(LQM::getfps(123456789), "1,234,567.89");
  EXPECT_EQ(LQM::getfpss(-123456, 14), "     -1,234.56");
  EXPECT_EQ(LQM::getfpss(0, 6), "  0.00");
  EXPECT_EQ(LQM::getfpss(-100000000, 6), "-1,000,000.00");  // wider than its column, not cut
  EXPECT_EQ(LQM::getfiss(1234, 8), "   1,234");
  EXPECT_EQ(LQM::getfiss(-1234567, 3), "-1,234,567");
}

// The money column is the mask "-###,##0.00" of cents / 100 at every size: every small amount, the
// place where each comma comes in, the sums of a year of the largest amounts, a fixed run of
// amounts of every size and the int64 extremes, however it is worked out.
TEST(MoneyText, MoneyColumnIsTheMaskOfCentsAtEveryMagnitude) {
  using Limits = std::numeric_limits<std::int64_t>;
  std::vector<std::int64_t> cents = {
      0, INT32_MAX, INT32_MIN, 12000LL * INT32_MAX, 12000LL * INT32_MIN, Limits::max(), Limits::min()};
  for (std::int64_t c = -2000; c <= 200000; ++c) cents.push_back(c);
  // Stopping at a tenth of the maximum keeps p *= 10 within int64: the last p used is 10^17, and
  // the final step to 10^18 still fits. The values around p are where a digit, and at times a
  // comma, is added.
  for (std::int64_t p = 1; p <= Limits::max() / 10; p *= 10)
    for (std::int64_t v : {p - 1, p, p + 1, 3 * p + 7}) {
      cents.push_back(v);
      cents.push_back(-v);
    }
  // Sizes around powers of two up to 2^53, beyond which a double can no longer hold every whole
  // number.
  for (int bits : {44, 45, 46, 50, 53})
    for (std::int64_t d : {-1, 0, 1}) {
      cents.push_back((std::int64_t{1} << bits) + d);
      cents.push_back(-(std::int64_t{1} << bits) - d);
    }
  // A fixed nonzero start makes the run the same each time; the xorshift steps below would stay at
  // zero forever if started from zero.
  std::uint64_t x = 88172645463325252u;
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    // The shift runs from 14 to 61, leaving at most 50 down to 3 bits, so the sizes vary widely
    // and the cast cannot turn negative. Odd turns are positive, even ones negative.
    cents.push_back(static_cast<std::int64_t>(x >> (14 + i % 48)) * (i % 2 ? 1 : -1));
  }
  for (std::int64_t c : cents) {
    // The reference goes through a double, so for the largest amounts getfps must give the digits
    // of that double, not the exact cents that plainCentsText gives.
    const std::string mask = lq::Format(static_cast<double>(c) / 100.0, "-###,##0.00");
    ASSERT_EQ(LQM::getfps(c), mask) << c;
    std::string line = "x";
    LQM::appendfpss(line, c, 16);
    ASSERT_EQ(line, "x" + LQM::padwithspacesbefore(mask, 16)) << c;
  }
}

// Widths are minimums, so longer text passes through uncut. The accented sample has 3 characters
// in 5 bytes; counting bytes would add no blanks at width 5 instead of two.
TEST(MoneyText, PaddingAndShrinkingCountCharactersNotBytes) {
  EXPECT_EQ(LQM::padwithspacesbefore("abcde", 3), "abcde");
  EXPECT_EQ(LQM::padwithspacesafter("", 4), "    ");
  EXPECT_EQ(LQM::padwithspacesafter("\u00e9t\u00e9", 5), "\u00e9t\u00e9  ");
  EXPECT_EQ(LQM::padwithspacesbefore("ab", 0), "ab");

  const std::string c23 = "abcdefghijklmnopqrstuvw";
  EXPECT_EQ(LQM::shrinkcommentto(c23, 23), c23);
  // At 24 characters the text is one too long, so 21 are kept and the two dots bring it to exactly
  // 23.
  EXPECT_EQ(LQM::shrinkcommentto(c23 + "x", 23), "abcdefghijklmnopqrstu..");
  // A comment filled to 50 characters always shrinks to 23, blanks included.
  EXPECT_EQ(LQM::shrinkcommentto(LQM::padwithspacesafter("Rent", 50), 23), "Rent                 ..");
  // An accented character is one character and is never cut in half.
  const std::string accented = "\u00e9" + std::string(30, 'x');
  EXPECT_EQ(LQM::shrinkcommentto(accented, 23), "\u00e9" + std::string(20, 'x') + "..");
  // Characters of two, three and four bytes counted once wherever they fall in a long text.
  for (std::size_t lead = 0; lead < 20; ++lead)
    EXPECT_EQ(LQM::charcount(std::string(lead, 'a') + "\u00e9\u2122\U0001F600x\u00e9"), lead + 5) << lead;
}

// Empty text counts as not being all spaces, so a caller looking for blank input has to test for
// emptiness separately.
TEST(MoneyText, AllSpaces) {
  EXPECT_FALSE(LQM::isallspaces(""));
  EXPECT_TRUE(LQM::isallspaces("   "));
  EXPECT_FALSE(LQM::isallspaces(" a "));
}

// Unfinished entries such as "-" and "." must pass, or the user could never type the next
// character. A third decimal is refused even though centsOfText would round it. Check amounts
// follow the same rules but also refuse a minus sign.
TEST(MoneyText, AmountTextWhileTyping) {
  const struct {
    const char* text;
    bool amount, check;
  } cases[] = {
      {"12.50", true, true},   {"-12.5", true, false},  {".99", true, true},     {"-", true, false},
      {".", true, true},       {"", true, true},        {"-.", true, false},     {"1500.00", true, true},
      {"1.234", false, false}, {"1.005", false, false}, {"1.2.3", false, false}, {"1.0.0", false, false},
      {"--1", false, false},   {"1-", false, false},    {"1,000", false, false}, {" 1", false, false},
      {"+5", false, false},    {"-5", true, false},     {"12a", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LQM::isamountstrok(c.text), c.amount) << '"' << c.text << '"';
    EXPECT_EQ(LQM::ischeckamountstrok(c.text), c.check) << '"' << c.text << '"';
  }
}

TEST(MoneyText, YesNoCancelIsTrueOnlyForYes) {
  lqtest::FakeHost h;
  // The fake host gives these answers in order, one for each question, so Cancel is seen to count
  // as a refusal just like No.
  h.questionAnswers = {lq::Host::Answer::Yes, lq::Host::Answer::No, lq::Host::Answer::Cancel};
  EXPECT_TRUE(LQM::yesnocancel("Delete?"));
  EXPECT_FALSE(LQM::yesnocancel("Delete?"));
  EXPECT_FALSE(LQM::yesnocancel("Delete?"));
  ASSERT_EQ(h.questions.size(), 3u);
  EXPECT_EQ(h.questions[0], "Delete?");
}

TEST(MoneyText, TypedTextIsMadeStorable) {
  EXPECT_EQ(LQM::domyencoding("caf\u00e9"), "caf\u00e9");
  // The escape takes exactly four hex digits, so the 5 is a character of its own and must survive
  // beside the replaced letter.
  EXPECT_EQ(LQM::domyencoding("\u01415"), "?5");  // MacRoman has no L with stroke
  EXPECT_EQ(LQM::domydef("Bank Fees"), "Bank Fees");
}

}  // namespace
