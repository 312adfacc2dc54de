#include "platform/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/Control.h"
#include "platform/ControlHost.h"

namespace pf::detail {

namespace {

QSize labelNeeds(const QLabel& l) {
  const QRect inside = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
  const QRect laid = l.fontMetrics().boundingRect(QRect(0, 0, inside.width(), 1 << 20),
                                                  int(l.alignment()) | (l.wordWrap() ? Qt::TextWordWrap : 0), l.text());
  return {laid.width() + (l.width() - inside.width()), laid.height() + (l.height() - inside.height())};
}

// The style's margin and frame around the caption (the least width a style lays a button out at
// for a short caption does not count).
QSize buttonNeeds(const QPushButton& b) {
  const QStyle& st = *b.style();
  QStyleOptionButton opt;
  opt.initFrom(&b);
  int around =
      st.pixelMetric(QStyle::PM_ButtonMargin, &opt, &b) + 2 * st.pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &b);
  if (b.autoDefault()) around += 2 * st.pixelMetric(QStyle::PM_ButtonDefaultIndicator, &opt, &b);
  return {b.fontMetrics().size(Qt::TextShowMnemonic, b.text()).width() + around, 0};
}

QSize indicatorNeeds(const QAbstractButton& b, QStyle::ContentsType type) {
  QStyleOptionButton opt;
  opt.initFrom(&b);
  opt.text = b.text();
  const QSize text = b.fontMetrics().size(Qt::TextShowMnemonic, b.text());
  return {b.style()->sizeFromContents(type, &opt, text, &b).width(), 0};
}

// A pop-up menu shows its chosen row beside its arrow, a pixel clear at either end of the field:
// room for its longest row, or for the row it shows now.
QSize popupNeeds(const QComboBox& c, bool shownRowOnly = false) {
  QStyleOptionComboBox opt;
  opt.initFrom(&c);
  opt.frame = c.hasFrame();
  const QRect field = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c);
  int widest = 0;
  for (int i = 0; i < c.count(); ++i)
    if (!shownRowOnly || i == c.currentIndex())
      widest = std::max(widest, c.fontMetrics().horizontalAdvance(c.itemText(i)));
  return {widest + c.width() - field.width() + 2, 0};
}

// A field is as tall as its font's lines with its frame around them; a caption the user may edit
// (setCaption) shows whole like a label, where a field for data scrolls its text.
QSize fieldNeeds(const QLineEdit& e) {
  QStyleOptionFrame opt;
  opt.initFrom(&e);
  const int frame = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
  const QMargins text = e.textMargins(), contents = e.contentsMargins();
  constexpr int kSideMargin = 2;  // QLineEdit keeps its text this far from either side
  const int width = e.property(kCaptionField).toBool()
                        ? e.fontMetrics().horizontalAdvance(e.text()) + 2 * (frame + kSideMargin) + text.left() +
                              text.right() + contents.left() + contents.right()
                        : 0;
  return {width,
          e.fontMetrics().height() + 2 * frame + text.top() + text.bottom() + contents.top() + contents.bottom()};
}

bool fits(const QWidget& w) {
  const std::optional<QSize> needs = neededTextSize(w);
  return !needs || (needs->width() <= w.width() && needs->height() <= w.height());
}

// Whether the control shows what the user reads now: a pop-up menu its chosen row (its list shows
// every row whole), any other control its whole text.
bool showsWhole(const QWidget& w) {
  if (auto* c = qobject_cast<const QComboBox*>(&w); c && !c->isEditable())
    return popupNeeds(*c, true).width() <= c->width();
  return fits(w);
}

// How far the rectangle may grow each way before it meets another control (kept a few pixels
// clear) or the edge of the content: the room on its left, right and below.
struct Room {
  int left, right, below;
};
Room roomAround(const ControlHost& win, const Control& c, const QRect& r) {
  constexpr int kClear = 4;
  const QWidget* content = c.widget()->parentWidget();
  // Clear of the window's edge too, as far as the layout keeps it.
  constexpr int kEdge = 8;
  Room room{r.left() - std::min(kEdge, r.left()), content->width() - 1 - r.right() - kEdge,
            content->height() - 1 - r.bottom() - kEdge};
  for (const Control* other : win.controls()) {
    if (other == &c) continue;
    const QRect o = other->widget()->geometry();
    if (o.intersects(r)) continue;  // laid over it on purpose (a label on a canvas)
    const bool sideBySide = o.top() <= r.bottom() && r.top() <= o.bottom();
    if (sideBySide && o.left() > r.right()) room.right = std::min(room.right, o.left() - r.right() - 1 - kClear);
    if (sideBySide && o.right() < r.left()) room.left = std::min(room.left, r.left() - o.right() - 1 - kClear);
    const bool stacked = o.left() <= r.right() && r.left() <= o.right();
    if (stacked && o.top() > r.bottom()) room.below = std::min(room.below, o.top() - r.bottom() - 1 - kClear);
  }
  return {std::max(0, room.left), std::max(0, room.right), std::max(0, room.below)};
}

