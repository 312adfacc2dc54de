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

// The page of check forms: as wide as the check and its stubs, and as high as the second stub's
// picture (as high as the stub, 250) reaches.
inline constexpr std::int32_t kCheckFormWidth = 570;
inline constexpr std::int32_t kCheckFormHeight = 2 * kCheckSlotPitch - kCheckStubPictureRise + 250;

// One text: left-aligned text starts at x and ends before areaedge, right-aligned text ends at x
// and starts after areaedge, each a blank's width from that edge of its area (a line or box of the
// form, or the form's edge), or is drawn smaller so that it does. Texts of one box (the address
// lines, a text-only stub's lines) print at one size, which keeps each line clear of the next.
struct CheckText {
  std::string text;
  std::int32_t x = 0, y = 0;
  bool right = false;
  std::int32_t areaedge = 0;
  int box = -1;  // -1: a place of its own
  bool operator==(const CheckText&) const = default;
};
inline constexpr int kCheckAddressBox = 0;
inline constexpr int kInkSaverStubBox = 1;

// Where the lines of a check form bound its texts: the date's line starts at dateline, the
// payee's line ends at payeeline, the figures' box holds the "$" up to dollarsign, the words' line
// ends at wordsline and the address window at addressedge.
struct CheckLines {
  std::int32_t dateline, payeeline, dollarsign, wordsline, addressedge;
};
// The check forms' lines as the stub picture shows them, for the stubs and for the check above
// them, whose texts stand nearly where the stubs' do; and those of the preview's picture.
inline constexpr CheckLines kCheckFormLines{430, 440, 457, 565, 360};
inline constexpr CheckLines kCheckPreviewLines{505, 540, 558, 604, 340};

// The places of a check's texts on one face: the check on paper, a stub drawn over its picture,
// or the on-screen preview. The figures stand on the payee's baseline.
struct CheckFace {
  std::int32_t right;  // where the date and the figures end
  std::int32_t datey;
  std::int32_t payeex, payeey;
  std::int32_t addressx;
  std::array<std::int32_t, 4> addressy;
  std::int32_t wordsx, wordsy;
  CheckLines lines;
};
inline constexpr CheckFace kPrintedCheckFace{565, 47, 57, 85, 62, {145, 158, 171, 184}, 0, 107, kCheckFormLines};
inline constexpr CheckFace kPrintedStubFace{565, 43, 60, 85, 72, {145, 156, 167, 178}, 5, 109, kCheckFormLines};
inline constexpr CheckFace kCheckPreviewFace{655, 62, 72, 105, 72, {170, 183, 196, 209}, 5, 127, kCheckPreviewLines};

// The texts of check f on a face, dy lower, in drawing order: date, payee, the four address lines
// when f asks for them, the amount in words (made from the amount as it reads), the figures as
// typed. Field texts are made printable (what a record cannot hold shows as "?").
std::vector<CheckText> checkFaceTexts(const CheckFields& f, const CheckFace& face, std::int32_t dy = 0);

// The text-only stub of slot 1 or 2: seven labelled lines, all four address lines whatever f's
// address box says, and no amount in words; each keeps inside the form's width.
std::vector<CheckText> inkSaverStubTexts(const CheckFields& f, std::int32_t slot);

}  // namespace LQM
