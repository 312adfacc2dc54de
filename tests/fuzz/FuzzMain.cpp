// The libFuzzer program: one harness per run, named by LQ_FUZZ_HARNESS. LQ_FUZZ_LIST=1 prints
// the harnesses' names and largest inputs; LQ_FUZZ_SEEDS=folder writes every harness's seeds
// into folder/<name>/. Both end the program before any fuzzing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Harness.h"

namespace {

const lqfuzz::Harness* chosen = nullptr;

void writeSeeds(const std::filesystem::path& folder) {
  for (const lqfuzz::Harness& h : lqfuzz::harnesses()) {
    const auto dir = folder / h.name;
    std::filesystem::create_directories(dir);
    int k = 0;
    for (const std::string& seed : h.seeds()) {
      std::ofstream out(dir / ("seed-" + std::to_string(k++)), std::ios::binary | std::ios::trunc);
      out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("LQ_FUZZ_LIST")) {
    for (const lqfuzz::Harness& h : lqfuzz::harnesses()) std::printf("%s %zu\n", h.name.c_str(), h.maxLength);
    std::exit(0);
  }
  if (const char* folder = std::getenv("LQ_FUZZ_SEEDS")) {
    writeSeeds(folder);
    std::exit(0);
  }
  const char* name = std::getenv("LQ_FUZZ_HARNESS");
  chosen = name ? lqfuzz::findHarness(name) : nullptr;
  if (!chosen) {
    std::fprintf(stderr, "lqfuzz: set LQ_FUZZ_HARNESS to a harness (LQ_FUZZ_LIST=1 lists them)\n");
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chosen->run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
