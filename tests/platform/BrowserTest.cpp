// Opening a page in the user's browser through the desktop's opener, and the failure reported when
// the opener gives up, as xdg-open does when it finds no browser.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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
    mv_ = lqtest::onPath("mv");
    ASSERT_FALSE(mv_.empty());
  }
  void TearDown() override {
    ::setenv("PATH", path_.c_str(), 1);
    pf::test::setActive(true);
  }

  // An opener named xdg-open, the only program on PATH, that notes its process and the page it was
  // asked for, and ends with that status: 0 when it started a browser, 3 when it found none. The
  // note is written under another name and renamed when whole, so it is never read half written.
  void useOpener(int status) {
    const std::string opener = folder.file("xdg-open"), part = folder.file("asked.part");
    std::ofstream(opener) << "#!/bin/sh\n{ echo $$; echo \"$1\"; } > '" << part << "'\n"
                          << mv_ << " '" << part << "' '" << asked() << "'\nexit " << status << "\n";
    ::chmod(opener.c_str(), 0755);
    ::setenv("PATH", folder.path().c_str(), 1);
  }
  std::string asked() const { return folder.file("asked"); }
  // The opener's note once it is whole: its process and the page it was asked for.
  struct Note {
    std::string process, page;
  };
  std::optional<Note> note() const {
    std::ifstream in(asked());
    Note n;
    if (!std::getline(in, n.process) || !std::getline(in, n.page)) return std::nullopt;
    return n;
  }
  // Whether the process has ended and been reaped, which is where the program hears of its end.
  static bool ended(const std::string& process) { return !std::filesystem::exists("/proc/" + process); }
  // Opens the page as the program does outside test mode; counts the failures reported.
  void open(const std::string& page) {
    pf::test::setActive(false);
    pf::openInBrowser(page, [this] { ++failures; });
    pf::test::setActive(true);
  }

  lqtest::TempFolder folder;
  int failures = 0;

 private:
  std::string path_, mv_;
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
    // The program has heard of the opener's end once the process is reaped; a started browser
    // leaves nothing else to wait for, and the count shows it reported nothing.
    std::optional<Note> noted;
    ASSERT_TRUE(lqtest::waitFor([&] {
      pf::test::processEvents();
      noted = note();
      return noted && ended(noted->process) && failures >= expected;
    }));
    pf::test::processEvents();
    EXPECT_EQ(failures, expected);
    EXPECT_EQ(noted->page, "file://" + folder.path() + "/page%20one.html");
  }
  EXPECT_EQ(failures, 2);
}

}  // namespace
