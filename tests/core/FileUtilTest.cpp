#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "core/FileTemporaries.h"
#include "core/FileWriter.h"
#include "core/UserFolders.h"
#include "support/Environment.h"
#include "support/FailingFileSteps.h"
#include "support/OrdinaryUser.h"
#include "support/StateFolder.h"
#include "support/StoppingFileSteps.h"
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
  ASSERT_TRUE(lq::writeFileWhole(path, "first version"));
  ASSERT_TRUE(lq::writeFileWhole(path, "second"));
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
      ASSERT_TRUE(lq::writeFileWhole(path, old));
      lq::WriteFailure why;
      {
        lqtest::FailingFileSteps failing(step, ENOSPC, unnamedFirst ? nullptr : &named);
        EXPECT_FALSE(lq::writeFileWhole(path, std::string(9000, 'B'), &why));
      }
      EXPECT_EQ(why.code, ENOSPC);
      EXPECT_NE(why.what.find(std::strerror(ENOSPC)), std::string::npos) << why.what;
      EXPECT_EQ(lq::readWholeFile(path, 10000).value(), old);
      EXPECT_EQ(lqtest::namesIn(dir), std::vector<std::string>{"book.LQ8"});
    }
  }
  EXPECT_TRUE(lq::writeFileWhole(path, "ok"));
}

// A write killed part-way leaves its named temporary file behind; the next write of any file in
// that folder removes it, whatever file it was for (a backup's name changes with each backup, so
// its own name may never be written again). Nothing else goes: names the writer never gives,
// things that are no plain file, another user's file, and one a writer still holds.
TEST_F(FileUtil, TemporariesLeftByInterruptedWritesGoWithTheNextWriteInTheFolderAndNothingElseDoes) {
  const std::string path = lq::childPath(dir, "notes.txt");
  ASSERT_TRUE(lq::writeFileWhole(lq::childPath(dir, "book.LQ8"), "old"));
  const std::vector<std::string> stale = {".book.LQ8.saving-Ab3xYz", ".book.LQ8.saving-000000",
                                          ".other.LQ8.saving-Ab3xYz", ".RUD-Data-Backup-2.LQ8.saving-Qr5tUv"};
  for (const auto& n : stale) writeFile(lq::childPath(dir, n), std::string(1000, 'x'));
  std::vector<std::string> kept = {".book.LQ8.saving-Ab3xY", ".book.LQ8.saving-Ab3xYz9", ".book.LQ8.saving-Ab3x.z",
                                   "book.LQ8.saving-Ab3xYz", ".saving-Ab3xYz",           ".book.LQ8.saving-held01"};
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

  ASSERT_TRUE(lq::writeFileWhole(path, "new"));
  ::close(held);
  EXPECT_EQ(lq::readWholeFile(path, 100).value(), "new");
  kept.insert(kept.end(), {"book.LQ8", "notes.txt"});
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(lqtest::namesIn(dir), kept);
}

// A name whose first 200 bytes end inside a character (a Japanese name of 205 bytes in UTF-8) is
// saved, made and replaced, through named temporaries, as where no unnamed file can be made: each
// temporary's name holds whole characters only, as exFAT and vfat (which keep names in UTF-16) take
// no other, and nothing is left beside the file.
TEST_F(FileUtil, ALongNonAsciiNameIsSavedThroughTemporariesCutBetweenCharacters) {
  std::string name;
  while (name.size() < 201) name += "\xE5\xB8\xB3";  // 帳, three bytes
  name += ".LQ8";
  ASSERT_EQ(name.size(), 205u);
  struct Recording : lq::NamedFileSteps {
    std::vector<std::string> made;
    int create(int folder, const std::string& target, std::string& tempName) override {
      const int fd = NamedFileSteps::create(folder, target, tempName);
      made.push_back(tempName);
      return fd;
    }
  } steps;
  auto wholeCharacters = [](std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
      const auto c = static_cast<unsigned char>(s[i]);
      const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
      if (n == 0 || i + n > s.size()) return false;
      for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
      i += n;
    }
    return true;
  };
  const lq::UseFileSteps use(steps);
  const std::string path = lq::childPath(dir, name);
  for (const char* bytes : {"made", "replaced"}) {
    lq::WriteFailure why;
    EXPECT_TRUE(lq::writeFileWhole(path, bytes, &why)) << why.what;
    EXPECT_EQ(lq::readWholeFile(path, 100).value_or(""), bytes);
  }
  ASSERT_EQ(steps.made.size(), 2u);
  for (const std::string& temporary : steps.made) {
    SCOPED_TRACE(temporary);
    EXPECT_TRUE(wholeCharacters(temporary));
    EXPECT_TRUE(lq::isSavingTemporaryOf(temporary, name));
    EXPECT_LE(temporary.size(), 255u);
  }
  EXPECT_EQ(lqtest::namesIn(dir), std::vector<std::string>{name});
}

// The new file takes the permission bits and group of the user's own file it replaces. Another
// user's file (which only the superuser can make here) is replaced by one of the user's own with a
// new file's mode: their mode may let others read what the user writes.
TEST_F(FileUtil, AtomicWriteKeepsTheModeAndGroupOfTheUsersOwnFileOnly) {
  const std::string path = lq::childPath(dir, "book.LQ8");
  const bool root = ::geteuid() == 0;
  const mode_t umask = ::umask(022);
  ::umask(umask);
  for (const bool theirs : {false, true}) {
    if (theirs && !root) continue;
    for (lq::FileSteps* road : std::initializer_list<lq::FileSteps*>{nullptr, &named}) {
      SCOPED_TRACE(std::string(theirs ? "another user's file" : "the user's own file") + (road ? ", named" : ""));
      ASSERT_TRUE(lq::writeFileWhole(path, "old"));
      ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
      if (root) {
        ASSERT_EQ(::chown(path.c_str(), theirs ? lqtest::kNobody : 0, lqtest::kNobody), 0);
      }
      std::optional<lq::UseFileSteps> use;
      if (road) use.emplace(*road);
      ASSERT_TRUE(lq::writeFileWhole(path, "new"));
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, theirs ? 0666 & ~umask : 0640u);
      EXPECT_EQ(st.st_uid, ::geteuid());
      if (root) {
        EXPECT_EQ(st.st_gid, theirs ? 0u : lqtest::kNobody);
      }
    }
  }
}

// A user who may change their own file but not add one to its folder: the file is written over in
// place, keeps its permission bits, and nothing is left beside it. The superuser writes anywhere,
// so the write runs in a child process as an ordinary user, whose file it is.
TEST_F(FileUtil, WhereTheFolderTakesNoNewFileAWritableFileIsWrittenInPlace) {
  const std::string folder = lq::childPath(dir, "shared"), path = lq::childPath(folder, "book.LQ8");
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  writeFile(path, std::string(3000, 'o'));
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const int result = lqtest::runAsOrdinaryUser([&] {
    lq::WriteFailure why;
    return lq::writeFileWhole(path, "written in place", &why) ? 0 : 1;
  });
  ::chmod(folder.c_str(), 0755);
  ASSERT_NE(result, lqtest::kCannotDropPrivileges) << "no ordinary user to act as";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(lq::readWholeFile(path, 10000).value_or(""), "written in place");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(lqtest::namesIn(folder), std::vector<std::string>{"book.LQ8"});
  EXPECT_TRUE(state.journals().empty());
}

