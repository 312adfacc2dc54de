#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "core/FileJournal.h"
#include "core/FileUtil.h"
#include "support/FailingFileSteps.h"
#include "support/OrdinaryUser.h"
#include "support/StateFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FileUtil : public ::testing::Test {
 protected:
  static void writeFile(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  lqtest::TempFolder folder;
  const std::string dir = folder.path();
  lq::NamedFileSteps named;
  lqtest::StateFolder state;
};

TEST_F(FileUtil, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
  std::string path = lq::childPath(dir, "book.LQ8");
  ASSERT_TRUE(lq::writeFileAtomically(path, "first version"));
  ASSERT_TRUE(lq::writeFileAtomically(path, "second"));
  EXPECT_EQ(lq::readWholeFile(path, 100).value(), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Whatever step fails, on either road a file may take (unnamed until it is in place, or named
// from the start), the old file stays whole, nothing new is left beside it and the reason is given.
TEST_F(FileUtil, AWriteFailingAtAnyStepLeavesTheOldFileWholeAndNoTemporary) {
  using Step = lqtest::FailingFileSteps::Step;
  const std::string path = lq::childPath(dir, "book.LQ8");
  const std::string old(5000, 'A');
  for (bool unnamedFirst : {true, false}) {
    for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Rename}) {
      SCOPED_TRACE(std::string(lqtest::FailingFileSteps::name(step)) + (unnamedFirst ? " unnamed" : " named"));
      ASSERT_TRUE(lq::writeFileAtomically(path, old));
      lq::WriteFailure why;
      {
        lqtest::FailingFileSteps failing(step, ENOSPC, unnamedFirst ? nullptr : &named);
        EXPECT_FALSE(lq::writeFileAtomically(path, std::string(9000, 'B'), &why));
      }
      EXPECT_EQ(why.code, ENOSPC);
      EXPECT_NE(why.what.find(std::strerror(ENOSPC)), std::string::npos) << why.what;
      EXPECT_EQ(lq::readWholeFile(path, 10000).value(), old);
      EXPECT_EQ(lqtest::namesIn(dir), std::vector<std::string>{"book.LQ8"});
    }
  }
  EXPECT_TRUE(lq::writeFileAtomically(path, "ok"));
}

// A write killed part-way leaves its named temporary file behind; the next write of the same file
// removes it. Nothing else goes: files of other targets, names the writer never gives, things
// that are no plain file, another user's file, and one a writer still holds.
TEST_F(FileUtil, TemporariesLeftByInterruptedWritesGoWithTheNextWriteAndNothingElseDoes) {
  const std::string path = lq::childPath(dir, "book.LQ8");
  ASSERT_TRUE(lq::writeFileAtomically(path, "old"));
  const std::vector<std::string> stale = {".book.LQ8.saving-Ab3xYz", ".book.LQ8.saving-000000"};
  for (const auto& n : stale) writeFile(lq::childPath(dir, n), std::string(1000, 'x'));
  std::vector<std::string> kept = {".book.LQ8.saving-Ab3xY",   ".book.LQ8.saving-Ab3xYz9", ".book.LQ8.saving-Ab3x.z",
                                   ".other.LQ8.saving-Ab3xYz", "book.LQ8.saving-Ab3xYz",   ".book.LQ8.saving-held01"};
  for (const auto& n : kept) writeFile(lq::childPath(dir, n), "not ours to take");
  fs::create_directory(lq::childPath(dir, ".book.LQ8.saving-folder"));
  fs::create_symlink(path, lq::childPath(dir, ".book.LQ8.saving-link00"));
  kept.insert(kept.end(), {".book.LQ8.saving-folder", ".book.LQ8.saving-link00"});
  if (::geteuid() == 0) {
    const std::string theirs = lq::childPath(dir, ".book.LQ8.saving-theirs");
    writeFile(theirs, "another user's");
    ASSERT_EQ(::chown(theirs.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
    kept.push_back(".book.LQ8.saving-theirs");
  }
  // A writer still at work holds its file locked.
  const int held = ::open(lq::childPath(dir, ".book.LQ8.saving-held01").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(lq::writeFileAtomically(path, "new"));
  ::close(held);
  EXPECT_EQ(lq::readWholeFile(path, 100).value(), "new");
  kept.push_back("book.LQ8");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(lqtest::namesIn(dir), kept);
}

// The new file takes the old one's permission bits and, for the superuser who may give a file
// away, its owner and group.
TEST_F(FileUtil, AtomicWriteKeepsPermissionsOwnerAndGroup) {
  const std::string path = lq::childPath(dir, "book.LQ8");
  ASSERT_TRUE(lq::writeFileAtomically(path, "old"));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  }
  for (lq::FileSteps* road : std::initializer_list<lq::FileSteps*>{nullptr, &named}) {
    std::optional<lq::UseFileSteps> use;
    if (road) use.emplace(*road);
    ASSERT_TRUE(lq::writeFileAtomically(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
      EXPECT_EQ(st.st_uid, lqtest::kNobody);
      EXPECT_EQ(st.st_gid, lqtest::kNobody);
    }
  }
}

// A user who may change the file but not add one to its folder: the file is written over in
// place, keeps its permission bits, and nothing is left beside it. The superuser writes anywhere,
// so the write runs in a child process as an ordinary user.
TEST_F(FileUtil, WhereTheFolderTakesNoNewFileAWritableFileIsWrittenInPlace) {
  const std::string folder = lq::childPath(dir, "shared"), path = lq::childPath(folder, "book.LQ8");
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  writeFile(path, std::string(3000, 'o'));
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const int result = lqtest::runAsOrdinaryUser([&] {
    lq::WriteFailure why;
    return lq::writeFileAtomically(path, "written in place", &why) ? 0 : 1;
  });
  ::chmod(folder.c_str(), 0755);
  ASSERT_NE(result, lqtest::kCannotDropPrivileges) << "no ordinary user to act as";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(lq::readWholeFile(path, 10000).value_or(""), "written in place");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(lqtest::namesIn(folder), std::vector<std::string>{"book.LQ8"});
  EXPECT_TRUE(state.journals().empty());
}

// What a journal found for a file does: a whole one of this very file puts its old image back and
// goes; one cut short or damaged, or one of a file written anew since (another inode), goes and
// leaves the file as it is; one of another file under the same name, one a writer at work still
// holds, and one of a file not there stay, and nothing is written. A whole new file put in the
// place of the old one takes its stale journal with it.
TEST_F(FileUtil, AJournalPutsBackOnlyItsOwnFileAndOnlyWhenWhole) {
  using R = lq::Rollback;
  const std::string path = lq::childPath(dir, "book.LQ8"), now = "the file as a write left it";
  const std::string old(5000, 'o');
  auto withJournal = [&](const std::function<std::string(lq::Journal)>& make) {
    return [&, make] {
      struct stat st {};
      EXPECT_EQ(::stat(path.c_str(), &st), 0);
      writeFile(lq::journalPathFor(path), make({path, {st.st_dev, st.st_ino}, old}));
    };
  };
  auto whole = [](lq::Journal j) { return lq::journalBytes(j); };
  int held = -1;
  const struct {
    const char* what;
    std::function<void()> make;
    R result;
    bool putBack, kept;
  } cases[] = {
      {"none", [] {}, R::None, false, false},
      {"whole", withJournal(whole), R::Restored, true, false},
      {"cut short", withJournal([](lq::Journal j) { return lq::journalBytes(j).substr(0, 4000); }), R::Discarded, false,
       false},
      {"one byte short", withJournal([](lq::Journal j) { return lq::journalBytes(j).substr(1); }), R::Discarded, false,
       false},
      {"a byte changed", withJournal([](lq::Journal j) {
         std::string b = lq::journalBytes(j);
         b[b.size() / 2] ^= 1;
         return b;
       }),
       R::Discarded, false, false},
      {"of the file before it was written anew", withJournal([](lq::Journal j) {
         ++j.identity.inode;
         return lq::journalBytes(j);
       }),
       R::Discarded, false, false},
      {"of another file under the same name", withJournal([](lq::Journal j) {
         j.path += ".elsewhere";
         return lq::journalBytes(j);
       }),
       R::None, false, true},
      {"held by a writer at work",
       [&] {
         withJournal(whole)();
         held = ::open(lq::journalPathFor(path).c_str(), O_RDONLY);
         ::flock(held, LOCK_EX);
       },
       R::None, false, true},
      {"of a file not there",
       [&] {
         withJournal(whole)();
         ::unlink(path.c_str());
       },
       R::None, false, true},
  };
  fs::create_directories(lq::journalFolder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, now);
    c.make();
    const bool there = lq::fileExists(path);
    lq::WriteFailure why;
    EXPECT_EQ(lq::rollBackInterruptedWrite(path, &why), c.result) << why.what;
    if (there) {
      EXPECT_EQ(lq::readWholeFile(path, 10000).value_or(""), c.putBack ? old : now);
    }
    EXPECT_EQ(state.journals().size(), c.kept ? 1u : 0u);
    if (held >= 0) ::close(held);
    held = -1;
    fs::remove(lq::journalPathFor(path));
  }

  writeFile(path, now);
  withJournal(whole)();
  ASSERT_TRUE(lq::writeFileAtomically(path, "new"));
  EXPECT_TRUE(state.journals().empty());
  EXPECT_EQ(lq::readWholeFile(path, 100).value_or(""), "new");
}

// A journal's bytes are read back as written, and anything else is no journal.
TEST(Journal, BytesReadBackAsWrittenAndNothingElseIsOne) {
  const lq::Journal j{"/home/me/books.LQ8", {0x0102030405060708ull, 42}, std::string("old\0image", 9)};
  const std::string b = lq::journalBytes(j);
  const auto back = lq::parseJournal(b);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->path, j.path);
  EXPECT_EQ(back->identity, j.identity);
  EXPECT_EQ(back->oldImage, j.oldImage);
  for (std::size_t n = 0; n < b.size(); ++n) EXPECT_FALSE(lq::parseJournal(b.substr(0, n)).has_value()) << n;
  EXPECT_FALSE(lq::parseJournal(b + "x").has_value());
  EXPECT_FALSE(lq::parseJournal(lq::journalBytes({"", {1, 2}, "image"})).has_value()) << "a journal names a file";
}

// A document kept elsewhere and reached through a link: saving writes the document itself, in its
// own folder, and leaves the link in place; a link to a file not yet there makes it.
TEST_F(FileUtil, AtomicWriteThroughALinkReplacesWhatItPointsTo) {
  fs::create_directory(dir + "/real");
  const std::string real = dir + "/real/book.LQ8", link = dir + "/link.LQ8";
  ASSERT_TRUE(lq::writeFileAtomically(real, "first version"));
  fs::create_symlink(real, link);
  ASSERT_TRUE(lq::writeFileAtomically(link, "second"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(lq::readWholeFile(real, 100).value(), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/real"), fs::directory_iterator()), 1);

  const std::string dangling = dir + "/new.LQ8", later = dir + "/real/later.LQ8";
  fs::create_symlink(later, dangling);
  ASSERT_TRUE(lq::writeFileAtomically(dangling, "made"));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(lq::readWholeFile(later, 100).value(), "made");
}

// A name as long as the file system allows still leaves room for the temporary file's.
TEST_F(FileUtil, AtomicWriteTakesTheLongestFileName) {
  for (std::size_t length : {200u, 246u, 255u}) {
    const std::string path = lq::childPath(dir, std::string(length - 4, 'n') + ".LQ8");
    lq::WriteFailure why;
    EXPECT_TRUE(lq::writeFileAtomically(path, "saved", &why)) << length << ": " << why.what;
    EXPECT_EQ(lq::readWholeFile(path, 100).value_or(""), "saved") << length;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(FileUtil, WriteIntoMissingFolderFails) {
  lq::WriteFailure why;
  EXPECT_FALSE(lq::writeFileAtomically(lq::childPath(dir, "nope/book.LQ8"), "x", &why));
  EXPECT_EQ(why.code, ENOENT);
  EXPECT_FALSE(why.what.empty());
}

TEST_F(FileUtil, ReadsRespectTheirLimits) {
  std::string path = lq::childPath(dir, "data");
  ASSERT_TRUE(lq::writeFileAtomically(path, "0123456789"));
  EXPECT_FALSE(lq::readWholeFile(path, 9).has_value());
  EXPECT_EQ(lq::readFilePrefix(path, 4).value(), "0123");
  EXPECT_EQ(lq::readFilePrefix(path, 40).value(), "0123456789");
  EXPECT_FALSE(lq::readWholeFile(lq::childPath(dir, "missing"), 10).has_value());
  EXPECT_FALSE(lq::readWholeFile(dir, 10).has_value());
}

// Only regular files are read: a named pipe with no writer, a device and a folder read as files
// that cannot be read, at once. (The alarm ends a read that would wait for ever.)
TEST_F(FileUtil, OnlyRegularFilesAreRead) {
  const std::string fifo = lq::childPath(dir, "pipe.LQ8");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ::alarm(20);
  for (const std::string& p : {fifo, std::string("/dev/zero"), dir}) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(lq::readFilePrefix(p, 100).has_value());
    EXPECT_FALSE(lq::readWholeFile(p, 100).has_value());
  }
  ::alarm(0);
}

TEST(Paths, Components) {
  EXPECT_EQ(lq::fileName("/a/b/c.LQ8"), "c.LQ8");
  EXPECT_EQ(lq::parentFolder("/a/b/c.LQ8"), "/a/b");
  EXPECT_EQ(lq::parentFolder("/c"), "/");
  EXPECT_EQ(lq::childPath("/a/", "x"), "/a/x");
}

TEST(Lines, AllLineEndings) {
  auto l = lq::splitLines("706\r\na\rb\nc\n");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "706");
  EXPECT_EQ(l[1], "a");
  EXPECT_EQ(l[3], "c");
  EXPECT_EQ(lq::splitLines("x\n\ny").size(), 3u);
  EXPECT_TRUE(lq::splitLines("").empty());
}

TEST(Folders, PreferencesFollowXdgConfigHome) {
  lqtest::TempFolder folder;
  const std::string& d = folder.path();
  ::setenv("XDG_CONFIG_HOME", (d + "/cfg").c_str(), 1);
  EXPECT_EQ(lq::preferencesFolder(), d + "/cfg");
  EXPECT_TRUE(lq::isDirectory(d + "/cfg"));
  ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Folders, JournalsFollowXdgStateHomeWhenItIsAnAbsolutePath) {
  const lqtest::StateFolder state;  // puts the variable back as it was
  EXPECT_EQ(lq::journalFolder(), state.path() + "/leafquillpro");
  EXPECT_FALSE(lq::isDirectory(lq::journalFolder()));  // made by the first journal written, not by asking
  const std::string home = std::getenv("HOME");
  for (const char* value : {"", "state"}) {  // empty, or a relative path: no base folder
    SCOPED_TRACE(value);
    ::setenv("XDG_STATE_HOME", value, 1);
    EXPECT_EQ(lq::journalFolder(), home + "/.local/state/leafquillpro");
  }
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(lq::journalFolder(), home + "/.local/state/leafquillpro");
}

}  // namespace
