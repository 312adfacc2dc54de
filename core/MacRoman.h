#pragma once
// MacRoman, the one-byte encoding of every text stored in a record. Our own 256-entry table:
// a character MacRoman cannot hold is stored as "?", so one character is always one byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lq {

std::string toMacRoman(std::string_view utf8);     // UTF-8 in, MacRoman bytes out
std::string fromMacRoman(std::string_view bytes);  // MacRoman bytes in, UTF-8 out
bool isValidUtf8(std::string_view bytes);
// One UTF-8 sequence at s[i]: its length with the code point in cp, or 0 when the bytes there
// are not valid UTF-8.
std::size_t decodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp);
void appendUtf8(std::string& out, std::uint32_t cp);
// Text read from a file the user gave us: UTF-8 when it is valid UTF-8, else taken as MacRoman.
std::string utf8FromExternalText(std::string_view bytes);

// Whether MacRoman has a byte for every character of the UTF-8 text, so that toMacRoman changes
// none of them into "?". False for a text that is not valid UTF-8.
bool macRomanHolds(std::string_view utf8);
// The first character of the UTF-8 text that MacRoman has no byte for ("ł" of "12,50 zł"), or the
// first byte that is not valid UTF-8; nothing when it holds them all.
std::optional<std::string> firstMacRomanLacks(std::string_view utf8);
// The note beside a text field that refuses a change past the characters its record holds, naming the
// field as a sentence begins with it ("The Amount field").
std::string fieldLengthNote(std::size_t characters, std::string_view field);
// The UTF-8 text as a one-line text field of a record is to hold it: each line break ("\r\n"
// counting as one, "\r", "\n", and the Unicode line and paragraph separators), each tab and each
// other control character becomes one blank. Bytes that are not valid UTF-8 are kept as they are.
std::string oneLineText(std::string_view utf8);

}  // namespace lq