// Two images of a file, neither a whole number of blocks long, the new one longer: a write of it
// in place grows the file.
constexpr std::size_t kBlock = lq::kJournalBlockSize;
const std::string kOld(3 * kBlock + 100, 'o');
const std::string kNew(4 * kBlock + 50, 'n');

// base with its bytes from `from` to `to` those of over (growing it where over is longer).
std::string spliced(std::string base, const std::string& over, std::size_t from, std::size_t to) {
  if (base.size() < to) base.resize(to);
  base.replace(from, to - from, over, from, to - from);
  return base;
}

// Whether the journal folder holds exactly what a rollback (r) of the journal named liveJournal
// kept: the journal aside holding journalBytes (none when empty), and beside it the copy holding
// copyBytes, under the live name with the date and time in place of its ending, then ".kept" for the
// journal and the file's own extension for the copy.
void expectKept(const lqtest::StateFolder& state, const std::string& liveJournal, const lq::RollbackResult& r,
                const std::string& journalBytes, const std::string& copyBytes) {
  const std::string live = lq::fileName(liveJournal);
  const std::string stem = live.substr(0, live.size() - std::string_view(".journal").size());
  const std::string copy = lq::fileName(r.keptCopy);
  EXPECT_EQ(r.keptCopy, lq::childPath(lq::journalFolder(), copy));
  EXPECT_TRUE(copy.starts_with(stem + ".") && copy.ends_with(".LQ8")) << copy;
  EXPECT_EQ(copy.size(), stem.size() + std::string_view(".2026-05-14-103107.LQ8").size()) << copy;
  EXPECT_TRUE(lq::readWholeFile(r.keptCopy, 1 << 20) == copyBytes);
  struct stat st {};
  EXPECT_EQ(::stat(r.keptCopy.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "a copy is the user's alone";
  std::vector<std::string> names{copy};
  if (journalBytes.empty()) {
    EXPECT_TRUE(r.keptJournal.empty());
  } else {
    const std::string kept = lq::fileName(r.keptJournal);
    EXPECT_EQ(r.keptJournal, lq::childPath(lq::journalFolder(), kept));
    EXPECT_EQ(kept, copy.substr(0, copy.size() - 4) + ".kept");
    EXPECT_TRUE(lq::readWholeFile(r.keptJournal, 1 << 20) == journalBytes);
    names.push_back(kept);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(state.journals(), names) << "no live journal stays";
}

// What a journal found for a file does is decided by what the file holds: wholly the old or the new
// image, the journal goes; every block the one's or the other's (a write in place cut short, or
// its putting back cut short), the old image is put back; anything else was changed since, and
// stays as it is while the journal is kept aside under a name no look takes again, its old image
// beside it as a copy a user may open. The device and inode it names decide nothing. A journal cut
// short or damaged goes and leaves the file as it is; one of another file under the same name, one
// a writer at work still holds and one of a file not there stay, and nothing is written. A journal
// of the first format, which knew no new image, goes from a file that is its old image; over any
// other, even its write's whole new image, what the file holds is kept as a copy and the old image
// put back, as the versions that wrote it did.
TEST_F(FileUtil, WhatTheFileHoldsDecidesWhatItsJournalDoes) {
  using R = lq::Rollback;
  enum Left { kGone, kLive, kKept, kCopied };
  const std::string path = lq::childPath(dir, "book.LQ8");
  const std::string cutAtTwoBlocks = spliced(kOld, kNew, 0, 2 * kBlock);
  int held = -1;
  auto whole = [](lq::Journal j) { return lq::journalBytes(j); };
  const struct {
    const char* what;
    std::string file;
    std::function<std::string(lq::Journal)> journal;  // nothing: no journal
    R result;
    const std::string* after;  // nothing: the file as it was
    Left left;
    std::function<void()> then = [] {};
  } cases[] = {
      {"no journal", kOld, nullptr, R::None, nullptr, kGone},
      {"wholly the old image", kOld, whole, R::Unneeded, nullptr, kGone},
      {"wholly the new image", kNew, whole, R::Unneeded, nullptr, kGone},
      {"the new image's first blocks over the old", cutAtTwoBlocks, whole, R::Restored, &kOld, kGone},
      {"the new image written past the old one's end", kNew.substr(0, 4 * kBlock), whole, R::Restored, &kOld, kGone},
      {"put back part-way", spliced(kNew, kOld, 0, 2 * kBlock), whole, R::Restored, &kOld, kGone},
      {"the shorter new image written whole, the file not yet cut to it", spliced(kNew, kOld, 0, kOld.size()),
       [](lq::Journal j) {
         j.oldImage = kNew;
         j.newImage = lq::imageDigest(kOld, kNew.size());
         return lq::journalBytes(j);
       },
       R::Restored, &kNew, kGone},
      {"a byte changed since", spliced(kOld, std::string(kBlock + 1, 'x'), kBlock, kBlock + 1), whole, R::KeptAside,
       nullptr, kKept},
      {"cut within a block", spliced(kOld, kNew, 0, kBlock + 100), whole, R::KeptAside, nullptr, kKept},
      {"longer than either image", kNew + "more", whole, R::KeptAside, nullptr, kKept},
      {"another file copied over it", "a backup copied over it", whole, R::KeptAside, nullptr, kKept},
      {"named on another device", cutAtTwoBlocks,
       [](lq::Journal j) {
         j.identity.device ^= 1;
         return lq::journalBytes(j);
       },
       R::Restored, &kOld, kGone},
      {"named with another inode", cutAtTwoBlocks,
       [](lq::Journal j) {
         ++j.identity.inode;
         return lq::journalBytes(j);
       },
       R::Restored, &kOld, kGone},
      {"cut short", cutAtTwoBlocks, [](lq::Journal j) { return lq::journalBytes(j).substr(0, 4000); }, R::Discarded,
       nullptr, kGone},
      {"one byte short", cutAtTwoBlocks, [](lq::Journal j) { return lq::journalBytes(j).substr(1); }, R::Discarded,
       nullptr, kGone},
      {"a byte of it changed", cutAtTwoBlocks,
       [](lq::Journal j) {
         std::string b = lq::journalBytes(j);
         b[b.size() / 2] ^= 1;
         return b;
       },
       R::Discarded, nullptr, kGone},
      {"of another file under the same name", cutAtTwoBlocks,
       [](lq::Journal j) {
         j.path += ".elsewhere";
         return lq::journalBytes(j);
       },
       R::None, nullptr, kLive},
      {"held by a writer at work", cutAtTwoBlocks, whole, R::None, nullptr, kLive,
       [&] {
         held = ::open(lq::journalPathFor(path).c_str(), O_RDONLY);
         ::flock(held, LOCK_EX);
       }},
      {"of a file not there", cutAtTwoBlocks, whole, R::None, nullptr, kLive, [&] { ::unlink(path.c_str()); }},
      {"of the first format, the file its old image", kOld,
       [](lq::Journal j) { return lq::journalBytes(lqtest::ofFirstFormat(j)); }, R::Unneeded, nullptr, kGone},
      {"of the first format, the file not its old image", cutAtTwoBlocks,
       [](lq::Journal j) { return lq::journalBytes(lqtest::ofFirstFormat(j)); }, R::RestoredWithCopy, &kOld, kCopied},
      {"of the first format, the file wholly its write's new image", kNew,
       [](lq::Journal j) { return lq::journalBytes(lqtest::ofFirstFormat(j)); }, R::RestoredWithCopy, &kOld, kCopied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, c.file);
    std::string journal, live;
    if (c.journal) {
      journal = c.journal(lqtest::journalFor(path, kOld, kNew));
      live = lqtest::putJournal(path, journal);
    }
    c.then();
    const bool there = lq::fileExists(path);
    const lq::RollbackResult r = lq::rollBackInterruptedWrite(path);
    EXPECT_EQ(r.outcome, c.result) << r.failure.what;
    if (there) {
      EXPECT_TRUE(lq::readWholeFile(path, 1 << 20) == (c.after ? *c.after : c.file));
    }
    switch (c.left) {
      case kGone: EXPECT_TRUE(state.journals().empty()); break;
      case kLive:
        EXPECT_EQ(state.journals(), std::vector<std::string>{lq::fileName(lq::journalPathFor(path))});
        EXPECT_TRUE(r.keptJournal.empty());
        break;
      case kKept:
        expectKept(state, live, r, journal, kOld);
        // Kept aside, it is never taken again, and the file stays as it is.
        EXPECT_EQ(lq::rollBackInterruptedWrite(path).outcome, R::None);
        EXPECT_EQ(state.kept().size(), 1u);
        EXPECT_TRUE(lq::readWholeFile(path, 1 << 20) == c.file);
        break;
      case kCopied: expectKept(state, live, r, "", c.file); break;
    }
    if (held >= 0) ::close(held);
    held = -1;
    for (const std::string& name : state.journals()) fs::remove(lq::childPath(lq::journalFolder(), name));
  }

  // A whole new file put in the place of a half-written one (a save on the road of a new file)
  // leaves the journal to the next look, which keeps it aside and leaves the save.
  writeFile(path, cutAtTwoBlocks);
  const std::string journal = lq::journalBytes(lqtest::journalFor(path, kOld, kNew));
  const std::string live = lqtest::putJournal(path, journal);
  ASSERT_TRUE(lq::writeFileWhole(path, "saved since"));
  const lq::RollbackResult r = lq::rollBackInterruptedWrite(path);
  EXPECT_EQ(r.outcome, R::KeptAside);
  EXPECT_EQ(lq::readWholeFile(path, 100).value_or(""), "saved since");
  expectKept(state, live, r, journal, kOld);
}

// A file reached by every name a user may give it: from its folder's parent, with "./", with "//",
// through a link to its folder, through a link with a relative target in another folder, and
// through a hard link in another folder. Whichever name a write in place used, an open by any
// other finds its journal: all but the hard link by the name the journal has, the hard link by the
// device and inode the journal names.
TEST_F(FileUtil, AJournalIsFoundByEveryNameOfItsFile) {
  ASSERT_TRUE(fs::create_directories(dir + "/a") && fs::create_directories(dir + "/b") &&
              fs::create_directories(dir + "/h"));
  const std::string file = dir + "/a/book.LQ8";
  writeFile(file, kOld);
  fs::create_directory_symlink(dir + "/a", dir + "/la");
  fs::create_symlink("../a/book.LQ8", dir + "/b/link.LQ8");
  fs::create_hard_link(file, dir + "/h/hard.LQ8");
  const lqtest::ScopedWorkingFolder here(dir);
  const std::vector<std::string> names = {file,          "a/book.LQ8", "./a/book.LQ8", "a//book.LQ8",
                                          "la/book.LQ8", "b/link.LQ8", "h/hard.LQ8"};
  for (const std::string& written : names) {
    EXPECT_EQ(lq::journalPathFor(written) == lq::journalPathFor(file), written != "h/hard.LQ8") << written;
    for (const std::string& opened : names) {
      SCOPED_TRACE("written as " + written + ", opened as " + opened);
      writeFile(file, spliced(kOld, kNew, 0, 2 * kBlock));
      lqtest::putJournal(written, lq::journalBytes(lqtest::journalFor(written, kOld, kNew)));
      EXPECT_EQ(lq::rollBackInterruptedWrite(opened).outcome, lq::Rollback::Restored);
      EXPECT_TRUE(lq::readWholeFile(file, 1 << 20) == kOld);
      EXPECT_TRUE(state.journals().empty());
    }
  }
}

// Whether calls (as StoppingFileSteps counts them) remove the journal only after a sync of the file
// with no write of it in between; the file counts as written before the first call, as a write
// killed before its sync leaves it. Empty when they do, else the call at fault.
std::string removedBeforeTheFileIsSynced(const std::vector<std::string>& calls, const std::string& file,
                                         const std::string& journal) {
  bool synced = false;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] == "write " + file) synced = false;
    if (calls[i] == "sync " + file) synced = true;
    if (calls[i] == "remove " + journal && !synced) return "call " + std::to_string(i + 1) + ": " + calls[i];
  }
  return {};
}

