// Moving the document between memory and its file, and checking what was read.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "core/BigDataFork7.h"
#include "core/Calendar.h"
#include "core/DocumentFile.h"
#include "core/DocumentGate.h"
#include "core/EntryDamage.h"
#include "core/FileForwardingSteps.h"
#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "core/FileTypes1.h"
#include "core/FileWriter.h"
#include "core/Host.h"
#include "core/LQMDocument.h"
#include "core/Totals.h"
#include "core/UserFolders.h"

namespace LQM {
namespace {

// The reason told for a file found read-only at the save.
const char* const kReadOnlyFileReason = "the file is locked or read-only";

// The message of the one failed save that ends the program: a write over the document's own bytes
// failed part-way and could not put them back, so the file may be damaged until the next open puts
// it back from its safety copy; the document as it stood is in the copy named, where one was written.
std::string damagedSaveMessage(const std::string& path, const std::string& reason,
                               const std::optional<std::string>& copy) {
  return "Error trying to save the currently open LeafQuill Pro document \"" + path + "\": " + reason +
         ". The save stopped part-way through the file, which will be put back as it was before this save when "
         "it is opened next. " +
         (copy ? "The document as it stood, with this change, is kept as \"" + *copy +
                     "\", which you can open with Open... in the File menu. "
               : std::string("No copy of the document with this change could be written either. ")) +
         "Click OK to quit the program.";
}

// What the user still has of a change the failed save undid, by where it was made.
const char* whatIsStillThere(ChangeFrom from) {
  switch (from) {
    case ChangeFrom::Dialog: return " What you typed is still there, so that you can save it again.";
    case ChangeFrom::AccountDeletion:
      return " The account was not deleted: it is still there, with its name and budget, and can be deleted again.";
    case ChangeFrom::Command:
    case ChangeFrom::Closing: break;
  }
  return " You can make the change again once that is put right.";
}

// A failed write of the open document: the file was left whole, so the program goes on. readBack:
// the document was read back from its file (ticksKept: with the check marks pending put back on
// it); otherwise the change stays in it. What follows says what the user can do, by where the
// change was made.
std::string documentSaveMessage(const std::string& path, const std::string& reason, ChangeFrom from, bool readBack,
                                bool ticksKept) {
  const std::string text = "The LeafQuill Pro document \"" + path + "\" cannot be saved: " + reason + ".";
  if (from == ChangeFrom::Closing) return text + " The document on disk is as it was at the last save.";
  if (!readBack)
    return text + " The last change was not saved: it stays in the open document, to be saved with the next save.";
  return text +
         " The last change was not saved: the document on disk is as it was before it, and the program shows it as "
         "it is there" +
         (ticksKept ? ", with the check marks changed since the last save kept as you set them." : ".") +
         whatIsStillThere(from);
}

// What a throw that stopped a save was, in the words a user acts on.
std::string thrownReason(const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::bad_alloc&) {
    return "there was not enough memory for it";
  } catch (const std::exception& e) {
    return std::string("an unexpected error stopped it (") + e.what() + ")";
  } catch (...) {
  }
  return "an unexpected error stopped it";
}

// The steps of a write, passed on to those in use, noting whether a byte was written over a file's
// own bytes (a write in place): a throw after that may have left the file part-written, where one
// before it left the file as it was.
class WatchedSteps : public lq::ForwardingFileSteps {
 public:
  bool wroteInPlace() const { return wroteInPlace_; }

  int openInPlace(int folder, const std::string& name) override { return inPlace_ = next_.openInPlace(folder, name); }
  bool write(int fd, std::string_view bytes) override {
    if (fd >= 0 && fd == inPlace_) wroteInPlace_ = true;
    return next_.write(fd, bytes);
  }

