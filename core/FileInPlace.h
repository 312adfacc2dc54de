#pragma once
// The writer's in-place road: a file written over its own bytes under a rollback journal (which
// FileJournal.h reads, judges and puts back), and the private folders that journal lives in.
#include <string>
#include <string_view>

#include "core/FileWriter.h"
#include "core/UniqueFd.h"

namespace lq {

// Makes folder and those above it that are missing, each the user's alone (mode 0700) and its name
// synced into its parent, as the journal folder is made. True when folder is there (whatever it is);
// false, with errno saying why, when it cannot be made.
bool makePrivateFolders(const std::string& folder);
// Writes image over the bytes of the open file fd from its start, cuts the file to the image's
// length and fsyncs it; false, with *failure saying why, when a step fails (the file may then hold
// part of it).
bool putImageInPlace(FileSteps& steps, int fd, std::string_view image, WriteFailure* failure);
// The regular file at path (its links already followed) opened as FileSteps::openInPlace opens it,
// through a descriptor of its folder; an empty one, with errno saying why, when it cannot be.
UniqueFd openInPlaceAt(FileSteps& steps, const std::string& path);

}  // namespace lq
