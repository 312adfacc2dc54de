/*
 * Reads and writes the preferences record as raw bytes at fixed offsets, and keeps the shared
 * record ps usable. Two tables pair each font field's getter and setter with its default;
 * defaultprefs and sanitizetheprefs both walk them, so a row added there is covered by both.
 * checktheprefs looks at the version alone and replaces the whole record when it differs, while
 * sanitizetheprefs repairs single values and leaves the rest as the user set them.
 */
#include "core/Prefs.h"

#include <algorithm>

#include "core/Host.h"
#include "core/LQM.h"
#include "core/MacRoman.h"
#include "core/RecordFields.h"

namespace {

// Each placement takes 16 bytes, four 32-bit numbers, and the enum's value is its position in the
// record: CheckWindow is 16, so it starts at 54 + 256 = 310. Reordering PrefWindow would make
// stored placements belong to other windows.
constexpr std::size_t placementOffset(lq::PrefWindow w) {
  return ThePrefsStruct::kPlacementsOffset + 16 * static_cast<std::size_t>(w);
}

}  // namespace

lq::Placement ThePrefsStruct::placement(lq::PrefWindow w) const {
  const std::uint8_t* p = bytes_.data() + placementOffset(w);
  return {lq::getI32(p), lq::getI32(p + 4), lq::getI32(p + 8), lq::getI32(p + 12)};
}

// The order left, top, width, height must match placement() and the single-field accessors, which
// read the same bytes.
void ThePrefsStruct::setPlacement(lq::PrefWindow w, const lq::Placement& v) {
  std::uint8_t* p = bytes_.data() + placementOffset(w);
  lq::setI32(p, v.left);
  lq::setI32(p + 4, v.top);
  lq::setI32(p + 8, v.width);
  lq::setI32(p + 12, v.height);
}

