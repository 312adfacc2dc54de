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

// Whether the kernel's protected-symlinks rule (fs.protected_symlinks) lets this user follow the link
// described by link, in the folder described by folder: a link of the user's own, one in a folder
// that is not both sticky and writable by every user, or one of that folder's owner.
bool mayFollowLink(const struct stat& folder, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return true;
  if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return link.st_uid == folder.st_uid;
}

// The file a path names once its symbolic links are followed, even to a file not there yet:
// renaming over the link itself would replace the link and leave the document it points to as it
// was. The kernel follows the links on the way to the file's folder under its own rules; the last
// one the program follows itself, each only where the protected-symlinks rule lets it (mayFollowLink),
// so that a link another user put in a shared folder such as /tmp never aims a write at a file of
// the user's. Each link is judged and read through one descriptor of the link itself, so what is
// judged is what is followed. Nothing, with *failure saying why (and naming the link and its owner
// for one not followed), when a link may not be followed or they go round in a loop.
std::optional<std::string> followLinks(const std::string& path, WriteFailure* failure) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    const std::string folder = parentFolder(p);
    const UniqueFd dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return p;  // the write says why it cannot be made there
    const UniqueFd linkFd(::openat(dir.get(), fileName(p).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!linkFd) return p;  // a file not there yet
    const int dfd = dir.get(), lfd = linkFd.get();
    struct stat link {};
    struct stat folderStat {};
    if (::fstat(lfd, &link) != 0 || !S_ISLNK(link.st_mode)) return p;
    if (::fstat(dfd, &folderStat) != 0) {
      failWith(failure, "cannot look at the folder of a symbolic link");
      return std::nullopt;
    }
    if (!mayFollowLink(folderStat, link)) {
      errno = EACCES;
      failWith(failure, "a symbolic link of another user's in a shared folder is not followed");
      if (failure) {
        failure->link = p;
        failure->owner = link.st_uid;
      }
      return std::nullopt;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(lfd, "", target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
      if (n >= 0) errno = ENAMETOOLONG;
      failWith(failure, "cannot read a symbolic link");
      return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(n));
    p = target.front() == '/' ? target : childPath(folder, target);
  }
  errno = ELOOP;
  failWith(failure, "cannot follow the symbolic links");
  return std::nullopt;
}

// Removes what a failed step left, keeping errno as the step set it.
void unlinkKeepingErrno(const std::string& path) {
  const int err = errno;
  ::unlink(path.c_str());
  errno = err;
}

FileSteps systemSteps;
FileSteps* currentSteps = &systemSteps;

constexpr std::size_t kSuffixLength = 6;  // as mkstemp makes it
constexpr char kSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The temporary name adds to the file's own, which may already be as long as a name can be.
std::string temporaryPrefix(const std::string& name) { return "." + name.substr(0, 200) + ".saving-"; }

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

int createNamed(const std::string& folder, const std::string& name, std::string& tempName) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    tempName = childPath(folder, temporaryPrefix(name) + std::string(kSuffixLength, 'X'));
    UniqueFd fd(::mkostemp(tempName.data(), O_CLOEXEC));
    if (!fd) {
      tempName.clear();
      return -1;
    }
    // Between its creation and the lock, another writer's clean-up may have taken it: make another.
    struct stat st {};
    if (lockNewFile(fd.get()) && ::fstat(fd.get(), &st) == 0 && st.st_nlink > 0) return fd.release();
  }
  tempName.clear();
  errno = EBUSY;
  return -1;
}

