#include "platform/Window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "platform/Control.h"
#include "platform/MenuSignals.h"
#include "platform/Mnemonics.h"
#include "platform/PushButton.h"
#include "platform/QtSupport.h"
#include "platform/TestMode.h"
#include "platform/TextFit.h"
#include "platform/WindowFrame.h"

namespace pf {

namespace {
// Every window that exists and has not closed, front-most first.
std::vector<Window*>& stack() {
  static std::vector<Window*> s;
  return s;
}
// The screen areas windows may take (without panels and docks), the primary screen's first.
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
  for (const Window* other : stack()) {
    const QWidget* w = other->frameWidget();
    if (w != showing && w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
      return frameOf(*w->windowHandle());
  }
  return {};
}

void toFront(Window* w) {
  auto& s = stack();
  auto it = std::find(s.begin(), s.end(), w);
  if (it != s.end()) s.erase(it);
  s.insert(s.begin(), w);
}
}  // namespace

struct Window::ModalLoop {
  QEventLoop loop;
};

Window::Window(Frame frame) : frame_(frame) {
  bool dialog = frame == Frame::MovableModal;
  closeBox_ = minimizeBox_ = maximizeBox_ = !dialog;
  // The frame tells the window what happened to it through these; it never calls the window.
  detail::FrameEvents events;
  events.resized = [this](int dw, int dh) { resized(dw, dh); };
  events.frameKnown = [this] { keepOnScreen(); };
  events.keyPressed = [this](const std::string& key, bool isReturn, bool isEscape, bool chord) {
    return keyPressed(key, isReturn, isEscape, chord);
  };
  events.closeAsked = [this] { closeAsked(); };
  events.activated = [this] { activated(); };
  frameWidget_ = new detail::WindowFrame(*this, dialog, std::move(events));
  content_ = frameWidget_->content();
  applyTitleBar();
  stack().push_back(this);
  detail::attachMenuBar(this);
}

Window::~Window() {
  auto& s = stack();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  while (!controls_.empty()) delete controls_.back();
  frameWidget_->detach();
  frameWidget_->hide();
  frameWidget_->deleteLater();
}

QWidget* Window::content() const { return content_; }
QWidget* Window::frameWidget() const { return frameWidget_; }

std::string Window::title() const { return ss(frameWidget_->windowTitle()); }
void Window::setTitle(const std::string& t) { frameWidget_->setWindowTitle(qs(t)); }

int Window::left() const { return frameWidget_->geometry().x(); }
int Window::top() const { return frameWidget_->geometry().y(); }
int Window::width() const { return frameWidget_->geometry().width(); }
int Window::height() const { return frameWidget_->clientHeight(); }
void Window::setLeft(int v) { setBounds(v, top(), width(), height()); }
void Window::setTop(int v) { setBounds(left(), v, width(), height()); }
void Window::setWidth(int v) { frameWidget_->setClientGeometry(left(), top(), v, height()); }
void Window::setHeight(int v) { frameWidget_->setClientGeometry(left(), top(), width(), v); }
void Window::setBounds(int l, int t, int w, int h) {
  placed_ = true;
  frameWidget_->setClientGeometry(l, t, w, h);
  // Where it goes, should the window manager's frame turn out other than its placement counted on.
  frameWidget_->setPlacedFrom(frameWidget_->geometry(), frameWidget_->placedWith());
}

int Window::availableScreenWidth() const {
  QScreen* s = frameWidget_->isVisible() ? frameWidget_->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry().width() : width();
}

namespace {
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

namespace {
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

// The room a window laid out to fit its screen takes, inside the window manager's frame. Before any
// window's frame is known, room is kept for a usual one (a title bar and thin edges): a window laid
// out to the screen's very edge would scroll once its frame came.
QRect roomFor(const detail::WindowFrame& frame) {
  const QMargins usual(4, 32, 4, 4);
  const QMargins framed = expectedFrame(&frame);
  return screenAreaFor(frame).marginsRemoved(framed.isNull() ? usual : framed);
}

// A size of two pixels or less is a rule's thickness (a separator, a line), kept as drawn.
constexpr int kRule = 2;

// A control's rectangle in a layout grown by `across` and `down`.
QRect grownBy(const QRect& r, double across, double down) {
  auto at = [](int v, double by) { return static_cast<int>(std::lround(v * by)); };
  const int left = at(r.x(), across), top = at(r.y(), down);
  const int width = r.width() <= kRule ? r.width() : at(r.x() + r.width(), across) - left;
  const int height = r.height() <= kRule ? r.height() : at(r.y() + r.height(), down) - top;
  return {left, top, width, height};
}

// The places and sizes of the window's controls as laid out now.
std::vector<QRect> layoutOf(const Window& w) {
  std::vector<QRect> laid;
  laid.reserve(w.controls().size());
  for (const Control* c : w.controls()) laid.push_back(c->widget()->geometry());
  return laid;
}

// Lays the controls out at `placed` in a client area of `size`; a resizable window's least size is
// `least`.
void layOut(Window& w, detail::WindowFrame& frame, const std::vector<QRect>& placed, QSize size, QSize least) {
  if (w.resizable())
    frame.setClientMinimum(least);
  else
    frame.setLayoutSize(size);
  frame.setClientGeometry(w.left(), w.top(), size.width(), size.height());
  for (std::size_t c = 0; c < w.controls().size(); ++c) {
    const QRect& r = placed[c];
    w.controls()[c]->setBounds(r.x(), r.y(), r.width(), r.height());
  }
}

// Lays the controls out at `across` and `down` times `laid`, in a client area of `size`; a resizable
// window's least size goes with its layout, from `least`.
void layOutAt(Window& w, detail::WindowFrame& frame, const std::vector<QRect>& laid, double across, double down,
              QSize size, QSize least) {
  std::vector<QRect> placed;
  placed.reserve(laid.size());
  for (const QRect& r : laid) placed.push_back(grownBy(r, across, down));
  layOut(w, frame, placed, size,
         QSize(static_cast<int>(std::lround(least.width() * across)),
               static_cast<int>(std::lround(least.height() * down))));
}

void growWithTexts(Window& w, detail::WindowFrame& frame) {
  // A window is laid out for the desktop's usual font. Under a larger one its texts would be drawn
  // smaller to fit: first the whole layout, places and sizes, grows by as much as they would
  // shrink, as far as the screen has room, and the texts are fitted again; a resizable window's
  // least size grows with it. Nothing to do where they show whole.
  double share = detail::textShare(w);
  if (share >= 1 || w.controls().empty()) return;
  // What grows is the controls' layout, with any control laid past it. A size given since (a stored
  // placement, which may be this window's size as it grew in an earlier opening) is kept as the
  // least the window takes, but does not grow again, which would leave the controls less room to grow.
  QSize layout = frame.layoutSize();
  for (const Control* c : w.controls())
    layout = layout.expandedTo(QSize(c->left() + c->width(), c->top() + c->height()));
  const QSize given(w.width(), w.height());
  const QRect room = roomFor(frame);
  if (layout.isEmpty() || room.isEmpty()) return;
  // What the screen must take: a fixed window's layout, a resizable one's least size (the screen
  // makes it smaller down to that as it shows).
  const QSize bound = w.resizable() ? frame.leastClientSize() : layout;
  if (bound.isEmpty()) return;
  const double mostAcross = static_cast<double>(room.width()) / bound.width();
  const double mostDown = static_cast<double>(room.height() - frame.barHeight()) / bound.height();
  double across = 1, down = 1;
  // Each try grows the layout as laid out, not the last try's, whose roundings would add up to a
  // control ending past the window.
  const std::vector<QRect> laid = layoutOf(w);
  const QSize least = frame.clientMinimum();
  auto grow = [&](double byAcross, double byDown) {
    across *= byAcross;
    down *= byDown;
    const QSize larger(std::max(given.width(), static_cast<int>(std::lround(layout.width() * across))),
                       std::max(given.height(), static_cast<int>(std::lround(layout.height() * down))));
    layOutAt(w, frame, laid, across, down, larger, least);
    detail::fitTexts(w);
    share = detail::textShare(w);
  };
  // Texts need a little more than their size's share here and there (a line's leading, a style's
  // margins), and a text cut even at the least share says only that it needs more: grown again by
  // what is still lacking, a few times at most. A window the screen cannot take whole either way
  // grows no further here.
  constexpr int kTries = 6;
  for (int i = 0; i < kTries && mostAcross > 1 && mostDown > 1 && share < 1 && (across < mostAcross || down < mostDown);
       ++i) {
    const double wanted = 1 / share;
    const double byDown = std::max(1.0, std::min(mostDown, down * wanted) / down);
    // Where the screen stops the window growing down, it grows across for what is lacking: a line
    // of text needs only width, a label of lines the width its lines no longer get in height.
    const double byAcross =
        std::max(1.0, std::min(mostAcross, across * wanted * std::max(1.0, wanted / byDown)) / across);
    if (byAcross <= 1 && byDown <= 1) break;
    grow(byAcross, byDown);
  }
}

// How much smaller a window's layout may be drawn: by a fifth, less where its texts are drawn smaller
// already, since they shrink with it.
double leastLayoutShare(const Window& w) { return std::min(1.0, detail::kLeastShare / detail::textShare(w)); }

void fitHeightToScreen(Window& w, detail::WindowFrame& frame, const QRect& room) {
  // A window the user cannot resize, laid out taller than the screen takes, would hide its bottom
  // row (where its closing buttons are) until scrolled to: the blank bands between its rows of
  // controls give up what it lacks, in proportion to what each has beyond a few pixels, the rows
  // keeping their order and the controls their sizes. A vertical rule (a frame's side) runs past
  // rows and bands alike: it closes no band and is shortened with those it spans. Where the bands
  // cannot give enough (a larger font on a small screen), the rows themselves are made lower by the
  // rest, their texts fitted again, smaller, so long as they keep most of their size: the closing
  // buttons in view weigh more than a point of text. A window that would lose more scrolls.
  const QSize layout = frame.layoutSize();
  int over = layout.height() + frame.barHeight() - room.height();
  if (over <= 0 || room.isEmpty() || w.controls().empty()) return;
  auto upright = [](const QRect& r) { return r.width() <= kRule && r.height() > kRule; };
  const std::vector<QRect> laid = layoutOf(w);
  std::vector<std::pair<int, int>> taken;  // top and bottom (just outside) of each control
  for (const QRect& r : laid)
    if (!upright(r)) taken.emplace_back(r.top(), r.top() + r.height());
  std::sort(taken.begin(), taken.end());
  // The blank bands: from, to (just outside).
  std::vector<std::pair<int, int>> blank;
  int reached = 0;
  for (const auto& [top, bottom] : taken) {
    if (top > reached) blank.emplace_back(reached, top);
    reached = std::max(reached, bottom);
  }
  if (layout.height() > reached) blank.emplace_back(reached, layout.height());
  constexpr int kLeastBand = 2;
  int spare = 0;
  for (const auto& [from, to] : blank) spare += std::max(0, to - from - kLeastBand);
  // The rows keep at least that share of their height; what the window still lacks then scrolls.
  const int take = std::min(over, spare);
  const double lower =
      std::max(leastLayoutShare(w), static_cast<double>(layout.height() - over) / (layout.height() - take));
  over = take + static_cast<int>(std::lround((layout.height() - take) * (1 - lower)));
  // What each band gives, in proportion to what it can; the first ones give what rounding leaves.
  std::vector<int> given;
  int rest = take;
  for (const auto& [from, to] : blank) {
    const int can = std::max(0, to - from - kLeastBand);
    given.push_back(spare > 0 ? static_cast<int>(static_cast<long long>(take) * can / spare) : 0);
    rest -= given.back();
  }
  for (std::size_t i = 0; i < blank.size() && rest > 0; ++i) {
    const int more = std::min(rest, std::max(0, blank[i].second - blank[i].first - kLeastBand) - given[i]);
    given[i] += more;
    rest -= more;
  }
  // How far a point of the layout moves up: what the bands wholly above it give.
  auto up = [&blank, &given](int y) {
    int by = 0;
    for (std::size_t b = 0; b < blank.size(); ++b)
      if (blank[b].second <= y) by += given[b];
    return by;
  };
  const QSize shorter(layout.width(), layout.height() - over);
  frame.setLayoutSize(shorter);
  frame.setClientGeometry(w.left(), w.top(), shorter.width(), shorter.height());
  for (std::size_t i = 0; i < w.controls().size(); ++i) {
    const QRect& r = laid[i];
    const int top = r.y() - up(r.y());
    const int height = upright(r) ? r.y() + r.height() - up(r.y() + r.height()) - top : r.height();
    const QRect placed = grownBy({r.x(), top, r.width(), height}, 1, lower);
    w.controls()[i]->setBounds(placed.x(), placed.y(), placed.width(), placed.height());
  }
  if (lower < 1) detail::fitTexts(w);
}

// The controls along the window's foot, whole rows of them: those from the top of a push button
// down, where no other control runs across that line, a few rows deep at most. Where rows run on
// beside the closing buttons (a table, a picture), the column of push buttons they stand in, one
// close under another.
struct Foot {
  std::vector<QWidget*> controls;
  bool rows = false;
};
Foot footOf(const std::vector<Control*>& controls, const PushButton* byDefault, const PushButton* cancel) {
  constexpr int kDeepest = 96, kSlack = 3;
  auto shown = [](const Control* c) { return !c->widget()->isHidden(); };
  auto button = [&shown](const Control* c) { return shown(c) && dynamic_cast<const PushButton*>(c); };
  int bottom = 0;
  for (const Control* c : controls)
    if (shown(c)) bottom = std::max(bottom, c->top() + c->height());
  int line = INT_MAX;
  for (const Control* b : controls) {
    const int y = b->top() - kSlack;  // a chooser in the row may stand a pixel higher
    if (y >= line || bottom - y > kDeepest || !button(b)) continue;
    if (std::none_of(controls.begin(), controls.end(),
                     [&](const Control* c) { return shown(c) && c->top() < y && c->top() + c->height() > y; }))
      line = y;
  }
  // Unless a closing button stands above those rows (Save over Cancel beside a table's last rows).
  auto above = [&](const PushButton* b) { return b && shown(b) && b->top() < line; };
  Foot foot;
  if (line != INT_MAX && !above(byDefault) && !above(cancel)) {
    for (Control* c : controls)
      if (shown(c) && c->top() >= line) foot.controls.push_back(c->widget());
    foot.rows = true;
    return foot;
  }
  const Control* closing = cancel && shown(cancel) ? cancel : byDefault && shown(byDefault) ? byDefault : nullptr;
  if (!closing) return foot;
  // Up and down the closing button's column, each button within a row's height of the one before.
  std::vector<const Control*> column;
  for (const Control* c : controls)
    if (button(c) && std::abs(2 * c->left() + c->width() - 2 * closing->left() - closing->width()) <= 2 * kSlack)
      column.push_back(c);
  std::sort(column.begin(), column.end(), [](const Control* a, const Control* b) { return a->top() < b->top(); });
  const auto at = std::find(column.begin(), column.end(), closing) - column.begin();
  auto first = at, last = at;
  auto near = [&](std::ptrdiff_t above, std::ptrdiff_t below) {
    return column[below]->top() - (column[above]->top() + column[above]->height()) <= kDeepest / 2 &&
           column[below]->top() + column[below]->height() - column[above]->top() <= kDeepest * 2;
  };
  while (first > 0 && near(first - 1, last)) --first;
  while (last + 1 < static_cast<std::ptrdiff_t>(column.size()) && near(first, last + 1)) ++last;
  for (auto i = first; i <= last; ++i) foot.controls.push_back(column[i]->widget());
  return foot;
}

// Whether the window was larger than the screen takes.
bool shrinkToScreen(Window& w, detail::WindowFrame& frame, const QRect& room) {
  // A window whose least size the screen cannot take is drawn smaller, places, sizes and texts
  // together, by up to a fifth: across, and down too where the user may resize it (a fixed window
  // first gives up its blank bands, see fitHeightToScreen), there no further than keeps its texts
  // within a fifth of their size. Past that it scrolls, its closing buttons kept in view.
  if (!w.resizable()) fitHeightToScreen(w, frame, room);
  const int height = room.height() - frame.barHeight();
  // Most windows fit at their least size before their lists give up rows; those need no more.
  const QSize most = w.resizable() ? frame.clientMinimum() : frame.layoutSize();
  if (most.width() <= room.width() && most.height() <= height) return false;
  const QSize least = frame.leastClientSize();
  if (least.isEmpty()) return true;
  auto share = [](int has, int needs, double leastShare) {
    return std::max(leastShare, std::min(1.0, double(has) / needs));
  };
  const double down = w.resizable() && least.height() > height ? share(height, least.height(), leastLayoutShare(w)) : 1;
  // Across, where nothing keeps the closing buttons in view, texts are drawn smaller for it too; a
  // window that still scrolls down leaves room for its scroll bar.
  const bool scrollsDown = least.height() * down > height;
  const int width = room.width() - (scrollsDown ? frame.scrollBarExtent() : 0);
  const double across = share(width, least.width(), detail::kLeastShare);
  if (across < 1 || down < 1) {
    const QSize size = w.resizable() ? QSize(w.width(), w.height()) : frame.layoutSize();
    layOutAt(w, frame, layoutOf(w), across, down,
             QSize(static_cast<int>(std::lround(size.width() * across)),
                   static_cast<int>(std::lround(size.height() * down))),
             frame.clientMinimum());
    detail::fitTexts(w);
  }
  return true;
}

// Room made along one axis of a layout: at each place, so many pixels more, for what stands there
// on and after it.
struct Widening {
  int at, by;
};

// The widenings the texts lacking room ask for along one axis, one where each such control ends
// (`end`), as large as it lacks (`lack`). Two with no control beginning between them (`starts`)
// move the same controls and are taken as one, the larger.
template <class End, class Lack>
std::vector<Widening> wideningsFor(const std::vector<detail::RoomLacking>& lacking, std::vector<int> starts, End end,
                                   Lack lack) {
  std::vector<Widening> asked;
  for (const detail::RoomLacking& l : lacking)
    if (lack(l) > 0) asked.push_back({end(l.control->widget()->geometry()), lack(l)});
  std::sort(asked.begin(), asked.end(), [](const Widening& a, const Widening& b) { return a.at < b.at; });
  std::sort(starts.begin(), starts.end());
  std::vector<Widening> out;
  for (const Widening& w : asked) {
    const bool sameControls = !out.empty() && std::lower_bound(starts.begin(), starts.end(), out.back().at) ==
                                                  std::lower_bound(starts.begin(), starts.end(), w.at);
    if (sameControls)
      out.back().by = std::max(out.back().by, w.by);
    else
      out.push_back(w);
  }
  return out;
}

// How far the widenings move a place: by those at or before it.
int movedBy(const std::vector<Widening>& widenings, int place) {
  int by = 0;
  for (const Widening& w : widenings)
    if (w.at <= place) by += w.by;
  return by;
}

void makeRoomForTexts(Window& w, detail::WindowFrame& frame) {
  // Texts still more than a fifth smaller, on a screen too small for the window at their size: each
  // control drawn so takes the room it lacks at that size, and what stands to its right, or below
  // it, moves away by as much, the rows and columns in their order and the other controls at their
  // sizes (a rule running past such a place grows with it). The window grows by it, past the screen
  // where need be, and scrolls.
  constexpr int kTries = 3;  // a label of lines made wider may need fewer of them
  for (int i = 0; i < kTries && detail::textShare(w) < detail::kLeastShare; ++i) {
    // Those that take the room on their other side may need none more.
    const std::vector<detail::RoomLacking> lacking = detail::roomLackingAt(w, detail::kLeastShare);
    if (lacking.empty()) {
      detail::fitTexts(w);
      break;
    }
    const std::vector<QRect> laid = layoutOf(w);
    std::vector<int> lefts, tops;
    for (const QRect& r : laid) {
      lefts.push_back(r.x());
      tops.push_back(r.y());
    }
    const std::vector<Widening> across = wideningsFor(
        lacking, lefts, [](const QRect& r) { return r.x() + r.width(); },
        [](const detail::RoomLacking& l) { return l.across; });
    const std::vector<Widening> down = wideningsFor(
        lacking, tops, [](const QRect& r) { return r.y() + r.height(); },
        [](const detail::RoomLacking& l) { return l.down; });
    std::vector<QRect> placed;
    placed.reserve(laid.size());
    for (std::size_t c = 0; c < laid.size(); ++c) {
      const QRect& r = laid[c];
      QRect to = r.translated(movedBy(across, r.x()), movedBy(down, r.y()));
      if (r.height() <= kRule) to.setRight(r.right() + movedBy(across, r.right()));
      if (r.width() <= kRule) to.setBottom(r.bottom() + movedBy(down, r.bottom()));
      const auto own = std::find_if(lacking.begin(), lacking.end(),
                                    [&](const detail::RoomLacking& l) { return l.control == w.controls()[c]; });
      if (own != lacking.end()) to.adjust(0, 0, own->across, own->down);
      placed.push_back(to);
    }
    const QSize more(movedBy(across, INT_MAX), movedBy(down, INT_MAX));
    const QSize size = w.resizable() ? QSize(w.width(), w.height()) : frame.layoutSize();
    layOut(w, frame, placed, size + more, frame.clientMinimum() + more);
    detail::fitTexts(w);
  }
}

// Fits the window to the screen, no text of it drawn more than a fifth smaller: whether it still
// scrolls, down or across.
bool fitToScreen(Window& w, detail::WindowFrame& frame) {
  const QRect room = roomFor(frame);
  if (room.isEmpty() || w.controls().empty()) return false;
  if (!shrinkToScreen(w, frame, room) && detail::textShare(w) >= detail::kLeastShare) return false;
  makeRoomForTexts(w, frame);
  // Whether it scrolls down, and across; a list's least height is its rows', which do not shrink with
  // the layout.
  auto scrolling = [&] {
    const QSize least = frame.leastClientSize();
    const bool down = least.height() > room.height() - frame.barHeight();
    return std::pair{down, least.width() > room.width() - (down ? frame.scrollBarExtent() : 0)};
  };
  auto [down, across] = scrolling();
  // Made taller than the screen by room for its texts, a window as wide as the screen leaves room for
  // its scroll bar too, rather than scroll both ways.
  if (down && across && frame.leastClientSize().width() <= room.width()) {
    shrinkToScreen(w, frame, room);
    makeRoomForTexts(w, frame);
    std::tie(down, across) = scrolling();
  }
  return down || across;
}
}  // namespace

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

void Window::setMinimumSize(int w, int h) { frameWidget_->setClientMinimum(QSize(w, h)); }
void Window::setMaximumSize(int w, int h) { frameWidget_->setClientMaximum(QSize(w, h)); }

void Window::setResizable(bool on) {
  resizable_ = on;
  frameWidget_->setResizable(on);
}

void Window::setCloseBox(bool on) {
  closeBox_ = on;
  applyTitleBar();
}

void Window::setMinimizeBox(bool on) {
  minimizeBox_ = on;
  applyTitleBar();
}

void Window::setMaximizeBox(bool on) {
  maximizeBox_ = on;
  applyTitleBar();
}

void Window::applyTitleBar() {
  Qt::WindowFlags f =
      (frame_ == Frame::MovableModal ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  f.setFlag(Qt::WindowCloseButtonHint, closeBox_);
  f.setFlag(Qt::WindowMinimizeButtonHint, minimizeBox_);
  f.setFlag(Qt::WindowMaximizeButtonHint, maximizeBox_);
  if (frame_ == Frame::Document) f |= Qt::WindowSystemMenuHint;
  if (f == frameWidget_->windowFlags()) return;
  bool shown = frameWidget_->isVisible();
  frameWidget_->setWindowFlags(f);  // hides a shown window
  if (shown) {
    frameWidget_->applyOpener();
    frameWidget_->show();
  }
}

bool Window::visible() const { return !closed_ && frameWidget_->isVisible(); }

void Window::open() {
  if (opened_) return;
  opened_ = true;
  // Controls may be added by an Open handler; walk by index.
  for (std::size_t i = 0; i < controls_.size() && !closed_; ++i) {
    Control* c = controls_[i];
    if (c->Open) guarded([&] { c->Open(); });
  }
  if (!closed_) guarded([this] { Event_Open(); });
}

void Window::show() {
  open();
  if (closed_) return;
  if (!frameWidget_->isVisible()) {
    for (Control* c : controls_) c->prepareToShow();
    detail::fitTexts(*this);
    if (!shownOnce_) {
      growWithTexts(*this, *frameWidget_);
      if (fitToScreen(*this, *frameWidget_)) {
        Foot foot = footOf(controls_, defaultButton_, cancelButton_);
        frameWidget_->setFoot(std::move(foot.controls), foot.rows);
      }
    }
    detail::labelsChanged(*this);
    applyTabOrder();  // as the controls stand once opened
    if (frame_ == Frame::MovableModal) frameWidget_->setOpener(detail::dialogOwner(this));
    placeForShowing();
  }
  frameWidget_->showAndRaise();
  toFront(this);
  detail::windowsChanged();
}

void Window::hide() {
  frameWidget_->hide();
  detail::windowsChanged();
}

void Window::setVisible(bool on) {
  if (on)
    show();
  else
    hide();
}

void Window::showModal() {
  detail::GuardHold hold;  // keeps this window alive until showModal returns
  open();
  if (closed_) return;
  frameWidget_->setWindowModality(Qt::ApplicationModal);
  inModal_ = true;
  show();
  if (test::active()) {
    test::runModalDriver(*this, title());
    if (!closed_) test::fail("modal window \"" + title() + "\" is still open after its driver ran");
  } else if (!closed_) {
    modalLoop_ = std::make_unique<ModalLoop>();
    modalLoop_->loop.exec();
    modalLoop_.reset();
  }
  inModal_ = false;
}

void Window::close() {
  if (closed_ || closing_) return;
  closing_ = true;
  {
    detail::GuardHold hold;
    if (opened_) {
      for (std::size_t i = 0; i < controls_.size(); ++i) {
        Control* c = controls_[i];
        if (c->Close) guarded([&] { c->Close(); });
      }
      guarded([this] { Event_Close(); });
    }
    closed_ = true;
    auto& s = stack();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    frameWidget_->hide();
    if (modalLoop_) modalLoop_->loop.quit();
    detail::deleteWhenIdle(this);
  }
  detail::windowsChanged();
}

bool Window::mayClose(bool appQuitting) {
  if (closed_ || closing_ || !opened_) return true;
  return !guardedResult([&] { return Event_CancelClose(appQuitting); }, false);
}

void Window::setDefaultButton(PushButton* b) {
  defaultButton_ = b;
  if (b) b->setDefault(true);
}
void Window::setCancelButton(PushButton* b) { cancelButton_ = b; }

Window* Window::frontMost() {
  for (Window* w : stack())
    if (w->visible()) return w;
  return nullptr;
}

std::vector<Window*> Window::all() { return stack(); }

void Window::addControl(Control* c) {
  // The controls are laid out for the size the window has as its first one comes.
  if (controls_.empty()) frameWidget_->setLayoutSize(QSize(width(), height()));
  controls_.push_back(c);
}

void Window::bringIntoView(const Control& c) { frameWidget_->bringIntoView(c.widget()); }

void Window::removeControl(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  if (defaultButton_ == static_cast<void*>(c)) defaultButton_ = nullptr;
  if (cancelButton_ == static_cast<void*>(c)) cancelButton_ = nullptr;
  if (focusedControl_ == c) focusedControl_ = nullptr;
}

namespace {
// What a control is to the rule of columns: a caption (a label, or a caption the user may retitle),
// a field the user fills in, or neither.
enum class Kind : char { Other, Caption, Entry };

// A control as the Tab order sees it: where it stands, read from its widget once, and whether the
// user types into it (a text field, or a chooser that takes typing). Its kind is asked only where
// a row could stand in columns.
struct Placed {
  Control* control;
  int left, top, width, height;
  bool typed;
  Kind kind = Kind::Other;
};

bool typedInto(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w)) return true;
  const auto* box = qobject_cast<const QComboBox*>(w);
  return box && box->isEditable();
}

Kind kindOf(const Placed& p) {
  if (qobject_cast<const QLabel*>(p.control->widget())) return Kind::Caption;
  if (!p.typed) return Kind::Other;
  return p.control->captionField() ? Kind::Caption : Kind::Entry;
}

// As middleWithin, from the places read once.
bool middleWithin(const Placed& a, const Placed& b) { return pf::middleWithin(a.top, a.height, b.top, b.height); }

// A row of controls, placed[begin, end) from the left, with its fields at entries[firstEntry,
// endEntry) (places in `placed`).
struct Row {
  std::size_t begin, end;
  std::size_t firstEntry = 0, endEntry = 0;
  std::size_t entryCount() const { return endEntry - firstEntry; }
};

// The caption written right before the control at `at` in its row, close to its left; nullptr when none.
const Placed* captionOf(const std::vector<Placed>& placed, const Row& row, std::size_t at) {
  constexpr int kCaptionGap = 24;
  if (at == row.begin || placed[at - 1].kind != Kind::Caption) return nullptr;
  const Placed& before = placed[at - 1];
  const int gap = placed[at].left - (before.left + before.width);
  return gap >= 0 && gap <= kCaptionGap ? &before : nullptr;
}

// Rows first..last of a form whose fields stand in columns side by side; column k (from 1) begins
// at starts[k - 1].
struct Band {
  std::size_t first, last;
  std::vector<int> starts;
};

// The rows of a form laid out in columns: two or more rows one close under the other, each with a
// field at the same places, every field after a row's first with its own caption before it (two
// addresses under their captions, label-and-field pairs side by side). Fields side by side without
// a caption between them are one line of a table (an invoice line's description and amount).
// The kinds of the controls are filled in for the rows that could stand in columns.
std::vector<Band> columnBands(std::vector<Placed>& placed, std::vector<Row>& rows) {
  constexpr int kSlack = 2;
  std::vector<std::size_t> entries;
  for (Row& row : rows) {
    row.firstEntry = row.endEntry = entries.size();
    // A row with fewer than two fields stands in no band; most rows are told so without asking more.
    std::size_t typed = 0;
    for (std::size_t i = row.begin; i < row.end; ++i) typed += placed[i].typed;
    if (typed < 2) continue;
    for (std::size_t i = row.begin; i < row.end; ++i) {
      placed[i].kind = kindOf(placed[i]);
      if (placed[i].kind == Kind::Entry) entries.push_back(i);
    }
    row.endEntry = entries.size();
  }
  auto sameColumns = [&](const Row& a, const Row& b) {
    if (a.entryCount() != b.entryCount()) return false;
    for (std::size_t k = 0; k < a.entryCount(); ++k)
      if (std::abs(placed[entries[a.firstEntry + k]].left - placed[entries[b.firstEntry + k]].left) > kSlack)
        return false;
    return true;
  };
  auto close = [&](const Row& above, const Row& below) {
    int bottom = INT_MIN, height = 0, top = INT_MAX;
    for (std::size_t k = above.firstEntry; k < above.endEntry; ++k) {
      const Placed& p = placed[entries[k]];
      bottom = std::max(bottom, p.top + p.height);
      height = std::max(height, p.height);
    }
    for (std::size_t k = below.firstEntry; k < below.endEntry; ++k) top = std::min(top, placed[entries[k]].top);
    return top - bottom <= height;
  };
  std::vector<Band> out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& first = rows[r];
    if (first.entryCount() < 2) continue;
    bool ownCaptions = true;
    for (std::size_t k = first.firstEntry + 1; k < first.endEntry; ++k)
      ownCaptions = ownCaptions && captionOf(placed, first, entries[k]);
    if (!ownCaptions) continue;
    std::size_t last = r;
    while (last + 1 < rows.size() && sameColumns(first, rows[last + 1]) && close(rows[last], rows[last + 1])) ++last;
    if (last == r) continue;
    // Each column begins where its fields or their captions begin, in whichever row lies leftmost.
    std::vector<int> starts(first.entryCount() - 1, INT_MAX);
    for (std::size_t k = r; k <= last; ++k) {
      const Row& row = rows[k];
      for (std::size_t c = 1; c < row.entryCount(); ++c) {
        const std::size_t at = entries[row.firstEntry + c];
        const Placed* caption = captionOf(placed, row, at);
        starts[c - 1] = std::min(starts[c - 1], (caption ? *caption : placed[at]).left);
      }
    }
    out.push_back({r, last, std::move(starts)});
    r = last;
  }
  return out;
}

// A column of buttons or choosers one close under the other, alike in place and width (a dialog's
// Save over its Cancel, a form's column of commands beside its fields), is taken whole: what stands
// to its left in its rows first, row by row, then the column from the top, then what stands to its
// right. Not a column whose every row has a field beside it (a table with a button a line), nor one
// of a grid of buttons (columns in the same rows), which read row by row; but the column of the
// window's closing buttons always, so they come last. Of two columns whose rows overlap, the taller.
void takeColumnsOfButtons(std::vector<Placed>& placed, const std::vector<Row>& rows, const std::vector<Band>& bands,
                          const Control* closing1, const Control* closing2) {
  constexpr int kSlack = 2;
  auto pressed = [](const Placed& p) {
    const QWidget* w = p.control->widget();
    return !p.typed && w->focusPolicy() != Qt::NoFocus &&
           (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w));
  };
  std::vector<std::size_t> rowOf(placed.size());
  std::vector<std::size_t> buttons;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t i = rows[r].begin; i < rows[r].end; ++i) {
      rowOf[i] = r;
      if (pressed(placed[i])) buttons.push_back(i);
    }
  if (buttons.size() < 2) return;
  // By their left, then from the top: a column's buttons come one after the other.
  std::sort(buttons.begin(), buttons.end(), [&placed](std::size_t a, std::size_t b) {
    return placed[a].left != placed[b].left ? placed[a].left < placed[b].left : placed[a].top < placed[b].top;
  });
  struct Column {
    std::size_t firstRow, lastRow;
    int left, right;
    bool closing = false;
    bool takes = true;
  };
  std::vector<Column> columns;
  for (std::size_t first = 0; first < buttons.size();) {
    std::size_t last = first;
    auto under = [&](std::size_t k) {
      const Placed &above = placed[buttons[k - 1]], &below = placed[buttons[k]];
      const int gap = below.top - (above.top + above.height);
      return std::abs(below.left - above.left) <= kSlack && std::abs(below.width - above.width) <= kSlack && gap >= 0 &&
             gap <= above.height && rowOf[buttons[k]] > rowOf[buttons[k - 1]];
    };
    while (last + 1 < buttons.size() && under(last + 1)) ++last;
    if (last > first) {
      Column c{rowOf[buttons[first]], rowOf[buttons[last]], INT_MAX, INT_MIN};
      for (std::size_t k = first; k <= last; ++k) {
        c.closing = c.closing || placed[buttons[k]].control == closing1 || placed[buttons[k]].control == closing2;
        c.left = std::min(c.left, placed[buttons[k]].left);
        c.right = std::max(c.right, placed[buttons[k]].left + placed[buttons[k]].width);
      }
      columns.push_back(c);
    }
    first = last + 1;
  }
  // Where a control stands to a column: 0 left of it, 1 in it, 2 right of it; -1 across it.
  auto side = [](const Column& c, const Placed& p) {
    if (p.left + p.width <= c.left) return 0;
    if (p.left >= c.right) return 2;
    if (p.left + p.width <= c.right && p.left >= c.left) return 1;
    return p.control->widget()->focusPolicy() == Qt::NoFocus ? 0 : -1;
  };
  auto overlaps = [](const Column& a, const Column& b) { return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow; };
  for (Column& c : columns) {
    bool table = true;
    for (std::size_t r = c.firstRow; r <= c.lastRow && c.takes; ++r) {
      bool hasButton = false, hasField = false;
      for (std::size_t i = rows[r].begin; i < rows[r].end; ++i) {
        const int at = side(c, placed[i]);
        c.takes = c.takes && at >= 0;
        hasButton = hasButton || (at == 1 && pressed(placed[i]));
        hasField = hasField || (at != 1 && placed[i].typed);
      }
      table = table && (!hasButton || hasField);
    }
    c.takes = c.takes && !table &&
              std::none_of(bands.begin(), bands.end(),
                           [&c](const Band& b) { return b.first <= c.lastRow && c.firstRow <= b.last; }) &&
              (c.closing || std::none_of(columns.begin(), columns.end(), [&c](const Column& o) {
                 return &o != &c && o.firstRow == c.firstRow && o.lastRow == c.lastRow;
               }));
  }
  for (const Column& c : columns) {
    auto rowsOf = [](const Column& k) { return k.lastRow - k.firstRow; };
    if (!c.takes || std::any_of(columns.begin(), columns.end(), [&](const Column& o) {
          return &o != &c && o.takes && overlaps(o, c) &&
                 (rowsOf(o) > rowsOf(c) || (rowsOf(o) == rowsOf(c) && &o < &c));
        }))
      continue;
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(rows[c.firstRow].begin),
                     placed.begin() + static_cast<std::ptrdiff_t>(rows[c.lastRow].end),
                     [&](const Placed& a, const Placed& b) {
                       const int sa = side(c, a), sb = side(c, b);
                       return sa != sb ? sa < sb : (sa == 1 && a.top < b.top);
                     });
  }
}

