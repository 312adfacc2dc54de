#include "core/FileInPlace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "core/FileTarget.h"

namespace lq {

namespace {

// The journal of an in-place write of newImage over the open file fd, known by the canonical path
// file: its head, the file's bytes read straight after it (oldImage views them), sealed. False,
// with errno saying why, when the file cannot be read whole.
bool readIntoJournal(int fd, const std::string& file, std::string_view newImage, std::string& journal,
                     std::string_view& oldImage) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > kLargestJournalledFile) {
    errno = EFBIG;
    return false;
  }
  journal = journalHead(file, identityOf(st), imageDigest(newImage, size), size);
  const std::size_t imageAt = journal.size();
  journal.reserve(imageAt + size + sizeof(std::uint64_t));  // the seal's room: oldImage stays valid
  journal.resize(imageAt + size);
  const auto read = readInto(fd, journal.data() + imageAt, static_cast<std::size_t>(size), 0);
  // A file that changed length while it was read is no image to go back to.
  if (!read) return false;
  if (*read != size) {
    errno = EAGAIN;
    return false;
  }
  oldImage = std::string_view(journal).substr(imageAt);
  sealJournal(journal);
  return true;
}

// Makes folder and those above it that are missing, each the user's alone and its name synced into
// its parent, so that a journal in it is found again after a crash. False, with errno saying why.
bool makeFolders(FileSteps& steps, const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return true;  // what it is, journalFolderTrouble() says
  if (errno != ENOENT) return false;
  const std::string parent = parentFolder(folder);
  if (parent == folder || !makeFolders(steps, parent)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return syncFolder(steps, parent);
}

// Marks a failure as the journal's (the file untouched) and in which folder. Always false.
bool markJournal(WriteFailure* failure, JournalTrouble trouble, const std::string& folder) {
  if (failure) {
    failure->journal = trouble;
    failure->journalFolder = folder;
  }
  return false;
}
bool journalFails(WriteFailure* failure, JournalTrouble trouble, const std::string& folder, const char* what) {
  failWith(failure, what);
  return markJournal(failure, trouble, folder);
}

// For a journal folder that could not be made or is no folder, where the way to it stops, in
// *failure: the folder itself, or the nearest path above it that is there, when what stands there
// is no folder (journalFolder names it, kind says what it is); else the nearest folder above it,
// which the missing one could not be made in (journalFolder names it, owner says whose it is).
// Where nothing can be learnt, failure stays as it is.
void noteWhereTheWayStops(WriteFailure* failure, const std::string& folder) {
  if (!failure) return;
  const int err = errno;
  std::string at = folder;
  struct stat st {};
  while (::stat(at.c_str(), &st) != 0) {
    if ((errno != ENOENT && errno != ENOTDIR) || parentFolder(at) == at) {
      errno = err;
      return;
    }
    at = parentFolder(at);
  }
  failure->journalFolder = at;
  if (S_ISDIR(st.st_mode)) {
    if (at != folder) failure->owner = st.st_uid;
  } else {
    failure->kind = st.st_mode & S_IFMT;
  }
  errno = err;
}

// Writes the journal (bytes) of an in-place write under its name in the journal folder, fsynced and
// in place with its folder fsynced, and keeps it open (and so locked) in held.
bool writeJournal(FileSteps& steps, const std::string& journal, std::string_view bytes, UniqueFd& held,
                  WriteFailure* failure) {
  if (!writePrivateFile(steps, journal, bytes, failure, &held))
    return markJournal(failure, JournalTrouble::CannotWrite, parentFolder(journal));
  return true;
}

// Whether the file open as fd is still the one at the target's name: another user may have put
// something else there (in a folder others may write in) since it was opened. False, with
// *failure saying so, when it is not.
bool stillAtTheName(const WriteTarget& t, int fd, WriteFailure* failure) {
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) != 0) return failWith(failure, "cannot look at the file");
  if (::fstatat(t.folder.get(), t.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, held)) return true;
  errno = EEXIST;
  failWith(failure, "something else was put in the file's place");
  return markTarget(failure, TargetTrouble::Swapped, t, named.st_mode);
}

}  // namespace

