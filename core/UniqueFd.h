#pragma once
// Owners of what the system lends the program to work on a file: a descriptor, and a folder being
// read. Each lets go of what it holds when it ends, however the scope is left (a step that throws
// included), so that nothing a failed step opened outlives it.
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

namespace lq {

// A file descriptor (-1 when none), closed when its owner ends or is given another; closing leaves
// errno as the failing step set it. Moved, never copied.
class UniqueFd {
 public:
  UniqueFd() noexcept = default;
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  // Gives up the descriptor without closing it.
  int release() noexcept { return std::exchange(fd_, -1); }
  // Closes what is held (any lock it holds let go with it) and holds fd instead.
  void reset(int fd = -1) noexcept {
    if (fd_ >= 0) {
      const int err = errno;
      ::close(fd_);
      errno = err;
    }
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

struct DirClose {
  void operator()(DIR* d) const noexcept {
    const int err = errno;
    ::closedir(d);
    errno = err;
  }
};
// A folder being read (opendir, fdopendir), closed when its owner ends.
using UniqueDir = std::unique_ptr<DIR, DirClose>;

}  // namespace lq