// Every road that removes a journal: an open that finds the file wholly the old image or wholly the
// new one (in any format), puts back an interrupted write (or, with a journal of the first format,
// whatever the file holds), or finds the journal cut short; a save
// in place that ends, and one that fails part-way and puts the old image back. Each syncs the file
// after its last write and before the journal goes, the open through a descriptor of its own; and
// where the first sync of the file fails, an open leaves the journal where it was.
TEST_F(FileUtil, NoRoadRemovesAJournalBeforeTheFileIsSynced) {
  const std::string path = lq::childPath(dir, "book.LQ8"), file = lq::canonicalPath(path);
  const std::string cutAtTwoBlocks = spliced(kOld, kNew, 0, 2 * kBlock);
  const std::string journal = lq::journalBytes(lqtest::journalFor(path, kOld, kNew));
  const struct {
    const char* what;
    std::string file;
    std::string journal;  // none: a save in place, of kNew
    bool failWrite = false;
  } roads[] = {
      {"open: wholly the old image", kOld, journal},
      {"open: wholly the new image", kNew, journal},
      {"open: wholly the old image, first format", kOld,
       lq::journalBytes(lqtest::ofFirstFormat(lqtest::journalFor(path, kOld, kNew)))},
      {"open: wholly the new image, second format", kNew,
       lq::journalBytes(lqtest::journalFor(path, kOld, kNew, lq::JournalFormat::EarlierMix))},
      {"open: interrupted, put back", cutAtTwoBlocks, journal},
      {"open: put back over a mixed file, first format", cutAtTwoBlocks,
       lq::journalBytes(lqtest::ofFirstFormat(lqtest::journalFor(path, kOld, kNew)))},
      {"open: the journal cut short", cutAtTwoBlocks, journal.substr(0, journal.size() / 2)},
      {"save in place", kOld, {}},
      {"save in place failing part-way", kOld, {}, true},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    std::string live;
    // The calls of the road with the calls numbered in fails failing.
    auto run = [&](const std::vector<std::size_t>& fails) {
      for (const std::string& name : state.journals()) fs::remove(lq::childPath(lq::journalFolder(), name));
      writeFile(path, road.file);
      live = road.journal.empty() ? lq::journalPathFor(path) : lqtest::putJournal(path, road.journal);
      lqtest::StoppingFileSteps steps;
      steps.refuseNewFilesIn(dir);
      for (std::size_t n : fails) steps.failAt(n, EIO);
      if (road.journal.empty()) {
        lq::writeFileWhole(path, kNew);
      } else {
        lq::rollBackInterruptedWrite(path);
      }
      return steps.calls();
    };
    auto numberOf = [](const std::vector<std::string>& calls, const std::string& call) {
      return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin()) + 1;
    };
    std::vector<std::size_t> fails;
    std::vector<std::string> calls = run(fails);
    if (road.failWrite) calls = run(fails = {numberOf(calls, "write " + file)});
    EXPECT_EQ(removedBeforeTheFileIsSynced(calls, file, live), "");
    EXPECT_LE(numberOf(calls, "remove " + live), calls.size()) << "the road removes no journal";

    const std::size_t sync = numberOf(calls, "sync " + file);
    ASSERT_LE(sync, calls.size());
    fails.push_back(sync);
    calls = run(fails);
    EXPECT_EQ(removedBeforeTheFileIsSynced(calls, file, live), "") << "the file's first sync failing";
    if (!road.journal.empty()) {
      EXPECT_TRUE(fs::exists(live)) << "the journal went, its file unsynced";
    }
  }
}

