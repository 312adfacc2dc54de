#include "core/TextFormat.h"

#include "core/MacRoman.h"
#include "core/MoneyText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lq {
namespace {

bool isDigitPlace(char c) { return c == '#' || c == '0' || c == '9'; }

std::string groupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<std::size_t>(i)];
  }
  return out;
}

// Reads the number at the start of text; with skipGroups, "," between digits of the whole part
// is passed over.
double readLeadingNumber(std::string_view text, bool skipGroups) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string buf;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) buf += text[i++];
  bool digits = false;
  while (i < text.size()) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      buf += c;
      digits = true;
      ++i;
    } else if (skipGroups && c == ',' && digits && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
      ++i;
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') {
    std::string frac = ".";
    std::size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') frac += text[j++];
    if (frac.size() > 1 || digits) {
      buf += frac;
      digits = digits || frac.size() > 1;
      i = j;
    }
  }
  if (!digits) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string ex = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ex += text[j++];
    std::size_t start = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ex += text[j++];
    if (j > start) buf += ex;
  }
  // from_chars reads "." whatever locale the process runs in (a desktop's may use ","); it takes
  // no "+", and leaves v at 0 when the number is beyond a double.
  const char* first = buf.data();
  if (*first == '+') ++first;
  double v = 0.0;
  std::from_chars(first, buf.data() + buf.size(), v);
  return std::isfinite(v) ? v : 0.0;
}

