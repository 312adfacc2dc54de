#include "core/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/FileUtil.h"

namespace lq {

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
  int rc;
  do rc = ::flock(fd.get(), LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) return errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::NotLocked;
  fd_ = std::move(fd);
  return Result::Locked;
}

// Closing the only open of the file lets the lock go.
void FileLock::release() { fd_.reset(); }

}  // namespace lq
