#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/FileForwardingSteps.h"
#include "core/FileJournal.h"
#include "core/FileUtil.h"
#include "support/LiveAllocations.h"
#include "support/StateFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::size_t openDescriptors() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

void putFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The system's steps, except that the folder given takes no new file, as a folder the user may not
// write in takes none: its files are written in place. The superuser writes anywhere.
class NoNewFileIn : public lq::ForwardingFileSteps {
 public:
  explicit NoNewFileIn(std::string folder) : folder_(std::move(folder)) {}
  int create(const std::string& folder, const std::string& name, std::string& tempName) override {
    if (folder != folder_) return next_.create(folder, name, tempName);
    errno = EACCES;
    return -1;
  }

 private:
  std::string folder_;
  lq::UseFileSteps use_{*this};
};

// Out of memory at whichever allocation a write or a read makes, the step gives up with every
// descriptor and folder handle it opened closed, nothing of its own left beside the file, and the
// file whole: its old image or its new one. Both roads of the writer are taken, the one in place
// also settling a journal an interrupted write left.
TEST(FileWriter, AThrowAtAnyAllocationLeavesNoDescriptorOpenAndTheFileWhole) {
  if (!lqtest::countsNewBytes()) GTEST_SKIP() << "the sanitizer keeps the heap, so no allocation can be failed";
  lqtest::TempFolder folder;
  lqtest::StateFolder state;
  const std::string path = folder.file("book.LQ8");
  const std::string kOld(20000, 'o'), kNew(30000, 'n');
  const struct {
    const char* what;
    std::function<void()> before;  // what stands there when the step begins, beside the old file
    std::function<bool()> step;
    bool whole;  // whether the file is one of its two images whenever the step stops
  } cases[] = {
      {"a new file put in place", [] {}, [&] { return lq::writeFileAtomically(path, kNew); }, true},
      {"a write in place", [] {},
       [&] {
         NoNewFileIn noNewFile(folder.path());
         return lq::writeFileAtomically(path, kNew);
       },
       true},
      {"a write in place settling an interrupted one",
       [&] {
         putFile(path, kNew.substr(0, 5000) + kOld.substr(5000));
         lqtest::putJournal(path, lq::journalBytes(lqtest::journalFor(path, kOld, kNew)));
       },
       [&] {
         NoNewFileIn noNewFile(folder.path());
         return lq::writeFileAtomically(path, kNew);
       },
       false},
      {"a whole read", [] {}, [&] { return lq::readWholeFile(path, 1 << 20) == kOld; }, true},
      {"a read line by line", [] {},
       [&] {
         lq::LineReader lines = lq::LineReader::ofFile(path, 1 << 20);
         return lines.next().has_value();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (long long n = 0;; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n));
      putFile(path, kOld);
      c.before();
      const std::size_t open = openDescriptors();
      bool threw = false;
      {
        lqtest::FailNewAfter failing(n);
        try {
          EXPECT_TRUE(c.step());
        } catch (const std::bad_alloc&) {
          threw = true;
        }
        EXPECT_EQ(threw, failing.failed());
      }
      EXPECT_EQ(openDescriptors(), open);
      EXPECT_EQ(lqtest::namesIn(folder.path()), std::vector<std::string>{"book.LQ8"});
      const std::string now = lq::readWholeFile(path, 1 << 20).value_or("");
      if (c.whole) {
        EXPECT_TRUE(now == kOld || now == kNew);
      }
      for (const std::string& name : state.journals()) fs::remove(lq::childPath(lq::journalFolder(), name));
      if (!threw || testing::Test::HasFailure()) break;
    }
  }
}

}  // namespace
