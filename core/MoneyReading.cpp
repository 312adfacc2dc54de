#include <algorithm>
#include <vector>

#include "core/Host.h"
#include "core/MoneyParts.h"
#include "core/TextFormat.h"

namespace lq {

namespace {

// Whether d, its zeros past the cents left out, has two decimals at most, as an amount does.
bool moneyPlaces(Decimal d) {
  while (d.places > 2 && d.units % 10 == 0) d = {d.units / 10, d.places - 1};
  return d.places <= 2;
}

}  // namespace

bool takesReading(Decimal d, const FigureRules& rules) {
  switch (rules.kind) {
    case FigureKind::Money: return moneyPlaces(d);
    case FigureKind::Whole: return d.units % powerOfTen(d.places) == 0;
    case FigureKind::Rate: break;
  }
  return true;
}

namespace {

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
    std::size_t noCents = 0;  // where the dash of a figure without cents stands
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
        // A dash straight after the decimal separator stands for no cents, as prices are written
        // ("49,–", "Fr. 12.–"): never a minus.
        if (const std::size_t dash = written() ? minusAt(s_, i) : 0) {
          noCents = i;
          i += dash;
        }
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
      } else if (what == Beside::Minus && written() && !minus && !paren && !noCents) {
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

    if (noCents && rules_.kind != FigureKind::Money) {
      r.after = std::string(trimBlanks(s_.substr(noCents)));
      return refused(r, Refusal::TextAfter);
    }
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

    // A thousands separator out of place, named as it was written: the first that is not the decimal one.
    const auto outOfPlace = [&] {
      const auto k = std::find_if(seps.begin(), seps.end(), [](const Sep& s) { return s.role != Role::Decimal; });
      r.group = std::string((k == seps.end() ? seps.front() : *k).text);
      refused(r, Refusal::Grouping);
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
        return outOfPlace();
      }
      if (!grouped(d)) {
        return outOfPlace();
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
        return outOfPlace();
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

}  // namespace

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

}  // namespace lq
