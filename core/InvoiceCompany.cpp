/*
 * Translates between the document's stored fields and the plain values that the invoice's drawing
 * and dialogs work with. Two field lists, one for the company texts and one for the shadings, each
 * serve both loading and saving, so the two directions keep the same order. Colours are cut to
 * their low 24 bits on the way in and out. The other functions work from their arguments: they
 * place a picture, look up its file, or supply scheme and random colours.
 */
#include "core/InvoiceCompany.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/TextHelpers.h"

namespace LQM {

namespace {

// A template so that one list serves a const document for reading and a mutable one for writing.
// Its order is that of InvoiceCompanyInfo::lines.
template <class Df>
auto companylines(Df& df) {
  return std::array{df.compnameoninvoice(), df.addressline1(), df.addressline2(), df.addressline3(),
                    df.telephoneline(),     df.emailline(),    df.websiteline()};
}

// The order must stay that of ShadingArea, because position k here is read and written as colour
// k.
template <class Df>
auto shadingfields(Df& df) {
  return std::array{df.c_overall(),          df.c_datearea(),        df.c_billtotitle(),     df.c_billtoinfo(),
                    df.c_salespersontitle(), df.c_salespersoninfo(), df.c_shippedviatitle(), df.c_shippedviainfo(),
                    df.c_termstitle(),       df.c_termsinfo(),       df.c_description()};
}

// The stored value is signed, so -1 comes out as 0xFFFFFF.
constexpr std::uint32_t rgb(std::int32_t stored) { return static_cast<std::uint32_t>(stored) & 0xFFFFFFu; }

}  // namespace

InvoiceCompanyInfo invoicecompanyinfo(const BigDataFork& df) {
  InvoiceCompanyInfo info;
  const auto lines = companylines(df);
  for (std::size_t i = 0; i < lines.size(); ++i) info.lines[i] = domydef(lines[i].Get());
  info.logoname = domydef(df.complogofilename().Get());
  const std::int32_t index = df.compbackcolorindex();
  // An index of 5 or -1 becomes 2, and storing the result writes that 2 back.
  info.backcolorrow = index == 0 || index == 1 ? index : kCustomColorRow;
  info.customcolor = rgb(df.compcustomcolor());
  info.uselogo = df.compuselogoflag() != 0;
  return info;
}

void storeinvoicecompanyinfo(BigDataFork& df, const InvoiceCompanyInfo& info) {
  const auto lines = companylines(df);
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i].Set(domyencoding(info.lines[i]));
  df.complogofilename().Set(domyencoding(info.logoname));
  df.compbackcolorindex() = info.backcolorrow;
  df.compcustomcolor() = static_cast<std::int32_t>(info.customcolor & 0xFFFFFFu);
  df.compuselogoflag() = info.uselogo ? 1 : 0;
}

std::uint32_t companyboxcolour(std::int32_t index, std::uint32_t customcolor) {
  return index == 0 ? 0xCCCCCCu : index == 1 ? 0x99FFFFu : customcolor & 0xFFFFFFu;
}

PicturePlacement companypictureplacement(std::int32_t pw, std::int32_t ph, std::int32_t boxw, std::int32_t boxh) {
  // A 100 x 50 picture in the 270 x 125 box goes to x = 85, y = 37 (from 37.5). Returning early
  // here keeps both differences below from going negative.
  if (pw > boxw || ph > boxh) return {0, 0, true};
  // Both halves are whole numbers or end in .5, so integer division truncates them as real
  // arithmetic with the fraction dropped would.
  return {(boxw - pw) / 2, (boxh - ph) / 2, false};
}

