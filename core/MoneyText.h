#pragma once
// Small shared helpers: the one Yes/No/Cancel question, typed amounts to cents, fixed-width
// money and count columns, shortened comments and the amount checks run while a field is typed.
//
// Texts are UTF-8 inside the program; MacRoman exists only inside record fields, whose
// accessors convert. Lengths are counted in characters, never in bytes, since every character
// a record can hold is one MacRoman byte.
#include <cstdint>
#include <string>
#include <string_view>

namespace LQM {

// Asks msg with the buttons Yes, No and Cancel, Yes the default button; true only for Yes.
bool yesnocancel(const std::string& msg);
// The same for a question whose Yes destroys what the user made (entries, check marks, accounts,
// saved forms): No is the default button, so a Return typed ahead keeps it.
bool confirmDestroying(const std::string& msg);

// The most cents a figure read or worked out from money is held to either way: beyond any true
// total, and small enough that a thousand such figures still add up within 64 bits.
inline constexpr std::int64_t kCentsLimit = INT64_MAX / 1024;

// Blanks after (left-aligned) or before (right-aligned) s up to w characters; never shortened.
std::string padwithspacesafter(std::string_view s, std::int32_t w);
std::string padwithspacesbefore(std::string_view s, std::int32_t w);
// The same appended to out, for texts built of many columns.
void appendpaddedafter(std::string& out, std::string_view s, std::int32_t w);
void appendpaddedbefore(std::string& out, std::string_view s, std::int32_t w);

// Money as "-###,##0.00" of cents / 100; getfpss right-aligns it in w characters. 64-bit, so a
// sum of many amounts shows whole.
std::string getfps(std::int64_t cents);
std::string getfpss(std::int64_t cents, std::int32_t w);
// Appends getfpss(cents, w) to out (getfps when w is 0), for lines built of many columns.
void appendfpss(std::string& out, std::int64_t cents, std::int32_t w);
// What a money column of fixed width shows in place of a figure wider than itself.
inline constexpr std::string_view kTooLargeMark = "TOO LARGE";
// appendfpss(out, cents, w) when the figure fits in w characters (or w is 0); otherwise
// kTooLargeMark ("-" in front for a negative figure) right-aligned in w, so a column never shows a
// figure cut, nor one that pushes the columns after it out of line.
void appendMoneyColumn(std::string& out, std::int64_t cents, std::int32_t w);
// A whole number as "-###,##0", right-aligned in w characters.
std::string getfiss(std::int32_t n, std::int32_t w);

// False for the empty text; otherwise true when every character is a blank.
bool isallspaces(std::string_view s);
// s when it has at most w characters, else its first w - 2 characters and "..".
std::string shrinkcommentto(std::string_view s, std::int32_t w);

// Amount text while it is typed: digits, at most one point with at most two digits after it,
// and (for amounts, not for checks) one minus sign in front. Partial forms such as "-", "."
// and the empty text pass; the field checks the whole value when it is saved.
bool isamountstrok(std::string_view s);
bool ischeckamountstrok(std::string_view s);

// Text read from a record field, ready to show, compare or print (the field's accessor has
// already turned it into UTF-8).
std::string domydef(std::string_view s);
// Text a user typed, made to hold only what a record field can store (a character MacRoman
// lacks becomes "?"), so that it compares equal with what it becomes once stored.
std::string domyencoding(std::string_view s);

// Characters of a UTF-8 text, and its first n characters.
std::size_t charcount(std::string_view s);
std::string firstchars(std::string_view s, std::size_t n);

}  // namespace LQM

namespace lq {

// num / den rounded half away from zero, once (den > 0): the one rounding every figure worked out
// from money goes through, so 20.70 at 5 % is roundedHalfAway(2070 * 5, 100) == 104 cents, never
// the 103 a binary product gives. The quotient must fit in 64 bits.
std::int64_t roundedHalfAway(__int128 num, __int128 den);

// The number at the start of text, read as lq::Val reads it (blanks, a sign, digits, a point and
// decimals, an exponent; 0 when there is none), in cents: exactly the decimal written, rounded half
// a cent away from zero once, so "20.705" is 2071 and "1e2" 10000. Held within -kCentsLimit to
// kCentsLimit.
std::int64_t centsOfText(std::string_view text);
// -1, 0 or 1 as the number at the start of text (read as centsOfText reads it, before any rounding)
// is below, equal to or above cents / 100, so a range test refuses "999999.999" as lq::Val's value
// did. A number beyond kCentsLimit compares above every figure within it.
int compareWithCents(std::string_view text, std::int64_t cents);
// Cents as a plain money text, "-#####0.00" without thousands separators, exactly whatever their
// size, with the decimal separator given: 123456 -> "1234.56", -5 with "," -> "-0,05".
std::string plainCentsText(std::int64_t cents, std::string_view decimal = ".");

// A rate as the decimal the user typed: units / 10^places. The document stores rates as doubles;
// decimalRate reads one back as the shortest decimal that gives the same double (0.05 stored is 5
// hundredths, never 0.05000000000000000277), so figures worked out from it follow the typed rate.
struct DecimalRate {
  std::int64_t units = 0;
  std::int32_t places = 0;
};
// The finest place a rate keeps: a stored rate with more decimals (only a damaged file or a rate
// far below any real one) is rounded half away from zero to it first.
inline constexpr std::int32_t kRatePlaces = 18;
// decimalRate of a value that is not a number is 0; one of 10^18 or more in size (no product of
// it with a count of cents or miles lies within kCentsLimit) is held at 10^18.
DecimalRate decimalRate(double rate);
// n * rate, rounded half away from zero once, held within -kCentsLimit to kCentsLimit: the tax of
// n cents, or with n the distance times 100, the cost of a distance in cents.
std::int64_t timesRate(std::int64_t n, DecimalRate rate);
// 10^n for n from 0 to 38.
__int128 powerOfTen(int n);

}  // namespace lq
