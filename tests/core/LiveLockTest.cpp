// A live lock is never taken away: copies that start while the holder saves, and a folder whose
// look-ups give the file a new identity, leave the holder's lock file in place, and the holder makes
// it again where it was removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "core/DocumentGate.h"
#include "core/DocumentLock.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LockFolderNames.h"
#include "core/UniqueFd.h"
#include "support/ChildProcess.h"
#include "support/ReaderLock.h"
#include "support/StateFolder.h"
#include "support/TempFolder.h"

namespace {

using Result = lq::DocumentLock::Result;

class LiveLockTest : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf);
    LQM::mydf.compname().Set("Held");
  }
  void TearDown() override {
    lq::DocumentLock::useFolderNames(nullptr);
    LQM::unlockdocument();
  }

  // Writes the books at name and opens them as this copy's document.
  void openBooks(const std::string& name) {
    LQM::thedocfolderitem = path(name);
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
    LQM::docflag = 1;
    LQM::docname = name;
  }
  // Whether the lock file at the open document's lock file path is the one this copy holds, naming it.
  static bool ownLockFileInPlace() {
    const lq::DocumentLock& lock = lq::DocumentGate::Instance().lock();
    const std::string text = lq::readWholeFile(lock.lockFilePath(), 4096).value_or("");
    return lock.hasLockFile() && text.find("process=" + std::to_string(::getpid()) + "\n") != std::string::npos;
  }

  lqtest::StateFolder state;
};

// Run by the test below in processes of their own, each with a state folder of its own (as another
// account's copy has): tries to open the books again and again until told to stop, and says in its
// file whether it ever got them.
TEST(LockContender, TriesTheBooksUntilToldToStop) {
  const char* books = std::getenv("LQ_CONTENDER_BOOKS");
  const char* said = std::getenv("LQ_CONTENDER_SAID");
  if (!books || !said) GTEST_SKIP() << "a contender of LiveLockTest";
  const std::string stop = std::string(said) + ".stop";
  std::string told = "refused";
  for (int tries = 0; !lq::fileExists(stop); ++tries) {
    lq::DocumentLock lock;
    if (lock.lock(books) == Result::Locked) told = "took the books";
    if (tries == 0) {
      ASSERT_TRUE(lq::writeFileWhole(std::string(said) + ".started", "started"));
    }
  }
  ASSERT_TRUE(lq::writeFileWhole(said, told));
}

TEST_F(LiveLockTest, CopiesStartingWhileTheHolderSavesNeverTakeItsLockFileAway) {
  openBooks("books.LQ8");
  ASSERT_TRUE(lq::DocumentGate::Instance().lock().hasLockFile());
  std::vector<std::unique_ptr<lqtest::ChildProcess>> contenders;
  std::vector<std::string> saids;
  for (int i = 0; i < 2; ++i) {
    const std::string state = path("state" + std::to_string(i)), said = path("said" + std::to_string(i));
    ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
    contenders.push_back(std::make_unique<lqtest::ChildProcess>(
        lqtest::thisProgram(), std::vector<std::string>{"--gtest_filter=LockContender.*"}, std::string(),
        std::vector<std::string>{"LQ_CONTENDER_BOOKS=" + LQM::thedocfolderitem, "LQ_CONTENDER_SAID=" + said,
                                 "XDG_STATE_HOME=" + state},
        said + ".output"));
    ASSERT_TRUE(lqtest::waitFor([&] { return lq::fileExists(said + ".started") || !contenders.back()->running(); }))
        << readFile(said + ".output");
    saids.push_back(said);
  }
  int missing = 0;
  for (int i = 0; i < 300; ++i) {
    LQM::mydf.compname().Set("Save " + std::to_string(i));
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    if (!ownLockFileInPlace()) ++missing;
  }
  EXPECT_EQ(missing, 0) << "saves after which the lock file was gone";
  for (std::size_t i = 0; i < contenders.size(); ++i) {
    ASSERT_TRUE(lq::writeFileWhole(saids[i] + ".stop", ""));
    EXPECT_EQ(contenders[i]->wait(), 0) << readFile(saids[i] + ".output");
    EXPECT_EQ(readFile(saids[i]), "refused");
  }

  // A lock file removed from under its holder is made again by its next save.
  ASSERT_EQ(::unlink(lq::DocumentGate::Instance().lock().lockFilePath().c_str()), 0);
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_TRUE(ownLockFileInPlace());
}

// A reader's lock on the books (as some backup tools take) keeps the write lock off them at open; the
// next save asks for it again on the file it writes, which no reader holds.
TEST_F(LiveLockTest, AReadersLockAtOpenKeepsTheWriteLockOffOnlyUntilTheNextSave) {
  LQM::thedocfolderitem = path("books.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  {
    const lq::UniqueFd reader = lqtest::readerLock(LQM::thedocfolderitem);
    ASSERT_TRUE(reader);
    ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
    LQM::docflag = 1;
    EXPECT_FALSE(lqtest::writeLockedNow(LQM::thedocfolderitem));
    // Told once at open; asked for again while the reader still holds its lock, it is still off.
    EXPECT_NE(LQM::unlockednote(LQM::thedocfolderitem).find("Another program that reads the document"),
              std::string::npos);
    EXPECT_FALSE(lq::DocumentGate::Instance().askWriteLockAgain());
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  }
  EXPECT_TRUE(lqtest::writeLockedNow(LQM::thedocfolderitem));
  EXPECT_EQ(LQM::unlockednote(LQM::thedocfolderitem), "") << "nothing more once it is held";
}

