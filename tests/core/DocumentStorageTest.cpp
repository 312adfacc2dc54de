// Writing the document file, reading it back, and what a damaged file does.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "core/EntryDamage.h"
#include "core/FileForwardingSteps.h"
#include "core/FileJournal.h"
#include "core/ReportFiles.h"
#include "support/Environment.h"
#include "support/FailingFileSteps.h"
#include "support/OrdinaryUser.h"
#include "support/StateFolder.h"
#include "support/StoppingFileSteps.h"

namespace {

using lqtest::DocumentTest;
using lqtest::i32At;
using lqtest::putI32;

// The failed save's message for the open document, whose file stays whole: the program goes on and
// shows the file (with the check marks pending kept, ticksKept).
std::string saveFailed(const std::string& file, const std::string& reason, bool ticksKept = false) {
  return "The LeafQuill Pro document \"" + file + "\" cannot be saved: " + reason +
         ". The last change was not saved: the document on disk is as it was before it, and the program shows it "
         "as it is there" +
         (ticksKept ? ", with the check marks changed since the last save kept as you set them." : ".") +
         " You can make the change again once that is put right.";
}

std::string interruptedMessage(const std::string& file) {
  return "The last save of the document \"" + file + "\" was interrupted. The document is as it was before that save.";
}
void putFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string fileBytes(const std::string& path) { return lq::readWholeFile(path, 4000000).value_or(""); }

std::string restoredWithCopyMessage(const std::string& file, const std::string& copy) {
  return "A save of the document \"" + file +
         "\" by an earlier version of LeafQuill Pro was interrupted, and whether the document has been changed since "
         "then cannot be told. The document is put back as it was before that save, and what it held until now is "
         "kept as \"" +
         copy + "\", which you can open with Open... in the File menu. One of the two may hold your newer work.";
}

// The failed save's message when the safety copy of a save in place cannot be kept: what it says
// of the folder, after the words every such message begins with.
std::string journalMessageSaying(const std::string& why) {
  return saveFailed(
      LQM::thedocfolderitem,
      "its folder takes no new file, so it is written over itself, and the safety copy this needs " + why);
}
std::string journalMessage(const std::string& folder, const std::string& reason) {
  return journalMessageSaying("cannot be written in the folder \"" + folder + "\": " + reason);
}

class Storage : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf);
    LQM::mydf.compname().Set("Café Acme");
    LQM::mydf.stuff(LQM::getstuffindex(2, 0)).thetype() = 1;
    LQM::mydf.stuff(LQM::getstuffindex(2, 0)).theamount() = 4200;
    LQM::mydf.stuff(LQM::getstuffindex(2, 0)).theday() = 5;
    LQM::thedocfolderitem = path("books.LQ8");
    LQM::docflag = 1;  // the open document's saves
  }
  // A valid document image with some entries, for the read tests.
  std::string goodImage() { return LQM::mydf.StringValue(true); }

  // The steps of one whole save of the document in a folder that takes no new file, as the steps
  // counted by StoppingFileSteps see them; the save leaves the document as after.
  std::vector<std::string> inPlaceSaveSteps(const std::string& after) {
    lqtest::StoppingFileSteps counting;
    counting.refuseNewFilesIn(dir);
    LQM::mydf.StringValue(true, after);
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    return counting.calls();
  }

  lqtest::StateFolder state;
};

TEST_F(Storage, SavedDocumentReadsBackByteIdentical) {
  writeFile(path("books.LQ8"), std::string(2000000, 'x'));  // a longer old file is replaced whole
  LQM::theboxmodflag = true;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_FALSE(LQM::theboxmodflag);
  std::string file = readFile(path("books.LQ8"));
  ASSERT_EQ(file.size(), 1600000u);
  EXPECT_TRUE(file == LQM::mydf.StringValue(true));

  BigDataFork back;
  EXPECT_TRUE(LQM::readdocfile(back));
  EXPECT_TRUE(back.StringValue(true) == LQM::mydf.StringValue(true));
  EXPECT_EQ(back.compname().Get(), "Café Acme");
  EXPECT_EQ(host.beeps, 0);
}

// The check marks pending are in the backup, but not yet in the document: they stay to be written.
TEST_F(Storage, BackupWriteGoesToTheBackupFileOnly) {
  writeFile(path("books.LQ8"), "old document");
  LQM::backupsaveflag = true;
  LQM::thebackupdocfolderitem = path("RUD-Data-Backup-1.LQ8");
  LQM::theboxmodflag = true;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(readFile(path("books.LQ8")), "old document");
  EXPECT_TRUE(readFile(path("RUD-Data-Backup-1.LQ8")) == LQM::mydf.StringValue(true));
  EXPECT_TRUE(LQM::theboxmodflag);
}

