#pragma once
// Windows of the help and about family start from the defaults a first start has: the default
// preferences in memory and no preferences file yet.
#include <cstdio>
#include <optional>
#include <string>

#include "core/FileUtil.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "support/UiTest.h"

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
