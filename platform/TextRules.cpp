#include "platform/TextRules.h"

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
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/MacRoman.h"
#include "platform/Dialogs.h"
#include "platform/NumberLocale.h"
#include "platform/QtSupport.h"
#include "platform/TestMode.h"
#include "platform/TextField.h"

namespace pf {

namespace {

class RulesValidator : public QValidator {
 public:
  RulesValidator(QLineEdit* edit, detail::TextRules rules) : QValidator(edit), rules_(std::move(rules)) {
    // Qt puts the text back after a refused change only while the text shown fits the rules. Text
    // the program set that does not fit is kept, and so are the user's changes to it until it fits
    // again: there is nothing refused to be heard then, nor while the program sets a text.
    shownFits_ = fits(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { shownFits_ = fits(t); });
    QObject::connect(edit, &QLineEdit::inputRejected, this, [this] {
      if (shownFits_ && !programText_) beep();
    });
  }

  State validate(QString& input, int& pos) const override {
    if (programText_) {  // judged, so Qt knows whether it fits, but kept as given
      QString kept = input;
      int at = pos;
      return judge(kept, at);
    }
    return judge(input, pos);
  }

  void setProgramText(bool on) { programText_ = on; }

 private:
  State judge(QString& input, int& pos) const {
    if (rules_.recordText) {
      const int head = static_cast<int>(detail::recordForm(input.left(pos)).size());
      input = detail::recordForm(input);
      pos = std::min(head, static_cast<int>(input.size()));
      if (!lq::macRomanHolds(ss(input))) return Invalid;
    }
    return fitsMask(ss(input), rules_.mask, rules_.limit) ? Acceptable : Invalid;
  }

  bool fits(QString text) const {
    int pos = 0;
    return judge(text, pos) != Invalid;
  }

  detail::TextRules rules_;
  bool shownFits_ = true;
  bool programText_ = false;
};

}  // namespace

namespace detail {

QString recordForm(const QString& text) {
  return qs(lq::oneLineText(ss(text))).normalized(QString::NormalizationForm_C);
}

void setProgramText(QLineEdit* edit, const std::function<void()>& set) {
  // The validator is the editor's own child, set by applyTextRules.
  auto* rules = dynamic_cast<RulesValidator*>(const_cast<QValidator*>(edit->validator()));
  if (rules) rules->setProgramText(true);
  set();
  if (rules) rules->setProgramText(false);
}

bool numericMask(const QString& mask) {
  static const QRegularExpression numeric("^[#90]*(\\.[#90]*)?$");
  return numeric.match(mask).hasMatch();
}

bool decimalMask(const std::string& mask) { return numericMask(qs(mask)) && qs(mask).contains('.'); }

bool wholeNumberMask(const std::string& mask) {
  return !mask.empty() && numericMask(qs(mask)) && !qs(mask).contains('.');
}

bool decimalPointKey(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;  // a shortcut
  // The keypad's key is Qt's period or comma key with the keypad modifier, typing "." or "," as
  // the layout says.
  if (e.modifiers() & Qt::KeypadModifier) return e.key() == Qt::Key_Period || e.key() == Qt::Key_Comma;
  const QString t = e.text();
  return !t.isEmpty() && (t == "." || t == qs(numberSeparators().decimal));
}

std::unique_ptr<QKeyEvent> pointKey(const QKeyEvent& e) {
  if (!decimalPointKey(e) || e.text() == ".") return nullptr;
  return std::make_unique<QKeyEvent>(e.type(), Qt::Key_Period, e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(),
                                     e.nativeModifiers(), ".", e.isAutoRepeat(), e.count());
}

bool modifierKey(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:  // ISO_Level3_Shift on X
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
  }
}

PasteReading readPaste(const QString& pasted, bool decimalField, bool wholeNumberField) {
  PasteReading p;
  p.text = pasted;
  const lq::NumberSeparators seps = numberSeparators();
  if (decimalField) {
    const lq::AmountReading r = lq::readAmount(ss(pasted), seps);
    using Flaw = lq::AmountReading::Flaw;
    if (r.kind == lq::AmountReading::Kind::Amount) {
      p.text = qs(r.plain);
    } else if (r.flaw == Flaw::Ambiguous) {
      p = {{}, true, pf::ambiguousPointNotice(seps.decimal)};
    } else if (r.flaw == Flaw::Grouping && !seps.decimalComma() && pasted.contains(',')) {
      p = {{}, true, pf::kThousandsCommaNotice};
    }
    return p;  // anything else is judged by the field as it is
  }
  if (wholeNumberField) {
    // The digits before a decimal separator, which must have only digits after it.
    static const QRegularExpression whole("^\\s*([0-9]*)([.,])([0-9]*)\\s*$");
    const QRegularExpressionMatch m = whole.match(pasted);
    if (m.hasMatch() && (m.captured(2) == "." || m.captured(2) == qs(seps.decimal)) &&
        !(m.captured(1).isEmpty() && m.captured(3).isEmpty()))
      p = {m.captured(1), true, pf::kWholeNumberNotice};
  }
  return p;
}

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
  void showBeside(QWidget* owner, const QString& text) {
    owner_ = owner;
    setText(text);
    place(owner);
    raise();
    show();
    timer_.start(10000);
  }
  QWidget* owner() const { return owner_; }

 private:
  // Below the owner, above it, right or left of it, at a few widths: the first place that covers no
  // control; a place that covers a caption only if there is none; below it otherwise.
  void place(QWidget* owner) {
    QWidget* window = parentWidget();
    const QRect field(owner->mapTo(window, QPoint(0, 0)), owner->size());
    std::vector<QRect> controls, captions;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w == this || !w->isVisibleTo(window) || w->isAncestorOf(owner)) continue;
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
    QRect best, clear;
    for (int width : {std::min(360, room), std::min(260, room), std::min(180, room)}) {
      setFixedWidth(width);
      const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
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
        if (!covers(captions, r)) {
          setGeometry(r);
          return;
        }
        if (clear.isNull()) clear = r;
      }
    }
    setGeometry(clear.isNull() ? best : clear);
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

void showNotice(QWidget* beside, const std::string& text) {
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
  note->showBeside(beside, qs(text));
}

std::string shownNotice(QWidget* window) {
  Notice* note = window->findChild<Notice*>("lqNotice", Qt::FindDirectChildrenOnly);
  return note && note->isVisible() ? ss(note->text()) : std::string();
}

void applyTextRules(QLineEdit* edit, const TextRules& rules) {
  const QValidator* old = edit->validator();
  const bool any = rules.limit > 0 || !rules.mask.empty() || rules.recordText;
  edit->setValidator(any ? new RulesValidator(edit, rules) : nullptr);
  delete old;
}

}  // namespace detail

}  // namespace pf
