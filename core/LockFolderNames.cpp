#include "core/LockFolderNames.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include "core/FileReading.h"

namespace lq {

const FolderNames*& folderNamesInUse() {
  static const FolderNames* names = nullptr;
  return names;
}

bool spellingsMayDiffer(int fd) {
  if (folderNamesInUse()) return true;
  constexpr unsigned long kFuse = 0x65735546, kSmb2 = 0xfe534d42, kCifs = 0xff534d42, kSmb = 0x517b;
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  return type == kFuse || type == kSmb2 || type == kCifs || type == kSmb;
}

std::string storedNameOf(int fd, const std::string& folder, const std::string& name) {
  if (!spellingsMayDiffer(fd)) return name;
  if (const FolderNames* chosen = folderNamesInUse()) return chosen->storedName(folder, name);
  static const FolderNames system;
  return system.storedName(folder, name);
}

std::string FolderNames::storedName(const std::string& folderPath, const std::string& name) const {
  // A name is looked up in the folder's list only where its other spelling answers too: on a file
  // system that tells spellings apart, that is one look-up that finds nothing.
  std::string other = name;
  bool letters = false;
  for (char& c : other) {
    const char swapped = (c >= 'a' && c <= 'z')   ? static_cast<char>(c - 32)
                         : (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32)
                                                  : c;
    letters = letters || swapped != c;
    c = swapped;
  }
  struct stat st {};
  if (!letters || ::lstat(childPath(folderPath, other).c_str(), &st) != 0) return name;
  DIR* dir = ::opendir(folderPath.c_str());
  if (!dir) return name;
  std::string stored;
  while (const struct dirent* entry = ::readdir(dir)) {
    if (name == entry->d_name) {
      stored = name;
      break;
    }
    if (stored.empty() && ::strcasecmp(name.c_str(), entry->d_name) == 0) stored = entry->d_name;
  }
  ::closedir(dir);
  return stored.empty() ? name : stored;
}

}  // namespace lq
