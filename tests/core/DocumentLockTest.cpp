// The open document's lock: held in the user's own state folder, so no other user can take or hold
// it, whoever may read the file; one key for every name of a file; and after every save on the file
// the save put in place, so the document is never taken for deleted while its file is there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "DocumentFixture.h"
#include "core/DocumentLock.h"
#include "core/FileJournal.h"
#include "support/OrdinaryUser.h"
#include "support/StateFolder.h"
#include "support/StoppingFileSteps.h"

namespace {

using lqtest::DocumentTest;
using Result = lq::DocumentLock::Result;

class DocumentLockTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf);
    LQM::thedocfolderitem = path("books.LQ8");
    LQM::docflag = 1;
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  }
  // Whether the document held is the file at path now.
  static bool holds(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
  }

  lqtest::StateFolder state;
};

// Another user who may read the books holds a lock of each kind on the file, and then opens and
// locks each new file a save puts there, again and again: the document still opens under its lock,
// and every save is written with nothing said, the program holding the file just saved.
TEST_F(DocumentLockTest, AnotherUserWhoMayReadTheFileNeitherHoldsTheLockNorMakesTheSavedFileSeemGone) {
  const std::string file = LQM::thedocfolderitem;
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  int ready[2], stop[2];
  ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(stop, O_CLOEXEC), 0);
  const lq::UniqueFd readyIn(ready[0]), readyOut(ready[1]), stopIn(stop[0]), stopOut(stop[1]);
  // Only system calls as the other user, who shares nothing else with the test.
  const auto holder = [&]() -> int {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fcntl(fd, F_OFD_SETLK, &range) != 0) return 1;
    const char held = 'h';
    if (::write(readyOut.get(), &held, 1) != 1) return 2;
    struct pollfd told {
      stopIn.get(), POLLIN, 0
    };
    int taken = -1;
    while (::poll(&told, 1, 0) == 0) {
      int again = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      if (again >= 0 && ::flock(again, LOCK_EX | LOCK_NB) == 0) std::swap(again, taken);
      if (again >= 0) ::close(again);
    }
    return 0;
  };
  std::atomic<int> status{-1};
  std::thread other([&] {
    status = lqtest::runAsOrdinaryUser(holder);
    const char ended = 'e';  // so that the test never waits for a holder that could not begin
    (void)!::write(readyOut.get(), &ended, 1);
  });
  struct Stopper {
    int fd;
    std::thread& other;
    ~Stopper() {
      const char now = 's';
      (void)!::write(fd, &now, 1);
      other.join();
    }
  } stopper{stopOut.get(), other};

  char said = 0;
  ASSERT_EQ(::read(readyIn.get(), &said, 1), 1);
  ASSERT_NE(status.load(), lqtest::kCannotDropPrivileges) << "no ordinary user to act as";
  ASSERT_EQ(said, 'h') << "the other user could not lock the file: " << status.load();

  EXPECT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
  EXPECT_TRUE(LQM::doclock.keyed());
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    LQM::mydf.compname().Set("Save " + std::to_string(i));
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_TRUE(holds(LQM::doclock.descriptor(), file));
    EXPECT_TRUE(LQM::doclock.keyed());
  }
  EXPECT_EQ(LQM::thedocfolderitem, file);
  EXPECT_EQ(host.beeps, 0);
}

