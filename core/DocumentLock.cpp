#include "core/DocumentLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>
#include <vector>

#include "core/FileJournal.h"
#include "core/FileLock.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LockFiles.h"
#include "core/LockFolderNames.h"
#include "core/LockKeys.h"
#include "core/LockProcesses.h"

namespace lq {
namespace {

// A write lock on the whole of the file open for writing as fd, held by its open file description:
// HeldElsewhere only for another's write lock, which only an open for writing can take; a reader's
// read lock is no obstacle (NotLocked: this copy then goes without this lock).
DocumentLock::Result takeWriteLock(int fd) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return DocumentLock::Result::Locked;
  if (errno != EAGAIN && errno != EACCES) return DocumentLock::Result::NotLocked;
  struct flock other {};
  other.l_type = F_WRLCK;
  other.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_GETLK, &other) == 0 && other.l_type == F_WRLCK) return DocumentLock::Result::HeldElsewhere;
  return DocumentLock::Result::NotLocked;
}

UniqueFd duplicate(int fd) { return UniqueFd(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1); }

// Every DocumentLock of this process, so that a question about a file can tell this copy's own
// locks from another's: the system shows a lock of another open of the file alike.
std::vector<const DocumentLock*>& locksOfThisCopy() {
  static std::vector<const DocumentLock*> all;
  return all;
}