// The focus to the first field, editable chooser or list in Tab order, else the default button,
// unless the window's Open put it somewhere. A chooser that cannot be typed into would take the
// letters the window answers to: it comes only after those, before the default button.
void focusFirst(const std::vector<Control*>& controls, const std::vector<Control*>& tabOrder, PushButton* byDefault) {
  auto takes = [](const Control* c) { return c->widget()->isEnabled() && !c->widget()->isHidden(); };
  for (const Control* c : controls)
    if (c->hasFocus()) return;
  for (Control* c : tabOrder) {
    const QWidget* w = c->widget();
    const auto* box = qobject_cast<const QComboBox*>(w);
    if (takes(c) && (qobject_cast<const QLineEdit*>(w) || (box && box->isEditable()) ||
                     qobject_cast<const QAbstractScrollArea*>(w))) {
      c->setFocus();
      return;
    }
  }
  for (Control* c : tabOrder)
    if (takes(c) && qobject_cast<const QComboBox*>(c->widget())) return c->setFocus();
  if (byDefault && takes(byDefault)) byDefault->setFocus();
}

// Alt-letter keys for the buttons, check boxes and radio buttons, in Tab order; the menu bar's
// letters stay the menus'.
void giveMnemonics(const QWidget& frame, const std::vector<Control*>& tabOrder) {
  std::vector<QAbstractButton*> buttons;
  for (Control* c : tabOrder)
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget())) buttons.push_back(b);
  QString taken;
  if (const auto* bar = frame.findChild<QMenuBar*>())
    for (const QAction* a : bar->actions())
      if (const qsizetype at = a->text().indexOf('&'); at >= 0 && at + 1 < a->text().size()) taken += a->text()[at + 1];
  detail::assignMnemonics(buttons, taken);
}
}  // namespace

