#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/QtSupport.h"
#include "platform/TestMode.h"
#include "platform/TextRules.h"

namespace pf::detail {

namespace {

class Notice;
// The note last shown. A plain pointer its note clears as it goes: a QPointer would still hand it
// out while the window's teardown sends the dying label's own events through the watch below.
Notice* shown = nullptr;

// The one note showing, in a label of its window that takes no click.
class Notice : public QLabel {
 public:
  ~Notice() override {
    if (shown == this) shown = nullptr;
  }
  explicit Notice(QWidget* window) : QLabel(window) {
    setObjectName("lqNotice");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setMargin(4);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
  }
  void showBeside(QWidget* owner, const QString& text, const QRect& part) {
    owner_ = owner;
    setText(text);
    place(owner, part);
    raise();
    show();
    timer_.start(10000);
  }
  QWidget* owner() const { return owner_; }

 private:
  // Below the owner, above it, right or left of it, at a few widths: the first place that covers no
  // control; a place that covers a caption only if there is none; below it otherwise.
  void place(QWidget* owner, const QRect& part) {
    QWidget* window = parentWidget();
    // Beside the piece of the owner it is about, which may lie over the rest of the owner.
    const QRect field = part.isNull() ? QRect(owner->mapTo(window, QPoint(0, 0)), owner->size())
                                      : QRect(owner->mapTo(window, part.topLeft()), part.size());
    std::vector<QRect> controls{field}, captions;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w == this || !w->isVisibleTo(window) || w->isAncestorOf(owner)) continue;
      if (!part.isNull() && (w == owner || owner->isAncestorOf(w))) continue;
      const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
      if (w == owner || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
          qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
          qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        controls.push_back(r);
      else if (qobject_cast<QLabel*>(w))
        captions.push_back(r);
    }
    const auto covers = [](const std::vector<QRect>& rects, const QRect& r) {
      return std::any_of(rects.begin(), rects.end(), [&r](const QRect& c) { return c.intersects(r); });
    };
    const int room = std::max(60, window->width() - 8);
    // The place chosen, at the width its height was worked out for.
    const auto settle = [this](const QRect& r) {
      setFixedWidth(r.width());
      setGeometry(r);
    };
    QRect best, clear;
    for (int width : {std::min(360, room), std::min(260, room), std::min(180, room)}) {
      setFixedWidth(width);
      const int height = neededHeight(width);
      const QPoint places[] = {{field.left(), field.bottom() + 3},
                               {field.left(), field.top() - height - 3},
                               {field.right() + 5, field.top()},
                               {field.left() - width - 5, field.top()}};
      for (QPoint at : places) {
        at.setX(std::clamp(at.x(), 4, std::max(4, window->width() - width - 4)));
        at.setY(std::clamp(at.y(), 4, std::max(4, window->height() - height - 4)));
        const QRect r(at, QSize(width, height));
        if (best.isNull()) best = r;
        if (covers(controls, r)) continue;
        if (!covers(captions, r)) return settle(r);
        if (clear.isNull()) clear = r;
      }
    }
    settle(clear.isNull() ? best : clear);
  }

  // The height the whole text takes wrapped in width, in the font the note shows it in (the window's,
  // which a label only takes once polished).
  int neededHeight(int width) {
    ensurePolished();
    return heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  }

  QPointer<QWidget> owner_;
  QTimer timer_;
};

// Takes the note away when a key goes to another widget, or its window closes or hides.
class NoticeWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (shown && shown->isVisible() && o->isWidgetType()) {
      const QEvent::Type t = e->type();
      auto* w = static_cast<QWidget*>(o);
      if ((t == QEvent::KeyPress && w != shown->owner() && w->window() == shown->window()) ||
          ((t == QEvent::Close || t == QEvent::Hide) && w == shown->window()))
        shown->hide();
    }
    return false;
  }
};

}  // namespace

void showNotice(QWidget* beside, const std::string& text, const QRect& part) {
  if (test::active()) test::log("Notice: " + text);
  QWidget* window = beside->window();
  static NoticeWatch* watch = nullptr;
  if (!watch) {
    watch = new NoticeWatch(qApp);
    qApp->installEventFilter(watch);
  }
  if (shown && shown->parentWidget() != window) shown->hide();
  Notice* note = window->findChild<Notice*>("lqNotice", Qt::FindDirectChildrenOnly);
  if (!note) note = new Notice(window);
  shown = note;
  note->showBeside(beside, qs(text), part);
}

std::string shownNotice(QWidget* window) {
  Notice* note = window->findChild<Notice*>("lqNotice", Qt::FindDirectChildrenOnly);
  return note && note->isVisible() ? ss(note->text()) : std::string();
}

}  // namespace pf::detail
