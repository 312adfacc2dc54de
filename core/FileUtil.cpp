#include "core/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace lq {
namespace fs = std::filesystem;

namespace {

bool failNextWrite = false;

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a path names once symbolic links are followed, even to a file not there yet: renaming
// over the link itself would replace the link and leave the document it points to as it was.
std::string followLinks(const std::string& path) {
  fs::path p = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p.string();
}

}  // namespace

void failNextAtomicWriteForTesting() { failNextWrite = true; }

bool writeFileAtomically(const std::string& linkOrPath, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const std::string path = followLinks(linkOrPath);
  std::string folder = parentFolder(path);
  // The temporary name adds to the file's own, which may already be as long as a name can be.
  std::string tmpl = childPath(folder, "." + fileName(path).substr(0, 200) + ".saving-XXXXXX");
  std::string tmp = tmpl;
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(errnoText("cannot create a temporary file"));

  // Keep the permissions of the file being replaced; a new file gets the usual 0644 less umask.
  struct stat st {};
  mode_t mode = 0644;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t um = ::umask(0);
    ::umask(um);
    mode &= ~um;
  }
  ::fchmod(fd, mode);

  bool injected = failNextWrite;
  failNextWrite = false;
  std::string_view toWrite = injected ? bytes.substr(0, bytes.size() / 2) : bytes;
  if (!writeAll(fd, toWrite) || injected) {
    std::string why = injected ? std::string("write failed (simulated)") : errnoText("write failed");
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::fsync(fd) != 0) {
    std::string why = errnoText("fsync failed");
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::close(fd) != 0) {
    std::string why = errnoText("close failed");
    ::unlink(tmp.c_str());
    return fail(why);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = errnoText("rename failed");
    ::unlink(tmp.c_str());
    return fail(why);
  }
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data(maxBytes, '\0');
  in.read(data.data(), static_cast<std::streamsize>(maxBytes));
  if (in.bad()) return std::nullopt;
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  auto size = fs::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  auto data = readFilePrefix(path, maxBytes);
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

void setMacTypeCreator(const std::string& path, const std::string& type, const std::string& creator) {
  // Best effort: file systems without user attributes simply do not keep them.
  if (!type.empty()) ::setxattr(path.c_str(), "user.mac.type", type.data(), type.size(), 0);
  if (!creator.empty()) ::setxattr(path.c_str(), "user.mac.creator", creator.data(), creator.size(), 0);
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string preferencesFolder() {
  std::string dir;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') {
    dir = xdg;
  } else {
    const char* home = std::getenv("HOME");
    dir = childPath(home && *home ? home : "/tmp", ".config");
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

std::string applicationFolder() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

std::string resourcesFolder() {
  const char* env = std::getenv("LQ_RESOURCES_DIR");
  if (env && *env) return env;
  std::string up = parentFolder(applicationFolder());
  std::string beside = childPath(up, "Resources");
  if (isDirectory(beside)) return beside;
  std::string installed = childPath(childPath(up, "share"), "leafquillpro");
  if (isDirectory(installed)) return installed;
  return beside;
}

}  // namespace lq
