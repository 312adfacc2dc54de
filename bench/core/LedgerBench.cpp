// The two heaviest steps of the ledger on the full document's shown month of 1000 entries: sorting
// it, and building its list rows.
#include <benchmark/benchmark.h>

#include "bench/support/FullDocument.h"
#include "core/LQM.h"
#include "core/Ledger.h"

namespace {

// state.range(0) is the sort key: 1 date, 2 comment, 3 payment type, 4 account, 5 amount, 6 type.
void BM_SortFullPeriod(benchmark::State& state) {
  lqbench::buildFullYear();
  const BigDataFork unsorted = LQM::mydf;
  for (auto _ : state) {
    state.PauseTiming();
    LQM::mydf = unsorted;
    state.ResumeTiming();
    LQM::sortmonthby(static_cast<std::int32_t>(state.range(0)), false, false);
  }
}
BENCHMARK(BM_SortFullPeriod)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

void BM_MonthlyListRowsOfAFullPeriod(benchmark::State& state) {
  lqbench::buildFullYear();
  for (auto _ : state) benchmark::DoNotOptimize(LQM::monthlylistrows());
}
BENCHMARK(BM_MonthlyListRowsOfAFullPeriod)->Unit(benchmark::kMillisecond);

}  // namespace
