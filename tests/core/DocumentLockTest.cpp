// The open document's locks: another copy of the program that may write the books is kept out,
// whoever starts it, however and whenever (during a save too), and is told who holds them; nobody who
// may only read the books keeps the owner out; a lock whose copy is gone is taken over; the locks
// follow every save, and after a save the program holds the file the save put in place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "core/DocumentLock.h"
#include "core/FileForwardingSteps.h"
#include "core/FileJournal.h"
#include "core/LockRecord.h"
#include "support/ChildProcess.h"
#include "support/OrdinaryUser.h"
#include "support/ReaderLock.h"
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

  // What a second copy of the program, a process of its own, was told when it opened the document at
  // document as Open does: whether it was refused, and the messages it showed, one a line. env: its
  // own variables; asNobody: run by the account "nobody".
  struct Told {
    bool refused = false;
    std::string said;
    std::string notRun;  // why the copy could not be started, where it could not
  };
  Told secondCopy(const std::string& document, std::vector<std::string> env = {}, bool asNobody = false) {
    const std::string said = talk.file("said-" + std::to_string(++copies));
    env.push_back("LQ_SECOND_COPY=" + document);
    env.push_back("LQ_SECOND_COPY_SAID=" + said);
    if (asNobody) {
      const lqtest::ProgramForOrdinaryUser& reachable = lqtest::programForOrdinaryUser();
      if (reachable.program.empty()) return {false, {}, reachable.why};
      env.insert(env.end(), reachable.env.begin(), reachable.env.end());
      const std::string output = said + ".output";
      EXPECT_EQ(lqtest::runProgramAsOrdinaryUser(reachable.program, {"--gtest_filter=SecondCopy.*"}, env, output), 0)
          << readFile(output);
    } else {
      lqtest::ChildProcess copy(lqtest::thisProgram(), {"--gtest_filter=SecondCopy.*"}, {}, env, said + ".output");
      EXPECT_EQ(copy.wait(), 0) << readFile(said + ".output");
    }
    const std::string text = readFile(said);
    Told told;
    told.refused = text.starts_with("refused\n");
    EXPECT_TRUE(told.refused || text.starts_with("opened\n")) << "the second copy said nothing";
    told.said = text.substr(std::min(text.find('\n') + 1, text.size()));
    return told;
  }
  // "by <this account> on <this machine> since ", as a refusal names this copy.
  static std::string thisCopy() { return "by " + thisAccount() + " on " + lq::thisMachineName() + " since "; }
  static std::string thisAccount() {
    const struct passwd* me = ::getpwuid(::geteuid());
    return me ? me->pw_name : "";
  }
  // The lock file beside the document's own file.
  std::string lockFileOfBooks() const {
    return lq::childPath(lq::parentFolder(lq::canonicalPath(path("books.LQ8"))), ".~lock.books.LQ8#");
  }

  // Whether the file at path now has its key held and a write lock on it, as another copy would find.
  static bool lockedNow(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    char name[48];
    std::snprintf(name, sizeof name, "%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    const lq::UniqueFd key(::open(lq::childPath(lq::childPath(lq::journalFolder(), "locks"), name).c_str(), O_RDONLY));
    const lq::UniqueFd file(::open(path.c_str(), O_RDWR));
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    return key && ::flock(key.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK && file &&
           ::fcntl(file.get(), F_OFD_GETLK, &range) == 0 && range.l_type == F_WRLCK;
  }

  // A second copy that opens the document at document and keeps it until it is killed; env as for
  // secondCopy(). Null where it did not open it.
  std::unique_ptr<lqtest::ChildProcess> holdingCopy(const std::string& document, std::vector<std::string> env = {}) {
    const std::string said = talk.file("holds-" + std::to_string(++copies));
    env.insert(env.end(), {"LQ_SECOND_COPY=" + document, "LQ_SECOND_COPY_SAID=" + said, "LQ_SECOND_COPY_HOLDS=1"});
    auto copy = std::make_unique<lqtest::ChildProcess>(lqtest::thisProgram(),
                                                       std::vector<std::string>{"--gtest_filter=SecondCopy.*"},
                                                       std::string(), env, said + ".output");
    if (!lqtest::waitFor([&] { return lq::fileExists(said) || !copy->running(); }) || readFile(said) != "opened\n") {
      ADD_FAILURE() << "the holding copy did not open the books: " << readFile(said);
      return nullptr;
    }
    return copy;
  }

  lqtest::StateFolder state;
  lqtest::TempFolder talk;  // where second copies tell what they were told; anyone may write in it
  int copies = 0;
};

// Steps that run something the moment a save has put its new file at the document's name, before
// the save has let go of anything.
class RenameThen : public lq::ForwardingFileSteps {
 public:
  explicit RenameThen(std::function<void()> then) : then_(std::move(then)) {}
  bool giveName(int folder, int fd, const std::string& tempName, const std::string& name) override {
    const bool renamed = next_.giveName(folder, fd, tempName, name);
    if (renamed && then_) std::exchange(then_, nullptr)();
    return renamed;
  }

 private:
  std::function<void()> then_;
  lq::UseFileSteps use_{*this};
};

// A second copy of the program that may write the books is refused however and whenever it comes at
// them, and is told who holds them.
TEST_F(DocumentLockTest, EverySecondCopyThatMayWriteTheBooksIsRefusedAndToldWhoHoldsThem) {
  ASSERT_EQ(::chmod(talk.path().c_str(), 0777), 0);
  const std::string file = LQM::thedocfolderitem, hard = path("hard link.LQ8");
  const std::string elsewhere = path("elsewhere"), linkedElsewhere = lq::childPath(elsewhere, "Books.LQ8");
  lqtest::TempFolder otherState;
  const struct {
    const char* name;
    std::function<void()> before;  // before the first copy opens the books
    std::function<Told()> second;  // the second copy, once the first holds them
    std::string opened;            // the name it opens them by
  } rows[] = {
      {"started inside the save's rename step", nullptr,
       [&] {
         Told told;
         RenameThen steps([&] { told = secondCopy(file); });
         EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
         return told;
       },
       file},
      {"started after the save", nullptr,
       [&] {
         EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
         return secondCopy(file);
       },
       file},
      {"with another XDG_STATE_HOME", nullptr,
       [&] { return secondCopy(file, {"XDG_STATE_HOME=" + otherState.path()}); }, file},
      {"as nobody on a 0666 document in a 0777 folder",
       [&] {
         ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
         ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
       },
       [&] { return secondCopy(file, {}, true); }, file},
      {"with the key folder unusable",
       [&] {
         lqtest::makeJournalFolder();
         ASSERT_EQ(::chmod(lq::journalFolder().c_str(), 0777), 0);
       },
       [&] {
         EXPECT_FALSE(lq::DocumentGate::Instance().lock().keyed());
         const Told told = secondCopy(file);
         ::chmod(lq::journalFolder().c_str(), 0700);
         return told;
       },
       file},
      {"by a hard link after a save", [&] { ASSERT_EQ(::link(file.c_str(), hard.c_str()), 0); },
       [&] {
         LQM::mydf.compname().Set("Saved through both names");
         EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
         EXPECT_EQ(readFile(hard), readFile(file)) << "the other name keeps the books just saved";
         return secondCopy(hard);
       },
       hard},
      // Beside which no lock file of the holder's stands, and whose holder's process another account
      // may not look into: the books say where their lock file is.
      {"as nobody by a hard link in another folder",
       [&] {
         ASSERT_EQ(::mkdir(elsewhere.c_str(), 0777), 0);
         ASSERT_EQ(::chmod(elsewhere.c_str(), 0777), 0);
         ASSERT_EQ(::link(file.c_str(), linkedElsewhere.c_str()), 0);
       },
       [&] { return secondCopy(linkedElsewhere, {}, true); }, linkedElsewhere},
  };
  std::string notRun;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.before) row.before();
    ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
    const Told told = row.second();
    if (!told.notRun.empty()) {
      notRun = std::string(row.name) + ": " + told.notRun;
      LQM::unlockdocument();
      continue;
    }
    EXPECT_TRUE(told.refused);
    EXPECT_TRUE(told.said.starts_with("The document \"" + row.opened + "\" is open in LeafQuill Pro " + thisCopy()))
        << told.said;
    EXPECT_TRUE(told.said.ends_with(". Please close it there before opening it here.\n")) << told.said;
    EXPECT_TRUE(holds(lq::DocumentGate::Instance().lock().descriptor(), file));
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    LQM::unlockdocument();
  }
  EXPECT_FALSE(lq::fileExists(lockFileOfBooks())) << "the lock file goes with the lock";
  if (!notRun.empty()) GTEST_SKIP() << notRun;
}

