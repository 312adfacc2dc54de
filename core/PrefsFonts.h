#pragma once
// The font dialog's rules: its nine size rows, which sizes it accepts, the sizes its Restore button
// offers, the row of the installed-font list that shows a stored name, and storing a checked set.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Prefs.h"

namespace LQM {

// The nine sizes in the dialog's order (the first kListFontSizes of kFontSizeFields).
using FontSizeTexts = std::array<std::string, kListFontSizes>;

// The captions of the nine rows.
extern const std::array<const char*, kListFontSizes> kFontSizeCaptions;
// The nine sizes of a fresh record, which Restore Default Font Settings puts back in the fields:
// one table of defaults serves the first start and the restore alike.
FontSizeTexts defaultFontSizeTexts();

// The nine stored sizes as plain decimal text, whatever their values.
FontSizeTexts fontSizeTexts(const ThePrefsStruct& p);
// The first field whose text does not read as a size from kMinFontSize to kMaxFontSize (an empty
// text reads as 0), or -1 when all nine do.
int firstBadFontSize(const FontSizeTexts& texts);

// Whether a font name survives the record's 32-byte MacRoman field unchanged.
bool storableFontName(const std::string& name);
// The fonts a user may choose: the installed fixed-pitch ones whose names the record can hold, in
// the system's order, and the default fixed-width font, which every drawing surface provides
// whether or not a font of that name is installed (placed before the first name that sorts after
// it). A proportional font would scatter the columns of every listing.
std::vector<std::string> choosableFonts(const std::vector<std::string>& installed,
                                        const std::function<bool(const std::string&)>& fixedpitch);
// What the font dialog says of a proportional font stored by an earlier choice, which it keeps.
std::string proportionalFontNote(const std::string& name);
// The row of fonts that shows name (letter case aside): the last one when several match, -1 when none does.
int fontRowFor(const std::vector<std::string>& fonts, const std::string& name);

// Stores the font name and the nine sizes; false, storing nothing, when a size is refused.
bool storeFontPrefs(ThePrefsStruct& p, const std::string& fontname, const FontSizeTexts& texts);

}  // namespace LQM
