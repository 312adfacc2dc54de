// Start-up: the time from starting the program with a document to its idle main window showing
// that document, side by side with a bare Qt window of one label started the same way, and with a
// window written directly on Qt that shows the main window's content (menus, a 1000-row list in the
// fixed-width face, a panel, buttons): what the toolkit itself takes to show that much. All run
// in turn, several times after a warm-up; the figures are medians, and each ratio is the median of
// the ratios of runs taken side by side, so that a machine whose speed drifts during the run still
// compares like with like. It is timed for two users: one who has turned the help window at start
// off, and one with the preferences of a first start, which show it beside the document.
//
// Each is timed offscreen, and, where Xvfb is installed, under an X server of the benchmark's own
// with the xcb platform a user's desktop runs: there the windows are made, sent and painted as on
// a desktop, with the window icons, fonts and focus that go with them. That server runs no window
// manager; every window asks for the focus as it shows, as the program's own do, so that each is
// activated, and repaints for it, as a window manager would have it.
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
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/FullDocument.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "support/ChildProcess.h"
#include "support/XServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts the command with the extra environment and times it to its idle notice; then ends it with
// SIGTERM as the desktop would, waiting for it (not timed). Nothing when it never became idle.
std::optional<double> timeToIdle(const std::vector<std::string>& command, std::vector<std::string> env) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  env.push_back("LQ_TEST_MODE=");
  env.push_back("LQ_IDLE_NOTICE_FD=" + std::to_string(fds[1]));
  const Clock::time_point start = Clock::now();
  lqtest::ChildProcess child(command.front(), {command.begin() + 1, command.end()}, {}, env);
  ::close(fds[1]);
  std::optional<double> ms;
  pollfd p{fds[0], POLLIN, 0};
  char byte = 0;
  if (child.started() && ::poll(&p, 1, 30000) == 1 && ::read(fds[0], &byte, 1) == 1)
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  ::close(fds[0]);
  // One that does not end is killed as the child object goes.
  if (child.signal(SIGTERM)) child.wait(std::chrono::seconds(10));
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One platform's runs of the three programs.
struct Timings {
  std::vector<double> program, bare, same, ratios, sameRatios;
};

