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

namespace lq {

// num / den rounded half away from zero, once (den > 0): the one rounding every figure worked out
// from money goes through, so 20.70 at 5 % is roundedHalfAway(2070 * 5, 100) == 104 cents, never
// the 103 a binary product gives. The quotient must fit in 64 bits.
std::int64_t roundedHalfAway(__int128 num, __int128 den);

}  // namespace lq

namespace LQM {

// Asks msg with the buttons Yes, No and Cancel, Yes the default button; true only for Yes.
bool yesnocancel(const std::string& msg);
// The same for a question whose Yes destroys what the user made (entries, check marks, accounts,
// saved forms): No is the default button, so a Return typed ahead keeps it.
bool confirmDestroying(const std::string& msg);

// Cents of an amount: x * 100 rounded half away from zero on the double product, so 1.005
// gives 100 and 2.675 gives 268. A value that is not finite gives 0; one beyond the int32 range
// of cents is clamped to it.
std::int32_t dollartopennies(double x);

// The most cents dollarsToCents gives either way: beyond any true total, and small enough that
// a thousand such figures still add up within 64 bits.
inline constexpr std::int64_t kCentsLimit = INT64_MAX / 1024;
// dollartopennies for a sum that may lie beyond the int32 range: the same rounding, held within
// -kCentsLimit to kCentsLimit instead.
std::int64_t dollarsToCents(double x);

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
