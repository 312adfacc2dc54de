#pragma once
// The user's own settings: one fixed 466-byte record, stored apart from the document in the
// preferences file. Every field sits at a fixed offset (the record is packed, little-endian);
// the offsets are the file format.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace lq {

// A window's stored position and size, as the window system reports them. A width of 0 means
// that nothing is stored and the window keeps its layout's position and size.
struct Placement {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  bool stored() const { return width != 0; }
  bool operator==(const Placement&) const = default;
};

// The windows whose placement the preferences keep, in record order.
enum class PrefWindow {
  HelpWindow,
  ReportsWindow,
  MonthlyWindow,
  EnterWindow,
  AccountsWindow,
  BottomLineWindow,
  PrefWindow,
  AboutWindow,
  InvoiceInfoDialog,
  InvoiceWindow,
  CompanyInfoDialog,
  FindWindow,
  MileageSettingsDialog,
  MileageDialog,
  InvoiceShadingDialog,
  PrintInterimDialog,
  CheckWindow,
};
inline constexpr int kPrefWindowCount = 17;

}  // namespace lq

// Scalar fields: a getter named as the field and a setter "set" + name.
#define LQ_PREFS_I32(name, offset)                                           \
  std::int32_t name() const { return lq::getI32(bytes_.data() + (offset)); } \
  void set##name(std::int32_t v) { lq::setI32(bytes_.data() + (offset), v); }
#define LQ_PREFS_BYTE(name, offset)                      \
  std::uint8_t name() const { return bytes_[(offset)]; } \
  void set##name(std::uint8_t v) { bytes_[(offset)] = v; }
#define LQ_PREFS_TEXT(name, offset)                      \
  std::string name() const { return getText((offset)); } \
  void set##name(std::string_view v) { setText((offset), v); }
