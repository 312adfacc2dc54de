// The text and number readers every reader above builds on: numbers from text, figures as a locale
// writes them, masks, MacRoman and UTF-8, lines and fields.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Harness.h"
#include "core/FileReading.h"
#include "core/MacRoman.h"
#include "core/Money.h"
#include "core/TextFormat.h"

namespace lqfuzz {
namespace {

// The number a mask's text stands for, its group commas left out.
double maskedValue(std::string_view text) {
  std::string t(text);
  std::erase(t, ',');
  return lq::Val(t);
}

void checkNumber(std::string_view text) {
  const double v = lq::Val(text);
  check(std::isfinite(v), "a number read from text is finite");
  check(lq::Val(lq::Str(v)) == v, "a number's text reads back as the number");
  for (const char* mask : {"-###,##0.00", "-###,##0", "000", "00", "999990.00", "+0.0000"})
    check(maskedValue(lq::Format(v, mask)) == maskedValue(lq::Format(maskedValue(lq::Format(v, mask)), mask)),
          "a formatted number formats again as itself");
}

// A figure as English, German, Swiss German and the program itself write it, of every kind: a
// refusal says why, a figure may be typed, and an amount written back reads as the same cents.
void checkFigure(std::string_view text) {
  if (text.size() > 64) return;  // no field holds more
  const lq::NumberSeparators locales[] = {
      lq::kProgramSeparators, {",", ".", "\u20AC", "EUR"}, {".", "\u2019", "CHF", "CHF"}, {",", "\u202F", "", ""}};
  for (const lq::NumberSeparators& locale : locales)
    for (const lq::FigureRules& rules :
         {lq::kSignedMoneyFigure, lq::kMoneyFigure, lq::kTaxRateFigure, lq::kWholeFigure}) {
      const lq::FigureReading r = lq::readFigure(text, locale, rules);
      check(r.ok() == lq::figureNote(text, r, locale, rules).empty(), "a figure refused says why, and only then");
      if (!r.ok()) continue;
      check(lq::couldBeFigure(text, locale, rules), "a figure may be typed");
      const std::int64_t cents = r.cents();
      if (rules.kind != lq::FigureKind::Money || cents <= -lq::kCentsLimit || cents >= lq::kCentsLimit) continue;
      const lq::FigureReading back = lq::readFigure(lq::plainCentsText(cents, locale.decimal), locale, rules);
      check(back.ok() && back.cents() == cents, "an amount written back reads as the same cents");
    }
}

void checkEncodings(std::string_view bytes) {
  const std::string text = lq::utf8FromExternalText(bytes);
  check(lq::isValidUtf8(text), "outside text becomes valid UTF-8");
  check(lq::toMacRoman(lq::fromMacRoman(bytes)) == bytes, "MacRoman bytes survive a trip through UTF-8");
  const std::string stored = lq::toMacRoman(text);
  check(lq::fromMacRoman(stored).size() >= stored.size(), "every stored byte is one character");
  check(lq::macRomanHolds(text) == (lq::fromMacRoman(stored) == text), "MacRoman holds the texts it keeps whole");
  const std::string line = lq::oneLineText(text);
  check(line.find_first_of("\r\n\t") == std::string::npos, "a one-line text holds no line break or tab");
  check(lq::oneLineText(line) == line, "a one-line text stays as it is");
  for (const std::string& changed : {lq::Lowercase(text), lq::Uppercase(text)})
    check(lq::isValidUtf8(changed), "a change of case keeps UTF-8 whole");
  check(lq::CompareNoCase(text, lq::Uppercase(text)) == 0, "a text equals its capitals without regard to case");
}

void checkLines(std::string_view text) {
  for (const std::string& line : lq::splitLines(text))
    check(line.find_first_of("\r\n") == std::string::npos, "a line holds no line break");
  const std::vector<std::string> fields = lq::SplitFields(text, "\t");
  std::string rejoined = fields.front();
  for (std::size_t k = 1; k < fields.size(); ++k) rejoined += "\t" + fields[k];
  check(rejoined == text, "fields joined again are the text");
  const std::string trimmed = lq::Trim(text);
  check(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '), "a trimmed text has no blank ends");
  const int at = lq::InStrNoCase(text, trimmed);
  check(at >= 0 && static_cast<std::size_t>(at) <= text.size(), "a position is within the text");
}

// The input is a text and, after its first line break, a mask for the number the text reads as.
void readText(std::string_view input) {
  const std::size_t cut = input.find('\n');
  const std::string_view text = input.substr(0, cut);
  checkNumber(text);
  checkFigure(text);
  checkEncodings(input);
  checkLines(input);
  if (cut != std::string_view::npos) lq::Format(maskedValue(text), input.substr(cut + 1));
}

const Register text{{"text", 4096,
                     [] {
                       return std::vector<std::string>{"1,234.56\n-###,##0.00",
                                                       "  -0.0875e+2 and more\n+0.0000",
                                                       "1e308\n000",
                                                       "9007199254740993\n\\-#,##0.00\\%",
                                                       "Café crème\r\nsecond line\rthird\tfield",
                                                       lq::toMacRoman("Café, naïve, Œuvre"),
                                                       ".5\n99",
                                                       "-\n-",
                                                       "1,23,456.7e-3\n#,##0"};
                     },
                     readText}};

}  // namespace
}  // namespace lqfuzz