std::optional<std::string> customlogopath(std::string_view name, const std::string& folder) {
  if (name.empty() || name == "." || name == ".." || folder.empty()) return std::nullopt;
  // Unsigned, so that the bytes of non-ASCII UTF-8 letters count as 0x80 and up instead of
  // negative, which the control-character test would refuse.
  for (unsigned char c : name)
    if (c == '/' || c < 0x20 || c == 0x7F) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code ec;
  // The folder itself is resolved first. If it were reached through a link, its unresolved path
  // would never equal the parent of the resolved file below.
  const fs::path dir = fs::canonical(fs::path(folder), ec);
  if (ec) return std::nullopt;
  // The ending is appended to the whole name, so "a.b" gives "a.b.jpg".
  const fs::path file = dir / (std::string(name) + ".jpg");
  // A link may lead anywhere: only a file that really lies in the folder is taken.
  const fs::path real = fs::canonical(file, ec);
  // canonical also fails for a file that does not exist, so a missing picture ends here.
  if (ec || real.parent_path() != dir) return std::nullopt;
  if (!fs::is_regular_file(real, ec) || ec) return std::nullopt;
  const std::uintmax_t size = fs::file_size(real, ec);
  if (ec || size > kMaxLogoFileBytes) return std::nullopt;
  return real.string();
}

ShadingColours shadingcolours(const BigDataFork& df) {
  ShadingColours out{};
  const auto fields = shadingfields(df);
  for (std::size_t k = 0; k < fields.size(); ++k) out[k] = rgb(fields[k]);
  return out;
}

void storeshadingcolours(BigDataFork& df, const ShadingColours& colours) {
  const auto fields = shadingfields(df);
  for (std::size_t k = 0; k < fields.size(); ++k) fields[k] = static_cast<std::int32_t>(colours[k] & 0xFFFFFFu);
}

ShadingColours shadingscheme(std::int32_t i) {
  struct Scheme {
    std::uint32_t overall, data, titles;
  };
  static constexpr Scheme kSchemes[kShadingSchemes] = {
      {0xCCCCCC, 0xCCCCCC, 0xCCCCCC}, {0xFFFFFF, 0xCCCCCC, 0xCCCCCC}, {0xCCCCCC, 0xFFFFFF, 0xFFFFFF},
      {0xCCCCCC, 0xAAFFFF, 0xAAFFFF}, {0xFFFFFF, 0xFFCC99, 0xCCCCCC}, {0xFFFFFF, 0xCCCCFF, 0xCCCCCC},
      {0xFFFFFF, 0xFFCCCC, 0xCCCCCC}, {0xAAAAAA, 0xCCFFCC, 0xCCCCFF}, {0xFFFFFF, 0xFF9999, 0xCCCCFF}};
  // An index out of range takes the nearest end: -3 gives scheme 0 and 20 gives scheme 8.
  const Scheme& s = kSchemes[std::clamp(i, 0, kShadingSchemes - 1)];
  ShadingColours out{};
  out[kOverall] = s.overall;
  // This list, the titles' list and kOverall together cover all eleven entries; a new area left
  // out of them would stay 0, which is black.
  for (int k : {kDateArea, kBillToInfo, kSalespersonInfo, kShippedViaInfo, kTermsInfo, kDescription}) out[k] = s.data;
  for (int k : {kBillToTitle, kSalespersonTitle, kShippedViaTitle, kTermsTitle}) out[k] = s.titles;
  return out;
}

// 3 gives 4, the last scheme, 8, goes round to 0, and a negative index starts at 0.
std::int32_t nextshadingscheme(std::int32_t i) { return i + 1 > kShadingSchemes - 1 || i < 0 ? 0 : i + 1; }

ShadingColours randomshading(const std::function<double()>& unit) {
  auto channel = [&unit] {
    // A source that strays outside [0, 1) must still give a channel.
    const double x = unit();
    const double u = std::isfinite(x) ? std::clamp(x, 0.0, 1.0) : 0.0;
    // A draw of 0.5 gives 127. The clamp above lets 1.0 through, which would give 255, so the cap
    // keeps it at 254, the most that a draw below 1 can reach.
    return static_cast<std::uint32_t>(std::min(static_cast<int>(u * 255), 254));
  };
  ShadingColours out{};
  for (auto& colour : out) {
    // Initialisers in one declaration run left to right, so the draws stay in the order red,
    // green, blue; as arguments of one call their order would not be fixed.
    const std::uint32_t r = channel(), g = channel(), b = channel();
    colour = (r << 16) | (g << 8) | b;
  }
  return out;
}

}  // namespace LQM
