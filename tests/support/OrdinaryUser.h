#pragma once
// Running a piece of a test as an ordinary user. Tests may run as the superuser, whom no
// permission stops; the piece then runs in a child process that has given up its privileges for
// those of "nobody". Its result is the child's exit status.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace lqtest {

inline constexpr int kCannotDropPrivileges = 77;
inline constexpr unsigned kNobody = 65534;

// f returns a small number (0 for success); a child killed by a signal gives 128 + the signal.
template <class F>
int runAsOrdinaryUser(F f) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(kCannotDropPrivileges);
    ::_exit(f());
  }
  if (child < 0) return kCannotDropPrivileges;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return kCannotDropPrivileges;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// The test program as "nobody" may run it, for a piece that starts it again as that user: the checkout
// may lie where no other user may go (a home folder of mode 0700). Where it does, the program is linked
// or copied, once, into a folder of its own that others may pass through, gone when the program ends,
// and so is a sanitizers' suppressions file the environment names: env holds the entries that name the
// copies, to put before the others. Where "nobody" can run neither the program nor its copy, program is
// empty and why says what is closed to it.
struct ProgramForOrdinaryUser {
  std::string program;
  std::vector<std::string> env;
  std::string why;
};

// Runs program with args as "nobody", with env before this process's environment (the first of a name
// is the one read) and what it prints going to the file output; its exit status as runAsOrdinaryUser
// gives it, 127 where it could not be started.
inline int runProgramAsOrdinaryUser(const std::string& program, const std::vector<std::string>& args,
                                    const std::vector<std::string>& env, const std::string& output) {
  std::vector<std::string> argStore{program}, envStore = env;
  argStore.insert(argStore.end(), args.begin(), args.end());
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  std::vector<char*> argv, envp;
  for (std::string& a : argStore) argv.push_back(a.data());
  for (std::string& e : envStore) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  return runAsOrdinaryUser([&] {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) return 126;
    ::execve(argv[0], argv.data(), envp.data());
    return 127;
  });
}

inline const ProgramForOrdinaryUser& programForOrdinaryUser() {
  // A start that runs no test, to learn whether the program can be started at all.
  static const std::vector<std::string> kListNothing{"--gtest_list_tests", "--gtest_filter=-*"};
  static std::unique_ptr<TempFolder> place;
  static const ProgramForOrdinaryUser found = [] {
    ProgramForOrdinaryUser p{thisProgram(), {}, {}};
    if (::geteuid() != 0 || runProgramAsOrdinaryUser(p.program, kListNothing, p.env, "/dev/null") == 0) return p;
    place = std::make_unique<TempFolder>();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(place->path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec, ec);
    const std::string copy = place->file(fs::path(p.program).filename().string());
    fs::create_hard_link(p.program, copy, ec);
    if (ec) fs::copy_file(p.program, copy, ec);
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
      const char* value = std::getenv(name);
      std::string options = value ? value : "";
      const std::size_t at = options.find("suppressions=");
      if (at == std::string::npos) continue;
      const std::size_t from = at + 13, to = std::min(options.find(':', from), options.size());
      const std::string supp = place->file(std::string(name) + ".supp");
      fs::copy_file(options.substr(from, to - from), supp, ec);
      ::chmod(supp.c_str(), 0644);
      p.env.push_back(std::string(name) + "=" + options.replace(from, to - from, supp));
    }
    if (runProgramAsOrdinaryUser(copy, kListNothing, p.env, "/dev/null") == 0) {
      p.program = copy;
      return p;
    }
    p.why = "the account \"nobody\" can run neither " + p.program +
            " (a folder above it is closed to other users) nor a copy of it in " + place->path() +
            " (that folder, or a library the program loads, is closed to them too)";
    p.program.clear();
    return p;
  }();
  return found;
}

// Puts at link a symbolic link to target that belongs to "nobody", as another user may put one in a
// folder others may write in (making it theirs takes the superuser); false when it cannot.
inline bool plantStrangersLink(const std::string& target, const std::string& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0 && ::lchown(link.c_str(), kNobody, kNobody) == 0;
}
// What the writer says of such a link at link, which it does not follow.
inline std::string strangersLinkReason(const std::string& link) {
  return "\"" + link +
         "\" is a symbolic link that belongs to another user (nobody), and another user's link is not followed, so "
         "that no one else can aim a write at a file of yours";
}

}  // namespace lqtest
