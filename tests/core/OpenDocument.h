#pragma once
// A zeroed open document with the default chart names and a fiscal year, for tests of the
// calendar and the totals, and helpers that post entries and mileage into it.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/DefaultTables.h"
#include "core/LQM.h"
#include "core/UiHooks.h"
#include "tests/core/ScriptedHost.h"

class OpenDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    LQM::mydf.StringValue(true, "");
    for (int a = 0; a < 108; ++a) LQM::mydf.acctnames(a).Set(lq::defaults::kAccountNames[a]);
    LQM::mydf.fiscalyear() = 2010;
    LQM::inittheprefs();
    LQM::period = 0;
    LQM::numentries = 0;
    LQM::totals.fill(0);
    lq::uiHooks() = {};
  }
  void TearDown() override { lq::uiHooks() = {}; }

  // Appends an entry to period p (its next free slot) and returns the slot's row.
  static int post(int p, int account, std::int32_t amount, std::int32_t tax1 = 0, std::int32_t tax2 = 0) {
    int i = 0;
    while (LQM::mydf.stuff(LQM::getstuffindex(p, i)).thetype() != 0) ++i;
    auto e = LQM::mydf.stuff(LQM::getstuffindex(p, i));
    e.theday() = 1;
    e.thetype() = LQM::isincomeaccount(account) ? 2 : 1;
    e.theaccount() = account;
    e.theamount() = amount;
    e.thetax1() = tax1;
    e.thetax2() = tax2;
    return i;
  }
  static std::int32_t periodtotal(int p, int row) { return LQM::mydf.currtotals(LQM::getctindex(p, row)); }
  static void setperiodtotal(int p, int row, std::int32_t v) { LQM::mydf.currtotals(LQM::getctindex(p, row)) = v; }
  static void miles(int p, int day, std::int32_t business, std::int32_t charitable = 0, std::int32_t medical = 0) {
    auto m = LQM::mydf.mileage((p - 1) * 31 + day - 1);
    m.miles_business() = business;
    m.miles_charitable() = charitable;
    m.miles_medical() = medical;
  }

  ScriptedHost host_;
};
