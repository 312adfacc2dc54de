#include "ui/DocumentHolding.h"

#include "core/DocumentGate.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "platform/Timer.h"

namespace LQM {

namespace {

// Runs only while a reader keeps the open document's write lock off, which is seldom.
pf::Timer& writeLockAskedAgain() {
  static pf::Timer timer;
  return timer;
}

void askForWriteLockAgain() {
  lq::DocumentGate& gate = lq::DocumentGate::Instance();
  if (!gate.lock().held()) {
    writeLockAskedAgain().stop();
    return;
  }
  // A save may have taken it since the last time: it is told here all the same, once.
  if (!gate.askWriteLockAgain()) return;
  writeLockAskedAgain().stop();
  lq::host().messageBox(writeLockTakenNote(thedocfolderitem));
}

}  // namespace

ReadRefusal lockdocumentforopen(const std::string& path) {
  const ReadRefusal r = lockdocument(path);
  beepFor(r);
  return r;
}

bool holddocument() {
  const HoldRefusal held = takedocumentlocks();
  if (held.refusal != ReadRefusal::None) {
    beepFor(held.refusal);
    showRefusal(held.refusal, thedocfolderitem);
    return false;
  }
  if (held.taken) noteunlockeddocument(thedocfolderitem);
  return true;
}

void noteunlockeddocument(const std::string& path) {
  if (const std::string note = unlockednote(path); !note.empty()) lq::host().messageBox(note);
  if (writeLockKeptOffByReader()) writeLockAskedAgain().start(kWriteLockAskedAgainEvery, askForWriteLockAgain);
}

void letDocumentGo() {
  writeLockAskedAgain().stop();
  unlockdocument();
}

}  // namespace LQM
