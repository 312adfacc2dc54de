#include "core/MoneyText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Bytes.h"
#include "core/Host.h"
#include "core/MacRoman.h"
#include "core/TextFormat.h"

namespace lq {

std::int64_t roundedHalfAway(__int128 num, __int128 den) {
  const __int128 q = (2 * (num < 0 ? -num : num) + den) / (2 * den);
  return static_cast<std::int64_t>(num < 0 ? -q : q);
}

__int128 powerOfTen(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

namespace {

using LQM::kCentsLimit;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of a text as its size in cents: the whole cents, the first digit
// after them and whether anything after the whole cents is not 0. A size beyond kCentsLimit is
// held at it with something after, so it compares above every figure within the limit.
struct TextCents {
  bool negative = false;
  std::int64_t whole = 0;
  int nextDigit = 0;
  bool rest = false;
};

TextCents readTextCents(std::string_view text) {
  TextCents r;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) r.negative = text[i++] == '-';
  // Every digit written, leading zeros left out, and the power of ten of the last one.
  std::string digits;
  bool anyDigit = false;
  std::int64_t power = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    anyDigit = true;
    if (!digits.empty() || text[i] != '0') digits += text[i];
  }
  if (i < text.size() && text[i] == '.') {
    std::size_t j = i + 1;
    for (; j < text.size() && isDigit(text[j]); ++j) {
      if (!digits.empty() || text[j] != '0') digits += text[j];
      --power;
      anyDigit = true;
    }
    i = j;
  }
  if (!anyDigit || digits.empty()) return {};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool minus = false;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) minus = text[j++] == '-';
    std::int64_t e = 0;
    // Beyond a million the exponent only says "far beyond" or "far below" either way.
    for (; j < text.size() && isDigit(text[j]); ++j) e = std::min<std::int64_t>(e * 10 + (text[j] - '0'), 1000000);
    power += minus ? -e : e;
  }
  // The value is digits * 10^power dollars, digits * 10^(power + 2) cents.
  const std::int64_t shift = power + 2;
  const std::int64_t size = static_cast<std::int64_t>(digits.size());
  const std::int64_t wholeDigits = size + shift;  // digits before the point of the cents
  constexpr std::int64_t kLimitDigits = 16;       // kCentsLimit has 16 digits
  if (wholeDigits > kLimitDigits + 1) {
    r.whole = kCentsLimit;
    r.rest = true;
    return r;
  }
  __int128 whole = 0;
  for (std::int64_t k = 0; k < std::min(wholeDigits, size); ++k) whole = whole * 10 + (digits[k] - '0');
  for (std::int64_t k = size; k < wholeDigits; ++k) whole *= 10;
  if (whole > kCentsLimit) {
    r.whole = kCentsLimit;
    r.rest = true;
    return r;
  }
  r.whole = static_cast<std::int64_t>(whole);
  if (wholeDigits < size) {
    if (wholeDigits >= 0) r.nextDigit = digits[static_cast<std::size_t>(wholeDigits)] - '0';
    // digits holds no leading zero, so a number with digits after the cents has a part there.
    r.rest = true;
    if (wholeDigits >= 0) {
      r.rest = false;
      for (std::int64_t k = wholeDigits; k < size; ++k) r.rest = r.rest || digits[static_cast<std::size_t>(k)] != '0';
    }
  }
  return r;
}

}  // namespace

std::int64_t centsOfText(std::string_view text) {
  const TextCents t = readTextCents(text);
  const std::int64_t size = std::min(roundedHalfAway(__int128{t.whole} * 10 + t.nextDigit, 10), kCentsLimit);
  return t.negative ? -size : size;
}

int compareWithCents(std::string_view text, std::int64_t cents) {
  const TextCents t = readTextCents(text);
  // The size of the number against the size on its own side of 0.
  auto sizeAgainst = [&t](std::int64_t c) { return t.whole != c ? (t.whole < c ? -1 : 1) : (t.rest ? 1 : 0); };
  if (t.whole == 0 && !t.rest) return cents > 0 ? -1 : cents < 0 ? 1 : 0;
  if (!t.negative) return cents < 0 ? 1 : sizeAgainst(cents);
  return cents > 0 ? -1 : -sizeAgainst(-cents);
}

std::string plainCentsText(std::int64_t cents, std::string_view decimal) {
  const std::uint64_t size = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  std::string out = (cents < 0 ? "-" : "") + std::to_string(size / 100);
  out += decimal;
  out += static_cast<char>('0' + size % 100 / 10);
  out += static_cast<char>('0' + size % 10);
  return out;
}

DecimalRate decimalRate(double rate) {
  constexpr std::int64_t kLargest = 1000000000000000000;  // 10^18
  if (std::isnan(rate) || rate == 0.0) return {};
  if (!(std::fabs(rate) < static_cast<double>(kLargest))) return {rate < 0 ? -kLargest : kLargest, 0};
  // The shortest digits that read back as the same double, as "d.ddde-nn".
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, rate, std::chars_format::scientific).ptr;
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  const std::size_t e = text.find('e');
  std::int64_t digits = 0;
  int count = 0;
  for (char c : text.substr(0, e))
    if (isDigit(c)) {
      digits = digits * 10 + (c - '0');
      ++count;
    }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  if (rate < 0) digits = -digits;
  // The value is digits * 10^(exponent - count + 1).
  const int places = count - 1 - exponent;
  if (places <= 0) return {static_cast<std::int64_t>(digits * powerOfTen(-places)), 0};
  if (places <= kRatePlaces) return {digits, places};
  const int drop = places - kRatePlaces;
  if (drop > 30) return {};
  return {roundedHalfAway(digits, powerOfTen(drop)), kRatePlaces};
}

