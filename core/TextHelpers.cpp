/*
 * Measures, pads and shortens UTF-8 text by characters, and words the questions and messages built
 * on it. The padding functions all get their blanks from blankcount, which relies on charcount,
 * while shortening cuts through firstchars so that no character is split.
 */
#include "core/TextHelpers.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Host.h"
#include "core/MacRoman.h"
#include "core/TextFormat.h"

namespace LQM {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many blanks bring s to w characters.
std::size_t blankcount(std::string_view s, std::int32_t w) {
  std::size_t n = charcount(s);
  // The sign of w is tested before the cast, since a negative width would turn into a huge
  // unsigned one.
  return w > 0 && n < static_cast<std::size_t>(w) ? static_cast<std::size_t>(w) - n : 0;
}

}  // namespace

bool yesnocancel(const std::string& msg) {
  return lq::host().yesNoCancel(msg, lq::Host::Answer::Yes) == lq::Host::Answer::Yes;
}
bool confirmDestroying(const std::string& msg) {
  return lq::host().yesNoCancel(msg, lq::Host::Answer::No) == lq::Host::Answer::Yes;
}
bool confirmUnlikely(const std::string& msg) { return confirmDestroying(msg); }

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

std::string getfiss(std::int32_t n, std::int32_t w) { return padwithspacesbefore(lq::Format(n, "-###,##0"), w); }

bool isallspaces(std::string_view s) { return !s.empty() && s.find_first_not_of(' ') == std::string_view::npos; }

std::string shrinkcommentto(std::string_view s, std::int32_t w) {
  // Widths below 2 return the text whole, as w - 2 would wrap around. With w 10, a text of 12
  // characters becomes 8 and two dots.
  if (w < 2 || charcount(s) <= static_cast<std::size_t>(w)) return std::string(s);
  return firstchars(s, static_cast<std::size_t>(w) - 2) + "..";
}

std::string domydef(std::string_view s) { return std::string(s); }

// The round trip through MacRoman is what replaces characters a record cannot hold.
std::string domyencoding(std::string_view s) { return lq::fromMacRoman(lq::toMacRoman(s)); }

std::size_t charcount(std::string_view s) {
  // Eight bytes at a time: a continuation byte is one whose top two bits are 10.
  constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
  std::size_t continuations = 0, i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, sizeof w);
    // The shift brings each byte's second bit under its top bit, so a bit survives only where the
    // top is 1 and the next 0: 0xA9 counts, 0xC3 does not. Bits crossing into a neighbouring byte
    // land at its bottom, where the mask drops them.
    continuations += static_cast<std::size_t>(std::popcount(w & ~(w << 1) & kTopBits));
  }
  for (; i < s.size(); ++i) continuations += isContinuationByte(s[i]) ? 1 : 0;
  return s.size() - continuations;
}

std::string firstchars(std::string_view s, std::size_t n) {
  std::size_t i = 0, seen = 0;
  while (i < s.size()) {
    if (!isContinuationByte(s[i])) {
      // Stops at the start of character n + 1, not right after the nth lead byte, so the nth
      // character keeps its continuation bytes.
      if (seen == n) break;
      ++seen;
    }
    ++i;
  }
  return std::string(s.substr(0, i));
}

std::string toolongmessage(std::string_view field, std::string_view text, std::size_t limit) {
  constexpr std::size_t kShown = 36;  // enough to know the text by, short enough to keep the message short
  const std::size_t n = charcount(text);
  std::string note = lq::fieldLengthNote(limit, field);
  // Overwrites exactly one byte, so the note must not be empty and must end in a one-byte
  // character.
  note.back() = ':';  // in place of its full stop
  return "Error: " + note + " \"" + (n > kShown ? firstchars(text, kShown) + "\u2026" : std::string(text)) + "\" has " +
         std::to_string(n) + ". Please fix.";
}

}  // namespace LQM