 private:
  int inPlace_ = -1;
  bool wroteInPlace_ = false;
  lq::UseFileSteps use_{*this};  // last: the steps are in place once the rest is made
};

// What an open (or, bySave, a save in place) tells of the interrupted save whose journal it found;
// nothing when there is nothing to tell of. A save goes on to write the document over what it
// found, so it tells only of what it kept.
std::string rollbackMessage(const lq::RollbackResult& r, const std::string& path, bool bySave) {
  const std::string file = "\"" + path + "\"";
  const std::string copy = "\"" + r.keptCopy + "\", which you can open with Open... in the File menu.";
  switch (r.outcome) {
    case lq::Rollback::Restored:
      if (bySave) return {};
      return "The last save of the document " + file + " was interrupted. The document is as it was before that save.";
    case lq::Rollback::KeptAside:
      return "A save of the document " + file + " was interrupted, and the document has been changed since then" +
             (bySave ? "" : ", so it is left as it is") + ". The document as it was before that save is kept as " +
             copy + " The safety copy made for that save is kept as \"" + r.keptJournal + "\".";
    case lq::Rollback::RestoredWithCopy:
      return "A save of the document " + file +
             " by an earlier version of LeafQuill Pro was interrupted, and whether the document has been changed "
             "since then cannot be told. " +
             (bySave ? "What it held before this save is kept as "
                     : "The document is put back as it was before that save, and what it held until now is kept as ") +
             copy + " One of the two may hold your newer work.";
    case lq::Rollback::KeptAsideByInode: {
      const std::string named = "\"" + r.journalOf + "\"";
      return "A save of the document " + named +
             " by an earlier version of LeafQuill Pro was interrupted. That document is no longer there, and the "
             "safety copy made for that save was found for the document " +
             file + " only by the place it takes on the disk, which a new document may have been given" +
             (bySave ? "." : ", so " + file + " is left as it is.") + " The document " + named +
             " as it was before that save is kept as " + copy + " The safety copy made for that save is kept as \"" +
             r.keptJournal + "\".";
    }
    default: return {};
  }
}

// A path as a shell takes it, whatever it holds.
std::string shellQuoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A user's login name, as chown takes it (the number where no name is known).
std::string userName(uid_t uid = ::geteuid()) {
  const struct passwd* user = ::getpwuid(uid);
  return user && user->pw_name ? user->pw_name : std::to_string(uid);
}

// "another user", with that user's name where it is known.
std::string anotherUser(const lq::WriteFailure& f) {
  return f.owner ? "another user (" + userName(static_cast<uid_t>(*f.owner)) + ")" : "another user";
}

// Who holds the document, as "by <account> on <machine> since <time>", with what is known of it.
std::string holdername(const lq::LockHolder& holder) {
  std::string text = "by " + holder.account;
  if (!holder.machine.empty()) text += " on " + holder.machine;
  struct tm local {};
  char when[64] = {};
  if (holder.since > 0 && ::localtime_r(&holder.since, &local) &&
      std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local) > 0)
    text += " since " + std::string(when);
  return text;
}

// Whether a folder may be given back to the user whole: the journal folder, or a folder above it
// within the user's home folder or state folder, which only the program running as another user
// with the user's home (the superuser, say) would have made another's.
bool isTheUsersToTakeBack(const std::string& folder) {
  auto within = [&folder](const std::string& base) {
    return !base.empty() && base != "/" && (folder == base || folder.starts_with(base + "/"));
  };
  return folder == lq::journalFolder() || (within(lq::homeFolder()) && folder != lq::homeFolder()) ||
         within(lq::xdgBaseFolder("XDG_STATE_HOME", ".local/state"));
}

// The command a user types in a terminal to make the journal folder (or the folder above it that
// shuts the way to it, or what stands in its way), or the journal named, fit for use again; empty
// where no command can. Only the owner may change a file's mode, so one of another user's is given
// back with sudo, and chmod is offered only for the user's own; what is no folder where one must
// be is moved aside.
std::string mendCommand(const lq::WriteFailure& f) {
  const std::string folder = shellQuoted(f.journalFolder), me = userName() + ":";
  const bool theJournalFolder = f.journalFolder == lq::journalFolder();
  const bool mine = f.owner && *f.owner == ::geteuid();
  const bool permission = f.code == EACCES || f.code == EPERM;
  switch (f.journal) {
    case lq::JournalTrouble::CannotMake:
      if (f.kind != 0) return "mv " + folder + " " + shellQuoted(f.journalFolder + ".moved");
      if (!permission || theJournalFolder || !f.owner) return {};
      if (mine) return "chmod u+rwx " + folder;
      return isTheUsersToTakeBack(f.journalFolder) ? "sudo chown -R " + me + " " + folder : "";
    case lq::JournalTrouble::CannotWrite:
      // The journal folder is the user's alone, or the write would not have been tried in it.
      return permission && theJournalFolder ? "chmod 700 " + folder : "";
    case lq::JournalTrouble::OpenToOthers: return "chmod 700 " + folder;
    case lq::JournalTrouble::OwnedByAnother:
      if (!f.journalFile.empty()) return "sudo chown " + me + " " + shellQuoted(f.journalFile);
      if (theJournalFolder) return "sudo chown -R " + me + " " + folder + " && chmod 700 " + folder;
      return isTheUsersToTakeBack(f.journalFolder) ? "sudo chown -R " + me + " " + folder : "";
    case lq::JournalTrouble::CannotRead:
      if (f.kind != 0 && !f.journalFile.empty()) {
        const std::string journal = shellQuoted(f.journalFile), moved = shellQuoted(f.journalFile + ".moved");
        return "mv " + journal + " " + moved;
      }
      if (f.code != EACCES || !mine) return {};
      if (!f.journalFile.empty()) return "chmod 600 " + shellQuoted(f.journalFile);
      return theJournalFolder ? "chmod 700 " + folder : "chmod u+rwx " + folder;
    default: return {};
  }
}