// The disk as a power cut would find one file on it: its bytes as its last sync through these steps
// saw them, or as they were on the disk before (the system may flush what was written since at any
// later moment, or not before the cut). Names are taken to reach the disk at once, as a journal's
// removal may.
class DiskAfterAPowerCut : public lq::FileSteps {
 public:
  DiskAfterAPowerCut(std::string file, std::string before) : file_(std::move(file)), onDisk_(std::move(before)) {}
  bool sync(int fd) override {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const bool synced = lq::FileSteps::sync(fd);
    if (synced && fs::read_symlink(self) == file_) onDisk_ = lq::readWholeFile(self, 1 << 20).value_or("unread");
    return synced;
  }
  const std::string& file() const { return onDisk_; }

 private:
  std::string file_, onDisk_;
  lq::UseFileSteps use_{*this};
};

// A write in place killed between its write and its sync leaves what it wrote in the system's cache
// alone: the putting back of an interrupted save (which wrote the old image), or a save (which wrote
// the new one). The next open finds the file wholly one image and lets the journal go; a power cut
// right after it must still find on the disk either the journal or that whole image.
TEST_F(FileUtil, APowerCutAfterTheNextOpenFindsTheJournalOrTheWholeImage) {
  const std::string path = lq::childPath(dir, "book.LQ8"), file = lq::canonicalPath(path);
  const std::string cutAtTwoBlocks = spliced(kOld, kNew, 0, 2 * kBlock);
  const struct {
    const char* what;
    std::string onDisk;  // the file before the killed write, on the disk
    const std::string* cached;
  } kills[] = {{"the putting back killed before its sync", cutAtTwoBlocks, &kOld},
               {"a save in place killed before its sync", kOld, &kNew}};
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.what);
    writeFile(path, kill.onDisk);
    const bool save = kill.cached == &kNew;
    const std::string journal = lqtest::putJournal(path, lq::journalBytes(lqtest::journalFor(path, kOld, kNew)));
    if (save) fs::remove(journal);
    int paused[2];
    ASSERT_EQ(::pipe(paused), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      lqtest::StoppingFileSteps steps;
      steps.refuseNewFilesIn(dir);
      steps.pauseAt("sync " + file, paused[1]);
      if (save) {
        lq::writeFileWhole(path, kNew);
      } else {
        lq::rollBackInterruptedWrite(path);
      }
      ::_exit(0);
    }
    ::close(paused[1]);
    char byte = 0;
    EXPECT_EQ(::read(paused[0], &byte, 1), 1) << "the write never reached its sync";
    ::close(paused[0]);
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(lq::readWholeFile(path, 1 << 20) == *kill.cached);
    ASSERT_TRUE(fs::exists(journal));

    const DiskAfterAPowerCut disk(file, kill.onDisk);
    EXPECT_EQ(lq::rollBackInterruptedWrite(path).outcome, lq::Rollback::Unneeded);
    EXPECT_TRUE(fs::exists(journal) || disk.file() == *kill.cached) << "the disk holds neither";
    EXPECT_FALSE(fs::exists(journal)) << "the journal of a whole file stays";
  }
}

// A journal is judged with the digests it was written with: one of the second format, as the
// versions before wrote it, is still put back over its interrupted write. Those digests came from a
// hand-made mix that cannot see the top bit of bytes 7, 11 and 15 of an aligned 16-byte span
// flipped together, and take a file so changed since for the interrupted write: so what the file
// holds is kept as a copy before such a journal is put back over it. The journals written now see
// the change, keep the file as it is and are kept aside.
TEST_F(FileUtil, AJournalIsJudgedWithItsOwnDigestsAndTheNewOnesSeeAChangeTheEarlierMixMissed) {
  using F = lq::JournalFormat;
  using R = lq::Rollback;
  const std::string path = lq::childPath(dir, "book.LQ8");
  const std::string mixed = spliced(kOld, kNew, 0, 2 * kBlock);
  std::string changed = mixed;
  for (std::size_t at : {7, 11, 15}) changed[kBlock + 32 + at] ^= '\x80';
  const struct {
    F format;
    const std::string* file;
    R result;
  } cases[] = {{F::Xxh3, &mixed, R::Restored},
               {F::Xxh3, &changed, R::KeptAside},
               {F::EarlierMix, &mixed, R::RestoredWithCopy},
               {F::EarlierMix, &kNew, R::Unneeded},
               {F::EarlierMix, &changed, R::RestoredWithCopy}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format == F::Xxh3 ? "written now" : "second format") +
                 (c.file == &changed ? ", changed in three bits" : ""));
    writeFile(path, *c.file);
    lqtest::putJournal(path, lq::journalBytes(lqtest::journalFor(path, kOld, kNew, c.format)));
    const lq::RollbackResult r = lq::rollBackInterruptedWrite(path);
    EXPECT_EQ(r.outcome, c.result);
    const bool putBack = c.result == R::Restored || c.result == R::RestoredWithCopy;
    EXPECT_TRUE(lq::readWholeFile(path, 1 << 20) == (putBack ? kOld : *c.file));
    EXPECT_EQ(state.kept().size(), c.result == R::KeptAside ? 1u : 0u);
    if (c.result == R::RestoredWithCopy) {
      EXPECT_TRUE(lq::readWholeFile(r.keptCopy, 1 << 20) == *c.file);
    }
    for (const std::string& name : state.journals()) fs::remove(lq::childPath(lq::journalFolder(), name));
  }
}

