#pragma once
// File steps for tests: real ones (the system's, or those given), except that one chosen step
// fails every time with a chosen reason while the object is in use. A failing write writes half
// its bytes first, as a disk that fills up part-way does.
#include <cerrno>
#include <string>
#include <string_view>

#include "core/FileWriter.h"

namespace lqtest {

class FailingFileSteps : public lq::FileSteps {
 public:
  enum class Step { Create, Write, Sync, Rename };

  explicit FailingFileSteps(Step at, int reason = EIO, lq::FileSteps* real = nullptr)
      : at_(at), reason_(reason), real_(real ? *real : system_), use_(*this) {}

  int create(int folder, const std::string& name, std::string& tempName) override {
    if (at_ == Step::Create) return failWith(-1);
    return real_.create(folder, name, tempName);
  }
  bool write(int fd, std::string_view bytes) override {
    if (at_ != Step::Write) return real_.write(fd, bytes);
    real_.write(fd, bytes.substr(0, bytes.size() / 2));
    return failWith(false);
  }
  bool sync(int fd) override { return at_ == Step::Sync ? failWith(false) : real_.sync(fd); }
  bool giveName(int folder, int fd, const std::string& tempName, const std::string& name) override {
    return at_ == Step::Rename ? failWith(false) : real_.giveName(folder, fd, tempName, name);
  }

  static const char* name(Step s) {
    switch (s) {
      case Step::Create: return "create";
      case Step::Write: return "write";
      case Step::Sync: return "sync";
      case Step::Rename: return "rename";
    }
    return "";
  }

 private:
  template <class T>
  T failWith(T result) {
    errno = reason_;
    return result;
  }
  Step at_;
  int reason_;
  lq::FileSteps system_;
  lq::FileSteps& real_;
  lq::UseFileSteps use_;
};

}  // namespace lqtest
