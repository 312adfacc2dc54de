#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FileLock.h"
#include "core/UniqueFd.h"

namespace pf::detail {

namespace {

// A path longer than this is no document name; a peer sending more is not ours.
constexpr std::size_t kMaxMessage = 64 * 1024;
// The hand-over: the path and a zero byte; the running copy answers kReady once it has it whole,
// and takes the document only when the sender then says kGo. A sender that gave up meanwhile
// says nothing more, and its request is dropped rather than carried out behind its back.
constexpr char kReady[] = "ready";
constexpr char kGo[] = "go";
// A copy of an earlier version answers this, having taken the document at once.
constexpr char kTaken[] = "ok";
// A copy that holds the lock but does not listen yet is still starting: how long to wait for it.
constexpr int kAttempts = 50;
constexpr int kAttemptPauseMs = 100;
constexpr int kAnswerTimeoutMs = 10000;
// The running copy gives a connection this long in all, and holds this many at once; a hand-over
// takes a few milliseconds.
constexpr int kConnectionLifeMs = 5000;
constexpr std::size_t kMaxConnections = 8;
// After an accept that failed for want of descriptors or memory, listening rests this long.
constexpr int kAcceptPauseMs = 1000;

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

// Whether no other user may enter the folder or put anything in it: a real folder (no link), the
// user's own, of mode 0700.
bool isPrivateFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 0777) == 0700;
}

// The runtime folder when it is private. Another user's, or one others may write in, could hold a
// socket of theirs under our name, to which every start would hand its document: then a private
// folder of the user's own in the temporary folder serves instead.
std::string runtimeFolder() {
  const std::string xdg = envText("XDG_RUNTIME_DIR");
  if (!xdg.empty() && isPrivateFolder(xdg)) return xdg;
  std::string temp = envText("TMPDIR");
  if (temp.empty()) temp = "/tmp";
  const std::string dir = temp + "/leafquillpro-" + std::to_string(::getuid());
  ::mkdir(dir.c_str(), 0700);
  struct stat st {};
  if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) ::chmod(dir.c_str(), 0700);
  return isPrivateFolder(dir) ? dir : std::string();
}

// Whether the process at the other end of a connected socket runs as this user.
bool peerIsThisUser(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == ::getuid();
}

enum class Sent { NoListener, Taken, NoAnswer, Stranger };

// Plain Unix-domain sockets under the event loop's notifiers: the network library, with the
// security and proxy libraries it brings, is not worth loading at every start for one local socket.
lq::UniqueFd unixSocket(const std::string& path, sockaddr_un& addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return {};
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return lq::UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Writes all of bytes before the deadline; false when the peer is gone or the time is up.
bool sendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, msLeft(deadline)) != 1) return false;
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EINTR && errno != EAGAIN) return false;
    if (n > 0) sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Whether the answer read so far may still grow into one of the answers a running copy gives.
bool answerMayGrow(const std::string& answer) {
  for (std::string_view expected : {std::string_view(kReady), std::string_view(kTaken)})
    if (answer.size() < expected.size() && expected.compare(0, answer.size(), answer) == 0) return true;
  return false;
}

