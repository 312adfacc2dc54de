// Start-up: the time from starting the program with a document to its idle main window showing
// that document, side by side with a bare Qt window of one label started the same way, and with a
// window written directly on Qt that shows the main window's content (menus, a 1000-row list in the
// fixed-width face, a panel, buttons): what the toolkit itself takes to show that much. All run
// offscreen, in turn, several times after a warm-up; the figures are medians, and each ratio is the
// median of the ratios of runs taken side by side, so that a machine whose speed drifts during the
// run still compares like with like. It is timed for two users: one who has turned the help window
// at start off, and one with the preferences of a first start, which show it beside the document.
//
//   startup [--runs N] [DOCUMENT]
//   startup --write-document PATH
//
// Without a document the full year the other benchmarks use is written to a temporary folder;
// --write-document writes it to PATH (to time or profile the program by hand) and ends. The
// programs run with private preferences and runtime folders, so a copy of the program the user
// runs is never disturbed; the warm-up writes the preferences a returning user has.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/FullDocument.h"
#include "core/LQM.h"
#include "core/Prefs.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Starts the command with the extra environment and times it to its idle notice; then ends it with
// SIGTERM as the desktop would, waiting for it (not timed). Nothing when it never became idle.
std::optional<double> timeToIdle(const std::vector<std::string>& command, const std::vector<std::string>& env) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = name == "LQ_TEST_MODE=" || name == "LQ_IDLE_NOTICE_FD=";
    for (const std::string& mine : env) replaced = replaced || mine.compare(0, name.size(), name) == 0;
    if (!replaced) envStore.push_back(entry);
  }
  envStore.insert(envStore.end(), env.begin(), env.end());
  envStore.push_back("LQ_IDLE_NOTICE_FD=" + std::to_string(fds[1]));
  std::vector<char*> argv, envp;
  std::vector<std::string> args = command;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : envStore) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::optional<double> ms;
  pollfd p{fds[0], POLLIN, 0};
  char byte = 0;
  if (pid > 0 && ::poll(&p, 1, 30000) == 1 && ::read(fds[0], &byte, 1) == 1)
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  ::close(fds[0]);
  if (pid > 0) {
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 1000; ++i) {
      if (::waitpid(pid, nullptr, WNOHANG) == pid) return ms;
      ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  std::string document;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "-h" || a == "--help") {
      std::printf("usage: %s [--runs N] [DOCUMENT]\n       %s --write-document PATH\n", argv[0], argv[0]);
      return 0;
    } else if (a == "--write-document" && i + 1 < argc) {
      lqbench::writeFullYear(std::filesystem::absolute(argv[++i]).string());
      return 0;
    } else
      document = std::filesystem::absolute(a).string();
  }

  lqbench::BenchFolder folder;
  if (document.empty()) document = lqbench::writeFullYear(folder);
  const std::string runtime = folder.file("runtime");
  std::filesystem::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  const std::vector<std::string> program = {LQ_PROGRAM_PATH, document}, bare = {LQ_BARE_WINDOW_PATH},
                                 same = {LQ_SAME_CONTENT_WINDOW_PATH};

  // Two users: one with the preferences a first start writes, which show the help window beside
  // the document, and one who has turned the help at start off and sees the main window alone.
  struct Setting {
    const char* name;
    const char* tag;
    bool helpAtStart;
  };
  std::printf("Start-up to an idle window, offscreen, %d runs each (median, min to max):\n", runs);
  for (const Setting& setting : {Setting{"help at start off (main window alone)", "", false},
                                 Setting{"default preferences (help window shown too)", "_HELP", true}}) {
    const std::string config = folder.file(setting.helpAtStart ? "config-help" : "config");
    std::filesystem::create_directories(config);
    if (!setting.helpAtStart) {
      ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      LQM::inittheprefs();
      LQM::ps.setShowHelpAtStart(0);
      LQM::savetheprefs();
    }
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + config,
                                          "XDG_RUNTIME_DIR=" + runtime};
    // The warm-up: files in the cache, the preferences written.
    if (!timeToIdle(program, env) || !timeToIdle(bare, env) || !timeToIdle(same, env)) {
      std::fprintf(stderr, "startup: a program never became idle\n");
      return 1;
    }
    std::vector<double> a, b, c, ratios, sameRatios;
    for (int i = 0; i < runs; ++i) {
      const auto ta = timeToIdle(program, env);
      const auto tb = timeToIdle(bare, env);
      const auto tc = timeToIdle(same, env);
      if (!ta || !tb || !tc) {
        std::fprintf(stderr, "startup: a program never became idle\n");
        return 1;
      }
      a.push_back(*ta);
      b.push_back(*tb);
      c.push_back(*tc);
      ratios.push_back(*ta / *tb);
      sameRatios.push_back(*ta / *tc);
    }
    const auto range = [](const std::vector<double>& v) {
      const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
      return std::pair{*lo, *hi};
    };
    std::printf("  %s:\n", setting.name);
    const auto line = [&range](const std::string& label, const std::vector<double>& v) {
      std::printf("    %-38s %8.1f ms  (%.1f to %.1f)\n", label.c_str(), median(v), range(v).first, range(v).second);
    };
    line("program with " + std::filesystem::path(document).filename().string(), a);
    line("bare Qt window with one label", b);
    line("Qt window with the same content", c);
    std::printf("    ratio program / bare (median of pairs)           %.2f\n", median(ratios));
    std::printf("    ratio program / same content (median of pairs)   %.2f\n", median(sameRatios));
    std::printf("STARTUP%s program_ms=%.1f bare_ms=%.1f ratio=%.3f same_ms=%.1f same_ratio=%.3f\n", setting.tag,
                median(a), median(b), median(ratios), median(c), median(sameRatios));
  }
  return 0;
}
