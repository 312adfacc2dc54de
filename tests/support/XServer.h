#pragma once
// An X server of the test's own (Xvfb), on a display number it picks itself: no display when none
// starts. Ended by its signal, so it removes its lock and socket and the next server finds them free.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace lqtest {

class XServer {
 public:
  // output: a file for what the server prints, to show when something on its display fails.
  explicit XServer(const std::string& output = {}) {
    const std::string xvfb = onPath("Xvfb");
    int fds[2];
    if (xvfb.empty() || ::pipe(fds) != 0) return;
    // The server writes its display number to this pipe once it takes connections; on a busy
    // machine that can take a while, since it compiles its keyboard map first. A server slower than
    // the wait leaves no display, and the test that needed it is skipped.
    server_ = std::make_unique<ChildProcess>(xvfb,
                                             std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen",
                                                                      "0", "1280x800x24", "-nolisten", "tcp"},
                                             std::string{}, std::vector<std::string>{}, output);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const int wait = 15000 * timeScale();
    for (char c = 0; ::poll(&p, 1, wait) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
    ::close(fds[0]);
    if (!number.empty() && server_->running()) display_ = ":" + number;
  }
  ~XServer() {
    if (server_ && server_->signal(SIGTERM)) server_->wait(std::chrono::seconds(5));
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", or empty when no server came up.
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace lqtest
