#pragma once
// Locale-free number formatting with picture masks, and the lenient number readers.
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

// Like Val, but "," thousands separators inside the number are skipped ("1,234.56" -> 1234.56).
double CDbl(std::string_view text);

// The separators the user's locale writes numbers with (UTF-8): "," and "." under German, "."
// and "," under English. The program's own decimal point, ".", is read beside them in every locale.
// The locale's own currency, its symbol ("€", "$", "kr") and its three-letter code ("EUR"), is read
// beside an amount as the common signs and codes are.
struct NumberSeparators {
  std::string decimal = ".";
  std::string group = ",";
  std::string currencySymbol, currencyCode;
  // Whether thousands are grouped with a blank (a no-break space, as French does).
  bool blankGroup() const;
  // Whether the locale's decimal separator is other than the point (German, French).
  bool decimalComma() const { return !decimal.empty() && decimal != "."; }
};

// The currency signs and codes read beside an amount in every locale, besides the locale's own.
extern const std::vector<std::string_view> kCurrencySigns;
extern const std::vector<std::string_view> kCurrencyCodes;

// A text read as one amount written the user's way: blanks around it, an optional sign, an optional
// currency sign or code (kCurrencySigns, kCurrencyCodes, the locale's own; a code in any case) before
// or after the number, with or without a blank, the sign before or after a sign in front ("-$5",
// "$-5"); the whole part, its digits grouped in threes or not grouped at all; then optionally a
// decimal separator and decimals, as many as typed. The decimal separator is the locale's or ".".
// Digits are grouped by the locale's thousands separator where it is neither "." nor the decimal
// separator (English ","), and where the decimal separator is a comma by "." or a blank (any blank:
// a space, a no-break or a narrow no-break space). There a lone "." followed by exactly three digits
// after a first group of one to three digits ("1.250") could be either, and is refused as Ambiguous;
// a "." followed by any other number of digits is the decimal point.
struct AmountReading {
  enum class Kind {
    Amount,        // one amount and nothing else: cents
    NoNumber,      // the text holds no digit (empty, a label such as "Included" or "N/C"): cents 0
    NotOneAmount,  // it holds a number but is not one amount: flaw says why
  };
  enum class Flaw {
    None,
    Grouping,     // a thousands separator not between groups of three digits ("12,50" in English)
    SecondPoint,  // another decimal point ("1.2.3")
    TextAfter,    // something follows the number ("12 50", "12.50 kg"): number and after
    TextBefore,   // something stands before the number ("Item 12"): before and number
    Ambiguous,    // "1.250" where "," is the decimal separator: groupedCents or pointCents
  };
  Kind kind = Kind::NoNumber;
  // The amount in cents, read from the digits as typed and rounded half a cent away from zero once
  // where more than two decimals were typed. Beyond kAmountCentsLimit either way it is held there.
  std::int64_t cents = 0;
  Flaw flaw = Flaw::None;
  std::string number, before, after;
  // An amount in the program's own form: its sign, its digits without grouping, "." and the decimals
  // as typed ("-1234.5", ".5", "0.585"), with no currency.
  std::string plain;
  std::int64_t groupedCents = 0, pointCents = 0;  // the two readings of an Ambiguous text
};
inline constexpr std::int64_t kAmountCentsLimit = 100'000'000'000'000'000;  // 10^17 cents
AmountReading readAmount(std::string_view text, const NumberSeparators& seps);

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
// Ordering comparison without regard to case: <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);
std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiter);
std::string Trim(std::string_view s);

}  // namespace lq
