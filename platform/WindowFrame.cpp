#include "platform/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QByteArray>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/Control.h"
#include "platform/Guard.h"
#include "platform/QtSupport.h"

namespace pf::detail {

namespace {
// Keys belong to the window (arrows step through periods, Page keys to lists): the scroll area
// scrolls by its bars and the mouse wheel only.
class ContentScroller : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};
}  // namespace

WindowFrame::WindowFrame(ControlHost& owner, bool dialog, FrameEvents events)
    : QWidget(nullptr, dialog ? Qt::Dialog : Qt::Window),
      owner_(&owner),
      events_(std::move(events)),
      scroller_(new ContentScroller(this)),
      content_(new QWidget) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->setWidgetResizable(false);
  scroller_->setWidget(content_);
  content_->setFocusPolicy(Qt::NoFocus);
  layoutContent();
}

void WindowFrame::setFoot(std::vector<QWidget*> foot, bool rows) {
  // Made for the few windows that scroll.
  if (!footGround_) {
    footGround_ = new QWidget(content_);
    footGround_->setAutoFillBackground(true);
    footGround_->hide();
    for (QScrollBar* bar : {scroller_->verticalScrollBar(), scroller_->horizontalScrollBar()}) {
      QObject::connect(bar, &QScrollBar::valueChanged, this, [this] { placeFoot(); });
      QObject::connect(bar, &QScrollBar::rangeChanged, this, [this] { placeFoot(); });
    }
  }
  for (std::size_t i = 0; i < foot_.size(); ++i)
    if (foot_[i]) foot_[i]->move(foot_[i]->pos() - footMoved_[i]);  // back in their own place
  footRows_ = rows;
  foot_.assign(foot.begin(), foot.end());
  footMoved_.assign(foot_.size(), QPoint());
  placeFoot();
}