// Why a journal an earlier save of the file left (or the folder to look for one in) may not be
// used, in words that follow "the safety copy".
std::string unusableJournal(const lq::WriteFailure& f) {
  const std::string folder = "the folder \"" + f.journalFolder + "\"";
  const std::string journal = "\"" + f.journalFile + "\", in " + folder + ",";
  const bool permission = f.code == EACCES || f.code == EPERM;
  if (f.journal == lq::JournalTrouble::OpenToOthers)
    return "is in " + folder + ", in which other users may write, so it cannot be trusted";
  // EACCES: the folder could not even be looked in.
  if (f.journal == lq::JournalTrouble::OwnedByAnother && f.journalFile.empty() && f.code == EACCES)
    return "cannot be looked for in " + folder + ", which belongs to " + anotherUser(f);
  if (f.journal == lq::JournalTrouble::OwnedByAnother && f.journalFile.empty())
    return "is in " + folder + ", which belongs to " + anotherUser(f) + ", so it cannot be trusted";
  if (f.journal == lq::JournalTrouble::OwnedByAnother)
    return journal + " belongs to " + anotherUser(f) + ", so it cannot be trusted";
  if (f.journalFile.empty())
    return "cannot be looked for in " + folder + ": " +
           (permission ? "you do not have permission to look in it" : std::strerror(f.code));
  if (f.kind != 0) return journal + " cannot be read: it is " + lq::whatItIs(f.kind) + ", not a file";
  return journal + " cannot be read: " + (permission ? "you do not have permission to read it" : std::strerror(f.code));
}

// Whether the journal folder (or the way to it) could not even be looked in for a journal, as against
// a journal found there that may not be used.
bool cannotLookIn(const lq::WriteFailure& f) {
  return f.journalFile.empty() && (f.journal == lq::JournalTrouble::CannotRead ||
                                   (f.journal == lq::JournalTrouble::OwnedByAnother && f.code == EACCES));
}

// The message of an open that a journal it may not use stopped: a journal of the document found
// where it cannot be trusted or read, or, for a document saved in place, a journal folder that cannot
// be looked in for one. Whether a save was interrupted is what cannot be told.
std::string unusableJournalMessage(const lq::WriteFailure& f, const std::string& path) {
  const std::string command = mendCommand(f);
  const std::string why = cannotLookIn(f) ? "its folder takes no new file, so it is saved over its own bytes, and "
                                            "whether a save of it was interrupted cannot be told, as the safety "
                                            "copy such a save leaves "
                                          : "whether an earlier save of it was interrupted cannot be told, as the "
                                            "safety copy made for that save ";
  return "The document \"" + path + "\" cannot be opened: " + why + unusableJournal(f) + "." +
         (command.empty()
              ? ""
              : " To put it right, run this command in a terminal, then open the document again: " + command);
}

// When the last save of the document at path stopped part-way through writing the file over its
// own bytes, the document is put back as it was before that save and the user is told. Only a
// document that cannot be put back is refused (Interrupted, with its beep).
ReadRefusal putBackInterruptedSave(const std::string& path) {
  if (path.empty()) return ReadRefusal::None;
  lq::RollbackResult r;
  try {
    r = lq::rollBackInterruptedWrite(path);
  } catch (const std::exception&) {
    r.outcome = lq::Rollback::Failed;
  }
  if (r.outcome == lq::Rollback::Failed) {
    beepFor(ReadRefusal::Interrupted);
    return ReadRefusal::Interrupted;
  }
  if (r.outcome == lq::Rollback::Refused) {
    beepFor(ReadRefusal::JournalUnusable);
    lq::host().messageBox(unusableJournalMessage(r.failure, path));
    return ReadRefusal::JournalUnusable;
  }
  if (const std::string text = rollbackMessage(r, path, false); !text.empty()) lq::host().messageBox(text);
  return ReadRefusal::None;
}

// The count read from a file, kept within 0 to max.
void clampcount(lq::NumRef<std::int32_t, std::uint8_t> count, std::int32_t max) {
  count = std::clamp(count.get(), 0, max);
}

// A tax rate is a fraction from 0 to 1; anything else (no number, negative, above 1) is taken as
// a tax not used, so that the split of an amount that includes its taxes never divides by zero.
void clamprate(lq::NumRef<double, std::uint8_t> rate) {
  const double r = rate;
  if (!(r >= 0.0 && r <= 1.0)) rate = 0.0;
}

// Moves the used slots of period p down to its first slots, keeping their order, and empties the
// rest, so the period's entries are dense again.
void packperiod(BigDataFork& df, std::int32_t p) {
  std::int32_t next = 0;
  for (std::int32_t i = 0; i < 1000; ++i) {
    if (df.stuff(getstuffindex(p, i)).thetype() == 0) continue;
    if (i != next) df.setstuff(getstuffindex(p, next), df.stuff(getstuffindex(p, i)));
    ++next;
  }
  for (std::int32_t i = next; i < 1000; ++i) clearonestuff(df, p, i);
}

// Why the user may not change the file at path, told as a save's reason; nothing when they may (or
// there is no file yet). A disk made read-only is named as such; otherwise the file gives no write
// permission to the user, or none to anyone (a file marked read-only, which even the superuser's
// permission must not override).
const char* readonlyreason(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return nullptr;  // no file yet
  if (::access(path.c_str(), W_OK) != 0) return errno == EROFS ? "the disk is read-only" : kReadOnlyFileReason;
  return (st.st_mode & 0222) == 0 ? kReadOnlyFileReason : nullptr;
}

