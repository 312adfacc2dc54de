#include "core/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "core/FileWriter.h"

namespace lq {

int flockNow(int fd, int how) {
  int rc;
  do rc = ::flock(fd, how | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc;
}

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

}  // namespace lq
