/*
 * Finds folders from the environment first, then from the system. homeFolder backs xdgBaseFolder,
 * which backs preferencesFolder, while resourcesFolder starts from applicationFolder. Only
 * preferencesFolder creates what it names.
 */
#include "core/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/FileReading.h"

namespace lq {
namespace fs = std::filesystem;

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no limit to suggest, hence the fixed size.
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir == '/')
    return found->pw_dir;
  return {};
}

std::string xdgBaseFolder(const char* variable, const std::string& homeDefault) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return value;
  const std::string home = homeFolder();
  return home.empty() ? home : childPath(home, homeDefault);
}

std::string preferencesFolder() {
  const std::string dir = xdgBaseFolder("XDG_CONFIG_HOME", ".config");
  if (dir.empty()) throw std::runtime_error("no home folder is known for the preferences");
  std::error_code ec;
  // A failure to create the folder is not reported here; the path is returned all the same.
  fs::create_directories(dir, ec);
  return dir;
}

std::string applicationFolder() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string resourcesFolder() {
  const char* env = std::getenv("LQ_RESOURCES_DIR");
  if (env && *env) return env;
  // For a program in /opt/lq/bin this tries /opt/lq/Resources, then /opt/lq/share/leafquillpro.
  // With neither present the first is returned, so the result may name a folder that does not
  // exist.
  std::string up = parentFolder(applicationFolder());
  std::string beside = childPath(up, "Resources");
  if (isDirectory(beside)) return beside;
  std::string installed = childPath(childPath(up, "share"), "leafquillpro");
  if (isDirectory(installed)) return installed;
  return beside;
}

}  // namespace lq
