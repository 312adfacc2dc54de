#pragma once
// How a folder stores the names in it, as the lock file of a document goes by the name its folder
// stores: on a file system that folds case each spelling of a name may reach a file of its own.
#include <string>

namespace lq {

// How a folder stores the names in it. A file system that folds case (vfat, exFAT) reaches one entry
// by every spelling of its name, and may give each spelling a file of its own; the lock file goes by
// the spelling the folder stores, so that every spelling meets at one lock.
class FolderNames {
 public:
  virtual ~FolderNames() = default;
  // The name of the entry that name reaches in the folder at folder: name itself where the folder
  // holds an entry of that very spelling, or where none of another spelling answers it.
  virtual std::string storedName(const std::string& folder, const std::string& name) const;
};

// The folder names a test has put in the system's place; nothing for the system's own answer.
const FolderNames*& folderNamesInUse();

// Whether two spellings of a name may reach two files in the folder of the file open as fd: only
// on a file system of FUSE or of a Windows share, or as a test's stand-in says. One that folds case
// in the kernel (vfat, exFAT, NTFS, ext4's folding folders) finds the one lock file by every
// spelling itself, and every other tells spellings apart.
bool spellingsMayDiffer(int fd);

// Whether two names are one where a folder folds case: alike under Unicode's full case folding (so
// "ÉTÉ.LQ8" and "été.lq8" are, as exFAT, NTFS and a Windows share take them).
bool sameFoldedName(const std::string& a, const std::string& b);

// How the folder (at folder) of the file open as fd stores the name name.
std::string storedNameOf(int fd, const std::string& folder, const std::string& name);

}  // namespace lq
