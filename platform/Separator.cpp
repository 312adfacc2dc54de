#include "platform/Separator.h"

#include <QFrame>
#include <QResizeEvent>

#include "platform/Window.h"

namespace pf {

namespace {
// Horizontal or vertical by its shape, also after an anchor stretched it.
class SeparatorFrame : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    setFrameShape(width() >= height() ? QFrame::HLine : QFrame::VLine);
    QFrame::resizeEvent(e);
  }
};
}  // namespace

Separator::Separator(Window& window, int left, int top, int width, int height)
    : Control(window, new SeparatorFrame(window.content())) {
  auto* f = static_cast<QFrame*>(widget());
  f->setFrameShadow(QFrame::Sunken);
  f->setFrameShape(width >= height ? QFrame::HLine : QFrame::VLine);
  f->setFocusPolicy(Qt::NoFocus);
  setBounds(left, top, width, height);
}

}  // namespace pf
