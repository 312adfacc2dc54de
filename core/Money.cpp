#include "core/Money.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "core/Host.h"
#include "core/MacRoman.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"

namespace lq {

std::int64_t roundedHalfAway(__int128 num, __int128 den) {
  const __int128 q = (2 * (num < 0 ? -num : num) + den) / (2 * den);
  return static_cast<std::int64_t>(num < 0 ? -q : q);
}

__int128 powerOfTen(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// num / den rounded once, held within -kCentsLimit to kCentsLimit (den > 0).
std::int64_t heldQuotient(__int128 num, __int128 den) {
  if ((num < 0 ? -num : num) / den >= kCentsLimit) return num < 0 ? -kCentsLimit : kCentsLimit;
  return roundedHalfAway(num, den);
}

// Two decimals over one power of ten, the finer of their places: a rate's units there, and one.
struct CommonScale {
  __int128 one, a, b;
};
CommonScale commonScale(Decimal a, Decimal b) {
  const int places = std::max(a.places, b.places);
  return {powerOfTen(places), a.units * powerOfTen(places - a.places), b.units * powerOfTen(places - b.places)};
}

// ---- Characters the reader knows, by their length at i (0 where none stands there) ----

// Whichever of tokens stands at i.
std::size_t oneOfAt(std::string_view s, std::size_t i, std::initializer_list<std::string_view> tokens) {
  const std::string_view rest = s.substr(std::min(i, s.size()));
  for (std::string_view t : tokens)
    if (rest.starts_with(t)) return t.size();
  return 0;
}
// A blank: a space, a tab, a no-break, narrow no-break, thin or figure space.
std::size_t blankAt(std::string_view s, std::size_t i) {
  return oneOfAt(s, i, {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", "\xE2\x80\x87"});
}
// A minus sign: the hyphen-minus a keyboard types, or the minus sign U+2212 a spreadsheet may write.
std::size_t minusAt(std::string_view s, std::size_t i) { return oneOfAt(s, i, {"-", "\xE2\x88\x92"}); }
// The Arabic decimal and thousands separators, which are read as such in every locale.
constexpr std::string_view kArabicDecimal = "\u066B", kArabicGroup = "\u066C";
// An apostrophe: "'" as a keyboard types it, or the typographic "’".
std::size_t apostropheAt(std::string_view s, std::size_t i) { return oneOfAt(s, i, {"'", "\xE2\x80\x99"}); }

bool isBlank(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = blankAt(s, i);
    if (!n) return false;
    i += n;
  }
  return true;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && blankAt(s, 0)) s.remove_prefix(blankAt(s, 0));
  for (bool trimmed = false; !trimmed;) {
    trimmed = true;
    for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n)
      if (blankAt(s, s.size() - n) == n) {
        s.remove_suffix(n);
        trimmed = false;
        break;
      }
  }
  return s;
}

bool asciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A first group of grouped digits: one to three digits, not led by a zero.
bool firstGroup(std::string_view run) { return !run.empty() && run.size() <= 3 && run[0] != '0'; }

// The decimal of whole.frac (digits only), negative or not; places beyond kRatePlaces, or beyond what
// 64 bits hold, rounded half away from zero. A whole part of more than 15 digits is beyond any figure
// and held at kCentsLimit cents.
Decimal decimalOf(std::string_view whole, std::string_view frac, bool negative) {
  while (!whole.empty() && whole[0] == '0') whole.remove_prefix(1);
  if (whole.size() > 15) return {negative ? -kCentsLimit : kCentsLimit, 2};
  __int128 units = 0;
  for (char c : whole) units = units * 10 + (c - '0');
  // Digits past the eighteenth cannot carry a fraction across half a unit the first ones leave short of it.
  if (frac.size() > static_cast<std::size_t>(kRatePlaces) + 1) frac = frac.substr(0, kRatePlaces + 1);
  for (char c : frac) units = units * 10 + (c - '0');
  int places = static_cast<int>(frac.size());
  const int keep = std::min<int>(kRatePlaces, 18 - static_cast<int>(whole.size()));
  if (places > keep) {
    units = roundedHalfAway(units, powerOfTen(places - keep));
    places = keep;
  }
  const auto u = static_cast<std::int64_t>(units);
  return {negative ? -u : u, places};
}

// Whether d, its zeros past the cents left out, has two decimals at most, as an amount does.
bool moneyPlaces(Decimal d) {
  while (d.places > 2 && d.units % 10 == 0) d = {d.units / 10, d.places - 1};
  return d.places <= 2;
}

// Whether the field takes d: an amount has two decimals at most, a whole number none (zeros past
// them left out); a rate takes any.
bool takesReading(Decimal d, const FigureRules& rules) {
  switch (rules.kind) {
    case FigureKind::Money: return moneyPlaces(d);
    case FigureKind::Whole: return d.units % powerOfTen(d.places) == 0;
    case FigureKind::Rate: break;
  }
  return true;
}

// The length of the currency sign or code at i, the longest that stands there; 0 for none. A code (or
// a locale's symbol ending in a letter, as "kr") is no currency when a letter follows it.
std::size_t currencyLengthAt(std::string_view s, std::size_t i, const NumberSeparators& locale) {
  const std::string_view rest = s.substr(std::min(i, s.size()));
  std::size_t best = 0;
  const auto consider = [&](std::string_view token, bool anyCase) {
    if (token.empty() || token.size() > rest.size() || token.size() <= best) return;
    const std::string_view head = rest.substr(0, token.size());
    if (!(anyCase ? SameNoCase(head, token) : head == token)) return;
    if (asciiLetter(token.back()) && token.size() < rest.size() && asciiLetter(rest[token.size()])) return;
    best = token.size();
  };
  for (std::string_view sign : kCurrencySigns) consider(sign, false);
  for (std::string_view code : kCurrencyCodes) consider(code, true);
  consider(locale.currencySymbol, !locale.currencySymbol.empty() && asciiLetter(locale.currencySymbol[0]));
  consider(locale.currencyCode, true);
  return best;
}

// Reads one figure as FigureReading describes it.
class FigureParser {
 public:
  FigureParser(std::string_view text, const NumberSeparators& locale, const FigureRules& rules)
      : locale_(locale), rules_(rules), s_(trimBlanks(text)) {}

