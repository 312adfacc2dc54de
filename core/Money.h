#pragma once
// Money in one place: the limits a figure is held to, reading a figure from text as the user's locale
// writes it (typed, pasted, imported or on an invoice line), rates as the decimals typed, the
// arithmetic of money at a rate and its one rounding, and writing cents as text.
//
// A figure is an integer from the moment it is read until it is written as text: money in cents, a
// rate as its decimal digits and their places, a distance or a count as a whole number. Nothing here
// goes through a double, but for the rates the document stores as doubles, which are read back at
// once as the shortest decimal that gives the same double.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lq {

// ---- Limits ----

// The most a typed amount may be either way, 999,999.99: an entry's amount and taxes, a budget, an
// invoice line, a check and a line of the exchange file. Every entry a document holds lies within it.
inline constexpr std::int64_t kMaxTypedCents = 99'999'999;
// The most cents a figure read or worked out from money is held to either way: beyond any true total,
// and small enough that a thousand such figures still add up within 64 bits.
inline constexpr std::int64_t kCentsLimit = INT64_MAX / 1024;

// ---- Arithmetic ----

// num / den rounded half away from zero, once (den > 0): the one rounding every figure worked out from
// money goes through, so 20.70 at 5 % is roundedHalfAway(2070 * 5, 100) == 104 cents, never the 103 a
// binary product gives. The quotient must fit in 64 bits.
std::int64_t roundedHalfAway(__int128 num, __int128 den);
// 10^n for n from 0 to 38.
__int128 powerOfTen(int n);

// A decimal as written: units / 10^places ("0.0875" is 875 at 4 places).
struct Decimal {
  std::int64_t units = 0;
  std::int32_t places = 0;
};
// The finest place a rate keeps: one with more decimals (only a damaged file's, or one far below any
// real rate) is rounded half away from zero to it first.
inline constexpr std::int32_t kRatePlaces = 18;
// A rate the document stores as a double, read back as the shortest decimal that gives the same double
// (0.05 stored is 5 hundredths, never 0.05000000000000000277), so figures worked out from it follow the
// rate typed. A value that is not a number is 0; one of 10^18 or more in size (no product of it with a
// count of cents or miles lies within kCentsLimit) is held at 10^18.
Decimal decimalRate(double rate);
// The double a decimal is stored as: the one nearest to it.
double storedRate(Decimal rate);
// n * rate, rounded half away from zero once, held within -kCentsLimit to kCentsLimit: the tax of n
// cents, or with n the distance times 100, the cost of a distance in cents.
std::int64_t timesRate(std::int64_t n, Decimal rate);
// An amount that includes taxes at the rates r1 and r2 split into its base and its two taxes: the base
// is cents / (1 + r1 + r2), each tax cents * rate / (1 + r1 + r2), each the exact quotient rounded once
// (so both taxes come from the unrounded base). A tax that is not included is given a rate of 0.
struct IncludedSplit {
  std::int64_t base = 0, tax1 = 0, tax2 = 0;
};
IncludedSplit splitIncluded(std::int64_t cents, Decimal r1, Decimal r2);

// ---- The user's locale ----

// The separators the user's locale writes numbers with (UTF-8): "," and "." under German, "." and ","
// under English, "." and "’" under Swiss German, "٫" and "٬" under Arabic; and the locale's currency, its
// symbol ("€", "$", "CHF") and its three-letter code ("EUR"), which an amount may carry beside it as it
// may the common ones.
struct NumberSeparators {
  std::string decimal = ".";
  std::string group = ",";
  std::string currencySymbol{}, currencyCode{};
  // The thousands separator of the locale's country where it differs from the locale's own: "’" for
  // French in Switzerland, which groups with a blank in a country that groups with an apostrophe.
  std::string countryGroup{};
  // The size of the groups above the thousands: 2 where the locale groups so (Indian: 1,23,456.78),
  // which also reads the groups of three that others write.
  int secondaryGroup = 3;
  // Whether thousands are grouped with a blank (a no-break space, as French does).
  bool blankGroup() const;
  // Whether the locale's decimal separator is the comma itself (German, French).
  bool decimalComma() const { return decimal == ","; }
  // Whether a point may group thousands: where the locale's decimal separator is another than the point
  // (German's "1.250,00"; French and Arabic too). Such a point is still read as a decimal point where it
  // cannot group, and a blank groups as well.
  bool pointGroups() const { return !decimal.empty() && decimal != "."; }
  // Whether the locale writes the Arabic separators "٫" and "٬", whose places a record fills with "." and
  // ",": there "," groups thousands as "٬" does.
  bool arabicSeparators() const;
  // Whether thousands may be grouped with an apostrophe, "'" as a keyboard types it or "’": where the
  // locale's grouping character, or its country's, is one (the Swiss locales).
  bool apostropheGroups() const;
};
// The locale's separators where a record's text (MacRoman) holds them, else "." for the decimals and ","
// for the thousands; a narrow no-break space groups as the no-break space. What the program writes into
// a record's figure text, and what the user is told to type there.
NumberSeparators heldSeparators(const NumberSeparators& locale);
// The program's own form, in every locale: the exchange file's and the number masks' "." and ",".
inline const NumberSeparators kProgramSeparators{.decimal = ".", .group = ","};

