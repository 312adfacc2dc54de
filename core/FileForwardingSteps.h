#pragma once
// File steps that pass every step on to the steps in use when they were made: the base of steps
// that watch or change only some of them (overriding those, and installing themselves with
// UseFileSteps once made).
#include <string>
#include <string_view>

#include "core/FileUtil.h"

namespace lq {

class ForwardingFileSteps : public FileSteps {
 public:
  ForwardingFileSteps() : next_(currentFileSteps()) {}

  int create(const std::string& folder, const std::string& name, std::string& tempName) override {
    return next_.create(folder, name, tempName);
  }
  int openInPlace(const std::string& path) override { return next_.openInPlace(path); }
  bool write(int fd, std::string_view bytes) override { return next_.write(fd, bytes); }
  bool sync(int fd) override { return next_.sync(fd); }
  bool rename(int fd, const std::string& tempName, const std::string& target) override {
    return next_.rename(fd, tempName, target);
  }
  bool remove(const std::string& path) override { return next_.remove(path); }

 protected:
  FileSteps& next_;
};

}  // namespace lq
