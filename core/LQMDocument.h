#pragma once
// The document part of the module LQM: the records the program holds for its whole run, the
// state of the open document and its file, and the operations that make, clear, validate, read,
// write and convert documents. Everything here runs on the one event thread.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/BigDataFork.h"
#include "core/BigDataFork7.h"
#include "core/DocumentFile.h"
#include "core/DocumentSaved.h"
#include "core/FileWriter.h"

namespace LQM {

struct DocumentDamage;

// ---- Records (zero bytes at start-up) ----
extern BigDataFork mydf;    // the open document; the only record ever written
extern BigDataFork mydf2;   // last year's document while a new year is set up from it
extern BigDataFork7 mydf7;  // the last version-7 document read for conversion

// ---- The open document and its file ----
extern std::int32_t docflag;                // 1 while a document is open
extern std::string docname;                 // file name of the open document
extern std::string thedocfolderitem;        // path of the document's file; empty = none chosen
extern std::string thebackupdocfolderitem;  // backup target; used while backupsaveflag is true
extern bool backupsaveflag;
extern bool theboxmodflag;                    // a check mark changed in the list and not yet written
extern std::int32_t ontheflytype;             // running-totals panel: 0 totals, 1 check-mark counts
extern std::int32_t period;                   // current fiscal period 1-12, 0 with no document
extern std::int32_t numentries;               // used entry slots of the current period
extern std::array<std::int64_t, 108> totals;  // year-to-date totals of the chart rows, whole
extern std::int32_t numentriesinlastperiod;   // entries of last year's period 12 (new year with import)
extern const std::string maccreatorstring;    // "L8qv"
extern const std::string maclqdoctypestr;     // "LQD8"
// The check marks ticked or cleared in the list since the last write of the document, each as its
// element number and flag in the order they were set: a failed save that shows the document as its
// file holds puts them back on it, so that no tick is lost.
extern std::vector<std::pair<std::int32_t, std::uint8_t>> pendingcheckmarks;
// True while the open document holds a change that its file lacks, kept there because its save
// was not made (Saved::Kept): the next save writes it, and closing the document asks about it.
extern bool unsavedchange;
// True while the open document's file cannot be saved (a read-only file or disk): named so when it
// opens, and every change to it is refused before it is made.
extern bool docreadonly;
// Set when a failed write has started the quit: no later write is tried on the way out. Only a
// document whose file may be damaged by the failed write quits (see saveeverything).
extern bool quittingaftersaveerror;
// True while the changes dialogs hold are saved as the desktop ends the program
// (saveHeldDialogChanges): a save of the open document that fails then keeps the change in it
// (Saved::Kept) rather than reading the file back, so that the close writes it or keeps it in a copy.
extern bool keepfailedchange;

// ---- Element numbers (they check nothing; callers keep p 1-12, i 0-999, a 0-107) ----
std::int32_t getstuffindex(std::int32_t p, std::int32_t i);
std::int32_t getctindex(std::int32_t p, std::int32_t a);

// ---- New document and clearing ----
void initadf(BigDataFork& df);
void clearonestuff(BigDataFork& df, std::int32_t p, std::int32_t i);
void clearonemonthstuff(BigDataFork& df, std::int32_t p);
void clearstuff();  // the current period of mydf
void clearcurrtotals(BigDataFork& df);
void cleartotals(BigDataFork& df);  // also LQM::totals
void clearoldcomments(BigDataFork& df);
void clearoldpaymenttypes(BigDataFork& df);
void clearoneinvoice(BigDataFork& df, std::int32_t n);
// The invoice block of a new document: no template and last number 0, the company box and the
// shadings at their defaults, every slot the empty template.
void clearinvoiceblock(BigDataFork& df);
void clearonecheck(BigDataFork& df, std::int32_t n);
void clearallmileage(BigDataFork& df);

// What the new-year dialog tells the carrying of last year's entries: whether row u of its list
// of last year's final-period entries is selected, and which item its payment-text pop-up shows
// (0 "Blank Space", 1 "Question Marks", any other "Original Data"), asked afresh for every copy.
struct RecurChoices {
  std::function<bool(std::int32_t row)> rowselected;
  std::function<std::int32_t()> checkpopupindex;
};
// Empties the twelve periods of mydf, carries the chosen entries of mydf2's period 12 into the
// new year when recur is true (period 1 only when firstonly), asks for the new file and writes it.
// 1 when the document was written to a chosen file, else 0. The chooser refuses refusedfile
// (last year's own file, compared by canonical path) with a beep and samefilemessage, as if
// cancelled, so that a new year is never written over the books it came from.
std::string samefilemessage(const std::string& refusedfile);
std::int32_t makestartingfile(bool recur, bool firstonly, const RecurChoices& choices = {},
                              const std::string& refusedfile = {});

// ---- Storage ----
// Writes mydf to the document file (or the backup file). A document whose lock is held keeps it
// on the file written. A failed write never ends the program while the file it was to replace is
// whole; it says what was not written and why:
// - the open document: the message names the document and the reason; the document is read back
//   from its file, with the check marks pending put back on it, so what it shows is what the file
//   holds (Undone). Where it cannot be (its file is gone or unreadable, or it holds a change kept
//   from an earlier save that was not made), the change stays in it (Kept). Where the file itself
//   may be damaged (a write over its own bytes that could not put them back, or one a throw
//   stopped part-way), the program quits, as nothing it shows can then be trusted. A read-only
//   document refuses the write before it is tried. A throw before anything was written over the
//   file leaves it whole, and is named for what it was.
// - a backup (backupsaveflag): the message names the backup's folder and the reason; the document
//   and what it has pending stay as they were.
// - a new document (no document open): the message names the new file and the reason.
// Before the open document is written, its path must still name the file opened (same device and
// inode of the held lock). A document moved or renamed meanwhile is followed to where it is now,
// found through the lock's descriptor, and the title follows; one deleted is saved only where the
// user then chooses, never under its old name unasked.
[[nodiscard]] Saved saveeverything(ChangeFrom from = ChangeFrom::Command);
// A dialog whose save failed stays open with what was typed, the document read back from its
// file: the dialog then holds the only copy of that change. A dialog that saves keeps one of these,
// telling it after each save whether the change was saved (or kept in the document). While it is
// not, the change is held: should the desktop end the program, saveHeldDialogChanges saves it with
// the document, or keeps it in the copy the close writes, rather than dropping it with the dialog.
class DialogChangeHold {
 public:
  // saveAgain: the dialog's own Save, as a click on it; it must do nothing once the dialog is closed.
  explicit DialogChangeHold(std::function<void()> saveAgain);
  ~DialogChangeHold();
  DialogChangeHold(const DialogChangeHold&) = delete;
  DialogChangeHold& operator=(const DialogChangeHold&) = delete;
  // After each save the dialog made: false when its change is in no file and no document now.
  void held(bool saved) { held_ = !saved; }