  FigureReading read() {
    FigureReading r;
    if (s_.find_first_of("0123456789") == std::string_view::npos) return withoutDigits(r);
    r.blank = false;
    std::size_t i = 0;
    bool paren = false, minus = false, plus = false, currency = false;
    // Before the number: an opening parenthesis first, a minus, a currency, blanks between.
    for (;;) {
      i = skipBlanks(i);
      const auto [what, n] = besideAt(i);
      if (what == Beside::Open && i == 0)
        paren = true;
      else if (what == Beside::Minus && !minus && !plus)
        minus = true;
      else if (what == Beside::Plus && !minus && !plus && !paren)
        plus = true;
      else if (what == Beside::Currency && !currency)
        currency = true;
      else
        break;
      i += n;
    }
    Sep first = separatorAt(i);
    if (!isDigit(at(i)) && !(first.length && isDigit(at(i + first.length)))) return textBefore(r, i);

    // The digits in runs, and the separators between them; a decimal separator may end the number.
    std::vector<std::string_view> runs;
    std::vector<Sep> seps;
    for (std::size_t start = i;;) {
      while (isDigit(at(i))) ++i;
      runs.push_back(s_.substr(start, i - start));
      const Sep sep = separatorAt(i);
      if (!sep.length) break;
      if (!isDigit(at(i + sep.length))) {
        if (sep.role == Role::Group) break;
        // Another separator straight after a decimal one ("176..16") is a second decimal separator.
        if (const Sep again = separatorAt(i + sep.length);
            again.length && (again.text == "." || again.text == "," || again.role == Role::Decimal)) {
          r.before = std::string(s_.substr(0, i + sep.length));
          r.after = std::string(again.text);
          return refused(r, Refusal::SecondSeparator);
        }
        seps.push_back(sep);
        runs.emplace_back();
        i += sep.length;
        break;
      }
      seps.push_back(sep);
      i += sep.length;
      start = i;
    }

    // After it: a currency, a trailing minus, a percent sign, the closing parenthesis.
    const std::size_t digitsEnd = i;
    bool closed = false, percent = false;
    for (;;) {
      const std::size_t j = skipBlanks(i);
      const auto [what, n] = besideAt(j);
      if (what == Beside::Currency && !currency) {
        currency = true;
      } else if (what == Beside::Minus && written() && !minus && !paren) {
        minus = true;
      } else if (what == Beside::Percent && rules_.kind == FigureKind::Rate && rules_.percent && !percent) {
        percent = true;
      } else if (what == Beside::Close && paren && !closed) {
        closed = true;
      } else {
        i = j;
        break;
      }
      i = j + n;
    }
    if (i < s_.size()) {
      if (s_[i] == ')') return refused(r, Refusal::Parenthesis);
      r.after = std::string(trimBlanks(s_.substr(i)));
      // Digits after it: what stands there joins two numbers, or is a letter among the digits.
      if (const std::size_t d = s_.find_first_of("0123456789", i); d != std::string_view::npos) {
        const std::string_view between = s_.substr(digitsEnd, d - digitsEnd);
        r.after = isBlank(between) ? std::string(between) : std::string(trimBlanks(between));
        return refused(r, Refusal::Between);
      }
      return refused(r, Refusal::TextAfter);
    }
    if (paren && (!closed || minus)) return refused(r, Refusal::Parenthesis);

    if (!number(r, runs, seps, minus || paren)) return r;
    if ((minus || paren) && !rules_.negatives) return refused(r, Refusal::Sign);
    if (rules_.kind == FigureKind::Money && r.value.places > 2) return refused(r, Refusal::Decimals);
    r.percent = percent;
    if (percent) r.value = percentOf(r.value);
    return r;
  }

