#pragma once
// The document's lock: DocumentLock keeps an open document to one copy of the program, whoever
// starts the next one and from wherever. A document is held by three locks, each of which keeps out copies
// the others may miss:
// - a lock file beside the document (".~lock.NAME#", as office programs make them), flocked and
//   naming its holder's account, machine, process and since when, and the file it locks: it keeps
//   out every copy that reaches the document by that name (in any spelling the folder takes for
//   it), whatever its account, state folder or machine, and it stays in place through every save.
//   It is only ever a file this copy made anew, never one found there, which may be a second link
//   of another file;
// - the user's own key, a file named for the document's device and inode in the user's state folder
//   (locks/ in the journal folder, the user's alone), flocked: every name, link and hard link of one
//   file meets at it, and copies of one user never race for the lock file;
// - a write lock (an open file description lock) on the document itself, which only an open for
//   writing can take: it keeps out every copy that may write the file by any name, on this machine
//   and through a network file system that passes such locks on.
// Only what an account that may write the document (by its permission bits and its access control
// list) holds counts: a lock file planted by a reader is passed over (and removed where it can be),
// and a reader's lock on the document is no obstacle. The key alone keeps out only copies of the
// same user and state folder: another copy is kept out only by the lock file or the write lock.
#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>

#include "core/LockFolderNames.h"
#include "core/LockRecord.h"
#include "core/UniqueFd.h"

namespace lq {

class DocumentLock {
 public:
  enum class Result { Locked, HeldElsewhere, NotLocked };

  // The locks of a new file that a save is about to put in the document's place, taken from its
  // descriptor while it is still unnamed or under its temporary name; let go unused when the save
  // fails.
  class Pending {
   public:
    Pending() = default;
    ~Pending();
    Pending(Pending&& other) noexcept;
    Pending& operator=(Pending&& other) noexcept;

   private:
    friend class DocumentLock;
    UniqueFd folder_, key_, written_;
    std::string keyName_;
    bool prepared_ = false;
  };

  DocumentLock();
  ~DocumentLock();
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

  // Opens the regular file at path (never waiting on a pipe or device), takes its locks, and then
  // makes sure the name still leads to the file locked (a save may have put another there
  // meanwhile), trying again when it does not.
  // - Locked: this object holds the file and at least one of its locks (also when it held them
  //   already); what it held before is let go.
  // - HeldElsewhere: another copy of the program that may write the file holds it (or another
  //   DocumentLock); refusedBy() names it where that can be learnt. Nothing changes.
  // - NotLocked: the path is no regular file that can be opened (nothing changes), or no lock could
  //   be taken (no lock file can be made beside it, the state folder cannot be used and the file
  //   system takes no lock; or the file may only be read here, where it is held without keeping
  //   anyone out): the file is then held without its locks, and what was held before is let go.
  // The file held, by any name, is not locked again: its lock file goes beside its present name when
  // it has been moved or renamed since it was locked.
  Result lock(const std::string& path);
  // Called with the new file a save writes, just before it is put in the document's place: takes
  // the new file's key and write lock, to be carried over by follow().
  Pending prepare(int newFile);
  // After the save put newFile in the place of the file held: newFile becomes the file held, with
  // the locks prepared for it (those not prepared taken now), and the old file's let go only now, so
  // no other copy can slip in between. The lock file stays, saying which file it now locks. Locked
  // when every lock held before is held on newFile; NotLocked when one could not be taken on it (the
  // file is held all the same: the caller tells the user at once that another copy would not be
  // kept out). The same file as the one held (a save in place) changes nothing; no file, or no
  // regular one, changes nothing either (NotLocked).
  Result follow(UniqueFd newFile, Pending pending);
  // Asks again for the write lock a reader's read lock kept off the file held (as each save does,
  // and as a caller may at any time): whether the write lock is held now.
  bool askWriteLockAgain();
  // Whether another's read lock on the file held is what keeps its write lock off (rather than a
  // file system that takes no lock).
  bool readerKeepsWriteLockOff() const;
  // Lets every lock go (their names removed while they are still held, so that a waiting copy
  // never takes the lock of a file let go) and closes the file.
  void release();
  // Whether a file is held, with or without its locks.
  bool held() const { return static_cast<bool>(document_); }
  // Whether the user's key of the file held is held.
  bool keyed() const { return static_cast<bool>(key_); }
  // Whether the lock file or the write lock of the file held is held, so that another copy, of any
  // account or state folder, would be kept out; the key alone keeps out only this user's copies of
  // this state folder.
  bool keepsOthersOut() const { return lockFile_ || written_; }
  // Whether the lock file is held, and where it is or would be.
  bool hasLockFile() const { return static_cast<bool>(lockFile_); }
  const std::string& lockFilePath() const { return lockFilePath_; }
  // What stands at the lock file's name where that is no lock file ("a named pipe (FIFO)", "a
  // folder", "a socket", "a symbolic link", "a second link of another file"...), so that none could
  // be made; empty otherwise.
  const std::string& lockFileBlockedBy() const { return blockedBy_; }
  // Why the lock file could not be made where nothing stood at its name (an errno: a full disk, a
  // folder the user may not write in); 0 otherwise.
  int lockFileError() const { return lockFileError_; }
  // Whether the file held could be opened for writing: only then does this copy keep others out.
  bool writable() const { return writable_; }
  // The descriptor of the file held, -1 when none: it stays on the file wherever it is moved.
  int descriptor() const { return document_.get(); }
  // Who holds the document the last lock() was refused; nothing where that cannot be learnt.
  const std::optional<LockHolder>& refusedBy() const { return refusedBy_; }

  // Who, other than this copy of the program, holds the books at path: by their lock file, a write
  // lock on the file, or the user's key in this user's state folder. Takes nothing and creates or
  // changes no file, so it can be asked before any write to a name. Nothing when nobody does, or
  // when path is no regular file; a holder whose name cannot be learnt has an empty account.
  static std::optional<LockHolder> heldElsewhere(const std::string& path);

  // How folders are asked for the names they store; nothing for the system's own answer. For a test
  // of a file system that folds case where none is mounted.
  static void useFolderNames(const FolderNames* names);

 private:
  UniqueFd document_;      // the file, followed wherever it is moved
  UniqueFd written_;       // an open of it for writing that holds its write lock
  UniqueFd folder_, key_;  // the user's key and the folder it is in
  std::string keyName_;
  UniqueFd lockFile_;         // the lock file beside it
  std::string lockFilePath_;  // where the lock file was made
  LockRecord record_;         // what it says
  std::string blockedBy_;
  int lockFileError_ = 0;
  bool writable_ = false;
  std::optional<LockHolder> refusedBy_;

  // Puts the lock file beside the present name of the file held (file describes it), or, where the
  // name it was opened by is gone (a save through another of its names, a hard link, after the first
  // was deleted), beside path, the name it was just reached by.
  void relocateLockFile(const struct stat& file, const std::string& path);
  // Says in the lock file which file it now locks, after a save put a new one in place.
  void recordLockedFile(const struct stat& file);
};

}  // namespace lq
