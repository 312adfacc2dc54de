#pragma once
// The plain lock one running copy of the program holds on a file of its own, and the flock call
// every lock of the program takes.
#include <string>

#include "core/UniqueFd.h"

namespace lq {

// flock without waiting (how: LOCK_EX or LOCK_SH), taken again when a signal stopped it; 0 when
// taken, else -1 with errno set (EWOULDBLOCK where another open of the file holds it).
int flockNow(int fd, int how);

// An advisory lock on a file (flock), seen by every process that takes the same lock: held from a
// successful lock() until release(), a lock() of another file, or the object's end.
class FileLock {
 public:
  enum class Result { Locked, HeldElsewhere, NotLocked };
  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the file now at path. Locked when this object holds its lock (also when it held it
  // already); HeldElsewhere when another open of the file holds it, in this process or another;
  // NotLocked when the path is no regular file that can be opened or its file system takes no
  // lock. Only Locked lets go of a lock held before, so a file replaced by a new one under the
  // same name (an atomic save) moves the lock onto the new file. Never blocks.
  Result lock(const std::string& path);
  void release();
  bool held() const { return static_cast<bool>(fd_); }
  // The open descriptor that holds the lock, -1 when none: it stays on the file locked wherever
  // that file is moved or renamed.
  int descriptor() const { return fd_.get(); }

 private:
  UniqueFd fd_;
};

}  // namespace lq