 private:
  using Refusal = FigureReading::Refusal;
  enum class Role {
    Decimal,  // the locale's decimal separator
    Group,    // a thousands separator only
    Either,   // "." where the decimal separator is the comma: German grouping, or an English point
    Foreign,  // "," where it is neither (Swiss German): a decimal comma, or English grouping
  };
  struct Sep {
    std::size_t length = 0;
    Role role = Role::Group;
    std::string_view text;
  };

  // What may stand beside a number, where the rules take it at all; each place decides which it takes.
  enum class Beside { None, Minus, Plus, Open, Close, Currency, Percent };
  struct BesideAt {
    Beside what = Beside::None;
    std::size_t length = 0;
  };
  // The one list of them: what stands at i, and its length.
  BesideAt besideAt(std::size_t i) const {
    if (std::size_t n = minusAt(s_, i)) return {Beside::Minus, n};
    if (written() && at(i) == '+') return {Beside::Plus, 1};
    if (written() && at(i) == '(') return {Beside::Open, 1};
    if (written() && at(i) == ')') return {Beside::Close, 1};
    if (std::size_t n = money() && i < s_.size() ? currencyAt(i) : 0) return {Beside::Currency, n};
    if (at(i) == '%') return {Beside::Percent, 1};
    return {};
  }

