#pragma once
// The temporary files the writer makes beside a target until it is whole, their names, and the
// clean-up of those that interrupted writes left behind.
#include <string>
#include <string_view>

namespace lq {

// The start of every temporary name of the target named name: "." + the name cut to 200 bytes
// between two characters + ".saving-".
std::string temporaryNamePrefix(const std::string& name);
// A random ending for a temporary name, as mkstemp makes one.
std::string randomTemporarySuffix();
// Locks the new file fd from its creation until it is in place. False only when someone else holds
// it; a file system that keeps no locks leaves the file unlocked.
bool lockNewFile(int fd);
// A new locked file in folder named as a temporary of the target named name (its name in
// tempName), open for reading and writing; -1, with errno saying why, when none can be made.
int createNamedTemporary(int folder, const std::string& name, std::string& tempName);
// Removes what interrupted writes left in folder, whatever file they were writing.
void removeStaleTemporaries(int folder);
// Whether a name is one the writer gives its temporary files for the target named name.
bool isSavingTemporaryOf(const std::string& candidate, const std::string& name);

}  // namespace lq
