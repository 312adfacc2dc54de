#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/TestMode.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"

namespace pf {

namespace {
std::vector<QRect> screenAreas() {
  std::vector<QRect> out;
  const int panel = detail::testScreenPanel();
  if (QScreen* p = QGuiApplication::primaryScreen()) out.push_back(p->availableGeometry().adjusted(0, 0, 0, -panel));
  for (QScreen* s : QGuiApplication::screens())
    if (s != QGuiApplication::primaryScreen()) out.push_back(s->availableGeometry().adjusted(0, 0, 0, -panel));
  return out;
}

// How much of a window lies on a screen area.
long long overlap(const QRect& window, const QRect& area) {
  const QRect seen = window & area;
  return seen.isEmpty() ? 0 : static_cast<long long>(seen.width()) * seen.height();
}

// Where a window of that size goes along one axis of an area: at `wanted` as far as it fits, at
// the area's start when it is larger than the area.
int fitInto(int wanted, int size, int areaStart, int areaSize) {
  return std::max(areaStart, std::min(wanted, areaStart + areaSize - size));
}

// The frame a window manager draws around a window, in the program's pixels. Under a scale that is
// no whole number, Qt rounds the frame's device pixels to the nearest of the program's, which may
// fall a fraction short (5 at 150 % is 3 1/3): a pixel more on each framed side, so that the frame
// never ends past the screen.
QMargins frameOf(const QWindow& w) {
  const QMargins m = w.frameMargins();
  const qreal ratio = w.devicePixelRatio();
  if (m.isNull() || ratio == std::floor(ratio)) return m;
  auto more = [](int v) { return v > 0 ? v + 1 : v; };
  return {more(m.left()), more(m.top()), more(m.right()), more(m.bottom())};
}

// The frame a window manager draws around a window: its own once known, else as around the
// program's windows showing now, the front-most first (nothing before the first one shows).
QMargins expectedFrame(const QWidget* showing) {
  if (const QWindow* own = showing->windowHandle(); own && !own->frameMargins().isNull()) return frameOf(*own);
  for (const Window* other : Window::all()) {
    const QWidget* w = other->frameWidget();
    if (w != showing && w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
      return frameOf(*w->windowHandle());
  }
  return {};
}

// Places the window wholly inside the screen holding the largest part of `r` (its client area and
// menu bar where it is asked to go), the window manager's frame included: moved as little as it
// takes, and made smaller only where it is larger than the screen (a placement kept from a larger
// screen, or a damaged file). Off every screen, on the nearest one.
void placeOnScreen(detail::WindowFrame& frame, QRect r, const QMargins& framed, const std::vector<QRect>& areas) {
  if (areas.empty()) return;
  const QRect* area = &areas.front();
  for (const QRect& a : areas)
    if (overlap(r, a) > overlap(r, *area)) area = &a;
  if (overlap(r, *area) == 0) {
    auto distance = [&r](const QRect& a) {
      QPoint d = a.center() - r.center();
      return static_cast<long long>(d.x()) * d.x() + static_cast<long long>(d.y()) * d.y();
    };
    for (const QRect& a : areas)
      if (distance(a) < distance(*area)) area = &a;
  }
  QRect room = area->marginsRemoved(framed);
  if (room.isEmpty()) room = *area;
  // The content scrolls in a window made smaller than its layout.
  frame.setRoom(room.size());
  r.setSize(r.size().boundedTo(room.size()));
  // Room for the scroll bar that comes, where the screen has it, so the content scrolls one way only.
  const int bar = frame.scrollBarExtent();
  const QSize least = frame.leastClientSize() + QSize(0, frame.barHeight());
  if (least.height() > r.height() && least.width() <= r.width())
    r.setWidth(std::min(room.width(), std::max(r.width(), least.width() + bar)));
  else if (least.width() > r.width() && least.height() <= r.height())
    r.setHeight(std::min(room.height(), std::max(r.height(), least.height() + bar)));
  const int x = fitInto(r.x(), r.width(), room.x(), room.width());
  const int y = fitInto(r.y(), r.height(), room.y(), room.height());
  frame.setClientGeometry(x, y, r.width(), r.height() - frame.barHeight());
}

// The screen area holding the largest part of the window.
QRect screenAreaFor(const QWidget& frame) {
  const std::vector<QRect> areas = screenAreas();
  if (areas.empty()) return {};
  const QRect r = frame.geometry();
  const QRect* area = &areas.front();
  for (const QRect& a : areas)
    if (overlap(r, a) > overlap(r, *area)) area = &a;
  return *area;
}

}  // namespace

void Window::placeForShowing() {
  const std::vector<QRect> areas = screenAreas();
  if (areas.empty()) return;
  QRect r(left(), top(), width(), frameWidget_->height());
  // A window the user cannot resize shows its whole layout wherever the screen takes it, also
  // after a smaller screen had made it smaller.
  if (!resizable_) r.setSize(r.size().expandedTo(frameWidget_->layoutSize() + QSize(0, frameWidget_->barHeight())));
  if (!placed_ && !shownOnce_) {
    // Centred over the window the dialog was opened from, or on the screen.
    QRect over = areas.front();
    if (frame_ == Frame::MovableModal)
      if (Window* from = frontMost(); from && from != this) over = from->frameWidget()->geometry();
    r.moveCenter(over.center());
  }
  shownOnce_ = true;
  const QMargins assumed = expectedFrame(frameWidget_);
  frameWidget_->setPlacedFrom(r, assumed);
  placeOnScreen(*frameWidget_, r, assumed, areas);
  // The window system's window is made only where the window goes: one made at a place off the
  // screen (a placement kept from a larger one) is placed by the window manager by rules of its own.
  // Once made, it may know its frame before it shows.
  frameWidget_->winId();
  if (const QWindow* own = frameWidget_->windowHandle(); own && !own->frameMargins().isNull())
    if (const QMargins frame = frameOf(*own); frame != assumed) {
      frameWidget_->setPlacedFrom(r, frame);
      placeOnScreen(*frameWidget_, r, frame, areas);
    }
}

QRect detail::roomFor(const WindowFrame& frame) {
  const QMargins usual(4, 32, 4, 4);
  const QMargins framed = expectedFrame(&frame);
  return screenAreaFor(frame).marginsRemoved(framed.isNull() ? usual : framed);
}

void Window::keepOnScreen() {
  // Placed before the window manager's frame was known (the first window the program shows, or a
  // frame unlike the other windows', as a dialog's without a resize handle), the frame may run past
  // the screen or stop short of where the window was asked to go: placed again, now with it, from
  // where it was asked to go, so it is still moved the least.
  if (closed_ || !frameWidget_->isVisible() || !frameWidget_->windowHandle()) return;
  const QMargins frame = frameOf(*frameWidget_->windowHandle());
  if (frame.isNull()) return;
  if (frame != frameWidget_->placedWith()) {
    // At the size it has now, which the program may have changed since.
    const QRect wanted(frameWidget_->placedFrom().topLeft(), frameWidget_->size());
    frameWidget_->setPlacedFrom(wanted, frame);
    placeOnScreen(*frameWidget_, wanted, frame, screenAreas());
    return;
  }
  const QRect framed = frameWidget_->geometry().marginsAdded(frame);
  for (const QRect& a : screenAreas())
    if (a.contains(framed)) return;
  placeForShowing();
}

}  // namespace pf
