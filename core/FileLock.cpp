#include "core/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lq {

FileLock::Result FileLock::lock(const std::string& path) {
  // Non-blocking, so a pipe or device under the name never stalls the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Result::NotLocked;
  struct stat now {};
  struct stat mine {};
  if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) {
    ::close(fd);
    return Result::NotLocked;
  }
  // The same file as the one locked already (a save that wrote in place): a second lock through
  // a new open would fight our own.
  if (fd_ >= 0 && ::fstat(fd_, &mine) == 0 && mine.st_dev == now.st_dev && mine.st_ino == now.st_ino) {
    ::close(fd);
    return Result::Locked;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Result::HeldElsewhere : Result::NotLocked;
  }
  release();
  fd_ = fd;
  return Result::Locked;
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only open of it lets the lock go
  fd_ = -1;
}

}  // namespace lq
