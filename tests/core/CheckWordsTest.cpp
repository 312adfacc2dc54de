// The words line of a check and the range test of its amount.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/CheckWords.h"
#include "tests/core/FakeHost.h"
#include "tests/core/LocaleSeparators.h"

namespace {

// The cents of an amount typed with at most two decimals, read digit by digit.
std::int32_t typedcents(const std::string& amount) {
  const auto point = amount.find('.');
  std::string dollars = amount.substr(0, point), cents = point == std::string::npos ? "" : amount.substr(point + 1);
  cents.resize(2, '0');
  return std::stoi("0" + dollars) * 100 + std::stoi(cents);
}

struct WordsCase {
  const char* amount;
  const char* words;
};

// Written from python3-num2words by scripts/make-check-words-table: teens, tens, hundreds,
// thousands, cents only, the largest amount, every whole amount up to 120 and a spread of others.
const WordsCase kIndependentWords[] = {
#include "CheckWordsTable.inc"
};

// Every amount's words start in the same column: none with a blank in front.
TEST(CheckWordsTest, AgreesWithAnIndependentSourceOfNumberWords) {
  for (const auto& c : kIndependentWords) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(LQM::checkAmountWords(c.amount), c.words);
    const LQM::CheckAmountValue v = LQM::checkAmountValue(c.amount);
    EXPECT_TRUE(v.ok) << "every amount with words may be printed";
    EXPECT_EQ(v.cents, typedcents(c.amount));
  }
}

TEST(CheckWordsTest, AmountsOutOfRangeHaveNoWordsAndAreRefused) {
  // The same amounts are out of range for both: a printed check always has a words line.
  for (const char* amount : {"", ".", "0", "0.0", "0.00", "000", "1000000", "1000000.00", "9999999.99", "abc"}) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(LQM::checkAmountWords(amount), "");
    const LQM::CheckAmountValue v = LQM::checkAmountValue(amount);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.cents, 0);
  }
  EXPECT_EQ(LQM::checkAmountValue("999999.99").cents, 99999999);
  EXPECT_EQ(LQM::checkAmountValue("0.01").cents, 1);
}

// The amount is read as the user's locale writes it: under German "1.250,00" is a thousand and more,
// never One and 25/100; text that is not one amount has no words and is refused with why.
TEST(CheckWordsTest, TheAmountIsReadAsTheUsersLocaleWritesIt) {
  lqtest::FakeHost host;
  host.locale = testlocale::kGerman;
  EXPECT_EQ(LQM::checkAmountWords("1.250,00"), "One Thousand Two Hundred Fifty and No/100");
  EXPECT_EQ(LQM::checkAmountValue("1.250,00").cents, 125000);
  EXPECT_EQ(LQM::checkAmountWords("12,5"), "Twelve and 50/100");
  const struct {
    const char* amount;
    const char* message;
  } refused[] = {
      {"1.250",
       "Error: The check Amount \"1.250\" could mean 1.250,00 or 1,25. Write amounts like 1.234,56. Please fix."},
      {"999999,996",
       "Error: The check Amount \"999999,996\" has more than the two decimals of an amount. Write amounts like "
       "1.234,56. Please fix."},
      {"0,004",
       "Error: The check Amount \"0,004\" has more than the two decimals of an amount. Write amounts like 1.234,56. "
       "Please fix."},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.amount);
    EXPECT_EQ(LQM::checkAmountWords(r.amount), "");
    const LQM::CheckAmountValue v = LQM::checkAmountValue(r.amount);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.message, r.message);
  }
  // An amount read whole but beyond a check's is named as typed, with the limits as the locale writes them.
  EXPECT_EQ(LQM::checkAmountValue("1.000.000").message,
            "Error: The check Amount \"1.000.000\" is out of range: check amounts run from 0,01 to 999.999,99. "
            "Please fix.");
  EXPECT_EQ(LQM::checkAmountValue("0,00").message, LQM::checkAmountOutOfRangeMessage("0,00"));
}

// A saved check's amount is read in the notation it was written in, whatever the locale now: one saved
// under English is worded and printed under German and French, one saved under German under English.
// What the user types is read as the user's locale writes it.
TEST(CheckWordsTest, AStoredAmountIsReadInTheNotationItWasWrittenIn) {
  lqtest::FakeHost host;
  const struct {
    const char* stored;
    const char* words;
  } cases[] = {
      {"1,234.56", "One Thousand Two Hundred Thirty Four and 56/100"},
      {"1.234,56", "One Thousand Two Hundred Thirty Four and 56/100"},
      {"1\u00A0234,56", "One Thousand Two Hundred Thirty Four and 56/100"},
      {"1'234.56", "One Thousand Two Hundred Thirty Four and 56/100"},
      {"1,250", "One Thousand Two Hundred Fifty and No/100"},
      {"12,5", "Twelve and 50/100"},
      {"1,23,456.78", "One Hundred Twenty Three Thousand Four Hundred Fifty Six and 78/100"},
  };
  for (const lq::NumberSeparators& locale :
       {testlocale::kEnglish, testlocale::kGerman, testlocale::kFrench, testlocale::kSwiss}) {
    host.locale = locale;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.stored) + " under " + locale.currencyCode + " " + locale.decimal);
      EXPECT_EQ(LQM::checkAmountWords(c.stored, true), c.words);
      EXPECT_TRUE(LQM::checkAmountValue(c.stored, true).ok);
      EXPECT_EQ(LQM::checkTemplateAmountProblem(c.stored, true), std::nullopt);
    }
    // Text no notation reads is refused as the user's locale would refuse it.
    EXPECT_FALSE(LQM::checkAmountValue("1.250", true).ok);
    EXPECT_EQ(LQM::checkAmountWords("12,345.6.7", true), "");
  }
  host.locale = testlocale::kGerman;
  EXPECT_EQ(LQM::checkAmountWords("1,234.56"), "") << "typed under German, it is no amount";
  EXPECT_FALSE(LQM::checkAmountValue("1,234.56").ok);
}

TEST(CheckWordsTest, ChunksAppendTheirWordsAfterOneBlankEach) {
  const struct {
    const char* chunk;
    const char* words;
  } cases[] = {{"000", ""},
               {"007", " Seven"},
               {"010", " Ten"},
               {"019", " Nineteen"},
               {"020", " Twenty"},
               {"099", " Ninety Nine"},
               {"100", " One Hundred"},
               {"219", " Two Hundred Nineteen"},
               {"999", " Nine Hundred Ninety Nine"},
               {"12", ""},
               {"1x3", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    std::string words = "Before";
    LQM::appendChunkWords(c.chunk, words);
    EXPECT_EQ(words, std::string("Before") + c.words);
  }
}

}  // namespace
