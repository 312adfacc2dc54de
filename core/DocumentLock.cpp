#include "core/DocumentLock.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/FileJournal.h"
#include "core/FileUtil.h"

namespace lq {
namespace {

// What the first line of a lock file or key of the program says, and the most of one that is read.
constexpr char kHolderMark[] = "LeafQuill Pro\n";
constexpr std::size_t kLongestHolder = 4096;

// flock without waiting, taken again when a signal stopped it.
int flockNow(int fd, int how) {
  int rc;
  do rc = ::flock(fd, how | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc;
}

std::string thisMachine() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// An account as the user database has it: its name and its own group.
struct Account {
  std::string name;
  gid_t group = 0;
};
std::optional<Account> lookUpAccount(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
    return std::nullopt;
  return Account{found->pw_name, found->pw_gid};
}

std::string accountName(uid_t uid) {
  const std::optional<Account> account = lookUpAccount(uid);
  return account ? account->name : std::to_string(uid);
}

// Whether the account uid may write the file described by file, as its permission bits say: the
// superuser, the owner by the owner's bits, a member of its group by the group's, anyone else by
// the others'.
bool mayWrite(uid_t uid, const struct stat& file) {
  if (uid == 0) return true;
  if (uid == file.st_uid) return (file.st_mode & S_IWUSR) != 0;
  if ((file.st_mode & S_IWOTH) != 0) return true;
  if ((file.st_mode & S_IWGRP) == 0) return false;
  const std::optional<Account> account = lookUpAccount(uid);
  if (!account) return false;
  if (account->group == file.st_gid) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (::getgrouplist(account->name.c_str(), account->group, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(account->name.c_str(), account->group, groups.data(), &count) < 0) return false;
  }
  for (int i = 0; i < count; ++i)
    if (groups[static_cast<std::size_t>(i)] == file.st_gid) return true;
  return false;
}

// What a lock file or key of this copy says: who holds the lock, since the time given.
std::string holderText(std::time_t since) {
  // Who this copy is does not change while it runs; asking the user database each time would.
  static const std::string who = std::string(kHolderMark) + "account=" + accountName(::geteuid()) +
                                 "\nmachine=" + thisMachine() + "\nprocess=" + std::to_string(::getpid());
  return who + "\nsince=" + std::to_string(static_cast<long long>(since)) + "\n";
}

// Writes text (holderText) into the lock file or key open as fd, over what it held.
bool writeHolder(int fd, const std::string& text) {
  return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

// Who the lock file or key open as fd names; nothing where it names no one (empty, being written,
// or not the program's).
std::optional<LockHolder> readHolder(int fd) {
  const std::optional<std::string> text = readWholeOpenFile(fd, kLongestHolder);
  if (!text || !text->starts_with(kHolderMark)) return std::nullopt;
  LockHolder holder;
  for (const std::string& line : splitLines(*text)) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "account") holder.account = value;
    if (key == "machine") holder.machine = value;
    if (key == "process") holder.process = std::strtoll(value.c_str(), nullptr, 10);
    if (key == "since") holder.since = static_cast<std::time_t>(std::strtoll(value.c_str(), nullptr, 10));
  }
  return holder;
}

// Whether a process of this number runs on this machine.
bool runsHere(long long process) {
  return process > 0 && (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

// The folder the keys are kept in, opened: locks/ in the journal folder, both made the user's alone
// where missing. Only a folder of the user's that no one else may write in will do, as for the
// journals: another user who could add or remove a key there could hold the document or free it.
UniqueFd keyFolder() {
  const std::string state = journalFolder();
  if (state.empty() || !makePrivateFolders(state) || journalFolderTrouble(state) != JournalTrouble::None) return {};
  const std::string locks = childPath(state, "locks");
  if (::mkdir(locks.c_str(), 0700) != 0 && errno != EEXIST) return {};
  UniqueFd folder(::open(locks.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!folder || ::fstat(folder.get(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return {};
  return folder;
}

// The key of the file whose identity is file, taken in folder: Locked with key holding it and name
// its name, saying text (holderText); HeldElsewhere with holder naming who holds it, where the key
// says.
DocumentLock::Result takeKey(const struct stat& file, int folder, UniqueFd& key, std::string& name,
                             std::optional<LockHolder>& holder, const std::string& text) {
  char identity[48];
  std::snprintf(identity, sizeof identity, "%llx-%llx", static_cast<unsigned long long>(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  name = identity;
  // A holder that lets its key go removes the name first: a key taken after that is no key, and
  // the name is looked up again.
  for (int tries = 0; tries < 3; ++tries) {
    key.reset(::openat(folder, name.c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    struct stat mine {};
    if (!key || ::fstat(key.get(), &mine) != 0 || !S_ISREG(mine.st_mode) || mine.st_uid != ::geteuid()) break;
    if (flockNow(key.get(), LOCK_EX) != 0) {
      const bool elsewhere = errno == EWOULDBLOCK;
      if (elsewhere) holder = readHolder(key.get());
      key.reset();
      return elsewhere ? DocumentLock::Result::HeldElsewhere : DocumentLock::Result::NotLocked;
    }
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, mine)) {
      writeHolder(key.get(), text);
      return DocumentLock::Result::Locked;
    }
  }
  key.reset();
  return DocumentLock::Result::NotLocked;
}

// The lock file of the document whose file is at path: ".~lock.NAME#" beside it.
std::string lockFileOf(const std::string& path) {
  return childPath(parentFolder(path), ".~lock." + fileName(path) + "#");
}

// Takes the lock file at path of the document described by doc: Locked with fd holding it;
// HeldElsewhere with holder naming who holds it, where that can be learnt; NotLocked where none can
// be made there, or one that is there cannot be made this copy's. Only a lock file of an account
// that may write the document counts. One whose copy is gone from this machine is taken over; one
// of another machine is taken for held (mayBeStale), as the locks of a shared folder may not reach
// from there to here.
DocumentLock::Result takeLockFile(const std::string& path, const struct stat& doc, UniqueFd& out,
                                  std::optional<LockHolder>& holder, const std::string& text) {
  using Result = DocumentLock::Result;
  // Read by every class of user that may write the document, who are to learn who holds it, and
  // by no one else, so that a reader cannot hold it either.
  mode_t mode = 0600;
  if ((doc.st_mode & S_IWGRP) != 0) mode |= S_IRGRP;
  if ((doc.st_mode & S_IWOTH) != 0) mode |= S_IROTH;
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (int tries = 0; tries < 3; ++tries) {
    bool ours = true;  // open for writing
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | flags, mode));
    if (!fd) {
      ours = false;
      fd.reset(::open(path.c_str(), O_RDONLY | flags));
    }
    struct stat st {};
    if (!fd) {
      // One this user may not even read tells nothing but whose it is.
      if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !mayWrite(st.st_uid, doc))
        return Result::NotLocked;
      holder = LockHolder{accountName(st.st_uid), {}, 0, 0, true, path};
      return Result::HeldElsewhere;
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Result::NotLocked;
    const auto stillNamed = [&] {
      struct stat named {};
      return ::lstat(path.c_str(), &named) == 0 && sameFile(named, st);
    };
    if (st.st_uid != ::geteuid() && !mayWrite(st.st_uid, doc)) {
      // Put there by an account that may not write the document: it counts for nothing, and makes
      // way for this copy's where the folder lets it.
      if (stillNamed() && ::unlink(path.c_str()) == 0) continue;
      return Result::NotLocked;
    }
    const int rc = flockNow(fd.get(), LOCK_EX);
    if (rc != 0 && errno == EWOULDBLOCK) {
      holder = readHolder(fd.get());
      return Result::HeldElsewhere;
    }
    const bool flocked = rc == 0;
    // Its holder let it go (and removed its name) while this copy was taking it.
    if (flocked && !stillNamed()) continue;
    std::optional<LockHolder> was = readHolder(fd.get());
    if (was && !was->machine.empty() && was->machine != thisMachine()) {
      was->mayBeStale = true;
      was->lockFile = path;
      holder = std::move(was);
      return Result::HeldElsewhere;
    }
    // On a file system that takes no lock only the process named tells whether it still runs.
    if (!flocked && was && was->process != ::getpid() && runsHere(was->process)) {
      holder = std::move(was);
      return Result::HeldElsewhere;
    }
    // A lock file whose copy is gone from this machine is taken over without a word: this copy's
    // own, or made anew in place of another account's.
    if (!ours) {
      if (stillNamed() && ::unlink(path.c_str()) == 0) continue;
      return Result::NotLocked;
    }
    if (st.st_uid == ::geteuid() && st.st_gid != doc.st_gid && ::fchown(fd.get(), static_cast<uid_t>(-1), doc.st_gid)) {
      // A group the user is not in keeps the lock file the user's group's, unread by the document's.
    }
    if (!writeHolder(fd.get(), text)) return Result::NotLocked;
    out = std::move(fd);
    return Result::Locked;
  }
  return Result::NotLocked;
}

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

}  // namespace

FileLock::Result FileLock::lock(const std::string& path) {
  // Non-blocking, so a pipe or device under the name never stalls the open.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return Result::NotLocked;
  struct stat now {};
  struct stat mine {};
  if (::fstat(fd.get(), &now) != 0 || !S_ISREG(now.st_mode)) return Result::NotLocked;
  // The same file as the one locked already (a save that wrote in place): a second lock through
  // a new open would fight our own.
  if (fd_ && ::fstat(fd_.get(), &mine) == 0 && sameFile(mine, now)) return Result::Locked;
  if (flockNow(fd.get(), LOCK_EX) != 0) return errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::NotLocked;
  fd_ = std::move(fd);
  return Result::Locked;
}

// Closing the only open of the file lets the lock go.
void FileLock::release() { fd_.reset(); }

DocumentLock::Pending::~Pending() {
  if (key_ && folder_) ::unlinkat(folder_.get(), keyName_.c_str(), 0);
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

DocumentLock::Result DocumentLock::lock(const std::string& path) {
  refusedBy_.reset();
  const std::string text = holderText(std::time(nullptr));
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
      relocateLockFile(st);
      return keepsOthersOut() ? Result::Locked : Result::NotLocked;
    }

    DocumentLock taken;
    // The user's key first, so that copies of one user never race for the lock file.
    if (UniqueFd folder = keyFolder(); folder) {
      if (takeKey(st, folder.get(), taken.key_, taken.keyName_, refusedBy_, text) == Result::HeldElsewhere)
        return Result::HeldElsewhere;
      if (taken.key_) taken.folder_ = std::move(folder);
    }
    // Only a copy that may write the document keeps others out of it.
    if (writable) {
      // Beside the file itself, wherever the links to it are.
      std::string real = pathOfDescriptor(file.get());
      if (real.empty() || real.front() != '/') real = canonicalPath(path);
      taken.lockFilePath_ = lockFileOf(real);
      if (takeLockFile(taken.lockFilePath_, st, taken.lockFile_, refusedBy_, text) == Result::HeldElsewhere)
        return Result::HeldElsewhere;
      UniqueFd written = duplicate(file.get());
      const Result r = written ? takeWriteLock(written.get()) : Result::NotLocked;
      if (r == Result::HeldElsewhere) return r;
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
    writable_ = writable;
    return keepsOthersOut() ? Result::Locked : Result::NotLocked;
  }
  return Result::NotLocked;
}

void DocumentLock::relocateLockFile(const struct stat& file) {
  if (!lockFile_) return;
  const std::string real = pathOfDescriptor(document_.get());
  if (real.empty() || real.front() != '/' || lockFileOf(real) == lockFilePath_) return;
  // It goes beside the file's new name saying what it said; where it cannot, it stays where it was.
  const std::string text = readWholeOpenFile(lockFile_.get(), kLongestHolder).value_or(std::string());
  UniqueFd moved;
  std::optional<LockHolder> holder;
  if (takeLockFile(lockFileOf(real), file, moved, holder, text) != Result::Locked) return;
  struct stat held {};
  struct stat named {};
  if (::fstat(lockFile_.get(), &held) == 0 && ::lstat(lockFilePath_.c_str(), &named) == 0 && sameFile(held, named))
    ::unlink(lockFilePath_.c_str());
  lockFile_ = std::move(moved);
  lockFilePath_ = lockFileOf(real);
}

DocumentLock::Pending DocumentLock::prepare(int newFile) {
  Pending pending;
  pending.prepared_ = true;
  struct stat st {};
  if (!document_ || ::fstat(newFile, &st) != 0) return pending;
  if (key_) {
    // The new key says what the old one says: this copy, holding the document since it was opened.
    const std::string text = readWholeOpenFile(key_.get(), kLongestHolder).value_or(std::string());
    pending.folder_ = duplicate(folder_.get());
    std::optional<LockHolder> holder;
    if (pending.folder_ &&
        takeKey(st, pending.folder_.get(), pending.key_, pending.keyName_, holder, text) != Result::Locked)
      pending.key_.reset();
  }
  if (written_) {
    UniqueFd written = duplicate(newFile);
    if (written && takeWriteLock(written.get()) == Result::Locked) pending.written_ = std::move(written);
  }
  return pending;
}

DocumentLock::Result DocumentLock::follow(UniqueFd newFile, Pending pending) {
  struct stat st {};
  if (!newFile || ::fstat(newFile.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Result::NotLocked;
  // Written in place: the file held is still the document, with its locks.
  if (struct stat held{}; document_ && ::fstat(document_.get(), &held) == 0 && sameFile(held, st))
    return keepsOthersOut() ? Result::Locked : Result::NotLocked;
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
  if (written_) {
    written_ = std::move(pending.written_);
    whole = whole && written_;
  }
  document_ = std::move(newFile);
  return whole ? Result::Locked : Result::NotLocked;
}

void DocumentLock::release() {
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
  written_.reset();
  document_.reset();
  writable_ = false;
}

}  // namespace lq

namespace lq {

std::optional<LockHolder> DocumentLock::heldElsewhere(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  // A lock file or key another open holds, looked at without taking it: nothing is made or changed.
  auto heldThere = [](const std::string& lock) -> std::optional<LockHolder> {
    const UniqueFd fd(::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || flockNow(fd.get(), LOCK_SH) == 0 || errno != EWOULDBLOCK) return std::nullopt;
    LockHolder holder = readHolder(fd.get()).value_or(LockHolder{});
    if (holder.process == ::getpid() && holder.machine == thisMachine()) return std::nullopt;  // this copy's own
    return holder;
  };
  char identity[48];
  std::snprintf(identity, sizeof identity, "%llx-%llx", static_cast<unsigned long long>(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  if (auto holder = heldThere(lockFileOf(path))) return holder;
  return heldThere(childPath(childPath(journalFolder(), "locks"), identity));
}

}  // namespace lq
