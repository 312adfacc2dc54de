// Import Monthly List on the files a stranger may hand the user, with the most heap the command
// held at once (peak_heap_KB) beside its time, against the full month's export it could need
// (month_KB): a file of 64 MB (the mark and then empty lines), refused before a line of it is
// read; the largest file Import reads, a full month's lines and then filler after an empty line;
// and a file of that size that is one long line after the mark. The document has no file here, so
// the one save at the end is BM_SaveDocument's to measure, not this.
//
// The heap is counted by this program's operator new and delete, which count only while an import
// runs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>

#include "bench/support/FullDocument.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"

namespace {

bool counting = false;
std::int64_t heapHeld = 0, heapPeak = 0;

// The heap held from now on, as counted until the object goes.
class HeapCount {
 public:
  HeapCount() {
    heapHeld = heapPeak = 0;
    counting = true;
  }
  ~HeapCount() { counting = false; }
  HeapCount(const HeapCount&) = delete;
  HeapCount& operator=(const HeapCount&) = delete;
  std::int64_t peak() const { return heapPeak; }
};

// Answers the Import command's chooser with the file, and says nothing.
class ChoosingHost final : public lq::Host {
 public:
  explicit ChoosingHost(std::string file) : file_(std::move(file)) {}
  void beep() override {}
  void messageBox(const std::string&) override {}
  Answer yesNoCancel(const std::string&, Answer) override { return Answer::Cancel; }
  std::optional<std::string> chooseOpenFile(const std::string&, const lq::FileType&) override { return file_; }
  std::optional<std::string> chooseSaveFile(const std::string&, const std::string&, const std::string&,
                                            const lq::FileType&) override {
    return std::nullopt;
  }
  void playSound(const std::string&, int) override {}
  lq::DateTime now() override { return {}; }
  void quit() override {}

 private:
  std::string file_;
};

enum ImportFile { kSixtyFourMegabytes, kLargestWithAMonth, kLargestOneLine };

void BM_ImportMonthlyListFile(benchmark::State& state) {
  lqbench::BenchFolder folder;
  lqbench::buildFullYear();
  const std::string month = LQM::exportmonthlylisttext();
  LQM::docflag = 1;
  LQM::thedocfolderitem.clear();
  const std::string file = folder.file("import.txt");
  const auto largest = static_cast<std::size_t>(LQM::kLargestImportFile);
  {
    std::ofstream out(file, std::ios::binary);
    switch (state.range(0)) {
      case kSixtyFourMegabytes: out << "706\n" << std::string((std::size_t{64} << 20) - 4, '\n'); break;
      case kLargestWithAMonth: {
        std::string text = month + "\n";
        text.resize(largest, 'z');
        out << text;
        break;
      }
      case kLargestOneLine: out << "706\n" << std::string(largest - 4, 'z'); break;
    }
  }
  ChoosingHost host(file);
  lq::setHost(&host);
  std::int64_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LQM::clearonemonthstuff(LQM::mydf, LQM::period);
    LQM::numentries = 0;
    state.ResumeTiming();
    const HeapCount heap;
    LQM::importmonthlylist();
    peak = std::max(peak, heap.peak());
  }
  lq::setHost(nullptr);
  state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
  state.counters["month_KB"] = static_cast<double>(month.size()) / 1024;
  state.counters["peak_heap_KB"] = static_cast<double>(peak) / 1024;
  state.counters["entries_taken"] = LQM::numentries;
}
BENCHMARK(BM_ImportMonthlyListFile)
    ->ArgName("file")
    ->Arg(kSixtyFourMegabytes)
    ->Arg(kLargestWithAMonth)
    ->Arg(kLargestOneLine)
    ->Unit(benchmark::kMillisecond);

void countAllocated(void* p) {
  if (!counting || !p) return;
  heapHeld += static_cast<std::int64_t>(::malloc_usable_size(p));
  heapPeak = std::max(heapPeak, heapHeld);
}

void countFreed(void* p) {
  if (counting && p) heapHeld -= static_cast<std::int64_t>(::malloc_usable_size(p));
}

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  countAllocated(p);
  return p;
}

// What the operator new above hands out is malloc's, which the compiler cannot tell where it sees
// this delete inlined after a new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  countFreed(p);
  std::free(p);
}
#pragma GCC diagnostic pop

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
