#include "platform/Canvas.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/Guard.h"
#include "platform/PainterGraphics.h"
#include "platform/QtSupport.h"
#include "platform/RecordingGraphics.h"
#include "platform/Window.h"

namespace pf {
namespace detail {

class CanvasWidget : public QWidget {
 public:
  CanvasWidget(Canvas& owner, QWidget* parent)
      : QWidget(parent), owner_(&owner), bar_(new QScrollBar(Qt::Horizontal, this)) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->hide();
    QObject::connect(bar_, &QScrollBar::valueChanged, this, [this] { update(); });
  }
  // The Canvas is going away; Qt deletes this widget later.
  void detach() { owner_ = nullptr; }

  int contentWidth() const { return contentWidth_; }
  void setContentWidth(int w) {
    contentWidth_ = std::max(0, w);
    layoutBar();
    update();
  }
  double scale() const { return scale_; }
  void setScale(double k) {
    scale_ = k;
    layoutBar();
    update();
  }
  // The drawing's width on the canvas, in its pixels.
  int contentPixels() const { return static_cast<int>(std::ceil(contentWidth_ * scale_ - 1e-9)); }
  QScrollBar* bar() const { return bar_; }
  // The drawing area: the whole canvas, or what lies above the scroll bar while it shows.
  int drawnHeight() const { return bar_->isVisibleTo(this) ? height() - bar_->height() : height(); }
  int offset() const { return bar_->isVisibleTo(this) ? bar_->value() : 0; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner_) return;
    detail::GuardHold hold;
    {
      QPainter p(this);
      p.setClipRect(0, 0, width(), drawnHeight());
      p.translate(-offset(), 0);
      // With no scroll bar the drawing takes the canvas's own width, however much wider it asked for
      // (slack below), so that its right edge shows.
      PainterGraphics g(p, bar_->isVisibleTo(this) ? contentPixels() : width(), drawnHeight());
      if (scale_ != 1) g.setScale(scale_);
      // The canvas shows the window's background: its ink is the text colour the desktop's theme
      // gives a window, dark on a light palette and light on a dark one.
      g.setForeColor(palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu);
      owner_->paintOn(g);
    }
    if (hasFocus()) {
      QStylePainter focus(this);
      QStyleOptionFocusRect opt;
      opt.initFrom(this);
      opt.rect = rect().adjusted(1, 1, -1, -1);
      focus.drawPrimitive(QStyle::PE_FrameFocusRect, opt);
    }
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (owner_ && owner_->MouseDown && e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
      detail::GuardHold hold;
      owner_->click();
      return e->accept();
    }
    e->ignore();
  }

  void resizeEvent(QResizeEvent*) override { layoutBar(); }

  void mousePressEvent(QMouseEvent* e) override {
    detail::GuardHold hold;
    if (owner_ && e->button() == Qt::LeftButton) {
      QPoint at = e->position().toPoint();
      owner_->pressed(static_cast<int>((at.x() + offset()) / scale_), static_cast<int>(at.y() / scale_));
    }
    e->accept();
  }

 private:
  // The bar shows only while the drawing is wider than the canvas by more than a screen scaled by a
  // fraction takes from it: there the window system rounds a window to whole device pixels, which
  // may leave the canvas a pixel narrower than it was laid out for its drawing.
  int slack() const { return devicePixelRatioF() == std::floor(devicePixelRatioF()) ? 0 : 1; }
  bool scrolls() const { return contentPixels() > width() + slack(); }

  void layoutBar() {
    const int h = bar_->sizeHint().height();
    bar_->setGeometry(0, height() - h, width(), h);
    bar_->setRange(0, std::max(0, contentPixels() - width()));
    bar_->setPageStep(std::max(1, width()));
    bar_->setSingleStep(20);
    const bool shown = scrolls();
    bar_->setVisible(shown);
    if (shown == barShown_) return;
    barShown_ = shown;
    if (owner_) owner_->scrollBarChanged();
  }

  Canvas* owner_;
  QScrollBar* bar_;
  int contentWidth_ = 0;
  double scale_ = 1;
  bool barShown_ = false;
};

}  // namespace detail

Canvas::Canvas(Window& window, int left, int top, int width, int height)
    : Control(window, new detail::CanvasWidget(*this, window.content())),
      view_(static_cast<detail::CanvasWidget*>(widget())) {
  setBounds(left, top, width, height);
}