// Asked for again without a save, as soon as the reader lets its lock go.
TEST_F(LiveLockTest, AWriteLockAReaderKeptOffIsTakenWhenAskedForAgain) {
  LQM::thedocfolderitem = path("books.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  lq::UniqueFd reader = lqtest::readerLock(LQM::thedocfolderitem);
  ASSERT_TRUE(reader);
  ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
  EXPECT_FALSE(lq::DocumentGate::Instance().askWriteLockAgain());
  reader.reset();
  EXPECT_TRUE(lq::DocumentGate::Instance().askWriteLockAgain());
  EXPECT_TRUE(lqtest::writeLockedNow(LQM::thedocfolderitem));
}

// A lock file that cannot be made is told once the books are open, with why, though the write lock
// on the books keeps this machine's other copies out: a copy on another machine would get in. Books
// whose lock file is made, or that this copy may only read, need no word.
TEST_F(LiveLockTest, ALockFileThatCannotBeMadeIsToldWhyAndWhoIsNotKeptOut) {
  const std::string file = path("books.LQ8");
  const std::string lockFile = path(".~lock.books.LQ8#");
  const struct {
    const char* name;
    std::function<void()> plant;
    std::string said;  // empty: nothing to tell
    bool readOnly = false;
  } rows[] = {
      {"a lock file made", [] {}, ""},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0666), 0); },
       "\"" + lockFile + "\" cannot be made as a named pipe (FIFO) stands at its name"},
      {"a folder", [&] { ASSERT_EQ(::mkdir(lockFile.c_str(), 0777), 0); },
       "\"" + lockFile + "\" cannot be made as a folder stands at its name"},
      {"read-only books", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0666), 0); }, "", true},
  };
  openBooks("books.LQ8");
  LQM::unlockdocument();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.plant();
    LQM::docreadonly = row.readOnly;
    ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
    EXPECT_TRUE(lqtest::writeLockedNow(file));
    const std::string note = LQM::unlockednote(file);
    if (row.said.empty()) {
      EXPECT_EQ(note, "");
    } else {
      EXPECT_NE(note.find(row.said), std::string::npos) << note;
      EXPECT_NE(note.find("a copy on another machine that opens it through a network share would not be kept out"),
                std::string::npos)
          << note;
    }
    LQM::unlockdocument();
    LQM::docreadonly = false;
    std::filesystem::remove(lockFile);
  }
}

// A disk too full for the lock file (here: one that takes no more files) is named as the reason.
TEST_F(LiveLockTest, ALockFileAFullDiskKeepsAwayIsToldSo) {
  const std::string mount = path("full");
  ASSERT_EQ(::mkdir(mount.c_str(), 0700), 0);
  if (std::system(("mount -t tmpfs -o size=4m,nr_inodes=2 lqfull '" + mount + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string file = lq::childPath(mount, "books.LQ8");
  LQM::thedocfolderitem = file;
  const bool saved = LQM::saveeverything() == LQM::Saved::Written;
  const bool opened = saved && LQM::lockdocument(file) == LQM::ReadRefusal::None;
  const std::string note = opened ? LQM::unlockednote(file) : "";
  LQM::unlockdocument();
  EXPECT_EQ(std::system(("umount '" + mount + "'").c_str()), 0);
  ASSERT_TRUE(opened);
  EXPECT_NE(note.find("cannot be made as its disk is full"), std::string::npos) << note;
}

// Names as a FUSE or share folder gives them, where a look-up may give the file a new identity: the
// lock file's record then cannot name the file by its device and inode, and the name alone counts.
class NewIdentities : public lq::FolderNames {
 public:
  std::string storedName(const std::string&, const std::string& name) const override {
    return ::strcasecmp(name.c_str(), "VB.LQ8") == 0 ? "VB.LQ8" : name;
  }
};

TEST_F(LiveLockTest, WhereALookUpGivesANewIdentityTheLockFileOfTheNameHoldsTheBooks) {
  const NewIdentities folder;
  lq::DocumentLock::useFolderNames(&folder);
  openBooks("VB.LQ8");
  // The file at the name now has another identity than the one the holder opened and recorded.
  std::filesystem::copy_file(path("VB.LQ8"), path("copy"));
  ASSERT_EQ(::rename(path("copy").c_str(), path("VB.LQ8").c_str()), 0);
  for (const char* name : {"VB.LQ8", "vb.lq8"}) {
    SCOPED_TRACE(name);
    if (!lq::fileExists(path(name))) std::filesystem::copy_file(path("VB.LQ8"), path(name));
    lq::DocumentLock other;
    EXPECT_EQ(other.lock(path(name)), Result::HeldElsewhere);
    ASSERT_TRUE(other.refusedBy());
    EXPECT_EQ(other.refusedBy()->process, ::getpid());
    EXPECT_TRUE(ownLockFileInPlace()) << "the live lock file stays";
  }
}

}  // namespace

namespace {

// Names are one where a folder folds case by Unicode's folding, not ASCII's alone: the lock file of
// one spelling is every spelling's.
TEST(FolderNames, SpellingsAreOneByUnicodesCaseFolding) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Ci.LQ8", "ci.lq8", true},    {"ÉÉÉ.LQ8", "ééé.lq8", true},     {"Straße.LQ8", "STRASSE.lq8", true},
      {"ΑΒΓ.LQ8", "αβγ.lq8", true},  {"Книги.LQ8", "КНИГИ.lq8", true}, {"books.LQ8", "bööks.LQ8", false},
      {"Été.LQ8", "Ete.LQ8", false}, {"a\xff.LQ8", "A\xff.LQ8", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(lq::sameFoldedName(c.a, c.b), c.same);
  }
}

}  // namespace
