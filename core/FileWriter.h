#pragma once
// The one writer that every file the program writes goes through, the steps it is made of, why a
// write fails, and Mac type and creator codes. Its in-place road is in FileInPlace.h.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DocumentLock.h"
#include "core/UniqueFd.h"

namespace lq {

struct RollbackResult;

// The system calls an atomic write is made of, one per step, so that a test can hand in steps
// that fail where it wants. A failing step returns -1 or false and leaves errno saying why. A file
// is named by the folder it is in, open as a descriptor (folder), and its name there; AT_FDCWD as
// the folder makes the name a path, as the journal's own private files are named.
class FileSteps {
 public:
  virtual ~FileSteps() = default;
  // A new empty file in folder, open for reading and writing, that is to become the file named
  // name: unnamed where the file system allows (tempName stays empty), else the temporary "." +
  // name + ".saving-XXXXXX" (the name cut to 200 bytes between two characters), whose name in folder
  // tempName holds. -1 when no file can be made there.
  virtual int create(int folder, const std::string& name, std::string& tempName);
  // The existing regular file named name in folder, never through a link, opened for reading and
  // writing over its bytes; -1 when it cannot be.
  virtual int openInPlace(int folder, const std::string& name);
  virtual bool write(int fd, std::string_view bytes);
  // Flushes the file's bytes (or the folder's names) to the disk.
  virtual bool sync(int fd);
  // Gives the written file (fd; tempName when it has a name) the name name in folder, in the place
  // of what stood there, in one step: an unnamed file is linked in, a temporary one renamed. Also
  // moves a journal kept aside (tempName its path, no fd).
  virtual bool giveName(int folder, int fd, const std::string& tempName, const std::string& name);
  // Removes the file named name in folder (a journal whose write is on the disk).
  virtual bool remove(int folder, const std::string& name);
};

// Real steps that never make an unnamed file, as on a file system that cannot: every write goes
// through a named temporary file.
class NamedFileSteps : public FileSteps {
 public:
  int create(int folder, const std::string& name, std::string& tempName) override;
};

// While it lives, every atomic write uses the steps given; the system's steps come back after.
class UseFileSteps {
 public:
  explicit UseFileSteps(FileSteps& steps);
  ~UseFileSteps();
  UseFileSteps(const UseFileSteps&) = delete;
  UseFileSteps& operator=(const UseFileSteps&) = delete;

