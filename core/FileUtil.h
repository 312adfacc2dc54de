#pragma once
// Files as the program uses them: whole-file reads, the one atomic writer that every save a user
// would miss goes through, Mac type and creator codes, and the program's folders.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lq {

// Writes bytes to a temporary file in the target's folder, flushes and fsyncs it, renames it over
// the target and fsyncs the folder. On any failure the old file stays as it was, the temporary
// file is removed, false is returned and *error (when given) says what failed. A path that is a
// symbolic link writes the file the link points to, and the link stays.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// For tests: make the next atomic write fail after writing part of the temporary file.
void failNextAtomicWriteForTesting();

// The whole file, or nothing when it cannot be read or is larger than maxBytes.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes);
// Up to maxBytes from the start of the file; nothing when it cannot be opened.
std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes);

bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
std::string fileName(const std::string& path);    // last component
std::string parentFolder(const std::string& path);
std::string childPath(const std::string& folder, const std::string& name);
std::string canonicalPath(const std::string& path);  // the path itself when it does not exist

// Mac type and creator kept as extended attributes where the file system allows; skipped silently.
void setMacTypeCreator(const std::string& path, const std::string& type, const std::string& creator);

// Lines split at LF, CR or CRLF; a final line break does not make an extra empty line.
std::vector<std::string> splitLines(std::string_view text);

std::string preferencesFolder();  // $XDG_CONFIG_HOME, else ~/.config (created when missing)
std::string applicationFolder();  // the folder holding the executable
std::string resourcesFolder();    // $LQ_RESOURCES_DIR, else "Resources" beside applicationFolder()

}  // namespace lq
