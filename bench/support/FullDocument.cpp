/*
 * Fills the global LQM::mydf with a synthetic year of entries, mileage and posted totals, and
 * saves it to disk on request. The contents come from modular arithmetic on the loop counters, not
 * from random numbers, so repeated runs work on the same data. Writing rebuilds the year, points
 * LQM::thedocfolderitem at the target path and runs the program's own save. BenchFolder supplies a
 * temporary place for that file and redirects XDG_STATE_HOME while it lives, so it must outlast
 * any use of the paths it gives out.
 */
#include "bench/support/FullDocument.h"

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "core/Calendar.h"
#include "core/FileReading.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "core/Prefs.h"
#include "core/Totals.h"

namespace lqbench {

namespace {

// Comments as people write them: a payee, what it was for and a reference, most of them long.
constexpr std::array<const char*, 16> kComments = {
    "Staples - printer paper, toner and folders",  "Monthly office rent, Maple Street suite 4",
    "Consulting fee, Henderson Hardware project",  "Telephone and internet, Northwind Telecom",
    "Fuel for the delivery van, Shell station",    "Lunch with a client, Café de la Gare",
    "Web design for Bright Smile Dentistry",       "Insurance premium, quarterly instalment",
    "Repairs to the shop door and its lock",       "Postage and courier, parcels to Ontario",
    "Bookkeeping course at the community college", "Sale of spare parts to Riverside Garage",
    "Advertising in the Gazette, spring issue",    "Electricity for the workshop",
    "Software subscription, accounting suite",     "Interest on the business savings account",
};
// The empty last item leaves one entry in eight without a payment type.
constexpr std::array<const char*, 8> kPayments = {"Visa",  "Check 1042", "Cash",     "AmEx",
                                                  "Debit", "MasterCard", "Transfer", ""};
constexpr std::array<const char*, 6> kDestinations = {
    "Client visit, Henderson Hardware",    "Post office and bank",     "Supplier in Riverside",
    "Trade fair at the convention centre", "Charity drive, food bank", "Doctor's appointment"};

// The chart's postable accounts, income and expense alike, in chart order.
std::vector<std::int32_t> postableAccounts() {
  std::vector<std::int32_t> out;
  for (std::int32_t a = 0; a < LQM::kChartRows; ++a)
    if (LQM::isincomeaccount(a) || LQM::isexpenseaccount(a)) out.push_back(a);
  return out;
}

}  // namespace

// Overwrites the global document and leaves kShownPeriod as the current month, so a caller's
// earlier ledger state is lost.
void buildFullYear() {
  LQM::initmystuff();
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2009;
  LQM::mydf.fiscalstartoffset() = 0;
  LQM::mydf.compname().Set("Acme Tools and Consulting Ltd.");
  LQM::mydf.thetax1name().Set("GST");
  LQM::mydf.thetax2name().Set("PST");
  LQM::figurefiscaldates();

  const std::vector<std::int32_t> accounts = postableAccounts();
  for (std::size_t k = 0; k < accounts.size(); ++k) {
    // Every account named, most names as long as the listing's column takes.
    auto name = LQM::mydf.acctnames(accounts[k]);
    if (name.Get().empty()) name.Set("Account " + std::to_string(accounts[k]) + " expenses");
  }

  for (std::int32_t p = 1; p <= LQM::kPeriods; ++p) {
    const std::int32_t days = LQM::daysinmonth(p, 2009);
    for (std::int32_t i = 0; i < kEntriesPerPeriod; ++i) {
      auto e = LQM::mydf.stuff(LQM::getstuffindex(p, i));
      // Needs at least one postable account, since the list's size is the divisor.
      const std::int32_t account = accounts[static_cast<std::size_t>((i * 7 + p) % accounts.size())];
      // Stays within 1 to days and is out of date order, which gives a sort real work: in period 1
      // of 31 days, entries 0 to 3 fall on days 2, 15, 28 and 10.
      e.theday() = 1 + (i * 13 + p) % days;
      e.thetype() = LQM::isincomeaccount(account) ? 2 : 1;
      e.thecomment().Set(std::string(kComments[static_cast<std::size_t>((i * 5 + p) % kComments.size())]) + " #" +
                         std::to_string(1000 + (i * 37) % 900));
      e.checknum().Set(kPayments[static_cast<std::size_t>(i % kPayments.size())]);
      e.theaccount() = account;
      // Ranges from 500 to 250499. Entry 3 of period 1 gets 500 + 23888 = 24388, and integer
      // division then gives taxes of 1219 and 1742.
      e.theamount() = 500 + (i * 7919 + p * 131) % 250000;
      e.thetax1() = e.theamount() / 20;
      e.thetax2() = i % 3 == 0 ? e.theamount() / 14 : 0;
      e.checkmarkflag() = i % 4 == 0 ? 1 : 0;
      if (i < 40) LQM::addnewoldcomment(e);
    }
    for (std::int32_t d = 1; d <= days; d += 2) {
      // Each period takes 31 slots whatever its month's length, so day 1 of period 2 is slot 31.
      auto m = LQM::mydf.mileage((p - 1) * 31 + d - 1);
      m.miles_business() = 10 + (d * 7) % 90;
      m.miles_charitable() = d % 5 == 0 ? 12 : 0;
      m.miles_medical() = d % 7 == 0 ? 8 : 0;
      m.destination().Set(kDestinations[static_cast<std::size_t>(d % kDestinations.size())]);
    }
    LQM::mydf.mileagebusinessrate(p - 1) = 0.55;
    LQM::mydf.mileagecharitablerate(p - 1) = 0.14;
    LQM::mydf.mileagemedicalrate(p - 1) = 0.24;
    // Each period's totals posted as a saved period leaves them.
    LQM::period = p;
    // Counted once the period's entries are stored; rebuildMonthTotals takes no arguments, so
    // period and numentries are set before it.
    LQM::numentries = LQM::numentriesinperiod(p);
    LQM::rebuildMonthTotals();
  }
  // The loop leaves the last period current, so the shown one is selected again before
  // getnewmonth.
  LQM::period = kShownPeriod;
  LQM::getnewmonth();
}

BenchFolder::BenchFolder() {
  const std::string base = (std::filesystem::temp_directory_path() / "lqbench-XXXXXX").string();
  std::string tmpl = base;
  // mkdtemp replaces the X's in place, hence the writable string; a throw here comes before the
  // environment is touched.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder for the benchmarks");
  path_ = tmpl;
  // Journals and the keys of open documents go to the folder too, not to the user's own state.
  if (const char* was = std::getenv("XDG_STATE_HOME")) stateWas_ = was;
  ::setenv("XDG_STATE_HOME", file("state").c_str(), 1);
}

// Tells an unset variable from one set to empty, and puts back whichever it was. The variable is
// process-wide, so folders with overlapping lives must end in reverse order.
BenchFolder::~BenchFolder() {
  if (stateWas_)
    ::setenv("XDG_STATE_HOME", stateWas_->c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
  // The error_code overload keeps a failed removal from throwing out of the destructor; the
  // folder's remains then stay behind.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Only builds the path and creates nothing.
std::string BenchFolder::file(const std::string& name) const { return lq::childPath(path_, name); }

// LQM::thedocfolderitem keeps this path after the return, so later saves and locks act on the same
// file.
void writeFullYear(const std::string& path) {
  buildFullYear();
  LQM::thedocfolderitem = path;
  if (LQM::saveeverything() != LQM::Saved::Written) throw std::runtime_error("cannot write " + path);
}

std::string writeFullYear(const BenchFolder& folder) {
  const std::string path = folder.file("Acme-Books-2009.LQ8");
  writeFullYear(path);
  return path;
}

}  // namespace lqbench
