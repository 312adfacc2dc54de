#include "core/LockFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/FileLock.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LockFolderNames.h"
#include "core/LockProcesses.h"
#include "core/WriteAccess.h"

namespace lq {
namespace {

// The most of a lock file or key that is read.
constexpr std::size_t kLongestHolder = 4096;

// Whether a record may have been written on another machine: another host name, or the same one on a
// machine not known to be this one (a clone, or one of them with no id to tell it by).
bool ofAnotherMachine(const LockRecord& record) {
  if (record.holder.machine.empty()) return false;
  if (record.holder.machine != thisMachineName()) return true;
  return !knownToBeThisMachine(record.machineIdentity, thisMachineIdentity());
}

// The lock file's name for a document stored as name: ".~lock.NAME#", as office programs make them;
// where that would be longer than a name may be, the name is cut on a character's first byte and a
// digest of the whole name added, so that every document has a lock file and two long names that
// begin alike have two.
std::string lockFileName(const std::string& name) {
  const std::string whole = ".~lock." + name + "#";
  if (whole.size() <= NAME_MAX) return whole;
  char digest[24];
  std::snprintf(digest, sizeof digest, "~%016llx",
                static_cast<unsigned long long>(XXH3_64bits(name.data(), name.size())));
  std::size_t cut = NAME_MAX - (sizeof ".~lock." - 1) - std::string_view(digest).size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return ".~lock." + name.substr(0, cut) + digest + "#";
}

// Whether a lock file's record is of the document whose identities are given (opened and as
// stored): one that records another file was left by a document since renamed or replaced.
bool ofThisDocument(const LockRecord& record, const struct stat& opened, const FileIdentity& stored) {
  return !record.file || *record.file == identityOf(opened) || *record.file == stored;
}

// Who may remove the file described by file from the folder at folder, where this user may not: its
// owner in a folder that lets only owners remove (sticky), and the folder's owner; the superuser
// always may, and is not named.
std::string whoMayRemove(const std::string& folder, const struct stat& file) {
  struct stat st {};
  std::vector<uid_t> who;
  if (::stat(folder.c_str(), &st) != 0) return {};
  if ((st.st_mode & S_ISVTX) != 0 && file.st_uid != 0) who.push_back(file.st_uid);
  if (st.st_uid != 0 && std::find(who.begin(), who.end(), st.st_uid) == who.end()) who.push_back(st.st_uid);
  std::string names;
  for (const uid_t uid : who) names += (names.empty() ? "" : " or ") + accountName(uid);
  return names;
}

// Makes a lock file at path for the document described by doc, new (O_EXCL, so never another file
// or a second link of one), held and saying text whole: Locked with out holding it; HeldElsewhere
// where another copy made one first (try again); NotLocked where none can be made. A lock file that
// cannot be written whole (a full disk) is removed again.
DocumentLock::Result makeLockFile(const std::string& path, const struct stat& doc, UniqueFd& out,
                                  const std::string& text) {
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kQuietOpen, 0600));
  if (!fd) return errno == EEXIST ? DocumentLock::Result::HeldElsewhere : DocumentLock::Result::NotLocked;
  // Held before it says anything, so that no other copy takes it for one whose copy is gone. On a file
  // system that takes no lock it keeps others out by what it says.
  (void)flockNow(fd.get(), LOCK_EX);
  // Read by every class of user that may write the document, who are to learn who holds it, and
  // by no one else, so that a reader cannot hold it either.
  mode_t mode = 0600;
  if ((doc.st_mode & S_IWGRP) != 0) mode |= S_IRGRP;
  if ((doc.st_mode & S_IWOTH) != 0) mode |= S_IROTH;
  struct stat made {};
  if (::fstat(fd.get(), &made) == 0 && made.st_gid != doc.st_gid &&
      ::fchown(fd.get(), static_cast<uid_t>(-1), doc.st_gid)) {
    // A group the user is not in keeps the lock file the user's group's, unread by the document's.
  }
  if (::fchmod(fd.get(), mode) != 0) {
    // A file system without modes (vfat) keeps the lock file as it makes every file.
  }
  // Nor entries it took from its folder's default access control list: a reader named there could
  // hold it, and keep the books closed once its copy is gone.
  if (::fremovexattr(fd.get(), "system.posix_acl_access") != 0) {
    // None there (the usual case), or a file system without lists.
  }
  errno = 0;
  if (::pwrite(fd.get(), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    // A disk that took the name but not the bytes is full: that is what the caller tells.
    const int error = errno != 0 ? errno : ENOSPC;
    struct stat named {};
    struct stat mine {};
    if (::fstat(fd.get(), &mine) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(mine, named))
      ::unlink(path.c_str());
    errno = error;
    return DocumentLock::Result::NotLocked;
  }
  out = std::move(fd);
  return DocumentLock::Result::Locked;
}

}  // namespace

