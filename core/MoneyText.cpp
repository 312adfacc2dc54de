#include "core/MoneyText.h"

#include <bit>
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

std::int32_t dollartopennies(double x) { return lq::clampToI32(dollarsToCents(x)); }

std::int64_t dollarsToCents(double x) {
  if (!std::isfinite(x)) return 0;
  double p = x * 100.0;
  p = x < 0 ? p - 0.5 : p + 0.5;
  const double t = std::trunc(p);
  if (t >= static_cast<double>(kCentsLimit)) return kCentsLimit;
  if (t <= -static_cast<double>(kCentsLimit)) return -kCentsLimit;
  return static_cast<std::int64_t>(t);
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
