/*
 * Converts text between UTF-8 and MacRoman, and checks and tidies UTF-8 for the fields of a
 * record. One table serves both directions: indexed by byte on the way to UTF-8, searched by code
 * point on the way back. The functions that take UTF-8 step through it with decodeUtf8, whose 0
 * for a bad sequence each loop must handle itself, since adding it to the index would loop
 * forever. What a bad byte becomes is up to the caller: a "?", a refusal, or the byte unchanged.
 */
#include "core/MacRoman.h"

#include <array>
#include <cstdint>
#include <optional>

namespace lq {
namespace {

// Unicode code points of MacRoman bytes 0x80 to 0xFF. Bytes below 0x80 are ASCII.
constexpr std::array<std::uint16_t, 128> kHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

}  // namespace

// Writes the code point without checking it, so surrogates and values past 0x10FFFF are for the
// caller to keep out. 0x20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// i must lie inside s, as s[i] is read before any test of length. On a return of 0, cp may hold a
// half-built value and is not to be used.
std::size_t decodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t len;
  std::uint32_t min;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    len = 2, cp = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, cp = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4, cp = b & 0x07, min = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) or one from 0xF8 up cannot begin a sequence.
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // min refuses a character spelled longer than it needs: C0 AF would decode to 0x2F, which is
  // below 0x80. Surrogates and values past Unicode's end are refused too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

namespace {

// The byte of a code point, or nothing when MacRoman has none.
std::optional<char> macRomanByteOf(std::uint32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  // The place in the table gives the byte: the first entry, 0x00C4, is byte 0x80.
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == cp) return static_cast<char>(0x80 + k);
  return std::nullopt;
}

// The "?" put in here looks like one the text really held; firstMacRomanLacks asks macRomanByteOf
// instead, so that it can tell them apart.
char macRomanByte(std::uint32_t cp) { return macRomanByteOf(cp).value_or('?'); }

bool isControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

}  // namespace

std::string toMacRoman(std::string_view utf8) {
  std::string out;
  // One character or bad byte of input gives one byte of output, so this room is enough.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = 0;
    std::size_t len = decodeUtf8(utf8, i, cp);
    if (len == 0) {  // a stray byte stands for one unknown character
      out += '?';
      // Moves one byte only, so a good character right after a bad byte is not lost. A sequence
      // cut short as E2 82 gives two "?".
      ++i;
      continue;
    }
    out += macRomanByte(cp);
    i += len;
  }
  return out;
}

std::string fromMacRoman(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size();) {
    // Runs of ASCII, most of every text, are the same bytes in UTF-8.
    std::size_t ascii = i;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    out.append(bytes.substr(i, ascii - i));
    if (ascii == bytes.size()) break;
    // The cast makes the byte 0x80 to 0xFF before 0x80 is taken off, for an index of 0 to 127; a
    // signed char would give a negative one.
    appendUtf8(out, kHigh[static_cast<unsigned char>(bytes[ascii]) - 0x80]);
    i = ascii + 1;
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::uint32_t cp;
    std::size_t len = decodeUtf8(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string utf8FromExternalText(std::string_view bytes) {
  // The choice is made for the whole text: one bad sequence has all of it read as MacRoman. Plain
  // ASCII comes out the same either way.
  return isValidUtf8(bytes) ? std::string(bytes) : fromMacRoman(bytes);
}

bool macRomanHolds(std::string_view utf8) { return !firstMacRomanLacks(utf8); }

std::string fieldLengthNote(std::size_t characters, std::string_view field) {
  return std::string(field) + " holds at most " + std::to_string(characters) + " characters.";
}

std::optional<std::string> firstMacRomanLacks(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp;
    std::size_t len = decodeUtf8(utf8, i, cp);
    // A bad byte is returned alone and as it is, so the result may itself not be valid UTF-8.
    if (len == 0) return std::string(utf8.substr(i, 1));
    if (!macRomanByteOf(cp)) return std::string(utf8.substr(i, len));
    i += len;
  }
  return std::nullopt;
}

std::string oneLineText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp;
    std::size_t len = decodeUtf8(utf8, i, cp);
    if (len == 0) {
      out += utf8[i++];
      continue;
    }
    // Taking the "\n" into the same step turns "a\r\nb" into "a b"; "\n\r" is two breaks and gives
    // two blanks.
    if (cp == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++len;  // one break, one blank
    if (isControl(cp))
      out += ' ';
    else
      out.append(utf8.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace lq
