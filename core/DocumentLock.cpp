#include "core/DocumentLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/FileJournal.h"
#include "core/FileLock.h"
#include "core/FileUtil.h"
#include "core/WriteAccess.h"

namespace lq {
namespace {

// The most of a lock file or key that is read.
constexpr std::size_t kLongestHolder = 4096;
// The flags of every open of a lock file or key: never through a symbolic link, never waiting on a
// pipe or device, never a controlling terminal.
constexpr int kQuietOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string accountName(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
    return std::to_string(uid);
  return found->pw_name;
}

// The text of a record of this copy's own, of which record gives since when and which file: who
// holds the lock, on which machine, is the same at every lock, and made once.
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

// Writes text over what the lock file or key open as fd held. Never cut to nothing first: a file
// cut to nothing and written again is flushed to the disk when it is closed (ext4 does so, lest a
// crash leave it empty), which made letting a lock go take milliseconds.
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

// What a file of /proc says, which tells no size of its own.
std::optional<std::string> readProc(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return fd ? readUpTo(fd.get(), 1 << 16) : std::nullopt;
}

// When the process pid started, in seconds since the epoch; nothing where /proc does not tell.
std::optional<std::time_t> startOf(long long pid) {
  static const std::optional<long long> boot = []() -> std::optional<long long> {
    const std::optional<std::string> stat = readProc("/proc/stat");
    if (!stat) return std::nullopt;
    const std::size_t at = stat->find("\nbtime ");
    if (at == std::string::npos) return std::nullopt;
    return std::strtoll(stat->c_str() + at + 7, nullptr, 10);
  }();
  const std::optional<std::string> stat = readProc("/proc/" + std::to_string(pid) + "/stat");
  if (!boot || !stat) return std::nullopt;
  // The fields after the command's name, which may hold anything but ends at the last ')': the start
  // time is the 22nd field, the 19th after the state.
  const std::size_t close = stat->rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::size_t at = close + 1;
  for (int field = 0; field < 19 && at != std::string::npos; ++field) at = stat->find(' ', at + 1);
  if (at == std::string::npos) return std::nullopt;
  const long ticks = ::sysconf(_SC_CLK_TCK);
  return static_cast<std::time_t>(*boot +
                                  std::strtoll(stat->c_str() + at + 1, nullptr, 10) / (ticks > 0 ? ticks : 100));
}

// The file name of the program the process pid runs, without the mark of one replaced since it
// started; empty where /proc does not tell (another account's process).
std::string programOf(const std::string& process) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(("/proc/" + process + "/exe").c_str(), target, sizeof target - 1);
  if (n <= 0) return {};
  std::string program = fileName(std::string(target, static_cast<std::size_t>(n)));
  if (program.ends_with(" (deleted)")) program.resize(program.size() - 10);
  return program;
}

// Whether the process named by a record of this machine is a running copy of the program that
// could have written it: it runs, it started no later than the record says it took the lock (else
// its number has been given to another process since), and it runs this program.
bool runningCopy(const LockHolder& holder) {
  if (holder.process <= 0 || holder.process > INT_MAX) return false;
  if (::kill(static_cast<pid_t>(holder.process), 0) != 0 && errno != EPERM) return false;
  if (const std::optional<std::time_t> start = startOf(holder.process);
      start && holder.since > 0 && *start > holder.since)
    return false;
  static const std::string self = programOf("self");
  const std::string program = programOf(std::to_string(holder.process));
  return program.empty() || self.empty() || program == self;
}

// Whether a record may have been written on another machine: another host name, or the same one on a
// machine not known to be this one (a clone, or one of them with no id to tell it by).
bool ofAnotherMachine(const LockRecord& record) {
  if (record.holder.machine.empty()) return false;
  if (record.holder.machine != thisMachineName()) return true;
  return !knownToBeThisMachine(record.machineIdentity, thisMachineIdentity());
}

// Removes the keys no copy holds any more, left by copies that were killed: each is taken and
// removed while held, as a copy letting its key go does, so no key held is ever removed.
void removeDeadKeys(int folder) {
  const UniqueFd listed(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DIR* dir = listed ? ::fdopendir(::fcntl(listed.get(), F_DUPFD_CLOEXEC, 0)) : nullptr;
  if (!dir) return;
  while (const struct dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const UniqueFd key(::openat(folder, entry->d_name, O_RDONLY | kQuietOpen));
    struct stat st {};
    if (key && ::fstat(key.get(), &st) == 0 && S_ISREG(st.st_mode) && flockNow(key.get(), LOCK_EX) == 0)
      ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(dir);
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
  // Once for each state folder this copy uses: the keys of copies gone do not come back.
  static std::string swept;
  if (swept != state) {
    removeDeadKeys(folder.get());
    swept = state;
  }
  return folder;
}

// The key of the file whose identity is file in this user's state folder: its name there.
std::string keyNameOf(const struct stat& file) {
  char identity[48];
  char* end = std::to_chars(identity, identity + 20, static_cast<unsigned long long>(file.st_dev), 16).ptr;
  *end++ = '-';
  end = std::to_chars(end, identity + sizeof identity, static_cast<unsigned long long>(file.st_ino), 16).ptr;
  return std::string(identity, end);
}

// The key of the file whose identity is file, taken in folder: Locked with key holding it and name
// its name, saying text; HeldElsewhere with holder naming who holds it, where the key says.
DocumentLock::Result takeKey(const struct stat& file, int folder, UniqueFd& key, std::string& name,
                             std::optional<LockHolder>& holder, const std::string& text) {
  name = keyNameOf(file);
  // A holder that lets its key go removes the name first: a key taken after that is no key, and
  // the name is looked up again.
  for (int tries = 0; tries < 3; ++tries) {
    key.reset(::openat(folder, name.c_str(), O_CREAT | O_RDWR | kQuietOpen, 0600));
    struct stat mine {};
    if (!key || ::fstat(key.get(), &mine) != 0 || !S_ISREG(mine.st_mode) || mine.st_uid != ::geteuid()) break;
    if (flockNow(key.get(), LOCK_EX) != 0) {
      const bool elsewhere = errno == EWOULDBLOCK;
      if (elsewhere) {
        const std::optional<LockRecord> record = readRecord(key.get());
        holder = record ? std::optional(record->holder) : std::nullopt;
      }
      key.reset();
      return elsewhere ? DocumentLock::Result::HeldElsewhere : DocumentLock::Result::NotLocked;
    }
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, mine)) {
      writeRecord(key.get(), text);
      return DocumentLock::Result::Locked;
    }
  }
  key.reset();
  return DocumentLock::Result::NotLocked;
}

const FolderNames*& folderNamesInUse() {
  static const FolderNames* names = nullptr;
  return names;
}

// Whether two spellings of a name may reach two files in the folder of the file open as fd: only
// on a file system of FUSE or of a Windows share, or as a test's stand-in says. One that folds case
// in the kernel (vfat, exFAT, NTFS, ext4's folding folders) finds the one lock file by every
// spelling itself, and every other tells spellings apart.
bool spellingsMayDiffer(int fd) {
  if (folderNamesInUse()) return true;
  constexpr unsigned long kFuse = 0x65735546, kSmb2 = 0xfe534d42, kCifs = 0xff534d42, kSmb = 0x517b;
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  return type == kFuse || type == kSmb2 || type == kCifs || type == kSmb;
}

// How the folder of the file open as fd stores the name name.
std::string storedNameOf(int fd, const std::string& folder, const std::string& name) {
  if (!spellingsMayDiffer(fd)) return name;
  if (const FolderNames* chosen = folderNamesInUse()) return chosen->storedName(folder, name);
  static const FolderNames system;
  return system.storedName(folder, name);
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

// Where the lock file of the document open as fd (described by file, reached by path) goes, and the
// identity of the file the folder's stored name leads to, which a lock file records: on a file
// system that gives every spelling a file of its own, that of the stored spelling, which every copy
// finds alike.
struct LockFilePlace {
  std::string path;
  FileIdentity locked;
};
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

// A lock file found at a lock file's name, as it stands for the document open as docFd (described
// by doc, its stored name leading to the file stored).
struct Found {
  enum Kind { Nothing, Other, NotCounted, Free, Held } kind = Nothing;
  std::string what;                  // what stands there, where Other
  std::optional<LockHolder> holder;  // where Held or Free
  struct stat st {};
};

// What stands at path, the lock file's name, opened as fd (where it could be): nothing; something
// that is no lock file (Other); a lock file that does not count (planted by an account that may not
// write the document, a second link of another file, a lock of another document); one held by a
// copy that counts, or of another machine or a running copy of this one (Held); one whose copy is
// gone (Free). takeLock: whether to take the lock file's own lock where it is free (it then stays
// with fd), rather than only look.
Found examine(const std::string& path, UniqueFd& fd, int docFd, const struct stat& doc, const FileIdentity& stored,
              bool takeLock) {
  Found found;
  fd.reset(::open(path.c_str(), O_RDONLY | kQuietOpen));
  if (!fd) {
    const int error = errno;
    if (::lstat(path.c_str(), &found.st) != 0) return found;
    if (!S_ISREG(found.st.st_mode) || error != EACCES) {
      found.kind = Found::Other;
      found.what = whatItIs(found.st.st_mode & S_IFMT);
      return found;
    }
    // One this user may not even read tells nothing but whose it is.
    if (!mayWrite(found.st.st_uid, docFd, doc)) {
      found.kind = Found::NotCounted;
      return found;
    }
    found.kind = Found::Held;
    found.holder = LockHolder{accountName(found.st.st_uid), {}, 0, 0, true, path, {}};
    return found;
  }
  if (::fstat(fd.get(), &found.st) != 0 || !S_ISREG(found.st.st_mode)) {
    found.kind = Found::Other;
    found.what = whatItIs(found.st.st_mode & S_IFMT);
    return found;
  }
  found.kind = Found::NotCounted;
  if (found.st.st_nlink != 1 || (found.st.st_uid != ::geteuid() && !mayWrite(found.st.st_uid, docFd, doc)))
    return found;
  const std::optional<LockRecord> record = readRecord(fd.get());
  if (record && !ofThisDocument(*record, doc, stored)) return found;
  const int rc = flockNow(fd.get(), takeLock ? LOCK_EX : LOCK_SH);
  const bool flockedElsewhere = rc != 0 && errno == EWOULDBLOCK;
  if (rc == 0 && !takeLock) ::flock(fd.get(), LOCK_UN);
  found.holder = record ? std::optional(record->holder) : std::nullopt;
  if (flockedElsewhere) {
    if (!found.holder) found.holder = LockHolder{accountName(found.st.st_uid), {}, 0, 0, false, {}, {}};
    found.kind = Found::Held;
    return found;
  }
  if (record && ofAnotherMachine(*record)) {
    // The locks of a shared folder may not reach from there to here.
    found.holder->mayBeStale = true;
    found.holder->lockFile = path;
    found.kind = Found::Held;
    return found;
  }
  // Where the file system's locks do not reach (a network file system without its lock service),
  // only the process named tells whether it still runs.
  if (record && record->holder.process != ::getpid() && runningCopy(record->holder)) {
    found.kind = Found::Held;
    return found;
  }
  found.kind = record && record->holder.process == ::getpid() ? Found::NotCounted : Found::Free;
  return found;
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
  if (::pwrite(fd.get(), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    struct stat named {};
    struct stat mine {};
    if (::fstat(fd.get(), &mine) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(mine, named))
      ::unlink(path.c_str());
    return DocumentLock::Result::NotLocked;
  }
  out = std::move(fd);
  return DocumentLock::Result::Locked;
}

// Takes the lock file at path for the document open as docFd (described by doc; stored: the identity
// its stored name leads to), saying text: Locked with out holding it; HeldElsewhere with holder
// naming who holds it, where that can be learnt; NotLocked where none can be made there, blockedBy
// then saying what stands in the way, where something does. What does not count is removed where the
// folder lets it, and one whose copy is gone taken over: in both cases by a new one, never by
// writing into what was there.
DocumentLock::Result takeLockFile(const std::string& path, int docFd, const struct stat& doc,
                                  const FileIdentity& stored, UniqueFd& out, std::optional<LockHolder>& holder,
                                  std::string& blockedBy, const std::string& text) {
  using Result = DocumentLock::Result;
  for (int tries = 0; tries < 4; ++tries) {
    UniqueFd fd;
    Found found = examine(path, fd, docFd, doc, stored, true);
    switch (found.kind) {
      case Found::Nothing: {
        const Result r = makeLockFile(path, doc, out, text);
        if (r == Result::HeldElsewhere) continue;  // another copy made one first
        return r;
      }
      case Found::Other: blockedBy = found.what; return Result::NotLocked;
      case Found::Held: holder = std::move(found.holder); return Result::HeldElsewhere;
      case Found::NotCounted:
      case Found::Free: {
        // Removed while it is still held, where it is, so that a copy waiting for it looks again.
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && sameFile(named, found.st) && ::unlink(path.c_str()) == 0) continue;
        if (found.kind == Found::Free && found.st.st_uid != ::geteuid()) {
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

// Who holds a write lock on the file described by file, where the processes of this machine that
// this user may look at tell (/proc/PID/fdinfo lists the locks of each open file); the lock names
// no process itself.
std::optional<LockHolder> writeLockHolder(const struct stat& file) {
  char device[64];
  std::snprintf(device, sizeof device, " %02x:%02x:%llu ", ::major(file.st_dev), ::minor(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  DIR* processes = ::opendir("/proc");
  if (!processes) return std::nullopt;
  std::optional<LockHolder> holder;
  while (const struct dirent* entry = ::readdir(processes)) {
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
        std::stoll(pid) == static_cast<long long>(::getpid()))
      continue;
    const std::string fdinfo = "/proc/" + pid + "/fdinfo";
    DIR* fds = ::opendir(fdinfo.c_str());
    if (!fds) continue;
    while (const struct dirent* fd = ::readdir(fds)) {
      if (fd->d_name[0] == '.') continue;
      const std::optional<std::string> info = readProc(fdinfo + "/" + fd->d_name);
      if (!info) continue;
      for (const std::string& line : splitLines(*info))
        if (line.starts_with("lock:") && line.find(" WRITE ") != std::string::npos &&
            line.find(device) != std::string::npos) {
          struct stat owner {};
          const long long process = std::stoll(pid);
          holder = LockHolder{::stat(("/proc/" + pid).c_str(), &owner) == 0 ? accountName(owner.st_uid) : std::string(),
                              thisMachineName(),
                              process,
                              startOf(process).value_or(0),
                              false,
                              {},
                              {}};
        }
      if (holder) break;
    }
    ::closedir(fds);
    if (holder) break;
  }
  ::closedir(processes);
  return holder;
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

std::string FolderNames::storedName(const std::string& folderPath, const std::string& name) const {
  // A name is looked up in the folder's list only where its other spelling answers too: on a file
  // system that tells spellings apart, that is one look-up that finds nothing.
  std::string other = name;
  bool letters = false;
  for (char& c : other) {
    const char swapped = (c >= 'a' && c <= 'z')   ? static_cast<char>(c - 32)
                         : (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32)
                                                  : c;
    letters = letters || swapped != c;
    c = swapped;
  }
  struct stat st {};
  if (!letters || ::lstat(childPath(folderPath, other).c_str(), &st) != 0) return name;
  DIR* dir = ::opendir(folderPath.c_str());
  if (!dir) return name;
  std::string stored;
  while (const struct dirent* entry = ::readdir(dir)) {
    if (name == entry->d_name) {
      stored = name;
      break;
    }
    if (stored.empty() && ::strcasecmp(name.c_str(), entry->d_name) == 0) stored = entry->d_name;
  }
  ::closedir(dir);
  return stored.empty() ? name : stored;
}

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
      relocateLockFile(st);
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
      UniqueFd written = duplicate(file.get());
      const Result r = written ? takeWriteLock(written.get()) : Result::NotLocked;
      if (r == Result::HeldElsewhere) {
        refusedBy_ = writeLockHolder(st);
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
    writable_ = writable;
    return keepsOthersOut() ? Result::Locked : Result::NotLocked;
  }
  return Result::NotLocked;
}

void DocumentLock::relocateLockFile(const struct stat& file) {
  if (!lockFile_) return;
  const LockFilePlace place = lockFilePlaceOf(document_.get(), file, lockFilePath_);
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
  record_ = std::move(record);
}

void DocumentLock::recordLockedFile(const struct stat& file) {
  if (!lockFile_) return;
  record_.file = spellingsMayDiffer(document_.get()) ? lockFilePlaceOf(document_.get(), file, lockFilePath_).locked
                                                     : identityOf(file);
  // Only the lock file this copy made, still its alone: never one another name has been linked to.
  struct stat own {};
  if (::fstat(lockFile_.get(), &own) == 0 && own.st_nlink == 1 && own.st_uid == ::geteuid())
    writeRecord(lockFile_.get(), ownRecordText(record_));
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
  // A save that prepared nothing (as one where this copy held no lock that keeps other accounts out)
  // still carries the locks held onto the new file, from now.
  if (!pending.prepared_ && (key_ || written_)) pending = prepare(newFile.get());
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
  recordLockedFile(st);
  return whole ? Result::Locked : Result::NotLocked;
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
  written_.reset();
  document_.reset();
  writable_ = false;
}

std::optional<LockHolder> DocumentLock::heldElsewhere(const std::string& path) {
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // What this copy holds is no one else's: the lock file met by every spelling of the name, and
  // the key and write lock of the file.
  bool ownKey = false, ownWrite = false;
  const LockFilePlace place = lockFilePlaceOf(file.get(), st, path);
  UniqueFd lockFile;
  Found found = examine(place.path, lockFile, file.get(), st, place.locked, false);
  for (const DocumentLock* mine : locksOfThisCopy()) {
    struct stat held {};
    if (found.kind == Found::Held && mine->lockFile_ && ::fstat(mine->lockFile_.get(), &held) == 0 &&
        sameFile(held, found.st))
      found.kind = Found::NotCounted;
    if (!mine->document_ || ::fstat(mine->document_.get(), &held) != 0 || !sameFile(held, st)) continue;
    ownKey = ownKey || mine->key_;
    ownWrite = ownWrite || mine->written_;
  }
  if (found.kind == Found::Held) return found.holder;
  if (!ownKey) {
    const std::string key = childPath(childPath(journalFolder(), "locks"), keyNameOf(st));
    const UniqueFd held(::open(key.c_str(), O_RDONLY | kQuietOpen));
    if (held && flockedElsewhere(held.get())) {
      const std::optional<LockRecord> record = readRecord(held.get());
      return record ? record->holder : LockHolder{};
    }
  }
  if (!ownWrite) {
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    if (::fcntl(file.get(), F_OFD_GETLK, &range) == 0 && range.l_type == F_WRLCK)
      return writeLockHolder(st).value_or(LockHolder{});
  }
  return std::nullopt;
}

}  // namespace lq