// Whether the key open as fd is held by another open of it: a shared lock that cannot be had. The
// shared lock taken to ask is let go at once.
bool flockedElsewhere(int fd) {
  if (flockNow(fd, LOCK_SH) == 0) {
    ::flock(fd, LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

}  // namespace

void DocumentLock::useFolderNames(const FolderNames* names) { folderNamesInUse() = names; }

DocumentLock::Pending::~Pending() {
  if (key_ && folder_ && !keyName_.empty()) ::unlinkat(folder_.get(), keyName_.c_str(), 0);
}

DocumentLock::Pending::Pending(Pending&& other) noexcept { *this = std::move(other); }

DocumentLock::Pending& DocumentLock::Pending::operator=(Pending&& other) noexcept {
  if (this == &other) return *this;
  if (key_ && folder_) ::unlinkat(folder_.get(), keyName_.c_str(), 0);
  folder_ = std::move(other.folder_);
  key_ = std::move(other.key_);
  written_ = std::move(other.written_);
  keyName_ = std::move(other.keyName_);
  prepared_ = std::exchange(other.prepared_, false);
  return *this;
}

DocumentLock::DocumentLock() { locksOfThisCopy().push_back(this); }

DocumentLock::~DocumentLock() {
  release();
  std::erase(locksOfThisCopy(), this);
}

DocumentLock::Result DocumentLock::lock(const std::string& path) {
  refusedBy_.reset();
  const std::time_t now = std::time(nullptr);
  for (int tries = 0; tries < 3; ++tries) {
    bool writable = true;
    UniqueFd file(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
      writable = false;
      file.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    }
    struct stat st {};
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Result::NotLocked;
    // The file held already, opened again or by another of its names: a second lock through a new
    // open would fight this one's own.
    if (struct stat held{}; document_ && ::fstat(document_.get(), &held) == 0 && sameFile(held, st)) {
      relocateLockFile(st, path);
      return keepsOthersOut() ? Result::Locked : Result::NotLocked;
    }

    DocumentLock taken;
    const LockFilePlace place = lockFilePlaceOf(file.get(), st, path);
    // Only since when and which file: the rest of a record of this copy's is the same at every lock.
    taken.record_.holder.since = now;
    taken.record_.file = place.locked;
    const std::string text = ownRecordText(taken.record_);
    // The user's key first, so that copies of one user never race for the lock file.
    if (UniqueFd folder = keyFolder(); folder) {
      if (takeKey(st, folder.get(), taken.key_, taken.keyName_, refusedBy_, text) == Result::HeldElsewhere)
        return Result::HeldElsewhere;
      if (taken.key_) taken.folder_ = std::move(folder);
    }
    // Only a copy that may write the document keeps others out of it.
    if (writable) {
      taken.lockFilePath_ = place.path;
      if (takeLockFile(place.path, file.get(), st, place.locked, taken.lockFile_, refusedBy_, taken.blockedBy_, text) ==
          Result::HeldElsewhere)
        return Result::HeldElsewhere;
      if (!taken.lockFile_ && taken.blockedBy_.empty()) taken.lockFileError_ = errno;
      UniqueFd written = duplicate(file.get());
      const Result r = written ? takeWriteLock(written.get()) : Result::NotLocked;
      if (r == Result::HeldElsewhere) {
        // Reached by a name beside which the holder's lock file does not stand: the document says where it is.
        refusedBy_ = holderPointedTo(file.get(), st);
        if (!refusedBy_) refusedBy_ = writeLockHolder(st);
        return r;
      }
      if (r == Result::Locked) taken.written_ = std::move(written);
    }
    // A save may have put another file at the name since it was opened: the locks taken are then a
    // file's that is no longer the document, and the name is opened again.
    if (struct stat named{}; ::stat(path.c_str(), &named) != 0 || !sameFile(named, st)) continue;
    release();
    document_ = std::move(file);
    written_ = std::move(taken.written_);
    folder_ = std::move(taken.folder_);
    key_ = std::move(taken.key_);
    keyName_ = std::move(taken.keyName_);
    lockFile_ = std::move(taken.lockFile_);
    lockFilePath_ = std::move(taken.lockFilePath_);
    record_ = std::move(taken.record_);
    blockedBy_ = std::move(taken.blockedBy_);
    lockFileError_ = taken.lockFileError_;
    writable_ = writable;
    if (lockFile_) pointToLockFile(document_.get(), lockFilePath_);
    return keepsOthersOut() ? Result::Locked : Result::NotLocked;
  }
  return Result::NotLocked;
}

void DocumentLock::relocateLockFile(const struct stat& file, const std::string& path) {
  if (!lockFile_) return;
  const LockFilePlace place = lockFilePlaceOf(document_.get(), file, path);
  if (place.path == lockFilePath_) return;
  // It goes beside the file's new name saying what it said; where it cannot, it stays where it was.
  LockRecord record = record_;
  record.file = place.locked;
  UniqueFd moved;
  std::optional<LockHolder> holder;
  std::string blockedBy;
  if (takeLockFile(place.path, document_.get(), file, place.locked, moved, holder, blockedBy, ownRecordText(record)) !=
      Result::Locked)
    return;
  struct stat held {};
  struct stat named {};
  if (::fstat(lockFile_.get(), &held) == 0 && ::lstat(lockFilePath_.c_str(), &named) == 0 && sameFile(held, named))
    ::unlink(lockFilePath_.c_str());
  lockFile_ = std::move(moved);
  lockFilePath_ = place.path;
  pointToLockFile(document_.get(), lockFilePath_);
  record_ = std::move(record);
}

void DocumentLock::recordLockedFile(const struct stat& file) {
  if (!lockFile_) return;
  record_.file = spellingsMayDiffer(document_.get()) ? lockFilePlaceOf(document_.get(), file, lockFilePath_).locked
                                                     : identityOf(file);
  // Only the lock file this copy made, still its alone: never one another name has been linked to.
  struct stat own {};
  if (::fstat(lockFile_.get(), &own) != 0) return;
  if (own.st_nlink == 1 && own.st_uid == ::geteuid()) {
    writeRecord(lockFile_.get(), ownRecordText(record_));
    return;
  }
  // Removed (by hand, or by a copy of an earlier version): made again, so that other accounts and
  // machines are kept out from now on.
  if (own.st_nlink != 0) return;
  UniqueFd made;
  std::optional<LockHolder> holder;
  std::string blockedBy;
  if (takeLockFile(lockFilePath_, document_.get(), file, *record_.file, made, holder, blockedBy,
                   ownRecordText(record_)) == Result::Locked)
    lockFile_ = std::move(made);
}

DocumentLock::Pending DocumentLock::prepare(int newFile) {
  Pending pending;
  pending.prepared_ = true;
  struct stat st {};
  if (!document_ || ::fstat(newFile, &st) != 0) return pending;
  if (key_) {
    // The new key says what the old one says: this copy, holding the document since it was opened.
    LockRecord record = record_;
    record.file = identityOf(st);
    pending.folder_ = duplicate(folder_.get());
    std::optional<LockHolder> holder;
    if (pending.folder_ && takeKey(st, pending.folder_.get(), pending.key_, pending.keyName_, holder,
                                   ownRecordText(record)) != Result::Locked)
      pending.key_.reset();
  }
  if (lockFile_) pointToLockFile(newFile, lockFilePath_);
  // Asked for again where a reader's lock kept it off the file held: the new file has no reader yet.
  if (written_ || writable_) {
    UniqueFd written = duplicate(newFile);
    if (written && takeWriteLock(written.get()) == Result::Locked) pending.written_ = std::move(written);
  }
  return pending;
}

DocumentLock::Result DocumentLock::follow(UniqueFd newFile, Pending pending) {
  struct stat st {};
  if (!newFile || ::fstat(newFile.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Result::NotLocked;
  // Written in place: the file held is still the document, with its locks, and the write lock a
  // reader's lock kept off it is asked for again.
  if (struct stat held{}; document_ && ::fstat(document_.get(), &held) == 0 && sameFile(held, st)) {
    askWriteLockAgain();
    return keepsOthersOut() ? Result::Locked : Result::NotLocked;
  }
  // A save that prepared nothing (as one where this copy held no lock that keeps other accounts out)
  // still carries the locks held onto the new file, from now.
  if (!pending.prepared_ && (key_ || written_ || writable_)) pending = prepare(newFile.get());
  bool whole = pending.prepared_;
  if (key_) {
    ::unlinkat(folder_.get(), keyName_.c_str(), 0);
    key_.reset();
    keyName_.clear();
    if (pending.key_) {
      key_ = std::move(pending.key_);
      keyName_ = std::move(pending.keyName_);
    } else {
      whole = false;
    }
  }
  if (written_ || pending.written_) {
    const bool had = static_cast<bool>(written_);
    written_ = std::move(pending.written_);
    whole = whole && (written_ || !had);
  }
  document_ = std::move(newFile);
  recordLockedFile(st);
  return whole ? Result::Locked : Result::NotLocked;
}

bool DocumentLock::askWriteLockAgain() {
  if (document_ && writable_ && !written_) {
    UniqueFd written = duplicate(document_.get());
    if (written && takeWriteLock(written.get()) == Result::Locked) written_ = std::move(written);
  }
  return static_cast<bool>(written_);
}

bool DocumentLock::readerKeepsWriteLockOff() const {
  if (!document_ || written_) return false;
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  return ::fcntl(document_.get(), F_OFD_GETLK, &range) == 0 && range.l_type == F_RDLCK;
}

void DocumentLock::release() {
  if (!document_ && !key_ && !lockFile_ && !written_) return;
  if (key_) ::unlinkat(folder_.get(), keyName_.c_str(), 0);
  if (lockFile_) {
    struct stat held {};
    struct stat named {};
    if (::fstat(lockFile_.get(), &held) == 0 && ::lstat(lockFilePath_.c_str(), &named) == 0 && sameFile(held, named))
      ::unlink(lockFilePath_.c_str());
  }
  key_.reset();
  folder_.reset();
  keyName_.clear();
  lockFile_.reset();
  lockFilePath_.clear();
  record_ = {};
  blockedBy_.clear();
  lockFileError_ = 0;
  written_.reset();
  document_.reset();
  writable_ = false;
}

std::optional<LockHolder> DocumentLock::heldElsewhere(const std::string& path) {
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // Books this user may not read are held all the same: their lock file, by name, says by whom.
  if (!file && (errno == EACCES || errno == EPERM)) file.reset(::open(path.c_str(), O_PATH | O_CLOEXEC));
  struct stat st {};
  if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // What this copy holds is no one else's: the lock file met by every spelling of the name, and
  // the key and write lock of the file.
  bool ownKey = false, ownWrite = false;
  const LockFilePlace place = lockFilePlaceOf(file.get(), st, path);
  UniqueFd lockFile;
  FoundLockFile found = examineLockFile(place.path, lockFile, file.get(), st, place.locked, false);
  for (const DocumentLock* mine : locksOfThisCopy()) {
    struct stat held {};
    if (found.kind == FoundLockFile::Held && mine->lockFile_ && ::fstat(mine->lockFile_.get(), &held) == 0 &&
        sameFile(held, found.st))
      found.kind = FoundLockFile::NotCounted;
    if (!mine->document_ || ::fstat(mine->document_.get(), &held) != 0 || !sameFile(held, st)) continue;
    ownKey = ownKey || mine->key_;
    ownWrite = ownWrite || mine->written_;
  }
  if (found.kind == FoundLockFile::Held) return holderOf(found);
  if (!ownKey) {
    const std::string key = childPath(childPath(journalFolder(), "locks"), keyNameOf(st));
    const UniqueFd held(::open(key.c_str(), O_RDONLY | kQuietOpen));
    if (held && flockedElsewhere(held.get())) {
      const std::optional<LockRecord> record = readRecord(held.get());
      return record ? record->holder : LockHolder{};
    }
  }
  if (!ownWrite) {
    if (writeLockedElsewhere(file.get())) {
      if (std::optional<LockHolder> named = holderPointedTo(file.get(), st)) return named;
      return writeLockHolder(st).value_or(LockHolder{});
    }
  }
  return std::nullopt;
}

}  // namespace lq
