// The monthly-list exchange file: the import of a whole file, and its one-line parser with the
// money fields' reader.
#include <string>
#include <vector>

#include "Harness.h"
#include "core/BigDataFork.h"
#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "core/Money.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace lqfuzz {
namespace {

constexpr std::int32_t kPeriod = 4;
constexpr std::int64_t kMaxCents = 99999999;

// A new document open at an empty period, with no file: the import's save writes nothing.
void openEmptyPeriod() {
  startInput();
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2010;
  LQM::mydf.acctnames(3).Set("");  // an expense account left unnamed
  LQM::docflag = 1;
  LQM::period = kPeriod;
  LQM::numentries = 0;
}

// The entries an import appended to the current period are whole entries of the period.
void checkImportedEntries() {
  check(LQM::numentries >= 0 && LQM::numentries <= lq::record::bdf::kSlotsPerPeriod, "entries counted in range");
  const std::int32_t days = LQM::getnumdaysinperiod(LQM::period);
  for (std::int32_t i = 0; i < LQM::numentries; ++i) {
    const auto e = LQM::mydf.stuff(LQM::getstuffindex(LQM::period, i));
    check(e.theday() >= 1 && e.theday() <= days, "an imported day is in the month");
    check(LQM::isaccount(e.theaccount()) && !LQM::isunnamedaccount(e.theaccount()), "a named postable account");
    check(e.thetype() == (LQM::isexpenseaccount(e.theaccount()) ? 1 : 2), "the kind follows the account");
    for (std::int64_t cents : {e.theamount().get(), e.thetax1().get(), e.thetax2().get()})
      check(cents >= -kMaxCents && cents <= kMaxCents, "an imported amount is within the field's range");
  }
}

// What a money field reads as is what the program writes for it.
void checkMoneyField(std::string_view text) {
  std::int64_t cents = 0;
  if (!LQM::readmoneyfield(text, cents) || cents < -kMaxCents || cents > kMaxCents) return;
  std::int64_t again = -1;
  check(LQM::readmoneyfield(LQM::getfps(cents), again) && again == cents, "a money field reads back as written");
}

void importFile(std::string_view input) {
  openEmptyPeriod();
  const std::int32_t count = LQM::importmonthlylisttext(input);
  check(count == LQM::numentries, "every line taken is one entry");
  checkImportedEntries();
  // What was imported exports and imports again as the same lines.
  const std::string exported = LQM::exportmonthlylisttext();
  LQM::clearonemonthstuff(LQM::mydf, kPeriod);
  LQM::numentries = 0;
  check(LQM::importmonthlylisttext(exported) == count, "an exported period imports whole");
  check(LQM::exportmonthlylisttext() == exported, "an exported period imports unchanged");
}

void importLine(std::string_view input) {
  openEmptyPeriod();
  const bool taken = LQM::handleimportedline(input);
  check(LQM::numentries == (taken ? 1 : 0), "a line taken is one entry");
  checkImportedEntries();
  checkMoneyField(input);
  for (const std::string& field : lq::SplitFields(input, "\t")) checkMoneyField(field);
}

// Export files made by the program itself from entries of every kind.
std::vector<std::string> exportedFiles() {
  openEmptyPeriod();
  std::vector<std::string> files = {LQM::exportmonthlylisttext()};
  for (const char* line : {"3\tRent\tCheque\t042\tRent\t1,200.00\t60.00\t0.00",
                           "31\tCafé crème, with “quotes”\tVisa\t001\tname\t-12.34\t0.62\t0.86",
                           "15\t \t \t068\tSales\t999,999.99\t-999,999.99\t.5"})
    LQM::handleimportedline(line);
  files.push_back(LQM::exportmonthlylisttext());
  std::string crlf;
  for (char c : files.back()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  files.push_back(crlf);
  return files;
}

const Register exchange{{"exchange", 1 << 16, exportedFiles, importFile}};

const Register exchangeLine{{"exchangeline", 512,
                             [] {
                               std::vector<std::string> lines;
                               for (const std::string& file : exportedFiles())
                                 for (const std::string& line : lq::SplitFields(file, "\n"))
                                   if (!line.empty() && line != "706") lines.push_back(line);
                               for (const char* money : {"1,234.56", "-0.05", "12.", ".5", "1,000,000.00"})
                                 lines.emplace_back(money);
                               return lines;
                             },
                             importLine}};

}  // namespace
}  // namespace lqfuzz