 private:
  FileSteps* previous_;
};

// What kept the rollback journal of a write in place from being written, or a journal an earlier
// write left from being used; the write then failed with the file untouched.
enum class JournalTrouble {
  None,            // the failure was not the journal's
  NoHome,          // no home folder is known, so the journal folder has no place
  CannotMake,      // the journal folder, or one above it, could not be made (code says why): in journalFolder the
                   // folder it could not be made in (owner), or what stands in the way that is no folder (kind)
  OwnedByAnother,  // the journal folder, or one above it that shuts the way to it (in journalFolder), or the
                   // journal named in journalFile, belongs to another user (owner)
  OpenToOthers,    // group or others may write in the journal folder
  CannotWrite,     // the journal could not be written in its folder (code says why)
  CannotRead,      // a journal of the file (journalFile), or the folder to look for one in, cannot be
                   // read (code says why)
};

// What stood at the target's name that kept a write from it; it is left as it is.
enum class TargetTrouble {
  None,
  NotAFile,          // a pipe, socket, device or folder (kind says which): nothing was written to it
  AnotherUsersFile,  // another user's file (owner) in a folder that takes no new file: never written over
  Swapped,           // something else was put at the name while the write was at work
  HeldElsewhere,     // books another copy of the program holds (holder names it where that can be learnt)
  OpenDocument,      // the open document's own file, and the write is not its save
  SharedLinks,       // a file with other names (hard links) in a folder that takes no new file: the write
                     // would change it under its other names too
};

// Why a write failed: the system's error number and words, with the step that failed.
struct WriteFailure {
  int code = 0;
  std::string what;
  // False only when an in-place write failed part-way, its old image could not be put back, and the
  // file is not wholly that image: its journal then stays, and the next rollBackInterruptedWrite puts
  // it back.
  bool oldFileKept = true;
  JournalTrouble journal = JournalTrouble::None;
  std::string journalFolder;  // where the journal was to go, when journal is not None
  std::string journalFile;    // the journal at fault, where one is and not its folder
  TargetTrouble target = TargetTrouble::None;
  // The file a link led the write to, when one did and what stands there is at fault.
  std::string linkedTo;
  // A symbolic link on the way to the file that was not followed (mayFollowLink): another
  // account's, the folder owner's included.
  std::string link;
  // Who owns what is at fault (link, journalFile, else journalFolder: the folder the way to the
  // journals stops at, which may be one above them), where that could be learnt; and, when
  // something other than a file stands in the journal's place, or other than a folder in the journal
  // folder's (or one above it), or than a file at the target (NotAFile), what it is (its stat type
  // bits, S_IFIFO and so on).
  std::optional<std::uint32_t> owner;
  std::uint32_t kind = 0;
  // Who holds the books at the target (HeldElsewhere).
  std::optional<LockHolder> holder;
};

// What stands at a name, as its stat type bits (S_IFIFO and so on) tell: "a named pipe (FIFO)",
// "a socket", "a device", "a folder"...
std::string whatItIs(std::uint32_t kind);

// Whether an error number says the disk (or the user's share of it) is full.
bool isDiskFull(int code);

// The steps every write uses now: the system's, or those a UseFileSteps put in their place.
FileSteps& currentFileSteps();
// Records in *failure (when given) why a step failed: what it was, with errno's code and words as
// the failing call left them. Always false; errno stays as it was.
bool failWith(WriteFailure* failure, const char* what);
// Writes bytes as a new file at path that only this user may read or write (mode 0600), as the
// atomic write does: a new file fsynced, put in the place of path in one step, its folder fsynced;
// never over the bytes of a file in place. The file stays open, and so locked, in *held when held
// is given. False, with *failure saying why, when a step fails; nothing new is then left.
bool writePrivateFile(FileSteps& steps, const std::string& path, std::string_view bytes, WriteFailure* failure,
                      UniqueFd* held = nullptr);
// Flushes a folder's names to the disk; false, with errno saying why, when that fails.
bool syncFolder(FileSteps& steps, const std::string& folder);

// The mode a file the writer makes is given where no file of the user's own stood before.
enum class NewFileMode {
  Books,     // 0600: the user's books (documents, backups, kept copies), which no one else may read
  Ordinary,  // 0666 less the umask: exports, report texts, print-outs, preferences
};

struct WriteOptions {
  NewFileMode mode = NewFileMode::Ordinary;
  // Given, the written file stays open here (for reading and writing) once it is in place.
  UniqueFd* keepOpen = nullptr;
  // Says what settling a journal an earlier interrupted write left did (the in-place road).
  RollbackResult* settled = nullptr;
  // Given, called with the new file's descriptor once its bytes are on the disk, just before it is
  // put at the target's name (still unnamed, or under its temporary name): what must hold the new
  // file from the moment it appears there (the open document's locks) is taken here. Not called
  // for a write in place, which keeps the file it writes.
  std::function<void(int fd)> beforePlacing;
  // Mac type and creator codes (empty: none) set on the written file through its descriptor, before
  // it is in place (setMacTypeCreator).
  std::string macType, macCreator;
  // The open document saved over itself (DocumentGate::Save sets it): the only write that goes
  // through the other names (hard links) of its file.
  bool documentSave = false;
};

// The one writer every file the program writes goes through. It writes bytes to a new file in the
// target's folder, flushes and fsyncs it, puts it in the place of the target in one step and fsyncs
// the folder. On any failure the old file stays as it was, nothing new is left behind, false is
// returned and *failure (when given) says why.
//
// The name is looked up once: the target's folder is opened, and every later step works on the
// folder and the file through their descriptors. A final symbolic link is followed (the link stays,
// and the file it points to is written) only where mayFollowLink lets it: the user's own link, or
// the superuser's; any other (the folder owner's too) fails the write before anything is written,
// with failure->link and failure->owner naming it and its owner. The links on the way to the folder
// the system follows under its own rules.
//
// Only a regular file is written, or a name where nothing stands: a pipe, socket, device or folder
// there is refused before a byte is written and left as it is (failure->target NotAFile, kind what
// it is, linkedTo where a link led to it). Something other than a file put at the name while the
// write is at work is left as it is too, and the write abandoned (Swapped). A file of the user's
// own that is replaced leaves the new one its permission bits and group; any other target gets a
// new file's mode (options.mode), owned by the user. Temporary files of this writer in the folder,
// for any target, that interrupted writes left behind (the user's own, and held by no writer at
// work) are removed first.
//
// Before a file standing at the name is written, the open document's gate (DocumentGate.h) is
// asked: books another copy of the program holds are never written, by any road (HeldElsewhere,
// holder naming that copy where it can be learnt).
//
// When the folder takes no new file, or the open document is saved over its own file and that file
// has other names (hard links, which a new file would part from it), the user's own file (never
// another user's: AnotherUsersFile) is written in place, through one descriptor opened once, under a rollback journal:
// the old image, with what the new one is, goes to journalPathFor(target) (FileJournal.h), fsynced with its folder,
// before the first byte is written over; the journal is removed once the file is fsynced. The journal folder is made
// when missing (mode 0700, each folder made synced into its parent); one that cannot be made or written, or that is
// another user's or open to others' writes, fails the write with the file untouched (*failure names the folder and the
// trouble). A journal an earlier interrupted write of the file left is settled first, as rollBackInterruptedWrite
// (FileJournal.h) settles it, and *options.settled says what that did; one it may not use fails the write as that says.
// An in-place write that fails part-way puts the old image back at once. Killed at any moment, the write leaves either
// a whole file, or a whole journal that rollBackInterruptedWrite puts back (or removes, when the file is wholly one
// image). Any other write to a file with other names replaces the name alone, never writing through them; where its
// folder takes no new file it fails (SharedLinks).
bool writeFile(const std::string& target, std::string_view bytes, const WriteOptions& options,
               WriteFailure* failure = nullptr);
// The writer with a new file's mode Ordinary: the file at path ends whole, the new bytes or the old,
// whichever road (a new file put in its place, or its own bytes written over under the journal).
bool writeFileWhole(const std::string& path, std::string_view bytes, WriteFailure* failure = nullptr,
                    RollbackResult* settled = nullptr);

// The writer's look-up of target alone, for a caller that chooses a name now and writes it later
// (a print-out, drawn in between): false, with *failure saying why as writeFile would, when the
// name's folder cannot be opened, a final link may not be followed, a pipe, socket, device or
// folder stands there, another copy of the program holds the books there, or they are the open
// document's. Nothing at the name is opened, made or
// changed; writeFile looks again.
bool lookUpWriteTarget(const std::string& target, WriteFailure* failure = nullptr);

// Whether this user may follow the final symbolic link described by link, in the folder described
// by folder: a link of the user's own, or the superuser's; never another account's, whoever owns the
// folder. Never looser than the kernel's protected-symlinks rule, whatever it is set to.
bool mayFollowLink(const struct stat& folder, const struct stat& link);

// Whether a and b describe one file: the same inode on the same device, whatever its names.
inline bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Mac type and creator kept as extended attributes of the open file fd where the file system allows;
// skipped silently. Never by name: a name may be given to another file between the write and this.
void setMacTypeCreator(int fd, const std::string& type, const std::string& creator);

}  // namespace lq
