#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FileForwardingSteps.h"
#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "support/LiveAllocations.h"
#include "support/OrdinaryUser.h"
#include "support/StateFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::size_t openDescriptors() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

void putFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The system's steps, except that the folder given takes no new file, as a folder the user may not
// write in takes none: its files are written in place. The superuser writes anywhere.
class NoNewFileIn : public lq::ForwardingFileSteps {
 public:
  explicit NoNewFileIn(const std::string& folder) : folder_(lq::canonicalPath(folder)) {}
  int create(int folder, const std::string& name, std::string& tempName) override {
    if (lq::parentFolder(lq::pathIn(folder, name)) != folder_) return next_.create(folder, name, tempName);
    errno = EACCES;
    return -1;
  }

 private:
  std::string folder_;
  lq::UseFileSteps use_{*this};
};

// Out of memory at whichever allocation a write or a read makes, the step gives up with every
// descriptor and folder handle it opened closed, nothing of its own left beside the file, and the
// file whole: its old image or its new one. Both roads of the writer are taken, the one in place
// also settling a journal an interrupted write left.
TEST(FileWriter, AThrowAtAnyAllocationLeavesNoDescriptorOpenAndTheFileWhole) {
  if (!lqtest::countsNewBytes()) GTEST_SKIP() << "the sanitizer keeps the heap, so no allocation can be failed";
  lqtest::TempFolder folder;
  lqtest::StateFolder state;
  const std::string path = folder.file("book.LQ8");
  const std::string kOld(20000, 'o'), kNew(30000, 'n');
  const struct {
    const char* what;
    std::function<void()> before;  // what stands there when the step begins, beside the old file
    std::function<bool()> step;
    bool whole;  // whether the file is one of its two images whenever the step stops
  } cases[] = {
      {"a new file put in place", [] {}, [&] { return lq::writeFileWhole(path, kNew); }, true},
      {"a write in place", [] {},
       [&] {
         NoNewFileIn noNewFile(folder.path());
         return lq::writeFileWhole(path, kNew);
       },
       true},
      {"a write in place settling an interrupted one",
       [&] {
         putFile(path, kNew.substr(0, 5000) + kOld.substr(5000));
         lqtest::putJournal(path, lq::journalBytes(lqtest::journalFor(path, kOld, kNew)));
       },
       [&] {
         NoNewFileIn noNewFile(folder.path());
         return lq::writeFileWhole(path, kNew);
       },
       false},
      {"a whole read", [] {}, [&] { return lq::readWholeFile(path, 1 << 20) == kOld; }, true},
      {"a read line by line", [] {},
       [&] {
         lq::LineReader lines = lq::LineReader::ofFile(path, 1 << 20);
         return lines.next().has_value();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (long long n = 0;; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n));
      putFile(path, kOld);
      c.before();
      const std::size_t open = openDescriptors();
      bool threw = false;
      {
        lqtest::FailNewAfter failing(n);
        try {
          EXPECT_TRUE(c.step());
        } catch (const std::bad_alloc&) {
          threw = true;
        }
        EXPECT_EQ(threw, failing.failed());
      }
      EXPECT_EQ(openDescriptors(), open);
      EXPECT_EQ(lqtest::namesIn(folder.path()), std::vector<std::string>{"book.LQ8"});
      const std::string now = lq::readWholeFile(path, 1 << 20).value_or("");
      if (c.whole) {
        EXPECT_TRUE(now == kOld || now == kNew);
      }
      for (const std::string& name : state.journals()) fs::remove(lq::childPath(lq::journalFolder(), name));
      if (!threw || testing::Test::HasFailure()) break;
    }
  }
}

// What stands at a name, not following a link: its type bits and inode, or nothing.
struct Standing {
  mode_t type = 0;
  ino_t inode = 0;
  bool operator==(const Standing&) const = default;
};
Standing standingAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return {st.st_mode & S_IFMT, st.st_ino};
}
mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
uid_t ownerOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

// The umask a new file's mode is reckoned under, while the object lives.
class Umask {
 public:
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }

 private:
  mode_t before_;
};