void Window::applyTabOrder() {
  // Tab follows the layout: row by row from the top, each row from the left...
  std::vector<Placed> placed;
  placed.reserve(controls_.size());
  for (Control* c : controls_)
    placed.push_back({c, c->left(), c->top(), c->width(), c->height(), typedInto(c->widget())});
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.top < b.top; });
  std::vector<Row> rows;
  for (std::size_t first = 0; first < placed.size();) {
    std::size_t end = first + 1;
    while (end < placed.size() && middleWithin(placed[end], placed[first]) && middleWithin(placed[first], placed[end]))
      ++end;
    rows.push_back({first, end});
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                     placed.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Placed& a, const Placed& b) { return a.left < b.left; });
    first = end;
  }
  // ...but down each column of a form laid out in columns before the next (see columnBands), so
  // that one address, or one column of label-and-field pairs, is typed line after line.
  std::vector<Control*> order;
  order.reserve(placed.size());
  // Qt chains only widgets that take the focus.
  auto take = [&order](const Placed& p) {
    if (p.control->widget()->focusPolicy() != Qt::NoFocus) order.push_back(p.control);
  };
  // The rows stand one after the other in `placed`: rows from..to - 1 are its places from row
  // from's first up to row to's.
  auto startOf = [&](std::size_t row) { return row < rows.size() ? rows[row].begin : placed.size(); };
  auto takeRows = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = startOf(from); i < startOf(to); ++i) take(placed[i]);
  };
  const std::vector<Band> bands = columnBands(placed, rows);
  takeColumnsOfButtons(placed, rows, bands, defaultButton_, cancelButton_);
  std::size_t r = 0;
  for (const Band& band : bands) {
    takeRows(r, band.first);
    for (std::size_t column = 0; column <= band.starts.size(); ++column) {
      const int from = column == 0 ? INT_MIN : band.starts[column - 1];
      const int to = column == band.starts.size() ? INT_MAX : band.starts[column];
      for (std::size_t i = rows[band.first].begin; i < rows[band.last].end; ++i)
        if (placed[i].left >= from && placed[i].left < to) take(placed[i]);
    }
    r = band.last + 1;
  }
  takeRows(r, rows.size());
  // A link that already stands (the focus chain is in creation order until chained) is left as it is.
  auto follows = [](const QWidget* first, const QWidget* second) {
    const QWidget* before = second->previousInFocusChain();
    while (before != second && before->focusPolicy() == Qt::NoFocus) before = before->previousInFocusChain();
    return before == first;
  };
  for (std::size_t i = 1; i < order.size(); ++i)
    if (!follows(order[i - 1]->widget(), order[i]->widget()))
      QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
  if (!shownOnce_) focusFirst(controls_, order, defaultButton_);
  giveMnemonics(*frameWidget_, order);
}