// A file of the same name in another folder, opened by the same relative name from there, is
// neither put back nor changed, and the journal of the first stays for it.
TEST_F(FileUtil, AJournalOfASameNamedFileElsewhereIsLeftAlone) {
  ASSERT_TRUE(fs::create_directories(dir + "/a") && fs::create_directories(dir + "/b"));
  const std::string mine = dir + "/a/book.LQ8", other = dir + "/b/book.LQ8";
  const std::string mixed = spliced(kOld, kNew, 0, 2 * kBlock);
  writeFile(mine, mixed);
  writeFile(other, kNew);
  lqtest::putJournal(mine, lq::journalBytes(lqtest::journalFor(mine, kOld, kNew)));
  {
    const lqtest::ScopedWorkingFolder inB(dir + "/b");
    EXPECT_EQ(lq::rollBackInterruptedWrite("book.LQ8").outcome, lq::Rollback::None);
  }
  EXPECT_TRUE(lq::readWholeFile(other, 1 << 20) == kNew);
  EXPECT_TRUE(lq::readWholeFile(mine, 1 << 20) == mixed);
  EXPECT_EQ(state.journals(), std::vector<std::string>{lq::fileName(lq::journalPathFor(mine))});
  const lqtest::ScopedWorkingFolder inA(dir + "/a");
  EXPECT_EQ(lq::rollBackInterruptedWrite("book.LQ8").outcome, lq::Rollback::Restored);
  EXPECT_TRUE(lq::readWholeFile(mine, 1 << 20) == kOld);
}

// The search for a journal by the file's device and inode reads the head of each journal and no
// more, and passes over whatever else the folder holds: files that are no journal under journals'
// names, one far too large to read, a pipe with no writer, a folder, another file's journal, a link
// to a journal kept aside of the file, that kept journal itself, and (where the test may give it
// away) another user's journal of the file. Only the file's journal under another of its names is taken; the rest stay
// as they were.
TEST_F(FileUtil, TheSearchForAJournalReadsOnlyHeadsAndPassesOverWhatIsNoJournal) {
  ASSERT_TRUE(fs::create_directories(dir + "/h"));
  const std::string file = dir + "/book.LQ8", hard = dir + "/h/hard.LQ8";
  writeFile(file, spliced(kOld, kNew, 0, 2 * kBlock));
  fs::create_hard_link(file, hard);
  const std::string journal = lq::journalBytes(lqtest::journalFor(file, kOld, kNew));
  lqtest::makeJournalFolder();
  const std::string folder = lq::journalFolder();
  auto put = [&](const std::string& name, const std::string& bytes) { writeFile(lq::childPath(folder, name), bytes); };
  put("garbage.0123456789abcdef.journal", std::string(100000, '\xff'));
  put("short.0123456789abcdef.journal", "LQJRNL02");
  put("anothers.0123456789abcdef.journal",
      lq::journalBytes(lqtest::ofFirstFormat({"/elsewhere/book.LQ8", {1, 2}, kOld, std::nullopt})));
  put("notes.txt", journal);
  const int huge = ::open((folder + "/huge.0123456789abcdef.journal").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(huge, 0);
  ASSERT_EQ(::ftruncate(huge, off_t{1} << 40), 0);
  ::close(huge);
  ASSERT_EQ(::mkfifo((folder + "/pipe.0123456789abcdef.journal").c_str(), 0600), 0);
  fs::create_directory(folder + "/folder.0123456789abcdef.journal");
  put("book.LQ8.0123456789abcdef.2026-01-02-030405.kept", journal);
  fs::create_symlink(folder + "/book.LQ8.0123456789abcdef.2026-01-02-030405.kept",
                     folder + "/link.0123456789abcdef.journal");
  if (::geteuid() == 0) {
    put("theirs.0123456789abcdef.journal", journal);
    ASSERT_EQ(::chown((folder + "/theirs.0123456789abcdef.journal").c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  }
  const std::vector<std::string> others = state.journals();

  // With no journal of the file among them, nothing is taken.
  EXPECT_EQ(lq::rollBackInterruptedWrite(hard).outcome, lq::Rollback::None);
  EXPECT_EQ(state.journals(), others);
  // The journal written under the file's first name is found from the second.
  put(lq::fileName(lq::journalPathFor(file)), journal);
  EXPECT_EQ(lq::rollBackInterruptedWrite(hard).outcome, lq::Rollback::Restored);
  EXPECT_TRUE(lq::readWholeFile(file, 1 << 20) == kOld);
  EXPECT_EQ(state.journals(), others);
  EXPECT_TRUE(lq::readWholeFile(folder + "/garbage.0123456789abcdef.journal", 1 << 20) == std::string(100000, '\xff'));
}

// The journal folder is the user's alone: made with mode 0700 with the folders above it that are
// missing. One that another user owns or that others may write in is never written, and a journal
// in it is never put over a file. A folder that cannot be made fails the write too; so does one
// whose names cannot be synced to the disk once the journal is in it. Each failure leaves the file
// as it was and says which folder and why.
TEST_F(FileUtil, AJournalGoesOnlyInAFolderThatIsTheUsersAlone) {
  using T = lq::JournalTrouble;
  const std::string path = dir + "/book.LQ8", folder = lq::journalFolder();
  auto writeRefused = [&](std::size_t failAt = 0, int reason = 0) {
    writeFile(path, kOld);
    lqtest::StoppingFileSteps steps;
    steps.refuseNewFilesIn(dir);
    if (failAt) steps.failAt(failAt, reason);
    lq::WriteFailure why;
    const bool written = lq::writeFileWhole(path, kNew, &why);
    EXPECT_TRUE(lq::readWholeFile(path, 1 << 20) == (written ? kNew : kOld));
    return std::pair{written, why};
  };

  ::setenv("XDG_STATE_HOME", (state.path() + "/deep/er").c_str(), 1);
  const std::string deep = lq::journalFolder();
  ASSERT_TRUE(writeRefused().first);
  for (const std::string& made : {state.path() + "/deep", state.path() + "/deep/er", deep}) {
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
  }
  ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);

  writeFile(state.path() + "/a-file", "");
  ::setenv("XDG_STATE_HOME", (state.path() + "/a-file").c_str(), 1);
  auto [written, why] = writeRefused();
  EXPECT_FALSE(written);
  EXPECT_EQ(why.journal, T::CannotMake);
  EXPECT_EQ(why.journalFolder, state.path() + "/a-file");  // what stands in the way, no folder
  EXPECT_EQ(why.kind, static_cast<std::uint32_t>(S_IFREG));
  ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);

  lqtest::makeJournalFolder();
  ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
  std::tie(written, why) = writeRefused();
  EXPECT_FALSE(written);
  EXPECT_EQ(why.journal, T::OpenToOthers);
  EXPECT_EQ(why.journalFolder, folder);
  // A journal planted there is never put over the file; the file is not taken for whole either.
  writeFile(path, spliced(kOld, kNew, 0, 2 * kBlock));
  lqtest::putJournal(path, lq::journalBytes(lqtest::journalFor(path, kNew, kOld)));
  const lq::RollbackResult planted = lq::rollBackInterruptedWrite(path);
  EXPECT_EQ(planted.outcome, lq::Rollback::Refused);
  EXPECT_EQ(planted.failure.journal, T::OpenToOthers);
  EXPECT_EQ(planted.failure.journalFolder, folder);
  EXPECT_TRUE(lq::readWholeFile(path, 1 << 20) == spliced(kOld, kNew, 0, 2 * kBlock));
  fs::remove(lq::journalPathFor(path));
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);

  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
    std::tie(written, why) = writeRefused();
    EXPECT_FALSE(written);
    EXPECT_EQ(why.journal, T::OwnedByAnother);
    ASSERT_EQ(::chown(folder.c_str(), 0, 0), 0);
  }

  // The steps of a write in place, the journal folder's sync among them.
  std::vector<std::string> steps;
  {
    writeFile(path, kOld);
    lqtest::StoppingFileSteps counting;
    counting.refuseNewFilesIn(dir);
    ASSERT_TRUE(lq::writeFileWhole(path, kNew));
    steps = counting.calls();
  }
  const auto sync = std::find(steps.begin(), steps.end(), "sync " + lq::canonicalPath(folder));
  ASSERT_NE(sync, steps.end());
  std::tie(written, why) = writeRefused(static_cast<std::size_t>(sync - steps.begin()) + 1, EIO);
  EXPECT_FALSE(written);
  EXPECT_EQ(why.journal, T::CannotWrite);
  EXPECT_EQ(why.code, EIO);
  EXPECT_TRUE(state.journals().empty());
}

