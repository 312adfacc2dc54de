#pragma once
// An open document for tests of the calendar and the totals: the document fixture's clean
// state, the default chart names, a fiscal year, default preferences and no window hooks, with
// helpers that post entries and mileage into it.
#include <cstdint>

#include "core/DefaultTables.h"
#include "core/LQM.h"
#include "core/Totals.h"
#include "core/UiHooks.h"
#include "support/Entries.h"
#include "tests/core/DocumentFixture.h"

class OpenDocument : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    for (int a = 0; a < 108; ++a) LQM::mydf.acctnames(a).Set(lq::defaults::kAccountNames[a]);
    LQM::mydf.dfversion() = 800;
    LQM::mydf.fiscalyear() = 2010;
    LQM::inittheprefs();
    lq::uiHooks() = {};
  }
  void TearDown() override {
    lq::uiHooks() = {};
    DocumentTest::TearDown();
  }

  // Makes p the current period with its entries counted.
  static void setperiod(int p) {
    LQM::period = p;
    LQM::numentries = LQM::numentriesinperiod(p);
  }
  // Appends an entry on day 1 to period p and returns its row.
  static int post(int p, int account, std::int32_t amount, std::int32_t tax1 = 0, std::int32_t tax2 = 0) {
    return lqtest::addEntry({1, "", "", account, amount, tax1, tax2}, p);
  }
  static std::int32_t periodtotal(int p, int row) { return LQM::mydf.currtotals(LQM::getctindex(p, row)); }
  static void setperiodtotal(int p, int row, std::int32_t v) { LQM::mydf.currtotals(LQM::getctindex(p, row)) = v; }
  static void miles(int p, int day, std::int32_t business, std::int32_t charitable = 0, std::int32_t medical = 0) {
    auto m = LQM::mydf.mileage((p - 1) * 31 + day - 1);
    m.miles_business() = business;
    m.miles_charitable() = charitable;
    m.miles_medical() = medical;
  }
};