Qt::Alignment textAlignment(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w)) return l->alignment();
  return qobject_cast<const QPushButton*>(&w) ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The font the control was given, before any shrinking to fit.
constexpr const char* kOwnFont = "lqOwnFont";
// The share of their own sizes the window's texts are drawn at now, on the window's frame.
constexpr const char* kTextShare = "lqTextShare";
// Whether some text of the window is still cut at that share, drawn as small as it may be.
constexpr const char* kTextsCut = "lqTextsCut";

double sizeIn(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); }

// The least share of its own size a text may be drawn at: two thirds, and never below what reads
// on a screen, 8 points.
double leastShare(const QFont& own) {
  constexpr double kReadablePoints = 8;
  const double points = QFontInfo(own).pointSizeF();
  if (!(points > 0)) return 2.0 / 3;
  return std::min(1.0, std::max(2.0 / 3, kReadablePoints / points));
}

// Draws the control's text at the share of its own size (whole, at 1).
void drawAtShare(QWidget& w, const QFont& own, double share) {
  if (share >= 1) {
    if (!w.property(kOwnFont).isValid()) return;
    w.setFont(own);
    w.setProperty(kOwnFont, QVariant());
    return;
  }
  QFont smaller = own;
  if (own.pointSizeF() > 0)
    smaller.setPointSizeF(own.pointSizeF() * share);
  else
    smaller.setPixelSize(std::max(1, static_cast<int>(own.pixelSize() * share)));
  w.setFont(smaller);
  w.setProperty(kOwnFont, own);
}

// Widens the control, or for a multi-line text lengthens it, into the free room beside it, towards
// the side its text runs to so it stays in line with its column; a centred text both ways, and a
// pop-up menu then the other way too. A pop-up menu too long for the room on both sides keeps its
// width: its list shows every row whole.
void growIntoRoom(Control& c, const std::optional<QSize>& needs) {
  QWidget& w = *c.widget();
  if (!needs || (needs->width() <= w.width() && needs->height() <= w.height())) return;
  QRect r = w.geometry();
  const Room room = roomAround(c.host(), c, r);
  const int wider = std::max(0, needs->width() - r.width()), taller = std::max(0, needs->height() - r.height());
  if (qobject_cast<const QComboBox*>(&w) && wider > room.left + room.right) return;
  const Qt::Alignment align = textAlignment(w);
  int toLeft = 0, toRight = 0;
  if (align & Qt::AlignHCenter) {
    toLeft = std::min(wider / 2, room.left);
    toRight = std::min(wider - toLeft, room.right);
    toLeft = std::min(wider - toRight, room.left);
  } else if (align & Qt::AlignRight) {
    toLeft = std::min(wider, room.left);
  } else {
    toRight = std::min(wider, room.right);
  }
  // A pop-up menu's rows other than the one it shows are never cut as texts are: it takes the room on
  // its other side too where its own is not enough, rather than show them whole only in its list.
  if (qobject_cast<const QComboBox*>(&w)) toLeft = std::min(wider - toRight, room.left);  // aligned left
  r.adjust(-toLeft, 0, toRight, std::min(taller, room.below));
  w.setGeometry(r);
}

// What still does not fit at the window's size goes out of line, into the room on the other side:
// whether the control showed its text whole already, with nothing to grow.
bool growOutOfLine(Control& c) {
  QWidget& w = *c.widget();
  if (showsWhole(w)) return true;
  if (qobject_cast<const QComboBox*>(&w)) return false;
  QRect r = w.geometry();
  const Room room = roomAround(c.host(), c, r);
  const int lacking = std::max(0, neededTextSize(w)->width() - r.width());
  const Qt::Alignment align = textAlignment(w);
  if (align & Qt::AlignRight)
    r.setRight(r.right() + std::min(lacking, room.right));
  else if (!(align & Qt::AlignHCenter))
    r.setLeft(r.left() - std::min(lacking, room.left));
  w.setGeometry(r);
  return false;
}

// The largest share of its own size, in half units and no less than the least share, at which the
// control shows its text whole; the least share where none does. A fifth smaller is tried on the way,
// as the least a window's texts are drawn at before it scrolls.
double largestShareShownWhole(QWidget& w, const QFont& own) {
  const double size = sizeIn(own), least = leastShare(own);
  bool fifthTried = false;
  for (double s = size - 0.5; s / size >= least; s -= 0.5) {
    if (!fifthTried && s / size < kLeastShare) {
      fifthTried = true;
      drawAtShare(w, own, kLeastShare);
      if (showsWhole(w)) return kLeastShare;
    }
    drawAtShare(w, own, s / size);
    if (showsWhole(w)) return s / size;
  }
  return least;
}

}  // namespace

