#pragma once
// Running a piece of a test as an ordinary user. Tests may run as the superuser, whom no
// permission stops; the piece then runs in a child process that has given up its privileges for
// those of "nobody". Its result is the child's exit status.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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
