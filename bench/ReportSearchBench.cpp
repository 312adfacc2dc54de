// A transaction search over a full year: 12 periods of 1000 entries, all of them found and
// ordered. It must stay under one frame (16 ms), since it runs inside the Generate button's event.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/ReportSearch.h"
#include "core/Totals.h"

namespace {

void fullYear() {
  LQM::initmystuff();
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2009;
  LQM::figurefiscaldates();
  const char* const payments[] = {"Visa", "visa", "Cash", "Check 101", "amex", ""};
  for (int p = 1; p <= LQM::kPeriods; ++p)
    for (int i = 0; i < 1000; ++i) {
      auto e = LQM::mydf.stuff(LQM::getstuffindex(p, i));
      const int account = i % 3 == 0 ? 70 : 1 + (i * 13) % 50;
      e.theday() = 1 + (i * 7) % 28;
      e.thetype() = LQM::isincomeaccount(account) ? 2 : 1;
      e.thecomment().Set("Office supplies " + std::to_string((i * 37) % 101));
      e.checknum().Set(payments[i % 6]);
      e.theaccount() = account;
      e.theamount() = (i * 7919) % 100000;
      e.thetax1() = i % 500;
    }
}

// state.range(0) is the sort type: 0 date, 1 account, 2 payment type.
void BM_SearchFullYear(benchmark::State& state) {
  fullYear();
  LQM::SearchCriteria c;
  c.sorttype = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(LQM::searchentries(c));
}
BENCHMARK(BM_SearchFullYear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same year searched for a text, which reads every comment and payment type.
void BM_SearchFullYearForText(benchmark::State& state) {
  fullYear();
  LQM::SearchCriteria c;
  c.searchtext = "SUPPLIES 1";
  for (auto _ : state) benchmark::DoNotOptimize(LQM::searchentries(c));
}
BENCHMARK(BM_SearchFullYearForText)->Unit(benchmark::kMillisecond);

}  // namespace