// Why a target cannot be opened for writing at all, as an error number; 0 when it can be. Its
// folder is gone or takes no new file (the user may not write there, or it is on a read-only disk),
// or the name is a folder. Judged for the user the program runs as, as the write itself will be.
int cannotcreate(const std::string& target) {
  const std::string folder = lq::parentFolder(target);
  if (!lq::isDirectory(folder)) return ENOENT;
  if (lq::isDirectory(target)) return EISDIR;
  if (lq::fileExists(target) || ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return 0;
  return errno != 0 ? errno : EACCES;
}

// What a failed save writes about: the open document, a backup of it, or a new document (the
// first save of new books, or a converted one) while no document is open.
enum class SaveKind { Document, Backup, NewFile };

SaveKind savekind() {
  if (backupsaveflag) return SaveKind::Backup;
  return docflag == 1 ? SaveKind::Document : SaveKind::NewFile;
}

// Reads the document file's bytes into df as readDocumentFile does once any interrupted save is put
// back; damage as there.
ReadRefusal readdocumentbytes(BigDataFork& df, DocumentDamage* damage);

// Reads the document back from its file after a save of it failed, so that what the program shows
// is what the file holds; the check marks still pending are put back on it. The failed save left
// the file whole, so there is no interrupted save to put back, and a safety copy the save could not
// use has been told of already. True when it was read back. The document stays in memory as it was,
// so that nothing is lost, where its file cannot be read now, where the file at its path is no
// longer its own (a place chosen for a document whose file is gone), and where it holds a change
// kept from an earlier save that was not made, which no file holds; nor while the desktop ends the
// program with a dialog's change held (keepfailedchange), which the close is to write or keep.
bool reloaddocument() {
  if (keepfailedchange || unsavedchange || docflag != 1) return false;
  // Without a file held (none could be opened) the document's own path names it.
  const lq::DocumentGate& gate = lq::DocumentGate::Instance();
  if (gate.lock().descriptor() >= 0 ? !gate.isOpenDocument(thedocfolderitem) : !lq::fileExists(thedocfolderitem))
    return false;
  try {
    auto df = std::make_unique<BigDataFork>();
    if (readdocumentbytes(*df, nullptr) != ReadRefusal::None) return false;
    for (const auto& [element, flag] : pendingcheckmarks)
      if (element >= 0 && element < lq::record::bdf::kEntrySlots) df->stuff(element).checkmarkflag() = flag;
    mydf = *df;
  } catch (const std::exception&) {
    return false;
  }
  if (period >= 1 && period <= kPeriods) doperiodchange(false);
  return true;
}

// A change to the open document that stays in it, not in its file, until a save can be made. A
// closing makes no change of its own: what it could not write is what was unsaved before it.
Saved keepchange(ChangeFrom from) {
  if (from != ChangeFrom::Closing) unsavedchange = true;
  return Saved::Kept;
}

// The failed write's message, by what was written and where the change was made; the document is
// read back from its file where it can be. Only a document whose own file may be damaged quits.
Saved failsave(SaveKind kind, const std::string& target, const std::string& reason, bool filewhole, ChangeFrom from) {
  lq::host().beep();
  switch (kind) {
    case SaveKind::Document: {
      if (!filewhole) {
        quittingaftersaveerror = true;
        // The change is in no file: it goes into a copy before the program ends.
        const std::optional<std::string> copy = keepUnsavedCopy();
        lq::host().messageBox(damagedSaveMessage(target, reason, copy));
        lq::host().quit();
        return Saved::Kept;
      }
      const bool ticks = !pendingcheckmarks.empty();
      const bool readBack = reloaddocument();
      lq::host().messageBox(documentSaveMessage(target, reason, from, readBack, ticks));
      return readBack ? Saved::Undone : keepchange(from);
    }
    case SaveKind::Backup:
      lq::host().messageBox("The backup \"" + lq::fileName(target) + "\" cannot be written in the folder \"" +
                            lq::parentFolder(target) + "\": " + reason +
                            ". No backup was made, and the document is as it was.");
      return Saved::Undone;
    case SaveKind::NewFile:
      lq::host().messageBox("The new LeafQuill Pro document \"" + target + "\" cannot be written: " + reason +
                            ". No file was made there; you can choose another place and save again.");
      return Saved::Undone;
  }
  return Saved::Undone;
}

// Where to save a document whose file is gone from its name, as the user chooses; nothing when the
// user cancels, who is then told that the change stays to be saved (but for a close, which asks its
// own question).
std::optional<std::string> choosenewplace(const char* prompt, ChangeFrom from) {
  std::optional<std::string> chosen =
      lq::host().chooseSaveFile("Save the LeafQuill Pro document as...", prompt, docname, FileTypes1::LQDoc());
  if (!chosen && from != ChangeFrom::Closing)
    lq::host().messageBox(
        "The document was not saved. The change stays in the open document until it is "
        "saved where you choose, at the next save.");
  return chosen;
}

// The document's file is followed to where it is before a save: the path opened may no longer name
// it, when it was moved or renamed. The path to save to is put in target; it becomes the
// document's, and its name the title's, only once the save has written it (usedocumentname), so a
// place refused (books another copy holds, a folder that takes no file) leaves the document named
// as before. A document deleted meanwhile is saved where the user chooses, and nowhere unasked; one
// whose name now holds another file (another program, or another copy of the program, saved over
// it) is written over that file only when the user says so. False when no place is left to save it
// (the user cancelled); a close asks its own question then.
bool followdocument(ChangeFrom from, std::string& target) {
  const int fd = lq::DocumentGate::Instance().lock().descriptor();
  struct stat held {};
  if (fd < 0 || ::fstat(fd, &held) != 0) return true;
  struct stat named {};
  const bool there = ::stat(thedocfolderitem.c_str(), &named) == 0;
  if (there && lq::sameFile(named, held)) return true;
  std::string now = lq::pathOfDescriptor(fd);
  if (now.empty() && there) {
    const lq::Host::Answer answer = lq::host().yesNoCancel(
        "The document \"" + thedocfolderitem +
            "\" has been replaced since it was opened: another program, or another copy of LeafQuill Pro, saved "
            "another file under its name. Save the open document over that file? What that file holds will be "
            "lost. Choose No to save the open document somewhere else.",
        lq::Host::Answer::No);
    if (answer == lq::Host::Answer::Yes) return true;
    std::optional<std::string> chosen;
    if (answer == lq::Host::Answer::No)
      chosen = choosenewplace("(Another file was saved under the document's name while it was open.)", from);
    else if (from != ChangeFrom::Closing)
      lq::host().messageBox("The document was not saved. The change stays in the open document until it is saved.");
    if (!chosen) return false;
    now = *chosen;
  } else if (now.empty()) {
    lq::host().messageBox("The document \"" + thedocfolderitem +
                          "\" has been deleted or moved where it cannot be found. Please choose where to save it.");
    const std::optional<std::string> chosen =
        choosenewplace("(The document's file was deleted while it was open.)", from);
    if (!chosen) return false;
    now = *chosen;
  }
  target = now;
  return true;
}

// The document is now the file at path: its name the title's.
void usedocumentname(const std::string& path) {
  if (path == thedocfolderitem) return;
  thedocfolderitem = path;
  docname = lq::fileName(path);
  setwindowtitle();
}

}  // namespace

