#pragma once
// The program started as main() starts it with no document open, whatever an earlier test in the
// same process left behind, and the books of Acme Tools with the default chart ready to open.
#include <cstddef>

#include "core/DefaultTables.h"
#include "core/LQMDocument.h"
#include "support/TempFolder.h"
#include "tests/ui/ShellFixture.h"

class FormsTest : public ShellTest {
 protected:
  void SetUp() override {
    // A document or an unsaved check mark left by an earlier test would be "saved" when this
    // test's windows close.
    LQM::mydf = BigDataFork();
    LQM::docflag = 0;
    LQM::theboxmodflag = false;
    ShellTest::SetUp();
  }

  // Books of Acme Tools for the fiscal year 2009 that starts in startmonth, with the default chart.
  static void opendocument(int startmonth = 1) {
    openDocument(startmonth, 2009, 3);
    for (std::size_t a = 0; a < 108; ++a) LQM::mydf.acctnames(static_cast<int>(a)).Set(lq::defaults::kAccountNames[a]);
    LQM::mydf.compname().Set("Acme Tools");
  }

  lqtest::TempFolder dir;
};