double textShare(const ControlHost& win) {
  const QVariant share = win.content()->property(kTextShare);
  return share.isValid() ? share.toDouble() : 1;
}

bool textsCut(const ControlHost& win) { return win.content()->property(kTextsCut).toBool(); }

QFont ownFont(const QWidget& w) {
  const QVariant own = w.property(kOwnFont);
  return own.isValid() ? own.value<QFont>() : w.font();
}

std::optional<QSize> neededTextSize(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w)) return labelNeeds(*l);
  if (auto* b = qobject_cast<const QPushButton*>(&w)) return buttonNeeds(*b);
  if (auto* b = qobject_cast<const QCheckBox*>(&w)) return indicatorNeeds(*b, QStyle::CT_CheckBox);
  if (auto* b = qobject_cast<const QRadioButton*>(&w)) return indicatorNeeds(*b, QStyle::CT_RadioButton);
  // A combo box's rows are the user's own texts, which its list shows whole; one typed into scrolls
  // its text as a field does, and needs its font's height.
  if (auto* c = qobject_cast<const QComboBox*>(&w)) {
    if (!c->isEditable()) return popupNeeds(*c);
    return QSize(0, c->fontMetrics().height() + 2 * c->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, c));
  }
  if (auto* e = qobject_cast<const QLineEdit*>(&w)) return fieldNeeds(*e);
  // A text area scrolls its lines: it needs no more room, but is drawn at the window's size.
  if (qobject_cast<const QPlainTextEdit*>(&w)) return QSize(0, 0);
  return std::nullopt;
}

void fitTexts(ControlHost& win) {
  // Each text first takes the room beside it at its own size. Most fit as laid out, measured once.
  std::vector<Control*> shown, cut;
  for (Control* c : win.controls()) {
    QWidget& w = *c->widget();
    std::optional<QSize> needs = neededTextSize(w);
    if (!needs) continue;
    shown.push_back(c);
    if (w.property(kOwnFont).isValid()) {
      drawAtShare(w, ownFont(w), 1);
      needs = neededTextSize(w);
    }
    if (needs->width() <= w.width() && needs->height() <= w.height()) continue;
    growIntoRoom(*c, needs);
    if (!showsWhole(w)) cut.push_back(c);
  }
  // Where that is not enough, every text of the window is drawn smaller together, by the one share
  // at which all of them show whole, so the window reads at one size. A text drawn smaller only
  // needs less room, so those that showed whole still do.
  double share = 1;
  for (Control* c : cut) {
    QWidget& w = *c->widget();
    const QFont own = ownFont(w);
    share = std::min(share, largestShareShownWhole(w, own));
    drawAtShare(w, own, 1);
  }
  if (share < 1)
    for (Control* c : shown) {
      QWidget& w = *c->widget();
      const QFont own = ownFont(w);
      drawAtShare(w, own, std::max(share, leastShare(own)));
    }
  bool anyCut = false;
  for (Control* c : cut)
    if (!growOutOfLine(*c) && !anyCut) anyCut = !showsWhole(*c->widget());
  win.content()->setProperty(kTextShare, share);
  win.content()->setProperty(kTextsCut, anyCut);
}

std::vector<RoomLacking> roomLackingAt(ControlHost& win, double share) {
  std::vector<RoomLacking> out;
  for (Control* c : win.controls()) {
    QWidget& w = *c->widget();
    if (!neededTextSize(w)) continue;
    const QFont own = ownFont(w), drawn = w.font();
    const bool smaller = w.property(kOwnFont).isValid();
    drawAtShare(w, own, std::max(share, leastShare(own)));
    if (!growOutOfLine(*c) && !showsWhole(w)) {
      // A pop-up menu needs room for the row it shows; its list shows every row whole.
      const auto* popup = qobject_cast<const QComboBox*>(&w);
      const QSize needs = popup && !popup->isEditable() ? popupNeeds(*popup, true) : *neededTextSize(w);
      out.push_back({c, std::max(0, needs.width() - w.width()), std::max(0, needs.height() - w.height())});
    }
    w.setFont(drawn);
    w.setProperty(kOwnFont, smaller ? QVariant(own) : QVariant());
  }
  return out;
}

void fitText(Control& c) {
  // At the size the window's texts are drawn at now; the whole window again only where that no
  // longer shows this text whole.
  QWidget& w = *c.widget();
  if (!neededTextSize(w)) return;
  const QFont own = ownFont(w);
  const double share = textShare(c.host());
  drawAtShare(w, own, share < 1 ? std::max(share, leastShare(own)) : 1);
  growIntoRoom(c, neededTextSize(w));
  if (!showsWhole(w)) fitTexts(c.host());
}

}  // namespace pf::detail
