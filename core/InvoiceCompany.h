#pragma once
// The parts of the printed invoice that the document keeps apart from the form: the company box
// (seven text lines on a background colour, or the user's own picture) and the eleven area
// shadings, with the rules that the print-out and the dialogs' previews share.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/BigDataFork.h"

namespace LQM {

// ---- Company box ----

inline constexpr std::int32_t kCompanyBoxWidth = 270, kCompanyBoxHeight = 125;
// Baselines of the seven lines from the top of the box: name, three address lines, then a wider
// step before telephone, e-mail and web site.
inline constexpr std::array<std::int32_t, 7> kCompanyLineBaselines = {20, 35, 50, 65, 85, 100, 115};
// The background rows of the company-info dialog: 0 light grey, 1 light blue, 2 the custom colour.
inline constexpr std::int32_t kCustomColorRow = 2;

struct InvoiceCompanyInfo {
  std::array<std::string, 7> lines;  // name on invoice, address 1-3, telephone, e-mail, web site
  std::string logoname;              // the picture's name without ".jpg"
  std::int32_t backcolorrow = 0;     // 0, 1 or kCustomColorRow
  std::uint32_t customcolor = 0;
  bool uselogo = false;
  bool operator==(const InvoiceCompanyInfo&) const = default;
};
// The company box as the document keeps it. A background index other than 0 and 1 is the custom
// colour's row, as printing treats it; any non-zero picture flag means the picture is used.
InvoiceCompanyInfo invoicecompanyinfo(const BigDataFork& df);
// Stores it: the row as the index, the flag as 1 or 0, the texts as typed.
void storeinvoicecompanyinfo(BigDataFork& df, const InvoiceCompanyInfo& info);

// The box's background: CCCCCC for index 0, 99FFFF for 1, the custom colour for any other.
std::uint32_t companyboxcolour(std::int32_t index, std::uint32_t customcolor);

// Where a picture of pw x ph goes in a box of boxw x boxh: a picture larger than the box in
// either direction shows its top-left boxw x boxh part, unscaled, at the box's corner (cut);
// a smaller one whole, centred, each offset truncated toward zero.
struct PicturePlacement {
  std::int32_t x = 0, y = 0;  // from the box's top left
  bool cut = false;
  bool operator==(const PicturePlacement&) const = default;
};
PicturePlacement companypictureplacement(std::int32_t pw, std::int32_t ph, std::int32_t boxw = kCompanyBoxWidth,
                                         std::int32_t boxh = kCompanyBoxHeight);

// The file of the user's picture named name: name + ".jpg" directly inside folder. Only a plain
// file name is taken (no "/", not "." or "..", no control characters) and only a regular file,
// reached without leaving the folder, of at most kMaxLogoFileBytes; anything else is not found.
inline constexpr std::uintmax_t kMaxLogoFileBytes = 16u * 1024 * 1024;
std::optional<std::string> customlogopath(std::string_view name, const std::string& folder);

// ---- Shadings ----

// The overall background and the ten areas, in the document's order: overall, date area, bill-to
// title, bill-to lines, salesperson title and field, shipped-via title and field, terms title and
// field, description area.
inline constexpr int kShadingColours = 11;
using ShadingColours = std::array<std::uint32_t, kShadingColours>;
enum ShadingArea : int {
  kOverall,
  kDateArea,
  kBillToTitle,
  kBillToInfo,
  kSalespersonTitle,
  kSalespersonInfo,
  kShippedViaTitle,
  kShippedViaInfo,
  kTermsTitle,
  kTermsInfo,
  kDescription
};

ShadingColours shadingcolours(const BigDataFork& df);  // each as 0x00RRGGBB
void storeshadingcolours(BigDataFork& df, const ShadingColours& colours);

// The ready-made schemes of "Simple Color Possibilities", 0 to kShadingSchemes - 1, and the one
// after scheme i in the cycle.
inline constexpr std::int32_t kShadingSchemes = 9;
ShadingColours shadingscheme(std::int32_t i);
std::int32_t nextshadingscheme(std::int32_t i);
// "Scary Random Colors": for each colour in order, red, green and blue from three draws of unit
// (each in [0, 1)), times 255 with the fraction dropped.
ShadingColours randomshading(const std::function<double()>& unit);

}  // namespace LQM
