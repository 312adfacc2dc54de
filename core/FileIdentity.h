#pragma once
// A file's device and inode, as the journal and the lock record them.
#include <sys/stat.h>

#include <cstdint>

namespace lq {

// A file's device and inode: hints for finding the journal of a file reached by a name the
// journal does not carry (a hard link). They decide nothing: a disk attached again may come back
// under another device number, and an inode may be given to another file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const struct stat& st);

}  // namespace lq