std::string writeFailureReason(const lq::WriteFailure& failure) {
  if (!failure.link.empty())
    return "\"" + failure.link + "\" is a symbolic link that belongs to " + anotherUser(failure) +
           ", and another user's link is not followed, so that no one else can aim a write at a file of yours";
  const std::string it = failure.linkedTo.empty() ? "it" : "the link leads to \"" + failure.linkedTo + "\", which";
  switch (failure.target) {
    case lq::TargetTrouble::None: break;
    case lq::TargetTrouble::NotAFile:
      return it + " is " + lq::whatItIs(failure.kind) +
             ", not a file, so nothing was written to it and it is left as it is";
    case lq::TargetTrouble::AnotherUsersFile:
      return it + " belongs to " + anotherUser(failure) +
             " and its folder takes no new file, so it is not written over: that user could read what it would hold";
    case lq::TargetTrouble::Swapped:
      return "something else was put in its place while it was being saved; that is left as it is";
    case lq::TargetTrouble::HeldElsewhere:
      return (failure.holder && !failure.holder->account.empty()
                  ? "it is open in LeafQuill Pro " + holdername(*failure.holder)
                  : std::string("it is open in another copy of LeafQuill Pro")) +
             ", so nothing was written to it and it is left as it is";
    case lq::TargetTrouble::OpenDocument:
      return it + " is the open document \"" + thedocfolderitem +
             "\", which only its own save may write, so nothing was written to it and it is left as it is";
    case lq::TargetTrouble::SharedLinks:
      return "it has other names (hard links) and its folder takes no new file, so it is not written over: that "
             "would change it under its other names too";
  }
  std::string system;
  if (lq::isDiskFull(failure.code)) {
    system = "the disk is full";
  } else {
    switch (failure.code) {
      case EACCES:
      case EPERM: system = "you do not have permission to write it there"; break;
      case EROFS: system = "the disk is read-only"; break;
      case ENOENT:
      case ENOTDIR: system = "its folder does not exist"; break;
      case EISDIR: system = "it is a folder"; break;
      case ENAMETOOLONG: system = "its name is too long"; break;
      default: system = std::strerror(failure.code);
    }
  }
  const std::string inPlace =
      "its folder takes no new file, so it is written over itself, and the safety copy this "
      "needs ";
  const std::string folder = "the folder \"" + failure.journalFolder + "\"";
  const std::string command = mendCommand(failure);
  const std::string mend = command.empty() ? "" : " (to put it right, run this command in a terminal: " + command + ")";
  switch (failure.journal) {
    case lq::JournalTrouble::None: return system;
    case lq::JournalTrouble::NoHome: return inPlace + "has no folder to go in: no home folder is known for you";
    case lq::JournalTrouble::CannotMake: {
      const std::string journalFolder = "the folder \"" + lq::journalFolder() + "\"";
      // What stands in the way is no folder, or the folder the journal folder could not be made in.
      if (failure.kind != 0)
        return inPlace + "cannot be written, as \"" + failure.journalFolder + "\" is " + lq::whatItIs(failure.kind) +
               ", not a folder" +
               (failure.journalFolder == lq::journalFolder() ? "" : ", on the way to " + journalFolder) + mend;
      if (failure.journalFolder != lq::journalFolder() && failure.owner)
        return inPlace + "cannot be written, as " + journalFolder + " cannot be made in " + folder +
               (*failure.owner == ::geteuid() ? ": " + system : ", which belongs to " + anotherUser(failure)) + mend;
      return inPlace + "cannot be written, as " + journalFolder + " cannot be made (" + system + ")" + mend;
    }
    case lq::JournalTrouble::OwnedByAnother:
      if (!failure.journalFile.empty()) break;
      return inPlace + "is not written in " + folder + ", which belongs to " + anotherUser(failure) + mend;
    case lq::JournalTrouble::OpenToOthers:
      return inPlace + "is not written in " + folder + ", in which other users may write" + mend;
    case lq::JournalTrouble::CannotWrite: return inPlace + "cannot be written in " + folder + ": " + system + mend;
    case lq::JournalTrouble::CannotRead: break;
  }
  // A journal an earlier save left that this save may not use.
  return inPlace + "is not written, as the safety copy of an earlier save of it " + unusableJournal(failure) + mend;
}