// A journal's bytes are read back as written, in each format, and anything else is no journal;
// the head of each is read from its first bytes alone.
TEST(Journal, BytesReadBackAsWrittenAndNothingElseIsOne) {
  using F = lq::JournalFormat;
  for (const auto& [format, mark] :
       {std::pair{F::OldImageOnly, "LQJRNL01"}, std::pair{F::EarlierMix, "LQJRNL02"}, std::pair{F::Xxh3, "LQJRNL03"}}) {
    SCOPED_TRACE(mark);
    lq::Journal j{
        "/home/me/books.LQ8", {0x0102030405060708ull, 42}, std::string("old\0image", 9), std::nullopt, format};
    if (format != F::OldImageOnly) j.newImage = lq::imageDigest(std::string(3 * kBlock + 1, 'n'), 9, format);
    const std::string b = lq::journalBytes(j);
    EXPECT_EQ(b.substr(0, 8), mark);
    const auto back = lq::parseJournal(b);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->path, j.path);
    EXPECT_EQ(back->identity, j.identity);
    EXPECT_EQ(back->oldImage, j.oldImage);
    EXPECT_EQ(back->newImage, j.newImage);
    EXPECT_EQ(back->format, format);
    for (std::size_t n = 0; n < b.size(); ++n) EXPECT_FALSE(lq::parseJournal(b.substr(0, n)).has_value()) << n;
    EXPECT_FALSE(lq::parseJournal(b + "x").has_value());
    const auto head = lq::parseJournalHead(b.substr(0, 8 + 8 + j.path.size() + 16));
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->path, j.path);
    EXPECT_EQ(head->identity, j.identity);
    EXPECT_FALSE(lq::parseJournalHead(b.substr(0, 8 + 8 + j.path.size() + 15)).has_value());
  }
  EXPECT_FALSE(
      lq::parseJournal(lq::journalBytes(lqtest::ofFirstFormat({"", {1, 2}, "image", std::nullopt}))).has_value())
      << "a journal names a file";
}

// The journals the versions before wrote, byte for byte as they wrote them (of a file
// "/home/me/books.LQ8" whose old image is "old image", the second also of its write of a page of
// "n" then "new"), and one as this version writes it: each is read with the fields it holds, in its
// own format, and written again as it was; the versions before named the journal of that file
// "books.LQ8.7d332685e767af02.journal".
TEST(Journal, TheFormatsOfEveryVersionAreReadAsTheyWereWritten) {
  using F = lq::JournalFormat;
  const std::string next = std::string(kBlock, 'n') + "new";
  const struct {
    F format;
    std::string bytes;
  } written[] = {
      {F::OldImageOnly,
       std::string("\x4c\x51\x4a\x52\x4e\x4c\x30\x31\x12\x00\x00\x00\x00\x00\x00\x00\x2f\x68\x6f\x6d\x65\x2f\x6d\x65"
                   "\x2f\x62\x6f\x6f\x6b\x73\x2e\x4c\x51\x38\x08\x07\x06\x05\x04\x03\x02\x01\x2a\x00\x00\x00\x00\x00"
                   "\x00\x00\x09\x00\x00\x00\x00\x00\x00\x00\x6f\x6c\x64\x20\x69\x6d\x61\x67\x65\xce\xea\xaa\xed\xdc"
                   "\xac\x6e\x8d",
                   75)},
      {F::EarlierMix,
       std::string("\x4c\x51\x4a\x52\x4e\x4c\x30\x32\x12\x00\x00\x00\x00\x00\x00\x00\x2f\x68\x6f\x6d\x65\x2f\x6d\x65"
                   "\x2f\x62\x6f\x6f\x6b\x73\x2e\x4c\x51\x38\x08\x07\x06\x05\x04\x03\x02\x01\x2a\x00\x00\x00\x00\x00"
                   "\x00\x00\x03\x10\x00\x00\x00\x00\x00\x00\x00\x10\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00"
                   "\x00\x00\x8a\x05\xe3\x99\x50\x5b\x05\xdb\x4a\x51\xc2\x3d\xce\x3f\x26\x95\x8c\x4c\x30\x5e\x64\xef"
                   "\xe9\x6f\x09\x00\x00\x00\x00\x00\x00\x00\x6f\x6c\x64\x20\x69\x6d\x61\x67\x65\x8b\x50\x41\x51\x28"
                   "\x93\xf0\x68",
                   123)},
      {F::Xxh3,
       std::string("\x4c\x51\x4a\x52\x4e\x4c\x30\x33\x12\x00\x00\x00\x00\x00\x00\x00\x2f\x68\x6f\x6d\x65\x2f\x6d\x65"
                   "\x2f\x62\x6f\x6f\x6b\x73\x2e\x4c\x51\x38\x08\x07\x06\x05\x04\x03\x02\x01\x2a\x00\x00\x00\x00\x00"
                   "\x00\x00\x03\x10\x00\x00\x00\x00\x00\x00\x00\x10\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00"
                   "\x00\x00\x79\x51\x58\x65\x2a\x97\xca\xf2\x76\x95\x77\xb7\x9a\x74\x84\x10\xb8\x31\xe6\xac\x88\x30"
                   "\xb7\x4d\x09\x00\x00\x00\x00\x00\x00\x00\x6f\x6c\x64\x20\x69\x6d\x61\x67\x65\xd0\x54\x6a\xe0\xe1"
                   "\xe0\x89\xc0",
                   123)},
  };
  for (const auto& w : written) {
    SCOPED_TRACE(w.bytes.substr(0, 8));
    const auto j = lq::parseJournal(w.bytes);
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->format, w.format);
    EXPECT_EQ(j->path, "/home/me/books.LQ8");
    EXPECT_EQ(j->identity, (lq::FileIdentity{0x0102030405060708ull, 42}));
    EXPECT_EQ(j->oldImage, "old image");
    if (w.format == F::OldImageOnly) {
      EXPECT_FALSE(j->newImage.has_value());
    } else {
      EXPECT_EQ(j->newImage, lq::imageDigest(next, 9, w.format));
    }
    EXPECT_EQ(lq::journalBytes(*j), w.bytes);
  }
  const lqtest::StateFolder state;
  EXPECT_EQ(lq::fileName(lq::earlierJournalPathFor("/home/me/books.LQ8")), "books.LQ8.7d332685e767af02.journal");
}

