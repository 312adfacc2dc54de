#pragma once
// Fixture for tests that run the program as a process of its own: documents written to a private
// folder, and the children's own runtime and preferences folders, so no socket or preferences of
// another test are ever met.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NewBooksFixture.h"
#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "support/BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/Entries.h"

inline const std::string kProgram = lqtest::kProgramFile;

class ProcessTest : public NewBooksTest {
 protected:
  void SetUp() override {
    NewBooksTest::SetUp();
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
  }

  // Books for 2009 with one entry in June, its check mark clear.
  std::string writebooks(const std::string& name) {
    LQM::initadf(LQM::mydf);
    LQM::mydf.fiscalyear() = 2009;
    lqtest::addEntry({3, "", "", 3, 4200}, 6);
    lqtest::totalEntries();
    LQM::thedocfolderitem = path(name);
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    return path(name);
  }

  // Whether a copy of the program holds the document open: the document's key in the user's state
  // folder is there and locked, as the system's list of locks shows. Only looked at, never taken,
  // so that looking never keeps a copy from opening the document.
  static bool openElsewhere(const std::string& file) {
    struct stat document {};
    if (::stat(file.c_str(), &document) != 0) return false;
    char name[48];
    std::snprintf(name, sizeof name, "%llx-%llx", static_cast<unsigned long long>(document.st_dev),
                  static_cast<unsigned long long>(document.st_ino));
    struct stat key {};
    if (::stat(lq::childPath(lq::childPath(lq::journalFolder(), "locks"), name).c_str(), &key) != 0) return false;
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:1234567 0 EOF"; a waiter's line has "->" after its number.
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
      unsigned major = 0, minor = 0;
      unsigned long inode = 0;
      char kind[16] = {};
      if (std::sscanf(line.c_str(), "%*d: %15s %*s %*s %*d %x:%x:%lu", kind, &major, &minor, &inode) == 4 &&
          std::string(kind) == "FLOCK" && major == ::major(key.st_dev) && minor == ::minor(key.st_dev) &&
          inode == key.st_ino)
        return true;
    }
    return false;
  }
  // The sockets named in the children's runtime folder, whether or not a copy listens there.
  std::set<std::string> socketsNamed() const {
    std::set<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(runtime.path()))
      if (f.path().extension() == ".socket") names.insert(f.path().string());
    return names;
  }
  // Whether a copy of the program listens in the children's runtime folder: its socket takes
  // connections, not merely named (a socket's name comes with bind, before listen, and a connection
  // in between is refused). The system lists every Unix socket, a listening one with the flag
  // 00010000, without a connection of the test's own that the program would have to answer.
  bool listening() const {
    const std::set<std::string> names = socketsNamed();
    if (names.empty()) return false;
    std::ifstream sockets("/proc/net/unix");
    std::string num, refs, protocol, flags, type, state, inode, path;
    for (std::string line; std::getline(sockets, line);) {
      std::istringstream fields(line);
      if (fields >> num >> refs >> protocol >> flags >> type >> state >> inode >> path && flags == "00010000" &&
          names.count(path))
        return true;
    }
    return false;
  }
  // What the system says of a child process (/proc/PID/status): whether it catches the signal, and
  // whether it sleeps, waiting for something (the user, for a program at rest).
  static std::string status(const lqtest::ChildProcess& child, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(child.pid()) + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind(field + ":", 0) == 0) return line.substr(field.size() + 1);
    return {};
  }
  static bool takesSignal(const lqtest::ChildProcess& child, int sig) {
    const std::string caught = status(child, "SigCgt");
    return !caught.empty() && (std::stoull(caught, nullptr, 16) >> (sig - 1) & 1) != 0;
  }
  static bool asleep(const lqtest::ChildProcess& child) {
    const std::string state = status(child, "State");
    const std::size_t at = state.find_first_not_of(" \t");
    return at != std::string::npos && state[at] == 'S';
  }
  // The children's environment: runtime and preferences folders of this test's own.
  std::vector<std::string> childEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + runtime.path(), "XDG_CONFIG_HOME=" + config.path()};
  }
  // The program started with these arguments.
  std::unique_ptr<lqtest::ChildProcess> program(const std::vector<std::string>& args,
                                                const std::string& folder = {}) const {
    return std::make_unique<lqtest::ChildProcess>(kProgram, args, folder, childEnvironment());
  }

  // One of each per test, so no socket or preferences of another test are ever met.
  lqtest::TempFolder runtime, config;
};
