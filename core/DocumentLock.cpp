#include "core/DocumentLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/FileJournal.h"
#include "core/FileUtil.h"

namespace lq {
namespace {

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
// its name.
DocumentLock::Result takeKey(const struct stat& file, int folder, UniqueFd& key, std::string& name) {
  char text[48];
  std::snprintf(text, sizeof text, "%llx-%llx", static_cast<unsigned long long>(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  name = text;
  // A holder that lets its key go removes the name first: a key taken after that is no key, and
  // the name is looked up again.
  for (int tries = 0; tries < 3; ++tries) {
    key.reset(::openat(folder, name.c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    struct stat mine {};
    if (!key || ::fstat(key.get(), &mine) != 0 || !S_ISREG(mine.st_mode) || mine.st_uid != ::geteuid()) break;
    int rc;
    do rc = ::flock(key.get(), LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      const bool elsewhere = errno == EWOULDBLOCK;
      key.reset();
      return elsewhere ? DocumentLock::Result::HeldElsewhere : DocumentLock::Result::NotLocked;
    }
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, mine))
      return DocumentLock::Result::Locked;
  }
  key.reset();
  return DocumentLock::Result::NotLocked;
}

}  // namespace

DocumentLock::Result DocumentLock::lock(const std::string& path) {
  return take(UniqueFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)), false);
}

DocumentLock::Result DocumentLock::follow(UniqueFd newFile) { return take(std::move(newFile), true); }

DocumentLock::Result DocumentLock::take(UniqueFd file, bool always) {
  struct stat st {};
  if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Result::NotLocked;
  struct stat held {};
  const bool same = document_ && ::fstat(document_.get(), &held) == 0 && sameFile(held, st);
  // Written in place, or opened again: a second key through a new open would fight our own.
  if (same && (key_ || always)) return key_ ? Result::Locked : Result::NotLocked;
  UniqueFd folder = keyFolder(), key;
  std::string name;
  const Result r = folder ? takeKey(st, folder.get(), key, name) : Result::NotLocked;
  if (r == Result::HeldElsewhere && !always) return r;
  release();
  document_ = std::move(file);
  if (key) folder_ = std::move(folder);
  key_ = std::move(key);
  keyName_ = std::move(name);
  return r;
}

void DocumentLock::release() {
  if (key_) ::unlinkat(folder_.get(), keyName_.c_str(), 0);
  key_.reset();
  folder_.reset();
  keyName_.clear();
  document_.reset();
}

}  // namespace lq