// The currency signs and codes read beside an amount in every locale, besides the locale's own.
extern const std::vector<std::string_view> kCurrencySigns;
extern const std::vector<std::string_view> kCurrencyCodes;

// ---- Reading a figure ----

enum class FigureKind {
  Money,  // an amount: at most two decimals, read in cents
  Rate,   // a rate: as many decimals as typed
  Whole,  // a distance or count: a fraction is read as typed, for the field to round or refuse
};
struct FigureRules {
  FigureKind kind = FigureKind::Money;
  bool negatives = false;  // a minus in front; written as people write, also a trailing minus or parentheses
  bool percent = false;    // a rate may be written as a percentage, "19 %" being 0.19
  // As people write it: a currency sign or code beside an amount, a trailing minus, parentheses. Without,
  // only the program's own form: a leading minus, the digits grouped or not and the decimals.
  bool written = true;
};
inline constexpr FigureRules kMoneyFigure{.kind = FigureKind::Money};
inline constexpr FigureRules kSignedMoneyFigure{.kind = FigureKind::Money, .negatives = true};
inline constexpr FigureRules kTaxRateFigure{.kind = FigureKind::Rate, .percent = true};
inline constexpr FigureRules kRateFigure{.kind = FigureKind::Rate};
inline constexpr FigureRules kWholeFigure{.kind = FigureKind::Whole};
// An amount in the program's own form (with kProgramSeparators), as the exchange file writes it: a
// leading minus, the digits grouped or not and the decimals, nothing beside them.
inline constexpr FigureRules kProgramMoneyFigure{.kind = FigureKind::Money, .negatives = true, .written = false};

// A text read as one figure. Blanks around it are left out; the whole part has its digits grouped in
// threes by the locale's separator (after a first group of one to three digits not led by a zero; in
// a locale that groups so, in twos above the thousands) or not grouped at all; the decimals follow the
// locale's decimal separator. Where that is the comma, "." groups thousands and is also taken as the
// decimal point where it cannot group, and a blank groups too; a Swiss locale groups with an apostrophe.
// A text that holds no digit, or only signs, separators and a currency, is blank and reads 0. Written as
// people write (FigureRules::written), a leading "+" is no sign, every dash written for a minus is one,
// and full-width digits, signs and parentheses ("１，２００") and the digits of the locales that write
// their own ("١٢٣", "१२३") read as their ASCII forms (figureForm); the program's own form has neither.
// The Arabic separators "٫" and "٬" are the decimal and thousands separators in every locale; "٬" groups
// only, never a decimal point. A dash straight after the decimal separator of an amount stands for no
// cents ("49,–", "Fr. 12.–" are 49.00 and 12.00), never a minus; after a rate's or a whole number's it
// is refused.
struct FigureReading {
  enum class Refusal {
    None,
    NoNumber,         // text without a digit that is more than a sign or a currency ("N/C")
    Sign,             // a minus or parentheses where the field takes no negative figure
    Parenthesis,      // an opening parenthesis without its closing one, or the other way round
    Grouping,         // a thousands separator not between groups of three digits ("12,50" in English)
    SecondSeparator,  // another decimal separator ("1,2,3" in German, "176..16")
    Separator,        // a decimal separator the locale does not write ("12,5" in Swiss German)
    Ambiguous,        // a lone separator before exactly three digits that could group or hold decimals
    Decimals,         // more decimals than an amount takes (two)
    TextBefore,       // something that is no sign or currency stands before the number ("Item 12")
    TextAfter,        // something stands after it ("12 kg")
    Between,          // something stands between its digits that is no separator ("12/05", "1O0", "12 50")
  };
  Refusal refusal = Refusal::None;
  bool blank = true;     // no figure written: it reads 0
  bool percent = false;  // written as a percentage, with "%"
  // The figure as typed: cents at up to two places for money, a percentage already over 100. Beyond
  // kCentsLimit either way it is held there.
  Decimal value;
  Decimal grouped, point;  // an Ambiguous text's two readings, as a whole number and with decimals
  // What stands before or after the number (TextBefore, TextAfter); for SecondSeparator, the text
  // before the second decimal separator, and that separator.
  std::string before, after;
  // The separators the figure was written with; empty where it has none. For Grouping, the thousands
  // separator that stands out of place.
  std::string decimal, group;