// A copy killed while it held the books leaves its lock file and key behind: the next open takes
// them over without a word. A lock file of a copy on another machine, whose locks may not reach this
// one, is named with what to do once that copy is known to have stopped.
TEST_F(DocumentLockTest, ALockOfAKilledCopyIsTakenOverAndOneFromAnotherMachineIsNamed) {
  ASSERT_EQ(::chmod(talk.path().c_str(), 0777), 0);
  const std::string file = LQM::thedocfolderitem, lockFile = lockFileOfBooks(), said = talk.file("holds");
  {
    lqtest::ChildProcess copy(lqtest::thisProgram(), {"--gtest_filter=SecondCopy.*"}, {},
                              {"LQ_SECOND_COPY=" + file, "LQ_SECOND_COPY_SAID=" + said, "LQ_SECOND_COPY_HOLDS=1"},
                              said + ".output");
    ASSERT_TRUE(lqtest::waitFor([&] { return lq::fileExists(said); }));
    ASSERT_EQ(readFile(said), "opened\n");
    EXPECT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::OpenElsewhere) << "while that copy runs";
    ASSERT_TRUE(copy.signal(SIGKILL));
    EXPECT_EQ(copy.wait(), 128 + SIGKILL);
  }
  ASSERT_TRUE(lq::fileExists(lockFile)) << "the killed copy left its lock file";
  host.beeps = 0;
  EXPECT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
  EXPECT_TRUE(lq::DocumentGate::Instance().lock().keyed());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.beeps, 0);
  LQM::unlockdocument();
  EXPECT_FALSE(lq::fileExists(lockFile));

  writeFile(lockFile, "LeafQuill Pro\naccount=ann\nmachine=elsewhere.example\nprocess=42\nsince=0\n");
  EXPECT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::OpenElsewhere);
  EXPECT_FALSE(lq::DocumentGate::Instance().lock().held());
  EXPECT_EQ(LQM::refusalMessage(LQM::ReadRefusal::OpenElsewhere, file),
            "The document \"" + file +
                "\" is open in LeafQuill Pro by ann on elsewhere.example, or was until that copy stopped without "
                "closing it, which cannot be told from this machine. Please close it there before opening it here. If "
                "you know that copy has stopped, delete the file \"" +
                lockFile + "\" and open the document again.");
}

