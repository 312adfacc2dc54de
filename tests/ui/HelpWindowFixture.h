#pragma once
// Tests of the help and about windows: each starts from the defaults a first start has, the
// default preferences in memory and no preferences file yet.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/FileReading.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "platform/Grab.h"
#include "support/UiTest.h"

// The text area's view of a topic: every line break as "\n".
inline std::string shown(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Grabs the window as shown, frame and menu bar included, to name.png: into LQ_SCREENSHOT_DIR when
// set, for a person to look at, else into a scratch file. True when the picture was made.
inline bool screenshot(pf::Window& w, const std::string& name) {
  const char* dir = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string path = std::string(dir ? dir : "/tmp") + "/" + name + (dir ? "" : "-scratch") + ".png";
  const bool ok = pf::grabToPng(*w.frameWidget(), path);
  if (!dir) std::remove(path.c_str());
  return ok;
}

// The preferences file as written, or nullopt when none was.
inline std::optional<std::string> prefsFile() {
  return lq::readWholeFile(LQM::prefsfilepath(), 2 * ThePrefsStruct::kSize);
}

// A written preferences file read back as a record.
inline ThePrefsStruct prefsRecord(const std::string& image) {
  ThePrefsStruct r;
  r.StringValue(true, image);
  return r;
}

class HelpFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    std::remove(LQM::prefsfilepath().c_str());
    LQM::inittheprefs();
  }
};