// A socket bound at path, open while the object lives.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::bind(fd_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) fd_.reset();
  }
  bool bound() const { return static_cast<bool>(fd_); }

 private:
  lq::UniqueFd fd_;
};

// The one writer, with each new file's mode, over whatever can stand at a name: a regular file
// (the user's own keeps its mode; another user's is replaced by a file of the user's with a new
// file's mode, its own inode untouched), none (a new file's mode), a pipe, a socket, a device or a
// folder (refused before a byte is written, named, and left as they are, by name and through the
// user's own link), and a link of the user's own (followed) or of another user's in a folder others
// may write in, sticky or not (not followed, whatever the kernel's own setting).
TEST(FileWriter, WritesOnlyOverARegularFileAndGivesTheBooksTheUsersAloneMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "the targets of other users are made as the superuser";
  const Umask umask022(022);
  const std::string kOld = "the old bytes", kNew = "the new bytes";
  constexpr uid_t kOther = lqtest::kNobody;
  enum class Outcome { Written, NotAFile, LinkRefused };
  struct Row {
    const char* what;
    // Makes what stands at "target" in the folder (whose mode it may set); the file a write through
    // a link reaches, when that is another name, it names in *reached.
    std::function<bool(const std::string& folder, std::string* reached)> make;
    Outcome outcome;
    mode_t kind = 0;      // NotAFile: what is there
    mode_t keptMode = 0;  // Written: the mode kept, where one is (else a new file's)
    bool replacesAnother = false;
  };
  auto fileAt = [&](const std::string& path, mode_t mode, uid_t owner) {
    putFile(path, kOld);
    return ::chmod(path.c_str(), mode) == 0 && ::chown(path.c_str(), owner, owner) == 0;
  };
  // Another user's link to a file of the user's, in the folder given that mode.
  auto strangersLinkIn = [&](mode_t folderMode) {
    return [&, folderMode](const std::string& f, std::string* reached) {
      *reached = lq::childPath(f, "important.txt");
      return fileAt(*reached, 0600, 0) && ::chmod(f.c_str(), folderMode) == 0 &&
             lqtest::plantStrangersLink(*reached, lq::childPath(f, "target"));
    };
  };
  const Row rows[] = {
      {"the user's own file, mode 0640",
       [&](const std::string& f, std::string*) { return fileAt(lq::childPath(f, "target"), 0640, 0); },
       Outcome::Written, 0, 0640},
      {"no file", [](const std::string&, std::string*) { return true; }, Outcome::Written},
      {"a named pipe",
       [](const std::string& f, std::string*) { return ::mkfifo(lq::childPath(f, "target").c_str(), 0666) == 0; },
       Outcome::NotAFile, S_IFIFO},
      {"a character device",
       [](const std::string& f, std::string*) {
         return ::mknod(lq::childPath(f, "target").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
       },
       Outcome::NotAFile, S_IFCHR},
      {"a folder",
       [](const std::string& f, std::string*) { return ::mkdir(lq::childPath(f, "target").c_str(), 0755) == 0; },
       Outcome::NotAFile, S_IFDIR},
      {"the user's own link to a named pipe",
       [](const std::string& f, std::string* reached) {
         *reached = lq::childPath(f, "pipe");
         return ::mkfifo(reached->c_str(), 0666) == 0 && ::symlink("pipe", lq::childPath(f, "target").c_str()) == 0;
       },
       Outcome::NotAFile, S_IFIFO},
      {"the user's own link to a file",
       [&](const std::string& f, std::string* reached) {
         *reached = lq::childPath(f, "real");
         return fileAt(*reached, 0640, 0) && ::symlink("real", lq::childPath(f, "target").c_str()) == 0;
       },
       Outcome::Written, 0, 0640},
      {"another user's link in a sticky folder every user may write in", strangersLinkIn(01777), Outcome::LinkRefused},
      {"another user's link in the superuser's folder its group may write in, not sticky", strangersLinkIn(0775),
       Outcome::LinkRefused},
      {"another user's file anyone may write in",
       [&](const std::string& f, std::string*) { return fileAt(lq::childPath(f, "target"), 0666, kOther); },
       Outcome::Written, 0, 0, true},
  };
  for (const lq::NewFileMode mode : {lq::NewFileMode::Books, lq::NewFileMode::Ordinary}) {
    const bool books = mode == lq::NewFileMode::Books;
    const mode_t newFileMode = books ? 0600 : 0644;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (books ? ", the books" : ", an ordinary file"));
      lqtest::TempFolder folder;
      const std::string target = folder.file("target");
      std::string reached;
      ASSERT_TRUE(row.make(folder.path(), &reached)) << std::strerror(errno);
      std::vector<std::string> names = lqtest::namesIn(folder.path());
      if (row.outcome == Outcome::Written && std::find(names.begin(), names.end(), "target") == names.end()) {
        names.push_back("target");
        std::sort(names.begin(), names.end());
      }
      const Standing before = standingAt(target);
      const Standing reachedBefore = reached.empty() ? Standing{} : standingAt(reached);
      // Another user's file stays readable to them through what they hold open.
      const lq::UniqueFd theirs(row.replacesAnother ? ::open(target.c_str(), O_RDONLY) : -1);
      lq::WriteOptions options;
      options.mode = mode;
      lq::WriteFailure why;
      const bool written = lq::writeFile(target, kNew, options, &why);
      EXPECT_EQ(written, row.outcome == Outcome::Written) << why.what;
      EXPECT_EQ(lqtest::namesIn(folder.path()), names) << "no temporary is left, nothing else made";
      const std::string file = reached.empty() ? target : reached;
      switch (row.outcome) {
        case Outcome::Written:
          EXPECT_EQ(lq::readWholeFile(file, 100).value_or(""), kNew);
          EXPECT_EQ(modeOf(file), row.keptMode != 0 ? row.keptMode : newFileMode);
          EXPECT_EQ(ownerOf(file), ::geteuid());
          EXPECT_EQ(standingAt(target).type, before.type == 0 ? S_IFREG : before.type) << "a link stays a link";
          if (row.replacesAnother) {
            EXPECT_EQ(lq::readUpTo(theirs.get(), 100).value_or(""), kOld) << "their own file is not written into";
          }
          break;
        case Outcome::NotAFile:
          EXPECT_EQ(why.target, lq::TargetTrouble::NotAFile);
          EXPECT_EQ(why.kind, row.kind);
          EXPECT_EQ(why.linkedTo, reached);
          EXPECT_EQ(standingAt(target), before);
          EXPECT_EQ(standingAt(file), reachedBefore.type ? reachedBefore : before);
          break;
        case Outcome::LinkRefused:
          EXPECT_EQ(why.link, target);
          EXPECT_EQ(why.owner, std::optional<std::uint32_t>(kOther));
          EXPECT_EQ(standingAt(target), before);
          EXPECT_EQ(lq::readWholeFile(reached, 100).value_or(""), kOld);
          break;
      }
    }
  }
}