std::string ownRecordText(const LockRecord& record) {
  static const std::string head = [] {
    LockRecord own;
    own.holder = LockHolder{accountName(::geteuid()), thisMachineName(), ::getpid(), 0, false, {}, {}};
    own.machineIdentity = thisMachineIdentity();
    return lockRecordHead(own);
  }();
  // A save asks twice for the same text: for the new file's key, and for the lock file.
  static std::string last;
  static std::time_t lastSince = 0;
  static std::optional<FileIdentity> lastFile;
  if (last.empty() || lastSince != record.holder.since || lastFile != record.file) {
    last.clear();
    last.reserve(head.size() + 64);
    last.append(head);
    appendLockRecordTail(last, record);
    lastSince = record.holder.since;
    lastFile = record.file;
  }
  return last;
}

bool writeRecord(int fd, const std::string& text) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
    return false;
  return st.st_size <= static_cast<off_t>(text.size()) || ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

std::optional<LockRecord> readRecord(int fd) {
  const std::optional<std::string> text = readWholeOpenFile(fd, kLongestHolder);
  return text ? readLockRecord(*text) : std::nullopt;
}

LockFilePlace lockFilePlaceOf(int fd, const struct stat& file, const std::string& path) {
  // Beside the file itself, wherever the links to it are.
  std::string real = pathOfDescriptor(fd);
  if (real.empty() || real.front() != '/') real = canonicalPath(path);
  const std::size_t slash = real.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".")
                             : slash == 0               ? std::string("/")
                                                        : real.substr(0, slash);
  const std::string name = slash == std::string::npos ? real : real.substr(slash + 1);
  LockFilePlace place{{}, identityOf(file)};
  const std::string stored = storedNameOf(fd, folder, name);
  // The name as stored leads to the file opened by it; another spelling's may be another file.
  if (struct stat st{}; stored != name && ::stat(childPath(folder, stored).c_str(), &st) == 0 && S_ISREG(st.st_mode))
    place.locked = identityOf(st);
  place.path = childPath(folder, lockFileName(stored));
  return place;
}

FoundLockFile examineLockFile(const std::string& path, UniqueFd& fd, int docFd, const struct stat& doc,
                              const FileIdentity& stored, bool takeLock) {
  FoundLockFile found;
  fd.reset(::open(path.c_str(), O_RDONLY | kQuietOpen));
  if (!fd) {
    const int error = errno;
    if (::lstat(path.c_str(), &found.st) != 0) return found;
    if (!S_ISREG(found.st.st_mode) || error != EACCES) {
      found.kind = FoundLockFile::Other;
      found.what = whatItIs(found.st.st_mode & S_IFMT);
      return found;
    }
    // One this user may not even read tells nothing but whose it is.
    if (!accountMayWrite(found.st.st_uid, docFd, doc)) {
      found.kind = FoundLockFile::NotCounted;
      return found;
    }
    found.kind = FoundLockFile::Held;
    found.holder = LockHolder{accountName(found.st.st_uid), {}, 0, 0, true, path, {}};
    return found;
  }
  if (::fstat(fd.get(), &found.st) != 0 || !S_ISREG(found.st.st_mode)) {
    found.kind = FoundLockFile::Other;
    found.what = whatItIs(found.st.st_mode & S_IFMT);
    return found;
  }
  found.kind = FoundLockFile::NotCounted;
  if (found.st.st_nlink != 1 || (found.st.st_uid != ::geteuid() && !accountMayWrite(found.st.st_uid, docFd, doc)))
    return found;
  // Its flock first, then its process, and its record last: a record is written after the lock file
  // is held, and says for a moment at every save of its holder's a file that has just been replaced.
  const std::optional<LockRecord> record = readRecord(fd.get());
  const int rc = flockNow(fd.get(), takeLock ? LOCK_EX : LOCK_SH);
  const bool flockedElsewhere = rc != 0 && errno == EWOULDBLOCK;
  if (rc == 0 && !takeLock) ::flock(fd.get(), LOCK_UN);
  found.holder = record ? std::optional(record->holder) : std::nullopt;
  if (flockedElsewhere) {
    if (!found.holder) found.holder = LockHolder{accountName(found.st.st_uid), {}, 0, 0, false, {}, {}};
    // A live lock file is never taken away. One whose record names another file, of this machine, on
    // a file system whose files keep their identity, whose holder is not saving the document now
    // (which would hold its write lock), is a document's renamed since: it is left as it is.
    found.kind = record && !ofThisDocument(*record, doc, stored) && !ofAnotherMachine(*record) &&
                         !spellingsMayDiffer(docFd) && !writeLockedElsewhere(docFd)
                     ? FoundLockFile::Foreign
                     : FoundLockFile::Held;
    return found;
  }
  if (record && ofAnotherMachine(*record)) {
    // The locks of a shared folder may not reach from there to here.
    found.holder->mayBeStale = true;
    found.holder->lockFile = path;
    found.kind = FoundLockFile::Held;
    return found;
  }
  // Where the file system's locks do not reach (a network file system without its lock service),
  // only the process named tells whether it still runs: one that does is never taken away either.
  if (record && record->holder.process != ::getpid() && runningCopy(record->holder)) {
    found.kind = FoundLockFile::Held;
    return found;
  }
  found.kind = record && record->holder.process == ::getpid() ? FoundLockFile::NotCounted : FoundLockFile::Free;
  return found;
}

