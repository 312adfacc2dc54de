#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/MacRoman.h"
#include "core/MoneyParts.h"
#include "core/TextFormat.h"

namespace lq {

std::size_t currencyLengthAt(std::string_view s, std::size_t i, const NumberSeparators& locale) {
  const std::string_view rest = s.substr(std::min(i, s.size()));
  // No sign or code begins with what a figure is written with, which is most of what is asked of here.
  if (rest.empty() || isDigit(rest[0]) || std::string_view(" .,-+()%'").find(rest[0]) != std::string_view::npos)
    return 0;
  std::size_t best = 0;
  const auto consider = [&](std::string_view token, bool anyCase) {
    if (token.empty() || token.size() > rest.size() || token.size() <= best) return;
    const std::string_view head = rest.substr(0, token.size());
    if (!(anyCase ? SameNoCase(head, token) : head == token)) return;
    if (asciiLetter(token.back()) && token.size() < rest.size() && asciiLetter(rest[token.size()])) return;
    best = token.size();
  };
  for (std::string_view sign : kCurrencySigns) consider(sign, false);
  for (std::string_view code : kCurrencyCodes) consider(code, true);
  consider(locale.currencySymbol, !locale.currencySymbol.empty() && asciiLetter(locale.currencySymbol[0]));
  consider(locale.currencyCode, true);
  return best;
}

bool beyondAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool NumberSeparators::arabicSeparators() const { return decimal == kArabicDecimal; }

bool NumberSeparators::blankGroup() const { return !group.empty() && isBlank(group); }

bool NumberSeparators::apostropheGroups() const {
  const auto apostrophe = [](std::string_view g) { return !g.empty() && apostropheAt(g, 0) == g.size(); };
  return apostrophe(group) || apostrophe(countryGroup);
}

NumberSeparators heldSeparators(const NumberSeparators& locale) {
  NumberSeparators held = locale;
  if (!macRomanHolds(held.decimal)) held.decimal = ".";
  if (held.group == "\xE2\x80\xAF" || held.group == "\xE2\x80\x89") held.group = "\xC2\xA0";
  if (!macRomanHolds(held.group) || held.group == held.decimal) held.group = held.decimal == "," ? "." : ",";
  return held;
}

const std::vector<std::string_view> kCurrencySigns = {
    "$", "\u20AC", "\u00A3", "\u00A5", "\uFFE5", "\u20B9", "\u20BD", "\u20A9", "\u20AA", "\u20BA", "\u20AB", "\u20B1",
    "\u20B4", "US$", "C$", "CA$", "A$", "AU$", "NZ$", "HK$", "R$", "\u5186", "\u5143", "z\u0142", "kr", "K\u010D", "Ft",
    "lei", "Rs", "\u20A8",
    // Abbreviations as people type them where their locale's own sign is another: Indian rupees, Swiss
    // francs, Egyptian pounds (without the right-to-left mark the locale's data writes after them).
    "Rs.", "Fr.", "Fr", "SFr.", "\u062C.\u0645.", "\u062C.\u0645"};
const std::vector<std::string_view> kCurrencyCodes = {
    "USD", "EUR", "GBP", "CAD", "AUD", "NZD", "CHF", "JPY", "CNY", "HKD", "SGD", "SEK", "NOK", "DKK", "ISK", "PLN",
    "CZK", "HUF", "RON", "BGN", "TRY", "RUB", "UAH", "INR", "ZAR", "MXN", "BRL", "ARS", "KRW", "ILS", "THB"};

namespace {

// The value of a digit of the scripts whose locales write their own (Arabic-Indic, Persian, Devanagari and
// the other Indic scripts, Thai, Lao, Myanmar, Khmer), each run of ten from its zero; -1 for any other.
int localeDigit(std::uint32_t cp) {
  static constexpr std::uint32_t kZeros[] = {0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                                             0x0C66, 0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x1040, 0x17E0};
  if (cp < kZeros[0] || cp > 0x17E9) return -1;
  for (std::uint32_t zero : kZeros)
    if (cp >= zero && cp <= zero + 9) return static_cast<int>(cp - zero);
  return -1;
}

// The dashes keyboards and word processors write for a minus: the hyphens and dashes U+2010 to U+2015, the
// minus sign, and their small and full-width forms.
bool minusSign(std::uint32_t cp) {
  return (cp >= 0x2010 && cp <= 0x2015) || cp == 0x2212 || cp == 0xFE58 || cp == 0xFE63 || cp == 0xFF0D;
}

// figureForm, or with held the form a record holds a figure in: the narrow spaces as the no-break space,
// the Arabic separators as held's, what else is no ASCII (a currency sign) kept.
std::string formOf(std::string_view text, const NumberSeparators* held) {
  if (!beyondAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    const std::size_t n = decodeUtf8(text, i, cp);
    if (n == 0) {
      out += text[i++];
      continue;
    }
    if (cp >= 0xFF01 && cp <= 0xFF5E &&
        (std::isdigit(static_cast<int>(cp - 0xFEE0)) || cp == 0xFF0B || cp == 0xFF0C || cp == 0xFF0E || cp == 0xFF05))
      out += static_cast<char>(cp - 0xFEE0);  // "０".."９" and "＋，．％"
    else if (minusSign(cp))
      out += '-';
    else if (cp == 0xFF08 || cp == 0xFF09)  // full-width parentheses, as a Japanese input method types them
      out += cp == 0xFF08 ? '(' : ')';
    else if (const int digit = localeDigit(cp); digit >= 0)
      out += static_cast<char>('0' + digit);
    else if (cp == 0x3000)
      out += ' ';
    else if (held && (cp == 0x202F || cp == 0x2009 || cp == 0x2007))
      out += "\u00A0";
    else if (held && cp == 0x066B)
      out += held->decimal;
    else if (held && cp == 0x066C)  // a thousands separator, never a decimal point: German's "." may be one
      out += held->group == "." && held->pointGroups() ? std::string_view("\u00A0") : std::string_view(held->group);
    else if (cp != 0x200E && cp != 0x200F && cp != 0x061C)  // direction marks show nothing
      out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::string figureForm(std::string_view text) { return formOf(text, nullptr); }

std::string heldFigureForm(std::string_view text, const NumberSeparators& locale) {
  const NumberSeparators held = heldSeparators(locale);
  return formOf(text, &held);
}

std::string asciiDigits(std::string_view text) {
  if (!beyondAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    std::size_t n = decodeUtf8(text, i, cp);
    if (n == 0) n = 1;
    const int digit = cp >= 0xFF10 && cp <= 0xFF19 ? static_cast<int>(cp - 0xFF10) : localeDigit(cp);
    if (digit >= 0)
      out += static_cast<char>('0' + digit);
    else
      out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace lq
