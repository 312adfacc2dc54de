#pragma once
// Inside the list box: bounds of the widths texts take in a font, which let the list pass by
// without shaping the many cells that cannot be its widest. Only the list's own files include
// this header.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace pf::detail {

// Upper bounds of the widths texts take in a font, added up from the advances of their characters,
// each measured once: a table look-up where measuring the text itself would shape it. A bound is
// given only where shaping sets no glyph further on than its own advance: characters of the
// scripts that neither join nor reorder (no marks, controls, tabs or format characters), in a font
// with no extra letter or word spacing. A proportional font's kerning may still widen a pair a
// little, so its bounds leave room; a fixed-pitch font's bound is the text's width itself.
class AdvanceBounds {
 public:
  bool holdsFor(const QFont& f) const { return metrics_ && font_ == f; }
  void take(const QFont& f);
  void forget() { metrics_.reset(); }
  // Shaping measured a text wider than its bound: this font gives no more bounds.
  void distrust() { trusted_ = false; }

  // The bound in whole pixels, as QFontMetrics rounds a width, or -1 where there is none.
  int bound(const QString& text) {
    if (!trusted_) return -1;
    // In a fixed-pitch font whose printable ASCII characters share one advance (Courier and its
    // kind, as every report row is drawn), a text of those characters alone takes that advance
    // times its length: one pass that only compares tells, where adding up looks each one up.
    if (fixed_ && printableAscii(text)) {
      if (asciiAdvance_ == kUnknown) asciiAdvance_ = sharedAsciiAdvance();
      if (asciiAdvance_ >= 0) return static_cast<int>((std::int64_t{asciiAdvance_} * text.size() + 32) / 64);
    }
    // In 64ths of a pixel, as the text engine adds advances up: the sum is exact.
    std::int64_t sum = 0;
    for (const QChar ch : text) {
      const char16_t u = ch.unicode();
      std::int32_t a = u < latin_.size() ? latin_[u] : kUnknown;
      if (a < 0 && (a = advance(u)) < 0) return -1;
      sum += a;
    }
    if (!fixed_) sum += sum / 20 + 2 * 64;
    return static_cast<int>((sum + 32) / 64);
  }

 private:
  static constexpr std::int32_t kUnknown = -2;

  // Whether every character is printable ASCII, 0x20 to 0x7E, looked at four at a time: in a
  // 64-bit word of four characters, one in range has no bit above 0x7F, reaches 0x80 when 0x60 is
  // added to it and stays below 0x80 when 1 is. (A sum that carries into the next character comes
  // from one out of range, which the first test marks already.)
  static bool printableAscii(const QString& text) {
    constexpr std::uint64_t kEach = 0x0001'0001'0001'0001, kHigh = 0xFF80 * kEach, kBit7 = 0x80 * kEach;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    std::uint64_t outside = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
      std::uint64_t x;
      std::memcpy(&x, p + i, sizeof x);
      outside |= (x & kHigh) | (~(x + 0x60 * kEach) & kBit7) | ((x + kEach) & kBit7);
    }
    for (; i < n; ++i) outside |= static_cast<char16_t>(p[i].unicode() - 0x20) >= 0x5F;
    return outside == 0;
  }
  // The advance every printable ASCII character takes, or -1 where they differ.
  std::int32_t sharedAsciiAdvance();

  std::int32_t advance(char16_t u) {
    if (u < latin_.size()) {
      std::int32_t& a = latin_[u];
      if (a == kUnknown) a = measure(u);
      return a;
    }
    auto it = others_.find(u);
    if (it == others_.end()) it = others_.insert(u, measure(u));
    return *it;
  }

  // The advance of one character, measured as a text of its own so it is shaped as texts are;
  // -1 for a character whose width depends on its neighbours or the layout.
  std::int32_t measure(char16_t u) const;

  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  std::array<std::int32_t, 0x250> latin_{};  // Latin-1 and the Latin extensions, the bulk of every text
  QHash<char16_t, std::int32_t> others_;
  bool fixed_ = false;
  bool trusted_ = false;
  std::int32_t asciiAdvance_ = kUnknown;  // sharedAsciiAdvance, once asked
};

}  // namespace pf::detail
