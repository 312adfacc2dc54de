// A transaction search over the full year: 12 periods of 1000 entries, all of them found and
// ordered, the rows its list shows and the lines of its saved file. It runs inside the Generate
// button's event.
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

// The lines of the saved report file: state.range(0) 0 the text form, 1 the tab-delimited form.
void BM_SearchReportRowsInFileOfFullYear(benchmark::State& state) {
  lqbench::buildFullYear();
  const LQM::SearchReport report = LQM::searchentries({}).report;
  for (auto _ : state) benchmark::DoNotOptimize(LQM::reportfilelines(report, state.range(0) == 1, "12/12/26"));
}
BENCHMARK(BM_SearchReportRowsInFileOfFullYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
