#pragma once
// Locks on the books as other programs hold them: a reader's read lock, as some backup tools take one
// while they copy a file, and the question another copy asks of a write lock.
#include <fcntl.h>

#include <string>

#include "core/UniqueFd.h"

namespace lqtest {

// The file at path opened for reading, with a read lock over the whole of it held until the
// descriptor goes; an empty descriptor where the lock cannot be had.
inline lq::UniqueFd readerLock(const std::string& path) {
  lq::UniqueFd reader(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct flock range {};
  range.l_type = F_RDLCK;
  range.l_whence = SEEK_SET;
  if (reader && ::fcntl(reader.get(), F_OFD_SETLK, &range) != 0) reader.reset();
  return reader;
}

// Whether an open of the file at path other than the asker's holds a write lock on it, as a copy of
// any account finds.
inline bool writeLockedNow(const std::string& path) {
  const lq::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct flock range {};
  range.l_type = F_RDLCK;
  range.l_whence = SEEK_SET;
  return fd && ::fcntl(fd.get(), F_OFD_GETLK, &range) == 0 && range.l_type == F_WRLCK;
}

}  // namespace lqtest
