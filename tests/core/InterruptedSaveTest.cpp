// Saves that end badly: a process killed at any moment of a save, on the road of a new file put in
// the old one's place and on the journalled road in place, and a disk with no room left. The file
// the next open finds is always one whole image, and no temporary file outlives the next save.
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
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "core/FileJournal.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "support/FailingFileSteps.h"
#include "support/OrdinaryUser.h"
#include "support/StateFolder.h"

namespace {

const char* const kDiskFull =
    "Error trying to save the currently open LeafQuill Pro document: the disk is full. The document on disk is "
    "unchanged, as it was before this save. Click OK to quit the program.";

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

  // Where the test may, its folder becomes a memory file system of its own (mode its root's
  // permission bits): this disk's freeing of blocks is slow, and hundreds of kills should take
  // seconds. Whether it did.
  bool mountInMemory(const char* mode) {
    inMemory_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                ::mount("lqtest", dir.c_str(), "tmpfs", 0, (std::string("size=64m,mode=") + mode).c_str()) == 0;
    return inMemory_;
  }
  ~InterruptedSave() override {
    if (inMemory_) ::umount2(dir.c_str(), MNT_DETACH);
  }

  void killDuringSavesInPlace(std::size_t kind, int kills);

  std::optional<std::string> oldConfig_;
  lqtest::StateFolder state;
  bool inMemory_ = false;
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

// What a run of kills found.
struct Kills {
  int made = 0, damaged = 0, leftAfterKill = 0, leftAfterNextSave = 0, halfWritten = 0, putBack = 0;
  Kills& operator+=(const Kills& k) {
    made += k.made, damaged += k.damaged, leftAfterKill += k.leftAfterKill;
    leftAfterNextSave += k.leftAfterNextSave, halfWritten += k.halfWritten, putBack += k.putBack;
    return *this;
  }
};

// Kills made per trial: on a machine so busy that the trials would outrun the test's time limit,
// each trial still makes its first kills (kKillsWhenOutOfTime). A longer trial (scripts/fuzz runs
// one) asks for more in LQ_SAVE_KILLS, and makes every kill asked.
const char* killsAskedFor() { return std::getenv("LQ_SAVE_KILLS"); }
int killsAsked(int byDefault) {
  const char* asked = killsAskedFor();
  return asked ? std::max(byDefault, std::atoi(asked)) : byDefault;
}
constexpr int kKillsWhenOutOfTime = 10;

// A child process saves t's two images in turn, as fast as it can, and is killed with SIGKILL at a
// random moment within about one and a half saves, so every step of a save is hit; n times, or
// until the deadline once kKillsWhenOutOfTime are made. Where a step of the save is brief beside
// the rest (a write in place of a file in memory), every other kill falls as soon as inWindow()
// says it has begun. After each kill open() does what the program's next open of the file does
// and gives the file's bytes then (and whether it put the file back), which must be one of the two
// whole images; then the next save must leave none of the writer's temporary files in the folders
// temporaries() names.
void killWhileSaving(const Target& t, const std::vector<std::string>& images, int n,
                     std::chrono::steady_clock::time_point deadline, std::mt19937& random,
                     const std::function<std::pair<std::string, bool>()>& open, const std::function<int()>& temporaries,
                     const std::function<bool()>& inWindow, Kills& kills) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) t.save();
  const auto perSave = (std::chrono::steady_clock::now() - start) / 3;
  const long range = std::chrono::duration_cast<std::chrono::microseconds>(perSave).count() * 3 / 2 + 300;
  std::uniform_int_distribution<long> delay(0, range);

  for (int k = 0; k < n; ++k) {
    if (k >= kKillsWhenOutOfTime && std::chrono::steady_clock::now() > deadline) break;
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
    if (inWindow && k % 2) {
      const auto giveUp = std::chrono::steady_clock::now() + 4 * perSave;
      while (!inWindow() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    ++kills.made;
    kills.leftAfterKill += temporaries();
    const std::string left = lq::readWholeFile(t.file(), 4000000).value_or("");
    kills.halfWritten += left != images[0] && left != images[1];
    const auto [now, putBack] = open();
    kills.putBack += putBack;
    const bool whole = now == images[0] || now == images[1];
    kills.damaged += !whole;
    EXPECT_TRUE(whole) << "kill " << k << ": the file holds " << now.size() << " bytes of neither image";

    t.set(k % 2);
    ASSERT_TRUE(t.save());
    kills.leftAfterNextSave += temporaries();
    EXPECT_EQ(temporaries(), 0) << "kill " << k;
  }
}

std::ostream& operator<<(std::ostream& out, const Kills& k) {
  return out << "kills: " << k.made << ", damaged: " << k.damaged << ", half written by a kill: " << k.halfWritten
             << ", put back at open: " << k.putBack << ", temporaries left by a kill: " << k.leftAfterKill
             << ", left after the next save: " << k.leftAfterNextSave;
}

// The road of a new file put in the old one's place, under kills, for the document, a backup and
// the preferences. Both roads a new file may take are tried: unnamed until it is in place, and
// named from the start (as on a file system without unnamed files).
TEST_F(InterruptedSave, AKillAtAnyMomentLeavesOneWholeImageAndNoTemporaryOutlivesTheNextSave) {
  const bool inMemory = mountInMemory("0700");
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
  // The trials get half a second per kill.
  const int kKillsPerTrial = killsAsked(40);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500 * kKillsPerTrial);
  std::mt19937 random(20261212);
  WithoutFlushing<lq::FileSteps> unnamed;
  WithoutFlushing<lq::NamedFileSteps> named;
  Kills kills;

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
      killWhileSaving(
          t, images, kKillsPerTrial, deadline, random,
          [&] {
            return std::pair{readFile(t.file()), false};
          },
          [&] { return temporariesOf(t.file()); }, nullptr, kills);
    }
  }
  std::cout << (inMemory ? "in memory" : "on disk") << ": " << kills << "\n";
  EXPECT_EQ(kills.damaged, 0);
  EXPECT_EQ(kills.leftAfterNextSave, 0);
}