bool writeInPlace(FileSteps& steps, const WriteTarget& t, std::string_view bytes, const WriteOptions& options,
                  WriteFailure* failure) {
  if (t.old->st_uid != ::geteuid()) {
    // Writing over another user's file would leave them a file they could read the books from.
    errno = EACCES;
    failWith(failure, "another user's file is not written over");
    if (failure) failure->owner = t.old->st_uid;
    return markTarget(failure, TargetTrouble::AnotherUsersFile, t, t.old->st_mode);
  }
  UniqueFd fd(steps.openInPlace(t.folder.get(), t.name));
  if (!fd) {
    if (struct stat now{}; ::fstatat(t.folder.get(), t.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                           (!S_ISREG(now.st_mode) || !sameFile(now, *t.old))) {
      errno = EEXIST;
      failWith(failure, "something else was put in the file's place");
      return markTarget(failure, TargetTrouble::Swapped, t, now.st_mode);
    }
    return failWith(failure, "cannot open the file for writing");
  }
  struct stat held {};
  if (::fstat(fd.get(), &held) != 0) return failWith(failure, "cannot look at the file");
  if (!sameFile(held, *t.old) || held.st_uid != ::geteuid() || !stillAtTheName(t, fd.get(), failure)) {
    errno = EEXIST;
    failWith(failure, "something else was put in the file's place");
    return markTarget(failure, TargetTrouble::Swapped, t, held.st_mode);
  }
  // A journal an earlier interrupted write left holds the file as it was before that write: put
  // back first, or this write's journal would keep the half-written file as the old one.
  const std::string file = t.path();
  const RollbackResult earlier = rollBackInterruptedWrite(steps, file, fd.get());
  if (options.settled) *options.settled = earlier;
  if (earlier.outcome == Rollback::Failed || earlier.outcome == Rollback::Refused) {
    if (failure) *failure = earlier.failure;
    return false;
  }
  const std::string folder = journalFolder();
  if (folder.empty()) {
    errno = ENOENT;
    return journalFails(failure, JournalTrouble::NoHome, folder, "no home folder for the journal");
  }
  if (!makeFolders(steps, folder)) {
    journalFails(failure, JournalTrouble::CannotMake, folder, "cannot make the journal folder");
    noteWhereTheWayStops(failure, folder);
    return false;
  }
  if (const JournalTrouble trouble = journalFolderTrouble(folder); trouble != JournalTrouble::None) {
    journalFails(failure, trouble, folder, "the journal folder may not be used");
    if (trouble == JournalTrouble::CannotMake) noteWhereTheWayStops(failure, folder);
    if (struct stat st{}; failure && trouble != JournalTrouble::CannotMake && ::stat(folder.c_str(), &st) == 0)
      failure->owner = st.st_uid;
    return false;
  }
  if (bytes.size() > kLargestJournalledFile) {
    errno = EFBIG;
    return failWith(failure, "too large to write in place");
  }
  std::string bytesOfJournal;
  std::string_view oldImage;
  if (!readIntoJournal(fd.get(), file, bytes, bytesOfJournal, oldImage))
    return failWith(failure, "cannot read the file to keep its old image");
  // Held until the journal is gone, so that no rollback takes it while the file is written.
  UniqueFd journalHeld;
  const std::string journal = journalPathFor(file);
  if (!writeJournal(steps, journal, bytesOfJournal, journalHeld, failure)) return false;
  // The last look before a byte is written over: the file must still be the one at the name.
  if (!stillAtTheName(t, fd.get(), failure)) {
    removeJournal(steps, journal);
    return false;
  }
  // Once the file is written, a journal that stays is harmless: the file is wholly its new image,
  // and the next look at it removes it.
  if (putImageInPlace(steps, fd.get(), bytes, failure)) {
    removeJournal(steps, journal);
    setMacTypeCreator(fd.get(), options.macType, options.macCreator);
    if (options.keepOpen) *options.keepOpen = std::move(fd);
    return true;
  }
  const int err = errno;
  const std::size_t largest = std::max(oldImage.size(), bytes.size());
  // A failed write that left the whole new image after all (a disk that filled only once every byte
  // was there) is the save, once the file is synced: nothing is lost or to be told, and the old image
  // is not written back over it.
  if (readWholeOpenFile(fd.get(), largest) == bytes && steps.sync(fd.get())) {
    removeJournal(steps, journal);
    setMacTypeCreator(fd.get(), options.macType, options.macCreator);
    if (options.keepOpen) *options.keepOpen = std::move(fd);
    return true;
  }
  bool back = putImageInPlace(steps, fd.get(), oldImage, nullptr);
  // Where the old image could not be written back (a disk with no room even for that), the file is
  // read against the journal's: a write that failed before it changed a byte, or whose bytes were
  // all the same, left it whole. Its journal goes only once the file is synced; kept, the next open
  // finds the file wholly the old image and removes it.
  if (back) {
    removeJournal(steps, journal);
  } else if (readWholeOpenFile(fd.get(), largest) == oldImage) {
    back = true;
    if (steps.sync(fd.get())) removeJournal(steps, journal);
  }
  if (failure) failure->oldFileKept = back;
  errno = err;
  return false;
}

bool makePrivateFolders(const std::string& folder) {
  FileSteps system;
  return makeFolders(system, folder);
}

namespace {

// ftruncate, taken again when a signal stopped it.
bool truncateTo(int fd, off_t size) {
  int r;
  while ((r = ::ftruncate(fd, size)) != 0 && errno == EINTR) {
  }
  return r == 0;
}

}  // namespace

bool putImageInPlace(FileSteps& steps, int fd, std::string_view image, WriteFailure* failure) {
  const char* failed = nullptr;
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    failed = "cannot go to the start of the file";
  } else if (!steps.write(fd, image)) {
    failed = "write failed";
  } else if (!truncateTo(fd, static_cast<off_t>(image.size()))) {
    failed = "truncate failed";
  } else if (!steps.sync(fd)) {
    failed = "fsync failed";
  }
  if (failed) failWith(failure, failed);
  return failed == nullptr;
}

UniqueFd openInPlaceAt(FileSteps& steps, const std::string& path) {
  const UniqueFd folder(::open(parentFolder(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return {};
  return UniqueFd(steps.openInPlace(folder.get(), fileName(path)));
}

}  // namespace lq
