#pragma once
// What the money files (Money.cpp, MoneyCharacters.cpp, MoneyReading.cpp, MoneyNotes.cpp) share and
// nobody else uses: the characters a figure is written with, found by their length at i (0 where none
// stands there), and which readings a field takes. The small ones are inline, as the reader calls them
// at every character.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Money.h"

namespace lq {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool asciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whichever of tokens stands at i.
inline std::size_t oneOfAt(std::string_view s, std::size_t i, std::initializer_list<std::string_view> tokens) {
  const std::string_view rest = s.substr(std::min(i, s.size()));
  for (std::string_view t : tokens)
    if (rest.starts_with(t)) return t.size();
  return 0;
}
// A blank: a space, a tab, a no-break, narrow no-break, thin or figure space.
inline std::size_t blankAt(std::string_view s, std::size_t i) {
  return oneOfAt(s, i, {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", "\xE2\x80\x87"});
}
// A minus sign: the hyphen-minus a keyboard types, or the minus sign U+2212 a spreadsheet may write.
inline std::size_t minusAt(std::string_view s, std::size_t i) { return oneOfAt(s, i, {"-", "\xE2\x88\x92"}); }
// An apostrophe: "'" as a keyboard types it, or the typographic "’".
inline std::size_t apostropheAt(std::string_view s, std::size_t i) { return oneOfAt(s, i, {"'", "\xE2\x80\x99"}); }
// The Arabic decimal and thousands separators, which are read as such in every locale.
inline constexpr std::string_view kArabicDecimal = "\u066B", kArabicGroup = "\u066C";
// The length of the currency sign or code at i, the longest that stands there; 0 for none. A code (or
// a locale's symbol ending in a letter, as "kr") is no currency when a letter follows it.
std::size_t currencyLengthAt(std::string_view s, std::size_t i, const NumberSeparators& locale);

inline bool isBlank(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = blankAt(s, i);
    if (!n) return false;
    i += n;
  }
  return true;
}

inline std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && blankAt(s, 0)) s.remove_prefix(blankAt(s, 0));
  for (bool trimmed = false; !trimmed;) {
    trimmed = true;
    for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n)
      if (blankAt(s, s.size() - n) == n) {
        s.remove_suffix(n);
        trimmed = false;
        break;
      }
  }
  return s;
}
// Whether text has a byte outside ASCII, which figureForm may change.
bool beyondAscii(std::string_view text);

// Whether the field takes d: an amount has two decimals at most, a whole number none (zeros past
// them left out); a rate takes any.
bool takesReading(Decimal d, const FigureRules& rules);

}  // namespace lq