// A document kept elsewhere and reached through a link: saving writes the document itself, in its
// own folder, and leaves the link in place; a link to a file not yet there makes it.
TEST_F(FileUtil, AtomicWriteThroughALinkReplacesWhatItPointsTo) {
  fs::create_directory(dir + "/real");
  const std::string real = dir + "/real/book.LQ8", link = dir + "/link.LQ8";
  ASSERT_TRUE(lq::writeFileWhole(real, "first version"));
  fs::create_symlink(real, link);
  ASSERT_TRUE(lq::writeFileWhole(link, "second"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(lq::readWholeFile(real, 100).value(), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/real"), fs::directory_iterator()), 1);

  const std::string dangling = dir + "/new.LQ8", later = dir + "/real/later.LQ8";
  fs::create_symlink(later, dangling);
  ASSERT_TRUE(lq::writeFileWhole(dangling, "made"));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(lq::readWholeFile(later, 100).value(), "made");
}

// A write through a symbolic link follows it only when the link is the user's own (or the
// superuser's), never more loosely than the kernel's protected-symlinks rule, whatever that is set
// to. Another user's link, aimed at a file of the user's, is refused before anything is written,
// wherever it stands: in a folder others may write in (a shared sticky folder such as /tmp, or one
// open to every user), in the user's own folder, and in a folder only its owner may write in, put
// there by that owner. The file and the link stay as they were, nothing is left beside the link,
// and the failure names the link and its owner; so is such a link reached through a link of the
// user's own. (Giving a link to another user takes the superuser.)
TEST_F(FileUtil, AWriteFollowsOnlyTheUsersOwnSymbolicLink) {
  const uid_t me = ::geteuid(), other = lqtest::kNobody;
  const bool root = me == 0;
  const std::string home = dir + "/home", mine = home + "/.bashrc", shared = dir + "/shared";
  const std::string link = shared + "/report.txt";
  ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
  const struct {
    const char* what;
    mode_t mode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a sticky folder every user may write in", 01777, me, other, false},
      {"the user's own link there", 01777, me, me, true},
      {"a link of the folder's owner there", 01777, other, other, false},
      {"another user's link in a folder every user may write in, not sticky", 0777, me, other, false},
      {"a link of the folder's owner in a folder no one else may write in", 0755, other, other, false},
      {"another user's link in the user's own folder, sticky, only they may write in", 01755, me, other, false},
      {"another user's link in the user's own folder no one else may write in", 0700, me, other, false},
  };
  for (const auto& c : cases) {
    if (!root && (c.folderOwner != me || c.linkOwner != me)) continue;
    SCOPED_TRACE(c.what);
    fs::remove_all(shared);
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::symlink("../home/.bashrc", link.c_str()), 0);  // relative, as ln -s makes it
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.mode), 0);
    writeFile(mine, "the user's own");
    lq::WriteFailure why;
    EXPECT_EQ(lq::writeFileWhole(link, "written", &why), c.followed) << why.what;
    EXPECT_EQ(lq::readWholeFile(mine, 100).value_or(""), c.followed ? "written" : "the user's own");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(lqtest::namesIn(shared), std::vector<std::string>{"report.txt"});
    EXPECT_EQ(lqtest::namesIn(home), std::vector<std::string>{".bashrc"});
    if (c.followed) continue;
    EXPECT_EQ(why.link, link);
    EXPECT_EQ(why.owner, std::optional<std::uint32_t>(other));
    EXPECT_EQ(why.code, EACCES);

    // The same link reached through one of the user's own, in a folder of theirs.
    const std::string own = home + "/report-link.txt";
    ASSERT_EQ(::symlink(link.c_str(), own.c_str()), 0);
    why = {};
    EXPECT_FALSE(lq::writeFileWhole(own, "written", &why));
    EXPECT_EQ(why.link, link);
    EXPECT_EQ(lq::readWholeFile(mine, 100).value_or(""), "the user's own");
    fs::remove(own);
  }
}

