#pragma once
// The lock file beside a document (".~lock.NAME#", as office programs make them) and the records
// lock files and keys hold: where a document's lock file goes, what stands at its name and whether
// it counts, and how one is made, new and held, never written through a file found there.
#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "core/DocumentLock.h"
#include "core/FileIdentity.h"
#include "core/LockRecord.h"
#include "core/UniqueFd.h"

namespace lq {

// The flags of every open of a lock file or key: never through a symbolic link, never waiting on a
// pipe or device, never a controlling terminal.
constexpr int kQuietOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The text of a record of this copy's own, of which record gives since when and which file: who
// holds the lock, on which machine, is the same at every lock, and made once.
std::string ownRecordText(const LockRecord& record);

// Writes text over what the lock file or key open as fd held. Never cut to nothing first: a file
// cut to nothing and written again is flushed to the disk when it is closed (ext4 does so, lest a
// crash leave it empty), which made letting a lock go take milliseconds.
bool writeRecord(int fd, const std::string& text);

// The record of the lock file or key open as fd; nothing where it holds none of the program's.
std::optional<LockRecord> readRecord(int fd);

// Where the lock file of the document open as fd (described by file, reached by path) goes, and the
// identity of the file the folder's stored name leads to, which a lock file records: on a file
// system that gives every spelling a file of its own, that of the stored spelling, which every copy
// finds alike.
struct LockFilePlace {
  std::string path;
  FileIdentity locked;
};
LockFilePlace lockFilePlaceOf(int fd, const struct stat& file, const std::string& path);

// A lock file found at a lock file's name, as it stands for the document open as docFd (described
// by doc, its stored name leading to the file stored).
struct FoundLockFile {
  enum Kind { Nothing, Other, NotCounted, Foreign, Free, Held } kind = Nothing;
  std::string what;                  // what stands there, where Other
  std::optional<LockHolder> holder;  // where Held or Free
  struct stat st {};
};

// What stands at path, the lock file's name, opened as fd (where it could be): nothing; something
// that is no lock file (Other); a lock file that does not count (planted by an account that may not
// write the document, a second link of another file, this copy's own); a live lock of another
// document, renamed since (Foreign), never removed; one held by a copy that counts, or of another
// machine or a running copy of this one (Held); one whose copy is gone (Free). takeLock: whether to take the lock
// file's own lock where it is free (it then stays with fd), rather than only look.
FoundLockFile examineLockFile(const std::string& path, UniqueFd& fd, int docFd, const struct stat& doc,
                              const FileIdentity& stored, bool takeLock);

// Whether another open file description holds a write lock on the file open as fd.
bool writeLockedElsewhere(int fd);

// Who holds a lock file found Held, as it is told: the account its record names, checked against the
// file's owner where the record is of this machine (the owner's then, where they differ).
std::optional<LockHolder> holderOf(const FoundLockFile& found);

// Takes the lock file at path for the document open as docFd (described by doc; stored: the identity
// its stored name leads to), saying text: Locked with out holding it; HeldElsewhere with holder
// naming who holds it, where that can be learnt; NotLocked where none can be made there, blockedBy
// then saying what stands in the way, where something does, and errno why, where nothing does. What does not count is
// removed where the folder lets it, and one whose copy is gone taken over: in both cases by a new one, never by writing
// into what was there.
DocumentLock::Result takeLockFile(const std::string& path, int docFd, const struct stat& doc,
                                  const FileIdentity& stored, UniqueFd& out, std::optional<LockHolder>& holder,
                                  std::string& blockedBy, const std::string& text);

// Says in an attribute of the document open as docFd where its lock file is (lockFile), so that a
// copy that reaches the document by another name (a hard link, a bind-mounted file, a name it was
// renamed to) learns who holds it. It is left when the lock goes, which costs nothing at each close:
// it is believed only while the lock file it names is live and says it locks this very file.
void pointToLockFile(int docFd, const std::string& lockFile);
// Who holds the document open as docFd (described by doc) by the live lock file its attribute names,
// where that lock file says it locks this file; nothing otherwise.
std::optional<LockHolder> holderPointedTo(int docFd, const struct stat& doc);

}  // namespace lq