// The length of the blank at i (a space, a tab, a no-break or narrow no-break space), 0 for none.
std::size_t blankAt(std::string_view s, std::size_t i) {
  for (std::string_view b : {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF"})
    if (s.substr(i, b.size()) == b) return b.size();
  return 0;
}

bool digitAt(std::string_view s, std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }

// The text without the blanks at its start and end.
std::string_view trimBlanks(std::string_view s) {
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

bool asciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::size_t skipBlanks(std::string_view s, std::size_t i) {
  while (std::size_t b = blankAt(s, i)) i += b;
  return i;
}

// 10^n for n up to 18.
std::int64_t tenTo(std::size_t n) {
  std::int64_t p = 1;
  while (n--) p *= 10;
  return p;
}

// The cents of whole.frac (digits only), rounded half a cent away from zero once; held within
// kAmountCentsLimit.
std::int64_t centsOf(std::string_view whole, std::string_view frac, bool negative) {
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  std::int64_t cents = kAmountCentsLimit;
  if (whole.size() <= 15) {
    // Digits past the eighteenth cannot carry a fraction across half a cent the first ones leave short of it.
    if (frac.size() > 18) frac = frac.substr(0, 18);
    __int128 num = 0;
    for (char c : whole) num = num * 10 + (c - '0');
    for (char c : frac) num = num * 10 + (c - '0');
    cents = std::min(roundedHalfAway(num * 100, tenTo(frac.size())), kAmountCentsLimit);
  }
  return negative ? -cents : cents;
}

// Reads one amount in the way NumberSeparators and AmountReading describe.
class AmountReader {
 public:
  AmountReader(std::string_view text, const NumberSeparators& seps) : seps_(seps), s_(trimBlanks(text)) {
    comma_ = seps.decimalComma();
    groups_ = !seps.group.empty() && seps.group != "." && seps.group != seps.decimal && !seps.blankGroup();
    blankGroups_ = comma_ || seps.blankGroup();
  }

  AmountReading read() {
    AmountReading r;
    if (s_.find_first_of("0123456789") == std::string_view::npos) return r;  // no number: a label
    r.kind = AmountReading::Kind::NotOneAmount;
    std::size_t i = 0;
    bool negative = false, sign = false;
    const auto takeSign = [&] {
      if (i < s_.size() && (s_[i] == '-' || s_[i] == '+')) {
        negative = s_[i++] == '-';
        sign = true;
        i = skipBlanks(s_, i);
      }
    };
    takeSign();
    const std::size_t currencyBefore = currencyAt(i);
    if (currencyBefore) {
      i = skipBlanks(s_, i + currencyBefore);
      if (!sign) takeSign();
    }
    if (!digitAt(s_, i) && !(separatorAt(i) && digitAt(s_, i + separatorAt(i)))) return textBefore(r, i);

    // The digits in runs, and the separators between them.
    std::vector<std::string_view> runs;
    std::vector<Sep> seps;
    std::size_t runStart = i;
    while (true) {
      while (digitAt(s_, i)) ++i;
      runs.push_back(s_.substr(runStart, i - runStart));
      const std::size_t len = separatorAt(i);
      if (!len) break;
      const Sep k = kindAt(i);
      if (k == Sep::Blank && !digitAt(s_, i + len)) break;  // a blank before other text ends the number
      seps.push_back(k);
      i += len;
      runStart = i;
    }
    const std::size_t end = i;

    // The decimal separator: the locale's, or where it is a comma a "." that cannot be grouping.
    int dec = -1;
    for (std::size_t k = 0; k < seps.size(); ++k) {
      if (dec >= 0)
        return flawed(r, seps[k] == Sep::Point || seps[k] == Sep::Comma ? AmountReading::Flaw::SecondPoint
                                                                        : AmountReading::Flaw::Grouping);
      if (seps[k] == Sep::Comma || (seps[k] == Sep::Point && !comma_)) dec = static_cast<int>(k);
    }
    bool ambiguous = false;
    if (dec < 0 && comma_ && std::count(seps.begin(), seps.end(), Sep::Point) == 1 && seps.back() == Sep::Point) {
      const std::size_t p = seps.size() - 1;
      ambiguous = runs[p + 1].size() == 3 && grouped(runs, p + 1);
      if (!ambiguous) dec = static_cast<int>(p);
    }
    const std::size_t wholeRuns = dec < 0 ? runs.size() : static_cast<std::size_t>(dec) + 1;
    if (!ambiguous && !grouped(runs, wholeRuns - 1))
      return flawed(r,
                    std::count(seps.begin(), seps.begin() + static_cast<std::ptrdiff_t>(wholeRuns - 1), Sep::Point) > 1
                        ? AmountReading::Flaw::SecondPoint
                        : AmountReading::Flaw::Grouping);

    r.number = std::string(trimBlanks(s_.substr(0, end)));
    const std::string_view rest = trimBlanks(s_.substr(end));
    if (!rest.empty() &&
        (currencyBefore || currencyAt(static_cast<std::size_t>(rest.data() - s_.data())) != rest.size())) {
      r.after = std::string(rest);
      return flawed(r, AmountReading::Flaw::TextAfter);
    }
    std::string whole;
    for (std::size_t k = 0; k < wholeRuns; ++k) whole += runs[k];
    if (ambiguous) {
      r.groupedCents = centsOf(whole, {}, negative);
      r.pointCents = centsOf(runs[0], runs[1], negative);
      return flawed(r, AmountReading::Flaw::Ambiguous);
    }
    r.kind = AmountReading::Kind::Amount;
    r.cents = centsOf(whole, dec < 0 ? std::string_view() : runs.back(), negative);
    r.plain = (negative ? "-" : "") + whole;
    if (dec >= 0) r.plain += "." + std::string(runs.back());
    return r;
  }

 private:
  enum class Sep { Point, Comma, Group, Blank };

  AmountReading flawed(AmountReading& r, AmountReading::Flaw f) const {
    r.flaw = f;
    r.cents = 0;
    return r;
  }

  // Something that is no sign or currency stands before the first digit from i on: names what it is
  // and the number after it.
  AmountReading textBefore(AmountReading& r, std::size_t i) const {
    std::size_t d = s_.find_first_of("0123456789", i);
    if (d > 0 && (s_[d - 1] == '.' || s_[d - 1] == ',')) --d;
    if (d > 0 && (s_[d - 1] == '-' || s_[d - 1] == '+')) --d;
    std::size_t e = d;
    while (e < s_.size() && (digitAt(s_, e) || s_[e] == '.' || s_[e] == ',' || s_[e] == '-' || s_[e] == '+' ||
                             (blankAt(s_, e) && digitAt(s_, e + blankAt(s_, e)))))
      e += std::max<std::size_t>(1, blankAt(s_, e));
    r.before = std::string(trimBlanks(s_.substr(0, d)));
    r.number = std::string(s_.substr(d, e - d));
    return flawed(r, AmountReading::Flaw::TextBefore);
  }

  // Whether the first `count` separators group the runs before them in threes after a first group of
  // one to three digits, not led by a zero (always where there are none).
  static bool grouped(const std::vector<std::string_view>& runs, std::size_t count) {
    if (count == 0) return true;
    if (runs[0].empty() || runs[0].size() > 3 || runs[0][0] == '0') return false;
    for (std::size_t k = 1; k <= count; ++k)
      if (runs[k].size() != 3) return false;
    return true;
  }

  Sep kindAt(std::size_t i) const {
    if (s_[i] == '.') return Sep::Point;
    if (comma_ && s_.substr(i).starts_with(seps_.decimal)) return Sep::Comma;
    if (groups_ && s_.substr(i).starts_with(seps_.group)) return Sep::Group;
    return Sep::Blank;
  }
  // The length of the separator at i, 0 for none.
  std::size_t separatorAt(std::size_t i) const {
    if (i >= s_.size()) return 0;
    if (s_[i] == '.') return 1;
    if (comma_ && s_.substr(i).starts_with(seps_.decimal)) return seps_.decimal.size();
    if (groups_ && s_.substr(i).starts_with(seps_.group)) return seps_.group.size();
    return blankGroups_ ? blankAt(s_, i) : 0;
  }

  // The length of the currency sign or code at i, the longest that stands there; 0 for none. A code
  // (or a locale's symbol ending in a letter, as "kr") is no currency when a letter follows it.
  std::size_t currencyAt(std::size_t i) const {
    const std::string_view rest = s_.substr(std::min(i, s_.size()));
    std::size_t best = 0;
    const auto consider = [&](std::string_view token, bool anyCase) {
      if (token.empty() || token.size() > rest.size() || token.size() <= best) return;
      const std::string_view head = rest.substr(0, token.size());
      if (!(anyCase ? sameNoCase(head, token) : head == token)) return;
      if (asciiLetter(token.back()) && token.size() < rest.size() && asciiLetter(rest[token.size()])) return;
      best = token.size();
    };
    for (std::string_view sign : kCurrencySigns) consider(sign, false);
    for (std::string_view code : kCurrencyCodes) consider(code, true);
    consider(seps_.currencySymbol, asciiLetter(seps_.currencySymbol.empty() ? ' ' : seps_.currencySymbol[0]));
    consider(seps_.currencyCode, true);
    return best;
  }

  const NumberSeparators& seps_;
  std::string_view s_;
  bool comma_ = false, groups_ = false, blankGroups_ = false;
};

// Latin letters change case by 0x20 in ASCII and in the Latin-1 block (but for the times and
// division signs); that covers every letter MacRoman holds except a few ligatures.
template <bool Lower>
std::string changeCase(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::uint32_t cp = 0;
    std::size_t len = decodeUtf8(s, i, cp);
    if (len == 0) {  // not UTF-8: the byte passes unchanged
      out += s[i++];
      continue;
    }
    i += len;
    if (Lower) {
      if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7))
        cp += 0x20;
      else if (cp == 0x152)
        cp = 0x153;
      else if (cp == 0x178)
        cp = 0xFF;
    } else {
      if ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7))
        cp -= 0x20;
      else if (cp == 0x153)
        cp = 0x152;
      else if (cp == 0xFF)
        cp = 0x178;
    }
    appendUtf8(out, cp);
  }
  return out;
}

}  // namespace

