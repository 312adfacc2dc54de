#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/FileLock.h"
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

// Hands the message to the copy listening at name.
Sent sendTo(const QString& name, const QByteArray& message) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kAnswerTimeoutMs)) return Sent::NoListener;
  socket.write(message);
  socket.write("\0", 1);
  QByteArray answer;
  if (socket.waitForBytesWritten(kAnswerTimeoutMs))
    while (answer.size() < qsizetype(sizeof kTaken - 1) && socket.waitForReadyRead(kAnswerTimeoutMs))
      answer += socket.readAll();
  if (answer.startsWith(kTaken)) return Sent::Taken;
  // A copy that closed the connection unanswered has just ended; one that stays silent is stuck.
  return socket.state() == QLocalSocket::ConnectedState ? Sent::NoAnswer : Sent::NoListener;
}

// Takes each connection's message (the path, then a zero byte), answers that it took it, and
// delivers the path once the handler has returned.
void serve(QLocalServer& server, const std::function<void(const std::string&)>& deliver) {
  QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, deliver] {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, deliver] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf('\0');
        if (end < 0) {
          if (buffer->size() > kMaxMessage) socket->abort();
          return;
        }
        const std::string path = buffer->left(end).toStdString();
        buffer->clear();
        socket->write(kTaken);
        socket->flush();
        socket->disconnectFromServer();
        QTimer::singleShot(0, QCoreApplication::instance(), [deliver, path] { deliver(path); });
      });
    }
  });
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
  const QString name = qs(socketPath);
  const std::string lockPath = socketPath + ".lock";
  static lq::FileLock running;  // held for the life of the copy that runs
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const Sent sent = sendTo(name, QByteArray::fromStdString(document));
    if (sent == Sent::Taken) return true;
    if (sent == Sent::NoAnswer) break;
    // Nobody took it: whoever holds the lock is the copy that runs, perhaps still starting.
    const int fd = ::open(lockPath.c_str(), O_CREAT | O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    if (running.lock(lockPath) != lq::FileLock::Result::HeldElsewhere) {
      QLocalServer::removeServer(name);  // the socket of a copy that ended without tidying up
      auto* server = new QLocalServer(QCoreApplication::instance());
      server->setSocketOptions(QLocalServer::UserAccessOption);
      if (server->listen(name))
        serve(*server, std::move(deliver));
      else
        delete server;
      return false;
    }
    QThread::msleep(kAttemptPauseMs);
  }
  // A copy holds the lock but does not answer: run alone; the document lock still keeps the two
  // from writing the same document.
  return false;
}

}  // namespace pf::detail
