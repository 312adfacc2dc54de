#pragma once
// The writer's target, shared by the writer and its in-place road: a name looked up once.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/UniqueFd.h"

namespace lq {

// Where a write goes, its name looked up once: the folder open, the name in it and what stood
// there. Every later step works through the folder's descriptor.
struct WriteTarget {
  UniqueFd folder;         // for reading where it may be read, else only to work in (O_PATH)
  std::string folderPath;  // as the system tells it: for messages and the journal's name only
  std::string name;
  std::optional<struct stat> old;  // what stood at the name (a link itself, never followed)
  bool linked = false;             // a link led to the name
  std::string path() const { return childPath(folderPath, name); }
};

// Marks a failure as what stood at the target's name (kind its type bits), which is left as it is.
// Always false.
bool markTarget(WriteFailure* failure, TargetTrouble trouble, const WriteTarget& t, mode_t kind);

// The only way to save a file whose folder takes no new one: over its own bytes, under a rollback
// journal of the old ones, and only for the user's own file. The file is opened once, never
// through a link, and everything after (settling an earlier journal, reading the old image,
// writing the new one) goes through that one descriptor; it stays open in *options.keepOpen when given.
bool writeInPlace(FileSteps& steps, const WriteTarget& t, std::string_view bytes, const WriteOptions& options,
                  WriteFailure* failure);

}  // namespace lq
