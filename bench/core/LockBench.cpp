// The document's lock: taking it and letting it go, as Open and Close do, and asking who else holds
// the books, as every write asks before it writes.
#include <benchmark/benchmark.h>

#include "bench/support/FullDocument.h"
#include "core/DocumentLock.h"

namespace {

void BM_TakeAndReleaseDocumentLock(benchmark::State& state) {
  lqbench::BenchFolder folder;
  const std::string books = lqbench::writeFullYear(folder);
  lq::DocumentLock lock;
  for (auto _ : state) {
    if (lock.lock(books) != lq::DocumentLock::Result::Locked) state.SkipWithError("cannot lock");
    lock.release();
  }
}
BENCHMARK(BM_TakeAndReleaseDocumentLock)->Unit(benchmark::kMillisecond);

void BM_AskWhoHoldsTheBooks(benchmark::State& state) {
  lqbench::BenchFolder folder;
  const std::string books = lqbench::writeFullYear(folder);
  lq::DocumentLock lock;
  if (lock.lock(books) != lq::DocumentLock::Result::Locked) state.SkipWithError("cannot lock");
  for (auto _ : state) benchmark::DoNotOptimize(lq::DocumentLock::heldElsewhere(books));
}
BENCHMARK(BM_AskWhoHoldsTheBooks)->Unit(benchmark::kMillisecond);

}  // namespace
