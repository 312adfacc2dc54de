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
  if (l.apostropheGroups()) names.push_back("an apostrophe");
  std::string out;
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
  if (rules.kind == FigureKind::Money && d.places <= 2)
    return groupedCentsText(d.units * static_cast<std::int64_t>(powerOfTen(2 - d.places)), l.decimal, l.group);
  return decimalText(d, l.decimal);
}

// How the locale writes a figure of the field's kind.
std::string howWritten(const NumberSeparators& l, const FigureRules& rules) {
  switch (rules.kind) {
    case FigureKind::Money: return "Amounts are written like " + localeText({123456, 2}, l, rules) + ".";
    case FigureKind::Rate:
      return "Rates are written as decimals, like " + decimalText({5, 2}, l.decimal) +
             (rules.percent ? " for 5 %." : ".");
    case FigureKind::Whole: break;
  }
  return "Whole numbers are written with their digits alone, like 1234.";
}

// Why a text is not one figure, said of it: "is not one amount: ...".
std::string whyRefused(const FigureReading& r, const NumberSeparators& l, const FigureRules& rules) {
  using R = FigureReading::Refusal;
  const std::string noun = figureNoun(rules);
  switch (r.refusal) {
    case R::None: break;
    case R::NoNumber: return "is not a number.";
    case R::Sign: return "is below zero, which this field does not take.";
    case R::Parenthesis: return "has a parenthesis without its pair.";
    case R::Grouping:
      return "is not one " + noun + ": a thousands separator (" + groupNames(l) +
             ") stands only between groups of three digits.";
    case R::SecondSeparator:
      return "has a second decimal separator (" + quoted(r.after) + ") after " + quoted(r.before) + ".";
    case R::Separator:
      return "writes the decimals with a separator other than " + quoted(l.decimal) + ", your locale's.";
    case R::Ambiguous:
      if (!takesReading(r.point, rules))
        return "could only be " + localeText(r.grouped, l, rules) + " as " +
               (rules.kind == FigureKind::Money ? "an amount, which takes two decimals at most" : "a whole number") +
               ": write it so.";
      return "could mean " + localeText(r.grouped, l, rules) + " or " + localeText(r.point, l, rules) + ".";
    case R::Decimals: return "has more decimals than an amount takes (two).";
    case R::TextBefore: return "has " + quoted(r.before) + " before the number.";
    case R::TextAfter: return "has " + quoted(r.after) + " after the number.";
    case R::Between:
      return "has " + (isBlank(r.after) ? std::string("a blank") : quoted(r.after)) +
             " between its digits, which makes no one " + noun + ".";
  }
  return {};
}

}  // namespace

std::string figureNote(std::string_view text, const FigureReading& r, const NumberSeparators& locale,
                       const FigureRules& rules) {
  if (r.ok()) return {};
  return quoted(trimBlanks(text)) + " " + whyRefused(r, locale, rules) + " " + howWritten(locale, rules);
}

std::string figureMessage(std::string_view field, std::string_view text, const FigureReading& r,
                          const NumberSeparators& locale, const FigureRules& rules) {
  if (r.ok()) return {};
  return "Error: " + std::string(field) + " " + figureNote(text, r, locale, rules) + " Please fix.";
}

std::string typedFigureMessage(std::string_view field, std::string_view text, const FigureReading& r,
                               const FigureRules& rules) {
  return figureMessage(field, text, r, host().numberSeparators(), rules);
}

}  // namespace lq