Saved saveeverything(ChangeFrom from) {
  // A failed write has already begun the quit; writing again on the way out could only fail again.
  if (quittingaftersaveerror) return Saved::Kept;
  const SaveKind kind = savekind();
  std::string target = kind == SaveKind::Backup ? thebackupdocfolderitem : thedocfolderitem;
  WatchedSteps steps;
  bool moved = false;  // the document was followed to another name, or given one
  try {
    if (target.empty()) return kind == SaveKind::Document ? keepchange(from) : Saved::Undone;
    if (kind == SaveKind::Document) {
      // The change is in memory already: the file shows the user what is kept.
      if (refusereadonly()) return reloaddocument() ? Saved::Undone : keepchange(from);
      if (!followdocument(from, target)) return keepchange(from);
      moved = target != thedocfolderitem;
    }
    if (lq::WriteFailure failure; (failure.code = cannotcreate(target)) != 0)
      return failsave(kind, target, writeFailureReason(failure), true, from);
    // The write replaces the file by renaming a new one over it, which would also replace a
    // locked (read-only) file; such a file is refused as the old in-place write refused it.
    if (const char* readonly = readonlyreason(target)) {
      // Books another copy holds are refused naming it, whether this user may write them or not.
      lq::WriteFailure held;
      held.target = lq::TargetTrouble::HeldElsewhere;
      held.holder = lq::DocumentLock::heldElsewhere(target);
      return failsave(kind, target, held.holder ? writeFailureReason(held) : readonly, true, from);
    }
    lq::RollbackResult settled;
    lq::WriteOptions options;
    options.mode = lq::NewFileMode::Books;  // the books are the user's alone
    options.settled = &settled;
    options.macType = maclqdoctypestr;
    options.macCreator = maccreatorstring;
    // The document's lock goes with the file the write put in place, through the descriptor the
    // write kept, never by looking the name up again; the new file's locks are taken before it
    // appears at the name, and the old file's let go only after, so that no copy gets in between.
    std::optional<lq::DocumentGate::Save> ownSave;
    if (kind == SaveKind::Document) ownSave.emplace(options);
    if (lq::WriteFailure failure; !lq::writeFile(target, mydf.StringValue(true), options, &failure))
      return failsave(kind, target, writeFailureReason(failure), failure.oldFileKept, from);
    // A save in place first settles a journal an earlier save left; what it kept is told as an open
    // tells it.
    if (const std::string text = rollbackMessage(settled, target, true); !text.empty()) lq::host().messageBox(text);
    // A backup holds what is pending, but the document does not yet: that stays to be written.
    if (kind == SaveKind::Backup) return Saved::Written;
    // The write put a new file in the old one's place (or wrote over the old one): the open
    // document and its lock go with it, the new key taken before the old one is let go. New books
    // have no open document to follow: they take their locks once they are opened.
    if (ownSave && !ownSave->follow())
      lq::host().messageBox("The document \"" + target +
                            "\" was saved, but its lock could not be carried onto the file saved, so another copy of "
                            "LeafQuill Pro that opens it now would not be kept out. Close the document and open it "
                            "again to lock it.");
    // Its lock file goes beside its new name.
    if (moved) {
      usedocumentname(target);
      lq::DocumentGate::Instance().hold(target);
    }
    theboxmodflag = false;
    pendingcheckmarks.clear();
    unsavedchange = false;
    return Saved::Written;
  } catch (...) {
    // A throw before anything was written over the file left it as it was; only one that stopped a
    // write over its own bytes may have damaged it.
    return failsave(kind, target, thrownReason(std::current_exception()), !steps.wroteInPlace(), from);
  }
}

bool saveDialogChange(DialogChangeHold& hold) {
  const bool saved = saveeverything(ChangeFrom::Dialog) != Saved::Undone;
  hold.held(saved);
  return saved;
}

bool refusereadonly() {
  if (!docreadonly || docflag != 1) return false;
  lq::host().beep();
  lq::host().messageBox("The document \"" + docname + "\" is read-only: changes to it cannot be saved.");
  return true;
}

