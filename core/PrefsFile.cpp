// Reading and writing the preferences file.
#include <exception>

#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Prefs.h"
#include "core/UserFolders.h"

namespace LQM {

std::string prefsfilepath() { return lq::childPath(lq::preferencesFolder(), kPrefsFileName); }

bool gettheprefs() {
  inittheprefs();
  try {
    // A write of the file over its own bytes that was interrupted is undone first.
    lq::rollBackInterruptedWrite(prefsfilepath());
    std::optional<std::string> bytes = lq::readFilePrefix(prefsfilepath(), ThePrefsStruct::kSize);
    if (!bytes) return false;
    // A short file keeps the defaults past its end rather than zeroes; one too short to hold
    // the whole version number is of no version.
    std::string image = ps.StringValue(true);
    image.replace(0, bytes->size(), *bytes);
    ps.StringValue(true, image);
    if (bytes->size() < 4) ps.setPrefsVersion(0);
    if (!checktheprefs()) return false;
    sanitizetheprefs();
    return true;
  } catch (const std::exception&) {
    inittheprefs();
    return false;
  }
}

PrefsSaved savetheprefs() {
  PrefsSaved saved;
  try {
    saved.path = prefsfilepath();
    if (lq::WriteFailure failure; !lq::writeFileWhole(saved.path, ps.StringValue(true), &failure))
      saved.reason = writeFailureReason(failure);
  } catch (const std::exception&) {
    // No home folder is known, so the preferences have no folder; or no memory was left.
    saved.reason = saved.path.empty() ? "no home folder is known for you" : "there was not enough memory for it";
  }
  if (!saved) lq::host().beep();
  return saved;
}

std::string prefsNotSavedMessage(const PrefsSaved& saved) {
  const std::string file = saved.path.empty() ? "The preferences" : "The preferences file \"" + saved.path + "\"";
  return file + " cannot be written: " + saved.reason +
         ". The preferences you set stay in force until LeafQuill Pro quits, but it will start next time with "
         "those last saved.";
}

bool savePrefsOrSayWhy() {
  const PrefsSaved saved = savetheprefs();
  if (!saved) lq::host().messageBox(prefsNotSavedMessage(saved));
  return static_cast<bool>(saved);
}

}  // namespace LQM
