// Every fuzz harness run over the inputs the program's writers make and over its checked-in
// corpus: the inputs that once found a fault and those that reach code the seeds do not. A file
// of the corpus may be gzip-compressed (a whole document compresses to a few kilobytes).
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

std::string readMaybeCompressed(const fs::path& file) {
  std::string bytes;
  gzFile in = gzopen(file.c_str(), "rb");  // reads a file that is not compressed as it is
  if (!in) {
    ADD_FAILURE() << "cannot open " << file;
    return bytes;
  }
  char buffer[1 << 16];
  int n = 0;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  if (n < 0) ADD_FAILURE() << "cannot read " << file;
  gzclose(in);
  return bytes;
}

std::vector<std::pair<std::string, std::string>> corpusOf(const std::string& harness) {
  std::vector<std::pair<std::string, std::string>> inputs;
  const fs::path dir = fs::path(lqtest::kCorpusFolder) / harness;
  if (!fs::is_directory(dir)) return inputs;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) inputs.emplace_back(f.filename().string(), readMaybeCompressed(f));
  return inputs;
}

std::vector<std::string> harnessNames() {
  std::vector<std::string> names;
  for (const lqfuzz::Harness& h : lqfuzz::harnesses()) names.push_back(h.name);
  return names;
}

class Replay : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { lqfuzz::setFailureHandler(nullptr); }
};

TEST_P(Replay, EverySeedAndCorpusInputKeepsEveryCheck) {
  const lqfuzz::Harness* harness = lqfuzz::findHarness(GetParam());
  ASSERT_NE(harness, nullptr);
  std::vector<std::pair<std::string, std::string>> inputs;
  int k = 0;
  for (std::string& seed : harness->seeds()) inputs.emplace_back("seed-" + std::to_string(k++), std::move(seed));
  for (auto& input : corpusOf(harness->name)) inputs.push_back(std::move(input));

  std::string current;
  lqfuzz::setFailureHandler([&current](const std::string& what) { ADD_FAILURE() << current << ": " << what; });
  for (const auto& [name, bytes] : inputs) {
    current = harness->name + "/" + name;
    EXPECT_LE(bytes.size(), harness->maxLength) << current << " is larger than the fuzzer tries";
    harness->run(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Harness, Replay, ::testing::ValuesIn(harnessNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
