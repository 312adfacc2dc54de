// Writing and opening the full document: the fsynced save every writing command ends with, and
// the read with its validation that Open and a document handed over by the system run.
#include <benchmark/benchmark.h>

#include "bench/support/FullDocument.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"

namespace {

void BM_SaveDocument(benchmark::State& state) {
  lqbench::BenchFolder folder;
  lqbench::writeFullYear(folder);
  for (auto _ : state) benchmark::DoNotOptimize(LQM::saveeverything());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * lq::record::bdf::kSize);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_OpenAndValidateDocument(benchmark::State& state) {
  lqbench::BenchFolder folder;
  lqbench::writeFullYear(folder);
  for (auto _ : state) benchmark::DoNotOptimize(LQM::readDocumentFile(LQM::mydf2));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * lq::record::bdf::kSize);
}
BENCHMARK(BM_OpenAndValidateDocument)->Unit(benchmark::kMillisecond);

}  // namespace
