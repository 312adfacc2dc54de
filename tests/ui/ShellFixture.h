#pragma once
// The program started as main() starts it, without the event loop, and helpers that put an open
// document with entries in place the way the document commands leave it.
#include <memory>
#include <string>
#include <vector>

#include "app/LeafQuillProV8.h"
#include "app/MenuBar1.h"
#include "app/MenuEnabling.h"
#include "core/Calendar.h"
#include "core/FileReading.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "ledger/MonthlyWindow.h"
#include "platform/ListBox.h"
#include "support/Entries.h"
#include "support/TempFolder.h"
#include "support/UiTest.h"

class ShellTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    startProgram();
  }
  void TearDown() override {
    UiTest::TearDown();
    app.reset();
  }

  // Start-up as main() runs it, up to the event loop, leaving open what start-up showed.
  void launchProgram() {
    app.reset();
    char arg0[] = "leafquillpro";
    char* argv[] = {arg0, nullptr};
    int argc = 1;
    app = startLeafQuill(argc, argv);
  }

  // Start-up as main() runs it, up to the event loop.
  void startProgram() {
    launchProgram();
    // Only the main window: whatever start-up showed beside it is not under test here.
    for (pf::Window* w : pf::Window::all())
      if (!dynamic_cast<MonthlyWindow*>(w)) w->close();
    pf::test::clearLog();
  }

  // An open document of fiscal year `year` whose first period is calendar month startmonth, with
  // `entries` entries in period p (comments "E<n>" in reverse order) and that period current.
  static void openDocument(int startmonth, int year, int p = 1, int entries = 0) {
    LQM::mydf = BigDataFork();
    LQM::mydf.dfversion() = 800;
    LQM::mydf.fiscalstartoffset() = startmonth - 1;
    LQM::mydf.fiscalyear() = year;
    for (int i = 0; i < entries; ++i)
      lqtest::addEntry({1 + i % 28, "E" + std::to_string(entries - i), "", 1, 100 * (i + 1)}, p);
    LQM::figurefiscaldates();
    LQM::setfiscalmonthmenu(startmonth);
    LQM::docflag = 1;
    LQM::period = p;
    LQM::getnewmonth();
  }

  // The open document written to a file of its own, as an opened or new document has one, so that
  // its saves reach a file.
  void writeDocumentFile() {
    LQM::thedocfolderitem = lq::childPath(documents.path(), "Books.LQ8");
    LQM::docname = lq::fileName(LQM::thedocfolderitem);
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  }

  // The main window in front, showing the current period's rows, with row `selected` selected.
  static MonthlyWindow* showMainWindow(int selected = -1) {
    MonthlyWindow* w = MonthlyWindow::Instance();
    w->MonthlyList->deleteAllRows();
    for (const auto& row : LQM::monthlylistrows()) w->MonthlyList->addRow(row.text);
    w->MonthlyList->setListIndex(selected);
    w->show();
    return w;
  }

  // Names of the items of a menu or submenu that are enabled now, in menu order.
  static std::vector<std::string> enabledIn(pf::MenuItem* menu) {
    std::vector<std::string> out;
    for (const auto& c : menu->children())
      if (c->enabled()) out.push_back(c->name());
    return out;
  }

  std::unique_ptr<LeafQuillProV8> app;
  lqtest::TempFolder documents;
};
