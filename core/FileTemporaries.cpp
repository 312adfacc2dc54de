#include "core/FileTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <vector>

#include "core/FileWriter.h"
#include "core/UniqueFd.h"

namespace lq {

namespace {

constexpr std::size_t kSuffixLength = 6;  // as mkstemp makes it
constexpr char kSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

constexpr std::string_view kTemporaryMark = ".saving-";

// Whether a name is one the writer gives its temporary files, whatever their target.
bool isSavingTemporary(std::string_view candidate) {
  if (candidate.size() < 2 + kTemporaryMark.size() + kSuffixLength || candidate.front() != '.') return false;
  const std::size_t mark = candidate.size() - kSuffixLength - kTemporaryMark.size();
  return candidate.substr(mark, kTemporaryMark.size()) == kTemporaryMark &&
         candidate.find_first_not_of(kSuffixChars, mark + kTemporaryMark.size()) == std::string_view::npos;
}

}  // namespace

// The temporary name adds to the file's own, which may already be as long as a name can be: the
// name is cut to 200 bytes, between two characters, as a file system that keeps names in UTF-16
// (exFAT, vfat) refuses a name that ends in part of one. A byte 10xxxxxx continues a character.
std::string temporaryNamePrefix(const std::string& name) {
  std::size_t cut = std::min<std::size_t>(name.size(), 200);
  for (int back = 0; back < 3 && cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80;
       ++back)
    --cut;
  return "." + name.substr(0, cut) + std::string(kTemporaryMark);
}

std::string randomTemporarySuffix() {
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

int createNamedTemporary(int folder, const std::string& name, std::string& tempName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = temporaryNamePrefix(name) + randomTemporarySuffix();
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

bool isSavingTemporaryOf(const std::string& candidate, const std::string& name) {
  const std::string prefix = temporaryNamePrefix(name);
  if (candidate.size() != prefix.size() + kSuffixLength || candidate.compare(0, prefix.size(), prefix) != 0)
    return false;
  return candidate.find_first_not_of(kSuffixChars, prefix.size()) == std::string::npos;
}

}  // namespace lq