std::string ThePrefsStruct::StringValue(bool) const {
  // The size is passed explicitly because the record holds zero bytes, at which a plain C string
  // would end.
  return std::string(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
}

void ThePrefsStruct::StringValue(bool, std::string_view image) {
  // Zeroed first, or an image shorter than the record would leave the previous record's bytes
  // after its end.
  bytes_.fill(0);
  std::copy_n(image.begin(), std::min(image.size(), kSize), bytes_.begin());
}

// Font names are fixed-width MacRoman text fields, like every text field of a record.
std::string ThePrefsStruct::getText(std::size_t offset) const {
  return lq::fromMacRoman(lq::getFixedText(bytes_.data() + offset, kFontNameWidth));
}

void ThePrefsStruct::setText(std::size_t offset, std::string_view utf8) {
  // Converted before it is stored, because the field's width counts MacRoman bytes, not UTF-8
  // ones.
  lq::setFixedText(bytes_.data() + offset, kFontNameWidth, lq::toMacRoman(utf8));
}

namespace LQM {

namespace {

constexpr const char* kDefaultInvoiceCaptionFont = "Helvetica";

// Member pointers let one loop read, test and reset every font name without naming the fields.
struct FontNameField {
  std::string (ThePrefsStruct::*get)() const;
  void (ThePrefsStruct::*set)(std::string_view);
  const char* byDefault;
};
constexpr FontNameField kFontNames[] = {
    {&ThePrefsStruct::FixedWidthFontName, &ThePrefsStruct::setFixedWidthFontName, kDefaultFixedWidthFont},
    {&ThePrefsStruct::InvoiceFieldNamePrintFont, &ThePrefsStruct::setInvoiceFieldNamePrintFont,
     kDefaultInvoiceCaptionFont},
    {&ThePrefsStruct::CheckPrintFontName, &ThePrefsStruct::setCheckPrintFontName, kDefaultFixedWidthFont},
};

}  // namespace

// Each default must itself lie within kMinFontSize to kMaxFontSize, since sanitizetheprefs stores
// it without a further test; these run from 8 to 15 within 5 to 24.
const std::array<FontSizeField, 11> kFontSizeFields = {{
    {&ThePrefsStruct::MonthlyListFontSize, &ThePrefsStruct::setMonthlyListFontSize, 15},
    {&ThePrefsStruct::MonthlyListPrintFontSize, &ThePrefsStruct::setMonthlyListPrintFontSize, 8},
    {&ThePrefsStruct::AccountsListFontSize, &ThePrefsStruct::setAccountsListFontSize, 15},
    {&ThePrefsStruct::AccountsListPrintFontSize, &ThePrefsStruct::setAccountsListPrintFontSize, 9},
    {&ThePrefsStruct::BottomLineFontSize, &ThePrefsStruct::setBottomLineFontSize, 15},
    {&ThePrefsStruct::BottomLinePrintFontSize, &ThePrefsStruct::setBottomLinePrintFontSize, 12},
    {&ThePrefsStruct::ReportsListFontSize, &ThePrefsStruct::setReportsListFontSize, 15},
    {&ThePrefsStruct::ReportsListPrintFontSize, &ThePrefsStruct::setReportsListPrintFontSize, 8},
    {&ThePrefsStruct::InvoiceDataPrintFontSize, &ThePrefsStruct::setInvoiceDataPrintFontSize, 15},
    {&ThePrefsStruct::InvoiceFieldNamePrintFontSize, &ThePrefsStruct::setInvoiceFieldNamePrintFontSize, 15},
    {&ThePrefsStruct::CheckPrintFontSize, &ThePrefsStruct::setCheckPrintFontSize, 12},
}};

// Builds a separate record, so the defaults can be offered without touching ps.
ThePrefsStruct defaultprefs() {
  ThePrefsStruct d;  // every field not named below is 0
  d.setPrefsVersion(ThePrefsStruct::kVersion);
  d.setSoundEffects(1);
  d.setShowHelpAtStart(1);
  for (const auto& f : kFontSizeFields) (d.*f.set)(f.byDefault);
  for (const auto& f : kFontNames) (d.*f.set)(f.byDefault);
  return d;
}

void inittheprefs() { ps = defaultprefs(); }

bool checktheprefs() {
  // Only an exact match passes, so a record of a higher version is replaced as well.
  if (ps.PrefsVersion() == ThePrefsStruct::kVersion) return true;
  inittheprefs();
  lq::host().beep();
  return false;
}

void sanitizetheprefs() {
  // Each of these selects an entry of a fixed list of choices.
  if (ps.DefaultDayMode() < 0 || ps.DefaultDayMode() > 2) ps.setDefaultDayMode(0);
  // The field is an unsigned byte, so only the upper end needs a test.
  if (ps.DDMMDateFormat() > 1) ps.setDDMMDateFormat(0);
  if (ps.SortNewItemsBy() < 0 || ps.SortNewItemsBy() > 6) ps.setSortNewItemsBy(0);
  for (const auto& f : kFontSizeFields) {
    std::int32_t v = (ps.*f.get)();
    if (v < kMinFontSize || v > kMaxFontSize) (ps.*f.set)(f.byDefault);
  }
  for (const auto& f : kFontNames) {
    if ((ps.*f.get)().empty()) (ps.*f.set)(f.byDefault);
  }
  for (int w = 0; w < lq::kPrefWindowCount; ++w) {
    const auto which = static_cast<lq::PrefWindow>(w);
    ps.setPlacement(which, saneplacement(ps.placement(which)));
  }
}

lq::Placement saneplacement(const lq::Placement& p) {
  // A size no window takes is nothing stored: the window opens at its layout's size instead.
  if (!p.stored() || p.width < 0 || p.height <= 0) return {};
  // Negative offsets are kept, only limited: left -20000 becomes -16384, and width 9000 becomes
  // 8192.
  return {std::clamp(p.left, -kMaxPlacementOffset, kMaxPlacementOffset),
          std::clamp(p.top, -kMaxPlacementOffset, kMaxPlacementOffset), std::min(p.width, kMaxPlacementSize),
          std::min(p.height, kMaxPlacementSize)};
}

void zerowindowprefs() {
  for (int w = 0; w < lq::kPrefWindowCount; ++w) ps.setPlacement(static_cast<lq::PrefWindow>(w), {});
}

void dorestorewindows() {
  zerowindowprefs();
  // Set before quit() is called, so the flag already stands while the program shuts down.
  zerotheprefsflag = true;
  lq::host().quit();
}

}  // namespace LQM
