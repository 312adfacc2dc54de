#include "core/DocumentGate.h"

#include <fcntl.h>

#include <memory>
#include <utility>

#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LQMDocument.h"
#include "core/LockFolderNames.h"

namespace lq {

DocumentGate& DocumentGate::Instance() {
  static DocumentGate gate;
  return gate;
}

DocumentLock::Result DocumentGate::hold(const std::string& path) { return lock_.lock(path); }

void DocumentGate::close() { lock_.release(); }

bool DocumentGate::holdsFile(const struct stat& st) const {
  struct stat held {};
  const int fd = lock_.descriptor();
  return fd >= 0 && ::fstat(fd, &held) == 0 && sameFile(held, st);
}

namespace {

// Where a name stands as its folder stores it: the folder's canonical path and the stored name.
std::pair<std::string, std::string> storedPlaceOf(const std::string& path) {
  const std::string folder = canonicalPath(parentFolder(path));
  const UniqueFd opened(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const std::string name = fileName(path);
  return {folder, opened ? storedNameOf(opened.get(), folder, name) : name};
}

}  // namespace

bool DocumentGate::atOpenDocumentsName(const std::string& path) const {
  // The file held is followed wherever it is moved; one that has no name left stands nowhere.
  const int fd = lock_.descriptor();
  if (struct stat held{}; fd < 0 || ::fstat(fd, &held) != 0 || held.st_nlink == 0) return false;
  const std::string open = pathOfDescriptor(fd);
  if (open.empty() || path.empty() || open.front() != '/') return false;
  return storedPlaceOf(path) == storedPlaceOf(open);
}

bool DocumentGate::isOpenDocument(const std::string& path) const {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  return holdsFile(st) || atOpenDocumentsName(path);
}

GateAnswer DocumentGate::judgeWrite(const struct stat& st, const std::function<std::string()>& pathOf,
                                    bool documentSave, bool askHolder) const {
  GateAnswer answer;
  if (holdsFile(st)) {
    answer.documentSavedOverItself = documentSave;
    answer.openDocument = !documentSave;
    return answer;
  }
  // Nothing held, no file can be the open document's by its name either.
  if (!documentSave && lock_.held()) {
    const std::string path = pathOf();
    answer.openDocument = atOpenDocumentsName(path);
    if (!answer.openDocument && askHolder) answer.heldBy = DocumentLock::heldElsewhere(path);
    return answer;
  }
  if (askHolder) answer.heldBy = DocumentLock::heldElsewhere(pathOf());
  return answer;
}

void DocumentGate::reset() {
  std::destroy_at(&lock_);
  std::construct_at(&lock_);
}

DocumentGate::Save::Save(WriteOptions& options) {
  DocumentLock& lock = Instance().lock_;
  locked_ = lock.keepsOthersOut();
  options.documentSave = true;
  if (lock.held()) options.keepOpen = &written_;
  if (locked_) options.beforePlacing = [this, &lock](int fd) { pending_ = lock.prepare(fd); };
}

bool DocumentGate::Save::follow() {
  if (!written_) return true;
  return Instance().lock_.follow(std::move(written_), std::move(pending_)) == DocumentLock::Result::Locked || !locked_;
}

}  // namespace lq

namespace LQM {

ReadRefusal lockdocument(const std::string& path) {
  return lq::DocumentGate::Instance().hold(path) == lq::DocumentLock::Result::HeldElsewhere ? ReadRefusal::OpenElsewhere
                                                                                            : ReadRefusal::None;
}

void unlockdocument() { lq::DocumentGate::Instance().close(); }

HoldRefusal takedocumentlocks() {
  lq::DocumentGate& gate = lq::DocumentGate::Instance();
  // An opened document holds its locks already; a new or converted one takes them on the file just
  // written, where another copy may have opened it since.
  if (gate.isOpenDocument(thedocfolderitem)) return {ReadRefusal::None, false};
  if (const ReadRefusal r = lockdocument(thedocfolderitem); r != ReadRefusal::None) return {r, false};
  docreadonly = false;
  return {ReadRefusal::None, true};
}

}  // namespace LQM
