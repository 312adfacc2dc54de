#include "platform/Canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/Guard.h"
#include "platform/PainterGraphics.h"
#include "platform/QtSupport.h"
#include "platform/Window.h"

namespace pf {
namespace detail {

class CanvasWidget : public QWidget {
 public:
  CanvasWidget(Canvas& owner, QWidget* parent) : QWidget(parent), owner_(&owner) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
  }
  // The Canvas is going away; Qt deletes this widget later.
  void detach() { owner_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner_) return;
    detail::GuardHold hold;
    QPainter p(this);
    PainterGraphics g(p, width(), height());
    owner_->paintOn(g);
  }

  void mousePressEvent(QMouseEvent* e) override {
    detail::GuardHold hold;
    if (owner_ && e->button() == Qt::LeftButton) {
      QPoint at = e->position().toPoint();
      owner_->pressed(at.x(), at.y());
    }
    e->accept();
  }

 private:
  Canvas* owner_;
};

}  // namespace detail

Canvas::Canvas(Window& window, int left, int top, int width, int height)
    : Control(window, new detail::CanvasWidget(*this, window.content())),
      view_(static_cast<detail::CanvasWidget*>(widget())) {
  setBounds(left, top, width, height);
}

Canvas::~Canvas() { view_->detach(); }

void Canvas::invalidate(bool) { view_->update(); }

void Canvas::refresh(bool) { view_->repaint(); }

bool Canvas::grabToPng(const std::string& path) const { return view_->grab().save(qs(path), "PNG"); }

void Canvas::paintOn(Graphics& g) {
  if (Paint) guarded([&] { Paint(g); });
}

bool Canvas::pressed(int x, int y) {
  return MouseDown && guardedResult([&] { return MouseDown(x, y); }, false);
}

}  // namespace pf