// Another user's symbolic link in a shared sticky folder, aimed at a file of the user's, turns no
// write against it: an export, a backup and the document's own save through it are each refused
// with a message that names the link and its owner, and the file stays as it was.
TEST_F(Storage, EveryWriteThroughAnotherUsersLinkInASharedFolderIsRefusedNamingIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes the superuser";
  const std::string shared = path("tmp"), mine = path("mine.txt"), link = shared + "/planted";
  ASSERT_EQ(::mkdir(shared.c_str(), 01777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(::symlink(mine.c_str(), link.c_str()), 0);
  ASSERT_EQ(::lchown(link.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  const std::string says = "\"" + link + "\" is a symbolic link that belongs to another user (nobody)";
  const struct {
    const char* what;
    std::function<void()> write;
  } roads[] = {
      {"export",
       [&] {
         host.chooserAnswers = {link};
         EXPECT_EQ(LQM::savereporttext("Save", "", "report.txt", "report"), LQM::ReportFileResult::WriteFailed);
       }},
      {"backup",
       [&] {
         LQM::backupsaveflag = true;
         LQM::thebackupdocfolderitem = link;
         EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
         LQM::backupsaveflag = false;
       }},
      {"the document's own save",
       [&] {
         LQM::thedocfolderitem = link;
         EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    writeFile(mine, "the user's own");
    host.messages.clear();
    road.write();
    EXPECT_EQ(readFile(mine), "the user's own");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(says), std::string::npos) << host.messages[0];
    EXPECT_EQ(lqtest::namesIn(shared), std::vector<std::string>{"planted"});
  }
}

// A new document (no document open) that cannot be made is named with the reason, beside the beep,
// and the program goes on.
TEST_F(Storage, NoTargetOrAnUncreatableOneWritesNothing) {
  LQM::docflag = 0;
  LQM::thedocfolderitem.clear();
  EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(host.beeps, 0);

  auto told = [](const std::string& file, const std::string& reason) {
    return std::vector<std::string>{"The new LeafQuill Pro document \"" + file + "\" cannot be written: " + reason +
                                    ". No file was made there; you can choose another place and save again."};
  };
  LQM::thedocfolderitem = path("gone/books.LQ8");  // its folder does not exist
  EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(host.messages, told(LQM::thedocfolderitem, "its folder does not exist"));
  EXPECT_EQ(host.quits, 0);
  host.messages.clear();

  // A folder the user may not write in takes no new document (nor backup, nor converted file).
  // The superuser writes anywhere, so the test acts as an ordinary user for the write.
  const std::string locked = path("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
  ::chmod(dir.c_str(), 0755);
  LQM::thedocfolderitem = locked + "/books.LQ8";
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  const LQM::Saved written = LQM::saveeverything();
  if (root) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  EXPECT_NE(written, LQM::Saved::Written);
  EXPECT_EQ(host.beeps, 2);
  EXPECT_EQ(host.messages, told(LQM::thedocfolderitem, "you do not have permission to write it there"));
  EXPECT_EQ(host.quits, 0);
  EXPECT_FALSE(lq::fileExists(LQM::thedocfolderitem));
}

// File steps that throw at one step, as running out of memory or a fault in the program would
// there: at a new file's making, half-way through writing a file, or half-way through writing one
// over its own bytes. The other steps are those in use when they were made.
class ThrowingFileSteps : public lq::ForwardingFileSteps {
 public:
  enum class At { NewFile, Write, WriteInPlace };
  ThrowingFileSteps(At at, std::function<void()> thrower) : at_(at), throw_(std::move(thrower)) {}
  int create(int folder, const std::string& name, std::string& tempName) override {
    if (at_ == At::NewFile) throw_();
    return next_.create(folder, name, tempName);
  }
  int openInPlace(int folder, const std::string& name) override {
    const int fd = next_.openInPlace(folder, name);
    ::fstat(fd, &inPlace_);
    return fd;
  }
  bool write(int fd, std::string_view bytes) override {
    if (at_ == At::Write || (at_ == At::WriteInPlace && isInPlace(fd))) {
      // Whole pages, as the system writes them.
      const std::size_t half = bytes.size() / 2;
      next_.write(fd, bytes.substr(0, half - half % lq::kJournalBlockSize));
      throw_();
    }
    return next_.write(fd, bytes);
  }

 private:
  // The file written in place, whatever descriptor reaches it: one closed by the throw may be
  // given to the next file made.
  bool isInPlace(int fd) const {
    struct stat st {};
    return inPlace_.st_ino != 0 && ::fstat(fd, &st) == 0 && lq::sameFile(st, inPlace_);
  }
  At at_;
  std::function<void()> throw_;
  struct stat inPlace_ {};
  lq::UseFileSteps use_{*this};
};

// The file descriptors the process holds open.
std::size_t openDescriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// What stands at the document's name that is no file of the user's is never written, and the
// message names the document and why: a named pipe (which would hand the books to whoever reads
// it), the user's own link to one, and another user's link aimed at a file of the user's, in a
// sticky folder every user may write in or in a folder only that user (its owner) may write in,
// dangling there too (no file is made where it points). Each is left as it is.
TEST_F(Storage, ADocumentThatIsNoFileOrAStrangersLinkIsNotWrittenAndTheMessageSaysWhy) {
  const std::string important = path("important.txt"), shared = path("shared"), owners = path("owners");
  const std::string missing = path("not-there.LQ8");
  putFile(important, "what no save may touch");
  ASSERT_EQ(::mkdir(shared.c_str(), 01777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  // A folder of another user's that only they may write in, holding links they put there.
  auto ownersLink = [&](const std::string& to, const std::string& name) {
    ::mkdir(owners.c_str(), 0755);
    return lqtest::plantStrangersLink(to, owners + "/" + name) &&
           ::chown(owners.c_str(), lqtest::kNobody, lqtest::kNobody) == 0 && ::chmod(owners.c_str(), 0755) == 0;
  };
  const struct {
    const char* what;
    std::string document;
    std::function<bool()> make;
    std::string why;
    bool root;  // giving a link to another user takes the superuser
  } cases[] = {
      {"a named pipe", path("pipe.LQ8"), [&] { return ::mkfifo(path("pipe.LQ8").c_str(), 0666) == 0; },
       "it is a named pipe (FIFO), not a file, so nothing was written to it and it is left as it is", false},
      {"the user's own link to a named pipe", path("link.LQ8"),
       [&] { return ::symlink("pipe.LQ8", path("link.LQ8").c_str()) == 0; },
       "the link leads to \"" + lq::canonicalPath(path("pipe.LQ8")) +
           "\", which is a named pipe (FIFO), not a file, so nothing was written to it and it is left as it is",
       false},
      {"another user's link in a shared folder", shared + "/books.LQ8",
       [&] { return lqtest::plantStrangersLink(important, shared + "/books.LQ8"); },
       lqtest::strangersLinkReason(shared + "/books.LQ8"), true},
      {"the folder owner's link, in a folder only they may write in", owners + "/books.LQ8",
       [&] { return ownersLink(important, "books.LQ8"); }, lqtest::strangersLinkReason(owners + "/books.LQ8"), true},
      {"the folder owner's dangling link", owners + "/new.LQ8", [&] { return ownersLink(missing, "new.LQ8"); },
       lqtest::strangersLinkReason(owners + "/new.LQ8"), true},
  };
  for (const auto& c : cases) {
    if (c.root && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.make()) << std::strerror(errno);
    struct stat before {};
    ASSERT_EQ(::lstat(c.document.c_str(), &before), 0);
    host.messages.clear();
    LQM::thedocfolderitem = c.document;
    LQM::mydf.compname().Set("Changed");
    EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages[0].find("\"" + c.document + "\" cannot be saved: " + c.why + "."), std::string::npos)
        << host.messages[0];
    struct stat after {};
    ASSERT_EQ(::lstat(c.document.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(fileBytes(important), "what no save may touch");
    EXPECT_FALSE(lq::fileExists(missing));
  }
}

// The copy kept of a document that could not be saved is never written through a link that the
// owner of the document's folder put at the copy's name, aimed at a file of the user's: the copy
// goes to the home folder, and the file and the link stay as they were.
TEST_F(Storage, AKeptCopyIsNotWrittenThroughTheFolderOwnersLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes the superuser";
  const lqtest::TempFolder home;
  const lqtest::ScopedVariable homeVariable("HOME", home.path().c_str());
  const std::string owners = path("owners"), important = path("important.txt");
  const std::string name = "books (not saved 2009-06-15 10.00.00).LQ8";
  putFile(important, "what no save may touch");
  ASSERT_EQ(::mkdir(owners.c_str(), 0755), 0);
  LQM::thedocfolderitem = owners + "/books.LQ8";
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  ASSERT_TRUE(lqtest::plantStrangersLink(important, owners + "/" + name));
  ASSERT_EQ(::chown(owners.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  LQM::mydf.compname().Set("Not saved");
  EXPECT_EQ(LQM::keepUnsavedCopy(), std::optional<std::string>(home.file(name)));
  EXPECT_TRUE(readFile(home.file(name)) == LQM::mydf.StringValue(true));
  EXPECT_EQ(fileBytes(important), "what no save may touch");
  EXPECT_TRUE(std::filesystem::is_symlink(owners + "/" + name));
}

// A failed write of the open document leaves its file whole at every step, a throw at one too: the
// program says why, naming what happened, goes on, and shows the document as the file holds it,
// with the check marks ticked since the last save put back on it. Each failure is told, and a later
// save that can write does.
TEST_F(Storage, FailedWriteLeavesTheOldFileWholeAndShowsWhatItHolds) {
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string old = readFile(path("books.LQ8"));
  using Step = lqtest::FailingFileSteps::Step;
  const struct {
    const char* what;
    std::function<std::unique_ptr<lq::FileSteps>()> steps;
    std::string why;
  } cases[] = {
      {"create", [] { return std::make_unique<lqtest::FailingFileSteps>(Step::Create); }, std::strerror(EIO)},
      {"write", [] { return std::make_unique<lqtest::FailingFileSteps>(Step::Write, ENOSPC); }, "the disk is full"},
      {"sync", [] { return std::make_unique<lqtest::FailingFileSteps>(Step::Sync); }, std::strerror(EIO)},
      {"rename", [] { return std::make_unique<lqtest::FailingFileSteps>(Step::Rename); }, std::strerror(EIO)},
      {"no memory at the new file",
       [] {
         return std::make_unique<ThrowingFileSteps>(ThrowingFileSteps::At::NewFile, [] { throw std::bad_alloc(); });
       },
       "there was not enough memory for it"},
      {"a fault half-way through the write",
       [] {
         return std::make_unique<ThrowingFileSteps>(ThrowingFileSteps::At::Write,
                                                    [] { throw std::runtime_error("bad block"); });
       },
       "an unexpected error stopped it (bad block)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.messages.clear();
    LQM::mydf.compname().Set("Changed");
    LQM::mydf.stuff(LQM::getstuffindex(2, 0)).checkmarkflag() = 1;
    LQM::pendingcheckmarks = {{LQM::getstuffindex(2, 0), 1}};
    LQM::theboxmodflag = true;
    const std::size_t descriptors = openDescriptors();
    {
      const auto failing = c.steps();
      EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Undone);
    }
    EXPECT_EQ(openDescriptors(), descriptors) << "the new file is closed";
    EXPECT_TRUE(readFile(path("books.LQ8")) == old);
    EXPECT_EQ(host.messages, std::vector<std::string>{saveFailed(path("books.LQ8"), c.why, true)});
    EXPECT_EQ(host.quits, 0);
    EXPECT_FALSE(LQM::quittingaftersaveerror);
    EXPECT_EQ(LQM::mydf.compname().Get(), "Café Acme");
    EXPECT_EQ(std::as_const(LQM::mydf).stuff(LQM::getstuffindex(2, 0)).checkmarkflag(), 1);
    EXPECT_TRUE(LQM::theboxmodflag);
    EXPECT_EQ(lqtest::namesIn(dir), std::vector<std::string>{"books.LQ8"});
  }
  LQM::mydf.compname().Set("Changed");
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_TRUE(readFile(path("books.LQ8")) == LQM::mydf.StringValue(true));
  EXPECT_FALSE(LQM::theboxmodflag);
  EXPECT_TRUE(LQM::pendingcheckmarks.empty());
}

// A throw that stops a write over the document's own bytes part-way may have damaged the file: the
// program says so and quits, writing nothing more, and the next open puts the document back as it
// was before that save.
TEST_F(Storage, AThrowPartWayThroughAWriteInPlaceQuitsAndTheNextOpenPutsTheDocumentBack) {
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string file = LQM::thedocfolderitem, before = readFile(file);
  lqtest::makeJournalFolder();
  // Changed at both ends, so that the half written is neither image.
  LQM::mydf.compname().Set("After the save");
  LQM::mydf.monthcolors(11) = 0x123456;
  const lqtest::TempFolder home;
  const lqtest::ScopedVariable homeVariable("HOME", home.path().c_str());
  const std::string copy = home.file("books (not saved 2009-06-15 10.00.00).LQ8");
  const std::string unsaved = LQM::mydf.StringValue(true);
  {
    lqtest::StoppingFileSteps inPlace;
    inPlace.refuseNewFilesIn(dir);
    ThrowingFileSteps throwing(ThrowingFileSteps::At::WriteInPlace, [] { throw std::bad_alloc(); });
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Kept);
  }
  EXPECT_EQ(host.quits, 1);
  EXPECT_TRUE(LQM::quittingaftersaveerror);
  EXPECT_EQ(host.messages, std::vector<std::string>{
                               "Error trying to save the currently open LeafQuill Pro document \"" + file +
                               "\": there was not enough memory for it. The save stopped part-way through the file, "
                               "which will be put back as it was before this save when it is opened next. The "
                               "document as it stood, with this change, is kept as \"" +
                               copy +
                               "\", which you can open with Open... in the File menu. Click OK to quit the "
                               "program."});
  EXPECT_TRUE(readFile(copy) == unsaved);
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Kept) << "nothing more is written on the way out";
  host.messages.clear();
  BigDataFork df;
  ASSERT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
  EXPECT_EQ(host.messages, std::vector<std::string>{interruptedMessage(file)});
  EXPECT_TRUE(df.StringValue(true) == before);
  EXPECT_TRUE(readFile(file) == before);
}

// A save in place on a disk with no room left even to write the old bytes back (copy-on-write
// needs room for that too): the file is read against its old image. Where the failed write changed
// none of it, the file is whole: the save failed as any other does, the document shows the file,
// the program goes on and a dialog stays open with what was typed (Undone), and no safety copy is
// left. Where the write had changed part of it, the document as it stood is written as a copy (in
// the home folder, as the document's folder takes no new file) before the program quits, and the
// next open puts the file back.
TEST_F(Storage, ASaveInPlaceThatCannotWriteTheOldBytesBackGoesOnWhenTheFileIsWholeAndKeepsACopyWhenNot) {
  // Writes over the document's own bytes fail for want of room: the first after writing part of
  // the new image (partWritten) or nothing, every later one at once.
  class FullDisk : public lq::ForwardingFileSteps {
   public:
    explicit FullDisk(bool partWritten) : partWritten_(partWritten) {}
    int openInPlace(int folder, const std::string& name) override {
      const int fd = next_.openInPlace(folder, name);
      ::fstat(fd, &inPlace_);
      return fd;
    }
    bool write(int fd, std::string_view bytes) override {
      // The file written in place, whatever descriptor reaches it (the next file made may be given
      // the number of one closed).
      struct stat st {};
      if (::fstat(fd, &st) != 0 || !lq::sameFile(st, inPlace_)) return next_.write(fd, bytes);
      const std::size_t half = bytes.size() / 2;
      if (std::exchange(partWritten_, false)) next_.write(fd, bytes.substr(0, half - half % lq::kJournalBlockSize));
      errno = ENOSPC;
      return false;
    }

   private:
    bool partWritten_;
    struct stat inPlace_ {};
    lq::UseFileSteps use_{*this};
  };
  const lqtest::TempFolder home;
  const lqtest::ScopedVariable homeVariable("HOME", home.path().c_str());
  const std::string file = LQM::thedocfolderitem, copy = home.file("books (not saved 2009-06-15 10.00.00).LQ8");
  lqtest::makeJournalFolder();
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "the file whole" : "the file part-written");
    LQM::initadf(LQM::mydf);
    LQM::mydf.compname().Set("Café Acme");
    LQM::quittingaftersaveerror = false;
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    const std::string before = readFile(file);
    // Changed at both ends, so that the half written is neither image.
    LQM::mydf.compname().Set("Typed in the dialog");
    LQM::mydf.stuff(lq::record::bdf::kEntrySlots - 1).theamount() = 222;
    const std::string unsaved = LQM::mydf.StringValue(true);
    host.messages.clear();
    host.quits = 0;
    LQM::Saved saved = LQM::Saved::Written;
    {
      lqtest::StoppingFileSteps inPlace;
      inPlace.refuseNewFilesIn(dir);
      FullDisk full(!whole);
      saved = LQM::saveeverything(LQM::ChangeFrom::Dialog);
    }
    ASSERT_EQ(host.messages.size(), 1u);
    if (whole) {
      EXPECT_EQ(saved, LQM::Saved::Undone);
      EXPECT_EQ(host.quits, 0);
      EXPECT_FALSE(LQM::quittingaftersaveerror);
      EXPECT_NE(host.messages[0].find("\"" + file + "\" cannot be saved: the disk is full."), std::string::npos)
          << host.messages[0];
      EXPECT_TRUE(readFile(file) == before);
      EXPECT_TRUE(LQM::mydf.StringValue(true) == before) << "the document shows the file";
      EXPECT_TRUE(state.journals().empty());
      EXPECT_FALSE(lq::fileExists(copy));
    } else {
      EXPECT_EQ(saved, LQM::Saved::Kept);
      EXPECT_EQ(host.quits, 1);
      EXPECT_TRUE(LQM::quittingaftersaveerror);
      EXPECT_NE(host.messages[0].find("The document as it stood, with this change, is kept as \"" + copy + "\""),
                std::string::npos)
          << host.messages[0];
      EXPECT_TRUE(readFile(copy) == unsaved);
      EXPECT_FALSE(readFile(file) == before);
      host.messages.clear();
      BigDataFork df;
      ASSERT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
      EXPECT_EQ(host.messages, std::vector<std::string>{interruptedMessage(file)});
      EXPECT_TRUE(readFile(file) == before);
    }
  }
}

TEST_F(Storage, AWritableDocumentInAFolderThatTakesNoNewFileIsSavedInPlace) {
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  const std::string folder = path("shared");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  LQM::thedocfolderitem = folder + "/books.LQ8";
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  ASSERT_EQ(::chmod(LQM::thedocfolderitem.c_str(), 0640), 0);
  ASSERT_EQ(::chown(LQM::thedocfolderitem.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  LQM::mydf.compname().Set("Saved in place");
  const int saved = lqtest::runAsOrdinaryUser([this] {
    return LQM::saveeverything() == LQM::Saved::Written && host.messages.empty() && host.quits == 0 ? 0 : 1;
  });
  ::chmod(folder.c_str(), 0755);
  ASSERT_NE(saved, lqtest::kCannotDropPrivileges) << "no ordinary user to act as";
  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(readFile(LQM::thedocfolderitem) == LQM::mydf.StringValue(true));
  struct stat st {};
  ASSERT_EQ(::stat(LQM::thedocfolderitem.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(lqtest::namesIn(folder), std::vector<std::string>{"books.LQ8"});
  EXPECT_TRUE(state.journals().empty());
}

// Another user's file that anyone may write in, in a folder that takes no new file, is never
// written over: that user could read the books from it. The save says whose it is, and the file is
// as it was.
TEST_F(Storage, AnotherUsersWritableDocumentInAFolderThatTakesNoNewFileIsNotWrittenOver) {
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  const std::string folder = path("shared");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  LQM::thedocfolderitem = folder + "/books.LQ8";
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = readFile(LQM::thedocfolderitem);
  ASSERT_EQ(::chmod(LQM::thedocfolderitem.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  LQM::mydf.compname().Set("Not saved over another user's file");
  const int refused = lqtest::runAsOrdinaryUser([this] {
    return LQM::saveeverything() != LQM::Saved::Written && host.messages.size() == 1 &&
                   host.messages[0].find("\"" + LQM::thedocfolderitem +
                                         "\" cannot be saved: it belongs to another "
                                         "user (root) and its folder takes no new file, so it is not written over") !=
                       std::string::npos
               ? 0
               : 1;
  });
  ::chmod(folder.c_str(), 0755);
  ASSERT_NE(refused, lqtest::kCannotDropPrivileges) << "no ordinary user to act as";
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(readFile(LQM::thedocfolderitem) == before);
  EXPECT_TRUE(state.journals().empty());
}

// A save in place stopped between any two of its steps, as a kill stops it: the next open finds the
// document whole, as it was before the save or after it. Where the stop left it neither (in the
// write over its bytes), the open puts it back from its journal and says so; a journal left beside
// a whole document goes without a word.
TEST_F(Storage, AnInPlaceSaveStoppedAnywhereOpensWholeAndSaysWhenItWasPutBack) {
  const std::string file = LQM::thedocfolderitem;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = readFile(file);
  // Changed at both ends, so that a write cut short leaves neither image.
  LQM::mydf.compname().Set("After the save");
  LQM::mydf.stuff(lq::record::bdf::kEntrySlots - 1).theamount() = 222;
  const std::string after = LQM::mydf.StringValue(true);
  lqtest::makeJournalFolder();
  const std::vector<std::string> steps = inPlaceSaveSteps(after);
  ASSERT_TRUE(readFile(file) == after);
  ASSERT_TRUE(state.journals().empty());

  int putBack = 0;
  for (std::size_t n = 1; n <= steps.size(); ++n) {
    SCOPED_TRACE("stopped at " + steps[n - 1]);
    writeFile(file, before);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      lqtest::StoppingFileSteps stopping;
      stopping.refuseNewFilesIn(dir);
      stopping.stopAt(n);
      (void)LQM::saveeverything();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == lqtest::StoppingFileSteps::kStopped);
    const std::string left = readFile(file);
    const bool mixed = left != before && left != after;
    if (steps[n - 1] == "write " + file) {
      EXPECT_TRUE(mixed) << "a write cut short leaves neither image";
      EXPECT_FALSE(state.journals().empty());
    }

    host.messages.clear();
    BigDataFork df;
    ASSERT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
    putBack += mixed;
    EXPECT_TRUE(readFile(file) == (mixed ? before : left));
    EXPECT_EQ(host.messages, mixed ? std::vector<std::string>{interruptedMessage(file)} : std::vector<std::string>{});
    EXPECT_TRUE(state.journals().empty());
    EXPECT_EQ(lqtest::namesIn(dir), std::vector<std::string>{"books.LQ8"});
  }
  EXPECT_GT(putBack, 0);
  // A stop once the journal is gone leaves the save made.
  EXPECT_TRUE(readFile(file) == after);
}

// An in-place save that fails at any step before the document is on the disk leaves the document
// as it was and no journal (unless the file holds the whole new image all the same: that is the
// save), and says why through the failed save's message: a full disk in words of
// its own, and a journal that cannot be kept (its folder's sync included) naming its folder and the
// reason. A failure once the document is on the disk (the journal's removal) does no harm: the
// save succeeds, and the journal left goes at the next open, which finds the document wholly saved.
TEST_F(Storage, AnInPlaceSaveThatFailsAtAnyStepLeavesTheDocumentAsItWas) {
  const std::string file = LQM::thedocfolderitem, journalFolder = lq::journalFolder();
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = readFile(file);
  LQM::mydf.compname().Set("After the save");
  const std::string after = LQM::mydf.StringValue(true);
  lqtest::makeJournalFolder();
  const std::vector<std::string> steps = inPlaceSaveSteps(after);
  // The document is opened once, first; the journal's steps come before its first write, the
  // journal's removal after it is synced.
  const auto at = [&](const std::string& step) {
    return static_cast<std::size_t>(std::find(steps.begin(), steps.end(), step) - steps.begin()) + 1;
  };
  const std::size_t opened = at("open in place " + file), written = at("write " + file), synced = at("sync " + file);
  ASSERT_LT(synced, steps.size());
  int failed = 0;
  for (int reason : {ENOSPC, EDQUOT, EIO}) {
    for (std::size_t n = 2; n <= steps.size(); ++n) {  // the first is the refused new file
      SCOPED_TRACE(std::string(std::strerror(reason)) + " at " + steps[n - 1]);
      writeFile(file, before);
      host.messages.clear();
      host.quits = 0;
      LQM::quittingaftersaveerror = false;
      bool saved = false;
      {
        lqtest::StoppingFileSteps failing;
        failing.refuseNewFilesIn(dir);
        failing.failAt(n, reason);
        LQM::mydf.StringValue(true, after);
        saved = LQM::saveeverything() == LQM::Saved::Written;
      }
      // A write cut short after the bytes that change (only the first half differs here) and a sync that
      // fails once leave the whole new image, which a second sync makes the save.
      EXPECT_EQ(saved, n > synced || n == written || n == synced);
      failed += !saved;
      EXPECT_TRUE(readFile(file) == (saved ? after : before));
      std::string told = saveFailed(file, reason == EIO ? std::strerror(EIO) : "the disk is full");
      if (opened < n && n < written)
        told = journalMessage(journalFolder, reason == EIO ? std::strerror(EIO) : "the disk is full");
      EXPECT_EQ(host.messages, saved ? std::vector<std::string>{} : std::vector<std::string>{told});
      EXPECT_EQ(host.quits, 0);
      BigDataFork df;
      ASSERT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
      EXPECT_EQ(host.messages.size(), saved ? 0u : 1u) << "a journal left beside a whole document goes in silence";
      EXPECT_TRUE(state.journals().empty());
    }
  }
  EXPECT_GT(failed, 0);
}

// A journal folder the save cannot use refuses the save before the document is touched, and the
// message names the folder and says why: it cannot be made, the user may not write in it, its disk
// is full, it belongs to another user, or others may write in it, with the command that mends the
// last two. A journal an earlier save of the document left that the save may not use (in such a
// folder, another user's, or one that cannot be read) refuses it the same way. The quit follows, as
// after every failed save. (Giving a file away takes the superuser; taking write permission away
// from a user takes one who is not: those cases run where they can.)
TEST_F(Storage, AJournalFolderThatCannotServeRefusesTheSaveNamingTheFolderAndWhy) {
  const std::string file = LQM::thedocfolderitem, folder = lq::journalFolder();
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string before = readFile(file);
  LQM::mydf.compname().Set("After the save");
  lqtest::makeJournalFolder();
  const std::vector<std::string> steps = inPlaceSaveSteps(LQM::mydf.StringValue(true));
  writeFile(file, before);
  const auto write = std::find_if(steps.begin(), steps.end(),
                                  [&](const std::string& s) { return s.rfind("write " + folder, 0) == 0; });
  ASSERT_NE(write, steps.end());
  const bool root = ::geteuid() == 0;
  const std::string quoted = "'" + folder + "'";
  auto mend = [](const std::string& command) {
    return " (to put it right, run this command in a terminal: " + command + ")";
  };
  // A journal of the document as an interrupted save of it left one.
  const std::string journal = lq::journalBytes(lqtest::journalFor(file, before, LQM::mydf.StringValue(true)));
  const struct {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
    std::size_t failAt;
    std::string why;
    bool applies;
  } cases[] = {
      {"cannot be made",
       [&] {
         writeFile(state.path() + "/a-file", "");
         ::setenv("XDG_STATE_HOME", (state.path() + "/a-file").c_str(), 1);
       },
       [&] { ::setenv("XDG_STATE_HOME", state.path().c_str(), 1); }, 0,
       "cannot be written, as \"" + state.path() + "/a-file\" is a file, not a folder, on the way to the folder \"" +
           state.path() + "/a-file/leafquillpro\"" +
           mend("mv '" + state.path() + "/a-file' '" + state.path() + "/a-file.moved'"),
       true},
      {"full", [] {}, [] {}, static_cast<std::size_t>(write - steps.begin()) + 1,
       "cannot be written in the folder \"" + folder + "\": the disk is full", true},
      {"open to others", [&] { ::chmod(folder.c_str(), 0777); }, [&] { ::chmod(folder.c_str(), 0700); }, 0,
       "is not written in the folder \"" + folder + "\", in which other users may write" + mend("chmod 700 " + quoted),
       true},
      {"owned by another user", [&] { ::chown(folder.c_str(), lqtest::kNobody, lqtest::kNobody); },
       [&] { ::chown(folder.c_str(), 0, 0); }, 0,
       "is not written in the folder \"" + folder + "\", which belongs to another user (nobody)" +
           mend("sudo chown -R root: " + quoted + " && chmod 700 " + quoted),
       root},
      // The save's own look at the journal of an earlier save says the same of it.
      {"open to others, a journal of the document in it",
       [&] {
         lqtest::putJournal(file, journal);
         ::chmod(folder.c_str(), 0770);
       },
       [&] {
         ::chmod(folder.c_str(), 0700);
         std::filesystem::remove(lq::journalPathFor(file));
       },
       0,
       "is not written in the folder \"" + folder + "\", in which other users may write" + mend("chmod 700 " + quoted),
       true},
      {"a journal of the document another user's",
       [&] { ::chown(lqtest::putJournal(file, journal).c_str(), lqtest::kNobody, lqtest::kNobody); },
       [&] { std::filesystem::remove(lq::journalPathFor(file)); }, 0,
       "is not written, as the safety copy of an earlier save of it \"" + lq::journalPathFor(file) +
           "\", in the folder \"" + folder + "\", belongs to another user (nobody), so it cannot be trusted" +
           mend("sudo chown root: '" + lq::journalPathFor(file) + "'"),
       root},
      {"a journal of the document that is no file",
       [&] { std::filesystem::create_directory(lq::journalPathFor(file)); },
       [&] { std::filesystem::remove(lq::journalPathFor(file)); }, 0,
       "is not written, as the safety copy of an earlier save of it \"" + lq::journalPathFor(file) +
           "\", in the folder \"" + folder + "\", cannot be read: it is a folder, not a file" +
           mend("mv '" + lq::journalPathFor(file) + "' '" + lq::journalPathFor(file) + ".moved'"),
       true},
  };
  for (const auto& c : cases) {
    if (!c.applies) continue;
    SCOPED_TRACE(c.what);
    host.messages.clear();
    host.quits = 0;
    LQM::quittingaftersaveerror = false;
    c.make();
    {
      lqtest::StoppingFileSteps steps;
      steps.refuseNewFilesIn(dir);
      if (c.failAt) steps.failAt(c.failAt, ENOSPC);
      EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
    }
    c.undo();
    EXPECT_TRUE(readFile(file) == before);
    EXPECT_EQ(host.messages, std::vector<std::string>{journalMessageSaying(c.why)});
    EXPECT_EQ(host.quits, 0);
    EXPECT_TRUE(state.journals().empty());
  }

  // A folder the user may not write in, for a user whom permissions stop, holding that user's own
  // document (only one's own file is written in place).
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::chown(file.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  const int told = lqtest::runAsOrdinaryUser([&] {
    // The ordinary user's own journal folder, which it may not write in.
    const lqtest::ScopedVariable own("XDG_STATE_HOME", (state.path() + "/" + std::to_string(::geteuid())).c_str());
    ::mkdir(lq::xdgBaseFolder("XDG_STATE_HOME", "").c_str(), 0700);
    ::mkdir(lq::journalFolder().c_str(), 0500);
    if (::mkdir((lq::journalFolder() + "/probe").c_str(), 0700) == 0) return 78;
    host.messages.clear();
    LQM::quittingaftersaveerror = false;
    if (LQM::saveeverything() == LQM::Saved::Written) return 1;
    const std::string expected = journalMessageSaying("cannot be written in the folder \"" + lq::journalFolder() +
                                                      "\": you do not have permission to write it there (to put it "
                                                      "right, run this command in a terminal: chmod 700 '" +
                                                      lq::journalFolder() + "')");
    return host.messages == std::vector<std::string>{expected} ? 0 : 2;
  });
  ::chmod(dir.c_str(), 0755);
  EXPECT_TRUE(readFile(file) == before);
  if (told == lqtest::kCannotDropPrivileges) GTEST_SKIP() << "no ordinary user to act as";
  if (told == 78) GTEST_SKIP() << "this test's user writes in a folder that refuses it";
  EXPECT_EQ(told, 0) << "1 the save claimed success, 2 another message";
}

// At open, a journal beside a document changed since its save was interrupted (a copy put over it)
// leaves the document as it is; the document as it was before that save is written beside the
// journal kept aside, and the message names the document, that copy and the journal. A journal of
// the first format cannot tell a changed document from the interrupted save (nor from the save
// written whole): the document is put back, what it held is kept as a copy, and the message says
// one of the two may be the newer work. Either copy opens as a document with its own figures, and
// the next open finds nothing more to say.
TEST_F(Storage, AnOpenKeepsWhatAJournalItMayNotPutBackWouldLoseAsADocumentAndNamesIt) {
  const std::string file = LQM::thedocfolderitem;
  auto image = [](const char* company, std::int32_t amount) {
    LQM::mydf.compname().Set(company);
    LQM::mydf.stuff(LQM::getstuffindex(2, 0)).theamount() = amount;
    return LQM::mydf.StringValue(true);
  };
  const std::string before = image("Before the save", 1111), saved = image("Saved whole", 4200),
                    since = image("Copied over since", 7777);
  // The save's first pages written over the image before it: the company's name is the save's, the
  // entry's amount the one before.
  const std::string mixed = saved.substr(0, lq::kJournalBlockSize) + before.substr(lq::kJournalBlockSize);
  const struct {
    const char* what;
    lq::JournalFormat format;
    const std::string* file;
    const std::string* after;
    const char* copyCompany;
    std::int32_t copyAmount;
  } cases[] = {{"changed since", lq::JournalFormat::Xxh3, &since, &since, "Before the save", 1111},
               {"first format, mixed", lq::JournalFormat::OldImageOnly, &mixed, &before, "Saved whole", 1111},
               {"first format, saved whole", lq::JournalFormat::OldImageOnly, &saved, &before, "Saved whole", 4200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(file, *c.file);
    lq::Journal j = lqtest::journalFor(file, before, saved);
    if (c.format == lq::JournalFormat::OldImageOnly) j = lqtest::ofFirstFormat(j);
    lqtest::putJournal(file, lq::journalBytes(j));
    host.messages.clear();
    LQM::thedocfolderitem = file;
    BigDataFork df;
    ASSERT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
    EXPECT_TRUE(readFile(file) == *c.after);
    const bool kept = c.format == lq::JournalFormat::Xxh3;
    ASSERT_EQ(state.kept().size(), kept ? 1u : 0u);
    ASSERT_EQ(state.journals().size(), kept ? 2u : 1u);
    const std::string folder = lq::journalFolder();
    std::string copy;
    for (const std::string& name : state.journals())
      if (name.ends_with(".LQ8")) copy = lq::childPath(folder, name);
    const std::string opens = "\"" + copy + "\", which you can open with Open... in the File menu.";
    EXPECT_EQ(host.messages,
              std::vector<std::string>{
                  kept ? "A save of the document \"" + file +
                             "\" was interrupted, and the document has been changed since then, so it is left as it "
                             "is. The document as it was before that save is kept as " +
                             opens + " The safety copy made for that save is kept as \"" +
                             lq::childPath(folder, state.kept()[0]) + "\"."
                       : "A save of the document \"" + file +
                             "\" by an earlier version of LeafQuill Pro was interrupted, and whether the document has "
                             "been changed since then cannot be told. The document is put back as it was before that "
                             "save, and what it held until now is kept as " +
                             opens + " One of the two may hold your newer work."});
    host.messages.clear();
    ASSERT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
    EXPECT_TRUE(host.messages.empty());

    LQM::thedocfolderitem = copy;
    ASSERT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
    EXPECT_EQ(df.compname().Get(), c.copyCompany);
    EXPECT_EQ(df.stuff(LQM::getstuffindex(2, 0)).theamount(), c.copyAmount);
    EXPECT_TRUE(host.messages.empty());
    for (const std::string& name : state.journals()) std::filesystem::remove(lq::childPath(folder, name));
  }
}

// A journal of the document that the open may not use stops the open, and the document is neither
// put back nor taken for whole: one in a journal folder open to others' writes (of either format) or
// another user's, another user's journal, and one that is no file. One beep, and one message that
// names the document, the folder and why, with the command that puts it right where there is one;
// the document and the journal stay as they are, and once that is put right the next open puts the
// document back. A journal of another document in such a folder stops nothing. (Giving a file away
// takes the superuser: those cases run where they can.)
TEST_F(Storage, AJournalTheOpenMayNotUseStopsItWithAMessageSayingHowToMendIt) {
  const std::string file = LQM::thedocfolderitem, folder = lq::journalFolder();
  // Two images that differ in their first page and in a later one, and the save's first page
  // written over the image before it.
  LQM::mydf.compname().Set("Before the save");
  const std::string before = LQM::mydf.StringValue(true);
  LQM::mydf.compname().Set("The save");
  LQM::mydf.stuff(LQM::getstuffindex(2, 0)).theamount() = 4300;
  const std::string saved = LQM::mydf.StringValue(true);
  const std::string mixed = saved.substr(0, lq::kJournalBlockSize) + before.substr(lq::kJournalBlockSize);
  const std::string journal = lq::journalPathFor(file), quoted = "'" + folder + "'";
  const std::string inFolder = "\"" + journal + "\", in the folder \"" + folder + "\",";
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    lq::JournalFormat format;
    std::function<void()> make, mend;
    std::string why, command;
    bool applies = true;
  } cases[] = {
      {"the folder open to others", lq::JournalFormat::Xxh3, [&] { ::chmod(folder.c_str(), 0770); },
       [&] { ::chmod(folder.c_str(), 0700); },
       "is in the folder \"" + folder + "\", in which other users may write, so it cannot be trusted",
       "chmod 700 " + quoted},
      {"the folder open to others, a journal of the second format", lq::JournalFormat::EarlierMix,
       [&] { ::chmod(folder.c_str(), 0777); }, [&] { ::chmod(folder.c_str(), 0700); },
       "is in the folder \"" + folder + "\", in which other users may write, so it cannot be trusted",
       "chmod 700 " + quoted},
      {"the folder another user's", lq::JournalFormat::Xxh3,
       [&] { ::chown(folder.c_str(), lqtest::kNobody, lqtest::kNobody); }, [&] { ::chown(folder.c_str(), 0, 0); },
       "is in the folder \"" + folder + "\", which belongs to another user (nobody), so it cannot be trusted",
       "sudo chown -R root: " + quoted + " && chmod 700 " + quoted, root},
      {"the journal another user's", lq::JournalFormat::Xxh3,
       [&] { ::chown(journal.c_str(), lqtest::kNobody, lqtest::kNobody); }, [&] { ::chown(journal.c_str(), 0, 0); },
       inFolder + " belongs to another user (nobody), so it cannot be trusted", "sudo chown root: '" + journal + "'",
       root},
      {"the journal no file", lq::JournalFormat::Xxh3,
       [&] {
         std::filesystem::rename(journal, journal + ".aside");
         std::filesystem::create_directory(journal);
       },
       [&] {
         std::filesystem::remove(journal);
         std::filesystem::rename(journal + ".aside", journal);
       },
       inFolder + " cannot be read: it is a folder, not a file", "mv '" + journal + "' '" + journal + ".moved'"},
  };
  for (const auto& c : cases) {
    if (!c.applies) continue;
    SCOPED_TRACE(c.what);
    writeFile(file, mixed);
    const std::string live =
        lqtest::putJournal(file, lq::journalBytes(lqtest::journalFor(file, before, saved, c.format)));
    const std::string held = readFile(live);
    c.make();
    host.messages.clear();
    host.beeps = 0;
    BigDataFork df;
    EXPECT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::JournalUnusable);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"The document \"" + file +
                                       "\" cannot be opened: whether an earlier save of it was interrupted cannot be "
                                       "told, as the safety copy made for that save " +
                                       c.why + "." +
                                       (c.command.empty() ? ""
                                                          : " To put it right, run this command in a terminal, then "
                                                            "open the document again: " +
                                                                c.command)});
    EXPECT_EQ(LQM::refusalMessage(LQM::ReadRefusal::JournalUnusable, file), "") << "told once";
    EXPECT_TRUE(readFile(file) == mixed);
    c.mend();
    EXPECT_TRUE(readFile(live) == held);
    host.messages.clear();
    EXPECT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
    EXPECT_TRUE(readFile(file) == before);
    // A journal of the second format is put back only once what the file held is kept.
    if (c.format == lq::JournalFormat::EarlierMix) {
      ASSERT_EQ(state.journals().size(), 1u);
      const std::string copy = lq::childPath(folder, state.journals()[0]);
      EXPECT_TRUE(readFile(copy) == mixed);
      EXPECT_EQ(host.messages, std::vector<std::string>{restoredWithCopyMessage(file, copy)});
      std::filesystem::remove(copy);
    } else {
      EXPECT_EQ(host.messages, std::vector<std::string>{interruptedMessage(file)});
    }
    EXPECT_TRUE(state.journals().empty());
  }

  lqtest::putJournal(path("another.LQ8"), lq::journalBytes(lqtest::journalFor(path("another.LQ8"), before, saved)));
  ::chmod(folder.c_str(), 0770);
  host.messages.clear();
  BigDataFork df;
  EXPECT_EQ(LQM::readDocumentFile(df), LQM::ReadRefusal::None);
  EXPECT_TRUE(host.messages.empty());
  ::chmod(folder.c_str(), 0700);
}

// What a piece of a test run as an ordinary user (runAsOrdinaryUser) hands back: the lines f
// returns, passed through the file named, since the child's memory goes with it. Nothing when there
// is no ordinary user to act as.
template <class F>
std::optional<std::vector<std::string>> toldAsOrdinaryUser(const std::string& through, F f) {
  std::filesystem::remove(through);
  const int status = lqtest::runAsOrdinaryUser([&] {
    const std::vector<std::string> lines = f();
    std::ofstream out(through, std::ios::binary);
    for (const std::string& line : lines) out << line << '\0';
    out.close();
    return out ? 0 : 1;
  });
  if (status == lqtest::kCannotDropPrivileges) return std::nullopt;
  EXPECT_EQ(status, 0) << "the piece run as an ordinary user did not finish";
  std::vector<std::string> lines;
  std::string line;
  for (char c : lq::readWholeFile(through, 1 << 20).value_or("")) {
    if (c != '\0') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  return lines;
}

// A journal folder or journal of the document that the user may not use stops the open and the
// save in place, with a message that says what is at fault and, where it is another user's, whose;
// and a command that user can run: sudo chown for what another user owns (with the modes the program
// gives its own, 0700 and 0600, which show the user nothing of it: not even whether a journal is
// there), chmod for the user's own, and mv for what is no file in the journal's place. Once the
// command has run (with sudo, as the superuser) the document opens, putting back the save the
// journal kept, and saves in place. The open and the save run as an ordinary user; the cases that
// give a folder or file to another user take the superuser.
TEST_F(Storage, AJournalTheUserMayNotUseIsNamedAsWhatItIsWithACommandThatUserCanRun) {
  const bool root = ::geteuid() == 0;
  const uid_t user = root ? lqtest::kNobody : ::geteuid();
  const struct passwd* account = ::getpwuid(user);
  ASSERT_NE(account, nullptr);
  const std::string me = account->pw_name, file = LQM::thedocfolderitem;
  LQM::mydf.compname().Set("Before the save");
  const std::string before = LQM::mydf.StringValue(true);
  LQM::mydf.compname().Set("The save");
  LQM::mydf.stuff(LQM::getstuffindex(2, 0)).theamount() = 4300;
  const std::string saved = LQM::mydf.StringValue(true);
  LQM::mydf.compname().Set("Saved once it is put right");
  const std::string now = LQM::mydf.StringValue(true);
  const std::string mixed = saved.substr(0, lq::kJournalBlockSize) + before.substr(lq::kJournalBlockSize);
  // The user's state folder, within the test's, where the user may reach it.
  const std::string base = state.path() + "/user", told = state.path() + "/told";
  const lqtest::ScopedVariable stateHome("XDG_STATE_HOME", base.c_str());
  const std::string folder = lq::journalFolder(), journal = lq::journalPathFor(file);
  const std::string inFolder = "\"" + journal + "\", in the folder \"" + folder + "\",";
  const std::string moved = "mv '" + journal + "' '" + journal + ".moved'";
  auto give = [](const std::string& path, uid_t to) { return ::lchown(path.c_str(), to, to) == 0; };
  auto replaceJournal = [&](const std::function<int()> make) {
    std::filesystem::remove(journal);
    return make() == 0;
  };
  auto socketAt = [](const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    return bound;
  };
  const struct {
    const char* what;
    bool needsRoot;
    std::function<bool()> make;  // from the folder and the journal as the user's own
    std::string why, command;
    bool putBack = true;  // the document is put back once the command has run
  } cases[] = {
      {"the journal folder another user's, mode 0700", true, [&] { return give(folder, 0); },
       "cannot be looked for in the folder \"" + folder + "\", which belongs to another user (root)",
       "sudo chown -R " + me + ": '" + folder + "' && chmod 700 '" + folder + "'"},
      {"the folder above it another user's, mode 0700", true, [&] { return give(base, 0) && give(folder, 0); },
       "cannot be looked for in the folder \"" + base + "\", which belongs to another user (root)",
       "sudo chown -R " + me + ": '" + base + "'"},
      {"the journal another user's, mode 0600", true, [&] { return give(journal, 0); },
       inFolder + " belongs to another user (root), so it cannot be trusted",
       "sudo chown " + me + ": '" + journal + "'"},
      {"the journal folder the user's, shut to them", false, [&] { return ::chmod(folder.c_str(), 0) == 0; },
       "cannot be looked for in the folder \"" + folder + "\": you do not have permission to look in it",
       "chmod 700 '" + folder + "'"},
      {"the folder above it the user's, shut to them", false, [&] { return ::chmod(base.c_str(), 0) == 0; },
       "cannot be looked for in the folder \"" + base + "\": you do not have permission to look in it",
       "chmod u+rwx '" + base + "'"},
      {"the journal the user's, unreadable", false, [&] { return ::chmod(journal.c_str(), 0) == 0; },
       inFolder + " cannot be read: you do not have permission to read it", "chmod 600 '" + journal + "'"},
      {"a named pipe in the journal's place", false,
       [&] { return replaceJournal([&] { return ::mkfifo(journal.c_str(), 0600); }); },
       inFolder + " cannot be read: it is a named pipe (FIFO), not a file", moved, false},
      {"a socket in the journal's place", false, [&] { return replaceJournal([&] { return socketAt(journal); }); },
       inFolder + " cannot be read: it is a socket, not a file", moved, false},
      {"a folder in the journal's place", false,
       [&] { return replaceJournal([&] { return ::mkdir(journal.c_str(), 0700); }); },
       inFolder + " cannot be read: it is a folder, not a file", moved, false},
      {"a link in the journal's place", false,
       [&] { return replaceJournal([&] { return ::symlink(file.c_str(), journal.c_str()); }); },
       inFolder + " cannot be read: it is a symbolic link, not a file", moved, false},
  };
  // The document's folder takes no new file from the user, so that a save writes it in place.
  writeFile(file, mixed);
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  for (const auto& c : cases) {
    if (c.needsRoot && !root) continue;
    SCOPED_TRACE(c.what);
    ::chmod(base.c_str(), 0700);
    ::chmod(folder.c_str(), 0700);
    std::filesystem::remove_all(base);
    ASSERT_EQ(::mkdir(base.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    writeFile(file, mixed);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    lqtest::putJournal(file, lq::journalBytes(lqtest::journalFor(file, before, saved)));
    ASSERT_EQ(::chmod(journal.c_str(), 0600), 0);
    for (const std::string& p : {base, folder, file, journal}) ASSERT_TRUE(give(p, user)) << p;
    ASSERT_TRUE(c.make()) << std::strerror(errno);

    // Refused, with what is wrong and the command; the save in place refused the same way.
    const auto refused = toldAsOrdinaryUser(told, [&] {
      BigDataFork df;
      std::vector<std::string> lines{std::to_string(static_cast<int>(LQM::readDocumentFile(df)))};
      lines.push_back(host.messages.empty() ? "" : host.messages.back());
      host.messages.clear();
      LQM::mydf.StringValue(true, now);
      lines.push_back(std::to_string(LQM::saveeverything() == LQM::Saved::Written ? 1 : 0));
      lines.push_back(host.messages.empty() ? "" : host.messages.back());
      const std::string ask = "open the document again: ";
      const std::size_t at = lines[1].find(ask);
      const std::string command = at == std::string::npos ? "" : lines[1].substr(at + ask.size());
      // The user's own commands run as the user.
      if (!command.empty() && !command.starts_with("sudo "))
        lines.push_back(std::to_string(std::system(command.c_str())));
      return lines;
    });
    if (!refused) GTEST_SKIP() << "no ordinary user to act as";
    ASSERT_GE(refused->size(), 4u);
    EXPECT_EQ((*refused)[0], std::to_string(static_cast<int>(LQM::ReadRefusal::JournalUnusable)));
    // The document is saved in place: where its journal cannot even be looked for, that is why whether
    // a save was interrupted cannot be told.
    const std::string unknown =
        c.why.starts_with("cannot be looked for")
            ? "its folder takes no new file, so it is saved over its own bytes, and whether a save of it was "
              "interrupted cannot be told, as the safety copy such a save leaves "
            : "whether an earlier save of it was interrupted cannot be told, as the safety copy made for that save ";
    EXPECT_EQ((*refused)[1],
              "The document \"" + file + "\" cannot be opened: " + unknown + c.why +
                  ". To put it right, run this command in a terminal, then open the document again: " + c.command);
    const std::string& save = (*refused)[3];
    EXPECT_TRUE(save.starts_with("The LeafQuill Pro document \"" + file +
                                 "\" cannot be saved: its folder takes no new file, so it is written over itself, "
                                 "and the safety copy this needs "))
        << save;
    EXPECT_NE(save.find(c.command), std::string::npos) << save;
    EXPECT_EQ(save.find("another user (root)") != std::string::npos, c.needsRoot) << save;
    EXPECT_TRUE(readFile(file) == mixed);
    if (c.command.starts_with("sudo ")) {
      EXPECT_EQ(std::system(c.command.substr(5).c_str()), 0) << "run as the superuser";
    } else {
      ASSERT_EQ(refused->size(), 5u);
      EXPECT_EQ((*refused)[4], "0") << "the user's own command failed";
    }

    // Then the open puts back the save the journal kept (or, with what was in its place moved
    // away, finds none), and the save in place is made.
    const auto opened = toldAsOrdinaryUser(told, [&] {
      BigDataFork df;
      std::vector<std::string> lines{std::to_string(static_cast<int>(LQM::readDocumentFile(df)))};
      lines.insert(lines.end(), host.messages.begin(), host.messages.end());
      host.messages.clear();
      LQM::mydf.StringValue(true, now);
      lines.push_back(std::to_string(LQM::saveeverything() == LQM::Saved::Written ? 1 : 0));
      lines.insert(lines.end(), host.messages.begin(), host.messages.end());
      return lines;
    });
    ASSERT_TRUE(opened);
    std::vector<std::string> expected{std::to_string(static_cast<int>(LQM::ReadRefusal::None))};
    if (c.putBack) expected.push_back(interruptedMessage(file));
    expected.push_back("1");
    EXPECT_EQ(*opened, expected);
    EXPECT_TRUE(readFile(file) == now);
  }
  ::chmod(dir.c_str(), 0755);
  ::chmod(folder.c_str(), 0700);
}

// A journal folder that cannot be used stops only the saves that need it: those of a document whose
// folder takes no new file, which is saved over its own bytes. A document in a folder that takes new
// files opens and saves without a word whatever the journal folder is. The save in place is refused
// with a message that names the folder, says what is wrong and gives the command that mends it, for
// every owner and mode: sudo chown for another user's folder (root's or not) of mode 0700, and for
// the folder above it; chmod for the user's own that shuts them out, or that above it, in which it
// cannot be made; mv for a file in its place. Once the command has run (with sudo, as the
// superuser), the save in place is made. Run as an ordinary user; giving a folder to another user
// takes the superuser.
TEST_F(Storage, AJournalFolderThatCannotBeUsedStopsOnlyTheSavesInPlaceAndSaysHowToMendIt) {
  const bool root = ::geteuid() == 0;
  const uid_t user = root ? lqtest::kNobody : ::geteuid();
  auto nameOf = [](uid_t uid) {
    const struct passwd* account = ::getpwuid(uid);
    return account ? std::string(account->pw_name) : std::to_string(uid);
  };
  const std::string me = nameOf(user), daemon = nameOf(1);
  const std::string base = state.path() + "/user", told = state.path() + "/told";
  const lqtest::ScopedVariable stateHome("XDG_STATE_HOME", base.c_str());
  const std::string folder = lq::journalFolder(), quoted = "'" + folder + "'", quotedBase = "'" + base + "'";
  // One document in a folder the user may add files to, one in a folder they may not.
  const std::string open = path("open"), shut = path("shut");
  const std::string beside = open + "/books.LQ8", inPlace = shut + "/books.LQ8";
  auto give = [](const std::string& p, uid_t to) { return ::lchown(p.c_str(), to, to) == 0; };
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(shut.c_str(), 0755), 0);
  const std::string before = LQM::mydf.StringValue(true);
  LQM::mydf.compname().Set("Saved");
  const std::string saved = LQM::mydf.StringValue(true);
  const struct {
    const char* what;
    bool needsRoot;
    std::function<bool()> make;  // from the folder above and the journal folder as the user's own, 0700
    std::string why, command;
  } cases[] = {
      {"the journal folder root's, mode 0700", true, [&] { return give(folder, 0); },
       "the folder \"" + folder + "\", which belongs to another user (root)",
       "sudo chown -R " + me + ": " + quoted + " && chmod 700 " + quoted},
      {"the journal folder another user's, mode 0700", true, [&] { return give(folder, 1); },
       "the folder \"" + folder + "\", which belongs to another user (" + daemon + ")",
       "sudo chown -R " + me + ": " + quoted + " && chmod 700 " + quoted},
      {"the folder above it root's, mode 0700", true, [&] { return give(base, 0); },
       "the folder \"" + base + "\", which belongs to another user (root)", "sudo chown -R " + me + ": " + quotedBase},
      {"the journal folder the user's, mode 0500", false, [&] { return ::chmod(folder.c_str(), 0500) == 0; },
       "cannot be written in the folder \"" + folder + "\": you do not have permission to write it there",
       "chmod 700 " + quoted},
      {"the journal folder the user's, mode 0", false, [&] { return ::chmod(folder.c_str(), 0) == 0; },
       "the folder \"" + folder + "\": you do not have permission to look in it", "chmod 700 " + quoted},
      {"a file in the journal folder's place", false,
       [&] {
         std::filesystem::remove(folder);
         writeFile(folder, "");
         return give(folder, user);
       },
       "\"" + folder + "\" is a file, not a folder", "mv " + quoted + " '" + folder + ".moved'"},
      {"no journal folder, and the folder above it the user's, mode 0500", false,
       [&] { return ::rmdir(folder.c_str()) == 0 && ::chmod(base.c_str(), 0500) == 0; },
       "cannot be made in the folder \"" + base + "\": you do not have permission to write it there",
       "chmod u+rwx " + quotedBase},
  };
  for (const auto& c : cases) {
    if (c.needsRoot && !root) continue;
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(base);
    std::filesystem::remove(folder + ".moved");
    ASSERT_EQ(::mkdir(base.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shut.c_str(), 0755), 0);
    for (const std::string& doc : {beside, inPlace}) writeFile(doc, before);
    for (const std::string& p : {base, folder, open, beside, inPlace}) ASSERT_TRUE(give(p, user)) << p;
    ASSERT_EQ(::chmod(shut.c_str(), 0555), 0);  // the superuser's, which the user may not add a file to
    ASSERT_TRUE(c.make()) << std::strerror(errno);

    // The document beside which files may be made opens and saves; the one saved in place does not.
    const auto refused = toldAsOrdinaryUser(told, [&] {
      std::vector<std::string> lines;
      auto said = [&] {
        for (const std::string& m : host.messages) lines.push_back(m);
        host.messages.clear();
      };
      BigDataFork df;
      LQM::thedocfolderitem = beside;
      lines.push_back(std::to_string(static_cast<int>(LQM::readDocumentFile(df))));
      LQM::mydf.StringValue(true, saved);
      lines.push_back(LQM::saveeverything() == LQM::Saved::Written ? "1" : "0");
      said();
      LQM::thedocfolderitem = inPlace;
      LQM::mydf.StringValue(true, saved);
      lines.push_back(LQM::saveeverything() == LQM::Saved::Written ? "1" : "0");
      said();
      // The user's own commands run as the user.
      if (!c.command.starts_with("sudo ")) lines.push_back("ran " + std::to_string(std::system(c.command.c_str())));
      return lines;
    });
    if (!refused) GTEST_SKIP() << "no ordinary user to act as";
    ASSERT_GE(refused->size(), 4u);
    EXPECT_EQ((*refused)[0], std::to_string(static_cast<int>(LQM::ReadRefusal::None)));
    EXPECT_EQ((*refused)[1], "1");
    EXPECT_TRUE(readFile(beside) == saved);
    EXPECT_EQ((*refused)[2], "0");
    const std::string& message = (*refused)[3];
    EXPECT_TRUE(message.starts_with("The LeafQuill Pro document \"" + inPlace +
                                    "\" cannot be saved: "
                                    "its folder takes no new file, so it is written over itself, and the safety copy "
                                    "this needs "))
        << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    EXPECT_NE(message.find("run this command in a terminal: " + c.command + ")"), std::string::npos) << message;
    EXPECT_TRUE(readFile(inPlace) == before);
    if (c.command.starts_with("sudo ")) {
      EXPECT_EQ(std::system(c.command.substr(5).c_str()), 0) << "run as the superuser";
    } else {
      EXPECT_EQ(refused->back(), "ran 0") << "the user's own command failed";
    }

    const auto mended = toldAsOrdinaryUser(told, [&] {
      LQM::thedocfolderitem = inPlace;
      LQM::mydf.StringValue(true, saved);
      std::vector<std::string> lines{LQM::saveeverything() == LQM::Saved::Written ? "1" : "0"};
      lines.insert(lines.end(), host.messages.begin(), host.messages.end());
      return lines;
    });
    ASSERT_TRUE(mended);
    EXPECT_EQ(*mended, std::vector<std::string>{"1"});
    EXPECT_TRUE(readFile(inPlace) == saved);
  }
  ::chmod(shut.c_str(), 0755);
}

// A save in place that finds a journal an earlier save left settles it first, as an open would, and
// says what it kept: the document before that save, beside the journal kept aside, where the
// document was changed since; what the document held before this save, where a journal of the
// first format cannot tell. Then the save is made.
TEST_F(Storage, ASaveInPlaceSaysWhatItKeptOfAnEarlierSavesJournal) {
  const std::string file = LQM::thedocfolderitem;
  auto image = [](const char* company) {
    LQM::mydf.compname().Set(company);
    return LQM::mydf.StringValue(true);
  };
  const std::string earlier = image("Before the interrupted save"), interrupted = image("The interrupted save"),
                    since = image("Saved since"), now = image("Saved now");
  for (bool firstFormat : {false, true}) {
    SCOPED_TRACE(firstFormat ? "first format" : "written now");
    writeFile(file, since);
    lq::Journal j = lqtest::journalFor(file, earlier, interrupted);
    lqtest::putJournal(file, lq::journalBytes(firstFormat ? lqtest::ofFirstFormat(j) : j));
    host.messages.clear();
    LQM::mydf.StringValue(true, now);
    {
      lqtest::StoppingFileSteps steps;
      steps.refuseNewFilesIn(dir);
      ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    }
    EXPECT_TRUE(readFile(file) == now);
    const std::string folder = lq::journalFolder();
    std::string copy;
    for (const std::string& name : state.journals())
      if (name.ends_with(".LQ8")) copy = lq::childPath(folder, name);
    EXPECT_TRUE(readFile(copy) == (firstFormat ? since : earlier));
    const std::string opens = "\"" + copy + "\", which you can open with Open... in the File menu.";
    EXPECT_EQ(host.messages,
              std::vector<std::string>{
                  firstFormat ? "A save of the document \"" + file +
                                    "\" by an earlier version of LeafQuill Pro was interrupted, and whether the "
                                    "document has been changed since then cannot be told. What it held before this "
                                    "save is kept as " +
                                    opens + " One of the two may hold your newer work."
                              : "A save of the document \"" + file +
                                    "\" was interrupted, and the document has been changed since then. The document "
                                    "as it was before that save is kept as " +
                                    opens + " The safety copy made for that save is kept as \"" +
                                    lq::childPath(folder, state.kept().at(0)) + "\"."});
    for (const std::string& name : state.journals()) std::filesystem::remove(lq::childPath(folder, name));
  }
}

// A journal found at open that is cut short was never finished, so the in-place write never
// began: it is removed, and the document opens as it is, without a word. A whole one whose old
// image cannot be written back over a document it left half written refuses the document, and
// stays for the next open.
TEST_F(Storage, AJournalCutShortIsRemovedAndOneThatCannotBePutBackRefusesTheDocument) {
  const std::string file = LQM::thedocfolderitem;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  // The document half written: where the save changed it, some blocks hold the new image, some
  // the old one.
  const std::string now = readFile(file);
  std::string old = now, next = now;
  old.replace(2 * lq::kJournalBlockSize, 2 * lq::kJournalBlockSize, 2 * lq::kJournalBlockSize, 'o');
  next[5 * lq::kJournalBlockSize] ^= 1;
  const std::string journal = lq::journalBytes(lqtest::journalFor(file, old, next));
  const struct {
    const char* what;
    std::string journal;
    LQM::ReadRefusal read;
    int beeps;
    bool kept;
  } cases[] = {{"cut short", journal.substr(0, journal.size() / 2), LQM::ReadRefusal::None, 0, false},
               {"whole, cannot be written back", journal, LQM::ReadRefusal::Interrupted, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lqtest::putJournal(file, c.journal);
    host.beeps = 0;
    BigDataFork df;
    {
      std::optional<lqtest::StoppingFileSteps> failing;
      if (c.kept) failing.emplace().failAt(1, EIO);  // the putting back's open
      EXPECT_EQ(LQM::readDocumentFile(df), c.read);
    }
    EXPECT_TRUE(readFile(file) == now);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_EQ(state.journals().size(), c.kept ? 1u : 0u);
  }
}

// What a test of a document's journal needs without the Storage fixture: the module's state as at
// start-up, a scripted host, and folders of its own for the document and the journals.
struct JournalBench {
  JournalBench() {
    lqtest::resetModuleState();
    LQM::initadf(LQM::mydf);
  }
  // The document's image with the company and one entry's amount given.
  static std::string image(const char* company, std::int32_t amount) {
    LQM::mydf.compname().Set(company);
    LQM::mydf.stuff(LQM::getstuffindex(2, 0)).thetype() = 1;
    LQM::mydf.stuff(LQM::getstuffindex(2, 0)).theday() = 5;
    LQM::mydf.stuff(LQM::getstuffindex(2, 0)).theamount() = amount;
    return LQM::mydf.StringValue(true);
  }
  // The copy of a document the journal folder holds beside a journal; empty when there is none.
  std::string copy() const {
    for (const std::string& name : state.journals())
      if (name.ends_with(".LQ8")) return lq::childPath(lq::journalFolder(), name);
    return {};
  }
  void clearJournals() const {
    for (const std::string& name : state.journals()) std::filesystem::remove(lq::childPath(lq::journalFolder(), name));
  }
  // Opens the document at file as File > Open does, with the messages it shows.
  LQM::ReadRefusal open(const std::string& file, BigDataFork& df) {
    host.messages.clear();
    LQM::thedocfolderitem = file;
    return LQM::readDocumentFile(df);
  }

  lqtest::FakeHost host;
  lqtest::TempFolder folder;
  const std::string dir = lq::canonicalPath(folder.path());
  lqtest::StateFolder state;
};

// A journal of the second format judged its file with digests blind to the top bits of bytes 7, 11
// and 15 of an aligned 16-byte span flipped together, and so took a file changed so since its
// interrupted save for that save's own mix, wherever the span lies: where the save wrote, or where
// the images before and after it agree. Before it is put back, what the file holds is kept as a
// copy that opens as a document, and the message names it.
TEST(Journal, ASecondFormatJournalOverAChangeItsDigestsMissKeepsTheFileAsACopyThatOpens) {
  JournalBench bench;
  const std::string file = lq::childPath(bench.dir, "books.LQ8");
  LQM::mydf.compnameoninvoice().Set("Acme Invoicing Company");
  const std::string before = bench.image("Before the save, Ltd.", 1111), saved = bench.image("The save, Ltd.", 4200);
  const std::string mixed = saved.substr(0, lq::kJournalBlockSize) + before.substr(lq::kJournalBlockSize);
  const struct {
    const char* what;
    const char* text;  // the text the span lies in, in the image before the save
    bool imagesAgree;
  } cases[] = {{"where the save wrote", "Before the save, Ltd.", false},
               {"where both images agree", "Acme Invoicing Company", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t text = before.find(c.text), span = (text + 7) / 16 * 16;
    ASSERT_NE(text, std::string::npos);
    ASSERT_LE(span + 16, text + std::strlen(c.text)) << "the span lies within the text";
    EXPECT_EQ(before.substr(span, 16) == saved.substr(span, 16), c.imagesAgree);
    std::string changed = mixed;
    for (std::size_t at : {7, 11, 15}) changed[span + at] ^= '\x80';
    const lq::Journal journal = lqtest::journalFor(file, before, saved, lq::JournalFormat::EarlierMix);
    ASSERT_EQ(lq::journalContentOf(journal, changed), lq::JournalContent::Interrupted) << "the digests miss it";

    putFile(file, changed);
    lqtest::putJournal(file, lq::journalBytes(journal));
    BigDataFork df;
    ASSERT_EQ(bench.open(file, df), LQM::ReadRefusal::None);
    EXPECT_TRUE(fileBytes(file) == before);
    const std::string copy = bench.copy();
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(fileBytes(copy) == changed);
    EXPECT_EQ(bench.host.messages, std::vector<std::string>{restoredWithCopyMessage(file, copy)});
    EXPECT_EQ(bench.state.journals(), std::vector<std::string>{lq::fileName(copy)}) << "the journal is gone";

    BigDataFork copied;
    ASSERT_EQ(bench.open(copy, copied), LQM::ReadRefusal::None);
    EXPECT_TRUE(bench.host.messages.empty());
    EXPECT_TRUE(copied.StringValue(true) == changed);
    EXPECT_EQ(copied.stuff(LQM::getstuffindex(2, 0)).theamount(), 1111);
    bench.clearJournals();
  }
}

// The versions that wrote the first format named a document's journal so that a journal may be
// found by the device and inode its head names alone. Found so, for a document whose path it does
// not name, while that path names no file, it may be the journal of a document since deleted whose
// inode a new document was given: it is kept aside with its old image beside it as a copy that
// opens, the document opened is left as it is, and the message names both documents. One whose path
// is another link to the document still puts it back, keeping what it held.
TEST(Journal, AFirstFormatJournalFoundOnlyByInodeIsKeptAsideAndTheDocumentUntouched) {
  JournalBench bench;
  const std::string file = lq::childPath(bench.dir, "Copied in.LQ8");
  const std::string deleted = bench.image("The deleted document", 1111),
                    copiedIn = bench.image("The document copied in", 4200);
  const struct {
    const char* what;
    std::string named;  // the path the journal names
    bool link;          // made a hard link of the document
  } cases[] = {{"the path it names gone", lq::childPath(bench.dir, "Deleted.LQ8"), false},
               {"the path it names another link to the document", lq::childPath(bench.dir, "Link.LQ8"), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    putFile(file, copiedIn);
    if (c.link) std::filesystem::create_hard_link(file, c.named);
    lq::Journal j = lqtest::journalFor(file, deleted, std::nullopt);
    j.path = c.named;
    const std::string bytes = lq::journalBytes(j);
    const std::string live = lqtest::putJournal(c.named, bytes);
    ASSERT_NE(live, lq::earlierJournalPathFor(file));
    ASSERT_NE(live, lq::journalPathFor(file));
    BigDataFork df;
    ASSERT_EQ(bench.open(file, df), LQM::ReadRefusal::None);
    const std::string copy = bench.copy();
    ASSERT_FALSE(copy.empty());
    if (c.link) {
      EXPECT_TRUE(fileBytes(file) == deleted);
      EXPECT_TRUE(fileBytes(copy) == copiedIn);
      EXPECT_EQ(bench.host.messages, std::vector<std::string>{restoredWithCopyMessage(file, copy)});
      std::filesystem::remove(c.named);
      bench.clearJournals();
      continue;
    }
    EXPECT_TRUE(fileBytes(file) == copiedIn);
    EXPECT_EQ(df.compname().Get(), "The document copied in");
    ASSERT_EQ(bench.state.kept().size(), 1u);
    const std::string kept = lq::childPath(lq::journalFolder(), bench.state.kept()[0]);
    EXPECT_TRUE(fileBytes(kept) == bytes);
    EXPECT_TRUE(fileBytes(copy) == deleted);
    EXPECT_TRUE(lq::fileName(copy).starts_with("Deleted.LQ8.")) << copy;
    EXPECT_EQ(
        bench.host.messages,
        std::vector<std::string>{
            "A save of the document \"" + c.named +
            "\" by an earlier version of LeafQuill Pro was interrupted. That document is no longer there, and "
            "the safety copy made for that save was found for the document \"" +
            file + "\" only by the place it takes on the disk, which a new document may have been given, so \"" + file +
            "\" is left as it is. The document \"" + c.named + "\" as it was before that save is kept as \"" + copy +
            "\", which you can open with Open... in the File menu. The safety copy made for that save is "
            "kept as \"" +
            kept + "\"."});
    // Kept aside, it is never taken again; and the copy opens as the deleted document.
    ASSERT_EQ(bench.open(file, df), LQM::ReadRefusal::None);
    EXPECT_TRUE(bench.host.messages.empty());
    EXPECT_TRUE(fileBytes(file) == copiedIn);
    ASSERT_EQ(bench.open(copy, df), LQM::ReadRefusal::None);
    EXPECT_EQ(df.compname().Get(), "The deleted document");
    EXPECT_EQ(df.stuff(LQM::getstuffindex(2, 0)).theamount(), 1111);
    bench.clearJournals();
  }
}

// A file marked read-only found only at the save is not replaced; the program goes on. One named
// read-only at open refuses the save before it is tried, in one line.
TEST_F(Storage, ReadOnlyDocumentIsNotReplaced) {
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string old = readFile(path("books.LQ8"));
  ::chmod(path("books.LQ8").c_str(), 0444);
  LQM::mydf.compname().Set("Changed");
  EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_TRUE(readFile(path("books.LQ8")) == old);
  EXPECT_EQ(host.messages, std::vector<std::string>{saveFailed(path("books.LQ8"), "the file is locked or read-only")});
  EXPECT_EQ(host.quits, 0);
  EXPECT_EQ(LQM::mydf.compname().Get(), "Café Acme");

  host.messages.clear();
  LQM::notereadonlydocument(path("books.LQ8"));
  EXPECT_TRUE(LQM::docreadonly);
  ASSERT_EQ(host.messages.size(), 1u);
  host.messages.clear();
  LQM::docname = "books.LQ8";
  LQM::mydf.compname().Set("Changed");
  EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"The document \"books.LQ8\" is read-only: changes to it cannot be saved."});
  EXPECT_EQ(LQM::mydf.compname().Get(), "Café Acme");
  EXPECT_TRUE(readFile(path("books.LQ8")) == old);
}

TEST_F(Storage, FilesThatAreNoDocumentAreRefusedWithTheirReason) {
  using R = LQM::ReadRefusal;
  struct Case {
    const char* what;
    std::function<std::string(std::string)> damage;  // from a good image to the file's bytes
    R reason;
    int beeps;
  };
  auto withYear = [](std::int32_t year) {
    return [year](const std::string& s) {
      BigDataFork df;
      df.StringValue(true, s);
      df.fiscalyear() = year;
      return df.StringValue(true);
    };
  };
  // A version-7 document: the old record's size, with the old version where ours has its own.
  auto version7 = [](std::size_t size) {
    return [size](const std::string&) {
      std::string s(size, '\0');
      putI32(s, 0, 700);
      return s;
    };
  };
  const std::vector<Case> cases = {
      {"version 7 at the size of version 8",
       [](std::string s) {
         putI32(s, 0, 700);
         return s;
       },
       R::WrongVersion, 2},
      {"a whole version-7 document", version7(BigDataFork7::kSize), R::Version7, 2},
      {"a version-7 document cut short", version7(BigDataFork7::kSize - 1), R::Short, 2},
      {"a version-7 document with more after it", version7(BigDataFork7::kSize + 1), R::Short, 2},
      {"version 8 cut to the size of version 7", [](std::string s) { return s.substr(0, BigDataFork7::kSize); },
       R::Short, 2},
      {"version 0",
       [](std::string s) {
         putI32(s, 0, 0);
         return s;
       },
       R::WrongVersion, 2},
      {"one byte short",
       [](std::string s) {
         s.pop_back();
         return s;
       },
       R::Short, 2},
      {"only the version", [](std::string s) { return s.substr(0, 4); }, R::Short, 2},
      {"one byte more", [](std::string s) { return s + '\0'; }, R::Long, 2},
      {"empty", [](std::string) { return std::string(); }, R::Short, 2},
      {"fiscal start 12",
       [](std::string s) {
         putI32(s, 4, 12);
         return s;
       },
       R::Invalid, 2},
      {"fiscal start -1",
       [](std::string s) {
         putI32(s, 4, -1);
         return s;
       },
       R::Invalid, 2},
      {"fiscal year INT32_MIN", withYear(INT32_MIN), R::Invalid, 2},
      {"fiscal year 0", withYear(0), R::Invalid, 2},
      {"fiscal year 10000", withYear(10000), R::Invalid, 2},
  };
  const std::string good = goodImage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path("books.LQ8"), c.damage(good));
    host.beeps = 0;
    BigDataFork df;
    EXPECT_EQ(LQM::readDocumentFile(df), c.reason);
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_FALSE(LQM::readdocfile(df));
  }
}

TEST_F(Storage, MissingUnchosenOrUnreadableFileBeepsOnce) {
  using R = LQM::ReadRefusal;
  const struct {
    std::string file;
    R reason;
  } cases[] = {{path("missing.LQ8"), R::Missing}, {"", R::NoPath}, {dir, R::Unreadable}};  // a folder is no file
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    host.beeps = 0;
    BigDataFork df;
    LQM::thedocfolderitem = c.file;
    EXPECT_EQ(LQM::readDocumentFile(df), c.reason);
    EXPECT_EQ(host.beeps, 1);
  }
}

// Every refusal the user can meet names the file and says why in words of its own.
TEST_F(Storage, EachRefusalHasItsOwnMessageNamingTheFile) {
  using R = LQM::ReadRefusal;
  const std::string file = path("books.LQ8");
  const struct {
    R reason;
    const char* says;
  } cases[] = {{R::Missing, "cannot be found"},
               {R::Unreadable, "cannot be read"},
               {R::Short, "has the wrong size"},
               {R::Long, "is longer than a LeafQuill Pro document can be"},
               {R::WrongVersion, "is not a LeafQuill Pro v8 document"},
               {R::Version7, "is a LeafQuill Pro v7 document"},
               {R::Version7, "Utility > \"Convert LeafQuill Pro v7 Document to v8...\""},
               {R::Invalid, "is damaged"},
               {R::OpenElsewhere, "is already open in another copy of LeafQuill Pro"},
               {R::Interrupted, "cannot be put back as it was before that save"}};
  for (const auto& c : cases) {
    const std::string text = LQM::refusalMessage(c.reason, file);
    SCOPED_TRACE(text);
    EXPECT_NE(text.find("\"" + file + "\""), std::string::npos);
    EXPECT_NE(text.find(c.says), std::string::npos);
  }
  EXPECT_EQ(LQM::refusalMessage(R::None, file), "");
  EXPECT_EQ(LQM::refusalMessage(R::NoPath, ""), "");
}

// An open document is locked against every other open of its file, across saves that put a new
// file in its place, until it is released.
TEST_F(Storage, OpenDocumentKeepsItsLockAcrossSaves) {
  const std::string file = path("books.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  ASSERT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::None);
  ASSERT_TRUE(lq::DocumentGate::Instance().lock().held());
  lq::DocumentLock other;  // as another copy of the program would try it
  EXPECT_EQ(other.lock(file), lq::DocumentLock::Result::HeldElsewhere);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    EXPECT_EQ(other.lock(file), lq::DocumentLock::Result::HeldElsewhere);
  }
  // A backup is another file: the document keeps its lock, the backup takes none.
  LQM::backupsaveflag = true;
  LQM::thebackupdocfolderitem = path("backup.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  LQM::backupsaveflag = false;
  EXPECT_EQ(other.lock(file), lq::DocumentLock::Result::HeldElsewhere);
  EXPECT_EQ(other.lock(path("backup.LQ8")), lq::DocumentLock::Result::Locked);
  other.release();

  host.beeps = 0;
  ASSERT_EQ(other.lock(file), lq::DocumentLock::Result::HeldElsewhere);
  LQM::unlockdocument();
  EXPECT_EQ(other.lock(file), lq::DocumentLock::Result::Locked);
  EXPECT_EQ(LQM::lockdocument(file), LQM::ReadRefusal::OpenElsewhere);
  EXPECT_EQ(host.beeps, 0) << "the command that asked beeps";
  EXPECT_FALSE(lq::DocumentGate::Instance().lock().held());
  // Where no lock can be taken, the read says what is wrong with the path.
  EXPECT_EQ(LQM::lockdocument(path("missing.LQ8")), LQM::ReadRefusal::None);
  EXPECT_EQ(LQM::lockdocument(dir), LQM::ReadRefusal::None);
}

// A named pipe, a device or a folder given as a document of either format is refused as a file
// that cannot be read, at once: opening a pipe nobody writes to would wait for ever. (The alarm
// ends a read that would.)
TEST_F(Storage, OnlyARegularFileIsReadAsADocumentOfEitherFormat) {
  const std::string fifo = path("pipe.LQ8");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>> readers = {
      {"version 8",
       [](const std::string& p) {
         LQM::thedocfolderitem = p;
         BigDataFork df;
         return LQM::readdocfile(df);
       }},
      {"version 7", [](const std::string& p) { return LQM::readdocfile7(LQM::mydf7, p); }},
  };
  ::alarm(20);
  for (const auto& [format, read] : readers) {
    for (const std::string& p : {fifo, std::string("/dev/zero"), dir}) {
      SCOPED_TRACE(std::string(format) + " " + p);
      host.beeps = 0;
      EXPECT_FALSE(read(p));
      EXPECT_EQ(host.beeps, 1);
    }
  }
  ::alarm(0);
}

TEST_F(Storage, OutOfRangeCountsAreClampedWhenRead) {
  struct Case {
    std::size_t offset;
    std::int32_t stored, read;
  };
  const std::vector<Case> cases = {
      {17968, 101, 100},   {17968, -5, 0},        {17968, 100, 100},  // numoldcomments
      {18477, 51, 50},     {18477, INT32_MIN, 0}, {18477, 50, 50},    // numoldpaymenttypes
      {1218481, 51, 50},   {1218481, -1, 0},                          // numinvoices
      {1368903, 9999, 50}, {1368903, 0, 0},                           // numchecks
      {1453783, 13, 0},    {1453783, -1, 0},      {1453783, 12, 12},  // lastsavedperiod
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "=" + std::to_string(c.stored));
    std::string img = goodImage();
    putI32(img, c.offset, c.stored);
    writeFile(path("books.LQ8"), img);
    BigDataFork df;
    ASSERT_TRUE(LQM::readdocfile(df));
    EXPECT_EQ(i32At(df.StringValue(true), c.offset), c.read);
  }
}

TEST_F(Storage, TaxRatesThatAreNoFractionAreReadAsUnused) {
  // A rate is a fraction from 0 to 1; anything else from a damaged file would make the
  // taxes-included split divide by zero or by no number and wipe the amount typed.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double stored, read;
  };
  const std::vector<Case> cases = {{nan, 0.0}, {inf, 0.0}, {-inf, 0.0},  {-1.0, 0.0}, {-0.05, 0.0},
                                   {1.5, 0.0}, {0.0, 0.0}, {0.05, 0.05}, {1.0, 1.0}};
  for (std::size_t offset : {std::size_t{9}, std::size_t{17}}) {  // thetax1rate, thetax2rate
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(offset) + "=" + std::to_string(c.stored));
      LQM::initadf(LQM::mydf);
      LQM::mydf.thetax1rate() = 0.07;
      LQM::mydf.thetax2rate() = 0.08;
      (offset == 9 ? LQM::mydf.thetax1rate() : LQM::mydf.thetax2rate()) = c.stored;
      writeFile(path("books.LQ8"), goodImage());
      BigDataFork df;
      ASSERT_TRUE(LQM::readdocfile(df));
      EXPECT_EQ(offset == 9 ? df.thetax1rate().get() : df.thetax2rate().get(), c.read);
      EXPECT_EQ(offset == 9 ? df.thetax2rate().get() : df.thetax1rate().get(), offset == 9 ? 0.08 : 0.07);
    }
  }
}

TEST_F(Storage, GappedPeriodsArePackedInOrderWhenRead) {
  BigDataFork& d = LQM::mydf;
  LQM::clearonemonthstuff(d, 2);
  for (int i : {0, 3, 999}) {
    auto e = d.stuff(LQM::getstuffindex(2, i));
    e.thetype() = 2;
    e.theday() = i + 1;
    e.thecomment().Set("slot " + std::to_string(i));
  }
  d.stuff(LQM::getstuffindex(2, 5)).thecomment().Set("left in a free slot");
  d.stuff(LQM::getstuffindex(7, 999)).thetype() = 1;  // the last slot of a period
  writeFile(path("books.LQ8"), d.StringValue(true));

  BigDataFork& df = LQM::mydf2;  // last year's document takes the same road
  LQM::DocumentDamage damage;
  ASSERT_EQ(LQM::readDocumentFile(df, &damage), LQM::ReadRefusal::None);
  // Named: where an entry may be missing, counted as the packed list shows the entries.
  ASSERT_EQ(damage.periods.size(), 2u);
  EXPECT_EQ(damage.periods[0].period, 2);
  EXPECT_EQ(damage.periods[0].rowafterfreeslot, 1);
  EXPECT_EQ(damage.periods[1].period, 7);
  EXPECT_EQ(damage.periods[1].rowafterfreeslot, 0);
  for (int k = 0; k < 3; ++k) {
    auto e = df.stuff(LQM::getstuffindex(2, k));
    EXPECT_EQ(e.thetype().get(), 2);
    EXPECT_EQ(e.thecomment().Get(), "slot " + std::to_string(std::vector<int>{0, 3, 999}[k]));
  }
  for (int i = 3; i < 1000; ++i) {
    auto e = df.stuff(LQM::getstuffindex(2, i));
    ASSERT_TRUE(ONEENTRY(e).bytesView() == ONEENTRY().bytesView()) << "slot " << i << " not empty";
  }
  EXPECT_EQ(df.stuff(LQM::getstuffindex(7, 0)).thetype().get(), 1);
  EXPECT_EQ(df.stuff(LQM::getstuffindex(7, 999)).thetype().get(), 0);
}

// A damaged file's entries are all kept as the file stores them, every field and amount, and
// those no save could have written are named: a kind that is neither expense nor income, a day
// its month lacks, an account no entry can be posted to (outside the chart, or a heading,
// subtotal, total or reserved row, as a converted version-7 document can hold), an amount or tax
// beyond +-999,999.99.
TEST_F(Storage, DamagedEntriesAreKeptAsStoredAndNamed) {
  struct Case {
    std::int32_t day, type, account, amount, tax1, tax2;
    bool damaged;
  };
  constexpr std::int32_t kMax = 99999999;
  // Period 2 is February 2009 (28 days).
  const std::vector<Case> cases = {
      {0, 1, 3, 100, 7, 0, true},          {99, 1, 3, 100, 7, 0, true},          {-5, 2, 68, 100, 7, 0, true},
      {INT32_MAX, 2, 68, 100, 7, 0, true}, {29, 1, 3, 100, 7, 0, true},          {15, 7, 68, 100, 7, 0, true},
      {15, -1, 999, 100, 7, 0, true},      {15, 255, 81, 100, 7, 0, true},       {15, 1, 999, 100, 7, 0, true},
      {15, 2, -3, 100, 7, 0, true},        {15, 1, 108, 100, 7, 0, true},        {15, 1, 3, kMax + 1, 0, 0, true},
      {15, 1, 3, 0, -kMax - 1, 0, true},   {15, 2, 68, 0, 0, INT32_MIN, true},   {15, 1, 51, 100, 7, 0, true},
      {15, 1, 107, 100, 7, 0, true},       {15, 1, 0, 100, 7, 0, true},          {15, 2, 67, 100, 7, 0, true},
      {15, 2, 94, 100, 7, 0, true},        {15, 2, 99, 100, 7, 0, true},         {15, 1, 103, 100, 7, 0, true},
      {15, 1, 1, 100, 7, 0, false},        {15, 1, 50, 100, 7, 0, false},        {15, 1, 54, 100, 7, 0, false},
      {15, 2, 90, 100, 7, 0, false},       {1, 2, 3, -kMax, kMax, -kMax, false}, {28, 2, 3, kMax, -kMax, kMax, false},
  };
  BigDataFork& d = LQM::mydf;
  d.fiscalyear() = 2009;
  LQM::clearonemonthstuff(d, 2);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    auto e = d.stuff(LQM::getstuffindex(2, static_cast<std::int32_t>(k)));
    e.theday() = cases[k].day;
    e.thetype() = cases[k].type;
    e.theaccount() = cases[k].account;
    e.theamount() = cases[k].amount;
    e.thetax1() = cases[k].tax1;
    e.thetax2() = cases[k].tax2;
    e.thecomment().Set("entry " + std::to_string(k));
  }
  const std::string image = d.StringValue(true);
  writeFile(path("books.LQ8"), image);

  BigDataFork df;
  LQM::DocumentDamage damage;
  ASSERT_EQ(LQM::readDocumentFile(df, &damage), LQM::ReadRefusal::None);
  EXPECT_TRUE(df.StringValue(true) == image);  // not a byte changed
  std::vector<std::int32_t> named;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE("entry " + std::to_string(k));
    const auto e = std::as_const(df).stuff(LQM::getstuffindex(2, static_cast<std::int32_t>(k)));
    EXPECT_EQ(LQM::isdamagedentry(df, 2, e), cases[k].damaged);
    if (cases[k].damaged) named.push_back(static_cast<std::int32_t>(k));
  }
  ASSERT_EQ(damage.periods.size(), 1u);
  EXPECT_EQ(damage.periods[0].period, 2);
  EXPECT_EQ(damage.periods[0].rows, named);
  EXPECT_EQ(damage.periods[0].rowafterfreeslot, -1);
}

TEST_F(Storage, NumentriesinperiodCountsUsedSlotsWhereverTheyLie) {
  LQM::mydf.stuff(LQM::getstuffindex(4, 0)).thetype() = 1;
  LQM::mydf.stuff(LQM::getstuffindex(4, 500)).thetype() = 2;
  LQM::mydf.stuff(LQM::getstuffindex(4, 999)).thetype() = 7;
  EXPECT_EQ(LQM::numentriesinperiod(4), 3);
  EXPECT_EQ(LQM::numentriesinperiod(2), 1);
  EXPECT_EQ(LQM::numentriesinperiod(5), 0);
}

}  // namespace
