// Saves that end badly: a process killed at any moment of a save, on the road of a new file put in
// the old one's place and on the journalled road in place, and a disk with no room left. The file
// the next open finds is always one whole image, and no temporary file outlives the next save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
#include "core/DocumentGate.h"
#include "core/FileJournal.h"
#include "core/FileTemporaries.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "support/Environment.h"
#include "support/FailingFileSteps.h"
#include "support/OrdinaryUser.h"
#include "support/StateFolder.h"
#include "support/StoppingFileSteps.h"

namespace {

namespace fs = std::filesystem;

// What a save of the open document that finds the disk full says: the program goes on.
std::string diskFull(const std::string& file) {
  return "The LeafQuill Pro document \"" + file +
         "\" cannot be saved: the disk is full. The last change was not saved: the document on disk is as it was "
         "before it, and the program shows it as it is there. You can make the change again once that is put right.";
}

class InterruptedSave : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf);
    LQM::inittheprefs();
  }
  void TearDown() override {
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

  lqtest::ScopedVariable config_{"XDG_CONFIG_HOME", path("config").c_str()};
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
  int made = 0, damaged = 0, leftAfterKill = 0, leftAfterNextSave = 0, halfWritten = 0, journalled = 0;
  Kills& operator+=(const Kills& k) {
    made += k.made, damaged += k.damaged, leftAfterKill += k.leftAfterKill;
    leftAfterNextSave += k.leftAfterNextSave, halfWritten += k.halfWritten, journalled += k.journalled;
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
// and gives the file's bytes then (and whether it found a journal), which must be one of the two
// whole images; then the next save must leave none of the writer's temporary files in the folders
// temporaries() names. open() is given the kill's number.
void killWhileSaving(const Target& t, const std::vector<std::string>& images, int n,
                     std::chrono::steady_clock::time_point deadline, std::mt19937& random,
                     const std::function<std::pair<std::string, bool>(int)>& open,
                     const std::function<int()>& temporaries, const std::function<bool()>& inWindow, Kills& kills) {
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
      // A few saves' time, but never less than a busy machine may take to let the child run at all:
      // a trial whose kills all missed the window would say no kill left a journal.
      const auto giveUp = std::chrono::steady_clock::now() +
                          std::max<std::chrono::steady_clock::duration>(4 * perSave, std::chrono::seconds(2));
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
    const auto [now, journalled] = open(k);
    kills.journalled += journalled;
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
             << ", journal found at open: " << k.journalled << ", temporaries left by a kill: " << k.leftAfterKill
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
      {"document", setDocument, [] { return LQM::saveeverything() == LQM::Saved::Written; },
       [] { return LQM::thedocfolderitem; }},
      {"backup", setDocument,
       [this] {
         LQM::backupsaveflag = true;
         LQM::thebackupdocfolderitem = path("RUD-Data-Backup-1.LQ8");
         const bool saved = LQM::saveeverything() == LQM::Saved::Written;
         LQM::backupsaveflag = false;
         return saved;
       },
       [this] { return path("RUD-Data-Backup-1.LQ8"); }},
      {"preferences",
       [](int k) {
         LQM::ps.setSoundEffects(k);
         LQM::ps.setCheckPrintFontName(k ? "Helvetica" : "Courier");
       },
       [] { return static_cast<bool>(LQM::savetheprefs()); }, [] { return LQM::prefsfilepath(); }},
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
          [&](int) {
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
// Every other open reaches the file by another name than the saves use (relative, through a link
// to its folder, with "//"), as a user opening it from elsewhere would. The superuser writes in any
// folder, so the trial runs as an ordinary user ("nobody"); where no such user can be had it is
// skipped. One kind per test, so each stays within its time limit.
void InterruptedSave::killDuringSavesInPlace(std::size_t kind, int kills) {
  enum Outcome { kOk = 0, kDamaged, kNotJournalled, kLeftBehind, kWritesAnyFolder = 78 };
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
      {"document", setDocument, [] { return LQM::saveeverything() == LQM::Saved::Written; },
       [] { return LQM::thedocfolderitem; }},
      {"backup", setDocument,
       [backup] {
         LQM::backupsaveflag = true;
         LQM::thebackupdocfolderitem = backup;
         const bool saved = LQM::saveeverything() == LQM::Saved::Written;
         LQM::backupsaveflag = false;
         return saved;
       },
       [backup] { return backup; }},
      {"preferences",
       [](int k) {
         LQM::ps.setSoundEffects(k);
         LQM::ps.setCheckPrintFontName(k ? "Helvetica" : "Courier");
       },
       [] { return static_cast<bool>(LQM::savetheprefs()); }, [] { return LQM::prefsfilepath(); }},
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
  // The saving user's own file: another user's is never written over in place.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(t.file().c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // The other name: relative to the test's folder, through a link to the file's folder, with "//".
  fs::create_directory_symlink(folder, path("via"));
  const std::string otherName = "via//" + lq::fileName(t.file());

  const int outcome = lqtest::runAsOrdinaryUser([&] {
    if (::mkdir((folder + "/probe").c_str(), 0700) == 0) return static_cast<int>(kWritesAnyFolder);
    const lqtest::ScopedWorkingFolder here(dir);
    std::mt19937 random(20261213 + static_cast<unsigned>(kind));
    WithoutFlushing<lq::FileSteps> unnamed;
    WithoutFlushing<lq::NamedFileSteps> named;
    // The open puts the file back exactly when a kill left it neither image, and a document's says
    // so; a journal beside a whole file goes in silence. The preferences are put back in silence.
    // Whether a journal was there.
    auto open = [&](int k) {
      const std::string name = k % 2 ? otherName : t.file(), left = readFile(t.file());
      const bool mixed = left != images[0] && left != images[1], journalled = lq::fileExists(journal);
      if (document) {
        const std::string opened = LQM::thedocfolderitem;
        LQM::thedocfolderitem = name;
        host.messages.clear();
        const bool read = LQM::readDocumentFile(LQM::mydf2) == LQM::ReadRefusal::None;
        LQM::thedocfolderitem = opened;
        if (!read || host.messages.size() != (mixed ? 1u : 0u)) return std::pair{std::string(), journalled};
      } else {
        lq::rollBackInterruptedWrite(name);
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
    if (all.journalled == 0) return static_cast<int>(kNotJournalled);
    if (all.leftAfterNextSave > 0) return static_cast<int>(kLeftBehind);
    return static_cast<int>(kOk);
  });
  ::chmod(folder.c_str(), 0755);
  if (outcome == lqtest::kCannotDropPrivileges) GTEST_SKIP() << "no ordinary user to act as";
  if (outcome == kWritesAnyFolder) GTEST_SKIP() << "this test's user writes in a folder that refuses others";
  EXPECT_EQ(outcome, kOk) << "1 a mixed file was opened, 2 no kill left a journal, 3 a temporary file or journal "
                             "outlived the next save";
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
  LQM::docflag = 1;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string old = readFile(LQM::thedocfolderitem);
  LQM::mydf.compname().Set("Changed");
  LQM::theboxmodflag = true;
  {
    lqtest::FailingFileSteps diskFull(lqtest::FailingFileSteps::Step::Write, ENOSPC);
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Undone);
  }
  EXPECT_TRUE(readFile(LQM::thedocfolderitem) == old);
  EXPECT_EQ(host.messages, std::vector<std::string>{diskFull(LQM::thedocfolderitem)});
  EXPECT_EQ(host.quits, 0);
  EXPECT_NE(LQM::mydf.compname().Get(), "Changed") << "shown as the file holds it";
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
    LQM::docflag = 1;
    if (LQM::saveeverything() != LQM::Saved::Written) ::_exit(kFirstSaveFailed);
    const std::string old = readFile(LQM::thedocfolderitem);
    LQM::mydf.compname().Set("Changed");
    LQM::theboxmodflag = true;
    if (LQM::saveeverything() != LQM::Saved::Undone || !LQM::theboxmodflag) ::_exit(kClaimedSuccess);
    if (host.messages != std::vector<std::string>{diskFull(LQM::thedocfolderitem)}) ::_exit(kNoMessage);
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

// What a piece of a test run in another process finds wrong, one line each, read back by the test
// once that process is done. A few lines at most, so that the pipe never fills.
class Findings {
 public:
  Findings() {
    if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Findings() {
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  Findings(const Findings&) = delete;
  Findings& operator=(const Findings&) = delete;

  void check(bool holds, const std::string& what) {
    if (holds || ++told_ > 20) return;
    const std::string line = what + "\n";
    if (::write(fds_[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
  }
  // In the test's own process: each line a failure of the test.
  void report() {
    ::close(fds_[1]);
    fds_[1] = -1;
    std::string all(1 << 16, '\0');
    const ssize_t n = ::read(fds_[0], all.data(), all.size());
    all.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    for (const std::string& line : lq::splitLines(all)) ADD_FAILURE() << line;
  }

 private:
  int fds_[2];
  int told_ = 0;
};

// A document in a folder that takes no new file, reached by every name a user may give it: by its
// absolute path, from its folder's parent (the working folder), with "./", with "//", through a
// link to its folder, through a link with a relative target in another folder, and through a hard
// link in another folder (which takes no new file either). Beside it, a document of the same name
// in another folder. Its saves are interrupted in the middle of writing the document over its
// bytes: stopped there, or killed there with SIGKILL.
class NamesOfADocument : public InterruptedSave {
 protected:
  void SetUp() override {
    InterruptedSave::SetUp();
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    for (const char* f : {"a", "b", "l", "h"}) ASSERT_EQ(::mkdir(path(f).c_str(), 0755), 0);
    writeFile(file, images[0]);
    writeFile(path("b/Books.LQ8"), images[2]);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    // The saving user's own file: another user's is never written over in place.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(file.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
    }
    fs::create_directory_symlink(path("a"), path("la"));
    fs::create_symlink("../a/Books.LQ8", path("l/link.LQ8"));
    fs::create_hard_link(file, path("h/Hard.LQ8"));
    for (const char* f : {"a", "h"}) ASSERT_EQ(::chmod(path(f).c_str(), 0555), 0);
  }
  void TearDown() override {
    for (const char* f : {"a", "h"}) ::chmod(path(f).c_str(), 0755);
    InterruptedSave::TearDown();
  }

  // Saves image over the document by name as the open document's own save, held by this process's
  // gate: the only write that goes through the other name (hard link) its file has.
  static bool saveDocument(const std::string& name, const std::string& image) {
    lq::DocumentGate::Instance().hold(name);
    lq::WriteOptions options;
    options.documentSave = true;
    return lq::writeFile(name, image, options);
  }

  // Runs f, in the working folder dir, as a user who may write the document but not add a file to
  // its folder: an ordinary user where the test can become one, else this user, for whom the file
  // steps refuse new files in the document's folders as the folders would.
  void asTheSaver(const std::function<void(Findings&)>& f) {
    Findings findings;
    auto run = [&] {
      const lqtest::ScopedWorkingFolder here(dir);
      WithoutFlushing<lq::FileSteps> fast;
      lqtest::StoppingFileSteps steps(&fast);
      if (::faccessat(AT_FDCWD, path("a").c_str(), W_OK, AT_EACCESS) == 0) {
        steps.refuseNewFilesIn(path("a"));
        steps.refuseNewFilesIn(path("h"));
      }
      // A first whole save makes the journal folder; the steps of a second are those of each.
      findings.check(saveDocument(file, images[0]), "a save in place failed");
      const std::size_t before = steps.calls().size();
      findings.check(saveDocument(file, images[0]), "a save in place failed");
      const auto& calls = steps.calls();
      const auto write = std::find(calls.begin() + before, calls.end(), "write " + lq::canonicalPath(file));
      findings.check(write != calls.end(), "no write of the document among the steps");
      documentWrite_ = static_cast<std::size_t>(write - (calls.begin() + before)) + 1;
      f(findings);
      return 0;
    };
    const int ran = lqtest::runAsOrdinaryUser(run);
    if (ran == lqtest::kCannotDropPrivileges) {
      run();
    } else {
      EXPECT_EQ(ran, 0) << "the saving user's process ended so";
    }
    findings.report();
  }

  // Saves image 1 over the document by name in a child process, interrupted in the middle of
  // writing the document's bytes (killed there, or stopped); whether it left the document half
  // written, and with its journal.
  bool interruptSave(const std::string& name, bool kill) {
    int paused[2];
    if (::pipe(paused) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
      WithoutFlushing<lq::FileSteps> fast;
      lqtest::StoppingFileSteps steps(&fast);
      if (::faccessat(AT_FDCWD, path("a").c_str(), W_OK, AT_EACCESS) == 0) {
        steps.refuseNewFilesIn(path("a"));
        steps.refuseNewFilesIn(path("h"));
      }
      if (kill) {
        steps.pauseAt(documentWrite_, paused[1]);
      } else {
        steps.stopAt(documentWrite_);
      }
      saveDocument(name, images[1]);
      ::_exit(0);
    }
    ::close(paused[1]);
    char byte = 0;
    if (kill && child > 0 && ::read(paused[0], &byte, 1) == 1) ::kill(child, SIGKILL);
    ::close(paused[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    const bool interrupted = kill ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                                  : WIFEXITED(status) && WEXITSTATUS(status) == lqtest::StoppingFileSteps::kStopped;
    const std::string left = readFile(file);
    return interrupted && left != images[0] && left != images[1] && !state.journals().empty();
  }

  const std::string file = path("a/Books.LQ8");
  const std::vector<std::string> names = {file,           "a/Books.LQ8", "./a/Books.LQ8", "a//Books.LQ8",
                                          "la/Books.LQ8", "l/link.LQ8",  "h/Hard.LQ8"};
  // Before the save, the save's, and one put there since by someone else: a few pages each, so that
  // a write cut in the middle leaves neither of the first two.
  const std::string images[3] = {std::string(8 * lq::kJournalBlockSize + 100, 'o'),
                                 std::string(8 * lq::kJournalBlockSize + 100, 'n'),
                                 std::string(8 * lq::kJournalBlockSize + 100, 's')};
  std::size_t documentWrite_ = 0;
};

// Whatever name a save in place used and whatever other name the next open uses, the open finds
// the save's journal and puts the document back as it was before the save.
TEST_F(NamesOfADocument, AnInterruptedSaveIsPutBackByEveryOtherNameOfTheDocument) {
  asTheSaver([&](Findings& found) {
    for (bool kill : {true, false}) {
      for (const std::string& saved : names) {
        for (const std::string& opened : names) {
          if (opened == saved) continue;
          const std::string what =
              std::string(kill ? "killed" : "stopped") + ", saved as " + saved + ", opened as " + opened + ": ";
          writeFile(file, images[0]);
          found.check(interruptSave(saved, kill), what + "the save was not interrupted in the middle of its write");
          const lq::RollbackResult r = lq::rollBackInterruptedWrite(opened);
          found.check(r.outcome == lq::Rollback::Restored, what + "not put back");
          found.check(readFile(file) == images[0], what + "not the image before the save");
          found.check(state.journals().empty(), what + "a journal stays");
        }
      }
    }
  });
}

// A document of the same name in another folder, opened by the same relative name from there, is
// left as it is, and so is the journal of the first, which its own open then puts back.
TEST_F(NamesOfADocument, ASameNamedDocumentElsewhereIsLeftAloneAndSoIsTheJournal) {
  asTheSaver([&](Findings& found) {
    found.check(interruptSave("a/Books.LQ8", true), "the save was not interrupted in the middle of its write");
    const std::string left = readFile(file);
    {
      const lqtest::ScopedWorkingFolder inB(path("b"));
      found.check(lq::rollBackInterruptedWrite("Books.LQ8").outcome == lq::Rollback::None, "b's document taken");
    }
    found.check(readFile(path("b/Books.LQ8")) == images[2], "b's document changed");
    found.check(readFile(file) == left && state.journals().size() == 1, "a's document or journal changed");
    const lqtest::ScopedWorkingFolder inA(path("a"));
    found.check(lq::rollBackInterruptedWrite("Books.LQ8").outcome == lq::Rollback::Restored, "a's not put back");
    found.check(readFile(file) == images[0], "a's document not as before the save");
  });
}

// A document someone else wrote over in place after the kill (a copy of a backup put over it) keeps
// what they wrote: the journal is kept aside, its old image beside it, never taken again, and the
// document left as it is.
TEST_F(NamesOfADocument, ADocumentWrittenOverAfterTheKillKeepsWhatWasWritten) {
  asTheSaver([&](Findings& found) {
    found.check(interruptSave(file, true), "the save was not interrupted in the middle of its write");
    writeFile(file, images[2]);
    const lq::RollbackResult r = lq::rollBackInterruptedWrite("la/Books.LQ8");
    found.check(r.outcome == lq::Rollback::KeptAside, "the journal was not kept aside");
    found.check(readFile(file) == images[2], "the document was not left as it is");
    found.check(state.kept().size() == 1 && state.journals().size() == 2, "no journal kept aside alone");
    found.check(readFile(r.keptCopy) == images[0], "the document before the save is not kept beside the journal");
    found.check(lq::rollBackInterruptedWrite(file).outcome == lq::Rollback::None, "the kept journal was taken again");
    found.check(readFile(file) == images[2], "the document was changed by a later open");
  });
}

// A journal an open missed (it looked in another state folder) is never put over the save the user
// made after that open: when an open by the first name finds it, the save stays.
TEST_F(NamesOfADocument, ASaveMadeAfterAMissedJournalStays) {
  asTheSaver([&](Findings& found) {
    found.check(interruptSave("a/Books.LQ8", true), "the save was not interrupted in the middle of its write");
    {
      const lqtest::ScopedVariable elsewhere("XDG_STATE_HOME",
                                             (state.path() + "/elsewhere-" + std::to_string(::geteuid())).c_str());
      found.check(lq::rollBackInterruptedWrite(file).outcome == lq::Rollback::None, "a journal found elsewhere");
      found.check(saveDocument("la/Books.LQ8", images[2]), "the save after the missed journal failed");
    }
    found.check(lq::rollBackInterruptedWrite("a/Books.LQ8").outcome == lq::Rollback::KeptAside,
                "the missed journal was not kept aside");
    found.check(readFile(file) == images[2], "the save made since was lost");
  });
}

}  // namespace
