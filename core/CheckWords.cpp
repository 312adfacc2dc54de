#include "core/CheckWords.h"

#include <cstdint>

#include "core/MoneyText.h"

namespace LQM {

const std::array<std::string_view, 11> kCheckBigOnes{"",      "Ten",     "Twenty", "Thirty", "Forty", "Fifty",
                                                     "Sixty", "Seventy", "Eighty", "Ninety", ""};
const std::array<std::string_view, 21> kCheckSmallOnes{
    "",         "One",     "Two",     "Three",     "Four",     "Five",     "Six",
    "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen",
    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", ""};

namespace {

constexpr std::int64_t kMillionCents = 100000000;

void appendWord(std::string& words, std::string_view word) {
  words += ' ';
  words += word;
}

}  // namespace

void appendChunkWords(std::string_view chunk, std::string& words) {
  if (chunk.size() != 3) return;
  for (char c : chunk)
    if (c < '0' || c > '9') return;
  const int hundreds = chunk[0] - '0';
  const int tens = chunk[1] - '0';
  const int units = chunk[2] - '0';
  if (hundreds > 0) {
    appendWord(words, kCheckSmallOnes[hundreds]);
    words += " Hundred";
  }
  const int below100 = tens * 10 + units;
  if (below100 < 20) {
    if (below100 > 0) appendWord(words, kCheckSmallOnes[below100]);
    return;
  }
  appendWord(words, kCheckBigOnes[tens]);
  if (units > 0) appendWord(words, kCheckSmallOnes[units]);
}

std::string checkAmountWords(std::string_view amount) {
  // Six whole digits and the cents rounded to the nearest cent. An amount a hair below a million
  // rounds up to seven digits, which no words line can carry; one below half a cent, yet above 0,
  // is "Zero and No/100".
  const std::int64_t c = lq::centsOfText(amount);
  if (c >= kMillionCents || (c <= 0 && lq::compareWithCents(amount, 0) <= 0)) return {};
  char buf[9] = {'0', '0', '0', '0', '0', '0', '.', '0', '0'};
  std::int64_t rest = c;
  for (int i = 8; i >= 0 && rest > 0; --i) {
    if (i == 6) continue;
    buf[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  const std::string_view figures(buf, sizeof buf);
  const std::string_view dollars = figures.substr(0, 6);
  const std::string_view cents = figures.substr(7, 2);

  std::string words;
  if (dollars == "000000") {
    words = "Zero";
  } else {
    if (dollars.substr(0, 3) != "000") {
      appendChunkWords(dollars.substr(0, 3), words);
      words += " Thousand";
    }
    appendChunkWords(dollars.substr(3, 3), words);
  }
  return words + " and " + (cents == "00" ? std::string("No") : std::string(cents)) + "/100";
}

CheckAmountValue checkAmountValue(std::string_view amount) {
  // Only a figure at either edge needs the number as written: 999999.994 rounds to the largest
  // amount yet lies above it, 0.004 rounds to 0 yet lies above it.
  const std::int64_t c = lq::centsOfText(amount);
  if (c > kMillionCents - 1 || (c == kMillionCents - 1 && lq::compareWithCents(amount, c) > 0)) return {};
  if (c <= 0 && lq::compareWithCents(amount, 0) <= 0) return {};
  return {true, static_cast<std::int32_t>(c)};
}

}  // namespace LQM
