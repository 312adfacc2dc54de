#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/FileUtil.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FileUtil : public ::testing::Test {
 protected:
  lqtest::TempFolder folder;
  const std::string dir = folder.path();
};

TEST_F(FileUtil, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
  std::string path = lq::childPath(dir, "book.LQ8");
  ASSERT_TRUE(lq::writeFileAtomically(path, "first version"));
  ASSERT_TRUE(lq::writeFileAtomically(path, "second"));
  EXPECT_EQ(lq::readWholeFile(path, 100).value(), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileUtil, FailedWriteLeavesOldFileIntact) {
  std::string path = lq::childPath(dir, "book.LQ8");
  std::string old(5000, 'A');
  ASSERT_TRUE(lq::writeFileAtomically(path, old));
  lq::failNextAtomicWriteForTesting();
  std::string why;
  EXPECT_FALSE(lq::writeFileAtomically(path, std::string(9000, 'B'), &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(lq::readWholeFile(path, 10000).value(), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // Only the next write fails.
  EXPECT_TRUE(lq::writeFileAtomically(path, "ok"));
}

// A document kept elsewhere and reached through a link: saving writes the document itself, in its
// own folder, and leaves the link in place; a link to a file not yet there makes it.
TEST_F(FileUtil, AtomicWriteThroughALinkReplacesWhatItPointsTo) {
  fs::create_directory(dir + "/real");
  const std::string real = dir + "/real/book.LQ8", link = dir + "/link.LQ8";
  ASSERT_TRUE(lq::writeFileAtomically(real, "first version"));
  fs::create_symlink(real, link);
  ASSERT_TRUE(lq::writeFileAtomically(link, "second"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(lq::readWholeFile(real, 100).value(), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/real"), fs::directory_iterator()), 1);

  const std::string dangling = dir + "/new.LQ8", later = dir + "/real/later.LQ8";
  fs::create_symlink(later, dangling);
  ASSERT_TRUE(lq::writeFileAtomically(dangling, "made"));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(lq::readWholeFile(later, 100).value(), "made");
}

// A name as long as the file system allows still leaves room for the temporary file's.
TEST_F(FileUtil, AtomicWriteTakesTheLongestFileName) {
  for (std::size_t length : {200u, 246u, 255u}) {
    const std::string path = lq::childPath(dir, std::string(length - 4, 'n') + ".LQ8");
    std::string why;
    EXPECT_TRUE(lq::writeFileAtomically(path, "saved", &why)) << length << ": " << why;
    EXPECT_EQ(lq::readWholeFile(path, 100).value_or(""), "saved") << length;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(FileUtil, WriteIntoMissingFolderFails) {
  std::string why;
  EXPECT_FALSE(lq::writeFileAtomically(lq::childPath(dir, "nope/book.LQ8"), "x", &why));
  EXPECT_FALSE(why.empty());
}

TEST_F(FileUtil, ReadsRespectTheirLimits) {
  std::string path = lq::childPath(dir, "data");
  ASSERT_TRUE(lq::writeFileAtomically(path, "0123456789"));
  EXPECT_FALSE(lq::readWholeFile(path, 9).has_value());
  EXPECT_EQ(lq::readFilePrefix(path, 4).value(), "0123");
  EXPECT_EQ(lq::readFilePrefix(path, 40).value(), "0123456789");
  EXPECT_FALSE(lq::readWholeFile(lq::childPath(dir, "missing"), 10).has_value());
  EXPECT_FALSE(lq::readWholeFile(dir, 10).has_value());
}

TEST(Paths, Components) {
  EXPECT_EQ(lq::fileName("/a/b/c.LQ8"), "c.LQ8");
  EXPECT_EQ(lq::parentFolder("/a/b/c.LQ8"), "/a/b");
  EXPECT_EQ(lq::parentFolder("/c"), "/");
  EXPECT_EQ(lq::childPath("/a/", "x"), "/a/x");
}

TEST(Lines, AllLineEndings) {
  auto l = lq::splitLines("706\r\na\rb\nc\n");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "706");
  EXPECT_EQ(l[1], "a");
  EXPECT_EQ(l[3], "c");
  EXPECT_EQ(lq::splitLines("x\n\ny").size(), 3u);
  EXPECT_TRUE(lq::splitLines("").empty());
}

TEST(Folders, PreferencesFollowXdgConfigHome) {
  lqtest::TempFolder folder;
  const std::string& d = folder.path();
  ::setenv("XDG_CONFIG_HOME", (d + "/cfg").c_str(), 1);
  EXPECT_EQ(lq::preferencesFolder(), d + "/cfg");
  EXPECT_TRUE(lq::isDirectory(d + "/cfg"));
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