void WindowFrame::placeFoot() {
  std::vector<QRect> own(foot_.size());  // each in its own place
  QRect span;
  for (std::size_t i = 0; i < foot_.size(); ++i)
    if (foot_[i]) span |= own[i] = foot_[i]->geometry().translated(-footMoved_[i]);
  std::vector<QPoint> moved(foot_.size());
  if (!span.isEmpty()) {
    // Up by as much as the content is scrolled short of its end.
    const QScrollBar* down = scroller_->verticalScrollBar();
    const int up = scroller_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? down->value() - down->maximum() : 0;
    for (QPoint& m : moved) m.setY(up);
    // Across, its right end (where the closing buttons stand) comes in view, as far from the view's
    // edge as from the content's; in their own place once the content is scrolled to its end. Its
    // left end stays in view too.
    if (scroller_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
      const QRect view = contentInView();
      const int margin = std::max(0, content_->width() - 1 - span.right());
      const int first = view.left() + std::min(span.left(), margin), last = view.right() - margin;
      const int whole = std::min(0, last - span.right());
      // From the left, each control no nearer the one before it in its row than a small gap (or
      // their own, where smaller), where the foot moved whole would bring it nearer: the left end
      // stays in view, and the right end as far as the row, closed up, fits the view.
      constexpr int kGap = 4;
      std::vector<std::size_t> order(own.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::sort(order.begin(), order.end(),
                [&own](std::size_t a, std::size_t b) { return own[a].left() < own[b].left(); });
      for (std::size_t k = 0; k < order.size(); ++k) {
        const QRect& r = own[order[k]];
        if (r.isEmpty()) continue;
        int x = std::max(r.left() + whole, first);
        for (std::size_t j = 0; j < k; ++j) {
          const QRect& before = own[order[j]];
          if (before.isEmpty() || before.top() > r.bottom() || r.top() > before.bottom()) continue;
          const int placed = before.left() + moved[order[j]].x();
          x = std::max(x, placed + before.width() + std::min(kGap, r.left() - before.left() - before.width()));
        }
        moved[order[k]].setX(std::min(0, x - r.left()));
      }
    }
  }
  if (moved == footMoved_) return;
  QRect around;
  for (std::size_t i = 0; i < foot_.size(); ++i)
    if (foot_[i]) {
      foot_[i]->move(own[i].topLeft() + moved[i]);
      around |= foot_[i]->geometry();
    }
  footMoved_ = moved;
  if (std::all_of(moved.begin(), moved.end(), [](const QPoint& m) { return m.isNull(); })) return footGround_->hide();
  // A clear band around the foot, as between rows; across the whole view down to its foot where the rows are the
  // window's last, or the foot stands over content scrolled beneath it (which is then hidden as past the view's edge,
  // never half covered by a button standing over it, as a caption beside a column of buttons would be).
  constexpr int kClear = 6;
  around.adjust(-kClear, -kClear, kClear, kClear);
  if (footRows_ || moved.front().y() < 0) {
    // Its top edge cuts no line of text in two (a caption just above the foot): a control as low as a line or two that
    // it would cut goes beneath it whole.
    constexpr int kLowControl = 48;
    int top = around.top();
    for (const QObject* o : content_->children()) {
      const auto* w = qobject_cast<const QWidget*>(o);
      if (!w || w == footGround_ || w->isHidden() || std::find(foot_.begin(), foot_.end(), w) != foot_.end()) continue;
      const QRect r = w->geometry();
      if (r.top() < around.top() && r.bottom() >= around.top() && r.height() <= kLowControl)
        top = std::min(top, r.top());
    }
    around = QRect(0, top, content_->width(), content_->height() + moved.front().y() - top);
  }
  footGround_->setGeometry(around);
  footGround_->show();
  footGround_->raise();
  for (const QPointer<QWidget>& w : foot_)
    if (w) w->raise();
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

void WindowFrame::setLayoutSize(QSize size) {
  layoutSize_ = size;
  layoutContent();
}

void WindowFrame::setRoom(QSize room) {
  room_ = room;
  applyLimits();
}

void WindowFrame::applyLimits() {
  int bh = barHeight();
  if (!resizable_) {
    setFixedSize(size());
    return;
  }
  // Down to what the screen takes: the content scrolls below the minimum.
  setMinimumSize(std::min(minClient_.width(), room_.width()), std::min(minClient_.height() + bh, room_.height()));
  // While the content scrolls down, the window may be wider than its content by the scroll bar, so
  // that the bar never hides the content's right edge nor brings a bar across.
  const bool scrollsDown = leastClientSize().height() + bh > room_.height();
  const int across = scrollsDown ? std::min(QWIDGETSIZE_MAX - maxClient_.width(), scrollBarExtent()) : 0;
  setMaximumSize(maxClient_.width() + across, std::min(QWIDGETSIZE_MAX, maxClient_.height() + bh));
}

namespace {
// How much height a window at that least client height may still give up before its content
// scrolls: what its lists and text areas that stretch down can lose, each keeping a heading and
// four rows or lines. Nothing when none stretches.
int heightToGive(const ControlHost& w, int clientHeight) {
  constexpr int kLeastRows = 4;
  int give = -1;
  for (const Control* c : w.controls()) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(c->widget());
    if (!area || !c->anchors().top || !c->anchors().bottom || area->isHidden()) continue;
    // Each stretching one shrinks by as much as the window does; the controls stand as for the content.
    const int atLeast = c->height() - (w.content()->height() - clientHeight);
    int least = 2 * area->frameWidth() + kLeastRows * area->fontMetrics().lineSpacing();
    if (const auto* table = qobject_cast<const QTableView*>(area)) {
      least = 2 * table->frameWidth() + kLeastRows * table->verticalHeader()->defaultSectionSize();
      if (!table->horizontalHeader()->isHidden()) least += table->horizontalHeader()->sizeHint().height();
    }
    // A list scrolling sideways shows its rows above its scroll bar.
    if (const QScrollBar* bar = area->horizontalScrollBar(); bar->isVisibleTo(area) || bar->maximum() > 0)
      least += bar->sizeHint().height();
    give = std::max(0, give < 0 ? atLeast - least : std::min(give, atLeast - least));
  }
  return std::max(0, give);
}
}  // namespace

QSize WindowFrame::leastClientSize() const {
  if (!resizable_) return layoutSize_;
  return QSize(minClient_.width(), minClient_.height() - (owner_ ? heightToGive(*owner_, minClient_.height()) : 0));
}

int WindowFrame::barHeight() const { return bar_ ? bar_->sizeHint().height() : 0; }

void WindowFrame::layoutContent() {
  int bh = barHeight();
  if (bar_) bar_->setGeometry(0, 0, width(), bh);
  const QSize area(width(), std::max(0, height() - bh));
  // A pixel short is the rounding of a fractional scale (a layout 1014 wide shows 1013.3 at 150 %),
  // which the layout's margin takes: no scroll bar for it.
  const QSize full = leastClientSize(), least = full - QSize(1, 1);
  // A scroll bar takes room across: one may bring the other.
  const int bar = scrollBarExtent();
  bool across = least.width() > area.width(), down = least.height() > area.height();
  if (across && !down) down = least.height() > area.height() - bar;
  if (down && !across) across = least.width() > area.width() - bar;
  scroller_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroller_->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroller_->setGeometry(0, bh, area.width(), area.height());
  const QSize inView(std::max(0, area.width() - (down ? bar : 0)), std::max(0, area.height() - (across ? bar : 0)));
  content_->resize(across ? std::max(inView.width(), full.width()) : inView.width(),
                   down ? std::max(inView.height(), full.height()) : inView.height());
  const QSize now = content_->size(), before = lastContentSize_;
  lastContentSize_ = now;
  if (before.isValid() && now != before && owner_) {
    int dw = now.width() - before.width(), dh = now.height() - before.height();
    layingOut_ = true;
    guarded([&] { events_.resized(dw, dh); });
    layingOut_ = false;
  }
  if (layOutAgain_) {
    layOutAgain_ = false;
    layoutContent();
  }
}

void WindowFrame::layoutContentAgain() {
  if (layingOut_)
    layOutAgain_ = true;
  else
    layoutContent();
}

int WindowFrame::scrollBarExtent() const {
  return scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
}

namespace {
// Where a scroll bar now at `at` goes to show, in a view `view` long, a control from `first` to `last`
// (just outside) with `before` and `after` around it, in a content `length` long. A control in view
// stays where it is: one whose start shows and whose end does too, or, longer than the view, that
// fills half of it at least. Otherwise the view moves the least to show the control with what is
// around it, or the control alone where that does not fit, or its start where the control does not.
int scrolledTo(int at, int first, int last, int before, int after, int view, int length) {
  if (first >= at && (last <= at + view || (last - first > view && 2 * (at + view - first) >= view))) return at;
  int from = std::max(0, first - before), to = std::min(length, last + after);
  if (to - from > view) {
    from = last - first <= view ? std::max(from, last - view) : from;
    to = last - first <= view ? last : first + 1;
  }
  if (from < at) return from;
  return std::max(at, to - view);
}
}  // namespace

QRect WindowFrame::viewAtStart() const {
  const int bar = scrollBarExtent();
  const bool down = scroller_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  const bool across = scroller_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  QRect view(0, 0, width() - (down ? bar : 0), height() - barHeight() - (across ? bar : 0));
  // Content scrolled down beneath the foot is hidden by it, and a clear band above it.
  int footTop = content_->height();
  for (std::size_t i = 0; i < foot_.size(); ++i)
    if (foot_[i] && !foot_[i]->isHidden()) footTop = std::min(footTop, foot_[i]->y() - footMoved_[i].y());
  constexpr int kClear = 6;
  if (down && footTop < content_->height()) view.setHeight(view.height() - (content_->height() - footTop) - kClear);
  return view & content_->rect();
}

void WindowFrame::scrollToEnd() {
  for (QScrollBar* bar : {scroller_->verticalScrollBar(), scroller_->horizontalScrollBar()})
    bar->setValue(bar->maximum());
}

bool WindowFrame::inFoot(const QWidget* w) const {
  return std::any_of(foot_.begin(), foot_.end(),
                     [w](const QPointer<QWidget>& f) { return f && (f == w || f->isAncestorOf(w)); });
}

void WindowFrame::bringIntoView(QWidget* w) {
  if (!w || !content_->isAncestorOf(w)) return;
  // The closing buttons kept at the foot of the view are in view wherever the content is scrolled: the
  // default button taking the keyboard as the window opens leaves it at its start.
  if (inFoot(w)) return;
  // The whole control with the label beside or above it where there is room (a text field's own
  // answer would bring only its text cursor), clear of the foot standing at the bottom of the view.
  // A control in view stays where it is, so the first field or a long list taking the keyboard as the
  // window opens leaves the window at its start.
  constexpr int kBeside = 20, kAbove = 40;
  const int foot = footGround_ && footGround_->isVisible() ? footGround_->height() : 0;
  const QRect r(w->mapTo(content_, QPoint(0, 0)), w->size());
  const QSize view = scroller_->viewport()->size();
  QScrollBar* across = scroller_->horizontalScrollBar();
  QScrollBar* down = scroller_->verticalScrollBar();
  across->setValue(
      scrolledTo(across->value(), r.left(), r.right() + 1, kBeside, kBeside, view.width(), content_->width()));
  down->setValue(
      scrolledTo(down->value(), r.top(), r.bottom() + 1, kAbove, kAbove, view.height() - foot, content_->height()));
}

QRect WindowFrame::contentInView() const {
  return QRect(-content_->pos(), scroller_->viewport()->size()) & content_->rect();
}

void WindowFrame::applyOpener() {
  QWidget* from = opener_ ? opener_->window() : nullptr;
  if (from == this || (from && !from->windowHandle())) from = nullptr;
  // The window system's window exists from here on; the hint goes with it to the window manager when it shows.
  winId();
  if (QWindow* handle = windowHandle()) handle->setTransientParent(from ? from->windowHandle() : nullptr);
}

void WindowFrame::showAndRaise() {
  if (!isVisible()) frameChecked_ = false;
  applyOpener();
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
    checkFrameOnScreen();
    exposed_ = exposed;
  }
  return QWidget::eventFilter(watched, e);
}