  bool ok() const { return refusal == Refusal::None; }
  // The figure in cents, rounded half a cent away from zero once where it has more places (a rate or
  // whole-number reading); held within kCentsLimit.
  std::int64_t cents() const;
  // The figure as a whole number, a fraction rounded half away from zero; held within kCentsLimit.
  std::int64_t whole() const;
  // Whether the figure has a fraction, which a whole-number field rounds or refuses.
  bool fraction() const;
};
FigureReading readFigure(std::string_view text, const NumberSeparators& locale, const FigureRules& rules);

// Text as the figure reader sees it: the dashes written for a minus (U+2010 to U+2015, U+2212, U+FE58,
// U+FE63, U+FF0D) as "-", full-width digits, separators, signs and parentheses ("１，２００") and the
// digits of the Arabic, Indic and South-East Asian scripts as their ASCII forms, the ideographic space as
// a blank, the marks that set the direction of right-to-left text left out. ASCII text is as given.
std::string figureForm(std::string_view text);

// A figure as a record's text holds it (MacRoman): figureForm, but with the narrow spaces as the no-break
// space and the Arabic "٫" and "٬" as the separators the record writes for the locale's
// (heldSeparators: "." and "," for Arabic; "٬" as the no-break space where the held group is a point the
// locale also reads as a decimal point, as German's is), a currency sign kept as written.
std::string heldFigureForm(std::string_view text, const NumberSeparators& locale);
// The digits of every script figureForm reads, full-width ones too, as 0 to 9; the rest as given. What a
// field of digits alone (a day, an account number, a year) holds of what is typed into it.
std::string asciiDigits(std::string_view text);

// Whether text, as typed so far, is a figure or could still become one as more is typed after it: "1,2"
// in English (1,200), "1.250" in German (1.250,00), "-" or "$" where they may stand. Text that no
// continuation makes one figure ("12.345" of money in English, "1,2,3", a letter) cannot.
bool couldBeFigure(std::string_view text, const NumberSeparators& locale, const FigureRules& rules);

// Whether every character of text is one a figure of this kind is written with, in whatever order:
// digits, separators, blanks, signs, parentheses where the rules take them, "%" in a percentage rate,
// and between them the beginnings of currency signs and codes beside an amount ("5 E" on its way to
// "5 EUR"). A key after which this no longer holds is the only key refused as it is typed: any other
// text may yet be mended by typing around it, and is judged where the field is used ("1,200" under
// German is kept as typed, never cut to 1,20).
bool couldHoldFigure(std::string_view text, const NumberSeparators& locale, const FigureRules& rules);

// The characters text counts against its field's length: the figure, without the blanks around it and,
// for an amount as people write it, without the currency sign or code before or after it (whole or
// begun), so "1 234,56 PLN" counts 8.
std::size_t figureLength(std::string_view text, const NumberSeparators& locale, const FigureRules& rules);

// Why text, read as r, is not one figure, and how the locale writes one: '"12,50" is not one amount: a
// thousands separator (",") stands only between groups of three digits. Amounts are written like
// 1,234.56.' The note beside a field whose typing was refused.
std::string figureNote(std::string_view text, const FigureReading& r, const NumberSeparators& locale,
                       const FigureRules& rules);