// A socket at the name is refused and left as it is, as a pipe is.
TEST(FileWriter, ASocketAtTheNameIsLeftAsItIs) {
  lqtest::TempFolder folder;
  const std::string target = folder.file("target");
  const BoundSocket socket(target);
  ASSERT_TRUE(socket.bound()) << std::strerror(errno);
  const Standing before = standingAt(target);
  for (const lq::NewFileMode mode : {lq::NewFileMode::Books, lq::NewFileMode::Ordinary}) {
    lq::WriteOptions options;
    options.mode = mode;
    lq::WriteFailure why;
    EXPECT_FALSE(lq::writeFile(target, "bytes", options, &why));
    EXPECT_EQ(why.target, lq::TargetTrouble::NotAFile);
    EXPECT_EQ(why.kind, static_cast<std::uint32_t>(S_IFSOCK));
    EXPECT_EQ(standingAt(target), before);
    EXPECT_EQ(lqtest::namesIn(folder.path()), std::vector<std::string>{"target"});
  }
}

// File steps that, at one step of a write in place, put another user's link to a file of the user's
// at the document's name, as another user may in a folder every user may write in.
class SwappingSteps : public lq::ForwardingFileSteps {
 public:
  enum class At { NewFile, OpenInPlace, JournalWrite };
  SwappingSteps(At at, std::string document, std::string important)
      : at_(at), document_(std::move(document)), important_(std::move(important)) {}
  int create(int folder, const std::string& name, std::string& tempName) override {
    if (lq::parentFolder(lq::pathIn(folder, name)) != lq::parentFolder(document_))
      return next_.create(folder, name, tempName);
    if (at_ == At::NewFile) swap();
    errno = EACCES;
    return -1;
  }
  int openInPlace(int folder, const std::string& name) override {
    const int fd = next_.openInPlace(folder, name);
    if (at_ == At::OpenInPlace) swap();
    return fd;
  }
  bool write(int fd, std::string_view bytes) override {
    // The first write of a save in place is its journal's.
    if (at_ == At::JournalWrite) swap();
    return next_.write(fd, bytes);
  }

