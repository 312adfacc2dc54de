/*
 * Turns a refused or out-of-range figure into the sentence the user reads. A refusal passes from
 * typedFigureMessage through figureMessage to figureNote, which joins the quoted text, the reason
 * and a sample of the right form. A range error takes the separate path through rangeText, with
 * limits already written out. The refusal functions below typedFigureMessage work from the
 * separators handed to them, while typedFigureMessage and both range messages ask the host for
 * them on each call.
 */
#include <string>
#include <vector>

#include "core/Host.h"
#include "core/MoneyParts.h"

namespace lq {

namespace {

// The locale's separators as the user sees them named in a note.
std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string groupNames(const NumberSeparators& l) {
  std::vector<std::string> names;
  if (l.pointGroups())
    names = {quoted("."), "a blank"};
  else if (l.blankGroup())
    names = {"a blank"};
  else if (!l.apostropheGroups())
    names = {quoted(l.group)};
  // Added after the chain, so it can stand alone or join other names: a comma-decimal locale whose
  // country groups with an apostrophe gets "." first, then a blank, then an apostrophe.
  if (l.apostropheGroups()) names.push_back("an apostrophe");
  std::string out;
  // The last name is joined with "or" and those between with commas, giving: ".", a blank or an
  // apostrophe.
  for (std::size_t k = 0; k < names.size(); ++k)
    out += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
  return out;
}

std::string figureNoun(const FigureRules& rules) {
  switch (rules.kind) {
    case FigureKind::Money: return "amount";
    case FigureKind::Rate: return "rate";
    case FigureKind::Whole: break;
  }
  return "whole number";
}

// A figure as the locale writes it: money with its two decimals, grouped (or with the decimals it
// has beyond them); a rate as typed and a whole number without the zeros ending its fraction, their
// digits not grouped.
std::string localeText(Decimal d, const NumberSeparators& l, const FigureRules& rules) {
  // Zeros past the cents say nothing of an amount, nor past the units of a whole number: "1.250" read
  // with decimals is 1,25.
  const int kept = rules.kind == FigureKind::Money ? 2 : rules.kind == FigureKind::Whole ? 0 : kRatePlaces;
  while (d.places > kept && d.units % 10 == 0) d = {d.units / 10, d.places - 1};
  // With two places or fewer the units are scaled up to cents: 1250 at 3 places was cut to 125 at
  // 2 and gives 1,25, while 5 at 1 place becomes 50 cents. An amount with a real third decimal
  // goes to decimalText instead, so no digit is lost.
  if (rules.kind == FigureKind::Money && d.places <= 2)
    return groupedCentsText(d.units * static_cast<std::int64_t>(powerOfTen(2 - d.places)), l.decimal, l.group);
  return decimalText(d, l.decimal);
}

// How the locale writes a figure of the field's kind.
std::string howWritten(const NumberSeparators& l, const FigureRules& rules) {
  // The money sample goes through localeText, so it shows the same separators as the figures named
  // in the reason.
  switch (rules.kind) {
    case FigureKind::Money: return "Write amounts like " + localeText({123456, 2}, l, rules) + ".";
    case FigureKind::Rate:
      return "Write rates like " + decimalText({5, 2}, l.decimal) + (rules.percent ? " for 5 %." : ".");
    case FigureKind::Whole: break;
  }
  return "Write its digits alone, like 1234.";
}

// Why a text is not one figure, said of it: "is not one amount: ...".
std::string whyRefused(const FigureReading& r, const NumberSeparators& l, const FigureRules& rules) {
  using R = FigureReading::Refusal;
  const std::string noun = figureNoun(rules);
  // Each case returns a predicate with its own full stop, which figureNote sets after the quoted
  // text.
  switch (r.refusal) {
    case R::None: break;
    case R::NoNumber: return "is not a number.";
    case R::Sign: return "is below zero, which this field refuses.";
    case R::Parenthesis: return "has a parenthesis without its pair.";
    // A reading that names its misplaced separator has that one reported, otherwise all the locale
    // groups with are listed. A blank is spelled out, since between quotes it would be hard to
    // see.
    case R::Grouping:
      return "is not one " + noun + ": " +
             (r.group.empty()    ? groupNames(l)
              : isBlank(r.group) ? std::string("a blank")
                                 : quoted(r.group)) +
             " groups thousands only.";
    case R::SecondSeparator:
      return "has a second decimal separator " + quoted(r.after) + " after " + quoted(r.before) + ".";
    case R::Separator: return "has a decimal separator other than your locale's " + quoted(l.decimal) + ".";
    // The reading with decimals is offered only if takesReading accepts it for this field. With
    // 1250 and 1250 at 3 places, German money gives "could mean 1.250,00 or 1,25."
    case R::Ambiguous:
      if (!takesReading(r.point, rules))
        return "could only be " + localeText(r.grouped, l, rules) +
               (rules.kind == FigureKind::Money ? " as an amount" : "") + ": write it so.";
      return "could mean " + localeText(r.grouped, l, rules) + " or " + localeText(r.point, l, rules) + ".";
    case R::Decimals: return "has more than the two decimals of an amount.";
    case R::TextBefore: return "has " + quoted(r.before) + " before the number.";
    case R::TextAfter: return "has " + quoted(r.after) + " after the number.";
    // Here r.after holds what stands between the digits, not what follows the number.
    case R::Between:
      return "has " + (isBlank(r.after) ? std::string("a blank") : quoted(r.after)) + " between its digits.";
  }
  return {};
}

}  // namespace

std::string figureNote(std::string_view text, const FigureReading& r, const NumberSeparators& locale,
                       const FigureRules& rules) {
  // An accepted reading gives an empty note, so whyRefused is not asked about Refusal::None.
  if (r.ok()) return {};
  return quoted(trimBlanks(text)) + " " + whyRefused(r, locale, rules) + " " + howWritten(locale, rules);
}

std::string figureMessage(std::string_view field, std::string_view text, const FigureReading& r,
                          const NumberSeparators& locale, const FigureRules& rules) {
  // Tested here as well as in figureNote, or an accepted figure would still be wrapped in "Error:"
  // and "Please fix."
  if (r.ok()) return {};
  return "Error: " + std::string(field) + " " + figureNote(text, r, locale, rules) + " Please fix.";
}

std::string typedFigureMessage(std::string_view field, std::string_view text, const FigureReading& r,
                               const FigureRules& rules) {
  // The reading should come from the same separators, as readTypedFigure's does, or the reason and
  // the sample may contradict how the text was read.
  return figureMessage(field, text, r, host().numberSeparators(), rules);
}

namespace {

// The hint brings its own full stop; the space before it is added only when there is one.
std::string rangeText(std::string_view field, std::string_view text, std::string_view what, const std::string& lowest,
                      const std::string& highest, std::string_view hint = {}) {
  return "Error: " + std::string(field) + " " + quoted(trimBlanks(text)) + " is out of range: " + std::string(what) +
         " run from " + lowest + " to " + highest + "." + (hint.empty() ? "" : " ") + std::string(hint) +
         " Please fix.";
}

}  // namespace

std::string rangeMessage(std::string_view field, std::string_view text, std::string_view what, std::int64_t lowest,
                         std::int64_t highest, bool cents) {
  const NumberSeparators l = host().numberSeparators();
  // Limits in cents are grouped and get two decimals, 99999999 showing as 999.999,99 in German;
  // counts and distances are plain digits.
  const auto written = [&](std::int64_t n) {
    return cents ? groupedCentsText(n, l.decimal, l.group) : std::to_string(n);
  };
  return rangeText(field, text, what, written(lowest), written(highest));
}

std::string rateRangeMessage(std::string_view field, std::string_view text, Decimal lowest, Decimal highest,
                             std::string_view hint) {
  // Rates are written without thousands separators, so the decimal separator is all that is
  // needed.
  const std::string decimal = host().numberSeparators().decimal;
  return rangeText(field, text, "rates", decimalText(lowest, decimal), decimalText(highest, decimal), hint);
}

}  // namespace lq
