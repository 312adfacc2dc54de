#pragma once
// Windows of the help and about family start from the defaults a first start has: the default
// preferences in memory and no preferences file yet.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/FileUtil.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "platform/Grab.h"
#include "support/UiTest.h"

// Grabs the window as shown, frame and menu bar included, to name.png: into LQ_SCREENSHOT_DIR when
// set, for a person to look at, else into a scratch file. True when the picture was made.
inline bool screenshot(pf::Window& w, const std::string& name) {
  const char* dir = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string path = std::string(dir ? dir : "/tmp") + "/" + name + (dir ? "" : "-scratch") + ".png";
  const bool ok = pf::grabToPng(*w.frameWidget(), path);
  if (!dir) std::remove(path.c_str());
  return ok;
}

class HelpFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    std::remove(LQM::prefsfilepath().c_str());
    LQM::inittheprefs();
  }

  // The preferences file as written, or nullopt when none was.
  static std::optional<std::string> prefsFile() {
    return lq::readWholeFile(LQM::prefsfilepath(), 2 * ThePrefsStruct::kSize);
  }
  // The written file read back as a record.
  static ThePrefsStruct record(const std::string& image) {
    ThePrefsStruct r;
    r.StringValue(true, image);
    return r;
  }
};