 private:
  void swap() {
    if (std::exchange(swapped_, true)) return;
    const std::string link = document_ + ".planted";
    if (::symlink(important_.c_str(), link.c_str()) != 0 ||
        ::lchown(link.c_str(), lqtest::kNobody, lqtest::kNobody) != 0 || ::rename(link.c_str(), document_.c_str()) != 0)
      ADD_FAILURE() << "the link could not be planted: " << std::strerror(errno);
  }
  At at_;
  std::string document_, important_;
  bool swapped_ = false;
  lq::UseFileSteps use_{*this};
};

// A document of the user's in a sticky folder every user may write in, whose folder takes no new
// file of theirs, is written in place; another user who puts a link to a file of the user's at the
// document's name while the save is at work (before the document is opened, just after, or while
// its journal is written) has the save abandoned: the file the link points to is untouched, the
// link is left as it is, and no journal is left.
TEST(FileWriter, ALinkSwappedInWhileASaveInPlaceIsAtWorkIsNeverWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's link is made as the superuser";
  lqtest::StateFolder state;
  lqtest::TempFolder home, shared;
  ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
  const std::string document = lq::canonicalPath(shared.file("books.LQ8"));
  const std::string important = home.file("important.txt");
  const std::string kImportant = "what no save may touch";
  for (const auto at : {SwappingSteps::At::NewFile, SwappingSteps::At::OpenInPlace, SwappingSteps::At::JournalWrite}) {
    SCOPED_TRACE(static_cast<int>(at));
    ::unlink(document.c_str());
    putFile(document, "the old books");
    putFile(important, kImportant);
    lq::WriteFailure why;
    bool written = false;
    {
      SwappingSteps swapping(at, document, important);
      lq::WriteOptions options;
      options.mode = lq::NewFileMode::Books;
      written = lq::writeFile(document, "the new books", options, &why);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(why.target, lq::TargetTrouble::Swapped) << why.what;
    EXPECT_EQ(lq::readWholeFile(important, 100).value_or(""), kImportant);
    EXPECT_EQ(standingAt(document).type, static_cast<mode_t>(S_IFLNK));
    EXPECT_TRUE(state.journals().empty());
  }
}

// The written file can stay open for a lock keyed by its identity: the descriptor kept is the file
// at the name, on both roads (in place, it is the same file throughout).
TEST(FileWriter, TheWrittenFileStaysOpenOnBothRoads) {
  lqtest::TempFolder folder;
  lqtest::StateFolder state;
  const std::string path = folder.file("book.LQ8");
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "a new file");
    putFile(path, "old");
    std::optional<NoNewFileIn> noNewFile;
    if (inPlace) noNewFile.emplace(folder.path());
    lq::UniqueFd kept;
    lq::WriteOptions options;
    options.mode = lq::NewFileMode::Books;
    options.keepOpen = &kept;
    ASSERT_TRUE(lq::writeFile(path, "new", options));
    ASSERT_TRUE(kept);
    struct stat held {};
    struct stat named {};
    ASSERT_EQ(::fstat(kept.get(), &held), 0);
    ASSERT_EQ(::stat(path.c_str(), &named), 0);
    EXPECT_EQ(held.st_ino, named.st_ino);
    EXPECT_EQ(lq::readWholeOpenFile(kept.get(), 100).value_or(""), "new");
  }
}

