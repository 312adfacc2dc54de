#pragma once
// Where the texts of a check go: on the check's preview in the check window and on the printed
// page of check forms, which holds the check and two stubs one below the other. Units are canvas
// pixels for the preview and 1/72 inch on paper; every y is a text baseline.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CheckTemplates.h"

namespace LQM {

// The page's three slots lie this far apart: slot 0 the check, slots 1 and 2 the stubs.
inline constexpr std::int32_t kCheckSlotPitch = 252;
// Stubs are printed at this size whatever the check's font size.
inline constexpr double kCheckStubTextSize = 10;
// The stub picture's top edge lies this far above its slot's top.
inline constexpr std::int32_t kCheckStubPictureRise = 10;

// One text: left-aligned text starts at x, right-aligned text ends at x.
struct CheckText {
  std::string text;
  std::int32_t x = 0, y = 0;
  bool right = false;
  bool operator==(const CheckText&) const = default;
};

// The places of a check's texts on one face: the check on paper, a stub drawn over its picture,
// or the on-screen preview. The figures stand on the payee's baseline.
struct CheckFace {
  std::int32_t right;  // where the date and the figures end
  std::int32_t datey;
  std::int32_t payeex, payeey;
  std::int32_t addressx;
  std::array<std::int32_t, 4> addressy;
  std::int32_t wordsx, wordsy;
};
inline constexpr CheckFace kPrintedCheckFace{565, 47, 57, 85, 62, {145, 158, 171, 184}, 0, 107};
inline constexpr CheckFace kPrintedStubFace{565, 43, 60, 85, 72, {145, 156, 167, 178}, 5, 109};
inline constexpr CheckFace kCheckPreviewFace{655, 62, 72, 105, 72, {170, 183, 196, 209}, 5, 127};

// The texts of check f on a face, dy lower, in drawing order: date, payee, the four address lines
// when f asks for them, the amount in words (made from the amount as it reads), the figures as
// typed. Field texts are made printable (what a record cannot hold shows as "?").
std::vector<CheckText> checkFaceTexts(const CheckFields& f, const CheckFace& face, std::int32_t dy = 0);

// The text-only stub of slot 1 or 2: seven labelled lines, all four address lines whatever f's
// address box says, and no amount in words.
std::vector<CheckText> inkSaverStubTexts(const CheckFields& f, std::int32_t slot);

}  // namespace LQM
