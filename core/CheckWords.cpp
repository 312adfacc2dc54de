/*
 * Reads a check amount, judges whether it can be printed and spells it out in words. The wording,
 * the print test and the template test share amountreading, so a text is read the same way in all
 * three. Wording and printing also apply the same limits, above 0 and up to kMaxTypedCents, while
 * keeping a template asks only for a readable amount.
 */
#include "core/CheckWords.h"

#include <cstdint>

#include "core/Money.h"

namespace LQM {

const std::array<std::string_view, 11> kCheckBigOnes{"",      "Ten",     "Twenty", "Thirty", "Forty", "Fifty",
                                                     "Sixty", "Seventy", "Eighty", "Ninety", ""};
const std::array<std::string_view, 21> kCheckSmallOnes{
    "",         "One",     "Two",     "Three",     "Four",     "Five",     "Six",
    "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen",
    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", ""};

namespace {

lq::FigureReading amountreading(std::string_view amount, bool stored) {
  return stored ? lq::readStoredFigure(amount, lq::kMoneyFigure) : lq::readTypedFigure(amount, lq::kMoneyFigure);
}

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
  // For "219" this appends " Two Hundred", and the 19 below 20 then comes whole from the small
  // words as " Nineteen". "240" ends after " Forty", as its units are 0.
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

std::string checkAmountWords(std::string_view amount, bool stored) {
  const lq::FigureReading r = amountreading(amount, stored);
  const std::int64_t c = r.cents();
  // The upper limit also guards the buffer below, which has room for six dollar digits.
  if (!r.ok() || c <= 0 || c > lq::kMaxTypedCents) return {};
  // Six whole digits and the two of the cents.
  char buf[9] = {'0', '0', '0', '0', '0', '0', '.', '0', '0'};
  std::int64_t rest = c;
  // Fills from the right and steps over the point at index 6: 123456 cents become "001234.56".
  // Places not reached keep their zeros.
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
    // An all-zero upper group is skipped whole, or 56 dollars would read "Thousand Fifty Six".
    if (dollars.substr(0, 3) != "000") {
      appendChunkWords(dollars.substr(0, 3), words);
      words += " Thousand";
    }
    appendChunkWords(dollars.substr(3, 3), words);
    words.erase(0, 1);  // the blank each word is appended with, which the first has nothing to part from
  }
  // 123456 cents end as "One Thousand Two Hundred Thirty Four and 56/100"; with no cents the
  // ending is " and No/100".
  return words + " and " + (cents == "00" ? std::string("No") : std::string(cents)) + "/100";
}

namespace {

constexpr std::string_view kAmountField = "The check Amount";

std::string notOneAmountMessage(std::string_view amount, const lq::FigureReading& r) {
  return lq::typedFigureMessage(kAmountField, amount, r, lq::kMoneyFigure);
}

}  // namespace

std::string checkAmountOutOfRangeMessage(std::string_view amount) {
  return lq::rangeMessage(kAmountField, amount, "check amounts", 1, lq::kMaxTypedCents);
}

CheckAmountValue checkAmountValue(std::string_view amount, bool stored) {
  const lq::FigureReading r = amountreading(amount, stored);
  if (!r.ok()) return {false, 0, notOneAmountMessage(amount, r)};
  if (r.cents() <= 0 || r.cents() > lq::kMaxTypedCents) return {false, 0, checkAmountOutOfRangeMessage(amount)};
  // The cast loses nothing, since the limit tested above is far below the int32 maximum.
  return {true, static_cast<std::int32_t>(r.cents()), {}};
}

std::optional<std::string> checkTemplateAmountProblem(std::string_view amount, bool stored) {
  // An empty amount is let through before reading, so a template can be kept with the amount left
  // open. An amount of 0 passes too, though checkAmountValue refuses it for printing.
  if (amount.empty()) return std::nullopt;
  const lq::FigureReading r = amountreading(amount, stored);
  if (r.ok()) return std::nullopt;
  return notOneAmountMessage(amount, r);
}

}  // namespace LQM
