#pragma once
// Reading files as the program reads them, and the paths it names them by: every read opens
// regular files only (a pipe, device or folder reads as a file that cannot be read, and never
// blocks), whole, by a prefix, or line by line.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UniqueFd.h"

namespace lq {

// The path the system gives an open descriptor (through /proc/self/fd): where the file open as fd is
// now, whatever it was opened by; empty when it has none (it was deleted, or another file was put at
// its name) or the system gives none.
std::string pathOfDescriptor(int fd);

// The path of the file named name in folder (a descriptor, or AT_FDCWD for a path), as the system
// tells the folder's: for what is told and logged of a step, never to be looked up again.
std::string pathIn(int folder, const std::string& name);

// Up to maxBytes read from an open file, from where it stands; nothing when a read fails.
std::optional<std::string> readUpTo(int fd, std::size_t maxBytes);
// The whole of the open regular file fd, read from its start whatever its offset; nothing when it
// cannot be read or is larger than maxBytes.
std::optional<std::string> readWholeOpenFile(int fd, std::size_t maxBytes);
// Reads until maxBytes or the end of the open file fd into dest, from offset when one is given
// (leaving where the descriptor stands as it was), else from where it stands; how many bytes were
// read, nothing when a read fails.
std::optional<std::size_t> readInto(int fd, void* dest, std::size_t maxBytes, std::optional<off_t> offset = {});
// Opens path for reading only when it is a regular file, without ever waiting on a pipe or a
// device; st describes the file opened (or, when none is, what stands at the name).
UniqueFd openRegularFile(const std::string& path, struct stat& st);

// The whole file, or nothing when it cannot be read or is larger than maxBytes.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes);
// Up to maxBytes from the start of the file; nothing when it cannot be opened.
std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes);
// The same read straight into dest (a record's own bytes, with no copy between): how many bytes
// were read, the rest of dest left as it was, and in *longer (when given) whether the file holds
// more than maxBytes, learnt by reading one byte more rather than by reading the rest; nothing when
// the file cannot be opened or read (dest may then hold part of it).
std::optional<std::size_t> readFilePrefixInto(const std::string& path, std::uint8_t* dest, std::size_t maxBytes,
                                              bool* longer = nullptr);

bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
std::string fileName(const std::string& path);  // last component
std::string parentFolder(const std::string& path);
std::string childPath(const std::string& folder, const std::string& name);
std::string canonicalPath(const std::string& path);  // the path itself when it does not exist

// Lines split at LF, CR or CRLF; a final line break does not make an extra empty line.
std::vector<std::string> splitLines(std::string_view text);

// The lines of a text, split as splitLines splits them, handed out one at a time: those of a text in
// memory, or those of a regular file read through a block of its own, so that no more of the file
// than that block and the line being read is held at once. A line longer than longestLine is given
// cut to longestLine + 1 bytes (its length tells it from one that fits), the rest of it passed over.
class LineReader {
 public:
  // The most of a file read at once.
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // The lines of text, which must outlive the reader.
  static LineReader ofText(std::string_view text, std::size_t longestLine = SIZE_MAX);
  // The lines of the file at path when it is a regular file (never waiting on a pipe or a device), of
  // which no more than maxBytes are read: a file that holds more fails at them.
  static LineReader ofFile(const std::string& path, std::uint64_t maxBytes, std::size_t longestLine = SIZE_MAX);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // False for a file that could not be opened.
  bool isOpen() const;
  // For a file that could not be opened: what stood at its name when that was no regular file (its
  // stat type bits, S_IFIFO and so on; 0 when nothing could be learnt), and why the open failed.
  std::uint32_t kind() const { return kind_; }
  int openError() const { return openError_; }
  // The file's size when it was opened (the text's length).
  std::uint64_t size() const { return size_; }
  // The next line, without its break, valid until the next call; nothing at the end, or when a read
  // fails or a file runs past maxBytes (failed() then says so, and every later call gives nothing).
  std::optional<std::string_view> next();
  bool failed() const { return failed_; }
  // Back to the first line; false when a file cannot be read again.
  bool rewind();

 private:
  // Through the factories, whose names say which of the two a string is.
  LineReader(std::string_view text, std::size_t longestLine);
  LineReader(const std::string& path, std::uint64_t maxBytes, std::size_t longestLine);

  bool fill();

  bool isFile_ = false;
  UniqueFd fd_;
  std::uint32_t kind_ = 0;
  int openError_ = 0;
  std::uint64_t size_ = 0, maxBytes_ = 0, read_ = 0;
  std::size_t kept_ = SIZE_MAX;  // the most of a line kept
  std::string block_;            // a file's block; empty for a text
  std::string_view data_;
  std::size_t at_ = 0;
  std::string line_;
  bool afterCR_ = false;  // the last line ended at a CR, whose LF may begin the next block
  bool failed_ = false;
};

}  // namespace lq