// The Mac type and creator codes go onto the written file through its descriptor, never by its
// name: another account that swaps the name for a link to a file of the user's as soon as the new
// file is in place (in a folder both may write in) gets no codes set on that file, on every road a
// write takes (a new file unnamed or named until it is in place, or the file written in place,
// whose codes are set before the swap can be noticed).
TEST(FileWriter, TypeAndCreatorGoOnTheWrittenFileThroughItsDescriptor) {
  // Once the written file is in place (or written over), the name is given to a link to victim,
  // the file kept aside as moved.
  class SwapAfterWrite : public lq::ForwardingFileSteps {
   public:
    SwapAfterWrite(std::string target, std::string victim)
        : target_(std::move(target)), canonical_(lq::canonicalPath(target_)), victim_(std::move(victim)) {}
    bool giveName(int folder, int fd, const std::string& tempName, const std::string& name) override {
      const bool renamed = next_.giveName(folder, fd, tempName, name);
      if (renamed && lq::pathIn(folder, name) == canonical_) swap();
      return renamed;
    }
    bool sync(int fd) override {
      const bool synced = next_.sync(fd);
      if (fd == inPlace_) swap();
      return synced;
    }
    int openInPlace(int folder, const std::string& name) override { return inPlace_ = next_.openInPlace(folder, name); }
    std::string moved() const { return target_ + ".moved"; }

   private:
    void swap() {
      if (::rename(target_.c_str(), moved().c_str()) != 0 || ::symlink(victim_.c_str(), target_.c_str()) != 0)
        ADD_FAILURE() << "the name could not be swapped: " << std::strerror(errno);
    }
    std::string target_, canonical_, victim_;
    int inPlace_ = -1;
  };
  auto codeOf = [](const std::string& path, const char* attribute) {
    std::string value(16, '\0');
    const ssize_t n = ::lgetxattr(path.c_str(), attribute, value.data(), value.size());
    value.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return value;
  };
  lqtest::TempFolder folder;
  lqtest::StateFolder state;
  lqtest::makeJournalFolder();
  const std::string target = folder.file("books.LQ8"), victim = folder.file("victim.txt");
  lq::NamedFileSteps named;
  for (const char* road : {"unnamed", "named", "in place"}) {
    SCOPED_TRACE(road);
    fs::remove(target + ".moved");
    fs::remove(target);
    putFile(victim, "the user's own");
    putFile(target, "old");
    std::optional<lq::UseFileSteps> useNamed;
    if (std::string_view(road) == "named") useNamed.emplace(named);
    std::optional<NoNewFileIn> noNewFile;
    if (std::string_view(road) == "in place") noNewFile.emplace(folder.path());
    SwapAfterWrite swapping(target, victim);
    const lq::UseFileSteps use(swapping);
    lq::WriteOptions options;
    options.macType = "LQD8";
    options.macCreator = "L8qv";
    lq::WriteFailure why;
    ASSERT_TRUE(lq::writeFile(target, "new", options, &why)) << why.what;
    if (codeOf(swapping.moved(), "user.mac.type").empty()) GTEST_SKIP() << "the file system keeps no user attributes";
    EXPECT_EQ(codeOf(swapping.moved(), "user.mac.type"), "LQD8");
    EXPECT_EQ(codeOf(swapping.moved(), "user.mac.creator"), "L8qv");
    EXPECT_EQ(codeOf(victim, "user.mac.type"), "");
    EXPECT_EQ(codeOf(victim, "user.mac.creator"), "");
    EXPECT_EQ(lq::readWholeFile(swapping.moved(), 100).value_or(""), "new");
  }
}

}  // namespace
