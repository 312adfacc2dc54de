// The texts of the reports over the full year, as their windows, files and print-outs take them:
// the bottom line of the year, the accounts listing and the mileage listing of the shown month, and
// the amount of a check in words.
#include <benchmark/benchmark.h>

#include "bench/support/FullDocument.h"
#include "core/CheckWords.h"
#include "core/LQM.h"
#include "core/MileageListing.h"
#include "core/ReportAccounts.h"
#include "core/ReportBottomLine.h"

namespace {

void BM_BottomLineReportText(benchmark::State& state) {
  lqbench::buildFullYear();
  LQM::ChartSums temp{};
  for (auto _ : state) {
    LQM::figurebottomlinetotals(0, temp);
    benchmark::DoNotOptimize(LQM::bottomlinelistrows());
    benchmark::DoNotOptimize(LQM::bottomlinefilelines(0, 0, "3/15/09"));
  }
}
BENCHMARK(BM_BottomLineReportText)->Unit(benchmark::kMillisecond);

void BM_AccountsListingText(benchmark::State& state) {
  lqbench::buildFullYear();
  LQM::adperiod = lqbench::kShownPeriod;
  for (auto _ : state) benchmark::DoNotOptimize(LQM::accountslistinglines(0, "3/15/09"));
}
BENCHMARK(BM_AccountsListingText)->Unit(benchmark::kMillisecond);

void BM_MileageListingText(benchmark::State& state) {
  lqbench::buildFullYear();
  for (auto _ : state) benchmark::DoNotOptimize(LQM::mileagelistinglines(0, lqbench::kShownPeriod, "3/15/09"));
}
BENCHMARK(BM_MileageListingText)->Unit(benchmark::kMillisecond);

void BM_AmountInWords(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LQM::checkAmountWords("987654.32"));
}
BENCHMARK(BM_AmountInWords)->Unit(benchmark::kMicrosecond);

}  // namespace
