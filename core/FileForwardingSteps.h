#pragma once
// File steps that pass every step on to the steps in use when they were made: the base of steps
// that watch or change only some of them (overriding those, and installing themselves with
// UseFileSteps once made).
#include <string>
#include <string_view>

#include "core/FileWriter.h"

namespace lq {

class ForwardingFileSteps : public FileSteps {
 public:
  ForwardingFileSteps() : next_(currentFileSteps()) {}

  int create(int folder, const std::string& name, std::string& tempName) override {
    return next_.create(folder, name, tempName);
  }
  int openInPlace(int folder, const std::string& name) override { return next_.openInPlace(folder, name); }
  bool write(int fd, std::string_view bytes) override { return next_.write(fd, bytes); }
  bool sync(int fd) override { return next_.sync(fd); }
  bool giveName(int folder, int fd, const std::string& tempName, const std::string& name) override {
    return next_.giveName(folder, fd, tempName, name);
  }
  bool remove(int folder, const std::string& name) override { return next_.remove(folder, name); }

 protected:
  FileSteps& next_;
};

}  // namespace lq
