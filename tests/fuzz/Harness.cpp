/*
 * Gives the harnesses their shared ground: a registry, a way to report broken properties, a
 * scripted host, a private folder and the checks on a document. Registration fills the registry,
 * from which a run picks a harness by name. Each input then begins with startInput, which puts the
 * one process-wide workspace and the program's global state back to a known start. Since that
 * state is global, inputs run one after another, and a document must be loaded after startInput
 * and before walkEveryPeriod.
 */
#include "Harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "core/BigDataFork.h"
#include "core/Calendar.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "core/Prefs.h"
#include "core/ReportAccounts.h"
#include "core/Totals.h"
#include "core/UiHooks.h"
#include "support/ModuleState.h"

namespace lqfuzz {
namespace {

FailureHandler& failureHandler() {
  static FailureHandler handler;
  return handler;
}

// The real file steps but for the wait for the disk: a fuzzer's files are thrown away.
class StepsWithoutFlushing : public lq::FileSteps {
 public:
  bool sync(int) override { return true; }
};

// Made once per process: the private folder (also the preferences and state folders) goes when the
// process ends normally.
struct Workspace {
  std::string folder;
  QuietHost host;
  StepsWithoutFlushing steps;
  // Declared after steps, so it is destroyed before the object it was given.
  std::unique_ptr<lq::UseFileSteps> road;

  Workspace() {
    // mkdtemp overwrites the six X's in place, so it needs this writable copy, which afterwards
    // holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "lqfuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("lqfuzz: no private folder");
      std::abort();
    }
    folder = pattern;
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
    road = std::make_unique<lq::UseFileSteps>(steps);
    lq::setHost(&host);
  }
  ~Workspace() {
    // The host is a member about to be destroyed, so the program must let go of its pointer first.
    lq::setHost(nullptr);
    // With an error code, remove_all reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

}  // namespace

// The list is a local static because Register objects in other source files add to it during
// static initialization, whose order across files is not fixed.
std::vector<Harness>& harnesses() {
  static std::vector<Harness> all;
  return all;
}

// The pointer leads into the registry's vector, so a later registration could leave it dangling.
// An unknown name gives null.
const Harness* findHarness(std::string_view name) {
  for (const Harness& h : harnesses())
    if (h.name == name) return &h;
  return nullptr;
}

Register::Register(Harness h) { harnesses().push_back(std::move(h)); }

void setFailureHandler(FailureHandler handler) { failureHandler() = std::move(handler); }
void fail(const std::string& what) {
  // With a handler set, fail returns and the caller runs on past the broken check.
  if (failureHandler()) return failureHandler()(what);
  // A fuzzer keeps the input that made it stop.
  std::fprintf(stderr, "lqfuzz: property broken: %s\n", what.c_str());
  std::abort();
}

bool QuietHost::told(std::string_view text) const {
  return std::find(messages.begin(), messages.end(), text) != messages.end();
}

// Open and save choosers draw from the same queue, so answers must be queued in the order the
// dialogs appear.
std::optional<std::string> QuietHost::next() {
  if (chooserAnswers.empty()) return std::nullopt;
  auto a = std::move(chooserAnswers.front());
  chooserAnswers.pop_front();
  return a;
}

QuietHost& startInput() {
  Workspace& w = workspace();
  // Assigning in place clears old messages and answers, while references to the host stay valid.
  w.host = QuietHost();
  lq::setHost(&w.host);
  lqtest::resetModuleState();
  LQM::initmystuff();
  LQM::inittheprefs();
  return w.host;
}

std::string filePath(const std::string& name) { return lq::childPath(workspace().folder, name); }

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("cannot write the input file " + path);
}

void checkAcceptedDocument() {
  namespace bdf = lq::record::bdf;
  const BigDataFork& df = LQM::mydf;
  check(df.fiscalstartoffset() >= 0 && df.fiscalstartoffset() <= 11, "fiscal start within the calendar");
  check(LQM::isfiscalyearpossible(df.fiscalyear()), "a possible fiscal year");
  check(df.numoldcomments() >= 0 && df.numoldcomments() <= bdf::kOldEntries, "remembered entries counted in range");
  check(df.numoldpaymenttypes() >= 0 && df.numoldpaymenttypes() <= bdf::kPaymentTypes, "payment types in range");
  check(df.numinvoices() >= 0 && df.numinvoices() <= bdf::kInvoices, "invoices counted in range");
  check(df.numchecks() >= 0 && df.numchecks() <= bdf::kChecks, "checks counted in range");
  check(df.lastsavedperiod() >= 0 && df.lastsavedperiod() <= 12, "last saved period in range");
  // NaN fails both comparisons, so it is caught as surely as 2.5.
  for (double rate : {df.thetax1rate().get(), df.thetax2rate().get()})
    check(rate >= 0.0 && rate <= 1.0, "tax rates are fractions from 0 to 1");
  // An entry's fields stay as the file stores them, damaged or not: the rest of the program takes
  // any value, as walkEveryPeriod shows.
  for (std::int32_t p = 1; p <= 12; ++p) {
    bool ended = false;
    for (std::int32_t i = 0; i < bdf::kSlotsPerPeriod; ++i) {
      // Type 0 marks a free slot. With types 1, 0, 2 the third slot breaks the rule, because
      // numentries can only describe a run from slot 0.
      if (df.stuff(LQM::getstuffindex(p, i)).thetype() == 0) {
        ended = true;
        continue;
      }
      check(!ended, "a period's used entries come first");
    }
  }
}

void walkEveryPeriod() {
  checkAcceptedDocument();
  LQM::docflag = 1;
  for (std::int32_t p = 1; p <= 12; ++p) {
    LQM::period = p;
    LQM::doperiodchange(false);
    check(LQM::numentries >= 0 && LQM::numentries <= lq::record::bdf::kSlotsPerPeriod, "entries counted in range");
    const auto rows = LQM::monthlylistrows();
    check(rows.size() == static_cast<std::size_t>(LQM::numentries), "one list row per entry");
    // The text is dropped: the call only has to survive whatever values the entry holds.
    for (std::int32_t r = 0; r < LQM::numentries; ++r) LQM::getstufftextline(LQM::mydf, p, r, false, true, true);
    LQM::exportmonthlylisttext();
    LQM::rebuildMonthTotals();
    // Whatever the file held, damaged entries included, a month's rebuilt totals are its entries'
    // sums (the mileage cost rows come from the log).
    const LQM::ChartSums sums = LQM::periodEntrySums(LQM::mydf, p, LQM::numentries).rows;
    for (std::int32_t a = 0; a < LQM::kChartRows; ++a)
      if (a < LQM::row::kMileageBusiness || a > LQM::row::kMileageTotal)
        check(LQM::periodTotal(p, a) == sums[static_cast<std::size_t>(a)], "a rebuilt total is its entries' sum");
    LQM::adperiod = p;
    for (std::int32_t n = 0; n < LQM::kChartRows; ++n) {
      LQM::accountsgetaccountstring(n, 0);
      LQM::accountsgetaccountstring(n, 1);
    }
  }
}

}  // namespace lqfuzz
