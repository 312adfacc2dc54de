#pragma once
// A program run as a child process of a test: started with its own arguments, folder and extra
// environment, signalled, and waited for up to the limit against hanging. A child still running when
// the object goes is killed, and one whose test ends (or is killed by CTest) gets SIGKILL from the
// kernel, so a failing test leaves no process behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace lqtest {

// How many times longer than the plain build's a test may take: the factor by which its time limit
// was multiplied (LQ_TIME_SCALE, set by CTest; 3 under the sanitizers, which run slower). A wait
// grows by the same factor, so it keeps its share of the test's time limit.
inline int timeScale() {
  const char* scale = std::getenv("LQ_TIME_SCALE");
  const int n = scale ? std::atoi(scale) : 1;
  return n > 0 ? n : 1;
}

// How long a test waits for a child process or a condition before taking it as hung: a limit
// against hanging, never a measure of speed. It is most of the test's own time limit (LQ_HANG_LIMIT,
// set by CTest), so a machine busy with other work only makes a test slower, never fail.
inline std::chrono::milliseconds hangLimit() {
  const char* limit = std::getenv("LQ_HANG_LIMIT");
  const int seconds = limit ? std::atoi(limit) : 0;
  return std::chrono::seconds(seconds > 0 ? seconds : 75 * timeScale());
}

// Polls until the condition holds or the time is up; whether it held.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = hangLimit()) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

namespace detail {
inline std::string readThisProgram() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return path;
}
// Read as the program starts, before any test runs: in a chroot, a test that gives the process a mount
// namespace of its own (InterruptedSaveTest) leaves /proc/self/exe naming the file by its path outside
// the chroot, where the process cannot reach it.
inline const std::string kThisProgram = readThisProgram();
}  // namespace detail

// The test program's own executable, to run one of its tests as a child.
inline const std::string& thisProgram() { return detail::kThisProgram; }

class ChildProcess {
 public:
  // Runs program with args (not counting the program itself) in folder (empty: the test's own),
  // with the test's environment plus the NAME=VALUE entries of env; what it prints goes to the
  // file output when one is named.
  ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder = {},
               const std::vector<std::string>& env = {}, const std::string& output = {}) {
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    // An entry of env replaces the test's own of that name, and an earlier entry of env.
    auto sameName = [](const std::string& a, const std::string& b) {
      return a.compare(0, b.find('=') + 1, b, 0, b.find('=') + 1) == 0;
    };
    auto named = [&](const std::string& entry, std::size_t from) {
      for (std::size_t i = from; i < env.size(); ++i)
        if (sameName(entry, env[i])) return true;
      return false;
    };
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
      if (!named(*e, 0)) envStore.emplace_back(*e);
    for (std::size_t i = 0; i < env.size(); ++i)
      if (!named(env[i], i + 1)) envStore.push_back(env[i]);
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    for (auto& e : envStore) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only system calls between fork and exec. A test killed before the child asked to follow it
      // has already left it to another parent.
      if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(125);
      if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
      if (!output.empty()) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(126);
      }
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~ChildProcess() {
    if (running()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Whether the child has not ended yet (an ended one is reaped here).
  bool running() {
    if (pid_ <= 0 || status_) return false;
    int st = 0;
    if (::waitpid(pid_, &st, WNOHANG) != pid_) return true;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return false;
  }
  bool signal(int sig) { return running() && ::kill(pid_, sig) == 0; }
  // The exit status once the child has ended within the limit (128 + the signal that ended it);
  // nothing while it still runs.
  std::optional<int> wait(std::chrono::milliseconds limit = hangLimit()) {
    waitFor([this] { return !running(); }, limit);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The full path of a program found on $PATH; empty when there is none.
inline std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return {};
}

// A program run to its end: its exit status (nothing when it did not end within the limit, and was
// killed) and everything it printed.
struct Finished {
  std::optional<int> status;
  std::string output;
};
inline Finished runToEnd(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, std::chrono::milliseconds limit = hangLimit()) {
  TempFolder folder;
  const std::string output = folder.file("output");
  Finished done;
  {
    ChildProcess child(program, args, {}, env, output);
    done.status = child.wait(limit);
  }
  std::ifstream in(output);
  done.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return done;
}

}  // namespace lqtest