void notereadonlydocument(const std::string& path) {
  docreadonly = false;
  std::string why;
  struct statvfs vfs {};
  struct stat st {};
  if (::statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0)
    why = "it is on a read-only disk";
  else if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0)
    why = "the file is locked or read-only";
  else if (::access(path.c_str(), W_OK) != 0)
    why = errno == EROFS ? "it is on a read-only disk" : "you do not have permission to change it";
  if (why.empty()) return;
  docreadonly = true;
  lq::host().messageBox("The document \"" + path + "\" is read-only (" + why +
                        "). You can look at it, print it and export from it, but changes to it cannot be saved. To "
                        "change it, copy it to a folder you can write in and open the copy.");
}

std::string unlockednote(const std::string& path) {
  const lq::DocumentLock& lock = lq::DocumentGate::Instance().lock();
  // Books this copy may not change need no lock: it writes nothing to them.
  if (docreadonly || !lock.held() || !lock.writable()) return {};
  // A reader's lock keeps the lock on the document itself off only for a while: it is asked for again.
  const auto untilTaken = [](const std::string& notKeptOut) {
    return "Until this copy takes it, which it tries again every " + std::to_string(kWriteLockAskedAgainEvery.count()) +
           " seconds and at each save, another copy of LeafQuill Pro " + notKeptOut +
           " would not be kept out, so please make sure it is open in only one copy at a time. You will be told once "
           "this copy holds its lock.";
  };
  if (lock.hasLockFile()) {
    if (!lock.readerKeepsWriteLockOff()) return {};
    return "Another program that reads the document \"" + path +
           "\" holds a lock on it, which keeps this copy's lock off the document itself for now. " +
           untilTaken("that reaches the document by another name (a hard link)");
  }
  std::string why;
  if (!lock.lockFileBlockedBy().empty())
    why = "as " + lock.lockFileBlockedBy() + " stands at its name";
  else if (const int e = lock.lockFileError(); e == ENOSPC || e == EDQUOT)
    why = "as its disk is full";
  else if (e == EACCES || e == EPERM)
    why = "as you may not make files in its folder";
  else if (e == EROFS)
    why = "as its folder is on a read-only disk";
  else
    why = e != 0 ? "(" + std::string(std::strerror(e)) + ")" : "in its folder";
  const std::string cannot = "The document \"" + path + "\" has no lock file: its lock file \"" + lock.lockFilePath() +
                             "\" cannot be made " + why;
  // The user's own key keeps out only the user's other copies that share this state folder.
  if (!lock.keepsOthersOut() && lock.readerKeepsWriteLockOff())
    return cannot +
           ", and another program that reads it holds a lock on it, which keeps this copy's lock off the document "
           "itself for now. " +
           untilTaken("that opens it, from another account or machine,");
  if (!lock.keepsOthersOut())
    return cannot +
           ", and its disk takes no lock on the document itself. Another copy of LeafQuill Pro that opens it, from "
           "another account or machine, would not be kept out, so please make sure it is open in only one copy at a "
           "time.";
  return cannot +
         ". Copies of LeafQuill Pro on this machine are kept out by a lock on the document itself, but a copy on "
         "another machine that opens it through a network share would not be kept out, so please make sure it is open "
         "in only one copy at a time.";
}

bool writeLockKeptOffByReader() {
  const lq::DocumentLock& lock = lq::DocumentGate::Instance().lock();
  return !docreadonly && lock.writable() && lock.readerKeepsWriteLockOff();
}

std::string writeLockTakenNote(const std::string& path) {
  return "This copy of LeafQuill Pro now holds its lock on the document \"" + path +
         "\" itself: other copies of LeafQuill Pro on this machine are kept out again, by whatever name they reach "
         "it.";
}

bool checkthedf(BigDataFork& df) {
  if (df.dfversion() == 800) return true;
  lq::host().beep();
  return false;
}

std::int32_t numentriesinperiod(std::int32_t p) { return numentriesinperiod(mydf, p); }

std::int32_t numentriesinperiod(const BigDataFork& df, std::int32_t p) {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < lq::record::bdf::kSlotsPerPeriod; ++i)
    if (df.stuff(getstuffindex(p, i)).thetype() != 0) ++n;
  return n;
}

bool validatedocument(BigDataFork& df) {
  if (df.fiscalstartoffset() < 0 || df.fiscalstartoffset() > 11) return false;
  if (!isfiscalyearpossible(df.fiscalyear())) return false;
  clampcount(df.numoldcomments(), lq::record::bdf::kOldEntries);
  clampcount(df.numoldpaymenttypes(), lq::record::bdf::kPaymentTypes);
  clampcount(df.numinvoices(), lq::record::bdf::kInvoices);
  clampcount(df.numchecks(), lq::record::bdf::kChecks);
  if (df.lastsavedperiod() < 0 || df.lastsavedperiod() > 12) df.lastsavedperiod() = 0;
  clamprate(df.thetax1rate());
  clamprate(df.thetax2rate());
  for (std::int32_t p = 1; p <= 12; ++p) packperiod(df, p);
  return true;
}

bool isfiscalyearpossible(std::int32_t year) { return year >= 1 && year <= 9999; }

