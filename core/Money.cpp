/*
 * Does money arithmetic on whole cents and decimal rates, so that binary fractions do not disturb
 * the rounding. A rate kept as a double goes through decimalRate to become units over a power of
 * ten; timesRate and splitIncluded then multiply and divide in 128-bit integers and round each
 * result once, in heldQuotient. storedRate is the way back to a double. Cents become text in
 * appendCents, decimals in decimalText.
 */
#include "core/Money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/MoneyParts.h"
#include "core/TextHelpers.h"

namespace lq {

// Adding half the divisor before dividing rounds the size, and the sign is put back afterwards: 25
// / 10 gives (50 + 10) / 20 = 3, and -25 / 10 gives -3. den must be positive and the result must
// fit 64 bits.
std::int64_t roundedHalfAway(__int128 num, __int128 den) {
  const __int128 q = (2 * (num < 0 ? -num : num) + den) / (2 * den);
  return static_cast<std::int64_t>(num < 0 ? -q : q);
}

// n may be at most 38, as 10^39 does not fit a signed 128-bit integer; 0 or less gives 1.
__int128 powerOfTen(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

namespace {

// num / den rounded once, held within -kCentsLimit to kCentsLimit (den > 0).
std::int64_t heldQuotient(__int128 num, __int128 den) {
  // Tested before rounding, because roundedHalfAway narrows its result to 64 bits and a larger
  // quotient would be cut to a wrong number.
  if ((num < 0 ? -num : num) / den >= kCentsLimit) return num < 0 ? -kCentsLimit : kCentsLimit;
  return roundedHalfAway(num, den);
}

// Two decimals over one power of ten, the finer of their places: a rate's units there, and one.
struct CommonScale {
  __int128 one, a, b;
};
// Rates of 0.05 ({5, 2}) and 0.1 ({1, 1}) share two places, giving one = 100, a = 5 and b = 10,
// which can be added exactly.
CommonScale commonScale(Decimal a, Decimal b) {
  const int places = std::max(a.places, b.places);
  return {powerOfTen(places), a.units * powerOfTen(places - a.places), b.units * powerOfTen(places - b.places)};
}

}  // namespace

Decimal decimalRate(double rate) {
  constexpr std::int64_t kLargest = 1000000000000000000;  // 10^18
  if (std::isnan(rate) || rate == 0.0) return {};
  // Infinities end up here too, held at 10^18 by their sign.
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
  // from_chars does not accept a leading plus, so it is stepped over; a minus is read as part of
  // the number.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  if (rate < 0) digits = -digits;
  // The value is digits * 10^(exponent - count + 1).
  const int places = count - 1 - exponent;
  if (places <= 0) return {static_cast<std::int64_t>(digits * powerOfTen(-places)), 0};
  if (places <= kRatePlaces) return {digits, places};
  const int drop = places - kRatePlaces;
  // The shortest form has at most 17 digits, so dropping more than 30 places rounds to zero
  // anyway, and powerOfTen would overflow for the tiniest rates.
  if (drop > 30) return {};
  return {roundedHalfAway(digits, powerOfTen(drop)), kRatePlaces};
}

double storedRate(Decimal rate) {
  // from_chars gives the double nearest to the decimal written, whatever the process's locale.
  const std::string text = std::to_string(rate.units) + "e-" + std::to_string(rate.places);
  double v = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v + 0.0;  // "-0" is stored as 0
}

std::int64_t timesRate(std::int64_t n, Decimal rate) {
  const CommonScale k = commonScale(rate, {});
  // 12100 at {445, 3} is 12100 * 445 / 1000 = 5384.5, which becomes 5385.
  return heldQuotient(__int128{n} * k.a, k.one);
}

IncludedSplit splitIncluded(std::int64_t cents, Decimal r1, Decimal r2) {
  const CommonScale k = commonScale(r1, r2);
  // The amount already contains both shares, so it stands for 1 + r1 + r2: 11500 cents at 0.05 and
  // 0.1 is divided by 115 into 10000, 500 and 1000. Each part is rounded by itself, and the
  // divisor must be positive.
  const __int128 divisor = k.one + k.a + k.b;
  return {heldQuotient(__int128{cents} * k.one, divisor), heldQuotient(__int128{cents} * k.a, divisor),
          heldQuotient(__int128{cents} * k.b, divisor)};
}

std::int64_t FigureReading::cents() const {
  // Places beyond the cents are rounded away once: 12.345, or {12345, 3}, is 12345 / 10 and gives
  // 1235 cents.
  if (value.places > 2) return heldQuotient(value.units, powerOfTen(value.places - 2));
  return heldQuotient(__int128{value.units} * powerOfTen(2 - value.places), 1);
}

std::int64_t FigureReading::whole() const { return heldQuotient(value.units, powerOfTen(value.places)); }

bool FigureReading::fraction() const {
  return value.places > 0 && value.units % static_cast<std::int64_t>(powerOfTen(value.places)) != 0;
}

namespace {

// Cents grouped and with their two decimals, appended to out.
void appendCents(std::string& out, std::int64_t cents, std::string_view decimal, std::string_view group) {
  // The size as unsigned, so the most negative figure has one too.
  std::uint64_t n = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  // Filled from the end backwards, since the digits come out lowest first. Cutting each separator
  // to 8 bytes bounds the length: 19 digits, five group separators, the decimal one and a sign
  // take at most 68 bytes.
  std::array<char, 160> buf;
  char* p = buf.data() + buf.size();
  const auto put = [&p](std::string_view s) {
    p -= s.size();
    std::memcpy(p, s.data(), s.size());
  };
  *--p = static_cast<char>('0' + n % 10);
  n /= 10;
  *--p = static_cast<char>('0' + n % 10);
  n /= 10;
  put(decimal.substr(0, 8));
  int digits = 0;
  // Runs at least once, so 5 cents gets its leading zero and reads "0.05".
  do {
    if (digits > 0 && digits % 3 == 0) put(group.substr(0, 8));
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
    ++digits;
  } while (n > 0);
  if (cents < 0) *--p = '-';
  out.append(p, static_cast<std::size_t>(buf.data() + buf.size() - p));
}

}  // namespace

std::string plainCentsText(std::int64_t cents, std::string_view decimal) {
  return groupedCentsText(cents, decimal, "");
}

std::string groupedCentsText(std::int64_t cents, std::string_view decimal, std::string_view group) {
  std::string out;
  appendCents(out, cents, decimal, group);
  return out;
}

std::string decimalText(Decimal d, std::string_view decimal, std::int32_t minPlaces) {
  const std::uint64_t size =
      d.units < 0 ? 0 - static_cast<std::uint64_t>(d.units) : static_cast<std::uint64_t>(d.units);
  std::string digits = std::to_string(size);
  const std::size_t places = static_cast<std::size_t>(std::max(d.places, 0));
  // Zeros in front leave at least one digit before the separator: {5, 3} becomes "0005" and then
  // "0.005".
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string out = d.units < 0 ? "-" : "";
  out += digits.substr(0, digits.size() - places);
  std::string frac = digits.substr(digits.size() - places);
  // minPlaces only adds zeros and does not cut decimals; with none at all, the separator is left
  // out as well.
  if (frac.size() < static_cast<std::size_t>(std::max(minPlaces, 0)))
    frac.append(static_cast<std::size_t>(minPlaces) - frac.size(), '0');
  if (!frac.empty()) out += std::string(decimal) + frac;
  return out;
}

}  // namespace lq

namespace LQM {

std::string getfps(std::int64_t cents) { return getfpss(cents, 0); }

std::string getfpss(std::int64_t cents, std::int32_t w) {
  std::string s;
  appendfpss(s, cents, w);
  return s;
}

void appendfpss(std::string& out, std::int64_t cents, std::int32_t w) {
  const std::size_t start = out.size();
  lq::appendCents(out, cents, ".", ",");
  const std::size_t len = out.size() - start;
  // The padding goes in at start, not at the front of out, so text already there keeps its place.
  // A figure wider than w stays whole.
  if (w > 0 && len < static_cast<std::size_t>(w)) out.insert(start, static_cast<std::size_t>(w) - len, ' ');
}

void appendMoneyColumn(std::string& out, std::int64_t cents, std::int32_t w) {
  const std::size_t start = out.size();
  appendfpss(out, cents, w);
  if (w <= 0 || out.size() - start <= static_cast<std::size_t>(w)) return;
  // Takes back just the figure added above and puts the mark in its place, so a figure too wide
  // for its column does not push the following columns aside.
  out.resize(start);
  appendpaddedbefore(out, cents < 0 ? "-" + std::string(kTooLargeMark) : std::string(kTooLargeMark), w);
}

}  // namespace LQM
