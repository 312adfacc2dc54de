#include "core/DocumentGate.h"

#include <memory>
#include <utility>

#include "core/FileWriter.h"
#include "core/Host.h"
#include "core/LQMDocument.h"

namespace lq {

DocumentGate& DocumentGate::Instance() {
  static DocumentGate gate;
  return gate;
}

DocumentLock::Result DocumentGate::hold(const std::string& path) { return lock_.lock(path); }

void DocumentGate::close() { lock_.release(); }

bool DocumentGate::isOpenDocument(const struct stat& st) const {
  struct stat held {};
  const int fd = lock_.descriptor();
  return fd >= 0 && ::fstat(fd, &held) == 0 && sameFile(held, st);
}

GateAnswer DocumentGate::judgeWrite(const struct stat& st, const std::function<std::string()>& pathOf,
                                    bool documentSave) const {
  GateAnswer answer;
  if (isOpenDocument(st)) {
    answer.documentSavedOverItself = documentSave;
    return answer;
  }
  answer.heldBy = DocumentLock::heldElsewhere(pathOf());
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
  struct stat st {};
  if (::stat(thedocfolderitem.c_str(), &st) == 0 && gate.isOpenDocument(st)) return {ReadRefusal::None, false};
  if (const ReadRefusal r = lockdocument(thedocfolderitem); r != ReadRefusal::None) return {r, false};
  docreadonly = false;
  return {ReadRefusal::None, true};
}

}  // namespace LQM
