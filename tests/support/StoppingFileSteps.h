#pragma once
// File steps that a test stops between any two of them: real ones (the system's, or those given)
// that number every call and, at the call chosen, either fail it with a chosen reason or end the
// process there, as a kill would (or wait there for the test's kill); a write chosen writes the
// first half of its bytes first, ending
// on a page as a write a kill cuts short does. They may also refuse every new file in folders
// given (by any name), as a folder the user may not write in does, which sends a save of a file
// there down the in-place road. A stop ends the process with kStopped, so it is made in a child
// process (fork) whose parent looks at what is left.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"

namespace lqtest {

class StoppingFileSteps : public lq::FileSteps {
 public:
  static constexpr int kStopped = 86;

  explicit StoppingFileSteps(lq::FileSteps* real = nullptr) : real_(real ? *real : system_), use_(*this) {}

  void refuseNewFilesIn(const std::string& folder) { refused_.push_back(lq::canonicalPath(folder)); }
  // Call n (counted from 1) ends the process instead of being made.
  void stopAt(std::size_t n) { at_ = n; }
  // Call n fails, with errno the reason (each call so named, when more than one is).
  void failAt(std::size_t n, int reason) { failing_.push_back(n), reason_ = reason; }
  // Call n, once its half is made, writes a byte to fd and waits for the test to kill the process.
  void pauseAt(std::size_t n, int fd) { at_ = n, pauseFd_ = fd; }
  // The same at the first call of this name (as calls() names it).
  void pauseAt(std::string call, int fd) { atCall_ = std::move(call), pauseFd_ = fd; }
  // The calls made so far, one line each: the step and the file it works on.
  const std::vector<std::string>& calls() const { return calls_; }

  int create(int folder, const std::string& name, std::string& tempName) override {
    const std::string path = lq::pathIn(folder, name);
    if (!step("create beside " + path)) return -1;
    if (std::find(refused_.begin(), refused_.end(), lq::parentFolder(path)) != refused_.end()) {
      errno = EACCES;
      return -1;
    }
    return real_.create(folder, name, tempName);
  }
  int openInPlace(int folder, const std::string& name) override {
    return step("open in place " + lq::pathIn(folder, name)) ? real_.openInPlace(folder, name) : -1;
  }
  bool write(int fd, std::string_view bytes) override {
    return step("write " + fileOf(fd), [&] { real_.write(fd, firstHalf(bytes)); }) && real_.write(fd, bytes);
  }
  bool sync(int fd) override { return step("sync " + fileOf(fd)) && real_.sync(fd); }
  bool giveName(int folder, int fd, const std::string& tempName, const std::string& name) override {
    return step("rename to " + lq::pathIn(folder, name)) && real_.giveName(folder, fd, tempName, name);
  }
  bool remove(int folder, const std::string& name) override {
    return step("remove " + lq::pathIn(folder, name)) && real_.remove(folder, name);
  }

 protected:
  // The file an open descriptor writes ("folder/#inode (deleted)" for one not yet named).
  static std::string fileOf(int fd) {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path.data(), path.size());
    path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return path;
  }

 private:
  // Numbers the call; the chosen one runs half first, then fails or ends the process.
  bool step(std::string what, const std::function<void()>& half = {}) {
    calls_.push_back(std::move(what));
    const bool fails = std::find(failing_.begin(), failing_.end(), calls_.size()) != failing_.end();
    if (calls_.size() != at_ && calls_.back() != atCall_ && !fails) return true;
    if (half) half();
    if (fails) {
      errno = reason_;
      return false;
    }
    if (pauseFd_ >= 0 && ::write(pauseFd_, "p", 1) == 1)
      for (;;) ::pause();
    ::_exit(kStopped);
  }
  // The first half of bytes, down to a whole page: the system writes a file's bytes a page at a
  // time, so that a kill cuts a write only between two.
  static std::string_view firstHalf(std::string_view bytes) {
    const std::size_t half = bytes.size() / 2;
    return bytes.substr(0, half - half % lq::kJournalBlockSize);
  }

  lq::FileSteps system_;
  lq::FileSteps& real_;
  std::vector<std::string> refused_;
  std::size_t at_ = 0;  // the call that stops (or pauses for) the process, by number or by name
  std::string atCall_;
  std::vector<std::size_t> failing_;
  int pauseFd_ = -1;
  int reason_ = EIO;
  std::vector<std::string> calls_;
  lq::UseFileSteps use_;
};

}  // namespace lqtest