ReadRefusal readDocumentFile(BigDataFork& df, DocumentDamage* damage) {
  if (const ReadRefusal r = putBackInterruptedSave(thedocfolderitem); r != ReadRefusal::None) return r;
  return readdocumentbytes(df, damage);
}

namespace {

ReadRefusal readdocumentbytes(BigDataFork& df, DocumentDamage* damage) {
  // An impossible fiscal start or year is no document either. A version-7 document is a whole
  // file of the old size that begins with the old version; its first field lies where ours does.
  // Where the validation packs a period, the free slots it closed up are damage to name.
  std::array<std::int32_t, kPeriods> afterfreeslots{};
  const ReadRefusal r = readrecordfile(
      df, thedocfolderitem, checkthedf,
      [&afterfreeslots](BigDataFork& d) {
        afterfreeslots = entriesafterfreeslots(d);
        return validatedocument(d);
      },
      [](const BigDataFork& r, std::size_t read) { return read == BigDataFork7::kSize && r.dfversion() == 700; });
  if (r != ReadRefusal::None) return r;
  recoverWholeTotals(df);
  if (damage) *damage = finddocumentdamage(df, afterfreeslots);
  return r;
}

}  // namespace

bool readdocfile(BigDataFork& df) { return readDocumentFile(df) == ReadRefusal::None; }

void beepFor(ReadRefusal r) {
  int beeps = 0;
  switch (r) {
    case ReadRefusal::None: break;
    case ReadRefusal::NoPath:
    case ReadRefusal::Missing:
    case ReadRefusal::Unreadable:
    case ReadRefusal::WrongVersion:  // the version check has beeped once already
    case ReadRefusal::OpenElsewhere:
    case ReadRefusal::Interrupted:
    case ReadRefusal::JournalUnusable: beeps = 1; break;
    case ReadRefusal::Short:
    case ReadRefusal::Long:
    case ReadRefusal::Version7:
    case ReadRefusal::Invalid: beeps = 2; break;
  }
  for (int i = 0; i < beeps; ++i) lq::host().beep();
}

namespace {

// The refusal of a document another copy holds (file quoted), naming that copy where it is known.
std::string openelsewheremessage(const std::string& file, const std::optional<lq::LockHolder>& holder) {
  const std::string closeIt = " Please close it there before opening it here.";
  if (!holder || holder->account.empty())
    return "The document " + file + " is already open in another copy of LeafQuill Pro." + closeIt;
  const std::string opened = "The document " + file + " is open in LeafQuill Pro " + holdername(*holder);
  if (!holder->mayBeStale) return opened + "." + closeIt;
  // The copy that made the lock file has stopped, but this user may not delete the file it left.
  if (!holder->removableBy.empty())
    return "The document " + file + " is kept closed by the lock file \"" + holder->lockFile + "\", left " +
           holdername(*holder) +
           " by a copy of LeafQuill Pro that has stopped. You may not delete "
           "that file in its folder; " +
           holder->removableBy + " may. Please ask for it to be deleted, then open the document again.";
  return opened + ", or was until that copy stopped without closing it, which cannot be told from this machine." +
         closeIt + " If you know that copy has stopped, delete the file \"" + holder->lockFile +
         "\" and open the document again.";
}

}  // namespace

std::string refusalMessage(ReadRefusal r, const std::string& path) {
  const std::string file = "\"" + path + "\"";
  switch (r) {
    case ReadRefusal::None:
    case ReadRefusal::NoPath:
    case ReadRefusal::JournalUnusable: return {};
    case ReadRefusal::Missing:
      return "The document " + file + " cannot be found. It may have been moved, renamed or deleted.";
    case ReadRefusal::Unreadable:
      return "The document " + file + " cannot be read. Please check that it is a file and that you may read it.";
    case ReadRefusal::Short:
      return "The file " + file +
             " has the wrong size for a LeafQuill Pro document: it is empty or cut short, so it cannot be opened.";
    case ReadRefusal::Long:
      return "The file " + file +
             " is longer than a LeafQuill Pro document can be, so it is not one and cannot be opened. It is left as "
             "it is: saved as a document, it would lose everything past a document's 1,600,000 bytes.";
    case ReadRefusal::Version7:
      return "The file " + file +
             " is a LeafQuill Pro v7 document, which cannot be opened as it is. Please convert it with Utility > "
             "\"Convert LeafQuill Pro v7 Document to v8...\" and open the converted document.";
    case ReadRefusal::WrongVersion:
      return "The file " + file + " is not a LeafQuill Pro v8 document, so it cannot be opened.";
    case ReadRefusal::Invalid: return "The LeafQuill Pro document " + file + " is damaged and cannot be opened.";
    case ReadRefusal::OpenElsewhere: return openelsewheremessage(file, lq::DocumentGate::Instance().lock().refusedBy());
    case ReadRefusal::Interrupted:
      return "The last save of the document " + file +
             " was interrupted, and the document cannot be put back as it was before that save, so it cannot be "
             "opened.";
  }
  return {};
}

void showRefusal(ReadRefusal r, const std::string& path) {
  const std::string text = refusalMessage(r, path);
  if (!text.empty()) lq::host().messageBox(text);
}

}  // namespace LQM
