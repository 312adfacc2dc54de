#pragma once
// A document built by the test and opened in the main window: books of Acme Tools for the
// calendar year 2009, shown at March (the clock says 15 March 2009), with tax names GST and VA,
// in a private folder whose document file is written only by the program.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/BigDataFork.h"
#include "core/FileReading.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Prefs.h"
#include "core/Totals.h"
#include "core/UiHooks.h"
#include "ledger/MonthlyWindow.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "support/Entries.h"
#include "support/TempFolder.h"
#include "support/UiTest.h"

using Entry = lqtest::EntryFields;

class LedgerWindowTest : public UiTest {
 protected:
  static constexpr int kShown = 3;  // the period the document opens at

  void SetUp() override {
    UiTest::SetUp();
    lq::uiHooks() = {};
    LQM::inittheprefs();
    LQM::initmystuff();
    LQM::mydf = BigDataFork();
    LQM::initadf(LQM::mydf);
    LQM::mydf.fiscalyear() = 2009;
    LQM::mydf.fiscalstartoffset() = 0;
    LQM::mydf.compname().Set("Acme Tools");
    LQM::mydf.thetax1name().Set("GST");
    LQM::mydf.thetax2name().Set("VA");
    LQM::mydf.acctnames(42).Set("Rent");
    LQM::mydf.acctnames(70).Set("Consulting");
    LQM::mydf.acctnames(5).Set("");
    LQM::docflag = 0;
    LQM::docname.clear();
    LQM::period = 0;
    LQM::numentries = 0;
    LQM::totals.fill(0);
    LQM::theboxmodflag = false;
    LQM::ModifyFlag = false;
    LQM::backupsaveflag = false;
    LQM::quittingaftersaveerror = false;
    LQM::ModifyFlag = false;
    LQM::adperiod = 0;
    LQM::ontheflytype = 1;  // opening a document must put the panel back to its totals
    LQM::thedocfolderitem = lq::childPath(dir, "Acme-Books-2009.LQ8");
    pf::test::setClock(lq::DateTime{2009, 3, 15, 10, 0, 0});
  }

  void TearDown() override {
    pf::test::setModalDriver({});
    UiTest::TearDown();
    lq::uiHooks() = {};
  }

  // New and Modify open the entry dialog modally; tests about the main window only count the
  // openings and close each dialog at once, as Cancel would.
  void closeEntryDialogs() {
    pf::test::setModalDriver([this](pf::Window& w) {
      ++entryDialogsShown;
      w.close();
    });
  }
  int entryDialogsShown = 0;

  // Appends an entry to period p.
  static int add(const Entry& e, int p = kShown) { return lqtest::addEntry(e, p); }
  static ONEENTRYRef at(int row, int p = kShown) { return LQM::mydf.stuff(LQM::getstuffindex(p, row)); }

  // The three entries of the shown month used by most tests.
  static void addmonth() {
    add({5, "Office rent for March", "Check 101", 42, 123456, 0, -5, 1});
    add({17, "Consulting fee", "", 70, 10000, 500, 250, 0});
    add({31, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx", "Visa", 5, INT32_MIN, 0, 0, 2});
  }

  // Opens the document as the document commands do and returns the window showing it.
  static MonthlyWindow* open() {
    LQM::handlemydfinplace();
    return MonthlyWindow::Instance();
  }

  static std::vector<std::string> rows(const MonthlyWindow& w) {
    std::vector<std::string> out;
    for (int r = 0; r < w.MonthlyList->listCount(); ++r) out.push_back(w.MonthlyList->cell(r, 0));
    return out;
  }
  static std::vector<bool> checks(const MonthlyWindow& w) {
    std::vector<bool> out;
    for (int r = 0; r < w.MonthlyList->listCount(); ++r) out.push_back(w.MonthlyList->cellCheck(r, 0));
    return out;
  }
  // The user ticks or clears a row's check box with a click on it.
  static void tick(MonthlyWindow& w, int row, bool on) {
    ASSERT_NE(w.MonthlyList->cellCheck(row, 0), on) << "a click toggles the box of row " << row;
    const pf::test::Rect box = pf::test::checkBoxRect(*w.MonthlyList, row, 0);
    pf::test::clickAt(*w.MonthlyList, (box.left + box.right()) / 2, box.centerY());
    ASSERT_EQ(w.MonthlyList->cellCheck(row, 0), on);
  }
  // Whether the row lies whole among the rows the main list shows now.
  static bool rowInView(const MonthlyWindow& w, int row) {
    const pf::test::Rect view = pf::test::rowArea(*w.MonthlyList), cell = pf::test::cellRect(*w.MonthlyList, row, 0);
    return cell.top >= view.top && cell.bottom() <= view.bottom();
  }
  static int logcount(const std::string& line) {
    int n = 0;
    for (const auto& l : pf::test::logLines()) n += l == line;
    return n;
  }

  // The document file as last written; empty when it was never written.
  std::string written() const { return lq::readWholeFile(LQM::thedocfolderitem, 4000000).value_or(""); }

  lqtest::TempFolder folder;
  const std::string dir = folder.path();
};
