#pragma once
// The user's own keys of the documents this user's copies hold: a file named for the document's
// device and inode in locks/ of the user's state folder, flocked, where every name, link and hard
// link of one file meets, so that copies of one user never race for a lock file.
#include <sys/stat.h>

#include <optional>
#include <string>

#include "core/DocumentLock.h"
#include "core/LockRecord.h"
#include "core/UniqueFd.h"

namespace lq {

// The folder the keys are kept in, opened: locks/ in the journal folder, both made the user's alone
// where missing. Only a folder of the user's that no one else may write in will do, as for the
// journals: another user who could add or remove a key there could hold the document or free it.
// The keys that copies killed left there are removed the first time a state folder is used.
UniqueFd keyFolder();

// The key of the file whose identity is file in this user's state folder: its name there.
std::string keyNameOf(const struct stat& file);

// The key of the file whose identity is file, taken in folder: Locked with key holding it and name
// its name, saying text; HeldElsewhere with holder naming who holds it, where the key says.
DocumentLock::Result takeKey(const struct stat& file, int folder, UniqueFd& key, std::string& name,
                             std::optional<LockHolder>& holder, const std::string& text);

}  // namespace lq
