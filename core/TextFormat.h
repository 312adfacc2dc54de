#pragma once
// Locale-free number formatting with picture masks, the lenient number reader and text services.
// Money, read and written as the user's locale does, is core/Money.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lq {

// Formats value with a mask such as "-###,##0.00", "-###,##0", "000", "00", "999990.00":
// "#" and "9" a digit place shown only when needed (a "9" keeps one whole digit), "0" a place always shown, ","
// anywhere in the whole part groups thousands, the first "." is the decimal point, "-" shows the sign only when the
// value is negative and "+" always; "\" takes the next character literally, and any other character stands as it is.
// The value is rounded half away from zero to the mask's decimals; a whole part with more digits than places shows them
// all. A negative value whose mask has no sign place gets a leading "-".
std::string Format(double value, std::string_view mask);

// The number at the start of the text (blanks skipped, optional sign, digits, optional point and
// decimals, optional exponent); 0 when there is none. Never NaN or infinity.
double Val(std::string_view text);

// The default text form of a real number: the shortest text that reads back as the same value,
// "." as the decimal point whatever the locale, an exponent only where it is shorter ("0.0875",
// "1", "1e+20"). Negative zero shows as "0"; NaN and infinities as "nan", "inf" and "-inf".
std::string Str(double value);

// The text that ends a line in the texts the program shows and writes on this system.
std::string_view EndOfLine();

// Text services shared by the windows.
int InStr(std::string_view haystack, std::string_view needle);  // 1-based position, 0 when absent
int InStrNoCase(std::string_view haystack, std::string_view needle);
std::string Lowercase(std::string_view s);  // ASCII and the Latin letters MacRoman holds
std::string Uppercase(std::string_view s);
// Ordering comparison without regard to case: <0, 0, >0, as Lowercase(a) and Lowercase(b) order byte
// by byte. The one comparison with letter case ignored, which the two below go through.
int CompareNoCase(std::string_view a, std::string_view b);
// Whether a and b are the same text but for letter case ("usd" and "USD").
bool SameNoCase(std::string_view a, std::string_view b);
// Whether text begins with prefix but for letter case ("FILE:///tmp" with "file:").
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiter);
std::string Trim(std::string_view s);

}  // namespace lq