#define LQ_PREFS_PLACEMENT(cls, offset)  \
  LQ_PREFS_I32(cls##Left, (offset))      \
  LQ_PREFS_I32(cls##Top, (offset) + 4)   \
  LQ_PREFS_I32(cls##Width, (offset) + 8) \
  LQ_PREFS_I32(cls##Height, (offset) + 12)

class ThePrefsStruct {
 public:
  static constexpr std::size_t kSize = 466;
  static constexpr std::int32_t kVersion = 24;
  static constexpr std::size_t kPlacementsOffset = 54;
  static constexpr std::size_t kPlacementsEnd = 326;  // one past the last placement byte
  static constexpr std::size_t kFontNameWidth = 32;

  // A new record holds zero bytes until the defaults or a file fill it.
  ThePrefsStruct() { bytes_.fill(0); }

  LQ_PREFS_I32(PrefsVersion, 0)
  LQ_PREFS_BYTE(SoundEffects, 4)
  LQ_PREFS_BYTE(SkipUnnamedAccounts, 5)
  LQ_PREFS_BYTE(ShowHelpAtStart, 6)
  LQ_PREFS_BYTE(PrefsExpansion1, 7)
  LQ_PREFS_I32(DefaultDayMode, 8)
  LQ_PREFS_BYTE(StartOnComment, 12)
  LQ_PREFS_BYTE(ShrinkReportComments, 13)
  LQ_PREFS_BYTE(ShrinkMonthlyComments, 14)
  LQ_PREFS_BYTE(CheckmarkDuplicate, 15)
  LQ_PREFS_BYTE(CheckmarkRecur, 16)
  LQ_PREFS_BYTE(DDMMDateFormat, 17)
  LQ_PREFS_BYTE(OpenToLastSavedMonth, 18)
  LQ_PREFS_BYTE(CheckInkSaver, 19)
  LQ_PREFS_BYTE(PrefsExpansion2, 20)
  LQ_PREFS_BYTE(PrefsExpansion3, 21)
  LQ_PREFS_I32(SortNewItemsBy, 22)
  LQ_PREFS_I32(PrefsExpansion4, 26)
  LQ_PREFS_I32(PrefsExpansion5, 30)
  LQ_PREFS_I32(PrefsExpansion6, 34)
  LQ_PREFS_I32(PrefsExpansion7, 38)
  LQ_PREFS_I32(PrefsExpansion8, 42)
  LQ_PREFS_I32(PrefsExpansion9, 46)
  LQ_PREFS_I32(PrefsExpansion10, 50)

  LQ_PREFS_PLACEMENT(HelpWindow, 54)
  LQ_PREFS_PLACEMENT(ReportsWindow, 70)
  LQ_PREFS_PLACEMENT(MonthlyWindow, 86)
  LQ_PREFS_PLACEMENT(EnterWindow, 102)
  LQ_PREFS_PLACEMENT(AccountsWindow, 118)
  LQ_PREFS_PLACEMENT(BottomLineWindow, 134)
  LQ_PREFS_PLACEMENT(PrefWindow, 150)
  LQ_PREFS_PLACEMENT(AboutWindow, 166)
  LQ_PREFS_PLACEMENT(InvoiceInfoDialog, 182)
  LQ_PREFS_PLACEMENT(InvoiceWindow, 198)
  LQ_PREFS_PLACEMENT(CompanyInfoDialog, 214)
  LQ_PREFS_PLACEMENT(FindWindow, 230)
  LQ_PREFS_PLACEMENT(MileageSettingsDialog, 246)
  LQ_PREFS_PLACEMENT(MileageDialog, 262)
  LQ_PREFS_PLACEMENT(InvoiceShadingDialog, 278)
  LQ_PREFS_PLACEMENT(PrintInterimDialog, 294)
  LQ_PREFS_PLACEMENT(CheckWindow, 310)

  LQ_PREFS_TEXT(FixedWidthFontName, 326)
  LQ_PREFS_I32(MonthlyListFontSize, 358)
  LQ_PREFS_I32(MonthlyListPrintFontSize, 362)
  LQ_PREFS_I32(AccountsListFontSize, 366)
  LQ_PREFS_I32(AccountsListPrintFontSize, 370)
  LQ_PREFS_I32(BottomLineFontSize, 374)
  LQ_PREFS_I32(BottomLinePrintFontSize, 378)
  LQ_PREFS_I32(ReportsListFontSize, 382)
  LQ_PREFS_I32(ReportsListPrintFontSize, 386)
  LQ_PREFS_I32(InvoiceDataPrintFontSize, 390)
  LQ_PREFS_TEXT(InvoiceFieldNamePrintFont, 394)
  LQ_PREFS_I32(InvoiceFieldNamePrintFontSize, 426)
  LQ_PREFS_TEXT(CheckPrintFontName, 430)
  LQ_PREFS_I32(CheckPrintFontSize, 462)

  // One window's four placement fields at once.
  lq::Placement placement(lq::PrefWindow w) const;
  void setPlacement(lq::PrefWindow w, const lq::Placement& p);

  // The record's file image: its 466 bytes as they stand. The flag says the image is
  // little-endian, which it always is. Setting copies the bytes given; a shorter image leaves
  // the rest of the record zero bytes, a longer one is cut to the record's size.
  std::string StringValue(bool littleEndian = true) const;
  void StringValue(bool littleEndian, std::string_view image);

  const std::uint8_t* data() const { return bytes_.data(); }
  bool operator==(const ThePrefsStruct&) const = default;

 private:
  std::string getText(std::size_t offset) const;
  void setText(std::size_t offset, std::string_view utf8);
  std::array<std::uint8_t, kSize> bytes_;
};

#undef LQ_PREFS_I32
#undef LQ_PREFS_BYTE
#undef LQ_PREFS_TEXT
#undef LQ_PREFS_PLACEMENT

namespace LQM {

// The preferences file's name in the user's preferences folder.
inline constexpr const char* kPrefsFileName = "LeafQuillPro8Prefs";

// The fixed-width font of a fresh record, which the lists and print-outs were laid out for.
inline constexpr const char* kDefaultFixedWidthFont = "Courier";
// The font sizes the lists and print-outs accept.
inline constexpr std::int32_t kMinFontSize = 5;
inline constexpr std::int32_t kMaxFontSize = 24;

// One font size of the record and the value a fresh record gives it.
struct FontSizeField {
  std::int32_t (ThePrefsStruct::*get)() const;
  void (ThePrefsStruct::*set)(std::int32_t);
  std::int32_t byDefault;
};
// Every font size of the record. The first kListFontSizes are the sizes of the lists, reports and
// invoice data, in the order the font dialog shows them; the invoice caption and check sizes follow.
inline constexpr int kListFontSizes = 9;
extern const std::array<FontSizeField, 11> kFontSizeFields;

// A record of the defaults: what a first start holds and what the font dialog's restore offers.
ThePrefsStruct defaultprefs();
// Fills LQM::ps with the defaults.
void inittheprefs();
// True when LQM::ps is of the current version; otherwise restores the defaults, beeps, false.
bool checktheprefs();
// Replaces every value of LQM::ps that would index a table or size a font outside its range
// (and an empty font name) by its default, and brings the window placements into range (see
// saneplacement). Run on every record read from a file.
void sanitizetheprefs();
// Window placements stay within these, so that no edge of a window lies beyond what the window
// system can reach (the windows move themselves onto a screen when shown).
inline constexpr std::int32_t kMaxPlacementSize = 8192;
inline constexpr std::int32_t kMaxPlacementOffset = 16384;
// A placement brought into that range: a size of zero or less is no placement at all, a larger
// size or offset is cut to the limit.
lq::Placement saneplacement(const lq::Placement& p);
// Zeroes the 17 window placements of LQM::ps and nothing else.
void zerowindowprefs();
// Restore Windows: zero the placements now, again at quit, and quit.
void dorestorewindows();

// Full path of the preferences file.
std::string prefsfilepath();
// Loads LQM::ps from the preferences file. True only when a record of the current version was
// read; otherwise LQM::ps holds the defaults (a wrong version also beeps once). A file shorter
// than the record keeps the defaults past its end; values out of range read as their defaults.
// A write of the file that was interrupted part-way through writing it in place is put back first.
bool gettheprefs();
// What became of a write of the preferences file: written, or which file could not be and why.
struct PrefsSaved {
  std::string path;    // the preferences file, where one is known
  std::string reason;  // why it could not be written, in the words a user acts on; empty when written
  explicit operator bool() const { return reason.empty(); }
};
// Writes LQM::ps to the preferences file, replacing it atomically. On failure beeps, leaves the old
// file as it was and returns why.
PrefsSaved savetheprefs();
// The message for a write of the preferences that failed: the file and the reason.
std::string prefsNotSavedMessage(const PrefsSaved& saved);
// Writes the preferences, and where that fails says so in one message naming the file and the
// reason (beside savetheprefs's beep): what every caller the user waits on uses (the preference
// dialogs' Save, the help window's box, the quit). True when written.
bool savePrefsOrSayWhy();

}  // namespace LQM
