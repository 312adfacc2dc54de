// The monthly-list exchange file: its export, and the import of its lines into the current period.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "core/Calendar.h"
#include "core/FileReading.h"
#include "core/FileTypes1.h"
#include "core/FileWriter.h"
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

LineImport importline(std::string_view line) {
  auto refuse = [](std::string why) {
    lq::host().beep();
    return LineImport{false, std::move(why)};
  };
  if (period < 1 || period > kPeriods) return refuse("no month is open");
  // The record's text stops at a NUL byte: the rest of the comment would go without a word.
  if (line.find('\0') != std::string_view::npos)
    return refuse("it holds a NUL character, which no exported line holds");
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  std::vector<std::string> fields = lq::SplitFields(line, "\t");
  fields.resize(std::max(fields.size(), kFields));

  std::int32_t day = wholefield(fields[0]);
  if (day < 1 || day > 31) return refuse("the day \"" + fields[0] + "\" is not a day of a month");
  if (!isdayvalid(period, day)) day = getnumdaysinperiod(period);

  // Lengths count the bytes the record will hold. The export writes an empty comment or payment
  // type as one blank, so a field of one blank is an empty text.
  const std::string comment = domyencoding(exchangedtext(fields[1])), payment = domyencoding(exchangedtext(fields[2]));
  if (lq::toMacRoman(comment).size() > kCommentBytes)
    return refuse("its comment is longer than " + std::to_string(kCommentBytes) + " characters");
  if (lq::toMacRoman(payment).size() > kPaymentBytes)
    return refuse("its payment type is longer than " + std::to_string(kPaymentBytes) + " characters");

  // An account as the export writes it, in three digits.
  const std::int32_t account = wholefield(fields[3]);
  const std::string named =
      account > 0 && account < 1000 ? "account " + lq::Format(account, "000") : "the account \"" + fields[3] + "\"";
  if (!isaccount(account)) return refuse(named + " is not an expense or income account");
  if (isunnamedaccount(account)) return refuse(named + " has no name in this document");

  std::int32_t money[3] = {};
  constexpr const char* kMoneyFields[3] = {"amount", "tax 1", "tax 2"};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string& f = fields[5 + k];
    const std::string named = std::string("its ") + kMoneyFields[k] + " \"" + f + "\"";
    std::int64_t cents = 0;
    if (charcount(f) > kMaxMoneyChars)
      return refuse(named + " is longer than " + std::to_string(kMaxMoneyChars) + " characters");
    if (!readmoneyfield(f, cents)) return refuse(named + " is not one amount");
    if (cents < -lq::kMaxTypedCents || cents > lq::kMaxTypedCents) return refuse(named + " is beyond 999,999.99");
    money[k] = static_cast<std::int32_t>(cents);
  }

  if (numentries < 0 || numentries >= lq::record::bdf::kSlotsPerPeriod) return {};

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
  return {true, {}};
}

bool handleimportedline(std::string_view line) { return importline(line).taken; }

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

