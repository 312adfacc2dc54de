// Saves that end badly: a process killed at any moment of a save, and a disk with no room left.
// The file on disk is always one whole image, and no temporary file outlives the next save.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DocumentFixture.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "support/FailingFileSteps.h"

namespace {

const char* const kSaveError =
    "Error trying to save the currently open LeafQuill Pro document. Please check that you are not trying to "
    "modify a Locked or Read-Only File. Click OK to quit the program.";

class InterruptedSave : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
    ::setenv("XDG_CONFIG_HOME", path("config").c_str(), 1);
    LQM::initadf(LQM::mydf);
    LQM::inittheprefs();
  }
  void TearDown() override {
    if (oldConfig_) {
      ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    LQM::backupsaveflag = false;
    LQM::inittheprefs();
  }

  // The writer's temporary files for the file at p.
  static int temporariesOf(const std::string& p) {
    int n = 0;
    for (const auto& name : lqtest::namesIn(lq::parentFolder(p))) n += lq::isSavingTemporaryOf(name, lq::fileName(p));
    return n;
  }

  std::optional<std::string> oldConfig_;
};

// One kind of file a user would miss: how to put image k (0 or 1) in memory, save it, and where.
struct Target {
  const char* what;
  std::function<void(int)> set;
  std::function<bool()> save;
  std::function<std::string()> file;
};

// Real file steps, except that nothing waits for the disk: what a killed process leaves is in the
// system's cache whether it was flushed or not (flushing guards against a power cut, which no
// test here makes), and without the wait many more kills fit in a few seconds.
template <class Road>
class WithoutFlushing : public Road {
 public:
  bool sync(int) override { return true; }
};

// A child process saves the two images in turn, as fast as it can, and is killed with SIGKILL
// at a random moment; then the file must be one of the two whole images. The next save (here, by
// the test) must leave no temporary file behind. Both roads a new file may take are tried: unnamed
// until it is in place, and named from the start (as on a file system without unnamed files).
TEST_F(InterruptedSave, AKillAtAnyMomentLeavesOneWholeImageAndNoTemporaryOutlivesTheNextSave) {
  // Where the test may, its folder is a memory file system of its own: this disk's freeing of
  // blocks is slow, and hundreds of kills should take seconds.
  const bool inMemory = ::unshare(CLONE_NEWNS) == 0 &&
                        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                        ::mount("lqtest", dir.c_str(), "tmpfs", 0, "size=64m,mode=0700") == 0;
  struct Unmount {
    bool mounted;
    std::string at;
    ~Unmount() {
      if (mounted) ::umount2(at.c_str(), MNT_DETACH);
    }
  } unmount{inMemory, dir};
  auto setDocument = [](int k) {
    LQM::mydf.compname().Set(k ? "Second image" : "First image");
    LQM::mydf.stuff(lq::record::bdf::kEntrySlots - 1).theamount() = k ? 222 : 111;  // near the end
  };
  const std::vector<Target> targets = {
      {"document", setDocument, [] { return LQM::saveeverything() == 1; }, [] { return LQM::thedocfolderitem; }},
      {"backup", setDocument,
       [this] {
         LQM::backupsaveflag = true;
         LQM::thebackupdocfolderitem = path("RUD-Data-Backup-1.LQ8");
         const bool saved = LQM::saveeverything() == 1;
         LQM::backupsaveflag = false;
         return saved;
       },
       [this] { return path("RUD-Data-Backup-1.LQ8"); }},
      {"preferences",
       [](int k) {
         LQM::ps.setSoundEffects(k);
         LQM::ps.setCheckPrintFontName(k ? "Helvetica" : "Courier");
       },
       [] { return LQM::savetheprefs(); }, [] { return LQM::prefsfilepath(); }},
  };
  LQM::thedocfolderitem = path("books.LQ8");
  // On a machine so busy that the trials would outrun the test's time limit, each trial still
  // makes its first kills; the count made is printed. A longer trial (scripts/fuzz runs one)
  // asks for more kills per trial in LQ_SAVE_KILLS, and the trials get half a second per kill.
  const char* asked = std::getenv("LQ_SAVE_KILLS");
  const int kKillsPerTrial = asked ? std::max(1, std::atoi(asked)) : 40, kKillsWhenOutOfTime = 10;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500 * kKillsPerTrial);
  std::mt19937 random(20261212);
  WithoutFlushing<lq::FileSteps> unnamed;
  WithoutFlushing<lq::NamedFileSteps> named;
  int kills = 0, damaged = 0, leftAfterKill = 0, leftAfterNextSave = 0;

  for (const Target& t : targets) {
    std::vector<std::string> images;
    for (int k : {0, 1}) {
      t.set(k);
      ASSERT_TRUE(t.save()) << t.what;
      images.push_back(readFile(t.file()));
    }
    for (bool unnamedFirst : {true, false}) {
      SCOPED_TRACE(std::string(t.what) + (unnamedFirst ? " unnamed" : " named"));
      lq::UseFileSteps road(unnamedFirst ? static_cast<lq::FileSteps&>(unnamed) : named);
      // Kill within about one and a half saves, so every step of a save is hit.
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < 3; ++i) t.save();
      const auto perSave = (std::chrono::steady_clock::now() - start) / 3;
      const long range = std::chrono::duration_cast<std::chrono::microseconds>(perSave).count() * 3 / 2 + 300;
      std::uniform_int_distribution<long> delay(0, range);

      for (int n = 0; n < kKillsPerTrial; ++n) {
        if (n >= kKillsWhenOutOfTime && std::chrono::steady_clock::now() > deadline) break;
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          for (unsigned i = 1;; ++i) {
            t.set(static_cast<int>(i % 2));
            if (!t.save()) ::_exit(3);
            if (i == 1 && ::write(started[1], "s", 1) != 1) ::_exit(4);
          }
        }
        // The kill falls anywhere in the child's following saves, not while it is still starting.
        char byte = 0;
        ASSERT_EQ(::read(started[0], &byte, 1), 1);
        ::close(started[0]);
        ::close(started[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        ++kills;
        const std::string now = readFile(t.file());
        const bool whole = now == images[0] || now == images[1];
        damaged += !whole;
        EXPECT_TRUE(whole) << "kill " << n << ": the file holds " << now.size() << " bytes of neither image";
        leftAfterKill += temporariesOf(t.file());

        t.set(n % 2);
        ASSERT_TRUE(t.save());
        leftAfterNextSave += temporariesOf(t.file());
        EXPECT_EQ(temporariesOf(t.file()), 0) << "kill " << n;
      }
    }
  }
  std::cout << (inMemory ? "in memory" : "on disk") << ": kills: " << kills << ", damaged: " << damaged
            << ", temporaries left by a kill: " << leftAfterKill << ", left after the next save: " << leftAfterNextSave
            << "\n";
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(leftAfterNextSave, 0);
}

