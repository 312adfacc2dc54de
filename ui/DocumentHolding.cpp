#include "ui/DocumentHolding.h"

#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"

namespace LQM {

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
}

}  // namespace LQM
