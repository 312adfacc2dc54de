#pragma once
// Every piece of the program's process-wide state back to how a fresh process has it, so that each
// test passes alone, in a whole run of its program and in any order (--gtest_shuffle). Every
// fixture calls resetModuleState() first in SetUp (UiTest does it for the window tests).
//
// The module LQM's state is listed here; state above the core (menus, loaded resources, the
// window tests' preferences folder) is reset by steps the suites that have it register.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/DocumentGate.h"
#include "core/DocumentLock.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/LedgerHooks.h"
#include "core/UiHooks.h"

namespace lqtest {

inline std::vector<std::function<void()>>& resetSteps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}

// Registers one more reset step; a suite defines one as a namespace-scope object.
struct ResetStep {
  explicit ResetStep(std::function<void()> step) { resetSteps().push_back(std::move(step)); }
};

inline void resetModuleState() {
  LQM::ps = ThePrefsStruct();
  LQM::gfystartmonth = LQM::gfystartyear = LQM::gfystartday = 0;
  LQM::gfyendmonth = LQM::gfyendyear = LQM::gfyendday = 0;
  LQM::adperiod = 0;
  LQM::oldentry = ONEENTRY();
  LQM::ModifyFlag = false;
  LQM::newwindowopenflag = false;
  LQM::zerotheprefsflag = false;
  LQM::thechosenaccountnumber = 0;
  LQM::thestartingaccountletter.clear();
  LQM::lastsavedday = 1;
  LQM::thefindtext.clear();
  LQM::pagesettingsstr = "\"\"";
  LQM::themonths = {};
  LQM::acctnames = {};
  LQM::daytable = {};
  LQM::defaultpaymenttypes = {};
  LQM::monthcolors = {};
  LQM::popupcomments.assign(100, {});
  LQM::popuppayments.assign(50, {});

  // Zeroed in place, as a new record is: allocating megabytes anew for every test, and for every
  // input a fuzzer tries, would cost more than most of them take to run.
  for (BigDataFork* df : {&LQM::mydf, &LQM::mydf2}) df->StringValue(true, {});
  LQM::mydf7.StringValue(true, {});
  LQM::docflag = 0;
  LQM::docname.clear();
  LQM::thedocfolderitem.clear();
  LQM::thebackupdocfolderitem.clear();
  LQM::backupsaveflag = false;
  LQM::theboxmodflag = false;
  LQM::ontheflytype = 0;
  LQM::period = 0;
  LQM::numentries = 0;
  LQM::totals.fill(0);
  LQM::numentriesinlastperiod = 0;
  LQM::quittingaftersaveerror = false;
  LQM::keepfailedchange = false;
  LQM::pendingcheckmarks.clear();
  LQM::docreadonly = false;
  LQM::unsavedchange = false;
  // Also what the last refused lock learnt of its holder, which a message would name.
  lq::DocumentGate::Instance().reset();
  // The folder's own spelling of names, as the real folder stores them, not a test's double of it.
  lq::DocumentLock::useFolderNames(nullptr);

  lq::uiHooks() = {};
  lq::resetLedgerHooks();
  for (const auto& step : resetSteps()) step();
}

}  // namespace lqtest
