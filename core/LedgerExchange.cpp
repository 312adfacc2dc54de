// The monthly-list exchange file: its export, and the import of its lines into the current period.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/Calendar.h"
#include "core/FileTypes1.h"
#include "core/FileUtil.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/MacRoman.h"
#include "core/Money.h"
#include "core/ReportFiles.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "core/UiHooks.h"

namespace LQM {

namespace {

constexpr std::size_t kMaxMoneyChars = 12;
constexpr std::size_t kCommentBytes = 50, kPaymentBytes = 10;
constexpr std::size_t kFields = 8;

// A day or an account as the export writes it: digits alone, blanks allowed around them; 0 for any
// other text, which no day or account is.
std::int32_t wholefield(std::string_view text) { return lq::clampToI32(lq::readWholeNumber(text).value_or(0)); }

// A comment or payment type as the exchange line holds it: one blank stands for the empty text.
std::string exchangedtext(const std::string& field) { return field == " " ? std::string() : field; }

}  // namespace

bool readmoneyfield(std::string_view text, std::int64_t& cents) {
  // The program's own form in every locale, as the export writes it.
  const lq::FigureReading r = lq::readFigure(text, lq::kProgramSeparators, lq::kProgramMoneyFigure);
  cents = r.ok() ? r.cents() : 0;
  return r.ok() && (!r.blank || text.empty());
}

bool handleimportedline(std::string_view line) {
  auto refuse = [] {
    lq::host().beep();
    return false;
  };
  if (period < 1 || period > kPeriods) return refuse();
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  std::vector<std::string> fields = lq::SplitFields(line, "\t");
  fields.resize(std::max(fields.size(), kFields));

  std::int32_t day = wholefield(fields[0]);
  if (day < 1 || day > 31) return refuse();
  if (!isdayvalid(period, day)) day = getnumdaysinperiod(period);

  // Lengths count the bytes the record will hold. The export writes an empty comment or payment
  // type as one blank, so a field of one blank is an empty text.
  const std::string comment = domyencoding(exchangedtext(fields[1])), payment = domyencoding(exchangedtext(fields[2]));
  if (lq::toMacRoman(comment).size() > kCommentBytes) return refuse();
  if (lq::toMacRoman(payment).size() > kPaymentBytes) return refuse();

  const std::int32_t account = wholefield(fields[3]);
  if (!isaccount(account)) return refuse();
  if (isunnamedaccount(account)) return refuse();

  std::int32_t money[3] = {};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string& f = fields[5 + k];
    std::int64_t cents = 0;
    if (charcount(f) > kMaxMoneyChars || !readmoneyfield(f, cents)) return refuse();
    if (cents < -lq::kMaxTypedCents || cents > lq::kMaxTypedCents) return refuse();
    money[k] = static_cast<std::int32_t>(cents);
  }

  if (numentries < 0 || numentries >= lq::record::bdf::kSlotsPerPeriod) return false;

  ONEENTRY e;
  e.theday() = day;
  e.thetype() = isexpenseaccount(account) ? 1 : 2;
  e.thecomment().Set(comment);
  e.checknum().Set(payment);
  e.theaccount() = account;
  e.theamount() = money[0];
  e.thetax1() = money[1];
  e.thetax2() = money[2];
  mydf.setstuff(getstuffindex(period, numentries), e);
  ++numentries;
  return true;
}

std::string exportmonthlylisttext() {
  std::string text = "706\n";
  const std::int32_t n = std::clamp(numentries, 0, lq::record::bdf::kSlotsPerPeriod);
  for (std::int32_t r = 0; r < n; ++r) text += getstufftextline(mydf, period, r, true, false, false) + "\n";
  return text;
}

std::string exportsuggestedname() {
  std::int32_t month = 0, year = 0;
  std::string text;
  getfiscalmonthinfo(period, month, year, text);
  const std::string name = month >= 1 && month <= 12 ? themonths[static_cast<std::size_t>(month)] : std::string();
  return "LQ-Export-" + name + "-" + std::to_string(year) + ".txt";
}

