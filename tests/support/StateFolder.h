#pragma once
// The user's state folder, where writes in place keep their journals, pointed into a folder of the
// test's own while the object lives. Everyone may write in it, so that a piece of a test run as an
// ordinary user (OrdinaryUser.h) keeps its journals there too.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/FileJournal.h"
#include "support/TempFolder.h"

namespace lqtest {

class StateFolder {
 public:
  StateFolder() {
    if (const char* old = std::getenv("XDG_STATE_HOME")) old_ = old;
    ::chmod(folder_.path().c_str(), 0777);
    ::setenv("XDG_STATE_HOME", folder_.path().c_str(), 1);
  }
  ~StateFolder() {
    if (old_) {
      ::setenv("XDG_STATE_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
  }
  StateFolder(const StateFolder&) = delete;
  StateFolder& operator=(const StateFolder&) = delete;

  const std::string& path() const { return folder_.path(); }
  // What the journal folder holds: journals, and the temporary files of one being written.
  std::vector<std::string> journals() const { return namesIn(lq::journalFolder()); }

 private:
  TempFolder folder_;
  std::optional<std::string> old_;
};

}  // namespace lqtest
