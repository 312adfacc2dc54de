#pragma once
// Fixture for the new-document dialogs and the document commands: the module's document state
// back at its start-up values, the start-up tables filled, a fixed clock, a private folder for
// files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/DocumentFixture.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Prefs.h"
#include "core/UiHooks.h"
#include "ledger/MonthlyWindow.h"
#include "support/TempFolder.h"
#include "support/UiTest.h"

class NewBooksTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LQM::mydf = BigDataFork();
    LQM::mydf2 = BigDataFork();
    LQM::docflag = 0;
    LQM::docname.clear();
    LQM::thedocfolderitem.clear();
    LQM::period = 0;
    LQM::numentries = 0;
    LQM::totals.fill(0);
    LQM::numentriesinlastperiod = 0;
    LQM::newwindowopenflag = false;
    LQM::backupsaveflag = false;
    LQM::thebackupdocfolderitem.clear();
    LQM::theboxmodflag = false;
    LQM::quittingaftersaveerror = false;
    LQM::unlockdocument();
    lq::uiHooks() = {};
    LQM::inittheprefs();
    LQM::initmystuff();
    pf::test::setClock(lq::DateTime{2009, 6, 15, 10, 0, 0});
  }
  void TearDown() override {
    UiTest::TearDown();
    lq::uiHooks() = {};
  }

  std::string path(const std::string& name) const { return lq::childPath(dir, name); }
  static std::string readFile(const std::string& p) { return lq::readWholeFile(p, 4000000).value_or(""); }
  static void writeFile(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static bool logHas(const std::string& line) {
    for (const auto& l : pf::test::logLines())
      if (l == line) return true;
    return false;
  }

  // A document is open and the main window shows it.
  static bool documentshown() {
    const MonthlyWindow* w = pf::existing<MonthlyWindow>();
    return LQM::docflag == 1 && w && w->visible();
  }

  lqtest::TempFolder folder;
  const std::string dir = folder.path();
};

// Offsets of the document file that the tests check.
namespace docfile {
inline constexpr std::size_t kVersion = 0, kFiscalStart = 4, kFiscalYear = 33, kCompName = 37, kTotals = 2352,
                             kStuff = 18481, kCompNameOnInvoice = 1218530, kBackupNumber = 1418907,
                             kLastBackupJday = 1418911, kMileageUnit = 1418915, kBusinessRate = 1418919,
                             kLastSavedPeriod = 1453783;
// Byte offset of entry slot i of period p, and of a field inside an entry.
inline std::size_t entry(int p, int i) { return kStuff + 100 * (static_cast<std::size_t>(p - 1) * 1000 + i); }
inline constexpr std::size_t kDay = 0, kType = 4, kComment = 8, kCheckNum = 58, kAccount = 68, kAmount = 72, kTax1 = 76,
                             kTax2 = 80, kCheckMark = 84;
}  // namespace docfile