void Window::resized(int dw, int dh) {
  for (Control* c : controls_) c->applyResize(dw, dh);
  if (visible()) detail::fitTexts(*this);  // a label made narrower may need more lines
}

bool Window::keyPressed(const std::string& key, bool isReturn, bool isEscape, bool chord) {
  PushButton* b = isReturn ? defaultButton_ : isEscape ? cancelButton_ : nullptr;
  if (b && b->enabled() && b->visible()) {
    b->push();
    return true;
  }
  if (key.empty() || chord) return false;
  return guardedResult([&] { return Event_KeyDown(key); }, true);
}

void Window::closeAsked() {
  // A window manager may offer a close button on a dialog that has no close box: the dialog takes
  // it as its Escape key (its Cancel), since a button that does nothing leaves the user no way out
  // they can see.
  if (closeBox_) {
    if (mayClose(false)) close();
  } else if (frame_ == Frame::MovableModal) {
    keyPressed(std::string(1, '\x1b'), false, true, false);
  }
}

namespace {
std::function<void(Window&)>& labelsListener() {
  static std::function<void(Window&)> l;
  return l;
}
}  // namespace

void detail::setLabelsListener(std::function<void(Window&)> listener) { labelsListener() = std::move(listener); }

void detail::labelsChanged(Window& w) {
  if (labelsListener()) labelsListener()(w);
}

QWidget* detail::dialogOwner(const Window* showing) {
  if (Window* front = Window::frontMost(); front && front != showing) return front->frameWidget();
  QWidget* host = menuHost();
  return host && host->isVisible() ? host : nullptr;
}

void detail::endModalLoops() {
  for (Window* w : stack())
    if (w->modalLoop_) w->modalLoop_->loop.quit();
}

void Window::activated() {
  if (closed_) return;
  toFront(this);
  detail::windowsChanged();
}

}  // namespace pf
