#pragma once
// The document's locks as the commands that open a document take them, with the beeps and messages
// the user is told: the core takes the locks and says why it could not, and this says it. While
// another program's read lock keeps the lock on the document itself off, it is asked for again on a
// timer (and by each save) until it is held or the document closes.
#include <string>

#include "core/DocumentFile.h"

namespace LQM {

// Takes the document's locks on the file at path as Open does before it reads it: OpenElsewhere,
// with its beep, when another copy of the program holds it (the caller's showRefusal names that copy
// where it can be learnt); None otherwise.
ReadRefusal lockdocumentforopen(const std::string& path);
// As the document at thedocfolderitem opens: an opened one holds its locks already; a new or
// converted one just written takes them now. False, with the refusal's beep and message naming the
// holder, where another copy of the program has taken it since (the document is then not opened);
// where no lock can be taken, says at once that another copy would not be kept out.
[[nodiscard]] bool holddocument();
// Once the document at path has opened (after notereadonlydocument): where its lock file could not
// be made, or a reader keeps the lock on the document itself off, says so once, with why and which
// other copies are not kept out. The books stay open. A lock a reader keeps off is asked for again
// every kWriteLockAskedAgainEvery from now on, and the user told once it is held.
void noteunlockeddocument(const std::string& path);
// Lets the open document's file and its locks go, as its window closes: nothing is asked for again.
void letDocumentGo();

}  // namespace LQM