// The warm-up (files in the cache, the preferences written), then the runs in turn; nothing when
// a program never became idle.
std::optional<Timings> timeAll(const std::vector<std::vector<std::string>>& commands,
                               const std::vector<std::string>& env, int runs) {
  for (const auto& command : commands)
    if (!timeToIdle(command, env)) return std::nullopt;
  Timings t;
  for (int i = 0; i < runs; ++i) {
    const auto ta = timeToIdle(commands[0], env);
    const auto tb = timeToIdle(commands[1], env);
    const auto tc = timeToIdle(commands[2], env);
    if (!ta || !tb || !tc) return std::nullopt;
    t.program.push_back(*ta);
    t.bare.push_back(*tb);
    t.same.push_back(*tc);
    t.ratios.push_back(*ta / *tb);
    t.sameRatios.push_back(*ta / *tc);
  }
  return t;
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
  // The programs timed stand where the build puts them beside this one (bench/) and in bin/, found
  // from here so that no compilation names the build's folder.
  const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::vector<std::vector<std::string>> commands = {
      {(here.parent_path() / "bin" / "leafquillpro").string(), document},
      {(here / "lq_bare_window").string()},
      {(here / "lq_same_content_window").string()}};

  // The X server lives as long as the benchmark; what it prints stays out of the figures.
  const bool haveXvfb = !lqtest::onPath("Xvfb").empty();
  std::optional<lqtest::XServer> x;
  if (haveXvfb) x.emplace(folder.file("xvfb.log"));
  struct Platform {
    const char* name;
    const char* heading;
    const char* tag;  // of its figures in the STARTUP lines
    std::vector<std::string> env;
  };
  std::vector<Platform> platforms = {{"offscreen", "offscreen", "", {"QT_QPA_PLATFORM=offscreen"}}};
  if (x && !x->display().empty())
    platforms.push_back({"x11", "under X", "x11_", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x->display()}});

  std::printf("Start-up to an idle window, %d runs each (median, min to max); offscreen, and ", runs);
  if (platforms.size() > 1)
    std::printf("under X: Xvfb %s with the xcb platform, no window manager\n", x->display().c_str());
  else
    std::printf("not under X: %s\n", haveXvfb ? "Xvfb did not start" : "Xvfb is not installed");

  // Two users: one with the preferences a first start writes, which show the help window beside
  // the document, and one who has turned the help at start off and sees the main window alone.
  struct Setting {
    const char* name;
    const char* tag;
    bool helpAtStart;
  };
  for (const Setting& setting : {Setting{"help at start off (main window alone)", "", false},
                                 Setting{"default preferences (help window shown too)", "_HELP", true}}) {
    std::vector<Timings> timings;
    for (const Platform& platform : platforms) {
      // Each platform keeps its own preferences: the main window's place and size, written as it
      // quits, differ with the screen.
      const std::string config =
          folder.file(std::string("config-") + platform.name + (setting.helpAtStart ? "-help" : "-alone"));
      std::filesystem::create_directories(config);
      if (!setting.helpAtStart) {
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        LQM::inittheprefs();
        LQM::ps.setShowHelpAtStart(0);
        LQM::savetheprefs();
      }
      std::vector<std::string> env = platform.env;
      env.push_back("XDG_CONFIG_HOME=" + config);
      env.push_back("XDG_RUNTIME_DIR=" + runtime);
      const std::optional<Timings> t = timeAll(commands, env, runs);
      if (!t) {
        std::fprintf(stderr, "startup: a program never became idle (%s)\n", platform.name);
        return 1;
      }
      timings.push_back(*t);
    }

    // A row of the table: its label, then one column for each platform.
    const auto row = [&](const std::string& label, const auto& column) {
      std::string text = "    " + label;
      for (std::size_t i = 0; i < timings.size(); ++i) {
        text.resize(std::max(text.size(), 38 + 30 * i), ' ');
        text += column(i);
      }
      std::printf("%s\n", text.c_str());
    };
    const auto line = [&](const std::string& label, std::vector<double> Timings::*member) {
      row(label, [&timings, member](std::size_t i) {
        const std::vector<double>& v = timings[i].*member;
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        char text[64];
        std::snprintf(text, sizeof text, "%7.1f ms (%.1f to %.1f)", median(v), *lo, *hi);
        return std::string(text);
      });
    };
    const auto ratio = [&](const std::string& label, std::vector<double> Timings::*member) {
      row(label, [&timings, member](std::size_t i) {
        char text[16];
        std::snprintf(text, sizeof text, "%7.2f", median(timings[i].*member));
        return std::string(text);
      });
    };
    std::printf("  %s:\n", setting.name);
    row("", [&platforms](std::size_t i) { return std::string(platforms[i].heading); });
    line("program with " + std::filesystem::path(document).filename().string(), &Timings::program);
    line("bare Qt window with one label", &Timings::bare);
    line("Qt window with the same content", &Timings::same);
    ratio("ratio program / bare", &Timings::ratios);
    ratio("ratio program / same content", &Timings::sameRatios);
    std::printf("STARTUP%s", setting.tag);
    for (std::size_t i = 0; i < timings.size(); ++i) {
      const Timings& t = timings[i];
      const char* p = platforms[i].tag;
      std::printf(" %sprogram_ms=%.1f %sbare_ms=%.1f %sratio=%.3f %ssame_ms=%.1f %ssame_ratio=%.3f", p,
                  median(t.program), p, median(t.bare), p, median(t.ratios), p, median(t.same), p,
                  median(t.sameRatios));
    }
    std::printf("\n");
  }
  return 0;
}