std::string Format(double value, std::string_view mask) {
  if (!std::isfinite(value)) value = 0.0;
  // Read the mask: where the digit places start and end, its decimals and its flags.
  int intZeros = 0, decimals = 0;
  std::string decPlaces;
  bool grouping = false, hasSign = false, seenPoint = false, anyNine = false;
  int firstPlace = -1, lastPlace = -1;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (isDigitPlace(c)) {
      if (firstPlace < 0) firstPlace = static_cast<int>(i);
      lastPlace = static_cast<int>(i);
      if (seenPoint) {
        decPlaces += c;
        ++decimals;
      } else if (c == '0') {
        ++intZeros;
      } else if (c == '9') {
        anyNine = true;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      if (firstPlace < 0) firstPlace = static_cast<int>(i);
      lastPlace = static_cast<int>(i);
    } else if (c == ',' && !seenPoint && firstPlace >= 0) {
      grouping = true;
    } else if (c == '-' || c == '+') {
      hasSign = true;
    }
  }

  // A "9" place in the whole part keeps at least one digit there (a rate reads "0.5850").
  if (anyNine && intZeros == 0) intZeros = 1;

  // Round half away from zero to the mask's decimals.
  double scale = std::pow(10.0, decimals);
  double scaled = std::fabs(value) * scale;
  double r = std::floor(scaled + 0.5);
  bool negative = value < 0 && r > 0;
  std::string digits;
  if (r < 9.0e18) {
    digits = std::to_string(static_cast<std::uint64_t>(r));
  } else {
    // Past 2^53 a double has no fraction left to round, and scaling it may overflow to infinity:
    // print the value itself with the mask's decimals and keep only its digits.
    const double a = std::fabs(value);
    const int n = std::snprintf(nullptr, 0, "%.*f", decimals, a);
    digits.assign(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%.*f", decimals, a);
    digits.resize(static_cast<std::size_t>(n));
    // The point is the C library's locale's, which need not be ".".
    std::erase_if(digits, [](char ch) { return ch < '0' || ch > '9'; });
  }
  if (static_cast<int>(digits.size()) <= decimals)
    digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  std::string frac = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  // Drop leading zeros of the whole part down to the mask's forced places.
  std::size_t lead = 0;
  while (lead < whole.size() && whole[lead] == '0' && whole.size() - lead > static_cast<std::size_t>(intZeros)) ++lead;
  whole = whole.substr(lead);
  if (static_cast<int>(whole.size()) < intZeros)
    whole.insert(0, static_cast<std::size_t>(intZeros) - whole.size(), '0');
  // Optional decimal places at the end drop their trailing zeros.
  while (!frac.empty() && decPlaces[frac.size() - 1] != '0' && frac.back() == '0') frac.pop_back();
  std::string number = grouping ? groupThousands(whole) : whole;
  if (!frac.empty()) number += "." + frac;

  std::string out;
  bool numberDone = false;
  if (negative && !hasSign) out += '-';
  for (std::size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    int pos = static_cast<int>(i);
    if (c == '\\') {
      if (i + 1 < mask.size()) out += mask[++i];
      continue;
    }
    if (firstPlace >= 0 && pos >= firstPlace && pos <= lastPlace) {
      if (!numberDone) {
        out += number;
        numberDone = true;
      }
      continue;
    }
    if (c == '-') {
      if (negative) out += '-';
    } else if (c == '+') {
      out += negative ? '-' : '+';
    } else if (c == ',' && firstPlace >= 0 && pos > firstPlace) {
      // a grouping comma after the places belongs to the number
    } else {
      out += c;
    }
  }
  if (mask.empty()) out += number;
  return out;
}

double Val(std::string_view text) { return readLeadingNumber(text, false); }
double CDbl(std::string_view text) { return readLeadingNumber(text, true); }

const std::vector<std::string_view> kCurrencySigns = {
    "$",      "\u20AC", "\u00A3", "\u00A5", "\uFFE5", "\u20B9", "\u20BD", "\u20A9", "\u20AA", "\u20BA", "\u20AB",
    "\u20B1", "\u20B4", "US$",    "C$",     "CA$",    "A$",     "AU$",    "NZ$",    "HK$",    "R$"};
const std::vector<std::string_view> kCurrencyCodes = {
    "USD", "EUR", "GBP", "CAD", "AUD", "NZD", "CHF", "JPY", "CNY", "HKD", "SGD", "SEK", "NOK", "DKK", "ISK", "PLN",
    "CZK", "HUF", "RON", "BGN", "TRY", "RUB", "UAH", "INR", "ZAR", "MXN", "BRL", "ARS", "KRW", "ILS", "THB"};

bool NumberSeparators::blankGroup() const { return !group.empty() && trimBlanks(group).empty(); }

AmountReading readAmount(std::string_view text, const NumberSeparators& seps) {
  return AmountReader(text, seps).read();
}

std::string Str(double value) {
  if (value == 0.0) return "0";  // also -0.0
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string_view EndOfLine() { return "\n"; }

int InStr(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return haystack.empty() ? 0 : 1;
  auto p = haystack.find(needle);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int InStrNoCase(std::string_view haystack, std::string_view needle) {
  return InStr(Lowercase(haystack), Lowercase(needle));
}

std::string Lowercase(std::string_view s) { return changeCase<true>(s); }
std::string Uppercase(std::string_view s) { return changeCase<false>(s); }

int CompareNoCase(std::string_view a, std::string_view b) {
  std::string la = Lowercase(a), lb = Lowercase(b);
  return la < lb ? -1 : la > lb ? 1 : 0;
}

std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> out;
  if (delimiter.empty()) {
    out.emplace_back(text);
    return out;
  }
  std::size_t start = 0;
  while (true) {
    auto p = text.find(delimiter, start);
    if (p == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      break;
    }
    out.emplace_back(text.substr(start, p - start));
    start = p + delimiter.size();
  }
  return out;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace lq
