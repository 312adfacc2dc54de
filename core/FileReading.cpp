#include "core/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>

namespace lq {
namespace fs = std::filesystem;

// Opens path for reading only when it is a regular file, without ever waiting on a pipe or a
// device; st describes the file opened.
UniqueFd openRegularFile(const std::string& path, struct stat& st) {
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  // The name may have been given to something else between the look and the open.
  if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) fd.reset();
  return fd;
}

// Reads until maxBytes or the end of the file, from offset when one is given (leaving where the
// descriptor stands as it was), else from where it stands; how many bytes were read.
std::optional<std::size_t> readInto(int fd, void* dest, std::size_t maxBytes, std::optional<off_t> offset) {
  std::size_t done = 0;
  while (done < maxBytes) {
    char* to = static_cast<char*>(dest) + done;
    ssize_t n =
        offset ? ::pread(fd, to, maxBytes - done, *offset + static_cast<off_t>(done)) : ::read(fd, to, maxBytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::string pathOfDescriptor(int fd) {
  struct stat held {};
  if (::fstat(fd, &held) != 0 || held.st_nlink == 0) return {};
  std::string path(PATH_MAX, '\0');
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path.data(), path.size());
  path.resize(n > 0 && static_cast<std::size_t>(n) < path.size() ? static_cast<std::size_t>(n) : 0);
  // A file deleted, or another put at its last name, is named "... (deleted)" or by that other's name.
  struct stat now {};
  if (path.empty() || path.front() != '/' || ::stat(path.c_str(), &now) != 0 || now.st_dev != held.st_dev ||
      now.st_ino != held.st_ino)
    return {};
  return path;
}

std::string pathIn(int folder, const std::string& name) {
  if (folder == AT_FDCWD) return name;
  return childPath(pathOfDescriptor(folder), name);
}

std::optional<std::string> readUpTo(int fd, std::size_t maxBytes) {
  std::string data(maxBytes, '\0');
  const auto done = readInto(fd, data.data(), maxBytes);
  if (!done) return std::nullopt;
  data.resize(*done);
  return data;
}

std::optional<std::string> readWholeOpenFile(int fd, std::size_t maxBytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxBytes)
    return std::nullopt;
  std::string data(static_cast<std::size_t>(st.st_size), '\0');
  const auto done = readInto(fd, data.data(), data.size(), 0);
  if (!done || *done != data.size()) return std::nullopt;
  return data;
}

std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes) {
  struct stat st {};
  const UniqueFd fd = openRegularFile(path, st);
  if (!fd) return std::nullopt;
  return readUpTo(fd.get(), maxBytes);
}

std::optional<std::size_t> readFilePrefixInto(const std::string& path, std::uint8_t* dest, std::size_t maxBytes,
                                              bool* longer) {
  struct stat st {};
  const UniqueFd fd = openRegularFile(path, st);
  if (!fd) return std::nullopt;
  auto done = readInto(fd.get(), dest, maxBytes);
  if (done && longer) {
    char next = 0;
    const auto more = readInto(fd.get(), &next, 1);
    if (!more) done.reset();
    *longer = more && *more == 1;
  }
  return done;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
  struct stat st {};
  const UniqueFd fd = openRegularFile(path, st);
  if (!fd) return std::nullopt;
  std::optional<std::string> data;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size <= maxBytes) data = readUpTo(fd.get(), static_cast<std::size_t>(size));
  if (!data || data->size() != size) return std::nullopt;
  return data;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string fileName(const std::string& path) {
  auto p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string parentFolder(const std::string& path) {
  auto p = path.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

std::string childPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string canonicalPath(const std::string& path) {
  std::error_code ec;
  auto c = fs::weakly_canonical(path, ec);
  return ec ? path : c.string();
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  LineReader reader = LineReader::ofText(text);
  while (const auto line = reader.next()) lines.emplace_back(*line);
  return lines;
}

namespace {
// The most of a line a reader keeps: one byte past the longest it gives whole.
std::size_t keptOfALine(std::size_t longestLine) { return longestLine == SIZE_MAX ? SIZE_MAX : longestLine + 1; }
}  // namespace

LineReader LineReader::ofText(std::string_view text, std::size_t longestLine) { return LineReader(text, longestLine); }

LineReader LineReader::ofFile(const std::string& path, std::uint64_t maxBytes, std::size_t longestLine) {
  return LineReader(path, maxBytes, longestLine);
}

LineReader::LineReader(std::string_view text, std::size_t longestLine)
    : size_(text.size()), kept_(keptOfALine(longestLine)), data_(text) {}

LineReader::LineReader(const std::string& path, std::uint64_t maxBytes, std::size_t longestLine)
    : isFile_(true), maxBytes_(maxBytes), kept_(keptOfALine(longestLine)) {
  struct stat st {};
  errno = 0;
  fd_ = openRegularFile(path, st);
  if (fd_) {
    size_ = static_cast<std::uint64_t>(st.st_size);
  } else {
    // What stands at the name, where something does: a pipe, device or folder is refused as such.
    kind_ = st.st_mode & S_IFMT;
    openError_ = errno != 0 ? errno : EINVAL;
  }
}

LineReader::~LineReader() = default;

bool LineReader::isOpen() const { return !isFile_ || fd_; }

bool LineReader::fill() {
  if (!fd_ || failed_) return false;
  // At the limit, one byte more tells a file that holds more from one that ends there.
  const std::uint64_t left = maxBytes_ - std::min(read_, maxBytes_);
  block_.resize(left == 0 ? 1 : static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, left)));
  const auto n = readInto(fd_.get(), block_.data(), block_.size());
  if (!n || (left == 0 && *n > 0)) {
    failed_ = true;
    return false;
  }
  read_ += *n;
  data_ = std::string_view(block_).substr(0, *n);
  at_ = 0;
  return *n > 0;
}

std::optional<std::string_view> LineReader::next() {
  line_.clear();
  for (;;) {
    if (at_ == data_.size() && !fill()) break;
    if (afterCR_) {
      afterCR_ = false;
      if (data_[at_] == '\n' && ++at_ == data_.size()) continue;
    }
    const std::size_t end = data_.find_first_of("\r\n", at_);
    const std::string_view piece =
        data_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
    if (line_.size() < kept_) line_.append(piece.substr(0, kept_ - line_.size()));
    if (end == std::string_view::npos) {
      at_ = data_.size();
      continue;
    }
    afterCR_ = data_[end] == '\r';
    at_ = end + 1;
    return line_;
  }
  // The text after the last break is a line; a final break makes none.
  if (failed_ || line_.empty()) return std::nullopt;
  return line_;
}

bool LineReader::rewind() {
  if (fd_) {
    if (failed_ || ::lseek(fd_.get(), 0, SEEK_SET) != 0) return false;
    data_ = {};
    read_ = 0;
  }
  at_ = 0;
  afterCR_ = false;
  return true;
}

}  // namespace lq
