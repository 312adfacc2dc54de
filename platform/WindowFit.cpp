// How a window's layout meets its texts and its screen as it first shows: it grows with a desktop
// font larger than the one it was laid out for, as far as the screen has room; one the screen cannot
// take is drawn up to a fifth smaller, places, sizes and texts together, and past that makes room
// for its texts and scrolls, its closing buttons kept in view. No text is drawn more than a fifth
// below its own size (the texts' own rule is in TextFit).
#include <QAbstractScrollArea>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Control.h"
#include "platform/PushButton.h"
#include "platform/TextFit.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"
#include "platform/WindowPlacement.h"

namespace pf {

namespace {
// The share of its size as laid out the window's layout is drawn at, across and down, once fitted.
struct LayoutShare {
  double across = 1, down = 1;
};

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

// Fits the texts of a window whose client area is `size`, each taking only the room it keeps at
// every size the window may be given: where the user may make the window smaller, controls held to
// opposite sides close up as it narrows (a button on the left and one on the right of a row), so a
// text that takes room beside it takes what they leave at the window's least size. One that still
// lacks room there (a chooser's longest row) then takes what the window has at `size`.
void fitTextsAtEverySize(Window& w, detail::WindowFrame& frame, QSize size) {
  const std::vector<QRect> laid = layoutOf(w);
  detail::fitTexts(w);
  const QSize least = frame.clientMinimum().boundedTo(size);
  if (!w.resizable() || least == size || least.isEmpty() || layoutOf(w) == laid) return;
  for (std::size_t c = 0; c < laid.size(); ++c) {
    const QRect& r = laid[c];
    w.controls()[c]->setBounds(r.x(), r.y(), r.width(), r.height());
  }
  frame.setClientGeometry(w.left(), w.top(), least.width(), least.height());
  detail::fitTexts(w);
  frame.setClientGeometry(w.left(), w.top(), size.width(), size.height());
  for (Control* c : w.controls()) detail::fitText(*c);
}

void growWithTexts(Window& w, detail::WindowFrame& frame, LayoutShare& drawn) {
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
  const QRect room = detail::roomFor(frame);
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
    fitTextsAtEverySize(w, frame, larger);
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
  drawn.across *= across;
  drawn.down *= down;
}

// How much smaller a window's layout may be drawn: by a fifth, less where its texts are drawn smaller
// already, since they shrink with it.
double leastLayoutShare(const Window& w) { return std::min(1.0, detail::kLeastShare / detail::textShare(w)); }

void fitHeightToScreen(Window& w, detail::WindowFrame& frame, const QRect& room, LayoutShare& drawn) {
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
  drawn.down *= lower;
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
bool shrinkToScreen(Window& w, detail::WindowFrame& frame, const QRect& room, LayoutShare& drawn) {
  // A window whose least size the screen cannot take is drawn smaller, places, sizes and texts
  // together, by up to a fifth: across, and down too where the user may resize it (a fixed window
  // first gives up its blank bands, see fitHeightToScreen), there no further than keeps its texts
  // within a fifth of their size. Past that it scrolls, its closing buttons kept in view.
  if (!w.resizable()) fitHeightToScreen(w, frame, room, drawn);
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
    drawn.across *= across;
    drawn.down *= down;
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

// Whether the window's texts need more room than it has: drawn more than a fifth smaller, or cut even
// at the least size a text reads at on a screen (which may be less than a fifth smaller).
bool shortOfRoom(const Window& w) { return detail::textShare(w) < detail::kLeastShare || detail::textsCut(w); }

void makeRoomForTexts(Window& w, detail::WindowFrame& frame) {
  // Texts still more than a fifth smaller, on a screen too small for the window at their size: each
  // control drawn so takes the room it lacks at that size, and what stands to its right, or below
  // it, moves away by as much, the rows and columns in their order and the other controls at their
  // sizes (a rule running past such a place grows with it). The window grows by it, past the screen
  // where need be, and scrolls.
  constexpr int kTries = 3;  // a label of lines made wider may need fewer of them
  for (int i = 0; i < kTries && shortOfRoom(w); ++i) {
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
bool fitToScreen(Window& w, detail::WindowFrame& frame, LayoutShare& drawn) {
  const QRect room = detail::roomFor(frame);
  if (room.isEmpty() || w.controls().empty()) return false;
  if (!shrinkToScreen(w, frame, room, drawn) && !shortOfRoom(w)) return false;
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
    shrinkToScreen(w, frame, room, drawn);
    makeRoomForTexts(w, frame);
    std::tie(down, across) = scrolling();
  }
  return down || across;
}
}  // namespace

void Window::fitOnShowing() {
  // A window the user cannot resize keeps a size stored for it where the screen takes it and its
  // layout, but where either is taller or wider than the screen the window is fitted from its layout:
  // its texts would otherwise take room at the stored size (one it grew to at an earlier opening) that
  // the fitted window then gives up, and run past its edge.
  const QRect room = detail::roomFor(*frameWidget_);
  const QSize layout = frameWidget_->layoutSize();
  auto tooLarge = [&](QSize size) {
    return size.width() > room.width() || size.height() + frameWidget_->barHeight() > room.height();
  };
  if (!resizable_ && !layout.isEmpty() && !room.isEmpty() && (tooLarge(layout) || tooLarge(QSize(width(), height()))))
    frameWidget_->setClientGeometry(left(), top(), layout.width(), layout.height());
  fitTextsAtEverySize(*this, *frameWidget_, QSize(width(), height()));
  LayoutShare drawn;
  growWithTexts(*this, *frameWidget_, drawn);
  if (fitToScreen(*this, *frameWidget_, drawn)) {
    Foot foot = footOf(controls_, defaultButton_, cancelButton_);
    frameWidget_->setFoot(std::move(foot.controls), foot.rows);
  }
  // A list that stretches down keeps its least rows above the scroll bar it comes to show sideways
  // once it holds its rows: the content is laid out again as that bar comes or goes.
  for (Control* c : controls_) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(c->widget());
    if (!area || !c->anchors().top || !c->anchors().bottom) continue;
    const QScrollBar* bar = area->horizontalScrollBar();
    QObject::connect(bar, &QScrollBar::rangeChanged, frameWidget_,
                     [frame = frameWidget_, bar, sideways = bar->maximum() > 0]() mutable {
                       if ((bar->maximum() > 0) == sideways) return;
                       sideways = !sideways;
                       frame->layoutContentAgain();
                     });
  }
  // In a window the user cannot resize, drawn smaller as a whole, what a canvas draws (a sample of a
  // form, a picture) is drawn at the share its rows were given, so it stays within them: a canvas made
  // lower shows what it drew at its full height, only smaller. A resizable window's canvases take the
  // sizes its own code gives them as it is resized, and draw at their own size.
  const double share = std::min({1.0, drawn.across, drawn.down});
  if (share < 1 && !resizable_)
    for (Control* c : controls_)
      if (auto* canvas = dynamic_cast<Canvas*>(c)) canvas->setDrawingScale(share);
}

}  // namespace pf