// Another file saved under the document's name (by another program, or a copy the locks could not
// keep out) is named as a replacement, and written over only when the user says so; "deleted or
// moved" is kept for a name where nothing is.
TEST_F(DocumentLockTest, AFileSavedOverTheDocumentIsNamedAndWrittenOverOnlyWhenTheUserSays) {
  const std::string file = LQM::thedocfolderitem;
  ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
  writeFile(path("theirs"), "their books");
  ASSERT_EQ(::rename(path("theirs").c_str(), file.c_str()), 0);
  LQM::mydf.compname().Set("Ours");

  host.questionAnswers = {lq::Host::Answer::Cancel};
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Kept);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_NE(host.questions[0].find("\"" + file + "\" has been replaced since it was opened"), std::string::npos);
  EXPECT_EQ(readFile(file), "their books");

  host.questionAnswers = {lq::Host::Answer::Yes};
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(readFile(file), LQM::mydf.StringValue(true));
  EXPECT_TRUE(holds(lq::DocumentGate::Instance().lock().descriptor(), file));

  ASSERT_EQ(::unlink(file.c_str()), 0);
  host.chooserAnswers = {std::nullopt};
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Kept);
  EXPECT_EQ(host.questions.size(), 2u) << "no question for a file that is gone";
  ASSERT_FALSE(host.messages.empty());
  EXPECT_NE(host.messages[host.messages.size() - 2].find("has been deleted or moved"), std::string::npos);
}

// Another user who may only read the books holds a lock of each kind on the file and a lock file
// beside it, and then opens and locks each new file a save puts there, again and again: the document
// still opens under its locks, and every save is written with nothing said, the program holding the
// file just saved.
TEST_F(DocumentLockTest, AnotherUserWhoMayReadTheFileNeitherHoldsTheLockNorMakesTheSavedFileSeemGone) {
  const std::string file = LQM::thedocfolderitem, lockFile = lockFileOfBooks();
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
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
    // And a lock file of its own beside the books, naming itself and held.
    const int planted = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const char says[] = "LeafQuill Pro\naccount=nobody\nmachine=here\nprocess=1\nsince=1\n";
    if (planted < 0 || ::write(planted, says, sizeof says - 1) < 0 || ::flock(planted, LOCK_EX | LOCK_NB) != 0)
      return 3;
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
  EXPECT_TRUE(lq::DocumentGate::Instance().lock().keyed());
  struct stat lockFileNow {};
  EXPECT_EQ(::stat(lockFile.c_str(), &lockFileNow), 0);
  EXPECT_EQ(lockFileNow.st_uid, ::geteuid()) << "the planted lock file made way for this copy's";
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    LQM::mydf.compname().Set("Save " + std::to_string(i));
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_TRUE(holds(lq::DocumentGate::Instance().lock().descriptor(), file));
    EXPECT_TRUE(lq::DocumentGate::Instance().lock().keyed());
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
  ASSERT_EQ(::fstat(lq::DocumentGate::Instance().lock().descriptor(), &before), 0);
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  ASSERT_TRUE(holds(lq::DocumentGate::Instance().lock().descriptor(), file));
  struct stat after {};
  ASSERT_EQ(::fstat(lq::DocumentGate::Instance().lock().descriptor(), &after), 0);
  ASSERT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(lqtest::namesIn(lq::childPath(lq::journalFolder(), "locks")).size(), 1u) << "the old key went";
  lq::DocumentLock another;
  EXPECT_EQ(another.lock(file), Result::HeldElsewhere);

  // The new file's key and write lock are held from the moment it is at the name, before the save
  // lets go of anything.
  bool lockedInTime = false;
  {
    RenameThen steps([&] { lockedInTime = lockedNow(file); });
    LQM::mydf.compname().Set("Followed");
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  }
  EXPECT_TRUE(lockedInTime);
  EXPECT_TRUE(host.messages.empty()) << host.messages.front();
  ASSERT_EQ(::fstat(lq::DocumentGate::Instance().lock().descriptor(), &after), 0);

  lqtest::StoppingFileSteps steps;  // the folder takes no new file: the save writes over the file's bytes
  steps.refuseNewFilesIn(dir);
  LQM::mydf.compname().Set("In place");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  struct stat inPlace {};
  ASSERT_EQ(::fstat(lq::DocumentGate::Instance().lock().descriptor(), &inPlace), 0);
  EXPECT_EQ(inPlace.st_ino, after.st_ino);
  EXPECT_TRUE(holds(lq::DocumentGate::Instance().lock().descriptor(), file));
  EXPECT_EQ(another.lock(file), Result::HeldElsewhere);
}

