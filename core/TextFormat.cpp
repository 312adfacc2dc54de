#include "core/TextFormat.h"

#include "core/MacRoman.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Reads the number at the start of text.
double readLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string buf;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) buf += text[i++];
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    buf += text[i];
    digits = true;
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

// Latin letters change case by 0x20 in ASCII and in the Latin-1 block (but for the times and
// division signs); that covers every letter MacRoman holds except a few ligatures. A letter keeps the
// length of its UTF-8 form.
std::uint32_t lowerOf(std::uint32_t cp) {
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
  if (cp == 0x152) return 0x153;
  if (cp == 0x178) return 0xFF;
  return cp;
}
std::uint32_t upperOf(std::uint32_t cp) {
  if ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) return cp - 0x20;
  if (cp == 0x153) return 0x152;
  if (cp == 0xFF) return 0x178;
  return cp;
}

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
    appendUtf8(out, Lower ? lowerOf(cp) : upperOf(cp));
  }
  return out;
}

// The bytes of Lowercase(s), one at a time, without building it: the one way texts are compared with
// letter case ignored.
class LoweredBytes {
 public:
  explicit LoweredBytes(std::string_view s) : s_(s) {}
  // The next byte (0 to 255), or -1 past the end.
  int next() {
    if (at_ < held_.size()) return static_cast<unsigned char>(held_[at_++]);
    if (i_ >= s_.size()) return -1;
    const auto c = static_cast<unsigned char>(s_[i_]);
    if (c < 0x80) {
      ++i_;
      return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    }
    std::uint32_t cp = 0;
    const std::size_t len = decodeUtf8(s_, i_, cp);
    if (len == 0) {  // not UTF-8: the byte passes unchanged
      ++i_;
      return c;
    }
    i_ += len;
    held_.clear();
    appendUtf8(held_, lowerOf(cp));
    at_ = 1;
    return static_cast<unsigned char>(held_[0]);
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
  std::string held_;  // the rest of a character of several bytes
  std::size_t at_ = 0;
};

// Puts into digits those of a (finite, not negative) rounded half away from zero to `decimals` places,
// worked out from the double's exact value: a product in doubles would round first, so a number past 15
// significant digits could format to a text that reads back as a double formatting otherwise. False, digits
// untouched, where the exact quotient does not fit 128 bits.
bool exactRoundedDigits(double a, int decimals, std::string& digits) {
  if (decimals > 18) return false;  // more places than 128 bits hold
  char buf[64];
  char* end = buf;
  if (a < 9007199254740992.0 && a == std::floor(a)) {
    // A whole number is its own digits, as most numbers formatted are.
    end = std::to_chars(buf, buf + 24, static_cast<std::uint64_t>(a)).ptr;
    std::memset(end, '0', static_cast<std::size_t>(decimals));
    end += decimals;
  } else {
    // a = mantissa / 2^shift, read from the double's bits.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (biased ? std::uint64_t{1} << 52 : 0);
    const int shift = 1075 - std::max(biased, 1);
    if (shift <= 0) return false;  // past 2^53: a whole number
    unsigned __int128 r = 0;
    if (shift < 115) {  // else far below half of the last place
      unsigned __int128 num = mantissa;
      for (int i = 0; i < decimals; ++i) num *= 10;
      r = (num + (static_cast<unsigned __int128>(1) << (shift - 1))) >> shift;  // half a place up, then down
    }
    if (r <= UINT64_MAX) {
      end = std::to_chars(buf, buf + 24, static_cast<std::uint64_t>(r)).ptr;
    } else {
      char* p = buf + sizeof buf;
      for (; r > 0; r /= 10) *--p = static_cast<char>('0' + static_cast<int>(r % 10));
      digits.assign(p, buf + sizeof buf);
      return true;
    }
  }
  digits.assign(buf, end);
  return true;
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
  std::string digits;
  if (!exactRoundedDigits(std::fabs(value), decimals, digits)) {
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
  const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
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

double Val(std::string_view text) { return readLeadingNumber(text); }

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
  LoweredBytes x(a), y(b);
  for (;;) {
    const int p = x.next(), q = y.next();
    if (p != q) return p < q ? -1 : 1;
    if (p < 0) return 0;
  }
}

bool SameNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  LoweredBytes x(text), y(prefix);
  for (int q = y.next(); q >= 0; q = y.next())
    if (x.next() != q) return false;
  return true;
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