bool writeLockedElsewhere(int fd) {
  struct flock range {};
  range.l_type = F_RDLCK;
  range.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type == F_WRLCK;
}

std::optional<LockHolder> holderOf(const FoundLockFile& found) {
  std::optional<LockHolder> holder = found.holder;
  // Anyone who may write the lock file may write any account into it: on this machine, whose accounts
  // the file's owner is one of, the account named is the owner's, whatever the record says.
  if (holder && (holder->machine.empty() || holder->machine == thisMachineName()) &&
      (found.st.st_uid != ::geteuid() || holder->account != accountName(::geteuid())))
    holder->account = accountName(found.st.st_uid);
  return holder;
}

DocumentLock::Result takeLockFile(const std::string& path, int docFd, const struct stat& doc,
                                  const FileIdentity& stored, UniqueFd& out, std::optional<LockHolder>& holder,
                                  std::string& blockedBy, const std::string& text) {
  using Result = DocumentLock::Result;
  for (int tries = 0; tries < 4; ++tries) {
    UniqueFd fd;
    FoundLockFile found = examineLockFile(path, fd, docFd, doc, stored, true);
    switch (found.kind) {
      case FoundLockFile::Nothing: {
        const Result r = makeLockFile(path, doc, out, text);
        if (r == Result::HeldElsewhere) continue;  // another copy made one first
        return r;
      }
      case FoundLockFile::Other: blockedBy = found.what; return Result::NotLocked;
      case FoundLockFile::Foreign:
        blockedBy = "the lock file of another document, which a running copy of LeafQuill Pro holds,";
        return Result::NotLocked;
      case FoundLockFile::Held: holder = holderOf(found); return Result::HeldElsewhere;
      case FoundLockFile::NotCounted:
      case FoundLockFile::Free: {
        // Removed while it is still held, where it is, so that a copy waiting for it looks again.
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && sameFile(named, found.st) && ::unlink(path.c_str()) == 0) continue;
        if (found.kind == FoundLockFile::Free && found.st.st_uid != ::geteuid()) {
          // Its copy is gone, but this user may not remove it: named, with who may.
          holder = found.holder.value_or(LockHolder{accountName(found.st.st_uid), {}, 0, 0, false, {}, {}});
          holder->mayBeStale = true;
          holder->lockFile = path;
          holder->removableBy = whoMayRemove(parentFolder(path), found.st);
          return Result::HeldElsewhere;
        }
        blockedBy = found.st.st_nlink != 1 ? "a second link of another file"
                                           : "a file of " + accountName(found.st.st_uid) + "'s that cannot be removed";
        return Result::NotLocked;
      }
    }
  }
  return Result::NotLocked;
}

namespace {

// The attribute of a document that names its holder's lock file, for copies that reach the document
// by a name beside which it does not stand.
constexpr const char* kLockFileAttribute = "user.leafquill.lockfile";

}  // namespace

void pointToLockFile(int docFd, const std::string& lockFile) {
  // A file system without such attributes leaves the holder unnamed by other names, as before.
  (void)::fsetxattr(docFd, kLockFileAttribute, lockFile.data(), lockFile.size(), 0);
}

std::optional<LockHolder> holderPointedTo(int docFd, const struct stat& doc) {
  std::string path(PATH_MAX, '\0');
  const ssize_t n = ::fgetxattr(docFd, kLockFileAttribute, path.data(), path.size());
  if (n <= 0) return std::nullopt;
  path.resize(static_cast<std::size_t>(n));
  if (path.front() != '/') return std::nullopt;
  UniqueFd fd;
  const FoundLockFile found = examineLockFile(path, fd, docFd, doc, identityOf(doc), false);
  if (found.kind != FoundLockFile::Held || !fd) return std::nullopt;
  // Only a live lock file that says it locks this very file names its holder.
  const std::optional<LockRecord> record = readRecord(fd.get());
  if (!record || !ofThisDocument(*record, doc, identityOf(doc))) return std::nullopt;
  return holderOf(found);
}

}  // namespace lq
