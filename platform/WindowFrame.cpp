#include "platform/WindowFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>

#include "platform/Guard.h"
#include "platform/QtSupport.h"
#include "platform/Window.h"

namespace pf::detail {

WindowFrame::WindowFrame(Window* owner, bool dialog)
    : QWidget(nullptr, dialog ? Qt::Dialog : Qt::Window), owner_(owner), content_(new QWidget(this)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (dialog) setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  content_->setFocusPolicy(Qt::NoFocus);
  layoutContent();
}

void WindowFrame::setMenuBar(QWidget* bar) {
  if (bar_ == bar) return;
  int contentHeight = height() - barHeight();
  bar_ = bar;
  if (bar_) {
    bar_->setParent(this);
    bar_->show();
  }
  // The client area keeps its size; the frame grows or shrinks by the bar.
  QRect g = geometry();
  g.setHeight(contentHeight + barHeight());
  setGeometry(g);
  layoutContent();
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
  if (QGuiApplication::platformName() != "offscreen") raise();  // which cannot, and says so
  activateWindow();
}

void WindowFrame::resizeEvent(QResizeEvent*) { layoutContent(); }

void WindowFrame::keyPressEvent(QKeyEvent* e) {
  if (!owner_) return e->ignore();
  bool isReturn = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  bool isEscape = e->key() == Qt::Key_Escape;
  if (!owner_->keyPressed(keyText(*e), isReturn, isEscape)) e->ignore();
}

void WindowFrame::closeEvent(QCloseEvent* e) {
  // The window decides: its close runs the Close events and discards it.
  e->ignore();
  if (Window* w = owner_) guarded([w] { w->close(); });
}

void WindowFrame::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && owner_) owner_->activated();
  QWidget::changeEvent(e);
}

}  // namespace pf::detail
