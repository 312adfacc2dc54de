// What the open document holds that its file lacks when it closes: written, asked about, or kept
// in a copy, never dropped unsaid.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FileReading.h"
#include "core/FileTypes1.h"
#include "core/FileWriter.h"
#include "core/Host.h"
#include "core/LQMDocument.h"
#include "core/TextFormat.h"
#include "core/UserFolders.h"

namespace LQM {

namespace {

// What the document holds that its file lacks, in words.
std::string unsavedWhat() {
  if (theboxmodflag && unsavedchange) return "the changes and check marks made since the last save";
  return unsavedchange ? "the changes made since the last save" : "the check marks changed since the last save";
}

// The user chose to close without them, or they are kept in a copy: nothing is left to write.
void dropUnsaved() {
  theboxmodflag = false;
  unsavedchange = false;
  pendingcheckmarks.clear();
}

// Writes what the document holds that its file lacks; true when nothing is left unwritten (or the
// program is quitting over a failed write that may have damaged the file, which writes nothing more).
bool writeUnsaved() {
  if (docflag != 1 || quittingaftersaveerror || !hasUnsavedWork()) return true;
  return saveeverything(ChangeFrom::Closing) == Saved::Written || quittingaftersaveerror;
}

}  // namespace

std::optional<std::string> keepUnsavedCopy() try {
  const lq::DateTime t = lq::host().now();
  char when[40];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d.%02d.%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  const std::string name = documentStem() + " (not saved " + when + ")." + FileTypes1::LQDoc().extensions;
  const std::string image = mydf.StringValue(true);
  const std::string beside = thedocfolderitem.empty() ? std::string() : lq::parentFolder(thedocfolderitem);
  for (const std::string& folder : {beside, lq::homeFolder()}) {
    if (folder.empty() || !lq::isDirectory(folder)) continue;
    const std::string path = lq::childPath(folder, name);
    lq::WriteOptions books;
    books.mode = lq::NewFileMode::Books;
    books.macType = maclqdoctypestr;
    books.macCreator = maccreatorstring;
    if (lq::writeFile(path, image, books)) return path;
  }
  return std::nullopt;
} catch (const std::exception&) {
  return std::nullopt;  // no memory for the image: no copy, which the message says
}

namespace {

// The dialogs that save the document, whether or not they hold a change now; never destroyed, as a
// dialog may outlive the statics at the program's end.
std::vector<DialogChangeHold*>& dialogHolds() {
  static auto* holds = new std::vector<DialogChangeHold*>;
  return *holds;
}

}  // namespace

DialogChangeHold::DialogChangeHold(std::function<void()> saveAgain) : saveAgain_(std::move(saveAgain)) {
  dialogHolds().push_back(this);
}

DialogChangeHold::~DialogChangeHold() { std::erase(dialogHolds(), this); }

void saveHeldDialogChanges() {
  // Restored as it was: a second signal may come while a Save waits in a message box.
  struct Keeping {
    bool was = std::exchange(keepfailedchange, true);
    ~Keeping() { keepfailedchange = was; }
  } keeping;
  // A Save may close its dialog, and with it end its hold: each is looked for afresh.
  const std::vector<DialogChangeHold*> holds = dialogHolds();
  for (DialogChangeHold* hold : holds) {
    if (std::find(dialogHolds().begin(), dialogHolds().end(), hold) == dialogHolds().end() || !hold->held_) continue;
    hold->held_ = false;
    hold->saveAgain_();
  }
}

std::string documentStem() {
  std::string name = docname.empty() ? lq::fileName(thedocfolderitem) : docname;
  const std::string extension = "." + FileTypes1::LQDoc().extensions;
  if (name.size() > extension.size() &&
      lq::SameNoCase(std::string_view(name).substr(name.size() - extension.size()), extension))
    name.resize(name.size() - extension.size());
  return name;
}

bool hasUnsavedWork() { return theboxmodflag || unsavedchange; }

bool askBeforeClose() {
  while (!writeUnsaved()) {
    const std::string question = "The document \"" + docname + "\" holds " + unsavedWhat() +
                                 ", which are not saved in its file. Save them again? Choose Yes once you have made "
                                 "room on the disk or put right what kept them from being saved, No to close the "
                                 "document without them, or Cancel to keep it open.";
    switch (lq::host().yesNoCancel(question, lq::Host::Answer::Yes)) {
      case lq::Host::Answer::Yes: break;
      case lq::Host::Answer::No: dropUnsaved(); return true;
      case lq::Host::Answer::Cancel: return false;
    }
  }
  return true;
}

void saveBeforeClose() {
  if (writeUnsaved()) return;
  const std::string document = "The document \"" + (thedocfolderitem.empty() ? docname : thedocfolderitem) +
                               "\" could not be saved as the program closed it, with " + unsavedWhat() + ". ";
  if (const std::optional<std::string> copy = keepUnsavedCopy())
    lq::host().messageBox(document + "The document as it stood is kept as \"" + *copy +
                          "\", which you can open with Open... in the File menu.");
  else
    lq::host().messageBox(document + "No copy of it could be written either, so they are lost.");
  dropUnsaved();
}

}  // namespace LQM