// A disk that fills up part-way through the write: the old document stays whole, the user is
// told the save failed, and nothing claims success (the document still counts as unsaved).
TEST_F(InterruptedSave, ADiskWithNoRoomKeepsTheOldDocumentAndSaysTheSaveFailed) {
  LQM::thedocfolderitem = path("books.LQ8");
  ASSERT_EQ(LQM::saveeverything(), 1);
  const std::string old = readFile(LQM::thedocfolderitem);
  LQM::mydf.compname().Set("Changed");
  LQM::theboxmodflag = true;
  {
    lqtest::FailingFileSteps diskFull(lqtest::FailingFileSteps::Step::Write, ENOSPC);
    EXPECT_EQ(LQM::saveeverything(), 0);
  }
  EXPECT_TRUE(readFile(LQM::thedocfolderitem) == old);
  EXPECT_EQ(host.messages, std::vector<std::string>{kSaveError});
  EXPECT_TRUE(LQM::theboxmodflag);
  EXPECT_EQ(temporariesOf(LQM::thedocfolderitem), 0);
}

// The same on a real file system that is full: a small tmpfs mounted, where the test may, in a
// child process's own mount namespace (so it goes with the child), with room for one document
// but not for a second beside it.
TEST_F(InterruptedSave, ASmallFileSystemThatFillsUpKeepsTheOldDocument) {
  enum Outcome { kOk, kFirstSaveFailed, kClaimedSuccess, kNoMessage, kFileChanged, kTemporaryLeft, kNoMount = 77 };
  const std::string mountPoint = path("small");
  ASSERT_EQ(::mkdir(mountPoint.c_str(), 0755), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lqtest", mountPoint.c_str(), "tmpfs", 0, "size=2600k") != 0)
      ::_exit(kNoMount);
    LQM::thedocfolderitem = mountPoint + "/books.LQ8";
    if (LQM::saveeverything() != 1) ::_exit(kFirstSaveFailed);
    const std::string old = readFile(LQM::thedocfolderitem);
    LQM::mydf.compname().Set("Changed");
    LQM::theboxmodflag = true;
    if (LQM::saveeverything() != 0 || !LQM::theboxmodflag) ::_exit(kClaimedSuccess);
    if (host.messages != std::vector<std::string>{kSaveError}) ::_exit(kNoMessage);
    if (readFile(LQM::thedocfolderitem) != old) ::_exit(kFileChanged);
    if (temporariesOf(LQM::thedocfolderitem) != 0) ::_exit(kTemporaryLeft);
    ::_exit(kOk);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "this test may not mount a small file system here";
  EXPECT_EQ(WEXITSTATUS(status), kOk) << "1 first save failed, 2 success claimed, 3 no message, 4 file changed, "
                                         "5 temporary left";
}

}  // namespace
