#pragma once
// What became of a write of the open document, for the caller to act on, and where the change it
// writes was made (LQM::saveeverything, LQM::savethemonth).

namespace LQM {

// What became of a write of the document, which every caller acts on.
enum class Saved {
  Written,  // the file holds the document
  // Nothing was written and the file is whole. The open document was read back from it (with the
  // check marks still pending put back on it), so the change the caller made is gone from it and
  // lives only where the user typed it: a dialog stays open with its fields, to be saved again. A
  // failed backup or new document changes nothing.
  Undone,
  // Nothing was written, and the change stays in the open document (unsavedchange), to reach its
  // file with the next save: no place was chosen for a document whose file is gone, or the file
  // could not be read back. Also when the failed write may have damaged the file, where the
  // program quits (quittingaftersaveerror) and writes nothing more.
  Kept,
};
// Where the change being saved was made, which the message of a failed save speaks of: a command
// (made again once the fault is put right), a dialog or window that keeps what was typed, the
// deletion of an account (the account is back, to be deleted again), or the closing of the document
// (whose question follows).
enum class ChangeFrom { Command, Dialog, AccountDeletion, Closing };

}  // namespace LQM
