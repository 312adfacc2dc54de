#pragma once
// The one owner of the open document's file and its locks. Open, save, save as, new, convert and
// restore take, carry and let go of them here alone, and the writer asks the gate before every
// write it makes (the books, backups, exports, report texts, print-outs), so that no write of any
// kind lands on books another copy of the program holds, and only the open document's own save is
// written through the other names (hard links) of its file.
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "core/DocumentLock.h"
#include "core/UniqueFd.h"

namespace lq {

struct WriteOptions;

// What the gate says of a write over a file that stands at a name.
struct GateAnswer {
  // Another copy of the program holds the file: nothing is written to it. holder names that copy
  // where it can be learnt (an empty account where it cannot).
  std::optional<LockHolder> heldBy;
  // The file is the open document's own and the write is its save over itself: the only write that
  // may go through the file's other names (hard links).
  bool documentSavedOverItself = false;
  // The file is the open document's own and the write is not its save (a print-out, an export, a
  // report's text, a backup, a new or converted document): nothing is written to it.
  bool openDocument = false;
};

class DocumentGate {
 public:
  static DocumentGate& Instance();

  // Takes the locks of the file at path as the open document's: Locked; HeldElsewhere (nothing is
  // held, and refusedBy() names the holder where that can be learnt); NotLocked (the file is held
  // without locks where none can be taken, or nothing is held where it is no file).
  DocumentLock::Result hold(const std::string& path);
  // Lets the open document's file and its locks go.
  void close();
  // Before a write over the file described by st, which stands at the path pathOf gives: whether it
  // is the open document's file and the write is not its save (refused), whether the write is the
  // open document's save over itself (documentSave: the write is the open document's save), and
  // (askHolder) whether another copy holds it. For the open document's own file, as every save asks,
  // the path is not built and nothing else is asked of the disk.
  [[nodiscard]] GateAnswer judgeWrite(const struct stat& st, const std::function<std::string()>& pathOf,
                                      bool documentSave, bool askHolder = true) const;
  // The one answer to "is the file at path the open document?", for every road that writes: by its
  // identity (the file held, by any name, link or hard link), else by the name its folder stores
  // (in any spelling the folder takes for it), as a file system that gives the file a new identity
  // at each look-up (FUSE, another machine's share) or no lock at all leaves only the name to go
  // by. False with no document open, or nothing at path.
  bool isOpenDocument(const std::string& path) const;
  // Asks again for the write lock a reader's read lock kept off the open document (each save does
  // too): whether it is held now.
  bool askWriteLockAgain() { return lock_.askWriteLockAgain(); }
  // The open document's locks, to be looked at.
  const DocumentLock& lock() const { return lock_; }

  // A save of the open document through the writer: the file written is kept open and takes the
  // document's locks before it appears at the name, and the open document follows it after.
  class Save {
   public:
    // Sets options for the save (which must outlive it).
    explicit Save(WriteOptions& options);
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;
    // After the write put its file in place: the open document and its locks go with it, the old
    // file's let go only now. False when locks held before could not all be carried onto it.
    [[nodiscard]] bool follow();

   private:
    UniqueFd written_;
    DocumentLock::Pending pending_;
    bool locked_ = false;
  };

  // Back to no document held and no refusal known.
  void reset();

 private:
  DocumentLock lock_;

  // Whether st describes the file held, by any of its names.
  bool holdsFile(const struct stat& st) const;
  // Whether path stands in the open document's folder under the name that folder stores for it.
  bool atOpenDocumentsName(const std::string& path) const;
};

}  // namespace lq
