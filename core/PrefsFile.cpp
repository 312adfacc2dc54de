// Reading and writing the preferences file.
#include <exception>

#include "core/FileJournal.h"
#include "core/FileUtil.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Prefs.h"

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

bool savetheprefs() {
  std::string path;
  try {
    path = prefsfilepath();
  } catch (const std::exception&) {
    lq::host().beep();
    return false;
  }
  if (!lq::writeFileAtomically(path, ps.StringValue(true))) {
    lq::host().beep();
    return false;
  }
  return true;
}

}  // namespace LQM
