// Writing and opening the full document: the fsynced save every writing command ends with (of new
// books, and of the open document under its lock), and the read with its validation that Open and
// a document handed over by the system run.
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

// The same save of the document open under its lock, which every save carries onto the file written.
void BM_SaveOpenDocument(benchmark::State& state) {
  lqbench::BenchFolder folder;
  lqbench::writeFullYear(folder);
  LQM::docflag = 1;
  if (LQM::lockdocument(LQM::thedocfolderitem) != LQM::ReadRefusal::None) state.SkipWithError("cannot lock");
  for (auto _ : state) benchmark::DoNotOptimize(LQM::saveeverything());
  LQM::unlockdocument();
  LQM::docflag = 0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * lq::record::bdf::kSize);
}
BENCHMARK(BM_SaveOpenDocument)->Unit(benchmark::kMillisecond);

// Taking the open document's lock, as Open does before it reads the file, and letting it go.
void BM_LockDocument(benchmark::State& state) {
  lqbench::BenchFolder folder;
  lqbench::writeFullYear(folder);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LQM::lockdocument(LQM::thedocfolderitem));
    LQM::unlockdocument();
  }
}
BENCHMARK(BM_LockDocument)->Unit(benchmark::kMillisecond);

void BM_OpenAndValidateDocument(benchmark::State& state) {
  lqbench::BenchFolder folder;
  lqbench::writeFullYear(folder);
  for (auto _ : state) benchmark::DoNotOptimize(LQM::readDocumentFile(LQM::mydf2));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * lq::record::bdf::kSize);
}
BENCHMARK(BM_OpenAndValidateDocument)->Unit(benchmark::kMillisecond);

}  // namespace
