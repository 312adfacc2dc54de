#include "core/FileWriter.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <utility>

#include "core/DocumentGate.h"
#include "core/FileInPlace.h"
#include "core/FileReading.h"
#include "core/FileTarget.h"
#include "core/FileTemporaries.h"

namespace lq {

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

// The target of a write, with the final symbolic links followed, even to a file not there yet:
// renaming over the link itself would replace the link and leave the document it points to as it
// was. The system follows the links on the way to the file's folder under its own rules; the last
// one the program follows itself, each only where mayFollowLink lets it, so that a link another
// user put in a shared folder never aims a write at a file of the user's. Each link is judged and
// read through one descriptor of the link itself, so what is judged is what is followed, and a
// relative one is read from its own folder's descriptor. Nothing, with *failure saying why (and
// naming the link and its owner for one not followed), when the folder cannot be opened, a link
// may not be followed, or they go round in a loop.
std::optional<WriteTarget> resolveTarget(const std::string& path, WriteFailure* failure) {
  WriteTarget t;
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

// Removes what a failed step left in folder, keeping errno as the step set it.
void unlinkKeepingErrno(int folder, const std::string& name) {
  const int err = errno;
  ::unlinkat(folder, name.c_str(), 0);
  errno = err;
}

FileSteps systemSteps;
FileSteps* currentSteps = &systemSteps;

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

// Gives the new file fd the access control list of the file named name in folder, where it has one
// beyond its mode: who may read the books stays who may, and the group's bits stay the group's (the
// mode of a file with a list shows its mask there).
void carryAccessList(int folder, const std::string& name, int fd) {
  const UniqueFd old(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!old || ::acl_extended_fd(old.get()) != 1) return;
  if (acl_t acl = ::acl_get_fd(old.get())) {
    ::acl_set_fd(fd, acl);  // best effort: a file system without lists keeps the mode alone
    ::acl_free(acl);
  }
}

// Flushes the names of the folder open as folder to the disk, through a descriptor that may be
// synced when the folder's own (open only to work in) may not.
bool syncOpenFolder(FileSteps& steps, int folder) {
  const UniqueFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir && steps.sync(dir.get());
}

// Fails the write at the target (of mode) as one over books another copy of the program holds,
// naming holder.
bool failHeldElsewhere(WriteFailure* failure, const WriteTarget& t, std::optional<LockHolder> holder, mode_t mode) {
  errno = EBUSY;
  failWith(failure, "another copy of LeafQuill Pro holds the file");
  if (failure) failure->holder = std::move(holder);
  return markTarget(failure, TargetTrouble::HeldElsewhere, t, mode);
}

// Asks the open document's gate whether the file described by st, at the target, may be written:
// nothing, with *failure saying why, where it is the open document's file and the write is not its
// save, or (askHolder) another copy of the program holds the books there (named); else whether the
// write is the open document's save over its own file.
std::optional<GateAnswer> passGate(const WriteTarget& t, const struct stat& st, bool documentSave, bool askHolder,
                                   WriteFailure* failure) {
  GateAnswer answer = DocumentGate::Instance().judgeWrite(
      st, [&t] { return t.path(); }, documentSave, askHolder);
  if (answer.openDocument) {
    errno = EBUSY;
    failWith(failure, "the file is the open document");
    markTarget(failure, TargetTrouble::OpenDocument, t, st.st_mode);
    return std::nullopt;
  }
  if (!answer.heldBy) return answer;
  failHeldElsewhere(failure, t, std::move(answer.heldBy), st.st_mode);
  return std::nullopt;
}

// Writes bytes to the new file fd (named tmp in the target's folder when it has a name), fsyncs
// it, puts it in the place of the target unless something other than a file stands there now, or (asking the gate
// again, for all but a private file) books the write may not replace, and fsyncs the folder. On success fd is still
// open, and so still locked; on failure it is closed and nothing of it is left. A folder that cannot be synced fails
// the write only for a private file (the file is in place by then, and goes again).
bool finishNewFile(FileSteps& steps, const WriteTarget& t, UniqueFd& fd, const std::string& tmp, std::string_view bytes,
                   WriteFailure* failure, bool privateFile, bool ownSave, const WriteOptions& options) {
  const bool folderMustSync = privateFile, askGate = !privateFile;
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
    if (struct stat now{}; ::fstatat(folder, t.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISREG(now.st_mode)) {
        errno = EEXIST;
        abandon("something else was put in the file's place", tmp);
        return markTarget(failure, TargetTrouble::Swapped, t, now.st_mode);
      }
      // The gate is asked again: another copy may have taken the books there while the bytes were
      // written. The open document's own save holds them, so while its file stands there it is still its
      // own.
      if (askGate && !(ownSave && t.old && sameFile(now, *t.old)) &&
          !passGate(t, now, options.documentSave, true, failure)) {
        fd.reset();
        unlinkKeepingErrno(folder, tmp);
        return false;
      }
    }
    if (options.beforePlacing) options.beforePlacing(fd.get());
    if (!steps.giveName(folder, fd.get(), tmp, t.name)) return abandon("rename failed", tmp);
    if (!syncOpenFolder(steps, folder) && folderMustSync) return abandon("cannot sync the folder", t.name);
  } catch (...) {
    // A step that throws (out of memory) leaves no temporary behind either; the file closes with fd.
    if (!tmp.empty()) unlinkKeepingErrno(folder, tmp);
    throw;
  }
  return true;
}

// The target looked up as the writer takes it: nothing, with *failure saying why, when its folder
// cannot be opened, a final link may not be followed, or something other than a file stands there.
// A pipe would hand the bytes to whoever reads it, a device would take them, and a folder cannot:
// none of them is replaced by a file either.
std::optional<WriteTarget> writableTarget(const std::string& path, WriteFailure* failure) {
  std::optional<WriteTarget> t = resolveTarget(path, failure);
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
  std::optional<WriteTarget> t = writableTarget(path, failure);
  if (!t) return false;
  bool overItself = false;
  if (!privateFile && t->old && DocumentGate::Instance().lock().held()) {
    // Only while a file is held can the target be the open document's. Who else holds the books there
    // is asked once the write is about to land: just before the new file is put at the name, or
    // before the file is written over in place.
    const std::optional<GateAnswer> answer = passGate(*t, *t->old, options.documentSave, false, failure);
    if (!answer) return false;
    overItself = answer->documentSavedOverItself;
  }
  // A file the user may not write is never replaced, on any road: its folder's leave to replace names
  // is no leave to change what another account's books hold. Their holder is named where the lock
  // file beside them says.
  if (!privateFile && t->old && !overItself && ::faccessat(t->folder.get(), t->name.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM)) {
    if (std::optional<LockHolder> holder = DocumentLock::heldElsewhere(t->path()))
      return failHeldElsewhere(failure, *t, std::move(holder), t->old->st_mode);
    errno = EACCES;
    return failWith(failure, "the file may not be written");
  }
  const auto inPlace = [&] {
    if (!privateFile && t->old && !passGate(*t, *t->old, options.documentSave, true, failure)) return false;
    return writeInPlace(steps, *t, bytes, options, failure);
  };
  // The open document saved over its own file with other names (hard links) is written over its own
  // bytes, as a new file would take this name alone and leave the others the old contents (and the
  // old file's locks). Every other write replaces the name alone: another name of a file is never a
  // way to write into it.
  const bool sharedByLinks = t->old && t->old->st_nlink > 1;
  if (overItself && sharedByLinks && t->old->st_uid == ::geteuid()) return inPlace();
  removeStaleTemporaries(t->folder.get());
  std::string tmp;
  UniqueFd fd(steps.create(t->folder.get(), t->name, tmp));
  if (!fd) {
    // A folder that takes no new file may still hold a file the user may change.
    if ((errno == EACCES || errno == EPERM) && t->old && !privateFile) {
      if (!sharedByLinks || overItself) return inPlace();
      failWith(failure, "the file has other names and its folder takes no new file");
      return markTarget(failure, TargetTrouble::SharedLinks, *t, t->old->st_mode);
    }
    return failWith(failure, "cannot create a temporary file");
  }
  if (privateFile) {
    giveMode(fd.get(), std::nullopt, NewFileMode::Books);
  } else {
    giveMode(fd.get(), t->old, options.mode);
    if (t->old && t->old->st_uid == ::geteuid()) carryAccessList(t->folder.get(), t->name, fd.get());
    setMacTypeCreator(fd.get(), options.macType, options.macCreator);
  }
  // The bytes are on the disk once it returns; the file closing with fd only lets go of the lock.
  if (!finishNewFile(steps, *t, fd, tmp, bytes, failure, privateFile, overItself, options)) return false;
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

bool markTarget(WriteFailure* failure, TargetTrouble trouble, const WriteTarget& t, mode_t kind) {
  if (failure) {
    failure->target = trouble;
    failure->kind = kind & S_IFMT;
    if (t.linked) failure->linkedTo = t.path();
  }
  return false;
}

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

bool failWith(WriteFailure* failure, const char* what) {
  const int code = errno;
  if (failure) {
    failure->code = code;
    failure->what = std::string(what) + ": " + std::strerror(code);
  }
  errno = code;
  return false;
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

int FileSteps::create(int folder, const std::string& name, std::string& tempName) {
  tempName.clear();
#ifdef O_TMPFILE
  // An unnamed file cannot outlive the process that made it; it gets a name only at the end.
  UniqueFd fd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd && lockNewFile(fd.get())) return fd.release();
#endif
  return createNamedTemporary(folder, name, tempName);
}

int NamedFileSteps::create(int folder, const std::string& name, std::string& tempName) {
  return createNamedTemporary(folder, name, tempName);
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

bool FileSteps::sync(int fd) {
  // Taken again when a signal stopped it, which says nothing of the disk.
  int r;
  while ((r = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  return r == 0;
}

bool FileSteps::remove(int folder, const std::string& name) { return ::unlinkat(folder, name.c_str(), 0) == 0; }

bool FileSteps::giveName(int folder, int fd, const std::string& tempName, const std::string& name) {
  if (!tempName.empty()) return ::renameat(folder, tempName.c_str(), folder, name.c_str()) == 0;
  // A link cannot replace a file and a rename needs a name: the unnamed file gets a temporary
  // one for the moment between the two.
  const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
  std::string named;
  for (int attempt = 0; attempt < 100 && named.empty(); ++attempt) {
    std::string candidate = temporaryNamePrefix(name) + randomTemporarySuffix();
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
  const std::optional<WriteTarget> t = writableTarget(target, failure);
  return t && (!t->old || passGate(*t, *t->old, false, true, failure));
}

FileSteps& currentFileSteps() { return *currentSteps; }

void setMacTypeCreator(int fd, const std::string& type, const std::string& creator) {
  // Best effort: file systems without user attributes simply do not keep them.
  if (!type.empty()) ::fsetxattr(fd, "user.mac.type", type.data(), type.size(), 0);
  if (!creator.empty()) ::fsetxattr(fd, "user.mac.creator", creator.data(), creator.size(), 0);
}

}  // namespace lq
