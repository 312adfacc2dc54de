#include "core/LockKeys.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "core/FileInPlace.h"
#include "core/FileJournal.h"
#include "core/FileLock.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LockFiles.h"

namespace lq {
namespace {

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

}  // namespace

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

std::string keyNameOf(const struct stat& file) {
  char identity[48];
  char* end = std::to_chars(identity, identity + 20, static_cast<unsigned long long>(file.st_dev), 16).ptr;
  *end++ = '-';
  end = std::to_chars(end, identity + sizeof identity, static_cast<unsigned long long>(file.st_ino), 16).ptr;
  return std::string(identity, end);
}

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

}  // namespace lq
