#pragma once
// The masks and length limits of the layer's one-line editors (text fields, combo boxes, list
// cells), as TextField.h describes them, and the note a whole-number field gives a fraction: the
// part of the editors' rules (TextRules.h, which holds them) that needs no Qt.
#include <string>
#include <string_view>

namespace pf {

// Whether a text fits a mask and a length limit as far as it goes (a prefix of a full entry
// fits). Used by text fields and combo boxes.
bool fitsMask(const std::string& text, const std::string& mask, int limit);

// The note of a whole-number field given a fraction, naming the field as a sentence begins with it
// ("The Main List Display Size field").
inline std::string wholeNumberNotice(std::string_view field) {
  return std::string(field) + " takes whole numbers only: the decimal point and the digits after it are left out.";
}

}  // namespace pf
