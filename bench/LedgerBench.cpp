// Sorting a full period and building its 1000 list rows, the two heaviest steps of the ledger.
#include <benchmark/benchmark.h>

#include <string>

#include "core/LQM.h"
#include "core/Ledger.h"

namespace {

void fullPeriod() {
  LQM::initadf(LQM::mydf);
  LQM::period = 1;
  for (int i = 0; i < 1000; ++i) {
    auto e = LQM::mydf.stuff(LQM::getstuffindex(1, i));
    e.theday() = 1 + (i * 7) % 31;
    e.thetype() = 1;
    // Odd and even rows differ in letter case, and the numbers 0 to 100 come out of order (0, 37,
    // 74, 10) and repeat, so the sort meets ties.
    e.thecomment().Set((i % 2 ? "Office supplies " : "office Supplies ") + std::to_string((i * 37) % 101));
    e.checknum().Set("Visa");
    e.theaccount() = 16;
    e.theamount() = (i * 7919) % 100000 - 50000;
  }
  LQM::numentries = 1000;
}

void BM_SortFullPeriodByComment(benchmark::State& state) {
  for (auto _ : state) {
    // The sort reorders the period in place, so each pass refills it with the clock stopped;
    // otherwise later passes would time an already sorted list.
    state.PauseTiming();
    fullPeriod();
    state.ResumeTiming();
    LQM::sortmonthby(2, false, false);
  }
}
BENCHMARK(BM_SortFullPeriodByComment)->Unit(benchmark::kMillisecond);

void BM_MonthlyListRowsOfAFullPeriod(benchmark::State& state) {
  fullPeriod();
  for (auto _ : state) benchmark::DoNotOptimize(LQM::monthlylistrows());
}
BENCHMARK(BM_MonthlyListRowsOfAFullPeriod)->Unit(benchmark::kMillisecond);

}  // namespace