// Hands the message to the copy listening at path.
Sent sendTo(const std::string& path, const std::string& message) {
  sockaddr_un addr;
  const lq::UniqueFd socket = unixSocket(path, addr);
  if (!socket) return Sent::NoListener;
  const int fd = socket.get();
  // A copy whose queue of connections is full keeps connect waiting: no longer than for an answer.
  const timeval wait{kAnswerTimeoutMs / 1000, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
    return errno == EAGAIN ? Sent::NoAnswer : Sent::NoListener;
  if (!peerIsThisUser(fd)) return Sent::Stranger;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
  if (!sendAll(fd, std::string_view(message.c_str(), message.size() + 1), deadline)) return Sent::NoAnswer;
  std::string answer;
  bool peerClosed = false;
  while (answerMayGrow(answer)) {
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
  if (answer == kTaken) return Sent::Taken;
  // Once the go is written the running copy has it, whatever becomes of this process: a copy that
  // stopped waiting for it has shut its reading first, and the write fails.
  if (answer == kReady) return sendAll(fd, kGo, deadline) ? Sent::Taken : Sent::NoAnswer;
  // A copy that closed the connection unanswered has just ended; one that stays silent is stuck.
  return peerClosed ? Sent::NoListener : Sent::NoAnswer;
}

class Listener;

// One hand-over coming in, read as it arrives: the path and its zero byte, answered kReady, then
// the sender's kGo, upon which the path is delivered once the handler has returned. The
// connection ends at the first thing out of turn, when the sender closes, and when its time is up.
class Connection : public QObject {
 public:
  Connection(lq::UniqueFd fd, Listener& listener);
  // Ends the connection now; a go the sender wrote before it is still honoured.
  void end();

 private:
  enum class Stage { Path, Go, Taken, Ended };
  void readSome();
  void take();

  lq::UniqueFd fd_;
  Listener& listener_;
  QSocketNotifier notifier_;
  QTimer life_;
  Stage stage_ = Stage::Path;
  std::string buffer_, path_;
};

// The listening socket: accepts hand-overs for the rest of the process's life, holding a few at a
// time (a new one takes the place of the oldest), and resting a while when an accept fails for
// want of descriptors or memory, as the socket stays ready then and would otherwise spin.
class Listener : public QObject {
 public:
  Listener(lq::UniqueFd fd, std::function<void(const std::string&)> deliver)
      : QObject(QCoreApplication::instance()),
        fd_(std::move(fd)),
        deliver_(std::move(deliver)),
        notifier_(fd_.get(), QSocketNotifier::Read, this) {
    connect(&notifier_, &QSocketNotifier::activated, this, &Listener::acceptSome);
    rest_.setSingleShot(true);
    connect(&rest_, &QTimer::timeout, this, [this] { notifier_.setEnabled(true); });
  }
  const std::function<void(const std::string&)>& deliver() const { return deliver_; }
  void ended(Connection* c) { held_.erase(std::remove(held_.begin(), held_.end(), c), held_.end()); }

 private:
  void acceptSome() {
    // A few at a time, so a flood of connections never keeps the event loop from the rest.
    for (std::size_t i = 0; i < kMaxConnections; ++i) {
      lq::UniqueFd c(::accept4(fd_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
      if (!c) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        notifier_.setEnabled(false);
        rest_.start(kAcceptPauseMs);
        return;
      }
      if (!peerIsThisUser(c.get())) continue;
      if (held_.size() >= kMaxConnections) held_.front()->end();
      held_.push_back(new Connection(std::move(c), *this));
    }
  }

  lq::UniqueFd fd_;
  std::function<void(const std::string&)> deliver_;
  QSocketNotifier notifier_;
  QTimer rest_;
  std::vector<Connection*> held_;  // the oldest first
};

Connection::Connection(lq::UniqueFd fd, Listener& listener)
    : QObject(&listener), fd_(std::move(fd)), listener_(listener), notifier_(fd_.get(), QSocketNotifier::Read, this) {
  connect(&notifier_, &QSocketNotifier::activated, this, &Connection::readSome);
  life_.setSingleShot(true);
  connect(&life_, &QTimer::timeout, this, &Connection::end);
  life_.start(kConnectionLifeMs);
}

void Connection::readSome() {
  char buf[4096];
  while (stage_ == Stage::Path || stage_ == Stage::Go) {
    const ssize_t n = ::recv(fd_.get(), buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // Closed by the sender: it has given up, whatever it wrote before.
    if (n <= 0) return end();
    buffer_.append(buf, static_cast<std::size_t>(n));
    if (stage_ == Stage::Path) {
      const std::size_t zero = buffer_.find('\0');
      if (zero == std::string::npos) {
        if (buffer_.size() > kMaxMessage) return end();
        continue;
      }
      path_ = buffer_.substr(0, zero);
      buffer_.erase(0, zero + 1);
      if (::send(fd_.get(), kReady, sizeof kReady - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof kReady - 1))
        return end();
      stage_ = Stage::Go;
    }
    if (buffer_.size() >= sizeof kGo - 1) {
      if (buffer_.compare(0, sizeof kGo - 1, kGo) == 0) take();
      return end();
    }
  }
}

void Connection::take() {
  stage_ = Stage::Taken;
  QTimer::singleShot(0, QCoreApplication::instance(), [deliver = listener_.deliver(), path = path_] { deliver(path); });
}

void Connection::end() {
  if (stage_ == Stage::Ended) return;
  if (stage_ == Stage::Go) {
    // With reading shut, a go the sender writes from now on fails on its side, so what is queued
    // here is all it may count on.
    ::shutdown(fd_.get(), SHUT_RD);
    char buf[16];
    for (ssize_t n; (n = ::recv(fd_.get(), buf, sizeof buf, 0)) > 0 || (n < 0 && errno == EINTR);)
      if (n > 0) buffer_.append(buf, static_cast<std::size_t>(n));
    if (buffer_.compare(0, sizeof kGo - 1, kGo) == 0) take();
  }
  stage_ = Stage::Ended;
  notifier_.setEnabled(false);
  life_.stop();
  listener_.ended(this);
  deleteLater();
}

// Listens at path for the rest of the process's life; false when it cannot.
bool listenAt(const std::string& path, std::function<void(const std::string&)> deliver) {
  sockaddr_un addr;
  lq::UniqueFd socket = unixSocket(path, addr);
  if (!socket) return false;
  const int fd = socket.get();
  ::unlink(path.c_str());  // the socket of a copy that ended without tidying up
  // Only the user may connect; the runtime folder is the user's own besides.
  const mode_t old = ::umask(0077);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  ::umask(old);
  if (!bound || ::listen(fd, SOMAXCONN) != 0) return false;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  new Listener(std::move(socket), std::move(deliver));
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
    // Another user's socket in the user's own folder: nothing is said to it, nor taken from it.
    if (sent == Sent::NoAnswer || sent == Sent::Stranger) break;
    // Nobody took it: whoever holds the lock is the copy that runs, perhaps still starting.
    const lq::UniqueFd made(::open(lockPath.c_str(), O_CREAT | O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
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