// The same as the message of a field refused where it is used, naming it: field is its name as a
// sentence begins with it ("The Item Amount"): 'Error: The Item Amount "12,50" is not one amount: ...
// Please fix.'
std::string figureMessage(std::string_view field, std::string_view text, const FigureReading& r,
                          const NumberSeparators& locale, const FigureRules& rules);

// The message of a figure read whole but beyond what its field takes, naming the field, the text and the
// limits as the user's locale writes them: rangeMessage("The budget", "1.000.000", "budgets", 0, 99999999)
// is 'Error: The budget "1.000.000" is out of range: budgets run from 0,00 to 999.999,99. Please fix.'
// Limits are cents of money; where what is a distance or a count (no cents), whole numbers.
std::string rangeMessage(std::string_view field, std::string_view text, std::string_view what, std::int64_t lowest,
                         std::int64_t highest, bool cents = true);
// The same for a rate, its limits decimals, with hint (a sentence on what to type) before "Please fix.".
std::string rateRangeMessage(std::string_view field, std::string_view text, Decimal lowest, Decimal highest,
                             std::string_view hint = {});

// readFigure and figureMessage in the user's locale (the host's numberSeparators): how every field the
// user types a figure into is read, and refused.
FigureReading readTypedFigure(std::string_view text, const FigureRules& rules);
std::string typedFigureMessage(std::string_view field, std::string_view text, const FigureReading& r,
                               const FigureRules& rules);

// A figure the program kept as the user typed it (a saved check's amount), read in the notation it was
// written in whatever the user's locale is now: in the user's locale where it is one figure there, else in
// the first of the common notations it is one figure in (the program's own "1,234.56", also grouped in
// twos above the thousands as Indian writes; "1.234,56" or "1 234,56"; Swiss "1'234.56"). Where two
// notations both read a text they read the same figure, a lone separator before three digits being
// refused in every one. Text that none reads gives the user's locale's reading, with its refusal.
FigureReading readStoredFigure(std::string_view text, const FigureRules& rules);

// ---- Reading a whole number ----

struct WholeNumberRules {
  bool negatives = false;     // a leading minus
  bool dropFraction = false;  // a fraction is dropped towards zero ("1041.7" is 1041); without, it is refused
};
// A whole number from text in the program's own form, every locale alike: readFigure of kind Whole with
// kProgramSeparators, blanks around it, its digits alone (never grouped), a decimal point only where
// the fraction is dropped. Nothing for text that is blank or is not one such number, or one of more than 18
// digits (beyond 64 bits), which is never held at another number.
std::optional<std::int64_t> readWholeNumber(std::string_view text, const WholeNumberRules& rules = {});

// ---- Writing ----

// Cents as a plain money text, "-#####0.00" without thousands separators, exactly whatever their size,
// with the decimal separator given: 123456 -> "1234.56", -5 with "," -> "-0,05".
std::string plainCentsText(std::int64_t cents, std::string_view decimal = ".");
// The same with the whole part grouped in threes by group: 123456 with "," and "." -> "1.234,56".
std::string groupedCentsText(std::int64_t cents, std::string_view decimal, std::string_view group);
// A decimal with the decimal separator given and at least minPlaces decimals: {5, 2} -> "0.05"; {875, 4}
// with "," -> "0,0875"; {445, 3} with minPlaces 4 -> "0.4450".
std::string decimalText(Decimal d, std::string_view decimal, std::int32_t minPlaces = 0);

}  // namespace lq

namespace LQM {

// Money as "-###,##0.00" of cents / 100, written through integers at every size; getfpss right-aligns
// it in w characters. 64-bit, so a sum of many amounts shows whole.
std::string getfps(std::int64_t cents);
std::string getfpss(std::int64_t cents, std::int32_t w);
// Appends getfpss(cents, w) to out (getfps when w is 0), for lines built of many columns.
void appendfpss(std::string& out, std::int64_t cents, std::int32_t w);
// What a money column of fixed width shows in place of a figure wider than itself.
inline constexpr std::string_view kTooLargeMark = "TOO LARGE";
// appendfpss(out, cents, w) when the figure fits in w characters (or w is 0); otherwise kTooLargeMark
// ("-" in front for a negative figure) right-aligned in w, so a column never shows a figure cut, nor one
// that pushes the columns after it out of line.
void appendMoneyColumn(std::string& out, std::int64_t cents, std::int32_t w);

}  // namespace LQM