// Where the user's state folder cannot hold a key another user could not reach (another user's,
// open to others' writes, or no folder at all), the document opens without one, still locked by its
// other locks, and is still followed by its descriptor.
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
    EXPECT_TRUE(lq::DocumentGate::Instance().lock().held());
    EXPECT_FALSE(lq::DocumentGate::Instance().lock().keyed());
    EXPECT_TRUE(lq::DocumentGate::Instance().lock().keepsOthersOut());
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_TRUE(holds(lq::DocumentGate::Instance().lock().descriptor(), file));
    LQM::unlockdocument();
  }
}

// Asking who holds the books takes nothing and changes no file: nobody for books no one holds, for
// what is no regular file and for this copy's own lock; the other copy for books it holds, by name.
TEST_F(DocumentLockTest, WhoElseHoldsTheBooksIsAskedWithoutTakingAnything) {
  const std::string file = LQM::thedocfolderitem;
  const auto everything = [&] {
    std::vector<std::string> names = lqtest::namesIn(dir);
    for (const std::string& key : lqtest::namesIn(lq::childPath(lq::journalFolder(), "locks"))) names.push_back(key);
    return names;
  };
  const std::vector<std::string> before = everything();
  for (const std::string& name : {file, dir, path("missing.LQ8")}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(lq::DocumentLock::heldElsewhere(name));
  }
  EXPECT_EQ(everything(), before);
  ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
  EXPECT_FALSE(lq::DocumentLock::heldElsewhere(file)) << "this copy's own lock";
  LQM::unlockdocument();

  auto copy = holdingCopy(file);
  ASSERT_TRUE(copy);
  const std::vector<std::string> held = everything();
  const std::optional<lq::LockHolder> holder = lq::DocumentLock::heldElsewhere(file);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->process, copy->pid());
  EXPECT_EQ(holder->account, thisAccount());
  EXPECT_EQ(everything(), held);
  EXPECT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::OpenElsewhere) << "asking took nothing from the holder";
  ASSERT_TRUE(copy->signal(SIGKILL));
  copy->wait();
  EXPECT_FALSE(lq::DocumentLock::heldElsewhere(file)) << "a killed copy holds nothing";
}

