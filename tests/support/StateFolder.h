#pragma once
// The user's state folder, where writes in place keep their journals, pointed into a folder of the
// test's own while the object lives. Everyone may write in it, so that a piece of a test run as an
// ordinary user (OrdinaryUser.h) keeps its journals there too, in a journal folder of its own.
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "support/Environment.h"
#include "support/TempFolder.h"

namespace lqtest {

// The journal an in-place write of the file at path (by any name) from image old to image next
// leaves while it writes, in the format given; of the first format, which knew no new image,
// without next.
inline lq::Journal journalFor(const std::string& path, std::string old, std::optional<std::string_view> next,
                              lq::JournalFormat format = lq::JournalFormat::Xxh3) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  lq::Journal j{lq::canonicalPath(path), {st.st_dev, st.st_ino}, std::move(old), std::nullopt};
  j.format = next ? format : lq::JournalFormat::OldImageOnly;
  if (next) j.newImage = lq::imageDigest(*next, j.oldImage.size(), format);
  return j;
}
// The same journal as the versions that wrote the first format wrote it: the old image alone.
inline lq::Journal ofFirstFormat(const lq::Journal& j) {
  return {j.path, j.identity, j.oldImage, std::nullopt, lq::JournalFormat::OldImageOnly};
}
// The journal folder as the first journal written makes it: the user's alone.
inline void makeJournalFolder() { ::mkdir(lq::journalFolder().c_str(), 0700); }
// Writes bytes as the journal where an open of the file at path (by any name) looks for it first,
// or, for a journal of an earlier format, where the version that wrote it put it; where that is.
inline std::string putJournal(const std::string& path, std::string_view bytes) {
  makeJournalFolder();
  const auto j = lq::parseJournal(bytes);
  const bool earlier = j && j->format != lq::JournalFormat::Xxh3;
  const std::string journal = earlier ? lq::earlierJournalPathFor(path) : lq::journalPathFor(path);
  std::ofstream(journal, std::ios::binary) << bytes;
  return journal;
}

class StateFolder {
 public:
  StateFolder() { ::chmod(folder_.path().c_str(), 0777); }

  const std::string& path() const { return folder_.path(); }
  // What the journal folder holds: journals, those kept aside, and the temporary files of one
  // being written; not the folder of the keys of open documents.
  std::vector<std::string> journals() const {
    std::vector<std::string> names = namesIn(lq::journalFolder());
    std::erase(names, "locks");
    return names;
  }
  // The journals kept aside.
  std::vector<std::string> kept() const {
    std::vector<std::string> names;
    for (std::string& n : journals())
      if (n.ends_with(".kept")) names.push_back(std::move(n));
    return names;
  }

 private:
  TempFolder folder_;
  ScopedVariable variable_{"XDG_STATE_HOME", folder_.path().c_str()};
};

}  // namespace lqtest
