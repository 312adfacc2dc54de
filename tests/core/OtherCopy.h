#pragma once
// Another copy of the program in a test: a process of its own (this test program, run as its
// SecondCopy test) that opens books and holds them until it is ended.
#include <string>

#include "core/FileReading.h"
#include "support/ChildProcess.h"

namespace lqtest {

// Another copy of the program, a process of its own, that opens the books at document and holds them
// until it is ended.
class OtherCopy {
 public:
  explicit OtherCopy(const std::string& document, const std::string& said)
      : copy_(thisProgram(), {"--gtest_filter=SecondCopy.*"}, {},
              {"LQ_SECOND_COPY=" + document, "LQ_SECOND_COPY_SAID=" + said, "LQ_SECOND_COPY_HOLDS=1"}) {
    // It names what it was told once it holds the books, in a file that appears whole.
    holds_ = waitFor([&] { return lq::fileExists(said) || !copy_.running(); }) &&
             lq::readWholeFile(said, 1 << 16).value_or("").starts_with("opened\n");
  }
  bool holds() const { return holds_; }

 private:
  ChildProcess copy_;
  bool holds_ = false;
};

}  // namespace lqtest