Canvas::~Canvas() { view_->detach(); }

// The drawing only: the scroll bar beside it shows the same as before.
void Canvas::invalidate(bool) {
  view_->update(0, 0, view_->width(), view_->drawnHeight());
  if (QAccessible::isActive()) {
    QAccessibleEvent changed(view_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

int Canvas::contentWidth() const { return view_->contentWidth(); }
void Canvas::setContentWidth(int width) { view_->setContentWidth(width); }
double Canvas::drawingScale() const { return view_->scale(); }
void Canvas::setDrawingScale(double share) {
  if (share > 0 && share <= 1 && share != view_->scale()) view_->setScale(share);
}
int Canvas::scrollRange() const { return view_->bar()->isVisibleTo(view_) ? view_->bar()->maximum() : 0; }
int Canvas::scrollBarHeight() const { return view_->height() - view_->drawnHeight(); }
void Canvas::setScrollPosition(int x) { view_->bar()->setValue(x); }

void Canvas::refresh(bool) { view_->repaint(); }

bool Canvas::grabToPng(const std::string& path) const { return view_->grab().save(qs(path), "PNG"); }

namespace {

// The text calls Paint makes now on the canvas's drawing, by baseline, then from the left, in the
// canvas's pixels.
std::map<std::pair<double, double>, DrawCall> drawnPieces(const Canvas& c, const detail::CanvasWidget& view) {
  std::map<std::pair<double, double>, DrawCall> pieces;
  if (!c.Paint) return pieces;
  RecordingGraphics g(std::max(view.width(), view.contentPixels()), view.drawnHeight());
  g.setScale(view.scale());
  guarded([&] { c.Paint(g); });
  for (const DrawCall& call : g.calls())
    if (call.kind == DrawCall::Kind::Text && !call.text.empty()) {
      auto [at, made] = pieces.try_emplace({call.y, call.x}, call);
      if (!made) at->second.text += call.text;
    }
  return pieces;
}

}  // namespace

std::string Canvas::drawnText() const {
  std::string out;
  double line = 0;
  for (const auto& [at, piece] : drawnPieces(*this, *view_)) {
    if (!out.empty()) out += at.first == line ? " " : "\n";
    line = at.first;
    out += piece.text;
  }
  return out;
}

std::vector<std::vector<Canvas::DrawnCell>> Canvas::drawnCells() const {
  std::vector<std::vector<DrawnCell>> lines;
  RecordingGraphics measure(1, 1);
  double line = 0;
  for (const auto& [at, piece] : drawnPieces(*this, *view_)) {
    if (lines.empty() || at.first != line) lines.emplace_back();
    line = at.first;
    measure.setTextFont(piece.font);
    measure.setTextSize(piece.size);
    measure.setBold(piece.bold);
    const double ascent = measure.textAscent(), height = measure.textHeight();
    const std::string& text = piece.text;
    for (std::size_t start = text.find_first_not_of(' '); start != std::string::npos;) {
      std::size_t end = text.find("  ", start);
      if (end == std::string::npos) end = text.find_last_not_of(' ') + 1;
      const double left = piece.x + measure.stringWidth(text.substr(0, start)) - view_->offset();
      const double width = measure.stringWidth(text.substr(start, end - start));
      lines.back().push_back({text.substr(start, end - start), static_cast<int>(std::floor(left)),
                              static_cast<int>(std::floor(piece.y - ascent)), static_cast<int>(std::ceil(width)),
                              static_cast<int>(std::ceil(height))});
      start = text.find_first_not_of(' ', end);
    }
  }
  std::erase_if(lines, [](const auto& cells) { return cells.empty(); });
  return lines;
}

void Canvas::click() {
  pressed(static_cast<int>(width() / (2 * drawingScale())), static_cast<int>(height() / (2 * drawingScale())));
}

void Canvas::prepareToShow() {
  // Reached by Tab, not taken by a click: clicking a canvas leaves the keyboard where it was.
  view_->setFocusPolicy(MouseDown ? Qt::TabFocus : Qt::NoFocus);
}

void Canvas::paintOn(Graphics& g) {
  if (Paint) guarded([&] { Paint(g); });
}

void Canvas::scrollBarChanged() { fire(ScrollBarChange); }

bool Canvas::pressed(int x, int y) {
  return MouseDown && guardedResult([&] { return MouseDown(x, y); }, false);
}

}  // namespace pf