// The same rule holds on the road a file takes when its folder takes no new file from the user
// (written in place): an ordinary user's own link in a shared sticky folder leads to their file,
// which is written in place through it; the superuser's link there, in a folder a third user owns,
// is not followed for them, and their file stays as it was.
TEST_F(FileUtil, AWriteInPlaceFollowsOnlyTheLinksTheProtectedSymlinksRuleFollows) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving links and folders to other users takes the superuser";
  constexpr uid_t kDaemon = 1;
  const std::string home = dir + "/home", file = home + "/book.LQ8", shared = dir + "/shared";
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
  writeFile(file, std::string(3000, 'o'));
  ASSERT_EQ(::chown(file.c_str(), lqtest::kNobody, lqtest::kNobody), 0);  // the ordinary user's own
  ASSERT_EQ(::mkdir(shared.c_str(), 01777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(::chown(shared.c_str(), kDaemon, kDaemon), 0);
  const std::string theirs = shared + "/their.LQ8", roots = shared + "/root.LQ8";
  ASSERT_EQ(::symlink(file.c_str(), theirs.c_str()), 0);
  ASSERT_EQ(::lchown(theirs.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  ASSERT_EQ(::symlink(file.c_str(), roots.c_str()), 0);
  ASSERT_EQ(::chmod(home.c_str(), 0555), 0);
  const int result = lqtest::runAsOrdinaryUser([&] {
    lq::WriteFailure why;
    if (lq::writeFileWhole(roots, "through root's link", &why) || why.link != roots || why.owner != 0u) return 1;
    if (lq::readWholeFile(file, 10000).value_or("") != std::string(3000, 'o')) return 2;
    return lq::writeFileWhole(theirs, "through their own link", &why) ? 0 : 3;
  });
  ::chmod(home.c_str(), 0755);
  ASSERT_NE(result, lqtest::kCannotDropPrivileges) << "no ordinary user to act as";
  EXPECT_EQ(result, 0) << "1 root's link followed, 2 the file changed, 3 their own link refused";
  EXPECT_EQ(lq::readWholeFile(file, 10000).value_or(""), "through their own link");
  EXPECT_EQ(lqtest::namesIn(home), std::vector<std::string>{"book.LQ8"});
  EXPECT_TRUE(state.journals().empty());
}

// Books kept in a colleague's folder, which the user may not add files to: the colleague (the
// folder's owner, whom no one else may have put a link there for) links a print-out's name to the
// user's books. A print-out written at that name, on the road a file takes where its folder takes no
// new file, does not follow the link: the write fails naming the link and its owner, and the books
// and the link stay as they were.
TEST_F(FileUtil, APrintOutDoesNotFollowTheFolderOwnersLinkToTheUsersBooks) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving links and folders to other users takes the superuser";
  constexpr uid_t kColleague = 1;
  const std::string home = dir + "/home", books = home + "/Acme.LQ8", colleague = dir + "/colleague";
  const std::string printout = colleague + "/Shared Mileage Printout (End-of-Year).pdf";
  const std::string kBooks(100000, 'b');
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
  ASSERT_EQ(::chown(home.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  writeFile(books, kBooks);
  ASSERT_EQ(::chown(books.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  ASSERT_EQ(::mkdir(colleague.c_str(), 0755), 0);
  ASSERT_EQ(::symlink(books.c_str(), printout.c_str()), 0);
  ASSERT_EQ(::lchown(printout.c_str(), kColleague, kColleague), 0);
  ASSERT_EQ(::chown(colleague.c_str(), kColleague, kColleague), 0);
  const int result = lqtest::runAsOrdinaryUser([&] {
    lq::WriteFailure why;
    if (lq::writeFileWhole(printout, "%PDF-1.4 the mileage print-out", &why)) return 1;
    return why.link == printout && why.owner == std::optional<std::uint32_t>(kColleague) && why.code == EACCES ? 0 : 2;
  });
  ASSERT_NE(result, lqtest::kCannotDropPrivileges) << "no ordinary user to act as";
  EXPECT_EQ(result, 0) << "1 the link followed, 2 the failure does not name the link and its owner";
  EXPECT_EQ(lq::readWholeFile(books, 200000).value_or(""), kBooks);
  EXPECT_TRUE(fs::is_symlink(printout));
  EXPECT_EQ(lqtest::namesIn(colleague), std::vector<std::string>{"Shared Mileage Printout (End-of-Year).pdf"});
  EXPECT_EQ(lqtest::namesIn(home), std::vector<std::string>{"Acme.LQ8"});
}

// A name as long as the file system allows still leaves room for the temporary file's.
TEST_F(FileUtil, AtomicWriteTakesTheLongestFileName) {
  for (std::size_t length : {200u, 246u, 255u}) {
    const std::string path = lq::childPath(dir, std::string(length - 4, 'n') + ".LQ8");
    lq::WriteFailure why;
    EXPECT_TRUE(lq::writeFileWhole(path, "saved", &why)) << length << ": " << why.what;
    EXPECT_EQ(lq::readWholeFile(path, 100).value_or(""), "saved") << length;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(FileUtil, WriteIntoMissingFolderFails) {
  lq::WriteFailure why;
  EXPECT_FALSE(lq::writeFileWhole(lq::childPath(dir, "nope/book.LQ8"), "x", &why));
  EXPECT_EQ(why.code, ENOENT);
  EXPECT_FALSE(why.what.empty());
}

TEST_F(FileUtil, ReadsRespectTheirLimits) {
  std::string path = lq::childPath(dir, "data");
  ASSERT_TRUE(lq::writeFileWhole(path, "0123456789"));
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

// A file read a block at a time gives the lines its whole text gives, wherever a break falls: a CR
// at the end of one block and its LF at the start of the next are one break, not an empty line.
// No more of it than asked is read: a file that runs past that fails, however its lines end.
TEST(Lines, AFileReadBlockByBlockGivesTheLinesOfItsWholeText) {
  lqtest::TempFolder folder;
  const std::string path = folder.path() + "/lines.txt";
  constexpr std::size_t block = lq::LineReader::kBlockSize;
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"CRLF across two blocks", std::string(block - 1, 'a') + "\r\nb\r\nc"},
      {"CR ending the first block, a line after it", std::string(block - 1, 'a') + "\rb\n"},
      {"LF beginning the second block", std::string(block, 'a') + "\n\nb"},
      {"a line of three blocks", "706\n" + std::string(3 * block, 'x') + "\r\n\r\n"},
      {"CR alone at the very end", "a\r"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(path, std::ios::binary) << c.text;
    for (std::uint64_t limit : {std::uint64_t{c.text.size()}, std::uint64_t{c.text.size()} + 1}) {
      lq::LineReader file = lq::LineReader::ofFile(path, limit);
      ASSERT_TRUE(file.isOpen());
      EXPECT_EQ(file.size(), c.text.size());
      for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> read;
        while (const auto line = file.next()) read.emplace_back(*line);
        EXPECT_FALSE(file.failed());
        EXPECT_EQ(read, lq::splitLines(c.text)) << "pass " << pass;
        ASSERT_TRUE(file.rewind());
      }
    }
    if (c.text.empty()) continue;
    lq::LineReader past = lq::LineReader::ofFile(path, c.text.size() - 1);
    while (past.next()) {
    }
    EXPECT_TRUE(past.failed());
    EXPECT_FALSE(past.next().has_value());
  }
  EXPECT_FALSE(lq::LineReader::ofFile(folder.path(), 100).isOpen());  // a folder is no file to read

  // A line longer than the longest asked for is given cut one byte past it, and the next one whole.
  std::ofstream(path, std::ios::binary) << "ab\n" << std::string(3 * block, 'x') << "\r\nc";
  lq::LineReader cut = lq::LineReader::ofFile(path, 4 * block, 10);
  std::vector<std::string> read;
  while (const auto line = cut.next()) read.emplace_back(*line);
  EXPECT_EQ(read, (std::vector<std::string>{"ab", std::string(11, 'x'), "c"}));
}

TEST(Folders, PreferencesFollowXdgConfigHome) {
  lqtest::TempFolder folder;
  const std::string& d = folder.path();
  const lqtest::ScopedVariable config("XDG_CONFIG_HOME", (d + "/cfg").c_str());
  EXPECT_EQ(lq::preferencesFolder(), d + "/cfg");
  EXPECT_TRUE(lq::isDirectory(d + "/cfg"));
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

// Without a home folder in the environment (none, or a relative one) the user's own comes from the
// password database, for the journals and the preferences alike: never a folder all users share.
TEST(Folders, WithoutHomeTheUsersOwnFromThePasswordDatabaseServes) {
  const lqtest::ScopedVariable state("XDG_STATE_HOME", nullptr), config("XDG_CONFIG_HOME", nullptr);
  const struct passwd* me = ::getpwuid(::geteuid());
  ASSERT_NE(me, nullptr);
  const std::string home = me->pw_dir;
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    SCOPED_TRACE(value ? value : "unset");
    const lqtest::ScopedVariable noHome("HOME", value);
    EXPECT_EQ(lq::homeFolder(), home);
    EXPECT_EQ(lq::journalFolder(), home + "/.local/state/leafquillpro");
    EXPECT_EQ(lq::xdgBaseFolder("XDG_CONFIG_HOME", ".config"), home + "/.config");
  }
}

}  // namespace
