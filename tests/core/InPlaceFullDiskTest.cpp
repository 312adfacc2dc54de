// The in-place road after a failed write: a disk that filled only once the new bytes were all there
// has saved the document, whether or not the old bytes could be put back; the save says nothing
// false and the file stays the new image.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "DocumentFixture.h"
#include "core/FileReading.h"
#include "support/StateFolder.h"
#include "support/StoppingFileSteps.h"

namespace {

class InPlaceFullDisk : public lqtest::DocumentTest {
 protected:
  lqtest::StateFolder state;
};

// Steps of a folder that takes no new file, whose disk fills as the document's file is first synced,
// once its new bytes are all there: the old ones cannot be written back either.
class FullAtTheSync : public lqtest::StoppingFileSteps {
 public:
  FullAtTheSync(std::string file, bool roomForTheOldImage)
      : file_(std::move(file)), roomForTheOldImage_(roomForTheOldImage) {}
  bool write(int fd, std::string_view bytes) override {
    if (ofFile(fd) && failed_ && !roomForTheOldImage_) return full();
    return lqtest::StoppingFileSteps::write(fd, bytes);
  }
  bool sync(int fd) override {
    if (ofFile(fd) && !failed_) return full();
    return lqtest::StoppingFileSteps::sync(fd);
  }
  bool failed() const { return failed_; }

 private:
  bool ofFile(int fd) const { return fileOf(fd) == file_; }
  bool full() {
    failed_ = true;
    errno = ENOSPC;
    return false;
  }

  std::string file_;
  bool roomForTheOldImage_;
  bool failed_ = false;
};

TEST_F(InPlaceFullDisk, AFailedSyncThatLeftTheWholeNewImageIsTheSave) {
  // Whether or not there is room to write the old image back, the new one is not replaced by it.
  for (const bool roomForTheOldImage : {false, true}) {
    SCOPED_TRACE(roomForTheOldImage ? "room for the old image" : "no room for the old image");
    LQM::initadf(LQM::mydf);
    LQM::thedocfolderitem = path("books.LQ8");
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    FullAtTheSync full(lq::canonicalPath(LQM::thedocfolderitem), roomForTheOldImage);
    full.refuseNewFilesIn(dir);
    LQM::mydf.compname().Set("Saved");
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    ASSERT_TRUE(full.failed());
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_TRUE(readFile(LQM::thedocfolderitem) == LQM::mydf.StringValue(true));
    EXPECT_TRUE(state.journals().empty());
    host.messages.clear();
  }
}

}  // namespace
