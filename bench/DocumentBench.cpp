// Writing and reading (with validation) a whole 1.6 MB document file.
#include <benchmark/benchmark.h>

#include <string>

#include "core/FileUtil.h"
#include "core/LQMDocument.h"
#include "support/TempFolder.h"

namespace {

// Removed with the document in it when the program ends.
const std::string& benchFolder() {
  static const lqtest::TempFolder folder;
  return folder.path();
}

// Fills 12 periods with 300 entries each, 3600 in all, and sets the path that the save then writes
// to.
void prepareDocument() {
  LQM::initadf(LQM::mydf);
  for (int p = 1; p <= 12; ++p)
    for (int i = 0; i < 300; ++i) {
      auto e = LQM::mydf.stuff(LQM::getstuffindex(p, i));
      // Days run from 1 to 28 and start again (i = 28 gives 1), so each exists in every month.
      e.theday() = 1 + i % 28;
      e.thetype() = 1;
      e.thecomment().SetBytes("Office supplies");
      e.theaccount() = 16;
      e.theamount() = 1000 + i;
    }
  LQM::thedocfolderitem = lq::childPath(benchFolder(), "bench.LQ8");
}

void BM_SaveDocument(benchmark::State& state) {
  prepareDocument();
  for (auto _ : state) benchmark::DoNotOptimize(LQM::saveeverything());
  // The throughput rests on this fixed size per pass, not on the file's measured length; a change
  // to the document's size needs both figures changed.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1600000);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_ReadAndValidateDocument(benchmark::State& state) {
  prepareDocument();
  // Puts the file on disk before timing starts, so the loop measures reading alone.
  LQM::saveeverything();
  for (auto _ : state) benchmark::DoNotOptimize(LQM::readdocfile(LQM::mydf2));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1600000);
}
BENCHMARK(BM_ReadAndValidateDocument)->Unit(benchmark::kMillisecond);

}  // namespace