// Runs command by the shell, failing the test where it fails.
void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// Who holds the books, as this copy is refused or asked: the table of every other copy that may write
// them, each a process of its own, named by the refusal and by the question the writer asks.
TEST_F(DocumentLockTest, EveryOtherCopyThatMayWriteTheBooksIsNamedWhenItHoldsThem) {
  ASSERT_EQ(::chmod(talk.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  const std::string file = LQM::thedocfolderitem;
  lqtest::TempFolder otherState;
  ASSERT_EQ(::chmod(otherState.path().c_str(), 0777), 0);
  const struct {
    const char* name;
    std::string permissions;  // setfacl's --set, on the document
    std::vector<std::string> env;
    std::string account;      // who the refusal names
    bool noLockFile = false;  // a pipe at the lock file's name: the holder has only its write lock
  } rows[] = {
      {"another state folder", "u::rw,g::-,o::-", {"XDG_STATE_HOME=" + otherState.path()}, thisAccount()},
      {"a write lock with no lock file",
       "u::rw,g::-,o::-",
       {"XDG_STATE_HOME=" + otherState.path()},
       thisAccount(),
       true},
      {"another account by its bits", "u::rw,g::-,o::rw", {"LQ_SECOND_COPY_AS_NOBODY=1"}, "nobody"},
      {"another account by the access list",
       "u::rw,g::-,o::-,u:nobody:rw,m::rw",
       {"LQ_SECOND_COPY_AS_NOBODY=1"},
       "nobody"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    run("setfacl --set '" + row.permissions + "' '" + file + "'");
    if (row.noLockFile) {
      ASSERT_EQ(::mkfifo(lockFileOfBooks().c_str(), 0666), 0);
    }
    auto copy = holdingCopy(file, row.env);
    ASSERT_TRUE(copy);
    const std::optional<lq::LockHolder> asked = lq::DocumentLock::heldElsewhere(file);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->account, row.account);
    EXPECT_EQ(asked->process, copy->pid());
    lq::DocumentLock mine;
    EXPECT_EQ(mine.lock(file), Result::HeldElsewhere);
    ASSERT_TRUE(mine.refusedBy());
    EXPECT_EQ(mine.refusedBy()->account, row.account);
    EXPECT_EQ(mine.refusedBy()->process, copy->pid());
    copy.reset();
    ::unlink(lockFileOfBooks().c_str());  // the killed copy's, which the next account may not read
  }
}

// Whoever may only read the books keeps no one out, though the mask of their access list shows in
// the group's bits as a right to write: their lock file, held and naming another, is passed over
// and the owner's own made in its place; and the owner's lock is named to a writer of the list.
TEST_F(DocumentLockTest, AReaderByTheAccessListHoldsNothingAndAWriterByItIsKeptOut) {
  ASSERT_EQ(::chmod(talk.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
  const std::string file = LQM::thedocfolderitem, lockFile = lockFileOfBooks();
  ASSERT_EQ(::chown(file.c_str(), 0, lqtest::kNobody), 0);
  run("setfacl --set 'u::rw,g::r,o::-,u:daemon:rw,m::rw' '" + file + "'");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  ASSERT_NE(st.st_mode & S_IWGRP, 0u) << "the group's bits show the mask";
  const int planted = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(planted, 0);
  const lq::UniqueFd plantedFd(planted);
  const std::string says = "LeafQuill Pro\naccount=root\nmachine=payroll-pc\nprocess=1\nsince=1\n";
  ASSERT_EQ(::write(planted, says.data(), says.size()), static_cast<ssize_t>(says.size()));
  ASSERT_EQ(::fchown(planted, lqtest::kNobody, lqtest::kNobody), 0);
  ASSERT_EQ(::flock(planted, LOCK_EX), 0);

  EXPECT_FALSE(lq::DocumentLock::heldElsewhere(file));
  ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
  EXPECT_TRUE(lq::DocumentGate::Instance().lock().hasLockFile());
  struct stat now {};
  ASSERT_EQ(::stat(lockFile.c_str(), &now), 0);
  EXPECT_EQ(now.st_uid, ::geteuid()) << "the reader's lock file made way for the owner's";

  run("setfacl -m 'u:nobody:rw' '" + file + "'");
  const Told told = secondCopy(file, {"LQ_SECOND_COPY_AS_NOBODY=1"});
  EXPECT_TRUE(told.refused);
  EXPECT_TRUE(told.said.starts_with("The document \"" + file + "\" is open in LeafQuill Pro " + thisCopy()))
      << told.said;
}

// Where no lock file can be made (a pipe, a folder or a socket at its name) and a reader's read lock
// keeps the write lock off, this copy holds the books without keeping anyone out, and says so and
// what stands in the way; the user's own key alone does not count. A second link of another file at
// the lock file's name is never written through: a lock file of its own is made in its place.
TEST_F(DocumentLockTest, WhatKeepsTheLockFileAwayIsNamedAndNothingIsWrittenThroughIt) {
  const std::string file = LQM::thedocfolderitem, lockFile = lockFileOfBooks();
  const lq::UniqueFd reader = lqtest::readerLock(file);
  ASSERT_TRUE(reader);
  const struct {
    const char* name;
    std::function<void()> plant;
    std::string blockedBy;
  } rows[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0666), 0); }, "a named pipe (FIFO)"},
      {"a folder", [&] { ASSERT_EQ(::mkdir(lockFile.c_str(), 0777), 0); }, "a folder"},
      {"a socket", [&] { run("python3 -c \"import socket; socket.socket(socket.AF_UNIX).bind('" + lockFile + "')\""); },
       "a socket"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.plant();
    lq::DocumentLock lock;
    EXPECT_EQ(lock.lock(file), Result::NotLocked);
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(lock.keyed());
    EXPECT_FALSE(lock.keepsOthersOut()) << "the user's key alone keeps out no other account";
    EXPECT_EQ(lock.lockFileBlockedBy(), row.blockedBy);
    EXPECT_EQ(lock.lockFilePath(), lockFile);
    lock.release();
    // Opened so, the user is told once that other copies are not kept out, and what stands in the way.
    ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
    const std::string note = LQM::unlockednote(file);
    EXPECT_NE(note.find("\"" + lockFile + "\" cannot be made as " + row.blockedBy + " stands at its name"),
              std::string::npos)
        << note;
    // The reader, not the disk, keeps the lock on the document itself off, and only for a while.
    EXPECT_NE(note.find("another program that reads it holds a lock on it"), std::string::npos) << note;
    EXPECT_EQ(note.find("its disk takes no lock"), std::string::npos) << note;
    EXPECT_NE(note.find("from another account or machine, would not be kept out"), std::string::npos) << note;
    LQM::unlockdocument();
    ASSERT_EQ(::remove(lockFile.c_str()), 0);
  }
  // Saved so, the books keep the user's key, on the file the save put in place.
  ASSERT_EQ(::mkfifo(lockFile.c_str(), 0666), 0);
  ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_TRUE(holds(lq::DocumentGate::Instance().lock().descriptor(), file));
  EXPECT_TRUE(lq::DocumentGate::Instance().lock().keyed());
  {
    lq::DocumentLock another;
    EXPECT_EQ(another.lock(file), Result::HeldElsewhere);
  }
  LQM::unlockdocument();
  ASSERT_EQ(::remove(lockFile.c_str()), 0);

  const std::string other = path("Other.LQ8"), otherBytes = readFile(file);
  writeFile(other, otherBytes);
  ASSERT_EQ(::link(other.c_str(), lockFile.c_str()), 0);
  lq::DocumentLock lock;
  EXPECT_EQ(lock.lock(file), Result::Locked);
  EXPECT_EQ(readFile(other), otherBytes);
  struct stat made {};
  ASSERT_EQ(::stat(lockFile.c_str(), &made), 0);
  EXPECT_EQ(made.st_nlink, 1u) << "a lock file of its own";
}

// A lock file of this machine whose process is no running copy of the program that took it is taken
// over: a process number given since to another program, or to a copy started after the lock was
// taken. One whose copy still runs is held where the file system's own locks do not reach; a clone
// of this machine by its host name is another machine, and so may be one with no id to tell it by.
TEST_F(DocumentLockTest, ALockFileIsTakenOverOnlyWhenItsCopyNoLongerRuns) {
  ASSERT_EQ(::chmod(talk.path().c_str(), 0777), 0);
  const std::string file = LQM::thedocfolderitem, lockFile = lockFileOfBooks();
  writeFile(path("elsewhere.LQ8"), readFile(file));
  auto copy = holdingCopy(path("elsewhere.LQ8"));
  ASSERT_TRUE(copy);
  const std::time_t now = std::time(nullptr) + 1;
  lqtest::ChildProcess anotherProgram("/bin/sleep", {"600"});
  ASSERT_TRUE(lqtest::waitFor([&] {
    return lq::canonicalPath("/proc/" + std::to_string(anotherProgram.pid()) + "/exe").ends_with("sleep");
  })) << "the other program has started";
  const lq::MachineIdentity here = lq::thisMachineIdentity();
  const auto said = [&](long long process, std::time_t since, const lq::MachineIdentity& machine) {
    lq::LockRecord record;
    record.holder = {thisAccount(), lq::thisMachineName(), process, since, false, {}, {}};
    record.machineIdentity = machine;
    return lq::lockRecordText(record);
  };
  const struct {
    const char* name;
    std::string text;
    bool held;
  } rows[] = {
      {"a running copy", said(copy->pid(), now, here), true},
      {"a copy started after the lock was taken", said(copy->pid(), 1000, here), false},
      {"another program", said(anotherProgram.pid(), now, here), false},
      {"a process that has ended", said(INT_MAX, now, here), false},
      {"a clone of this machine", said(INT_MAX, now, {"another machine id", here.source}), true},
      {"a machine with no id to tell it by", said(INT_MAX, now, {}), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    writeFile(lockFile, row.text);
    lq::DocumentLock lock;
    EXPECT_EQ(lock.lock(file), row.held ? Result::HeldElsewhere : Result::Locked);
    EXPECT_EQ(static_cast<bool>(lq::DocumentLock::heldElsewhere(file)), row.held);
    if (row.held) {
      EXPECT_TRUE(lock.refusedBy());
    }
    lock.release();
    ::unlink(lockFile.c_str());
  }
}

// A lock file this user may not remove, whose copy is gone, is named with who may remove it.
TEST_F(DocumentLockTest, AStaleLockFileTheUserMayNotRemoveNamesWhoMay) {
  ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
  const std::string file = LQM::thedocfolderitem, lockFile = lockFileOfBooks();
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  lq::LockRecord stale;
  stale.holder = {"daemon", lq::thisMachineName(), INT_MAX, 1, false, {}, {}};
  stale.machineIdentity = lq::thisMachineIdentity();
  writeFile(lockFile, lq::lockRecordText(stale));
  const struct passwd* daemon = ::getpwnam("daemon");
  ASSERT_TRUE(daemon);
  ASSERT_EQ(::chown(lockFile.c_str(), daemon->pw_uid, daemon->pw_gid), 0);
  ASSERT_EQ(::chmod(lockFile.c_str(), 0644), 0);
  const std::string removable = talk.file("removable");
  ASSERT_EQ(::chmod(talk.path().c_str(), 0777), 0);
  const int status = lqtest::runAsOrdinaryUser([&] {
    lq::DocumentLock lock;
    if (lock.lock(file) != Result::HeldElsewhere || !lock.refusedBy()) return 1;
    std::ofstream(removable) << lock.refusedBy()->removableBy;
    if (LQM::lockdocument(file) != LQM::ReadRefusal::OpenElsewhere) return 3;
    std::ofstream(talk.file("message")) << LQM::refusalMessage(LQM::ReadRefusal::OpenElsewhere, file);
    return lock.refusedBy()->mayBeStale && lock.refusedBy()->lockFile == lockFile ? 0 : 2;
  });
  ASSERT_EQ(status, 0);
  EXPECT_EQ(readFile(removable), "daemon");
  // The message does not ask the user to delete what they may not: it names who may.
  const std::string message = readFile(talk.file("message"));
  EXPECT_NE(message.find("You may not delete that file in its folder; daemon may."), std::string::npos) << message;
  EXPECT_NE(message.find("\"" + lockFile + "\""), std::string::npos) << message;
}

// A document renamed while it is open leaves its lock file at the old name until it is locked again:
// another document put at that name is not refused by it, and that live lock file is never taken
// from the copy that holds it: the other document goes without one until it is let go.
TEST_F(DocumentLockTest, ARenamedDocumentsOldLockFileRefusesNoOtherDocument) {
  const std::string file = LQM::thedocfolderitem, lockFile = lockFileOfBooks();
  lq::DocumentLock first;
  ASSERT_EQ(first.lock(file), Result::Locked);
  ASSERT_EQ(::rename(file.c_str(), path("moved.LQ8").c_str()), 0);
  writeFile(file, readFile(path("moved.LQ8")));
  lq::DocumentLock second;
  EXPECT_EQ(second.lock(file), Result::Locked);
  EXPECT_FALSE(second.hasLockFile());
  EXPECT_TRUE(lq::fileExists(lockFile)) << "the renamed document's lock file stays";
  first.release();
  EXPECT_TRUE(lq::DocumentLock::heldElsewhere(file) == std::nullopt) << "held by this copy";
}

// Names as a file system that folds case stores them, where every spelling reaches a file of its own.
class FoldingFolder : public lq::FolderNames {
 public:
  std::string storedName(const std::string&, const std::string& name) const override {
    return ::strcasecmp(name.c_str(), "Ci.LQ8") == 0 ? "Ci.LQ8" : name;
  }
};

// A vfat file system mounted through FUSE, which folds case and gives every spelling a file of its
// own, while the object lives; not mounted where this machine has no FUSE or no fusefat.
class VfatMount {
 public:
  explicit VfatMount(const lqtest::TempFolder& folder) : image_(folder.file("vfat.img")), at_(folder.file("vfat")) {
    if (lqtest::onPath("fusefat").empty() || lqtest::onPath("mkfs.vfat").empty()) return;
    ::mkdir(at_.c_str(), 0700);
    mounted_ = std::system(("mkfs.vfat -C '" + image_ + "' 2048 >/dev/null 2>&1 && fusefat -o rw+ '" + image_ + "' '" +
                            at_ + "' >/dev/null 2>&1")
                               .c_str()) == 0;
    // fusefat may return before the kernel shows its file system at the folder: a file written
    // before then would go to the folder beneath and be hidden by the mount.
    const auto shown = [this] {
      struct stat folder {
      }, parent{};
      return ::stat(at_.c_str(), &folder) == 0 && ::stat(lq::parentFolder(at_).c_str(), &parent) == 0 &&
             folder.st_dev != parent.st_dev;
    };
    if (mounted_ && !lqtest::waitFor(shown)) mounted_ = false;
    // A mount that takes no plain file (the FUSE daemon gone, or refusing) is no vfat to test on.
    const std::string probe = at_ + "/probe";
    if (mounted_) std::ofstream(probe) << "probe";
    if (mounted_ && lq::readWholeFile(probe, 16).value_or("") != "probe") mounted_ = false;
    ::unlink(probe.c_str());
  }
  ~VfatMount() {
    if (mounted_) (void)!std::system(("umount '" + at_ + "'").c_str());
  }
  bool mounted() const { return mounted_; }
  const std::string& path() const { return at_; }

 private:
  std::string image_, at_;
  bool mounted_ = false;
};

// Two spellings of one name on a file system that folds case meet at one lock file: the second is
// refused and told who holds the books. On a FUSE vfat mount where this machine has one, and through
// a stand-in for the folder's look-up everywhere.
TEST_F(DocumentLockTest, TwoSpellingsOfOneNameMeetAtOneLockFile) {
  const FoldingFolder folding;
  lqtest::TempFolder mountFolder;
  const VfatMount vfat(mountFolder);
  for (const bool real : {false, true}) {
    SCOPED_TRACE(real ? "on vfat" : "through the stand-in");
    if (real && !vfat.mounted()) continue;
    lq::DocumentLock::useFolderNames(real ? nullptr : &folding);
    struct Restore {
      ~Restore() { lq::DocumentLock::useFolderNames(nullptr); }
    } restore;
    const std::string folder = real ? vfat.path() : dir, stored = lq::childPath(folder, "Ci.LQ8"),
                      other = lq::childPath(folder, "ci.lq8");
    writeFile(stored, readFile(LQM::thedocfolderitem));
    if (!real) writeFile(other, readFile(LQM::thedocfolderitem));
    lq::DocumentLock first, second;
    ASSERT_EQ(first.lock(stored), Result::Locked);
    EXPECT_EQ(first.lockFilePath(), lq::childPath(folder, ".~lock.Ci.LQ8#"));
    EXPECT_EQ(second.lock(other), Result::HeldElsewhere);
    ASSERT_TRUE(second.refusedBy());
    EXPECT_EQ(second.refusedBy()->process, ::getpid());
    EXPECT_TRUE(lq::DocumentLock::heldElsewhere(other) == std::nullopt) << "held by this copy";
    first.release();
    EXPECT_EQ(second.lock(other), Result::Locked);
    EXPECT_EQ(second.lockFilePath(), lq::childPath(folder, ".~lock.Ci.LQ8#"));
  }
}

// Every name has its lock file, within the longest name a folder takes, cut on a character, and two
// long names that begin alike have two.
TEST_F(DocumentLockTest, EveryNameLengthHasItsOwnLockFile) {
  std::string longName;
  while (longName.size() < NAME_MAX - 10) longName += "\u00e9";  // two bytes each
  for (const std::string& name : {longName + "a.LQ8", longName + "b.LQ8"}) {
    SCOPED_TRACE(name.size());
    writeFile(path(name), readFile(LQM::thedocfolderitem));
    lq::DocumentLock lock;
    ASSERT_EQ(lock.lock(path(name)), Result::Locked);
    const std::string made = lq::fileName(lock.lockFilePath());
    EXPECT_TRUE(lq::fileExists(lock.lockFilePath()));
    EXPECT_LE(made.size(), static_cast<std::size_t>(NAME_MAX));
    EXPECT_TRUE(made.starts_with(".~lock.\u00e9") && made.ends_with("#"));
    EXPECT_EQ(made.find("\u00e9~") + 2, made.rfind('~')) << "cut after a whole character";
    lq::DocumentLock other;
    EXPECT_EQ(other.lock(path(longName + "a.LQ8")), name.ends_with("a.LQ8") ? Result::HeldElsewhere : Result::Locked);
  }
}

// A full disk leaves no empty lock file behind: the lock goes without one. Keys of copies that are
// gone are removed; those of copies that run stay.
TEST_F(DocumentLockTest, NoLockFileIsLeftEmptyAndNoKeyOfACopyGone) {
  const std::string file = LQM::thedocfolderitem, lockFile = lockFileOfBooks();
  const pid_t child = ::fork();
  if (child == 0) {
    // Every file this process writes is full at its first byte.
    const struct rlimit full { 1, 1 };
    ::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &full) != 0) ::_exit(3);
    lq::DocumentLock lock;
    lock.lock(file);
    ::_exit(lq::fileExists(lockFile) ? 1 : lock.hasLockFile() ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string keys = lq::childPath(lq::journalFolder(), "locks");
  writeFile(path("held.LQ8"), readFile(file));
  ASSERT_EQ(::chmod(talk.path().c_str(), 0777), 0);
  auto copy = holdingCopy(path("held.LQ8"));
  ASSERT_TRUE(copy);
  writeFile(lq::childPath(keys, "1-2"), "LeafQuill Pro\n");
  ASSERT_EQ(lqtest::namesIn(keys).size(), 2u);
  lq::DocumentLock lock;
  ASSERT_EQ(lock.lock(file), Result::Locked);
  EXPECT_EQ(lqtest::namesIn(keys).size(), 2u) << "the running copy's key and this one's";
  EXPECT_FALSE(lq::fileExists(lq::childPath(keys, "1-2")));
}

// The second copy's side of the tests above: started as a process of its own, it opens the document
// named in LQ_SECOND_COPY as Open does and writes to LQ_SECOND_COPY_SAID whether it was refused and
// what it was told; with LQ_SECOND_COPY_HOLDS it then keeps the document it opened until it is killed.
TEST(SecondCopy, OpensTheDocumentAsOpenDoes) {
  const char* document = std::getenv("LQ_SECOND_COPY");
  const char* said = std::getenv("LQ_SECOND_COPY_SAID");
  if (!document || !said) GTEST_SKIP() << "runs only as the second copy of a DocumentLockTest";
  if (std::getenv("LQ_SECOND_COPY_AS_NOBODY")) {
    ASSERT_TRUE(::setgroups(0, nullptr) == 0 && ::setgid(lqtest::kNobody) == 0 && ::setuid(lqtest::kNobody) == 0);
  }
  lqtest::resetModuleState();
  lqtest::FakeHost host;
  const LQM::ReadRefusal r = LQM::lockdocument(document);
  LQM::showRefusal(r, document);
  std::string text = r == LQM::ReadRefusal::None ? "opened\n" : "refused\n";
  for (const std::string& message : host.messages) text += message + "\n";
  // Written whole before it has its name, which is what the test waits for.
  const std::string part = std::string(said) + ".part";
  std::ofstream(part) << text;
  ASSERT_EQ(std::rename(part.c_str(), said), 0);
  if (std::getenv("LQ_SECOND_COPY_HOLDS") && r == LQM::ReadRefusal::None)
    for (;;) ::pause();
}

}  // namespace
