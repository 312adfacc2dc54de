// Where the copy that runs listens for later starts: only in a folder no other user may enter or
// put a socket in, since every later start hands its document to whatever listens there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/SingleInstance.h"
#include "support/Environment.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace {

// Only the folder part of the socket path is compared, so the tests don't depend on the socket's
// own file name.
std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

TEST(InstanceSocket, ARuntimeFolderOthersMayEnterOrWriteInGivesWayToThePrivateFallback) {
  lqtest::TempFolder temp, runtime;
  lqtest::ScopedVariable tmpdir("TMPDIR", temp.path().c_str());
  lqtest::ScopedVariable xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
  // The fallback lies under TMPDIR and ends in the real user id: for user 1000 it is
  // "leafquillpro-1000" inside temp. Nothing here creates it beforehand.
  const std::string fallback = temp.file("leafquillpro-" + std::to_string(::getuid()));
  // Giving a folder to another user takes superuser rights, so the case that calls chown applies
  // only then.
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    std::function<void()> make;
    std::string folder;
    bool applies;
  } cases[] = {
      {"the user's own, 0700", [&] { ::chmod(runtime.path().c_str(), 0700); }, runtime.path(), true},
      {"world-writable and sticky, as /tmp", [&] { ::chmod(runtime.path().c_str(), 01777); }, fallback, true},
      {"readable by others", [&] { ::chmod(runtime.path().c_str(), 0755); }, fallback, true},
      {"the group's to write in", [&] { ::chmod(runtime.path().c_str(), 0770); }, fallback, true},
      {"another user's, 0700",
       [&] {
         ::chmod(runtime.path().c_str(), 0700);
         ::chown(runtime.path().c_str(), lqtest::kNobody, lqtest::kNobody);
       },
       fallback, root},
      {"a link to a private folder",
       [&] {
         std::filesystem::create_directory(runtime.file("real"));
         ::chmod(runtime.file("real").c_str(), 0700);
         std::filesystem::create_directory_symlink(runtime.file("real"), runtime.file("link"));
         // This replaces XDG_RUNTIME_DIR for the rest of the test, so the case has to come last: a
         // later one would change the mode of runtime while the variable still named the link.
         xdg.set(runtime.file("link").c_str());
       },
       fallback, true},
  };
  // The cases share both folders and the environment, and run in table order on what the earlier
  // ones left behind.
  for (const auto& c : cases) {
    if (!c.applies) continue;
    SCOPED_TRACE(c.what);
    c.make();
    const std::string socket = pf::detail::instanceSocketPath();
    EXPECT_EQ(folderOf(socket), c.folder);
    // lstat doesn't follow a link, so a link in the folder's place would show its own mode. The
    // folder must exist by now, fallback included, and the mask drops the file type bits: 040700
    // becomes 0700.
    struct stat st {};
    ASSERT_EQ(::lstat(folderOf(socket).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
}

// With neither folder fit, the program runs alone rather than listen where others could.
TEST(InstanceSocket, NoPathWhenTheFallbackIsTakenByAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder to another user";
  lqtest::TempFolder temp, runtime;
  lqtest::ScopedVariable tmpdir("TMPDIR", temp.path().c_str());
  lqtest::ScopedVariable xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
  ::chmod(runtime.path().c_str(), 01777);
  const std::string fallback = temp.file("leafquillpro-" + std::to_string(::getuid()));
  // The mode is already the private 0700, which leaves the owner as the only reason to turn this
  // folder down.
  ASSERT_EQ(::mkdir(fallback.c_str(), 0700), 0);
  ASSERT_EQ(::chown(fallback.c_str(), lqtest::kNobody, lqtest::kNobody), 0);
  EXPECT_EQ(pf::detail::instanceSocketPath(), "");
  struct stat st {};
  ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, lqtest::kNobody) << "the other user's folder is left as it was";
}

}  // namespace