namespace {

// Far longer than a line of the export can be (about 300 bytes): a longer line is refused as it is
// read, without holding it.
constexpr std::size_t kLongestImportLine = 4096;

// Whether the lines Import would take (up to the first empty one) are to be read as MacRoman: the
// file is read as UTF-8 when they all are, and when one is not, as MacRoman, every line of it. No
// line break is part of a UTF-8 character, so the lines are UTF-8 when each one is. The reader is
// then back at its first line; nothing when the file cannot be read.
std::optional<bool> ismacroman(lq::LineReader& lines) {
  bool macroman = false;
  lines.next();  // the 706 mark
  while (const auto line = lines.next()) {
    if (line->empty() || line->size() > kLongestImportLine) break;
    if (!lq::isValidUtf8(*line)) {
      macroman = true;
      break;
    }
  }
  if (lines.failed() || !lines.rewind()) return std::nullopt;
  return macroman;
}

// Takes the lines of an exchange file into the current period, as importmonthlylisttext says.
std::int32_t importlines(lq::LineReader& lines) {
  const std::optional<bool> macroman = ismacroman(lines);
  if (!macroman) {
    lq::host().beep();
    return 0;
  }
  auto take = [macroman = *macroman](std::string_view line) {
    return macroman ? handleimportedline(lq::fromMacRoman(line)) : handleimportedline(line);
  };
  const auto first = lines.next();
  // The first line must read as the number 706 (blanks before it and text after it allowed).
  if (!first || lq::Val(std::string(*first)) != 706.0) {
    lq::host().beep();
    lq::host().messageBox(std::string(kImportFormatError));
    return 0;
  }
  std::int32_t count = 0;
  std::size_t refused = 0;  // the index of the line that stopped the import, 0 for none
  for (std::size_t k = 1;; ++k) {
    const auto line = lines.next();
    if (!line && !lines.failed()) break;  // the end of the file
    if (line && line->empty()) break;
    // A line too long for any export, or one that cannot be read, is refused with a beep, as
    // handleimportedline refuses a bad field.
    const bool readwhole = line && line->size() <= kLongestImportLine;
    if (!readwhole) lq::host().beep();
    if (!readwhole || !take(*line)) {
      refused = k;
      break;
    }
    ++count;
  }
  // A file with no entry lines imports nothing and has nothing to say; one whose first entry line
  // is refused says so, as a refusal further down does.
  if (count == 0 && refused == 0) return 0;
  if (count > 0) {
    // A write that failed has said so: where it shows the month as its file holds it, nothing was
    // imported; where the lines stay in the document, they are not called imported until saved.
    switch (savethemonth()) {
      case Saved::Written: break;
      case Saved::Undone: return 0;
      case Saved::Kept: lq::callHook(lq::uiHooks().refreshList, numentries - 1); return count;
    }
    lq::callHook(lq::uiHooks().refreshList, numentries - 1);
  }
  std::string message = count == 0   ? std::string("No lines from the chosen file have been imported")
                        : count == 1 ? std::string("1 line from the chosen file has been imported")
                                     : std::to_string(count) + " lines from the chosen file have been imported";
  message += " into the current month.";
  // A count alone would read as the whole file: say where it stopped, counting the 706 line as
  // line 1, as an editor numbers the file's lines.
  if (refused != 0) {
    message += " Line " + std::to_string(refused + 1) +
               " of the file could not be imported, so it and the lines after it were not imported.";
    if (numentries >= lq::record::bdf::kSlotsPerPeriod)
      message += " The current month now holds " + std::to_string(lq::record::bdf::kSlotsPerPeriod) +
                 " entries, as many as a month can hold.";
  }
  lq::host().messageBox(message);
  return count;
}

}  // namespace

std::int32_t importmonthlylisttext(std::string_view filebytes) {
  lq::LineReader lines = lq::LineReader::ofText(filebytes, kLongestImportLine);
  return importlines(lines);
}

std::string importtoolargemessage(const std::string& path, std::uint64_t megabytes) {
  return "The file \"" + path +
         "\" is too large to be a monthly list exported by LeafQuill Pro: a month of 1000 entries takes less than "
         "1 MB, and this file takes " +
         std::to_string(megabytes) + " MB. Nothing was imported.";
}

void exportmonthlylist() {
  savereporttext("Save the exported monthly list as...", "(Note: See LeafQuill Help for Info on Export/Import.)",
                 exportsuggestedname(), exportmonthlylisttext());
}

void importmonthlylist() {
  if (docflag == 0 || numentries >= lq::record::bdf::kSlotsPerPeriod) {
    lq::host().beep();
    return;
  }
  if (refusereadonly()) return;
  auto chosen = lq::host().chooseOpenFile("Select a previously-exported file to import...", FileTypes1::Text());
  if (!chosen) return;
  lq::LineReader lines = lq::LineReader::ofFile(*chosen, kLargestImportFile, kLongestImportLine);
  if (!lines.isOpen()) {
    lq::host().beep();
    return;
  }
  if (lines.size() > kLargestImportFile) {
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    lq::host().beep();
    lq::host().messageBox(importtoolargemessage(*chosen, (lines.size() + kMegabyte - 1) / kMegabyte));
    return;
  }
  importlines(lines);
}

}  // namespace LQM
