#pragma once
// The lock that keeps an open document to one copy of the program. It is no lock on the document's
// file, which anyone who may read the file could take or hold, but a key file in the user's own
// state folder (locks/ in the journal folder, the user's alone), named for the file's device and
// inode and held with flock: every name, link and hard link of one file meets at one key, and only
// the user's own processes can reach it, so a key held elsewhere always means another copy of the
// program run by this user. The document itself stays open here, so that the program follows its
// file wherever it is moved, and no other file can be given its inode while its key names it.
#include <string>

#include "core/UniqueFd.h"

namespace lq {

class DocumentLock {
 public:
  enum class Result { Locked, HeldElsewhere, NotLocked };
  DocumentLock() = default;
  ~DocumentLock() { release(); }
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

  // Opens the regular file at path (never waiting on a pipe or device) and takes its key.
  // - Locked: this object holds the file and its key now (also when it held them already); what it
  //   held before is let go.
  // - HeldElsewhere: another holder has the key (another copy of the program, or another
  //   DocumentLock); nothing changes.
  // - NotLocked: the path is no regular file that can be opened (nothing changes), or the private
  //   folder cannot be used or takes no lock: the file is then held without a key, as on a file
  //   system without locks, and what was held before is let go.
  Result lock(const std::string& path);
  // After a save put newFile in the place of the file held (an atomic save): newFile becomes the
  // file held, its key taken before the old one is let go, so no other copy can slip in between.
  // The old file is let go whatever the new key's fate: HeldElsewhere or NotLocked then say that
  // newFile is held without a key. The same file as the one held (a save in place) changes nothing;
  // no file, or no regular one, changes nothing either (NotLocked).
  Result follow(UniqueFd newFile);
  // Lets the key go (its name removed while it is still held, so a waiting copy never takes a key
  // of a file let go) and closes the file.
  void release();
  // Whether a file is held, with or without its key.
  bool held() const { return static_cast<bool>(document_); }
  // Whether the key of the file held is held.
  bool keyed() const { return static_cast<bool>(key_); }
  // The descriptor of the file held, -1 when none: it stays on the file wherever it is moved.
  int descriptor() const { return document_.get(); }

 private:
  Result take(UniqueFd file, bool always);

  UniqueFd document_, folder_, key_;
  std::string keyName_;
};

}  // namespace lq
