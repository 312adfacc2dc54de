#pragma once
// An X server of the test's own (Xvfb), on a display number it picks itself: no display when none
// starts that a client can reach. Ended by its signal, so it removes its lock and socket and the
// next server finds them free.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace lqtest {

class XServer {
 public:
  // output: a file for what the server prints, to show when something on its display fails;
  // screen: its size and depth, as Xvfb takes them ("1024x768x24").
  explicit XServer(const std::string& output = {}, const std::string& screen = "1280x800x24") {
    // On a machine running other test programs beside this one, a server can end before a client
    // reaches it; its display is then no display, and another server is started in its place.
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) start(output, screen);
  }
  ~XServer() { stop(); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", or empty when no server came up.
  const std::string& display() const { return display_; }

 private:
  void start(const std::string& output, const std::string& screen) {
    stop();
    const std::string xvfb = onPath("Xvfb");
    int fds[2];
    if (xvfb.empty() || ::pipe(fds) != 0) return;
    // The server writes its display number to this pipe once it takes connections; on a busy
    // machine that can take a while, since it compiles its keyboard map first. A server slower than
    // the wait leaves no display, and the test that needed it is skipped.
    server_ = std::make_unique<ChildProcess>(
        xvfb,
        std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
        std::string{}, std::vector<std::string>{}, output);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const int wait = 15000 * timeScale();
    for (char c = 0; ::poll(&p, 1, wait) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    // The display is the server's once a client can connect to it while the server runs.
    if (waitFor([&] { return !server_->running() || reachable(number); }) && server_->running())
      display_ = ":" + number;
  }

  void stop() {
    if (server_ && server_->signal(SIGTERM)) server_->wait(std::chrono::seconds(5));
    server_.reset();
  }

  // Whether a client can connect to display number now, as Xlib and libxcb do: the abstract socket
  // first, then the socket file.
  static bool reachable(const std::string& number) {
    const std::string name = "/tmp/.X11-unix/X" + number;
    for (const bool abstract : {true, false}) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::size_t lead = abstract ? 1 : 0;  // an abstract name begins with a zero byte
      if (lead + name.size() >= sizeof(address.sun_path)) return false;
      std::memcpy(address.sun_path + lead, name.data(), name.size());
      const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + lead + name.size());
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return false;
      const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
      ::close(fd);
      if (connected) return true;
    }
    return false;
  }

  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace lqtest
