#pragma once
// Counts the completed writes of one file from now on, as the system reports them: a new file
// renamed over it (the atomic write) or the file itself closed after writing (the in-place write).
// Linux only (inotify).
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

#include "core/FileReading.h"

namespace lqtest {

class FileWrites {
 public:
  explicit FileWrites(const std::string& path) : name_(lq::fileName(path)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const std::string folder = path.substr(0, path.size() - name_.size());
    if (fd_ >= 0) inotify_add_watch(fd_, folder.empty() ? "." : folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~FileWrites() {
    if (fd_ >= 0) close(fd_);
  }
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;

  // Writes completed since the last call (or since the watcher was made).
  int count() {
    alignas(inotify_event) char buf[8192];
    ssize_t n;
    while (fd_ >= 0 && (n = read(fd_, buf, sizeof buf)) > 0) {
      for (char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0 && name_ == e->name) ++count_;
        p += sizeof(inotify_event) + e->len;
      }
    }
    const int c = count_;
    count_ = 0;
    return c;
  }

 private:
  std::string name_;
  int fd_ = -1;
  int count_ = 0;
};

}  // namespace lqtest
