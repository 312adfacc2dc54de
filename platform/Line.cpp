/*
 * Draws a line in a child widget that just covers it: setPoints() keeps window coordinates and
 * places the widget, and painting subtracts the widget's position again.
 */
#include "platform/Line.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/QtSupport.h"
#include "platform/Window.h"

namespace pf {

class LineWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    auto* l = static_cast<Line*>(detail::controlOf(this));
    if (!l) return;
    QPainter p(this);
    p.setPen(QColor::fromRgb(l->color_ & 0xFFFFFFu));
    p.drawLine(l->x1_ - x(), l->y1_ - y(), l->x2_ - x(), l->y2_ - y());
  }
};

Line::Line(Window& window, int x1, int y1, int x2, int y2, std::uint32_t rgb)
    : Control(window, new LineWidget(window.content())), color_(rgb) {
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget()->setFocusPolicy(Qt::NoFocus);
  setPoints(x1, y1, x2, y2);
}

void Line::setPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  // Both end pixels count, hence the + 1: (10, 5) to (4, 5) gives 7 by 1 at (4, 5).
  setBounds(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
  // Switching to the other diagonal leaves the bounds unchanged, so the repaint is requested here.
  widget()->update();
}

void Line::setColor(std::uint32_t rgb) {
  color_ = rgb;
  widget()->update();
}

}  // namespace pf
