/*
 * Checks the tax calculator: figuring taxes on top of an amount or out of it, the running total,
 * the refusal messages, and the state of the buttons, prompts and box. The calculator takes its
 * rates, tax names and hidden-total flag from the shared document LQM::mydf, so a test sets these
 * first and then calls the function. Amounts go in and come out as field texts, which is why
 * results are compared as strings, down to the decimals and the marker on a total that does not
 * add up.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/TaxCalc.h"
#include "tests/core/LocaleSeparators.h"
#include "tests/core/OpenDocument.h"
#include "tests/support/ExactRate.h"

namespace {

class Taxes : public OpenDocument {
 protected:
  // Rates are fractions, so 0.05 is five percent. They stay in the document until the next call,
  // so every case has to set both.
  static void rates(double r1, double r2) {
    LQM::mydf.thetax1rate() = r1;
    LQM::mydf.thetax2rate() = r2;
  }
};

TEST_F(Taxes, Calculations) {
  const struct {
    double r1, r2;
    bool included;
    // 0 figures both taxes, 1 only the first, 2 only the second. The field of the other tax keeps
    // its text but still counts in the total: kind 2 with "3.00" as the first tax gives 100 + 3.00
    // + 8.00 = 111.00.
    int kind;
    LQM::TaxFields in, out;
    const char* total;
  } cases[] = {
      // Taxes on top: the amount keeps its text.
      {0.05, 0.08, false, 0, {"100", "", ""}, {"100", "5.00", "8.00"}, "113.00"},
      {0.125, 0, false, 1, {"1.00", "", ""}, {"1.00", "0.13", ""}, "1.13"},
      {0.125, 0, false, 1, {"-1.00", "", ""}, {"-1.00", "-0.13", ""}, "-1.13"},
      {0.07, 0, false, 1, {"19.99", "", ""}, {"19.99", "1.40", ""}, "21.39"},
      {0.07, 0, false, 1, {"-19.99", "", ""}, {"-19.99", "-1.40", ""}, "-21.39"},
      {0.05, 0, false, 0, {"100", "7", "9"}, {"100", "5.00", "0.00"}, "105.00"},  // both fields, whatever the rates
      {0, 0.08, false, 2, {"100", "3.00", ""}, {"100", "3.00", "8.00"}, "111.00"},
      {0.05, 0.08, false, 0, {"", "", ""}, {"", "0.00", "0.00"}, "0.00"},
      {0.05, 0.08, false, 0, {"-", "", ""}, {"-", "0.00", "0.00"}, "0.00"},
      // Half a cent goes away from zero: each product is exactly half a cent, which binary
      // arithmetic would see a hair below.
      {0.05, 0, false, 1, {"20.70", "", ""}, {"20.70", "1.04", ""}, "21.74"},
      {0.05, 0, false, 1, {"2.90", "", ""}, {"2.90", "0.15", ""}, "3.05"},
      {0.05, 0, false, 1, {"0.70", "", ""}, {"0.70", "0.04", ""}, "0.74"},
      {0.05, 0, false, 1, {"42.30", "", ""}, {"42.30", "2.12", ""}, "44.42"},
      {0.05, 0, false, 1, {"-20.70", "", ""}, {"-20.70", "-1.04", ""}, "-21.74"},
      {0, 0.05, false, 2, {"20.70", "", ""}, {"20.70", "", "1.04"}, "21.74"},
      {0.0875, 0.055, false, 0, {"20", "", ""}, {"20", "1.75", "1.10"}, "22.85"},
      // Taxes included: the amount is split; a split that does not add up is marked.
      {0.05, 0.08, true, 0, {"113", "", ""}, {"100.00", "5.00", "8.00"}, "113.00"},
      {0.05, 0.08, true, 0, {"10.00", "", ""}, {"8.85", "0.44", "0.71"}, "10.00"},
      {0.05, 0.05, true, 0, {"1.00", "", ""}, {"0.91", "0.05", "0.05"}, "1.01-??"},
      {0.05, 0, true, 1, {"105", "", "2.50"}, {"100.00", "5.00", "2.50"}, "107.50-??"},
      {0.05, 0, true, 1, {"-105", "", ""}, {"-100.00", "-5.00", ""}, "-105.00"},
      {0, 0.1, true, 2, {"110", "1", ""}, {"100.00", "1", "10.00"}, "111.00-??"},
      // 21.73 / 1.05 = 20.6952..., its tax 1.0347...: parts that add up exactly are not marked.
      {0.05, 0, true, 1, {"21.73", "", ""}, {"20.70", "1.03", ""}, "21.73"},
      {0.05, 0.07, true, 0, {"-112", "", ""}, {"-100.00", "-5.00", "-7.00"}, "-112.00"},
      {0.05, 0.07, true, 0, {"0.01", "", ""}, {"0.01", "0.00", "0.00"}, "0.01"},
  };
  for (const auto& c : cases) {
    rates(c.r1, c.r2);
    auto r = LQM::calcthetaxes(c.kind, c.in, c.included);
    SCOPED_TRACE(std::string(c.in.amount) + " kind " + std::to_string(c.kind) + (c.included ? " included" : ""));
    // An empty refusal means the amount could be figured; otherwise it holds the message for the
    // user.
    EXPECT_FALSE(r.refusal);
    EXPECT_EQ(r.fields.amount, c.out.amount);
    EXPECT_EQ(r.fields.tax1, c.out.tax1);
    EXPECT_EQ(r.fields.tax2, c.out.tax2);
    EXPECT_EQ(r.total, c.total);
  }
}

// "1234.56" of cents >= 0, as the fields show them.
std::string centstext(std::int64_t cents) {
  // An int64 of cents has at most 17 digits before the point, so with the point and two decimals
  // 32 bytes are ample.
  char buf[32];
  // to_chars ignores the locale and writes no terminator, so the end pointer marks where the rest
  // goes. For 1234567 it writes 12345, then come the point, 123456 % 10 = 6 and 7.
  char* end = std::to_chars(buf, buf + sizeof buf, cents / 100).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + cents / 10 % 10);
  *end++ = static_cast<char>('0' + cents % 10);
  return std::string(buf, end);
}

// The expected cents are worked out from the rate as written text, not from the double the
// document holds, so a rate's binary error cannot hide in both sides of the comparison.
TEST_F(Taxes, EveryAmountUpTo20000AtCommonRatesRoundsHalfACentAwayFromZero) {
  // Two rates at a time through All Taxes: the eight rates in four passes over every amount.
  const char* pairs[][2] = {{"0.05", "0.07"}, {"0.0875", "0.13"}, {"0.15", "0.19"}, {"0.055", "0.0925"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair[0]) + " and " + pair[1]);
    rates(std::stod(pair[0]), std::stod(pair[1]));
    // Counts every wrong amount but reports only the first five, as one rounding error could
    // otherwise print a great many lines.
    int wrong = 0;
    LQM::TaxFields in;
    // Whole cents, from 0.01 to 19,999.99, so the loop itself adds no rounding.
    for (std::int64_t amount = 1; amount <= 1999999; ++amount) {
      in.amount = centstext(amount);
      const LQM::TaxCalcResult r = LQM::calcthetaxes(0, in, false);
      const std::int64_t t1 = lqtest::centsAtWrittenRate(amount, pair[0]),
                         t2 = lqtest::centsAtWrittenRate(amount, pair[1]);
      if (r.fields.tax1 != centstext(t1) || r.fields.tax2 != centstext(t2) || r.total != centstext(amount + t1 + t2)) {
        if (++wrong <= 5)
          ADD_FAILURE() << in.amount << " gives " << r.fields.tax1 << " and " << r.fields.tax2 << ", total " << r.total;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A refusal hands back all three fields as they were typed, taxes included, with the same message
// in both directions of the calculation.
TEST_F(Taxes, AnAmountThatCannotBeFiguredChangesNothing) {
  rates(0.05, 0.08);
  const struct {
    const char* amount;
    const char* message;
  } cases[] = {
      {"1000000",
       "Error: The Item Amount \"1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. Please fix."},
      {"-1000000",
       "Error: The Item Amount \"-1000000\" is out of range: amounts run from -999,999.99 to 999,999.99. Please fix."},
      {"999999.999",
       "Error: The Item Amount \"999999.999\" has more than the two decimals of an amount. Write amounts like "
       "1,234.56. Please fix."},
      {"12,50",
       "Error: The Item Amount \"12,50\" is not one amount: \",\" groups thousands only. Write amounts like 1,234.56. "
       "Please fix."},
  };
  for (const auto& c : cases) {
    for (bool included : {false, true}) {
      SCOPED_TRACE(c.amount);
      LQM::TaxFields in{c.amount, "1.00", "2.00"};
      auto r = LQM::calcthetaxes(0, in, included);
      EXPECT_EQ(r.refusal, c.message);
      EXPECT_EQ(r.fields.amount, c.amount);
      EXPECT_EQ(r.fields.tax1, "1.00");
      EXPECT_EQ(r.fields.tax2, "2.00");
    }
  }
  // The largest amount in range is accepted, and so are its grouping commas; one cent more is
  // 1,000,000, refused above.
  EXPECT_FALSE(LQM::calcthetaxes(0, {"999,999.99", "", ""}, false).refusal);
}

// Under German the fields are read and written with the decimal comma: "1.250,00" is 1250, never 1.25.
TEST_F(Taxes, TheFieldsAreReadAndWrittenAsTheUsersLocaleWritesThem) {
  host.locale = testlocale::kGerman;
  rates(0.19, 0.07);
  // 1250 at 19% is 237.50, and the typed 3,50 of the second tax joins the total: 1491.00. The
  // results carry no grouping point.
  LQM::TaxCalcResult r = LQM::calcthetaxes(1, {"1.250,00", "", "3,50"}, false);
  EXPECT_EQ(r.fields.tax1, "237,50");
  EXPECT_EQ(r.total, "1491,00");
  // 1260 / 1.26 = 1000 exactly, so the split adds up and the total has no marker.
  r = LQM::calcthetaxes(0, {"1.260,00", "", ""}, true);
  EXPECT_EQ(r.fields.amount, "1000,00");
  EXPECT_EQ(r.fields.tax1, "190,00");
  EXPECT_EQ(r.fields.tax2, "70,00");
  EXPECT_EQ(r.total, "1260,00");
  EXPECT_EQ(LQM::dotaxcalctotal("1.000", "", ""), "");  // 1000 or 1: no total until it is one amount
  // Here the decimal comma settles that the point groups thousands: 1000.5 + 0.25 = 1000.75.
  EXPECT_EQ(LQM::dotaxcalctotal("1.000,5", "0,25", ""), "1000,75");
}

TEST_F(Taxes, HiddenTotalStaysEmpty) {
  rates(0.05, 0.05);
  // The flag empties the caption and both ways of getting a total, even one that would otherwise
  // show the marker.
  LQM::mydf.hidettaflag() = 1;
  EXPECT_EQ(LQM::ttacaption(), "");
  EXPECT_EQ(LQM::calcthetaxes(0, {"1.00", "", ""}, true).total, "");
  EXPECT_EQ(LQM::dotaxcalctotal("1", "2", "3"), "");
  LQM::mydf.hidettaflag() = 0;
  EXPECT_EQ(LQM::ttacaption(), "Total Transaction Amount:");
  // The plain total follows every change, the marker gone.
  EXPECT_EQ(LQM::dotaxcalctotal("0.91", "0.05", "0.05"), "1.01");
  // An empty field, a lone sign and a lone point each count as zero, so a half-typed number does
  // not blank the total.
  EXPECT_EQ(LQM::dotaxcalctotal("", "-", "."), "0.00");
  EXPECT_EQ(LQM::dotaxcalctotal("1234.5", "-3", ""), "1231.50");
}

TEST_F(Taxes, ButtonsPromptsAndTheBox) {
  // A button is on only with the focus, before a calculation, and with its rate above zero; the
  // one for all taxes needs both rates. The box looks at the rates alone and is on when either is
  // set, whatever focus and didcalc say.
  const struct {
    double r1, r2;
    bool focus, didcalc;
    LQM::TaxButtons want;
    bool box;
  } cases[] = {
      {0.05, 0.08, true, false, {true, true, true}, true},
      {0.05, 0.08, false, false, {}, true},
      {0.05, 0.08, true, true, {}, true},
      {0, 0, true, false, {}, false},
      {0.05, 0, true, false, {false, true, false}, true},
      {0, 0.08, true, false, {false, false, true}, true},
      {0, 0.08, true, true, {}, true},
  };
  for (const auto& c : cases) {
    rates(c.r1, c.r2);
    auto b = LQM::HandleGrayTaxButtons(c.focus, c.didcalc);
    SCOPED_TRACE(std::to_string(c.r1) + " " + std::to_string(c.r2) + (c.focus ? " focus" : "") +
                 (c.didcalc ? " calculated" : ""));
    EXPECT_EQ(b.all, c.want.all);
    EXPECT_EQ(b.tax1, c.want.tax1);
    EXPECT_EQ(b.tax2, c.want.tax2);
    EXPECT_EQ(LQM::taxincludedboxenabled(), c.box);
  }

  // The prompts take the tax names from the document, so a renamed tax shows up in them.
  LQM::mydf.thetax1name().Set("TAX");
  LQM::mydf.thetax2name().Set("PS");
  EXPECT_EQ(LQM::taxprompt(1), "Tax#1 (TAX) Amount:");
  EXPECT_EQ(LQM::taxprompt(2), "Tax#2 (PS) Amount:");
}

}  // namespace
