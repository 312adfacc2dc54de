#include "platform/WindowFrame.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>

#include "platform/Guard.h"
#include "platform/QtSupport.h"
#include "platform/Window.h"

namespace pf::detail {

WindowFrame::WindowFrame(Window* owner, bool dialog)
    : QWidget(nullptr, dialog ? Qt::Dialog : Qt::Window), owner_(owner), content_(new QWidget(this)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  content_->setFocusPolicy(Qt::NoFocus);
  layoutContent();
}

void WindowFrame::setMenuBar(QWidget* bar) {
  if (bar_ == bar) return;
  QRect client(geometry().topLeft(), QSize(width(), clientHeight()));
  bar_ = bar;
  if (bar_) {
    bar_->setParent(this);
    bar_->show();
  }
  // The client area keeps its size; the frame grows or shrinks by the bar.
  setClientGeometry(client.x(), client.y(), client.width(), client.height());
}

void WindowFrame::setClientGeometry(int left, int top, int width, int height) {
  int bh = barHeight();
  // Within what Qt takes, so that no edge or frame sum overflows whatever the caller asked for.
  left = std::clamp(left, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  top = std::clamp(top, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  width = std::clamp(width, 0, QWIDGETSIZE_MAX);
  height = std::clamp(height, 0, QWIDGETSIZE_MAX - bh);
  if (!resizable_) setFixedSize(width, height + bh);
  setGeometry(left, top, width, height + bh);
  applyLimits();
  layoutContent();
}

void WindowFrame::setClientMinimum(QSize size) {
  minClient_ = size;
  applyLimits();
}

void WindowFrame::setClientMaximum(QSize size) {
  maxClient_ = size;
  applyLimits();
}

void WindowFrame::setResizable(bool on) {
  resizable_ = on;
  applyLimits();
}

void WindowFrame::applyLimits() {
  int bh = barHeight();
  if (!resizable_) {
    setFixedSize(size());
    return;
  }
  setMinimumSize(minClient_.width(), minClient_.height() + bh);
  setMaximumSize(maxClient_.width(), std::min(QWIDGETSIZE_MAX, maxClient_.height() + bh));
}

int WindowFrame::barHeight() const { return bar_ ? bar_->sizeHint().height() : 0; }

void WindowFrame::layoutContent() {
  int bh = barHeight();
  if (bar_) bar_->setGeometry(0, 0, width(), bh);
  content_->setGeometry(0, bh, width(), std::max(0, height() - bh));
  QSize now = content_->size();
  if (lastContentSize_.isValid() && now != lastContentSize_ && owner_) {
    int dw = now.width() - lastContentSize_.width(), dh = now.height() - lastContentSize_.height();
    Window* w = owner_;
    guarded([&] { w->resized(dw, dh); });
  }
  lastContentSize_ = now;
}

void WindowFrame::showAndRaise() {
  show();
  // A scroll area decides whether its scroll bars show in a call it queues after each change of
  // range, and showing sets the ranges. Made now, before the window is on screen, that decision is
  // in place for the first paint; made after it, it would lay the bars out and paint them again.
  for (QAbstractScrollArea* area : findChildren<QAbstractScrollArea*>())
    QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
  // The window system's window exists from the first show on; a filter installed again stays one.
  if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
  if (QGuiApplication::platformName() != "offscreen") raise();  // which cannot, and says so
  activateWindow();
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Expose && watched == windowHandle()) {
    // A window coming on screen is painted whole at once. Every control shown before that asked for
    // a later paint of its own rect, which would paint the whole window a second time for nothing.
    const bool exposed = windowHandle()->isExposed();
    if (exposed && !exposed_) {
      QCoreApplication::removePostedEvents(this, QEvent::UpdateLater);
      for (QWidget* w : findChildren<QWidget*>()) QCoreApplication::removePostedEvents(w, QEvent::UpdateLater);
    }
    exposed_ = exposed;
  }
  return QWidget::eventFilter(watched, e);
}

void WindowFrame::resizeEvent(QResizeEvent*) { layoutContent(); }

void WindowFrame::keyPressEvent(QKeyEvent* e) {
  if (!owner_) return e->ignore();
  bool isReturn = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  bool isEscape = e->key() == Qt::Key_Escape;
  bool chord = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!owner_->keyPressed(keyText(*e), isReturn, isEscape, chord)) e->ignore();
}

void WindowFrame::closeEvent(QCloseEvent* e) {
  // The window decides: its close runs the Close events and discards it. One without a close box
  // ends only through its own buttons.
  e->ignore();
  if (Window* w = owner_; w && w->closeBox()) guarded([w] { w->close(); });
}

void WindowFrame::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && owner_) owner_->activated();
  QWidget::changeEvent(e);
}

}  // namespace pf::detail