std::int64_t timesRate(std::int64_t n, DecimalRate rate) {
  const __int128 num = __int128{n} * rate.units, den = powerOfTen(rate.places);
  if ((num < 0 ? -num : num) / den >= kCentsLimit) return num < 0 ? -kCentsLimit : kCentsLimit;
  return roundedHalfAway(num, den);
}

}  // namespace lq

namespace LQM {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many blanks bring s to w characters.
std::size_t blankcount(std::string_view s, std::int32_t w) {
  std::size_t n = charcount(s);
  return w > 0 && n < static_cast<std::size_t>(w) ? static_cast<std::size_t>(w) - n : 0;
}

// Shared by both amount checks: digits, at most one point and two decimals, and a minus sign
// only where allowed.
bool amountTextOk(std::string_view s, bool minusAllowed) {
  int points = 0, minuses = 0, decimals = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      if (points > 0) ++decimals;
    } else if (c == '.') {
      ++points;
    } else if (c == '-' && minusAllowed) {
      if (i != 0) return false;
      ++minuses;
    } else {
      return false;
    }
  }
  return points <= 1 && minuses <= 1 && decimals <= 2;
}

}  // namespace

bool yesnocancel(const std::string& msg) {
  return lq::host().yesNoCancel(msg, lq::Host::Answer::Yes) == lq::Host::Answer::Yes;
}
bool confirmDestroying(const std::string& msg) {
  return lq::host().yesNoCancel(msg, lq::Host::Answer::No) == lq::Host::Answer::Yes;
}

void appendpaddedafter(std::string& out, std::string_view s, std::int32_t w) {
  out += s;
  out.append(blankcount(s, w), ' ');
}

void appendpaddedbefore(std::string& out, std::string_view s, std::int32_t w) {
  out.append(blankcount(s, w), ' ');
  out += s;
}

std::string padwithspacesafter(std::string_view s, std::int32_t w) {
  std::string out;
  appendpaddedafter(out, s, w);
  return out;
}

std::string padwithspacesbefore(std::string_view s, std::int32_t w) {
  std::string out;
  appendpaddedbefore(out, s, w);
  return out;
}

std::string getfps(std::int64_t cents) { return getfpss(cents, 0); }

std::string getfpss(std::int64_t cents, std::int32_t w) {
  std::string s;
  appendfpss(s, cents, w);
  return s;
}

void appendfpss(std::string& out, std::int64_t cents, std::int32_t w) {
  // Up to here cents / 100 as a double rounds back to the same cents, so whole-number digits give
  // the mask's text exactly; beyond, the mask's own rounding of the double decides.
  constexpr std::int64_t kExactCents = std::int64_t{1} << 45;
  if (cents <= -kExactCents || cents >= kExactCents) {
    appendpaddedbefore(out, lq::Format(static_cast<double>(cents) / 100.0, "-###,##0.00"), w);
    return;
  }
  // "-###,##0.00" backwards into a buffer: two decimals, the point, grouped whole digits, the sign.
  std::uint64_t n = static_cast<std::uint64_t>(cents < 0 ? -cents : cents);
  char buf[32];
  char* p = buf + sizeof buf;
  *--p = static_cast<char>('0' + n % 10);
  n /= 10;
  *--p = static_cast<char>('0' + n % 10);
  n /= 10;
  *--p = '.';
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--p = ',';
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
    ++digits;
  } while (n > 0);
  if (cents < 0) *--p = '-';
  const std::size_t len = static_cast<std::size_t>(buf + sizeof buf - p);
  if (w > 0 && len < static_cast<std::size_t>(w)) out.append(static_cast<std::size_t>(w) - len, ' ');
  out.append(p, len);
}

void appendMoneyColumn(std::string& out, std::int64_t cents, std::int32_t w) {
  const std::size_t start = out.size();
  appendfpss(out, cents, w);
  if (w <= 0 || out.size() - start <= static_cast<std::size_t>(w)) return;
  out.resize(start);
  appendpaddedbefore(out, cents < 0 ? "-" + std::string(kTooLargeMark) : std::string(kTooLargeMark), w);
}

std::string getfiss(std::int32_t n, std::int32_t w) { return padwithspacesbefore(lq::Format(n, "-###,##0"), w); }

bool isallspaces(std::string_view s) { return !s.empty() && s.find_first_not_of(' ') == std::string_view::npos; }

std::string shrinkcommentto(std::string_view s, std::int32_t w) {
  if (w < 2 || charcount(s) <= static_cast<std::size_t>(w)) return std::string(s);
  return firstchars(s, static_cast<std::size_t>(w) - 2) + "..";
}

bool isamountstrok(std::string_view s) { return amountTextOk(s, true); }

bool ischeckamountstrok(std::string_view s) { return amountTextOk(s, false); }

std::string domydef(std::string_view s) { return std::string(s); }

std::string domyencoding(std::string_view s) { return lq::fromMacRoman(lq::toMacRoman(s)); }

std::size_t charcount(std::string_view s) {
  // Eight bytes at a time: a continuation byte is one whose top two bits are 10.
  constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
  std::size_t continuations = 0, i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, sizeof w);
    continuations += static_cast<std::size_t>(std::popcount(w & ~(w << 1) & kTopBits));
  }
  for (; i < s.size(); ++i) continuations += isContinuationByte(s[i]) ? 1 : 0;
  return s.size() - continuations;
}

std::string firstchars(std::string_view s, std::size_t n) {
  std::size_t i = 0, seen = 0;
  while (i < s.size()) {
    if (!isContinuationByte(s[i])) {
      if (seen == n) break;
      ++seen;
    }
    ++i;
  }
  return std::string(s.substr(0, i));
}

}  // namespace LQM
