// The open document's locks: another copy of the program that may write the books is kept out,
// whoever starts it, however and whenever (during a save too), and is told who holds them; nobody who
// may only read the books keeps the owner out; a lock whose copy is gone is taken over; the locks
// follow every save, and after a save the program holds the file the save put in place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "core/DocumentLock.h"
#include "core/FileForwardingSteps.h"
#include "core/FileJournal.h"
#include "support/ChildProcess.h"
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

  // What a second copy of the program, a process of its own, was told when it opened the document at
  // document as Open does: whether it was refused, and the messages it showed, one a line. env: its
  // own variables; asNobody: run by the account "nobody".
  struct Told {
    bool refused = false;
    std::string said;
  };
  Told secondCopy(const std::string& document, std::vector<std::string> env = {}, bool asNobody = false) {
    const std::string said = talk.file("said-" + std::to_string(++copies));
    env.push_back("LQ_SECOND_COPY=" + document);
    env.push_back("LQ_SECOND_COPY_SAID=" + said);
    if (asNobody) {
      std::vector<std::string> all = env;  // the first of a name is the one read
      for (char** e = environ; *e; ++e) all.emplace_back(*e);
      std::string program = lqtest::thisProgram(), filter = "--gtest_filter=SecondCopy.*";
      std::vector<char*> argv{program.data(), filter.data(), nullptr}, envp;
      for (std::string& e : all) envp.push_back(e.data());
      envp.push_back(nullptr);
      const std::string output = said + ".output";
      EXPECT_EQ(lqtest::runAsOrdinaryUser([&] {
                  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                  if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) return 126;
                  ::execve(argv[0], argv.data(), envp.data());
                  return 127;
                }),
                0)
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
  static std::string thisCopy() {
    char machine[256] = {};
    ::gethostname(machine, sizeof machine - 1);
    const struct passwd* me = ::getpwuid(::geteuid());
    return std::string("by ") + (me ? me->pw_name : "") + " on " + machine + " since ";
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
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.before) row.before();
    ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
    const Told told = row.second();
    EXPECT_TRUE(told.refused);
    EXPECT_TRUE(told.said.starts_with("The document \"" + row.opened + "\" is open in LeafQuill Pro " + thisCopy()))
        << told.said;
    EXPECT_TRUE(told.said.ends_with(". Please close it there before opening it here.\n")) << told.said;
    EXPECT_TRUE(holds(lq::DocumentGate::Instance().lock().descriptor(), file));
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    LQM::unlockdocument();
  }
  EXPECT_FALSE(lq::fileExists(lockFileOfBooks())) << "the lock file goes with the lock";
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

// The second copy's side of the tests above: started as a process of its own, it opens the document
// named in LQ_SECOND_COPY as Open does and writes to LQ_SECOND_COPY_SAID whether it was refused and
// what it was told; with LQ_SECOND_COPY_HOLDS it then keeps the document it opened until it is killed.
TEST(SecondCopy, OpensTheDocumentAsOpenDoes) {
  const char* document = std::getenv("LQ_SECOND_COPY");
  const char* said = std::getenv("LQ_SECOND_COPY_SAID");
  if (!document || !said) GTEST_SKIP() << "runs only as the second copy of a DocumentLockTest";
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
