#pragma once
// The amount of a check in words, as printed on the line below the payee ("One Thousand Two
// Hundred Thirty Four and 56/100"), and the range test printing applies to the amount first.
//
// Amount texts are read as the check's amount field takes them: one amount as the user's locale
// writes it (the host's), without a minus; text that is not one amount has no words and is not printed.
// With stored, the text is a saved check's amount, untouched, read in the notation it was written in
// (lq::readStoredFigure), so a check saved under one locale is worded and printed under any other.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LQM {

// The tens words by their digit (Twenty to Ninety; "Ten" is never reached, 10 to 19 come from the
// small words) and the words for 1 to 19. Element 0 of both, and the last one, stay empty.
extern const std::array<std::string_view, 11> kCheckBigOnes;
extern const std::array<std::string_view, 21> kCheckSmallOnes;

// The message of an amount not above 0 or not below a million, naming the field, the amount as typed and
// the limits as the user's locale writes them: 'Error: The check Amount "1.000.000" is out of range: check
// amounts run from 0,01 to 999.999,99. Please fix.' under German.
std::string checkAmountOutOfRangeMessage(std::string_view amount);

// Appends one group of three digits (000 to 999) in words to words, each word after one blank:
// " Two Hundred Nineteen". A group of 000 appends nothing; a chunk that is not three digits
// appends nothing either.
void appendChunkWords(std::string_view chunk, std::string& words);

// The words line of an amount: the dollars in words ("Zero" below one dollar), " and ", the cents as
// two digits or "No", and "/100"; every amount's words start in the same column, with no blank in
// front. The empty text for text that is not one amount, or an amount not above 0 or not below one
// million.
std::string checkAmountWords(std::string_view amount, bool stored = false);

// Whether an amount may be printed: one amount, above 0 and at most 999,999.99. Accepted amounts carry
// their cents; a refused one carries its message: why the text is not one amount, naming the field,
// or checkAmountOutOfRangeMessage.
struct CheckAmountValue {
  bool ok = false;
  std::int32_t cents = 0;
  std::string message;
};
CheckAmountValue checkAmountValue(std::string_view amount, bool stored = false);
// Whether a check may be kept as a template with this amount: an empty amount or one amount (of
// any size) may; text that is no amount in the user's locale (say one written under another
// locale) gets checkAmountValue's message naming the field, so the user mends it before it is kept.
std::optional<std::string> checkTemplateAmountProblem(std::string_view amount, bool stored = false);

}  // namespace LQM
