// A transaction search over the full year: 12 periods of 1000 entries, all of them found and
// ordered, and the rows its list shows. It runs inside the Generate button's event.
#include <benchmark/benchmark.h>

#include "bench/support/FullDocument.h"
#include "core/ReportSearch.h"

namespace {

// state.range(0) is the sort type: 0 date, 1 account, 2 payment type.
void BM_SearchFullYear(benchmark::State& state) {
  lqbench::buildFullYear();
  LQM::SearchCriteria c;
  c.sorttype = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(LQM::searchentries(c));
}
BENCHMARK(BM_SearchFullYear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same year searched for a text, which reads every comment and payment type.
void BM_SearchFullYearForText(benchmark::State& state) {
  lqbench::buildFullYear();
  LQM::SearchCriteria c;
  c.searchtext = "RENT";
  for (auto _ : state) benchmark::DoNotOptimize(LQM::searchentries(c));
}
BENCHMARK(BM_SearchFullYearForText)->Unit(benchmark::kMillisecond);

void BM_SearchReportRowsOfFullYear(benchmark::State& state) {
  lqbench::buildFullYear();
  const LQM::SearchReport report = LQM::searchentries({}).report;
  for (auto _ : state) benchmark::DoNotOptimize(LQM::reportlistrows(report, false));
}
BENCHMARK(BM_SearchReportRowsOfFullYear)->Unit(benchmark::kMillisecond);

}  // namespace