  bool money() const { return rules_.kind == FigureKind::Money && rules_.written; }
  bool written() const { return rules_.written; }
  char at(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
  std::size_t skipBlanks(std::size_t i) const {
    while (std::size_t b = blankAt(s_, i)) i += b;
    return i;
  }

  static FigureReading& refused(FigureReading& r, Refusal why) {
    r.refusal = why;
    r.value = {};
    return r;
  }

  // The separator at i, of no length where none stands there.
  Sep separatorAt(std::size_t i) const {
    const std::string_view rest = s_.substr(std::min(i, s_.size()));
    if (rest.empty()) return {};  // the end of the text, where most numbers are looked past
    const bool pointGroups = locale_.pointGroups();
    const auto sep = [&](std::size_t n, Role role) { return Sep{n, role, rest.substr(0, n)}; };
    if (!locale_.decimal.empty() && locale_.decimal != "." && locale_.decimal != "," &&
        rest.starts_with(locale_.decimal))
      return sep(locale_.decimal.size(), Role::Decimal);
    if (rest.starts_with('.')) return sep(1, pointGroups ? Role::Either : Role::Decimal);
    if (rest.starts_with(',')) {
      if (locale_.decimalComma()) return sep(1, Role::Decimal);
      return sep(1, locale_.group == "," || locale_.arabicSeparators() ? Role::Group : Role::Foreign);
    }
    if (rest.starts_with(kArabicDecimal[0])) {  // one first byte for both, which no digit has
      if (rest.starts_with(kArabicDecimal)) return sep(kArabicDecimal.size(), Role::Decimal);
      if (rest.starts_with(kArabicGroup)) return sep(kArabicGroup.size(), Role::Group);
    }
    if (std::size_t n = apostropheAt(s_, i); n && locale_.apostropheGroups()) return sep(n, Role::Group);
    if (std::size_t n = blankAt(s_, i); n && (pointGroups || locale_.blankGroup())) return sep(n, Role::Group);
    if (!locale_.group.empty() && rest.starts_with(locale_.group)) return sep(locale_.group.size(), Role::Group);
    return {};
  }

  std::size_t currencyAt(std::size_t i) const { return currencyLengthAt(s_, i, locale_); }

  // A text without a digit: blank when it holds only what may stand beside a number (so "-", "$" or "."
  // typed first reads 0), with the sign refused where the field takes none; otherwise no number.
  FigureReading withoutDigits(FigureReading& r) const {
    bool sign = false;
    for (std::size_t i = 0; i < s_.size();) {
      const auto [what, length] = besideAt(i);
      sign = sign || what == Beside::Minus || what == Beside::Open || what == Beside::Close;
      std::size_t n = length;
      if (!n) n = blankAt(s_, i);
      if (!n) n = apostropheAt(s_, i);
      if (!n && (s_[i] == '.' || s_[i] == ',')) n = 1;
      if (!n) {
        r.blank = false;
        return refused(r, Refusal::NoNumber);
      }
      i += n;
    }
    if (sign && !rules_.negatives) return refused(r, Refusal::Sign);
    return r;
  }

  // Something that is no sign or currency stands before the first digit from i on.
  FigureReading textBefore(FigureReading& r, std::size_t i) const {
    std::size_t d = s_.find_first_of("0123456789", i);
    if (d > 0 && (s_[d - 1] == '.' || s_[d - 1] == ',')) --d;
    r.before = std::string(trimBlanks(s_.substr(0, d)));
    return refused(r, Refusal::TextBefore);
  }

  // The value of the digit runs and their separators, or the refusal of a number not one figure.
  bool number(FigureReading& r, const std::vector<std::string_view>& runs, const std::vector<Sep>& seps,
              bool negative) {
    const std::size_t n = seps.size();
    // Whether the first `count` separators group the runs before them in threes.
    const auto grouped = [&](std::size_t count) {
      if (count == 0) return true;
      if (!firstGroup(runs[0])) return false;
      for (std::size_t k = 0; k < count; ++k)
        if (seps[k].role != Role::Group && seps[k].role != Role::Either) return false;
      const auto groupsOf = [&](std::size_t above) {
        if (runs[0].size() > above) return false;
        for (std::size_t k = 1; k < count; ++k)
          if (runs[k].size() != above) return false;
        return runs[count].size() == 3;
      };
      const auto secondary = static_cast<std::size_t>(locale_.secondaryGroup);
      return groupsOf(3) || (secondary != 3 && secondary > 0 && groupsOf(secondary));
    };
    // A lone separator before exactly three digits, after a first group: it may group them.
    const bool lone = n == 1 && runs[1].size() == 3 && firstGroup(runs[0]);
    // Its two readings, grouped and with decimals. It is refused even where the field takes only the
    // grouped one ("20.705" under German, an amount having no third decimal): a slip of one key
    // ("12,345" for 12,34) must not become a thousand times the amount. The note offers only what the
    // field takes.
    const auto ambiguous = [&] {
      r.grouped = decimalOf(std::string(runs[0]) + std::string(runs[1]), "", negative);
      r.point = decimalOf(runs[0], runs[1], negative);
      refused(r, Refusal::Ambiguous);
      return false;
    };

    int dec = -1;
    const auto decimals = std::count_if(seps.begin(), seps.end(), [](const Sep& s) { return s.role == Role::Decimal; });
    if (std::any_of(seps.begin(), seps.end(), [](const Sep& s) { return s.role == Role::Foreign; })) {
      if (lone) return ambiguous();
      refused(r, Refusal::Separator);
      return false;
    }
    // The separator k as a second decimal separator, after the text before it.
    const auto second = [&](std::size_t k) {
      r.before = std::string(s_.substr(0, static_cast<std::size_t>(seps[k].text.data() - s_.data())));
      r.after = std::string(seps[k].text);
      refused(r, Refusal::SecondSeparator);
      return false;
    };
    if (decimals > 1) {
      std::size_t k = 0;
      while (seps[k].role != Role::Decimal) ++k;
      for (++k; seps[k].role != Role::Decimal; ++k) {
      }
      return second(k);
    }
    if (decimals == 1) {
      const auto d = static_cast<std::size_t>(
          std::find_if(seps.begin(), seps.end(), [](const Sep& s) { return s.role == Role::Decimal; }) - seps.begin());
      if (d + 1 < n) {
        for (std::size_t k = d + 1; k < n; ++k)
          if (seps[k].role == Role::Either) return second(k);
        refused(r, Refusal::Grouping);
        return false;
      }
      if (!grouped(d)) {
        refused(r, Refusal::Grouping);
        return false;
      }
      // A decimal comma before exactly three digits, where an amount or a count takes no third decimal,
      // may as well be an English thousands comma ("$1,200").
      if (lone && seps[0].text == "," && rules_.kind != FigureKind::Rate) return ambiguous();
      dec = static_cast<int>(d);
    } else if (n > 0) {
      const bool asGroups = grouped(n);
      const bool asDecimal =
          seps[n - 1].role == Role::Either && grouped(n - 1) &&
          std::none_of(seps.begin(), seps.end() - 1, [&](const Sep& s) { return s.text == seps[n - 1].text; });
      if (asGroups && asDecimal) return ambiguous();
      if (!asGroups && !asDecimal) {
        refused(r, Refusal::Grouping);
        return false;
      }
      if (asDecimal) dec = static_cast<int>(n - 1);
    }
    if (dec >= 0) r.decimal = std::string(seps[static_cast<std::size_t>(dec)].text);
    if (dec != 0 && n > 0) r.group = std::string(seps[0].text);
    std::string whole;
    const std::size_t wholeRuns = dec < 0 ? runs.size() : static_cast<std::size_t>(dec) + 1;
    for (std::size_t k = 0; k < wholeRuns; ++k) whole += runs[k];
    r.value = decimalOf(whole, dec < 0 ? std::string_view() : runs.back(), negative);
    return true;
  }

  // A decimal over 100, its sign kept.
  static Decimal percentOf(Decimal d) {
    if (d.places + 2 <= kRatePlaces) return {d.units, d.places + 2};
    return {roundedHalfAway(d.units, powerOfTen(d.places + 2 - kRatePlaces)), kRatePlaces};
  }

  const NumberSeparators& locale_;
  const FigureRules& rules_;
  std::string_view s_;
};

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

Decimal decimalRate(double rate) {
  constexpr std::int64_t kLargest = 1000000000000000000;  // 10^18
  if (std::isnan(rate) || rate == 0.0) return {};
  if (!(std::fabs(rate) < static_cast<double>(kLargest))) return {rate < 0 ? -kLargest : kLargest, 0};
  // The shortest digits that read back as the same double, as "d.ddde-nn".
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, rate, std::chars_format::scientific).ptr;
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  const std::size_t e = text.find('e');
  std::int64_t digits = 0;
  int count = 0;
  for (char c : text.substr(0, e))
    if (isDigit(c)) {
      digits = digits * 10 + (c - '0');
      ++count;
    }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  if (rate < 0) digits = -digits;
  // The value is digits * 10^(exponent - count + 1).
  const int places = count - 1 - exponent;
  if (places <= 0) return {static_cast<std::int64_t>(digits * powerOfTen(-places)), 0};
  if (places <= kRatePlaces) return {digits, places};
  const int drop = places - kRatePlaces;
  if (drop > 30) return {};
  return {roundedHalfAway(digits, powerOfTen(drop)), kRatePlaces};
}

double storedRate(Decimal rate) {
  // from_chars gives the double nearest to the decimal written, whatever the process's locale.
  const std::string text = std::to_string(rate.units) + "e-" + std::to_string(rate.places);
  double v = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v + 0.0;  // "-0" is stored as 0
}

std::int64_t timesRate(std::int64_t n, Decimal rate) {
  const CommonScale k = commonScale(rate, {});
  return heldQuotient(__int128{n} * k.a, k.one);
}

IncludedSplit splitIncluded(std::int64_t cents, Decimal r1, Decimal r2) {
  const CommonScale k = commonScale(r1, r2);
  const __int128 divisor = k.one + k.a + k.b;
  return {heldQuotient(__int128{cents} * k.one, divisor), heldQuotient(__int128{cents} * k.a, divisor),
          heldQuotient(__int128{cents} * k.b, divisor)};
}

bool NumberSeparators::arabicSeparators() const { return decimal == kArabicDecimal; }

bool NumberSeparators::blankGroup() const { return !group.empty() && isBlank(group); }

bool NumberSeparators::apostropheGroups() const {
  const auto apostrophe = [](std::string_view g) { return !g.empty() && apostropheAt(g, 0) == g.size(); };
  return apostrophe(group) || apostrophe(countryGroup);
}

NumberSeparators heldSeparators(const NumberSeparators& locale) {
  NumberSeparators held = locale;
  if (!macRomanHolds(held.decimal)) held.decimal = ".";
  if (held.group == "\xE2\x80\xAF" || held.group == "\xE2\x80\x89") held.group = "\xC2\xA0";
  if (!macRomanHolds(held.group) || held.group == held.decimal) held.group = held.decimal == "," ? "." : ",";
  return held;
}

const std::vector<std::string_view> kCurrencySigns = {
    "$", "\u20AC", "\u00A3", "\u00A5", "\uFFE5", "\u20B9", "\u20BD", "\u20A9", "\u20AA", "\u20BA", "\u20AB", "\u20B1",
    "\u20B4", "US$", "C$", "CA$", "A$", "AU$", "NZ$", "HK$", "R$", "\u5186", "\u5143", "z\u0142", "kr", "K\u010D", "Ft",
    "lei", "Rs", "\u20A8",
    // Abbreviations as people type them where their locale's own sign is another: Indian rupees, Swiss
    // francs, Egyptian pounds (without the right-to-left mark the locale's data writes after them).
    "Rs.", "Fr.", "Fr", "SFr.", "\u062C.\u0645.", "\u062C.\u0645"};
const std::vector<std::string_view> kCurrencyCodes = {
    "USD", "EUR", "GBP", "CAD", "AUD", "NZD", "CHF", "JPY", "CNY", "HKD", "SGD", "SEK", "NOK", "DKK", "ISK", "PLN",
    "CZK", "HUF", "RON", "BGN", "TRY", "RUB", "UAH", "INR", "ZAR", "MXN", "BRL", "ARS", "KRW", "ILS", "THB"};

std::int64_t FigureReading::cents() const {
  if (value.places > 2) return heldQuotient(value.units, powerOfTen(value.places - 2));
  return heldQuotient(__int128{value.units} * powerOfTen(2 - value.places), 1);
}

std::int64_t FigureReading::whole() const { return heldQuotient(value.units, powerOfTen(value.places)); }

bool FigureReading::fraction() const {
  return value.places > 0 && value.units % static_cast<std::int64_t>(powerOfTen(value.places)) != 0;
}

namespace {

// The value of a digit of the scripts whose locales write their own (Arabic-Indic, Persian, Devanagari and
// the other Indic scripts, Thai, Lao, Myanmar, Khmer), each run of ten from its zero; -1 for any other.
int localeDigit(std::uint32_t cp) {
  static constexpr std::uint32_t kZeros[] = {0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                                             0x0C66, 0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x1040, 0x17E0};
  if (cp < kZeros[0] || cp > 0x17E9) return -1;
  for (std::uint32_t zero : kZeros)
    if (cp >= zero && cp <= zero + 9) return static_cast<int>(cp - zero);
  return -1;
}

// The dashes keyboards and word processors write for a minus: the hyphens and dashes U+2010 to U+2015, the
// minus sign, and their small and full-width forms.
bool minusSign(std::uint32_t cp) {
  return (cp >= 0x2010 && cp <= 0x2015) || cp == 0x2212 || cp == 0xFE58 || cp == 0xFE63 || cp == 0xFF0D;
}

// Whether text has a byte outside ASCII, which figureForm may change.
bool beyondAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

namespace {

// figureForm, or with held the form a record holds a figure in: the narrow spaces as the no-break space,
// the Arabic separators as held's, what else is no ASCII (a currency sign) kept.
std::string formOf(std::string_view text, const NumberSeparators* held) {
  if (!beyondAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    const std::size_t n = decodeUtf8(text, i, cp);
    if (n == 0) {
      out += text[i++];
      continue;
    }
    if (cp >= 0xFF01 && cp <= 0xFF5E &&
        (std::isdigit(static_cast<int>(cp - 0xFEE0)) || cp == 0xFF0B || cp == 0xFF0C || cp == 0xFF0E || cp == 0xFF05))
      out += static_cast<char>(cp - 0xFEE0);  // "０".."９" and "＋，．％"
    else if (minusSign(cp))
      out += '-';
    else if (cp == 0xFF08 || cp == 0xFF09)  // full-width parentheses, as a Japanese input method types them
      out += cp == 0xFF08 ? '(' : ')';
    else if (const int digit = localeDigit(cp); digit >= 0)
      out += static_cast<char>('0' + digit);
    else if (cp == 0x3000)
      out += ' ';
    else if (held && (cp == 0x202F || cp == 0x2009 || cp == 0x2007))
      out += "\u00A0";
    else if (held && (cp == 0x066B || cp == 0x066C))
      out += cp == 0x066B ? held->decimal : held->group;
    else if (cp != 0x200E && cp != 0x200F && cp != 0x061C)  // direction marks show nothing
      out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::string figureForm(std::string_view text) { return formOf(text, nullptr); }

std::string heldFigureForm(std::string_view text, const NumberSeparators& locale) {
  const NumberSeparators held = heldSeparators(locale);
  return formOf(text, &held);
}

std::string asciiDigits(std::string_view text) {
  if (!beyondAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    std::size_t n = decodeUtf8(text, i, cp);
    if (n == 0) n = 1;
    const int digit = cp >= 0xFF10 && cp <= 0xFF19 ? static_cast<int>(cp - 0xFF10) : localeDigit(cp);
    if (digit >= 0)
      out += static_cast<char>('0' + digit);
    else
      out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

FigureReading readFigure(std::string_view text, const NumberSeparators& locale, const FigureRules& rules) {
  // Full-width digits and their kin are how people type; the program's own form has none.
  if (rules.written && beyondAscii(text)) {
    const std::string form = figureForm(text);
    return FigureParser(form, locale, rules).read();
  }
  return FigureParser(text, locale, rules).read();
}

std::optional<std::int64_t> readWholeNumber(std::string_view text, const WholeNumberRules& rules) {
  // Digits alone, as a file or a field mostly holds them, read at once: the parser gives them the same value.
  if (!text.empty() && text.size() <= 15 && std::all_of(text.begin(), text.end(), isDigit)) {
    std::int64_t n = 0;
    for (char c : text) n = n * 10 + (c - '0');
    return n;
  }
  const FigureRules whole{.kind = FigureKind::Whole, .negatives = rules.negatives, .written = false};
  const FigureReading r = readFigure(text, kProgramSeparators, whole);
  if (!r.ok() || r.blank || !r.group.empty() || (!r.decimal.empty() && !rules.dropFraction)) return std::nullopt;
  // The whole part from its own digits, so one too long for the figure reader (which holds it at its
  // limit) is refused, never read as another number; beyond 18 digits no field holds it.
  std::string_view digits = trimBlanks(text);
  digits.remove_prefix(std::min(digits.find_first_of("0123456789"), digits.size()));
  digits = digits.substr(0, std::min(digits.find_first_not_of("0123456789"), digits.size()));
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  if (digits.size() > 18) return std::nullopt;
  std::int64_t n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  // Towards zero, as integer division goes.
  return r.value.units < 0 ? -n : n;
}

bool couldBeFigure(std::string_view text, const NumberSeparators& locale, const FigureRules& rules) {
  if (readFigure(text, locale, rules).ok()) return true;
  // What more typing can add: the rest of a currency sign or code begun, digits that fill a group,
  // decimals, the closing parenthesis. Text that none of them makes one figure never becomes one.
  std::vector<std::string> rests{""};
  if (rules.kind == FigureKind::Money && rules.written) {
    const auto begun = [&](std::string_view token) {
      for (std::size_t k = 1; k < token.size() && k <= text.size(); ++k)
        if (SameNoCase(text.substr(text.size() - k), token.substr(0, k))) rests.emplace_back(token.substr(k));
    };
    for (std::string_view sign : kCurrencySigns) begun(sign);
    for (std::string_view code : kCurrencyCodes) begun(code);
    begun(locale.currencySymbol);
    begun(locale.currencyCode);
  }
  const std::string decimals[] = {"", locale.decimal + "0", ".0"};
  for (const std::string& rest : rests)
    for (std::string_view digits : {"", "0", "00", "000"})
      for (const std::string& decimal : decimals)
        for (std::string_view close : {"", ")"})
          if (readFigure(std::string(text) + rest + std::string(digits) + decimal + std::string(close), locale, rules)
                  .ok())
            return true;
  return false;
}

bool couldHoldFigure(std::string_view typed, const NumberSeparators& locale, const FigureRules& rules) {
  const std::string form = rules.written && beyondAscii(typed) ? figureForm(typed) : std::string();
  const std::string_view text = form.empty() ? typed : form;
  const bool currencies = rules.kind == FigureKind::Money && rules.written;
  // The length of what a figure is written with at i: a digit, a separator, a blank, a sign.
  const auto figureAt = [&](std::size_t i) -> std::size_t {
    const char c = text[i];
    if (isDigit(c) || c == '.' || c == ',') return 1;
    if (rules.written && (c == '(' || c == ')' || c == '+')) return 1;
    if (c == '%' && rules.kind == FigureKind::Rate && rules.percent) return 1;
    if (std::size_t n = blankAt(text, i) + apostropheAt(text, i) + minusAt(text, i)) return n;
    for (const std::string* sep : {&locale.decimal, &locale.group, &locale.countryGroup})
      if (!sep->empty() && text.substr(i).starts_with(*sep)) return sep->size();
    return oneOfAt(text, i, {kArabicDecimal, kArabicGroup});
  };
  // A run of anything else is the beginning of a currency sign or code.
  const auto begins = [&](std::string_view run) {
    const auto begun = [&](std::string_view token) {
      return run.size() <= token.size() && SameNoCase(run, token.substr(0, run.size()));
    };
    return std::any_of(kCurrencySigns.begin(), kCurrencySigns.end(), begun) ||
           std::any_of(kCurrencyCodes.begin(), kCurrencyCodes.end(), begun) || begun(locale.currencySymbol) ||
           begun(locale.currencyCode);
  };
  for (std::size_t i = 0; i < text.size();) {
    if (std::size_t n = figureAt(i)) {
      i += n;
      continue;
    }
    // A sign written with points ("Fr.", "ج.م."), whole where the figure goes on after it, or begun up to
    // the end; "zło" is no "zł".
    if (currencies) {
      if (std::size_t n = currencyLengthAt(text, i, locale); n && (i + n == text.size() || figureAt(i + n))) {
        i += n;
        continue;
      }
      if (begins(text.substr(i))) return true;
    }
    const std::size_t start = i;
    while (i < text.size() && !figureAt(i)) ++i;
    if (!currencies || !begins(text.substr(start, i - start))) return false;
  }
  return true;
}

std::size_t figureLength(std::string_view typed, const NumberSeparators& locale, const FigureRules& rules) {
  const std::string form = rules.written && beyondAscii(typed) ? figureForm(typed) : std::string();
  std::string_view s = trimBlanks(form.empty() ? typed : form);
  if (rules.kind == FigureKind::Money && rules.written && !s.empty()) {
    if (!isDigit(s[0]))
      if (const std::size_t n = currencyLengthAt(s, 0, locale)) s = trimBlanks(s.substr(n));
    // A sign or code after the number, whole or begun: what follows its last digit or blank.
    const std::size_t last = s.find_last_of("0123456789 ");
    std::size_t i = last == std::string_view::npos ? 0 : last + 1;
    while (std::size_t b = blankAt(s, i)) i += b;  // a no-break space before it
    const std::string_view rest = s.substr(i);
    const auto begun = [&](std::string_view t) {
      return t.size() > rest.size() && SameNoCase(t.substr(0, rest.size()), rest);
    };
    if (i > 0 && !rest.empty() &&
        (currencyLengthAt(s, i, locale) == rest.size() ||
         std::any_of(kCurrencySigns.begin(), kCurrencySigns.end(), begun) ||
         std::any_of(kCurrencyCodes.begin(), kCurrencyCodes.end(), begun) || begun(locale.currencySymbol) ||
         begun(locale.currencyCode)))
      s = trimBlanks(s.substr(0, i));
  }
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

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

FigureReading readTypedFigure(std::string_view text, const FigureRules& rules) {
  return readFigure(text, host().numberSeparators(), rules);
}

FigureReading readStoredFigure(std::string_view text, const FigureRules& rules) {
  FigureReading r = readTypedFigure(text, rules);
  if (r.ok()) return r;
  static const NumberSeparators kNotations[] = {
      {.decimal = ".", .group = ",", .secondaryGroup = 2},
      {.decimal = ",", .group = "."},
      {.decimal = ".", .group = "'", .countryGroup = "\u2019"},
  };
  for (const NumberSeparators& notation : kNotations)
    if (FigureReading other = readFigure(text, notation, rules); other.ok()) return other;
  return r;
}

std::string typedFigureMessage(std::string_view field, std::string_view text, const FigureReading& r,
                               const FigureRules& rules) {
  return figureMessage(field, text, r, host().numberSeparators(), rules);
}

namespace {

// Cents grouped and with their two decimals, appended to out.
void appendCents(std::string& out, std::int64_t cents, std::string_view decimal, std::string_view group) {
  // The size as unsigned, so the most negative figure has one too.
  std::uint64_t n = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  std::array<char, 160> buf;
  char* p = buf.data() + buf.size();
  const auto put = [&p](std::string_view s) {
    p -= s.size();
    std::memcpy(p, s.data(), s.size());
  };
  *--p = static_cast<char>('0' + n % 10);
  n /= 10;
  *--p = static_cast<char>('0' + n % 10);
  n /= 10;
  put(decimal.substr(0, 8));
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) put(group.substr(0, 8));
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
    ++digits;
  } while (n > 0);
  if (cents < 0) *--p = '-';
  out.append(p, static_cast<std::size_t>(buf.data() + buf.size() - p));
}

}  // namespace

std::string plainCentsText(std::int64_t cents, std::string_view decimal) {
  return groupedCentsText(cents, decimal, "");
}

std::string groupedCentsText(std::int64_t cents, std::string_view decimal, std::string_view group) {
  std::string out;
  appendCents(out, cents, decimal, group);
  return out;
}

std::string decimalText(Decimal d, std::string_view decimal, std::int32_t minPlaces) {
  const std::uint64_t size =
      d.units < 0 ? 0 - static_cast<std::uint64_t>(d.units) : static_cast<std::uint64_t>(d.units);
  std::string digits = std::to_string(size);
  const std::size_t places = static_cast<std::size_t>(std::max(d.places, 0));
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string out = d.units < 0 ? "-" : "";
  out += digits.substr(0, digits.size() - places);
  std::string frac = digits.substr(digits.size() - places);
  if (frac.size() < static_cast<std::size_t>(std::max(minPlaces, 0)))
    frac.append(static_cast<std::size_t>(minPlaces) - frac.size(), '0');
  if (!frac.empty()) out += std::string(decimal) + frac;
  return out;
}

}  // namespace lq

namespace LQM {

std::string getfps(std::int64_t cents) { return getfpss(cents, 0); }

std::string getfpss(std::int64_t cents, std::int32_t w) {
  std::string s;
  appendfpss(s, cents, w);
  return s;
}

void appendfpss(std::string& out, std::int64_t cents, std::int32_t w) {
  const std::size_t start = out.size();
  lq::appendCents(out, cents, ".", ",");
  const std::size_t len = out.size() - start;
  if (w > 0 && len < static_cast<std::size_t>(w)) out.insert(start, static_cast<std::size_t>(w) - len, ' ');
}

void appendMoneyColumn(std::string& out, std::int64_t cents, std::int32_t w) {
  const std::size_t start = out.size();
  appendfpss(out, cents, w);
  if (w <= 0 || out.size() - start <= static_cast<std::size_t>(w)) return;
  out.resize(start);
  appendpaddedbefore(out, cents < 0 ? "-" + std::string(kTooLargeMark) : std::string(kTooLargeMark), w);
}

}  // namespace LQM
