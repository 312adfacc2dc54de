#pragma once
// The user's folders and the program's own: home, the XDG base folders, preferences, the
// executable's folder and its resources.
#include <string>

namespace lq {

// The user's home folder: $HOME when it is an absolute path, else the one the password database
// gives the user; empty when neither is known.
std::string homeFolder();
// A base folder of the user's as the XDG base directories name it: the variable's value when it is
// an absolute path, else homeDefault (".config", ".local/state") in homeFolder(); empty when no
// home folder is known (never a shared folder such as /tmp). Not made here.
std::string xdgBaseFolder(const char* variable, const std::string& homeDefault);
// $XDG_CONFIG_HOME, else ~/.config (created when missing); throws std::runtime_error when no home
// folder is known.
std::string preferencesFolder();
std::string applicationFolder();  // the folder holding the executable
std::string resourcesFolder();    // $LQ_RESOURCES_DIR, else "Resources" beside applicationFolder()

}  // namespace lq
