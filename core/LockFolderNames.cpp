#include "core/LockFolderNames.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unicode/ucasemap.h>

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

namespace {

// name in one case by ICU's full case mapping (or folding), through a case map of the root locale;
// name itself where ICU refuses it (not UTF-8).
enum class Case { Lower, Upper, Folded };
std::string inCase(const std::string& name, Case to) {
  UErrorCode error = U_ZERO_ERROR;
  UCaseMap* map = ::ucasemap_open("", U_FOLD_CASE_DEFAULT, &error);
  if (U_FAILURE(error)) return name;
  std::string out(name.size() * 3 + 4, '\0');
  const auto run = [&] {
    error = U_ZERO_ERROR;
    const int32_t size = static_cast<int32_t>(name.size()), room = static_cast<int32_t>(out.size());
    return to == Case::Lower   ? ::ucasemap_utf8ToLower(map, out.data(), room, name.data(), size, &error)
           : to == Case::Upper ? ::ucasemap_utf8ToUpper(map, out.data(), room, name.data(), size, &error)
                               : ::ucasemap_utf8FoldCase(map, out.data(), room, name.data(), size, &error);
  };
  int32_t n = run();
  if (error == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(static_cast<std::size_t>(n));
    n = run();
  }
  ::ucasemap_close(map);
  if (U_FAILURE(error)) return name;
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

bool sameFoldedName(const std::string& a, const std::string& b) {
  return a == b || inCase(a, Case::Folded) == inCase(b, Case::Folded);
}

std::string FolderNames::storedName(const std::string& folderPath, const std::string& name) const {
  // A name is looked up in the folder's list only where another spelling answers too: on a file
  // system that tells spellings apart, that is one look-up that finds nothing. Folded beyond ASCII,
  // as exFAT, NTFS and a share fold "É" and "é" alike.
  const std::string lower = inCase(name, Case::Lower);
  const std::string other = lower != name ? lower : inCase(name, Case::Upper);
  struct stat st {};
  if (other == name || ::lstat(childPath(folderPath, other).c_str(), &st) != 0) return name;
  DIR* dir = ::opendir(folderPath.c_str());
  if (!dir) return name;
  std::string stored;
  while (const struct dirent* entry = ::readdir(dir)) {
    if (name == entry->d_name) {
      stored = name;
      break;
    }
    if (stored.empty() && sameFoldedName(name, entry->d_name)) stored = entry->d_name;
  }
  ::closedir(dir);
  return stored.empty() ? name : stored;
}

}  // namespace lq
