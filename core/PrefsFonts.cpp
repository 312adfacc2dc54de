/*
 * Turns the font dialog's size texts and font names into values the preferences record can hold.
 * Sizes pass through fontSizeOf both when firstBadFontSize looks for a refused field and when
 * storeFontPrefs writes, so the two cannot disagree. The list of fonts is filtered through
 * storableFontName, then fontRowFor decides whether the default font must be added.
 */
#include "core/PrefsFonts.h"

#include <optional>

#include "core/MacRoman.h"
#include "core/TextFormat.h"

namespace LQM {

const std::array<const char*, kListFontSizes> kFontSizeCaptions = {
    "Monthly List (Displayed):",        "Monthly List (Printed):",         "Accounts List (Displayed):",
    "Accounts List (Printed):",         "Bottom Line Report (Displayed):", "Bottom Line Report (Printed):",
    "Reports/Search List (Displayed):", "Reports/Search List (Printed):",  "Invoice Data Fields (Printed):",
};

namespace {

// The size a field's text reads as, or nothing when it is out of range. The text is read as the
// number at its start, so a program-set text that the field's mask would not take is checked too.
std::optional<std::int32_t> fontSizeOf(const std::string& text) {
  const double v = lq::Val(text);
  // The limits are tested before the fraction is dropped, so a value just above kMaxFontSize is
  // refused instead of being cut down to it.
  if (v < kMinFontSize || v > kMaxFontSize) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

}  // namespace

FontSizeTexts fontSizeTexts(const ThePrefsStruct& p) {
  FontSizeTexts out;
  for (int i = 0; i < kListFontSizes; ++i) out[i] = std::to_string((p.*kFontSizeFields[i].get)());
  return out;
}

FontSizeTexts defaultFontSizeTexts() { return fontSizeTexts(defaultprefs()); }

int firstBadFontSize(const FontSizeTexts& texts) {
  for (int i = 0; i < kListFontSizes; ++i)
    if (!fontSizeOf(texts[i])) return i;
  return -1;
}

bool storableFontName(const std::string& name) {
  // Width is counted in MacRoman bytes, so an accented letter of two UTF-8 bytes takes one;
  // converting back catches characters that MacRoman cannot hold.
  const std::string stored = lq::toMacRoman(name);
  return !name.empty() && stored.size() <= ThePrefsStruct::kFontNameWidth && lq::fromMacRoman(stored) == name;
}

std::vector<std::string> choosableFonts(const std::vector<std::string>& installed,
                                        const std::function<bool(const std::string&)>& fixedpitch) {
  std::vector<std::string> out;
  for (const std::string& f : installed)
    if (storableFontName(f) && fixedpitch(f)) out.push_back(f);
  // The match ignores letter case, so an installed copy spelled in another case is not listed
  // twice.
  if (fontRowFor(out, kDefaultFixedWidthFont) == -1) {
    auto at = out.begin();
    while (at != out.end() && lq::CompareNoCase(*at, kDefaultFixedWidthFont) <= 0) ++at;
    out.insert(at, kDefaultFixedWidthFont);
  }
  return out;
}

std::string proportionalFontNote(const std::string& name) {
  return "\"" + name + "\", chosen earlier, is not a fixed-width font: its letters differ in width, so the " +
         "columns of the lists and reports would not line up. They use " + kDefaultFixedWidthFont +
         " until you choose a fixed-width font above.";
}

int fontRowFor(const std::vector<std::string>& fonts, const std::string& name) {
  int row = -1;
  for (int i = 0; i < static_cast<int>(fonts.size()); ++i)
    if (lq::CompareNoCase(fonts[static_cast<std::size_t>(i)], name) == 0) row = i;
  return row;
}

bool storeFontPrefs(ThePrefsStruct& p, const std::string& fontname, const FontSizeTexts& texts) {
  // All sizes are checked before the first write, which keeps a refused set from being half stored
  // and makes each dereference below valid.
  if (firstBadFontSize(texts) != -1) return false;
  p.setFixedWidthFontName(fontname);
  for (int i = 0; i < kListFontSizes; ++i) (p.*kFontSizeFields[i].set)(*fontSizeOf(texts[i]));
  return true;
}

}  // namespace LQM
