#include "core/ReportRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Totals.h"

namespace {

TEST(ReportRows, ValueRowsAndTheirPercentKinds) {
  int values = 0, subtotals = 0, dashes = 0;
  for (std::int32_t n = 0; n < 108; ++n) {
    SCOPED_TRACE(n);
    const LQM::PercentKind k = LQM::percentkind(n);
    EXPECT_EQ(LQM::isvaluerow(n), k != LQM::PercentKind::None);
    if (LQM::isaccount(n)) {
      EXPECT_EQ(k, LQM::PercentKind::OfSubtotal);
    }
    values += LQM::isvaluerow(n);
    subtotals += k == LQM::PercentKind::Subtotal;
    dashes += k == LQM::PercentKind::Dashes;
  }
  // 80 postable accounts, 3 mileage costs, 5 subtotals and 8 rows of dashes.
  EXPECT_EQ(values, 96);
  EXPECT_EQ(subtotals, 5);
  EXPECT_EQ(dashes, 8);
  for (std::int32_t n : {0, 52, 53, 66, 67, 79, 80, 93, 95, 98, 101, 106}) EXPECT_FALSE(LQM::isvaluerow(n)) << n;
  EXPECT_TRUE(LQM::isvaluerow(107));
  EXPECT_EQ(LQM::percentsubtotalrow(60), 64);
  EXPECT_EQ(LQM::percentsubtotalrow(103), 105);
  EXPECT_EQ(LQM::percentsubtotalrow(51), -1);
}

TEST(ReportRows, PercentageTexts) {
  const struct {
    std::int64_t a, b;
    std::int32_t w;
    const char* text;
  } cases[] = {
      {1, 8, 0, "12.50%"},
      {-3, 100, 0, "-3.00%"},
      {5, 2, 0, "250.00%"},
      {1, 8, 8, "  12.50%"},
      {150000, -50000, 8, "-300.00%"},
      {1000000, 1, 8, "100000000.00%"},  // never cut
      {std::numeric_limits<std::int32_t>::min(), -1, 0, "214748364800.00%"},
      // Sums beyond the int32 range, whose product with 100 would not fit one either.
      {58999992000, 117999984000, 8, "  50.00%"},
      {-3 * 58999992000LL, 58999992000, 0, "-300.00%"},
      // Exactly half a hundredth goes away from zero: 14.375 %, which binary arithmetic saw below.
      {23, 160, 0, "14.38%"},
      {-23, 160, 8, " -14.38%"},
      {23, -160, 0, "-14.38%"},
      {-23, -160, 0, "14.38%"},
      {-1, 200000, 0, "0.00%"},  // rounds to nothing: no sign
      {-1, 20000, 0, "-0.01%"},  // -0.005 % goes away from zero
      {std::numeric_limits<std::int64_t>::max(), 1, 0, "922337203685477580700.00%"},
      {std::numeric_limits<std::int64_t>::min(), -1, 0, "922337203685477580800.00%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LQM::getpercentagestring(c.a, c.b, c.w), c.text);
  }
}

TEST(ReportRows, EverySharePercentageOfSubtotalsUpTo20RoundsHalfAHundredthAwayFromZero) {
  // The oracle: thousandths of a percent truncated, the last digit deciding the rounding, and the
  // text written digit by digit.
  auto expected = [](std::int64_t a, std::int64_t b) {
    const std::int64_t size = (a < 0 ? -a : a) * 100000 / b;
    const std::int64_t hundredths = size / 10 + (size % 10 >= 5 ? 1 : 0);
    std::string s = hundredths != 0 && a < 0 ? "-" : "";
    s += std::to_string(hundredths / 100) + "." + std::to_string(hundredths / 10 % 10) +
         std::to_string(hundredths % 10) + "%";
    return s;
  };
  int wrong = 0;
  for (std::int64_t b = 1; b <= 2000; ++b)
    for (std::int64_t a = -b; a <= b; ++a) {
      const std::string got = LQM::getpercentagestring(a, b, 0), want = expected(a, b);
      if (got != want && ++wrong <= 5) ADD_FAILURE() << a << " of " << b << " gives " << got << ", not " << want;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(ReportRows, PercentOfSubtotalByGroup) {
  LQM::ChartSums v{};
  v[3] = 2500;
  v[51] = 10000;
  v[70] = 100;  // its subtotal, row 78, is 0, and reads as its rows do
  const struct {
    std::int32_t n, w;
    const char* text;
  } cases[] = {
      {3, 8, "  25.00%"}, {3, 0, "25.00%"},    {70, 8, " ------%"}, {70, 0, "------%"}, {78, 8, " ------%"},
      {51, 0, "100.00%"}, {65, 8, " -------"}, {107, 0, "-------"}, {101, 8, ""},       {0, 8, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(LQM::getpercentofsubtotal(v, c.n, c.w), c.text);
  }
}

}  // namespace