void WindowFrame::resizeEvent(QResizeEvent*) { layoutContent(); }

void WindowFrame::moveEvent(QMoveEvent*) { checkFrameOnScreen(); }

void WindowFrame::checkFrameOnScreen() {
  // Once, as soon as the window manager's frame is known after the window first shows (it comes
  // with the window's first exposure or the manager's first move of it).
  if (frameChecked_ || !windowHandle() || windowHandle()->frameMargins().isNull()) return;
  frameChecked_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (owner_) guarded([this] { events_.frameKnown(); });
      },
      Qt::QueuedConnection);
}

void WindowFrame::keyPressEvent(QKeyEvent* e) {
  if (!owner_) return e->ignore();
  bool isReturn = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  bool isEscape = e->key() == Qt::Key_Escape;
  bool chord = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!events_.keyPressed(keyText(*e), isReturn, isEscape, chord)) e->ignore();
}

void WindowFrame::closeEvent(QCloseEvent* e) {
  // The window decides: its close runs the Close events and discards it.
  e->ignore();
  if (!owner_) return;
  // Under a modal window (a print's progress) the window stays: the window system drops the request,
  // and one that reaches it all the same changes nothing.
  if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return;
  guarded([this] { events_.closeAsked(); });
}

void WindowFrame::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && owner_) events_.activated();
  QWidget::changeEvent(e);
}