// A byte-order mark some editors put before the first line of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "line 2" or "lines 2 to 7", the file's lines from first to last.
std::string fileLines(std::size_t first, std::size_t last) {
  return first == last ? "line " + std::to_string(first)
                       : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

// Takes the lines of an exchange file into the current period, as importmonthlylisttext says.
std::int32_t importlines(lq::LineReader& lines) {
  const std::optional<bool> macroman = ismacroman(lines);
  if (!macroman) {
    lq::host().beep();
    return 0;
  }
  auto take = [macroman = *macroman](std::string_view line) {
    return macroman ? importline(lq::fromMacRoman(line)) : importline(line);
  };
  auto first = lines.next();
  if (first && first->substr(0, kByteOrderMark.size()) == kByteOrderMark) first->remove_prefix(kByteOrderMark.size());
  // The first line must read as the number 706 (blanks before it and text after it allowed).
  if (!first || lq::Val(std::string(*first)) != 706.0) {
    lq::host().beep();
    lq::host().messageBox(std::string(kImportFormatError));
    return 0;
  }
  std::int32_t count = 0;
  std::size_t refused = 0;  // the index of the line that stopped the import, 0 for none
  std::string why;          // and why it was refused
  for (std::size_t k = 1;; ++k) {
    const auto line = lines.next();
    if (!line && !lines.failed()) break;  // the end of the file
    if (line && line->empty()) break;
    // A line too long for any export, or one that cannot be read, is refused with a beep, as
    // importline refuses a bad field.
    LineImport taken;
    if (!line) {
      lq::host().beep();
      taken.why = "it could not be read";
    } else if (line->size() > kLongestImportLine) {
      lq::host().beep();
      taken.why = "it is longer than " + lq::Format(static_cast<double>(kLongestImportLine), "#,##0") +
                  " bytes, the longest line a monthly list may hold";
    } else {
      taken = take(*line);
    }
    if (!taken.taken) {
      refused = k;
      why = std::move(taken.why);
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
  message += " into the current month";
  // A count alone would read as the whole file: say which lines went in and where it stopped, and
  // why, counting the 706 line as line 1, as an editor numbers the file's lines.
  std::string added = count > 0 ? fileLines(2, static_cast<std::size_t>(count) + 1) : std::string();
  message += count > 0 ? ": " + added + " of the file." : ".";
  if (refused != 0) {
    const std::string stop = std::to_string(refused + 1);
    message += " Line " + stop + " of the file could not be imported" + (why.empty() ? "" : " because " + why) +
               ", so it and the lines after it were not imported.";
    if (numentries >= lq::record::bdf::kSlotsPerPeriod)
      message += " The current month now holds " + std::to_string(lq::record::bdf::kSlotsPerPeriod) +
                 " entries, as many as a month can hold.";
    // Imported again whole, the file would add the lines taken a second time.
    if (count > 0) {
      added[0] = 'L';
      message += " " + added + (count == 1 ? " is" : " are") + " in the month now: import only the lines from line " +
                 stop + " on, or they are added twice.";
    }
  }
  lq::host().messageBox(message);
  return count;
}

}  // namespace

std::int32_t importmonthlylisttext(std::string_view filebytes) {
  lq::LineReader lines = lq::LineReader::ofText(filebytes, kLongestImportLine);
  return importlines(lines);
}

std::string importtoolargemessage(const std::string& path, std::uint64_t bytes) {
  return "The file \"" + path +
         "\" is too large to be a monthly list exported by LeafQuill Pro: a monthly list may be at most " +
         lq::Format(static_cast<double>(kLargestImportFile), "#,##0") + " bytes (1 MB), and this file holds " +
         lq::Format(static_cast<double>(bytes), "#,##0") + " bytes. Nothing was imported.";
}

std::string importunreadablemessage(const std::string& path) {
  // Only a file is read (a pipe or a device would hold the program up): what else stands at the
  // name, a link followed, is named.
  struct stat st {};
  const int error = ::stat(path.c_str(), &st) == 0 ? 0 : errno;
  std::string why;
  if (error == 0 && !S_ISREG(st.st_mode)) {
    why = "it is " + lq::whatItIs(st.st_mode & S_IFMT) + ", not a file";
  } else if (error == ENOENT || error == ENOTDIR) {
    why = "it is not there";
  } else if (error == EACCES || error == EPERM || error == 0) {
    why = "you do not have permission to read it";
  } else {
    why = std::strerror(error);
  }
  return "The file \"" + path + "\" cannot be imported: " + why + ".";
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
    lq::host().messageBox(importunreadablemessage(*chosen));
    return;
  }
  if (lines.size() > kLargestImportFile) {
    lq::host().beep();
    lq::host().messageBox(importtoolargemessage(*chosen, lines.size()));
    return;
  }
  importlines(lines);
}

}  // namespace LQM
