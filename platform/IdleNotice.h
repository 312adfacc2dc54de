#pragma once
// Start-up timing from outside the process: a process started with LQ_IDLE_NOTICE_FD=n in its
// environment writes one byte to descriptor n, and closes it, once its event loop is idle with its
// windows on screen: `ready` says the process has done what it starts up to do, every visible
// top-level window is exposed, and every paint that was waiting has been done. Without the variable
// nothing is watched. Header-only on Qt, so that a bare Qt program is timed by the same rule.
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <utility>

namespace pf::detail {

class IdleNotice : public QObject {
 public:
  IdleNotice(int fd, std::function<bool()> ready) : fd_(fd), ready_(std::move(ready)) {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &IdleNotice::check);
  }

  // Watches when the environment asks for it; the watcher lives as long as the application.
  static void install(std::function<bool()> ready) {
    const char* fd = std::getenv("LQ_IDLE_NOTICE_FD");
    if (!fd || !*fd || !QCoreApplication::instance()) return;
    new IdleNotice(std::atoi(fd), std::move(ready));
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kDrained) return QObject::event(e);
    // Every paint asked for before the windows were seen on screen went through the queue ahead of
    // this event: the process waits for its user now.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd_, &byte, 1);
    ::close(fd_);
    deleteLater();
    return true;
  }

 private:
  static constexpr QEvent::Type kDrained = static_cast<QEvent::Type>(QEvent::User + 1713);

  static bool windowsOnScreen() {
    bool any = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (!w->windowHandle() || !w->windowHandle()->isExposed()) return false;
      any = true;
    }
    return any;
  }

  void check() {
    if (posted_ || !ready_() || !windowsOnScreen()) return;
    posted_ = true;
    // Paints wait in the queue at low priority; an event of the same priority comes after them.
    QCoreApplication::postEvent(this, new QEvent(kDrained), Qt::LowEventPriority);
  }

  int fd_;
  std::function<bool()> ready_;
  bool posted_ = false;
};

}  // namespace pf::detail