namespace {

// The modal window in front, when a window manager has minimised it.
QWidget* minimizedModal() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isMinimized() ? modal : nullptr;
}

void bringBackMinimizedModals() {
  QWidget* top = minimizedModal();
  if (!top) return;
  // Those beneath it too, or the program would stop again once the front one closes.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != top && w->isVisible() && w->isModal() && w->isMinimized()) w->showNormal();
  top->showNormal();
  if (QGuiApplication::platformName() != "offscreen") top->raise();  // which cannot, and says so
  top->activateWindow();
}

// Whether the keyboard is in one of the program's windows, as the window system last said.
bool keyboardInProgram = false;

// Once the event at hand is done: showing a window inside the window system's own event handling
// (an activation under way) is not safe, and the news that the window was minimised, or that the
// keyboard left the program with it, may still be on its way then. `whileKeyboardStays`: only if
// the keyboard is still in the program by then.
void bringBackSoon(bool whileKeyboardStays = false) {
  static bool queued = false, onlyWithKeyboard = false;
  if (!QApplication::activeModalWidget()) return;
  onlyWithKeyboard = queued ? onlyWithKeyboard && whileKeyboardStays : whileKeyboardStays;
  if (queued) return;
  queued = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        queued = false;
        if (!onlyWithKeyboard || keyboardInProgram) bringBackMinimizedModals();
      },
      Qt::QueuedConnection);
}

class ModalKeeper : public QObject, public QAbstractNativeEventFilter {
 public:
  using QObject::QObject;

 protected:
  // A window of the program becomes active or comes back from being minimised; or a modal window is
  // minimised while the keyboard stays with the program (the window manager handed it to a window
  // beneath, which the modal one blocks).
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::WindowActivate && e->type() != QEvent::WindowStateChange) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow()) return false;
    if (!w->isMinimized())
      bringBackSoon();
    else if (w->isModal())
      bringBackSoon(true);
    return false;
  }
  // Under X the toolkit keeps a window that a modal window blocks from ever hearing of its
  // activation, a click or a key: it hands the activation on to the modal window, which cannot take
  // it while minimised. So they are watched for before the toolkit sees them.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* bytes = static_cast<const unsigned char*>(message);
    constexpr unsigned char kKeyPress = 2, kButtonPress = 4, kFocusIn = 9, kFocusOut = 10;
    // Focus moving between a window and its own parts, news about the pointer's window or the root,
    // and a grab's focus that ends with the grab: none moves the keyboard into or out of the program.
    constexpr unsigned char kDetailInferior = 2, kDetailPointer = 5, kModeGrab = 1, kModeUngrab = 2;
    const unsigned char type = bytes[0] & 0x7f, detail = bytes[1], mode = bytes[8];
    const bool focusMoves =
        detail != kDetailInferior && detail < kDetailPointer && mode != kModeGrab && mode != kModeUngrab;
    if (type == kFocusIn && focusMoves) {
      keyboardInProgram = true;
      bringBackSoon();
    } else if (type == kFocusOut && focusMoves) {
      keyboardInProgram = false;
    } else if (type == kKeyPress || type == kButtonPress) {
      bringBackSoon();
    }
    return false;
  }
};

}  // namespace

int& testScreenPanel() {
  static int height = 0;
  return height;
}

void installModalKeeper() {
  static ModalKeeper* keeper = nullptr;
  if (keeper || !QCoreApplication::instance()) return;
  keeper = new ModalKeeper(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(keeper);
  QCoreApplication::instance()->installNativeEventFilter(keeper);
}

}  // namespace pf::detail