// One key for a file, whatever name reaches it: a hard link, a symbolic link and another spelling
// of the path are all held elsewhere while one lock holds the file, as another copy of the
// program would find them; another file is another key, and the key goes with the lock.
TEST_F(DocumentLockTest, EveryNameOfTheFileMeetsTheOneKey) {
  const std::string file = LQM::thedocfolderitem, hard = path("hard.LQ8"), soft = path("soft.LQ8");
  ASSERT_EQ(::link(file.c_str(), hard.c_str()), 0);
  ASSERT_EQ(::symlink(file.c_str(), soft.c_str()), 0);
  ASSERT_EQ(::mkdir(path("sub").c_str(), 0700), 0);
  writeFile(path("other.LQ8"), readFile(file));
  lq::DocumentLock mine;
  ASSERT_EQ(mine.lock(file), Result::Locked);
  EXPECT_EQ(mine.lock(soft), Result::Locked) << "the one lock again";
  for (const std::string& name : {file, hard, soft, dir + "/sub/../books.LQ8", dir + "//./books.LQ8"}) {
    SCOPED_TRACE(name);
    lq::DocumentLock another;
    EXPECT_EQ(another.lock(name), Result::HeldElsewhere);
    EXPECT_FALSE(another.held());
  }
  lq::DocumentLock another;
  EXPECT_EQ(another.lock(path("other.LQ8")), Result::Locked);
  EXPECT_EQ(another.lock(hard), Result::HeldElsewhere);
  EXPECT_TRUE(holds(another.descriptor(), path("other.LQ8"))) << "a lock refused keeps what it held";
  another.release();
  mine.release();
  EXPECT_EQ(another.lock(hard), Result::Locked);
  another.release();
  EXPECT_TRUE(lqtest::namesIn(lq::childPath(lq::journalFolder(), "locks")).empty()) << "a key let go is removed";
}

// A save puts a new file in the document's place: the lock follows it, taking its key, and the old
// key goes; a save over the file's own bytes keeps both.
TEST_F(DocumentLockTest, TheLockFollowsTheFileASavePutsInPlace) {
  const std::string file = LQM::thedocfolderitem;
  ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
  struct stat before {};
  ASSERT_EQ(::fstat(LQM::doclock.descriptor(), &before), 0);
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  ASSERT_TRUE(holds(LQM::doclock.descriptor(), file));
  struct stat after {};
  ASSERT_EQ(::fstat(LQM::doclock.descriptor(), &after), 0);
  ASSERT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(lqtest::namesIn(lq::childPath(lq::journalFolder(), "locks")).size(), 1u) << "the old key went";
  lq::DocumentLock another;
  EXPECT_EQ(another.lock(file), Result::HeldElsewhere);

  lqtest::StoppingFileSteps steps;  // the folder takes no new file: the save writes over the file's bytes
  steps.refuseNewFilesIn(dir);
  LQM::mydf.compname().Set("In place");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  struct stat inPlace {};
  ASSERT_EQ(::fstat(LQM::doclock.descriptor(), &inPlace), 0);
  EXPECT_EQ(inPlace.st_ino, after.st_ino);
  EXPECT_TRUE(holds(LQM::doclock.descriptor(), file));
  EXPECT_EQ(another.lock(file), Result::HeldElsewhere);
}

// Where the user's state folder cannot hold a key another user could not reach (another user's,
// open to others' writes, or no folder at all), the document opens without one, as on a file
// system that takes no lock, and is still followed by its descriptor.
TEST_F(DocumentLockTest, AStateFolderThatIsNotTheUsersAloneOpensTheDocumentWithoutAKey) {
  const std::string file = LQM::thedocfolderitem;
  const struct {
    const char* name;
    std::function<bool()> spoil;  // false where this user cannot
  } cases[] = {
      {"open to others",
       [] {
         lqtest::makeJournalFolder();
         return ::chmod(lq::journalFolder().c_str(), 0777) == 0;
       }},
      {"another user's",
       [] {
         lqtest::makeJournalFolder();
         return ::chown(lq::journalFolder().c_str(), lqtest::kNobody, lqtest::kNobody) == 0;
       }},
      {"no folder",
       [] {
         writeFile(lq::journalFolder(), "no folder");
         return lq::fileExists(lq::journalFolder());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lqtest::StateFolder own;
    if (!c.spoil()) continue;
    EXPECT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
    EXPECT_TRUE(LQM::doclock.held());
    EXPECT_FALSE(LQM::doclock.keyed());
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    EXPECT_TRUE(holds(LQM::doclock.descriptor(), file));
    LQM::unlockdocument();
  }
}

}  // namespace
