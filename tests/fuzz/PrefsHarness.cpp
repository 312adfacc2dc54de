// The preferences reader, and the round trip of what it read through the preferences writer.
#include <string>
#include <vector>

#include "Harness.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LQM.h"
#include "core/Prefs.h"

namespace lqfuzz {
namespace {

// The preferences file as the program writes it, from the defaults or from a user's changes.
std::string writtenPrefs(bool changed) {
  startInput();
  if (changed) {
    LQM::ps.setDefaultDayMode(2);
    LQM::ps.setDDMMDateFormat(1);
    LQM::ps.setSortNewItemsBy(6);
    LQM::ps.setPlacement(lq::PrefWindow::MonthlyWindow, {40, 60, 900, 640});
    LQM::ps.setPlacement(lq::PrefWindow::CheckWindow, {-20, 10, 700, 500});
    LQM::ps.setFixedWidthFontName("Nimbus Mono PS");
    LQM::ps.setCheckPrintFontName("Helvetica");
    LQM::ps.setMonthlyListFontSize(14);
  }
  if (!LQM::savetheprefs()) fail("the seed preferences were not written");
  // The size of one preferences record is the read limit, and a file that cannot be read gives an
  // empty seed.
  return lq::readWholeFile(LQM::prefsfilepath(), ThePrefsStruct::kSize).value_or("");
}

// The input reaches the reader through the preferences file, and the result comes back in the
// global LQM::ps, which every later step here overwrites.
void readPrefs(std::string_view input) {
  startInput();
  writeFile(LQM::prefsfilepath(), input);
  const bool taken = LQM::gettheprefs();
  // The copy keeps what the read left, since inittheprefs, sanitizetheprefs and the second
  // gettheprefs all work on LQM::ps itself.
  const ThePrefsStruct read = LQM::ps;
  // A refused file must leave no half-read field behind: resetting LQM::ps to the defaults must
  // change nothing.
  if (!taken) {
    LQM::inittheprefs();
    check(read == LQM::ps, "preferences not taken are the defaults");
  }
  // These ranges are checked after a refusal too, so they bind the defaults as well.
  check(read.PrefsVersion() == ThePrefsStruct::kVersion, "preferences read are of this version");
  check(read.DefaultDayMode() >= 0 && read.DefaultDayMode() <= 2, "default day mode is one of its choices");
  check(read.DDMMDateFormat() <= 1, "date format is one of its choices");
  check(read.SortNewItemsBy() >= 0 && read.SortNewItemsBy() <= 6, "sort of new items is one of its choices");
  // Mending works in place, so the copy goes back first; a second mending that changed a field
  // would show the first was incomplete.
  LQM::ps = read;
  LQM::sanitizetheprefs();
  check(LQM::ps == read, "preferences read need no more mending");

  // Saving replaces the input in the file, so the next read sees only what the writer made.
  check(static_cast<bool>(LQM::savetheprefs()), "preferences read can be written");
  check(LQM::gettheprefs(), "written preferences read back");
  check(LQM::ps == read, "written preferences read back unchanged");
}

// Inputs may run to four times the record's size, so files that are too long are tried as well.
const Register prefs{{"prefs", 4 * ThePrefsStruct::kSize,
                      [] {
                        const std::string changed = writtenPrefs(true);
                        std::string oldVersion = changed;
                        // Only the first byte changes, to one below the current version; the rest
                        // stays as the writer made it.
                        oldVersion[0] = static_cast<char>(ThePrefsStruct::kVersion - 1);
                        return std::vector<std::string>{writtenPrefs(false), changed, changed.substr(0, 100),
                                                        changed.substr(0, 3), oldVersion};
                      },
                      readPrefs}};

}  // namespace
}  // namespace lqfuzz
