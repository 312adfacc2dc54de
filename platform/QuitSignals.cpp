// The desktop ending the program: signals and the session manager take the Quit road.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include "platform/Application.h"

namespace pf {

namespace {

int signalPipe[2] = {-1, -1};

// All a signal handler may safely do: note the signal in the pipe, which the event loop watches.
void noteSignal(int) {
  const int saved = errno;
  const char c = 1;
  (void)!::write(signalPipe[1], &c, 1);
  errno = saved;
}

// Quit asks once; the later asks of a quit under way change nothing but that nobody is there.
void quitOnce() {
  if (Application* app = Application::current()) app->quitUnattended();
}

}  // namespace

void Application::takeQuitSignals() {
  static bool taken = false;
  QCoreApplication* qapp = QCoreApplication::instance();
  if (taken || !qapp) return;
  taken = true;

  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qapp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
      char drained[64];
      while (::read(signalPipe[0], drained, sizeof drained) > 0) {
      }
      quitOnce();
    });
    struct sigaction sa {};
    sa.sa_handler = noteSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &sa, nullptr);
  }

  // The session is ending (logout, shutdown): the windows close and the preferences are written
  // before the session manager ends the process.
  if (auto* gui = qobject_cast<QGuiApplication*>(qapp))
    QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager&) { quitOnce(); });
  // Something other than Quit ended the event loop: the quit's own steps still run.
  QObject::connect(qapp, &QCoreApplication::aboutToQuit, qapp, [] { quitOnce(); });
}

}  // namespace pf