// The road in place under the same kills, for one kind of file (0 the document, 1 a backup, 2 the
// preferences) in a folder that takes no new file, saved by a user who may write the file but not
// the folder: kills made on each road a journal may take. A kill may leave the file half written,
// but then with a whole journal, which the next open puts back: no open ever finds a mixed file.
// The superuser writes in any folder, so the trial runs as an ordinary user ("nobody"); where no
// such user can be had it is skipped. One kind per test, so each stays within its time limit.
void InterruptedSave::killDuringSavesInPlace(std::size_t kind, int kills) {
  enum Outcome { kOk = 0, kDamaged, kNotPutBack, kLeftBehind, kWritesAnyFolder = 78 };
  const bool inMemory = mountInMemory("0755");
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  // Journals go in the same memory file system, for the same speed.
  const std::string stateHome = path("state");
  ASSERT_EQ(::mkdir(stateHome.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(stateHome.c_str(), 0777), 0);
  ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
  const std::string shared = path("shared"), backup = shared + "/RUD-Data-Backup-1.LQ8";
  ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
  LQM::thedocfolderitem = shared + "/books.LQ8";
  auto setDocument = [](int k) {
    LQM::mydf.compname().Set(k ? "Second image" : "First image");
    LQM::mydf.stuff(lq::record::bdf::kEntrySlots - 1).theamount() = k ? 222 : 111;
  };
  const Target targets[] = {
      {"document", setDocument, [] { return LQM::saveeverything() == 1; }, [] { return LQM::thedocfolderitem; }},
      {"backup", setDocument,
       [backup] {
         LQM::backupsaveflag = true;
         LQM::thebackupdocfolderitem = backup;
         const bool saved = LQM::saveeverything() == 1;
         LQM::backupsaveflag = false;
         return saved;
       },
       [backup] { return backup; }},
      {"preferences",
       [](int k) {
         LQM::ps.setSoundEffects(k);
         LQM::ps.setCheckPrintFontName(k ? "Helvetica" : "Courier");
       },
       [] { return LQM::savetheprefs(); }, [] { return LQM::prefsfilepath(); }},
  };
  const Target& t = targets[kind];
  const bool document = kind < 2;
  // The images are written while the folder still takes new files; then only the file may be
  // written, by anyone.
  std::vector<std::string> images;
  for (int k : {0, 1}) {
    t.set(k);
    ASSERT_TRUE(t.save()) << t.what;
    images.push_back(readFile(t.file()));
  }
  const std::string folder = lq::parentFolder(t.file()), journal = lq::journalPathFor(t.file());
  ASSERT_EQ(::chmod(t.file().c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

  const int outcome = lqtest::runAsOrdinaryUser([&] {
    if (::mkdir((folder + "/probe").c_str(), 0700) == 0) return static_cast<int>(kWritesAnyFolder);
    std::mt19937 random(20261213 + static_cast<unsigned>(kind));
    WithoutFlushing<lq::FileSteps> unnamed;
    WithoutFlushing<lq::NamedFileSteps> named;
    // The open of a document puts it back and says so exactly when a journal is there; the
    // preferences are put back in silence.
    auto open = [&] {
      const bool journalled = lq::fileExists(journal);
      if (document) {
        const std::string opened = LQM::thedocfolderitem;
        LQM::thedocfolderitem = t.file();
        host.messages.clear();
        const bool read = LQM::readDocumentFile(LQM::mydf2) == LQM::ReadRefusal::None;
        LQM::thedocfolderitem = opened;
        if (!read || host.messages.size() != (journalled ? 1u : 0u)) return std::pair{std::string(), journalled};
      } else {
        LQM::gettheprefs();
      }
      return std::pair{readFile(t.file()), journalled};
    };
    // The journal's own temporary files, and the journal itself once the save is made.
    auto left = [&] { return temporariesOf(journal) + lq::fileExists(journal); };
    Kills all;
    for (bool unnamedFirst : {true, false}) {
      lq::UseFileSteps road(unnamedFirst ? static_cast<lq::FileSteps&>(unnamed) : named);
      // Within the test's time limit on a busy machine (the sanitizers' build is one), unless a
      // longer trial was asked for.
      const auto deadline = killsAskedFor() ? std::chrono::steady_clock::time_point::max()
                                            : std::chrono::steady_clock::now() + std::chrono::seconds(15);
      Kills k;
      killWhileSaving(
          t, images, kills / 2, deadline, random, open, left, [&] { return lq::fileExists(journal); }, k);
      std::cout << t.what << (unnamedFirst ? " unnamed" : " named") << ", " << (inMemory ? "in memory" : "on disk")
                << ": " << k << std::endl;
      all += k;
    }
    if (all.damaged > 0) return static_cast<int>(kDamaged);
    if (all.putBack == 0) return static_cast<int>(kNotPutBack);
    if (all.leftAfterNextSave > 0) return static_cast<int>(kLeftBehind);
    return static_cast<int>(kOk);
  });
  ::chmod(folder.c_str(), 0755);
  if (outcome == lqtest::kCannotDropPrivileges) GTEST_SKIP() << "no ordinary user to act as";
  if (outcome == kWritesAnyFolder) GTEST_SKIP() << "this test's user writes in a folder that refuses others";
  EXPECT_EQ(outcome, kOk) << "1 a mixed file was opened, 2 no kill fell in a write in place, 3 a temporary file "
                             "or journal outlived the next save";
}

// 300 kills of the two kinds of document together, where the machine has the time (see above).
TEST_F(InterruptedSave, AKillDuringASaveInPlaceNeverLeavesAMixedDocument) {
  killDuringSavesInPlace(0, killsAsked(150));
}
TEST_F(InterruptedSave, AKillDuringASaveInPlaceNeverLeavesAMixedBackup) { killDuringSavesInPlace(1, killsAsked(150)); }
TEST_F(InterruptedSave, AKillDuringASaveInPlaceNeverLeavesMixedPreferences) {
  killDuringSavesInPlace(2, killsAsked(50));
}

// A disk that fills up part-way through the write: the old document stays whole, the user is
// told the disk is full and the document unchanged, and nothing claims success (the document
// still counts as unsaved).
TEST_F(InterruptedSave, ADiskWithNoRoomKeepsTheOldDocumentAndSaysTheDiskIsFull) {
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
  EXPECT_EQ(host.messages, std::vector<std::string>{kDiskFull});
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
    if (host.messages != std::vector<std::string>{kDiskFull}) ::_exit(kNoMessage);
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