// Removes what interrupted writes of the file named name left in folder: only files with this
// writer's temporary names, owned by this user, and not held by a writer still at work.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
  std::vector<std::string> found;
  if (const UniqueDir d{::opendir(folder.c_str())}) {
    while (const dirent* entry = ::readdir(d.get()))
      if (isSavingTemporaryOf(entry->d_name, name)) found.emplace_back(childPath(folder, entry->d_name));
  }
  for (const std::string& stale : found) {
    UniqueFd fd(::open(stale.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) fd.reset(::open(stale.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.get(), &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::lstat(stale.c_str(), &named) == 0 &&
        named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
      ::unlink(stale.c_str());
    }
  }
}

// Gives the new file the old one's owner, group and permission bits (a new target gets newMode
// less the umask).
void keepOwnerAndMode(int fd, const struct stat* old, mode_t newMode) {
  mode_t mode = newMode;
  if (old) {
    mode = old->st_mode & 07777;
    struct stat mine {};
    if (::fstat(fd, &mine) == 0 && (mine.st_uid != old->st_uid || mine.st_gid != old->st_gid)) {
      // Only the superuser may give a file away; anyone may pass it to a group they belong to.
      if (::fchown(fd, old->st_uid, old->st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
        // What the process may not do leaves the file its own.
      }
    }
  } else {
    mode_t um = ::umask(0);
    ::umask(um);
    mode &= ~um;
  }
  ::fchmod(fd, mode);  // after the change of owner, which clears the set-id bits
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

// Reads until maxBytes or the end of the file; how many bytes were read.
std::optional<std::size_t> readInto(int fd, void* dest, std::size_t maxBytes) {
  std::size_t done = 0;
  while (done < maxBytes) {
    ssize_t n = ::read(fd, static_cast<char*>(dest) + done, maxBytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// A new locked file beside path, after what interrupted writes of path left there is removed.
UniqueFd createBeside(FileSteps& steps, const std::string& path, std::string& tmp) {
  const std::string folder = parentFolder(path), name = fileName(path);
  removeStaleTemporaries(folder, name);
  return UniqueFd(steps.create(folder, name, tmp));
}

// Writes bytes to the new file fd (named tmp when it has a name), fsyncs it, puts it in the place
// of path and fsyncs the folder. On success fd is still open, and so still locked; on failure it
// is closed and nothing of it is left. A folder that cannot be synced fails the write only where
// folderMustSync (the file is in place by then, and goes again).
bool finishNewFile(FileSteps& steps, UniqueFd& fd, const std::string& tmp, const std::string& path,
                   std::string_view bytes, WriteFailure* failure, bool folderMustSync = false) {
  auto abandon = [&](const char* what, const std::string& left) {
    failWith(failure, what);
    fd.reset();
    if (!left.empty()) unlinkKeepingErrno(left);
    return false;
  };
  try {
    if (!steps.write(fd.get(), bytes)) return abandon("write failed", tmp);
    if (!steps.sync(fd.get())) return abandon("fsync failed", tmp);
    if (!steps.rename(fd.get(), tmp, path)) return abandon("rename failed", tmp);
    if (!syncFolder(steps, parentFolder(path)) && folderMustSync) return abandon("cannot sync the folder", path);
  } catch (...) {
    // A step that throws (out of memory) leaves no temporary behind either; the file closes with fd.
    if (!tmp.empty()) unlinkKeepingErrno(tmp);
    throw;
  }
  return true;
}

// The journal of an in-place write of newImage over the file at path, whose identity is given: its
// head, the file's bytes read straight after it (oldImage views them), sealed. False, with errno
// saying why, when the file cannot be read whole.
bool readIntoJournal(const std::string& path, FileIdentity identity, std::string_view newImage, std::string& journal,
                     std::string_view& oldImage) {
  struct stat st {};
  errno = 0;
  const UniqueFd fd = openRegularFile(path, st);
  if (!fd) {
    if (errno == 0) errno = EINVAL;
    return false;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  bool whole = false;
  if (size > kLargestJournalledFile) {
    errno = EFBIG;
  } else {
    journal = journalHead(path, identity, imageDigest(newImage, size), size);
    const std::size_t imageAt = journal.size();
    journal.reserve(imageAt + size + sizeof(std::uint64_t));  // the seal's room: oldImage stays valid
    journal.resize(imageAt + size);
    const auto read = readInto(fd.get(), journal.data() + imageAt, static_cast<std::size_t>(size));
    // A file that changed length while it was read is no image to go back to.
    whole = read && *read == size;
    if (read && !whole) errno = EAGAIN;
    if (whole) oldImage = std::string_view(journal).substr(imageAt);
  }
  if (!whole) return false;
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

// The only way to save a file whose folder takes no new one: over its own bytes, under a rollback
// journal of the old ones.
bool writeInPlace(FileSteps& steps, const std::string& path, std::string_view bytes, const struct stat& old,
                  WriteFailure* failure, RollbackResult* settled) {
  // A journal an earlier interrupted write left holds the file as it was before that write: put
  // back first, or this write's journal would keep the half-written file as the old one.
  const std::string file = canonicalPath(path);
  const RollbackResult earlier = rollBackInterruptedWrite(steps, file);
  if (settled) *settled = earlier;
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
  if (const JournalTrouble t = journalFolderTrouble(folder); t != JournalTrouble::None) {
    journalFails(failure, t, folder, "the journal folder may not be used");
    if (t == JournalTrouble::CannotMake) noteWhereTheWayStops(failure, folder);
    if (struct stat st{}; failure && t != JournalTrouble::CannotMake && ::stat(folder.c_str(), &st) == 0)
      failure->owner = st.st_uid;
    return false;
  }
  if (bytes.size() > kLargestJournalledFile) {
    errno = EFBIG;
    return failWith(failure, "too large to write in place");
  }
  std::string bytesOfJournal;
  std::string_view oldImage;
  if (!readIntoJournal(file, identityOf(old), bytes, bytesOfJournal, oldImage))
    return failWith(failure, "cannot read the file to keep its old image");
  // Held until the journal is gone, so that no rollback takes it while the file is written.
  UniqueFd held;
  const std::string journal = journalPathFor(file);
  if (!writeJournal(steps, journal, bytesOfJournal, held, failure)) return false;
  // Once the file is written, a journal that stays is harmless: the file is wholly its new image,
  // and the next look at it removes it.
  if (putImageInPlace(steps, file, bytes, failure)) {
    removeJournal(steps, journal);
    return true;
  }
  const int err = errno;
  const bool back = putImageInPlace(steps, file, oldImage, nullptr);
  if (back) removeJournal(steps, journal);
  if (failure) failure->oldFileKept = back;
  errno = err;
  return false;
}

}  // namespace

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

bool writePrivateFile(FileSteps& steps, const std::string& path, std::string_view bytes, WriteFailure* failure,
                      UniqueFd* held) {
  std::string tmp;
  UniqueFd fd = createBeside(steps, path, tmp);
  if (!fd) return failWith(failure, "cannot create the file");
  keepOwnerAndMode(fd.get(), nullptr, 0600);
  if (!finishNewFile(steps, fd, tmp, path, bytes, failure, true)) return false;
  if (held) *held = std::move(fd);
  return true;
}

bool syncFolder(FileSteps& steps, const std::string& folder) {
  const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir && steps.sync(dir.get());
}

bool makePrivateFolders(const std::string& folder) {
  FileSteps system;
  return makeFolders(system, folder);
}

bool putImageInPlace(FileSteps& steps, const std::string& path, std::string_view image, WriteFailure* failure) {
  const UniqueFd fd(steps.openInPlace(path));  // closed also when a step throws
  if (!fd) return failWith(failure, "cannot open the file for writing");
  const char* failed = nullptr;
  if (!steps.write(fd.get(), image)) {
    failed = "write failed";
  } else if (::ftruncate(fd.get(), static_cast<off_t>(image.size())) != 0) {
    failed = "truncate failed";
  } else if (!steps.sync(fd.get())) {
    failed = "fsync failed";
  }
  if (failed) failWith(failure, failed);
  return failed == nullptr;
}

int FileSteps::create(const std::string& folder, const std::string& name, std::string& tempName) {
  tempName.clear();
#ifdef O_TMPFILE
  // An unnamed file cannot outlive the process that made it; it gets a name only at the end.
  UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (fd && lockNewFile(fd.get())) return fd.release();
#endif
  return createNamed(folder, name, tempName);
}

int NamedFileSteps::create(const std::string& folder, const std::string& name, std::string& tempName) {
  return createNamed(folder, name, tempName);
}

int FileSteps::openInPlace(const std::string& path) {
  // The file's own name, with its links followed already: a link put in its place since is not.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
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

bool FileSteps::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool FileSteps::rename(int fd, const std::string& tempName, const std::string& target) {
  if (!tempName.empty()) return ::rename(tempName.c_str(), target.c_str()) == 0;
  // A link cannot replace a file and a rename needs a name: the unnamed file gets a temporary
  // one for the moment between the two.
  const std::string folder = parentFolder(target);
  const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
  std::string named;
  for (int attempt = 0; attempt < 100 && named.empty(); ++attempt) {
    std::string candidate = childPath(folder, temporaryPrefix(fileName(target)) + randomSuffix());
    if (::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0)) {
      named = std::move(candidate);  // no allocation between the link and what removes it
    } else if (errno != EEXIST) {
      return false;
    }
  }
  if (named.empty()) return false;
  if (::rename(named.c_str(), target.c_str()) == 0) return true;
  unlinkKeepingErrno(named);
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

bool writeFileAtomically(const std::string& linkOrPath, std::string_view bytes, WriteFailure* failure,
                         RollbackResult* settled) {
  FileSteps& steps = *currentSteps;
  const std::optional<std::string> followed = followLinks(linkOrPath, failure);
  if (!followed) return false;
  const std::string& path = *followed;
  // The file itself: a link put in its place since is replaced by the rename, never followed.
  struct stat old {};
  const bool hadFile = ::lstat(path.c_str(), &old) == 0;
  std::string tmp;
  UniqueFd fd = createBeside(steps, path, tmp);
  if (!fd) {
    // A folder that takes no new file may still hold a file the user may change.
    const int err = errno;
    if ((err == EACCES || err == EPERM) && hadFile && S_ISREG(old.st_mode) &&
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
      return writeInPlace(steps, path, bytes, old, failure, settled);
    errno = err;
    return failWith(failure, "cannot create a temporary file");
  }
  keepOwnerAndMode(fd.get(), hadFile ? &old : nullptr, 0644);
  // The bytes are on the disk once it returns; the file closing with fd only lets go of the lock.
  return finishNewFile(steps, fd, tmp, path, bytes, failure);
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

void setMacTypeCreator(const std::string& path, const std::string& type, const std::string& creator) {
  // Best effort: file systems without user attributes simply do not keep them.
  if (!type.empty()) ::setxattr(path.c_str(), "user.mac.type", type.data(), type.size(), 0);
  if (!creator.empty()) ::setxattr(path.c_str(), "user.mac.creator", creator.data(), creator.size(), 0);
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
