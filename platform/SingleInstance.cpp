#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "core/FileLock.h"
#include "core/FileUtil.h"
#include "platform/QtSupport.h"

namespace pf::detail {

namespace {

// A path longer than this is no document name; a peer sending more is not ours.
constexpr qsizetype kMaxMessage = 64 * 1024;
constexpr char kTaken[] = "ok";
// A copy that holds the lock but does not listen yet is still starting: how long to wait for it.
constexpr int kAttempts = 50;
constexpr int kAttemptPauseMs = 100;
constexpr int kAnswerTimeoutMs = 10000;

std::string envText(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A display's name made fit for a file name; a long one (a Wayland socket's path) becomes a hash
// that every build computes alike, so the socket's path stays within the system's limit.
std::string fileNamePart(const std::string& text) {
  std::string out;
  for (unsigned char c : text) out += std::isalnum(c) || c == '.' || c == '-' ? static_cast<char>(c) : '_';
  if (out.size() <= 32) return out;
  std::uint64_t h = 1469598103934665603u;  // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 1099511628211u;
  return "h" + std::to_string(h);
}

std::string runtimeFolder() {
  const std::string xdg = envText("XDG_RUNTIME_DIR");
  struct stat st {};
  if (!xdg.empty() && ::stat(xdg.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return xdg;
  // No runtime folder: one of the user's own in the temporary folder, trusted only when it is a
  // real folder that the user owns.
  const std::string dir = ss(QDir::tempPath()) + "/leafquillpro-" + std::to_string(::getuid());
  ::mkdir(dir.c_str(), 0700);
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  ::chmod(dir.c_str(), 0700);
  return dir;
}

enum class Sent { NoListener, Taken, NoAnswer };

// Plain Unix-domain sockets under the event loop's notifiers: the network library, with the
// security and proxy libraries it brings, is not worth loading at every start for one local socket.
int unixSocket(const std::string& path, sockaddr_un& addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return -1;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Hands the message to the copy listening at path.
Sent sendTo(const std::string& path, const std::string& message) {
  sockaddr_un addr;
  const int fd = unixSocket(path, addr);
  if (fd < 0) return Sent::NoListener;
  const lq::ClosedOnExit closer{fd};
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return Sent::NoListener;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
  const std::string out = message + '\0';
  bool peerClosed = false;
  for (std::size_t sent = 0; sent < out.size();) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, msLeft(deadline)) != 1) return Sent::NoAnswer;
    const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EINTR && errno != EAGAIN) return Sent::NoListener;
    if (n > 0) sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  while (answer.size() < sizeof kTaken - 1) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, msLeft(deadline)) != 1) break;
    char buf[16];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      peerClosed = true;
      break;
    }
    answer.append(buf, static_cast<std::size_t>(n));
  }
  if (answer.compare(0, sizeof kTaken - 1, kTaken) == 0) return Sent::Taken;
  // A copy that closed the connection unanswered has just ended; one that stays silent is stuck.
  return peerClosed ? Sent::NoListener : Sent::NoAnswer;
}

// One hand-over coming in: its message (the path, then a zero byte) is read as it arrives; once
// whole it is answered as taken, the connection closes, and the path is delivered once the
// handler has returned.
class Connection : public QObject {
 public:
  Connection(int fd, std::function<void(const std::string&)> deliver, QObject* parent)
      : QObject(parent), fd_(fd), deliver_(std::move(deliver)), notifier_(fd, QSocketNotifier::Read, this) {
    connect(&notifier_, &QSocketNotifier::activated, this, &Connection::readSome);
  }
  ~Connection() override { ::close(fd_); }

 private:
  void readSome() {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n <= 0) return finish();
      buffer_.append(buf, static_cast<std::size_t>(n));
      const std::size_t end = buffer_.find('\0');
      if (end != std::string::npos) {
        const std::string path = buffer_.substr(0, end);
        [[maybe_unused]] const ssize_t w = ::send(fd_, kTaken, sizeof kTaken - 1, MSG_NOSIGNAL);
        QTimer::singleShot(0, QCoreApplication::instance(), [deliver = deliver_, path] { deliver(path); });
        return finish();
      }
      if (buffer_.size() > static_cast<std::size_t>(kMaxMessage)) return finish();
    }
  }
  void finish() {
    notifier_.setEnabled(false);
    deleteLater();
  }

  int fd_;
  std::function<void(const std::string&)> deliver_;
  QSocketNotifier notifier_;
  std::string buffer_;
};

// Listens at path for the rest of the process's life; false when it cannot.
bool listenAt(const std::string& path, std::function<void(const std::string&)> deliver) {
  sockaddr_un addr;
  const int fd = unixSocket(path, addr);
  if (fd < 0) return false;
  ::unlink(path.c_str());  // the socket of a copy that ended without tidying up
  // Only the user may connect; the runtime folder is the user's own besides.
  const mode_t old = ::umask(0077);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  ::umask(old);
  if (!bound || ::listen(fd, SOMAXCONN) != 0) {
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd, deliver = std::move(deliver), notifier] {
    for (;;) {
      const int c = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (c < 0) {
        if (errno == EINTR) continue;
        return;
      }
      new Connection(c, deliver, notifier);
    }
  });
  // The socket goes with the process that listens at it.
  static const std::string socketPath = path;
  std::atexit([] { ::unlink(socketPath.c_str()); });
  return true;
}

}  // namespace

std::string instanceSocketPath() {
  const std::string folder = runtimeFolder();
  if (folder.empty()) return {};
  const std::string wayland = envText("WAYLAND_DISPLAY"), x11 = envText("DISPLAY");
  const std::string display = !wayland.empty() ? "wayland-" + wayland : !x11.empty() ? "x11-" + x11 : "nodisplay";
  return folder + "/leafquillpro-" + std::to_string(::getuid()) + "-" + fileNamePart(display) + ".socket";
}

bool handOverToRunningCopy(const std::string& document, std::function<void(const std::string&)> deliver) {
  const std::string socketPath = instanceSocketPath();
  if (socketPath.empty()) return false;
  const std::string lockPath = socketPath + ".lock";
  static lq::FileLock running;  // held for the life of the copy that runs
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const Sent sent = sendTo(socketPath, document);
    if (sent == Sent::Taken) return true;
    if (sent == Sent::NoAnswer) break;
    // Nobody took it: whoever holds the lock is the copy that runs, perhaps still starting.
    const int fd = ::open(lockPath.c_str(), O_CREAT | O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    if (running.lock(lockPath) != lq::FileLock::Result::HeldElsewhere) {
      listenAt(socketPath, std::move(deliver));
      return false;
    }
    QThread::msleep(kAttemptPauseMs);
  }
  // A copy holds the lock but does not answer: run alone; the document lock still keeps the two
  // from writing the same document.
  return false;
}

}  // namespace pf::detail
