// Opening a page in the user's browser through the desktop's opener, and the failure reported when
// the opener gives up, as xdg-open does when it finds no browser.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/System.h"
#include "platform/TestMode.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::test::reset();
    if (const char* p = std::getenv("PATH")) path_ = p;
  }
  void TearDown() override {
    ::setenv("PATH", path_.c_str(), 1);
    pf::test::setActive(true);
  }

  // An opener named xdg-open, the only program on PATH, that notes the page it was asked for and
  // ends with that status: 0 when it started a browser, 3 when it found none.
  void useOpener(int status) {
    const std::string opener = folder.file("xdg-open");
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > '" << asked() << "'\nexit " << status << "\n";
    ::chmod(opener.c_str(), 0755);
    ::setenv("PATH", folder.path().c_str(), 1);
  }
  std::string asked() const { return folder.file("asked"); }
  // Opens the page as the program does outside test mode; counts the failures reported.
  void open(const std::string& page) {
    pf::test::setActive(false);
    pf::openInBrowser(page, [this] { ++failures; });
    pf::test::setActive(true);
  }

  lqtest::TempFolder folder;
  int failures = 0;

 private:
  std::string path_;
};

// An opener that started a browser (status 0) reports nothing; one that found none (3) or failed
// (4) is reported once it has given up, never while the command that asked still runs.
TEST_F(BrowserTest, OnlyAnOpenerThatGivesUpIsReported) {
  const std::string page = folder.file("page one.html");
  int expected = 0;
  for (int status : {0, 3, 0, 4}) {
    SCOPED_TRACE(status);
    std::filesystem::remove(asked());
    useOpener(status);
    open(page);
    EXPECT_EQ(failures, expected) << "the opener is not waited for";
    if (status != 0) ++expected;
    // A started browser leaves no trace here: the next opener's report shows it reported nothing.
    ASSERT_TRUE(lqtest::waitFor([&] {
      pf::test::processEvents();
      return std::filesystem::exists(asked()) && failures == expected;
    }));
    std::string url;
    std::getline(std::ifstream(asked()), url);
    EXPECT_EQ(url, "file://" + folder.path() + "/page%20one.html");
  }
  EXPECT_EQ(failures, 2);
}

}  // namespace
