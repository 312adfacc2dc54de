#include "platform/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "platform/Control.h"

namespace pf::detail {

namespace {

QSize labelNeeds(const QLabel& l) {
  const QRect inside = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
  const QRect laid = l.fontMetrics().boundingRect(
      QRect(0, 0, inside.width(), 1 << 20),
      int(l.alignment()) | (l.wordWrap() ? Qt::TextWordWrap : 0) | (l.buddy() ? Qt::TextShowMnemonic : 0), l.text());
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

// A pop-up menu shows its chosen row beside its arrow, a pixel clear at either end of the field.
QSize popupNeeds(const QComboBox& c) {
  QStyleOptionComboBox opt;
  opt.initFrom(&c);
  opt.frame = c.hasFrame();
  const QRect field = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c);
  int widest = 0;
  for (int i = 0; i < c.count(); ++i) widest = std::max(widest, c.fontMetrics().horizontalAdvance(c.itemText(i)));
  return {widest + c.width() - field.width() + 2, 0};
}

bool fits(const QWidget& w) {
  const std::optional<QSize> needs = neededTextSize(w);
  return !needs || (needs->width() <= w.width() && needs->height() <= w.height());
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

}  // namespace

std::optional<QSize> neededTextSize(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w)) return labelNeeds(*l);
  if (auto* b = qobject_cast<const QPushButton*>(&w)) return buttonNeeds(*b);
  if (auto* b = qobject_cast<const QCheckBox*>(&w)) return indicatorNeeds(*b, QStyle::CT_CheckBox);
  if (auto* b = qobject_cast<const QRadioButton*>(&w)) return indicatorNeeds(*b, QStyle::CT_RadioButton);
  // A combo box's rows are the user's own texts, which its list shows whole.
  if (auto* c = qobject_cast<const QComboBox*>(&w); c && !c->isEditable()) return popupNeeds(*c);
  return std::nullopt;
}

void fitText(Control& c) {
  QWidget& w = *c.widget();
  if (const QVariant own = w.property(kOwnFont); own.isValid()) {
    w.setFont(own.value<QFont>());  // its own size again, the text may have become shorter
    w.setProperty(kOwnFont, QVariant());
  }
  std::optional<QSize> needs = neededTextSize(w);
  if (!needs || fits(w)) return;
  QRect r = w.geometry();
  const Room room = roomAround(c.host(), c, r);
  const int wider = std::max(0, needs->width() - r.width()), taller = std::max(0, needs->height() - r.height());
  // A pop-up menu too long for the room keeps its width: it shows the chosen row cut short, and
  // its list shows every row whole.
  if (qobject_cast<const QComboBox*>(&w) && wider > room.left + room.right) return;
  // Towards the side the text runs to, so it stays in line with its column; a centred text both ways.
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
  r.adjust(-toLeft, 0, toRight, std::min(taller, room.below));
  w.setGeometry(r);
  if (fits(w)) return;
  // Still short of room: the text is drawn smaller, down to two thirds of its size.
  const QFont own = w.font();
  QFont smaller = own;
  const double size = own.pointSizeF() > 0 ? own.pointSizeF() : own.pixelSize();
  for (double s = size - 0.5; s >= size * 2 / 3 && !fits(w); s -= 0.5) {
    if (own.pointSizeF() > 0)
      smaller.setPointSizeF(s);
    else
      smaller.setPixelSize(static_cast<int>(s));
    w.setFont(smaller);
  }
  if (w.font() != own) w.setProperty(kOwnFont, own);
  if (fits(w)) return;
  // And only then out of line, into the room on the other side.
  needs = neededTextSize(w);
  const int lacking = std::max(0, needs->width() - r.width());
  if (align & Qt::AlignRight)
    r.setRight(r.right() + std::min(lacking, room.right));
  else if (!(align & Qt::AlignHCenter))
    r.setLeft(r.left() - std::min(lacking, room.left));
  w.setGeometry(r);
}

void fitTexts(ControlHost& w) {
  for (Control* c : w.controls())
    if (neededTextSize(*c->widget())) fitText(*c);
}

}  // namespace pf::detail
