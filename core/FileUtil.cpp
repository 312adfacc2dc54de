#include "core/FileUtil.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <utility>

#include "core/FileJournal.h"

namespace lq {
namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Where a write goes, its name looked up once: the folder open, the name in it and what stood
// there. Every later step works through the folder's descriptor.
struct Target {
  UniqueFd folder;         // for reading where it may be read, else only to work in (O_PATH)
  std::string folderPath;  // as the system tells it: for messages and the journal's name only
  std::string name;
  std::optional<struct stat> old;  // what stood at the name (a link itself, never followed)
  bool linked = false;             // a link led to the name
  std::string path() const { return childPath(folderPath, name); }
};

// The target of a write, with the final symbolic links followed, even to a file not there yet:
// renaming over the link itself would replace the link and leave the document it points to as it
// was. The system follows the links on the way to the file's folder under its own rules; the last
// one the program follows itself, each only where mayFollowLink lets it, so that a link another
// user put in a shared folder never aims a write at a file of the user's. Each link is judged and
// read through one descriptor of the link itself, so what is judged is what is followed, and a
// relative one is read from its own folder's descriptor. Nothing, with *failure saying why (and
// naming the link and its owner for one not followed), when the folder cannot be opened, a link
// may not be followed, or they go round in a loop.
std::optional<Target> resolveTarget(const std::string& path, WriteFailure* failure) {
  Target t;
  std::string p = path;
  UniqueFd linkFolder;  // the folder of the last link followed, which a relative target starts from
  for (int hops = 0; hops < 40; ++hops) {
    t.name = fileName(p);
    if (t.name.empty() || t.name == "." || t.name == "..") {
      errno = EISDIR;
      failWith(failure, "no file name");
      return std::nullopt;
    }
    const std::string folderName = parentFolder(p);
    const int from = linkFolder && p.front() != '/' ? linkFolder.get() : AT_FDCWD;
    t.folder.reset(::openat(from, folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!t.folder) t.folder.reset(::openat(from, folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!t.folder) {
      failWith(failure, "cannot open the folder");
      return std::nullopt;
    }
    const UniqueFd at(::openat(t.folder.get(), t.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!at && errno != ENOENT) {
      failWith(failure, "cannot look at the file");
      return std::nullopt;
    }
    if (at && ::fstat(at.get(), &st) != 0) {
      failWith(failure, "cannot look at the file");
      return std::nullopt;
    }
    if (at && S_ISLNK(st.st_mode)) {
      struct stat folderStat {};
      if (::fstat(t.folder.get(), &folderStat) != 0) {
        failWith(failure, "cannot look at the folder of a symbolic link");
        return std::nullopt;
      }
      if (!mayFollowLink(folderStat, st)) {
        errno = EACCES;
        failWith(failure, "a symbolic link of another account's is not followed");
        if (failure) {
          failure->link = p;
          failure->owner = st.st_uid;
        }
        return std::nullopt;
      }
      std::string target(PATH_MAX, '\0');
      const ssize_t n = ::readlinkat(at.get(), "", target.data(), target.size());
      if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
        if (n >= 0) errno = ENAMETOOLONG;
        failWith(failure, "cannot read a symbolic link");
        return std::nullopt;
      }
      target.resize(static_cast<std::size_t>(n));
      p = std::move(target);
      linkFolder = std::move(t.folder);
      t.linked = true;
      continue;
    }
    if (at) t.old = st;
    t.folderPath = pathOfDescriptor(t.folder.get());
    if (t.folderPath.empty()) t.folderPath = folderName;
    return t;
  }
  errno = ELOOP;
  failWith(failure, "cannot follow the symbolic links");
  return std::nullopt;
}

// Marks a failure as what stood at the target's name (kind its type bits), which is left as it is.
// Always false.
bool markTarget(WriteFailure* failure, TargetTrouble trouble, const Target& t, mode_t kind) {
  if (failure) {
    failure->target = trouble;
    failure->kind = kind & S_IFMT;
    if (t.linked) failure->linkedTo = t.path();
  }
  return false;
}

// Removes what a failed step left in folder, keeping errno as the step set it.
void unlinkKeepingErrno(int folder, const std::string& name) {
  const int err = errno;
  ::unlinkat(folder, name.c_str(), 0);
  errno = err;
}

FileSteps systemSteps;
FileSteps* currentSteps = &systemSteps;

constexpr std::size_t kSuffixLength = 6;  // as mkstemp makes it
constexpr char kSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

constexpr std::string_view kTemporaryMark = ".saving-";

// The temporary name adds to the file's own, which may already be as long as a name can be: the
// name is cut to 200 bytes, between two characters, as a file system that keeps names in UTF-16
// (exFAT, vfat) refuses a name that ends in part of one. A byte 10xxxxxx continues a character.
std::string temporaryPrefix(const std::string& name) {
  std::size_t cut = std::min<std::size_t>(name.size(), 200);
  for (int back = 0; back < 3 && cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80;
       ++back)
    --cut;
  return "." + name.substr(0, cut) + std::string(kTemporaryMark);
}

std::string randomSuffix() {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kSuffixChars - 2);
  std::string s(kSuffixLength, 'X');
  for (char& c : s) c = kSuffixChars[pick(random)];
  return s;
}

// A new file is locked from its creation until it is in place, so that another writer cleaning
// up after an interrupted write never takes a file still being written. The lock goes with the
// process, whatever ends it. False only when someone else holds the file; a file system that
// keeps no locks leaves the file unlocked.
bool lockNewFile(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

int createNamed(int folder, const std::string& name, std::string& tempName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = temporaryPrefix(name) + randomSuffix();
    UniqueFd fd(::openat(folder, tempName.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC, 0600));
    if (!fd && errno == EEXIST) continue;
    if (!fd) break;
    // Between its creation and the lock, another writer's clean-up may have taken it: make another.
    struct stat st {};
    if (lockNewFile(fd.get()) && ::fstat(fd.get(), &st) == 0 && st.st_nlink > 0) return fd.release();
    errno = EBUSY;
  }
  tempName.clear();
  return -1;
}

// Whether a name is one the writer gives its temporary files, whatever their target.
bool isSavingTemporary(std::string_view candidate) {
  if (candidate.size() < 2 + kTemporaryMark.size() + kSuffixLength || candidate.front() != '.') return false;
  const std::size_t mark = candidate.size() - kSuffixLength - kTemporaryMark.size();
  return candidate.substr(mark, kTemporaryMark.size()) == kTemporaryMark &&
         candidate.find_first_not_of(kSuffixChars, mark + kTemporaryMark.size()) == std::string_view::npos;
}

// Removes what interrupted writes left in folder, whatever file they were writing (a backup's name
// changes with each backup, so a leftover may never be written again): only files with this
// writer's temporary names, owned by this user, and not held by a writer still at work, which keeps
// its file locked from its creation until it is in place.
void removeStaleTemporaries(int folder) {
  std::vector<std::string> found;
  {
    // A descriptor of its own, which the folder's reading takes over.
    UniqueFd listed(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const UniqueDir d{listed ? ::fdopendir(listed.get()) : nullptr};
    if (d) {
      listed.release();
      while (const dirent* entry = ::readdir(d.get()))
        if (isSavingTemporary(entry->d_name)) found.emplace_back(entry->d_name);
    }
  }
  for (const std::string& stale : found) {
    UniqueFd fd(::openat(folder, stale.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) fd.reset(::openat(folder, stale.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.get(), &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, stale.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, held)) {
      ::unlinkat(folder, stale.c_str(), 0);
    }
  }
}

// Gives the new file the permission bits and group of the user's own file it replaces; any other
// target (none, or another user's file) gets a new file's mode, and stays the user's.
void giveMode(int fd, const std::optional<struct stat>& old, NewFileMode mode) {
  mode_t bits = 0600;
  if (old && old->st_uid == ::geteuid()) {
    bits = old->st_mode & 07777;
    struct stat mine {};
    if (::fstat(fd, &mine) == 0 && mine.st_gid != old->st_gid && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid)) {
      // Anyone may pass a file to a group they belong to; a group the user is not in stays theirs.
    }
  } else if (mode == NewFileMode::Ordinary) {
    const mode_t um = ::umask(0);
    ::umask(um);
    bits = 0666 & ~um;
  }
  ::fchmod(fd, bits);  // after the change of group, which may clear the set-id bits
}

// Opens path for reading only when it is a regular file, without ever waiting on a pipe or a
// device; st describes the file opened.
UniqueFd openRegularFile(const std::string& path, struct stat& st) {
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  // The name may have been given to something else between the look and the open.
  if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) fd.reset();
  return fd;
}

// Reads until maxBytes or the end of the file, from offset when one is given (leaving where the
// descriptor stands as it was), else from where it stands; how many bytes were read.
std::optional<std::size_t> readInto(int fd, void* dest, std::size_t maxBytes, std::optional<off_t> offset = {}) {
  std::size_t done = 0;
  while (done < maxBytes) {
    char* to = static_cast<char*>(dest) + done;
    ssize_t n =
        offset ? ::pread(fd, to, maxBytes - done, *offset + static_cast<off_t>(done)) : ::read(fd, to, maxBytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// Flushes the names of the folder open as folder to the disk, through a descriptor that may be
// synced when the folder's own (open only to work in) may not.
bool syncOpenFolder(FileSteps& steps, int folder) {
  const UniqueFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir && steps.sync(dir.get());
}

// Writes bytes to the new file fd (named tmp in the target's folder when it has a name), fsyncs
// it, puts it in the place of the target unless something other than a file stands there now, and fsyncs the folder. On
// success fd is still open, and so still locked; on failure it is closed and nothing of it is left. A folder that
// cannot be synced fails the write only where folderMustSync (the file is in place by then, and goes again).
bool finishNewFile(FileSteps& steps, const Target& t, UniqueFd& fd, const std::string& tmp, std::string_view bytes,
                   WriteFailure* failure, bool folderMustSync, const std::function<void(int)>& beforePlacing) {
  const int folder = t.folder.get();
  auto abandon = [&](const char* what, const std::string& left) {
    failWith(failure, what);
    fd.reset();
    if (!left.empty()) unlinkKeepingErrno(folder, left);
    return false;
  };
  try {
    if (!steps.write(fd.get(), bytes)) return abandon("write failed", tmp);
    if (!steps.sync(fd.get())) return abandon("fsync failed", tmp);
    // What stands at the name is looked at once more just before it is replaced: a pipe, device or
    // link put there since is left as it is.
    if (struct stat now{}; ::fstatat(folder, t.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(now.st_mode)) {
      errno = EEXIST;
      abandon("something else was put in the file's place", tmp);
      return markTarget(failure, TargetTrouble::Swapped, t, now.st_mode);
    }
    if (beforePlacing) beforePlacing(fd.get());
    if (!steps.giveName(folder, fd.get(), tmp, t.name)) return abandon("rename failed", tmp);
    if (!syncOpenFolder(steps, folder) && folderMustSync) return abandon("cannot sync the folder", t.name);
  } catch (...) {
    // A step that throws (out of memory) leaves no temporary behind either; the file closes with fd.
    if (!tmp.empty()) unlinkKeepingErrno(folder, tmp);
    throw;
  }
  return true;
}

// The journal of an in-place write of newImage over the open file fd, known by the canonical path
// file: its head, the file's bytes read straight after it (oldImage views them), sealed. False,
// with errno saying why, when the file cannot be read whole.
bool readIntoJournal(int fd, const std::string& file, std::string_view newImage, std::string& journal,
                     std::string_view& oldImage) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > kLargestJournalledFile) {
    errno = EFBIG;
    return false;
  }
  journal = journalHead(file, identityOf(st), imageDigest(newImage, size), size);
  const std::size_t imageAt = journal.size();
  journal.reserve(imageAt + size + sizeof(std::uint64_t));  // the seal's room: oldImage stays valid
  journal.resize(imageAt + size);
  const auto read = readInto(fd, journal.data() + imageAt, static_cast<std::size_t>(size), 0);
  // A file that changed length while it was read is no image to go back to.
  if (!read) return false;
  if (*read != size) {
    errno = EAGAIN;
    return false;
  }
  oldImage = std::string_view(journal).substr(imageAt);
  sealJournal(journal);
  return true;
}

// Makes folder and those above it that are missing, each the user's alone and its name synced into
// its parent, so that a journal in it is found again after a crash. False, with errno saying why.
bool makeFolders(FileSteps& steps, const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return true;  // what it is, journalFolderTrouble() says
  if (errno != ENOENT) return false;
  const std::string parent = parentFolder(folder);
  if (parent == folder || !makeFolders(steps, parent)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return syncFolder(steps, parent);
}

// Marks a failure as the journal's (the file untouched) and in which folder. Always false.
bool markJournal(WriteFailure* failure, JournalTrouble trouble, const std::string& folder) {
  if (failure) {
    failure->journal = trouble;
    failure->journalFolder = folder;
  }
  return false;
}
bool journalFails(WriteFailure* failure, JournalTrouble trouble, const std::string& folder, const char* what) {
  failWith(failure, what);
  return markJournal(failure, trouble, folder);
}

// For a journal folder that could not be made or is no folder, where the way to it stops, in
// *failure: the folder itself, or the nearest path above it that is there, when what stands there
// is no folder (journalFolder names it, kind says what it is); else the nearest folder above it,
// which the missing one could not be made in (journalFolder names it, owner says whose it is).
// Where nothing can be learnt, failure stays as it is.
void noteWhereTheWayStops(WriteFailure* failure, const std::string& folder) {
  if (!failure) return;
  const int err = errno;
  std::string at = folder;
  struct stat st {};
  while (::stat(at.c_str(), &st) != 0) {
    if ((errno != ENOENT && errno != ENOTDIR) || parentFolder(at) == at) {
      errno = err;
      return;
    }
    at = parentFolder(at);
  }
  failure->journalFolder = at;
  if (S_ISDIR(st.st_mode)) {
    if (at != folder) failure->owner = st.st_uid;
  } else {
    failure->kind = st.st_mode & S_IFMT;
  }
  errno = err;
}

// Writes the journal (bytes) of an in-place write under its name in the journal folder, fsynced and
// in place with its folder fsynced, and keeps it open (and so locked) in held.
bool writeJournal(FileSteps& steps, const std::string& journal, std::string_view bytes, UniqueFd& held,
                  WriteFailure* failure) {
  if (!writePrivateFile(steps, journal, bytes, failure, &held))
    return markJournal(failure, JournalTrouble::CannotWrite, parentFolder(journal));
  return true;
}

// Whether the file open as fd is still the one at the target's name: another user may have put
// something else there (in a folder others may write in) since it was opened. False, with
// *failure saying so, when it is not.
bool stillAtTheName(const Target& t, int fd, WriteFailure* failure) {
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) != 0) return failWith(failure, "cannot look at the file");
  if (::fstatat(t.folder.get(), t.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, held)) return true;
  errno = EEXIST;
  failWith(failure, "something else was put in the file's place");
  return markTarget(failure, TargetTrouble::Swapped, t, named.st_mode);
}

// The only way to save a file whose folder takes no new one: over its own bytes, under a rollback
// journal of the old ones, and only for the user's own file. The file is opened once, never
// through a link, and everything after (settling an earlier journal, reading the old image,
// writing the new one) goes through that one descriptor; it stays open in *options.keepOpen when given.
bool writeInPlace(FileSteps& steps, const Target& t, std::string_view bytes, const WriteOptions& options,
                  WriteFailure* failure) {
  if (t.old->st_uid != ::geteuid()) {
    // Writing over another user's file would leave them a file they could read the books from.
    errno = EACCES;
    failWith(failure, "another user's file is not written over");
    if (failure) failure->owner = t.old->st_uid;
    return markTarget(failure, TargetTrouble::AnotherUsersFile, t, t.old->st_mode);
  }
  UniqueFd fd(steps.openInPlace(t.folder.get(), t.name));
  if (!fd) {
    if (struct stat now{}; ::fstatat(t.folder.get(), t.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                           (!S_ISREG(now.st_mode) || !sameFile(now, *t.old))) {
      errno = EEXIST;
      failWith(failure, "something else was put in the file's place");
      return markTarget(failure, TargetTrouble::Swapped, t, now.st_mode);
    }
    return failWith(failure, "cannot open the file for writing");
  }
  struct stat held {};
  if (::fstat(fd.get(), &held) != 0) return failWith(failure, "cannot look at the file");
  if (!sameFile(held, *t.old) || held.st_uid != ::geteuid() || !stillAtTheName(t, fd.get(), failure)) {
    errno = EEXIST;
    failWith(failure, "something else was put in the file's place");
    return markTarget(failure, TargetTrouble::Swapped, t, held.st_mode);
  }
  // A journal an earlier interrupted write left holds the file as it was before that write: put
  // back first, or this write's journal would keep the half-written file as the old one.
  const std::string file = t.path();
  const RollbackResult earlier = rollBackInterruptedWrite(steps, file, fd.get());
  if (options.settled) *options.settled = earlier;
  if (earlier.outcome == Rollback::Failed || earlier.outcome == Rollback::Refused) {
    if (failure) *failure = earlier.failure;
    return false;
  }
  const std::string folder = journalFolder();
  if (folder.empty()) {
    errno = ENOENT;
    return journalFails(failure, JournalTrouble::NoHome, folder, "no home folder for the journal");
  }
  if (!makeFolders(steps, folder)) {
    journalFails(failure, JournalTrouble::CannotMake, folder, "cannot make the journal folder");
    noteWhereTheWayStops(failure, folder);
    return false;
  }
  if (const JournalTrouble trouble = journalFolderTrouble(folder); trouble != JournalTrouble::None) {
    journalFails(failure, trouble, folder, "the journal folder may not be used");
    if (trouble == JournalTrouble::CannotMake) noteWhereTheWayStops(failure, folder);
    if (struct stat st{}; failure && trouble != JournalTrouble::CannotMake && ::stat(folder.c_str(), &st) == 0)
      failure->owner = st.st_uid;
    return false;
  }
  if (bytes.size() > kLargestJournalledFile) {
    errno = EFBIG;
    return failWith(failure, "too large to write in place");
  }
  std::string bytesOfJournal;
  std::string_view oldImage;
  if (!readIntoJournal(fd.get(), file, bytes, bytesOfJournal, oldImage))
    return failWith(failure, "cannot read the file to keep its old image");
  // Held until the journal is gone, so that no rollback takes it while the file is written.
  UniqueFd journalHeld;
  const std::string journal = journalPathFor(file);
  if (!writeJournal(steps, journal, bytesOfJournal, journalHeld, failure)) return false;
  // The last look before a byte is written over: the file must still be the one at the name.
  if (!stillAtTheName(t, fd.get(), failure)) {
    removeJournal(steps, journal);
    return false;
  }
  // Once the file is written, a journal that stays is harmless: the file is wholly its new image,
  // and the next look at it removes it.
  if (putImageInPlace(steps, fd.get(), bytes, failure)) {
    removeJournal(steps, journal);
    setMacTypeCreator(fd.get(), options.macType, options.macCreator);
    if (options.keepOpen) *options.keepOpen = std::move(fd);
    return true;
  }
  const int err = errno;
  bool back = putImageInPlace(steps, fd.get(), oldImage, nullptr);
  // Where the old image could not be written back (a disk with no room even for that), the file is
  // read against the journal's: a write that failed before it changed a byte, or whose bytes were
  // all the same, left it whole. Its journal goes only once the file is synced; kept, the next open
  // finds the file wholly the old image and removes it.
  if (back) {
    removeJournal(steps, journal);
  } else if (readWholeOpenFile(fd.get(), oldImage.size()) == oldImage) {
    back = true;
    if (steps.sync(fd.get())) removeJournal(steps, journal);
  }
  if (failure) failure->oldFileKept = back;
  errno = err;
  return false;
}

// The target looked up as the writer takes it: nothing, with *failure saying why, when its folder
// cannot be opened, a final link may not be followed, or something other than a file stands there.
// A pipe would hand the bytes to whoever reads it, a device would take them, and a folder cannot:
// none of them is replaced by a file either.
std::optional<Target> writableTarget(const std::string& path, WriteFailure* failure) {
  std::optional<Target> t = resolveTarget(path, failure);
  if (t && t->old && !S_ISREG(t->old->st_mode)) {
    errno = S_ISDIR(t->old->st_mode) ? EISDIR : EINVAL;
    failWith(failure, "what stands there is no file");
    markTarget(failure, TargetTrouble::NotAFile, *t, t->old->st_mode);
    return std::nullopt;
  }
  return t;
}

// The writer, through the steps given. A private file (a journal, a copy kept aside) is always made
// anew with mode 0600, never written in place, its folder synced or the write failed, and it stays
// locked in options.keepOpen; any other is handed over unlocked.
bool writeThrough(FileSteps& steps, const std::string& path, std::string_view bytes, const WriteOptions& options,
                  WriteFailure* failure, bool privateFile) {
  std::optional<Target> t = writableTarget(path, failure);
  if (!t) return false;
  // A file of the user's with other names (hard links) is written over its own bytes, as a new file
  // would take this name alone and leave the others the old contents (and the old file's locks).
  if (!privateFile && t->old && t->old->st_nlink > 1 && t->old->st_uid == ::geteuid())
    return writeInPlace(steps, *t, bytes, options, failure);
  removeStaleTemporaries(t->folder.get());
  std::string tmp;
  UniqueFd fd(steps.create(t->folder.get(), t->name, tmp));
  if (!fd) {
    // A folder that takes no new file may still hold a file the user may change.
    if ((errno == EACCES || errno == EPERM) && t->old && !privateFile)
      return writeInPlace(steps, *t, bytes, options, failure);
    return failWith(failure, "cannot create a temporary file");
  }
  if (privateFile) {
    giveMode(fd.get(), std::nullopt, NewFileMode::Books);
  } else {
    giveMode(fd.get(), t->old, options.mode);
    setMacTypeCreator(fd.get(), options.macType, options.macCreator);
  }
  // The bytes are on the disk once it returns; the file closing with fd only lets go of the lock.
  if (!finishNewFile(steps, *t, fd, tmp, bytes, failure, privateFile, options.beforePlacing)) return false;
  if (options.keepOpen) {
    if (!privateFile) {
      ::flock(fd.get(), LOCK_UN);
      // A file made unnamed keeps its first name ("#123 (deleted)") in /proc once linked in place, and
      // the open document is followed by its descriptor's name: it is opened once more through its
      // folder, and that descriptor kept while it is still the file written.
      UniqueFd named(
          ::openat(t->folder.get(), t->name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      struct stat a {};
      struct stat b {};
      if (named && ::fstat(named.get(), &a) == 0 && ::fstat(fd.get(), &b) == 0 && sameFile(a, b)) fd = std::move(named);
    }
    *options.keepOpen = std::move(fd);
  }
  return true;
}

}  // namespace

bool mayFollowLink(const struct stat& folder, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return true;
  // Another account's link is never followed, the folder's owner's included: whoever may put a link
  // in a folder may aim it at any file of the user's. The superuser's is the system's own, followed
  // where the kernel's protected-symlinks rule would follow it: in a sticky folder every user may
  // write in, only when the superuser owns the folder too.
  if (link.st_uid != 0) return false;
  const bool sharedSticky = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !sharedSticky || folder.st_uid == 0;
}

std::string pathOfDescriptor(int fd) {
  std::string path(PATH_MAX, '\0');
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path.data(), path.size());
  path.resize(n > 0 && static_cast<std::size_t>(n) < path.size() ? static_cast<std::size_t>(n) : 0);
  return path;
}

std::string pathIn(int folder, const std::string& name) {
  if (folder == AT_FDCWD) return name;
  return childPath(pathOfDescriptor(folder), name);
}

bool failWith(WriteFailure* failure, const char* what) {
  const int code = errno;
  if (failure) {
    failure->code = code;
    failure->what = std::string(what) + ": " + std::strerror(code);
  }
  errno = code;
  return false;
}

std::optional<std::string> readUpTo(int fd, std::size_t maxBytes) {
  std::string data(maxBytes, '\0');
  const auto done = readInto(fd, data.data(), maxBytes);
  if (!done) return std::nullopt;
  data.resize(*done);
  return data;
}

std::optional<std::string> readWholeOpenFile(int fd, std::size_t maxBytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxBytes)
    return std::nullopt;
  std::string data(static_cast<std::size_t>(st.st_size), '\0');
  const auto done = readInto(fd, data.data(), data.size(), 0);
  if (!done || *done != data.size()) return std::nullopt;
  return data;
}

bool writePrivateFile(FileSteps& steps, const std::string& path, std::string_view bytes, WriteFailure* failure,
                      UniqueFd* held) {
  WriteOptions options;
  options.mode = NewFileMode::Books;
  options.keepOpen = held;
  return writeThrough(steps, path, bytes, options, failure, true);
}

bool syncFolder(FileSteps& steps, const std::string& folder) {
  const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir && steps.sync(dir.get());
}

bool makePrivateFolders(const std::string& folder) {
  FileSteps system;
  return makeFolders(system, folder);
}

bool putImageInPlace(FileSteps& steps, int fd, std::string_view image, WriteFailure* failure) {
  const char* failed = nullptr;
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    failed = "cannot go to the start of the file";
  } else if (!steps.write(fd, image)) {
    failed = "write failed";
  } else if (::ftruncate(fd, static_cast<off_t>(image.size())) != 0) {
    failed = "truncate failed";
  } else if (!steps.sync(fd)) {
    failed = "fsync failed";
  }
  if (failed) failWith(failure, failed);
  return failed == nullptr;
}

UniqueFd openInPlaceAt(FileSteps& steps, const std::string& path) {
  const UniqueFd folder(::open(parentFolder(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return {};
  return UniqueFd(steps.openInPlace(folder.get(), fileName(path)));
}

int FileSteps::create(int folder, const std::string& name, std::string& tempName) {
  tempName.clear();
#ifdef O_TMPFILE
  // An unnamed file cannot outlive the process that made it; it gets a name only at the end.
  UniqueFd fd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd && lockNewFile(fd.get())) return fd.release();
#endif
  return createNamed(folder, name, tempName);
}

int NamedFileSteps::create(int folder, const std::string& name, std::string& tempName) {
  return createNamed(folder, name, tempName);
}

int FileSteps::openInPlace(int folder, const std::string& name) {
  // The name itself, with its links followed already: a link put in its place since is not.
  UniqueFd fd(::openat(folder, name.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
  if (!fd) return -1;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  return fd.release();
}

bool FileSteps::write(int fd, std::string_view bytes) { return writeAll(fd, bytes); }

bool FileSteps::sync(int fd) { return ::fsync(fd) == 0; }

bool FileSteps::remove(int folder, const std::string& name) { return ::unlinkat(folder, name.c_str(), 0) == 0; }

bool FileSteps::giveName(int folder, int fd, const std::string& tempName, const std::string& name) {
  if (!tempName.empty()) return ::renameat(folder, tempName.c_str(), folder, name.c_str()) == 0;
  // A link cannot replace a file and a rename needs a name: the unnamed file gets a temporary
  // one for the moment between the two.
  const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
  std::string named;
  for (int attempt = 0; attempt < 100 && named.empty(); ++attempt) {
    std::string candidate = temporaryPrefix(name) + randomSuffix();
    if (::linkat(AT_FDCWD, fdPath.c_str(), folder, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && ::linkat(fd, "", folder, candidate.c_str(), AT_EMPTY_PATH) == 0)) {
      named = std::move(candidate);  // no allocation between the link and what removes it
    } else if (errno != EEXIST) {
      return false;
    }
  }
  if (named.empty()) return false;
  if (::renameat(folder, named.c_str(), folder, name.c_str()) == 0) return true;
  unlinkKeepingErrno(folder, named);
  return false;
}

UseFileSteps::UseFileSteps(FileSteps& steps) : previous_(currentSteps) { currentSteps = &steps; }
UseFileSteps::~UseFileSteps() { currentSteps = previous_; }

bool isSavingTemporaryOf(const std::string& candidate, const std::string& name) {
  const std::string prefix = temporaryPrefix(name);
  if (candidate.size() != prefix.size() + kSuffixLength || candidate.compare(0, prefix.size(), prefix) != 0)
    return false;
  return candidate.find_first_not_of(kSuffixChars, prefix.size()) == std::string::npos;
}

std::string whatItIs(std::uint32_t kind) {
  switch (kind) {
    case S_IFIFO: return "a named pipe (FIFO)";
    case S_IFSOCK: return "a socket";
    case S_IFREG: return "a file";
    case S_IFDIR: return "a folder";
    case S_IFLNK: return "a symbolic link";
    case S_IFCHR:
    case S_IFBLK: return "a device";
    default: return "a special file";
  }
}

bool isDiskFull(int code) { return code == ENOSPC || code == EDQUOT; }

bool writeFile(const std::string& target, std::string_view bytes, const WriteOptions& options, WriteFailure* failure) {
  return writeThrough(*currentSteps, target, bytes, options, failure, false);
}

bool writeFileWhole(const std::string& path, std::string_view bytes, WriteFailure* failure, RollbackResult* settled) {
  WriteOptions options;
  options.settled = settled;
  return writeFile(path, bytes, options, failure);
}

bool lookUpWriteTarget(const std::string& target, WriteFailure* failure) {
  return writableTarget(target, failure).has_value();
}

FileSteps& currentFileSteps() { return *currentSteps; }

std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes) {
  struct stat st {};
  const UniqueFd fd = openRegularFile(path, st);
  if (!fd) return std::nullopt;
  return readUpTo(fd.get(), maxBytes);
}

std::optional<std::size_t> readFilePrefixInto(const std::string& path, std::uint8_t* dest, std::size_t maxBytes,
                                              bool* longer) {
  struct stat st {};
  const UniqueFd fd = openRegularFile(path, st);
  if (!fd) return std::nullopt;
  auto done = readInto(fd.get(), dest, maxBytes);
  if (done && longer) {
    char next = 0;
    const auto more = readInto(fd.get(), &next, 1);
    if (!more) done.reset();
    *longer = more && *more == 1;
  }
  return done;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
  struct stat st {};
  const UniqueFd fd = openRegularFile(path, st);
  if (!fd) return std::nullopt;
  std::optional<std::string> data;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size <= maxBytes) data = readUpTo(fd.get(), static_cast<std::size_t>(size));
  if (!data || data->size() != size) return std::nullopt;
  return data;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string fileName(const std::string& path) {
  auto p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string parentFolder(const std::string& path) {
  auto p = path.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

std::string childPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string canonicalPath(const std::string& path) {
  std::error_code ec;
  auto c = fs::weakly_canonical(path, ec);
  return ec ? path : c.string();
}

void setMacTypeCreator(int fd, const std::string& type, const std::string& creator) {
  // Best effort: file systems without user attributes simply do not keep them.
  if (!type.empty()) ::fsetxattr(fd, "user.mac.type", type.data(), type.size(), 0);
  if (!creator.empty()) ::fsetxattr(fd, "user.mac.creator", creator.data(), creator.size(), 0);
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  LineReader reader = LineReader::ofText(text);
  while (const auto line = reader.next()) lines.emplace_back(*line);
  return lines;
}

namespace {
// The most of a line a reader keeps: one byte past the longest it gives whole.
std::size_t keptOfALine(std::size_t longestLine) { return longestLine == SIZE_MAX ? SIZE_MAX : longestLine + 1; }
}  // namespace

LineReader LineReader::ofText(std::string_view text, std::size_t longestLine) { return LineReader(text, longestLine); }

LineReader LineReader::ofFile(const std::string& path, std::uint64_t maxBytes, std::size_t longestLine) {
  return LineReader(path, maxBytes, longestLine);
}

LineReader::LineReader(std::string_view text, std::size_t longestLine)
    : size_(text.size()), kept_(keptOfALine(longestLine)), data_(text) {}

LineReader::LineReader(const std::string& path, std::uint64_t maxBytes, std::size_t longestLine)
    : isFile_(true), maxBytes_(maxBytes), kept_(keptOfALine(longestLine)) {
  struct stat st {};
  errno = 0;
  fd_ = openRegularFile(path, st);
  if (fd_) {
    size_ = static_cast<std::uint64_t>(st.st_size);
  } else {
    // What stands at the name, where something does: a pipe, device or folder is refused as such.
    kind_ = st.st_mode & S_IFMT;
    openError_ = errno != 0 ? errno : EINVAL;
  }
}

LineReader::~LineReader() = default;

bool LineReader::isOpen() const { return !isFile_ || fd_; }

bool LineReader::fill() {
  if (!fd_ || failed_) return false;
  // At the limit, one byte more tells a file that holds more from one that ends there.
  const std::uint64_t left = maxBytes_ - std::min(read_, maxBytes_);
  block_.resize(left == 0 ? 1 : static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, left)));
  const auto n = readInto(fd_.get(), block_.data(), block_.size());
  if (!n || (left == 0 && *n > 0)) {
    failed_ = true;
    return false;
  }
  read_ += *n;
  data_ = std::string_view(block_).substr(0, *n);
  at_ = 0;
  return *n > 0;
}

std::optional<std::string_view> LineReader::next() {
  line_.clear();
  for (;;) {
    if (at_ == data_.size() && !fill()) break;
    if (afterCR_) {
      afterCR_ = false;
      if (data_[at_] == '\n' && ++at_ == data_.size()) continue;
    }
    const std::size_t end = data_.find_first_of("\r\n", at_);
    const std::string_view piece =
        data_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
    if (line_.size() < kept_) line_.append(piece.substr(0, kept_ - line_.size()));
    if (end == std::string_view::npos) {
      at_ = data_.size();
      continue;
    }
    afterCR_ = data_[end] == '\r';
    at_ = end + 1;
    return line_;
  }
  // The text after the last break is a line; a final break makes none.
  if (failed_ || line_.empty()) return std::nullopt;
  return line_;
}

bool LineReader::rewind() {
  if (fd_) {
    if (failed_ || ::lseek(fd_.get(), 0, SEEK_SET) != 0) return false;
    data_ = {};
    read_ = 0;
  }
  at_ = 0;
  afterCR_ = false;
  return true;
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir == '/')
    return found->pw_dir;
  return {};
}

std::string xdgBaseFolder(const char* variable, const std::string& homeDefault) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return value;
  const std::string home = homeFolder();
  return home.empty() ? home : childPath(home, homeDefault);
}

std::string preferencesFolder() {
  const std::string dir = xdgBaseFolder("XDG_CONFIG_HOME", ".config");
  if (dir.empty()) throw std::runtime_error("no home folder is known for the preferences");
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

std::string applicationFolder() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string resourcesFolder() {
  const char* env = std::getenv("LQ_RESOURCES_DIR");
  if (env && *env) return env;
  std::string up = parentFolder(applicationFolder());
  std::string beside = childPath(up, "Resources");
  if (isDirectory(beside)) return beside;
  std::string installed = childPath(childPath(up, "share"), "leafquillpro");
  if (isDirectory(installed)) return installed;
  return beside;
}

}  // namespace lq