 private:
  friend void saveHeldDialogChanges();
  std::function<void()> saveAgain_;
  bool held_ = false;
};
// Runs the Save of each dialog that holds a change, once, with keepfailedchange set: a save that
// fails again keeps the change in the open document. Nothing when no dialog holds one.
void saveHeldDialogChanges();
// Writes the change a dialog made: false where the write failed and the document was read back
// from its file (Saved::Undone), so what was typed lives only in the dialog, which stays open with
// it, to be saved again, and hold (the dialog's) holds it; true where the dialog may close (written,
// or the change kept in the document).
[[nodiscard]] bool saveDialogChange(DialogChangeHold& hold);
// ---- Closing the open document ----
// Whether the open document holds anything its file lacks: check marks changed since the last
// write (theboxmodflag) or a change kept when its save could not be made (unsavedchange).
bool hasUnsavedWork();
// Before the document closes at the user's asking (its window's close box, File > Close, Quit):
// writes what it holds that its file lacks. Where that write fails, asks whether to save again
// (once the fault is put right), close without it, or keep the document open. False when the user
// keeps it open; true when it may close, nothing then left unwritten.
[[nodiscard]] bool askBeforeClose();
// Before the document closes with nobody asked (the desktop ends the program, or the program
// closes it): writes what it holds that its file lacks. Where that fails, it writes the document
// as it stands as a copy beside its file, else in the home folder, and names the copy in a
// message (or says that none could be written). It never asks.
void saveBeforeClose();
// The document as it stands written as a copy the user can open, "NAME (not saved DATE TIME).LQ8",
// beside its file or else in the home folder (mode 0600, as it holds the user's books); the copy's
// path, or nothing when no copy could be written.
std::optional<std::string> keepUnsavedCopy();
// The open document's name as a person names it: its file's name without the document type's
// extension, in any case ("Acme Books 2009" for "Acme Books 2009.LQ8").
std::string documentStem();
// Whether the document is read-only: when it is, the one-line message saying so, and true; the
// change the caller was about to make must not be made.
bool refusereadonly();
// Sets docreadonly for the document at path that has just been opened and, when its file cannot be
// saved, tells the user what that means.
void notereadonlydocument(const std::string& path);
// Once the document at path has opened (after notereadonlydocument): where this copy could write it
// but its lock file could not be made, or another program's read lock keeps its lock on the document
// itself off, what the user is to be told once: why, and which other copies are therefore not kept
// out. Empty where there is nothing to tell (both are held, or this copy writes nothing to the
// document); where a reader's lock is the cause, the layer that shows it asks again for the lock
// (writeLockKeptOffByReader) and tells writeLockTakenNote once it holds it.
std::string unlockednote(const std::string& path);
// Whether the open document, which this copy may change, goes without its lock on the file itself
// only because another program's read lock keeps it off for now: the lock to be asked for again
// (lq::DocumentGate::askWriteLockAgain) until it is held.
bool writeLockKeptOffByReader();
// How often that lock is asked for again: a reader such as a backup tool holds its lock while it
// copies the file, seldom for longer.
inline constexpr std::chrono::seconds kWriteLockAskedAgainEvery{30};
// What the user is told once the lock a reader kept off the document at path is held after all.
std::string writeLockTakenNote(const std::string& path);
// Why a write failed, in the words a user acts on: the system's reason, another user's symbolic
// link it would not follow (named, with its owner), or, for a file written over in place, what kept
// the safety copy of its old bytes (its rollback journal) from being written, naming the folder it
// goes in.
std::string writeFailureReason(const lq::WriteFailure& failure);
// Reads the file thedocfolderitem into df; true when it holds a valid version-8 document. A
// document whose last save was interrupted while it was written over its own bytes is first put
// back as it was before that save, and the user is told so in a message; one that cannot be put
// back is refused as Interrupted. One changed since that save is left as it is, and the message
// names where its safety copy is kept and the copy of the document as it was before that save, which
// opens as a document. One whose safety copy, of an earlier version, cannot tell is put back, and
// the message names the copy of what it held until then. A safety copy the read may not use (in a
// folder not the user's alone, another user's, or one that cannot be read) refuses the document as
// JournalUnusable, after a message that names the document, the folder, why, and the command that
// puts it right.
bool readdocfile(BigDataFork& df);
// The same, saying why a file was refused (with the beeps of readdocfile). For a document taken,
// damage (when given) receives what it holds that no sound document does (core/EntryDamage.h),
// as the file stores it; nothing for a sound document.
ReadRefusal readDocumentFile(BigDataFork& df, DocumentDamage* damage = nullptr);
// Shows the message that tells why the document at path was refused; nothing for None and NoPath.
void showRefusal(ReadRefusal r, const std::string& path);
// The open document's file and its locks are held by its gate (core/DocumentGate.h) from its opening
// until its window closes, so that another copy of the program refuses it instead of writing over its
// changes, and the program follows the file wherever it is moved. Every save carries the locks onto
// the file it writes.
// Takes the document's locks on the file at path: OpenElsewhere when another copy of the program that
// may write it holds it (by any account, state folder or machine; refusalMessage then names that copy
// where it can be learnt); None otherwise, also where the file takes no lock (the read then says what
// is wrong with the file, and unlockednote what that means). It shows nothing: the command
// that asked beeps and says why.
ReadRefusal lockdocument(const std::string& path);
void unlockdocument();
// As the document at thedocfolderitem opens: an opened one holds its locks already; a new or
// converted one just written takes them now (taken: whether it did, so that the command can tell
// the user where they keep nobody out). OpenElsewhere where another copy of the program has taken it
// since: the document is then not to be opened.
struct HoldRefusal {
  ReadRefusal refusal = ReadRefusal::None;
  bool taken = false;
};
[[nodiscard]] HoldRefusal takedocumentlocks();
// True when df's version is 800; otherwise one beep.
bool checkthedf(BigDataFork& df);
// Makes a record that passed the version check safe to use as a document: false (nothing
// changed) when its fiscal start is not 0 to 11 or its fiscal year is no possible year;
// otherwise clamps the counts of remembered entries, payment types, invoices and checks, resets a
// last saved period outside 0 to 12 and a tax rate that is not a fraction from 0 to 1 (to 0, tax
// not used), and packs each period's used entry slots down to slots 0 to n-1 in their order. The
// entries' fields stay as stored, a damaged entry's too (core/EntryDamage.h): the list shows
// them, the period's totals beep at an account that takes no postings, and modifying the entry
// asks for sound values.
bool validatedocument(BigDataFork& df);
// Whether a fiscal year is one a document can hold: four digits at most, as the year is typed.
bool isfiscalyearpossible(std::int32_t year);
// The used entry slots of period p of mydf (of df), wherever they lie in the period.
std::int32_t numentriesinperiod(std::int32_t p);
std::int32_t numentriesinperiod(const BigDataFork& df, std::int32_t p);

// ---- Version-7 documents ----
bool readdocfile7(BigDataFork7& df7, const std::string& path);
bool checkthedf7(BigDataFork7& df7);
// Copies the fields a version-8 document takes over from a version-7 one into df, which
// initadf has filled with the defaults.
void convertfields7(const BigDataFork7& df7, BigDataFork& df);
void convertRUD7DocToRUD8();

}  // namespace LQM
