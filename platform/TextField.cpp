#include "platform/TextField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "platform/QtSupport.h"
#include "platform/TextRules.h"
#include "platform/Window.h"

namespace pf {

namespace {

QString placeClass(QChar m) {
  switch (m.unicode()) {
    case '#':
    case '9':
    case '0': return "[0-9]";
    case 'A':
    case 'a': return "[\\p{L}\\p{N}]";
    case 'L':
    case '?': return "\\p{L}";
    case '&':
    case 'C': return ".";
    default: return QRegularExpression::escape(QString(m));
  }
}

// A mask of digit places, around one "." or none.
bool numericMask(const QString& mask) {
  static const QRegularExpression numeric("^[#90]*(\\.[#90]*)?$");
  return numeric.match(mask).hasMatch();
}

QString maskPattern(const QString& mask) {
  if (numericMask(mask)) {
    int dot = mask.indexOf('.');
    int before = dot < 0 ? mask.size() : dot;
    QString p = QString("[0-9]{0,%1}").arg(before);
    if (dot >= 0) p += QString("(?:\\.[0-9]{0,%1})?").arg(mask.size() - dot - 1);
    return p;
  }
  // Place by place; any prefix of a full entry fits.
  QString p;
  for (int i = mask.size() - 1; i >= 0; --i) p = "(?:" + placeClass(mask[i]) + p + ")?";
  return p;
}

// The keypad's decimal key as the keyboard layout reports it: Qt's period or comma key with the
// keypad modifier, typing "." or "," as the layout says.
bool keypadDecimalKey(const QKeyEvent& e) {
  return (e.modifiers() & Qt::KeypadModifier) && (e.key() == Qt::Key_Period || e.key() == Qt::Key_Comma);
}

class LineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  bool event(QEvent* e) override {
    // Tab and Shift-Tab never reach keyPressEvent, so KeyDown sees every key here.
    if (e->type() == QEvent::KeyPress) {
      auto* f = static_cast<TextField*>(detail::controlOf(this));
      auto* press = static_cast<QKeyEvent*>(e);
      if (keypadDecimalKey(*press) && press->text() != "." && f && f->decimalField()) {
        // The same key typing the point, seen as that by KeyDown and the field alike.
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, press->modifiers(), press->nativeScanCode(),
                        press->nativeVirtualKey(), press->nativeModifiers(), ".", press->isAutoRepeat(),
                        press->count());
        const bool handled = event(&point);
        e->setAccepted(point.isAccepted());
        return handled;
      }
      if (f && f->KeyDown) {
        std::string key = keyText(*press);
        if (!key.empty() && guardedResult([&] { return f->KeyDown(key); }, true)) {
          e->accept();
          return true;
        }
      }
    }
    return QLineEdit::event(e);
  }
};

QLineEdit* edit(const Control& c) { return static_cast<QLineEdit*>(c.widget()); }

}  // namespace

bool fitsMask(const std::string& text, const std::string& mask, int limit) {
  QString t = qs(text);
  if (limit > 0 && t.size() > limit) return false;
  if (mask.empty()) return true;
  QRegularExpression re(QRegularExpression::anchoredPattern(maskPattern(qs(mask))));
  return re.match(t).hasMatch();
}

TextField::TextField(Window& window, int left, int top, int width, int height)
    : Control(window, new LineEdit(window.content())) {
  setBounds(left, top, width, height);
  QObject::connect(edit(*this), &QLineEdit::textChanged, [this] { fire(TextChange); });
}

std::string TextField::text() const { return ss(edit(*this)->text()); }
void TextField::setText(const std::string& text) {
  QLineEdit* e = edit(*this);
  detail::setProgramText(e, [&] { e->setText(qs(text)); });
}

void TextField::setLimitText(int characters) {
  limit_ = characters < 0 ? 0 : characters;
  updateValidator();
}

void TextField::setMask(const std::string& mask) {
  mask_ = mask;
  updateValidator();
}

void TextField::setRecordText(bool on) {
  recordText_ = on;
  updateValidator();
}

bool TextField::decimalField() const {
  const QString mask = qs(mask_);
  return decimal_ || (numericMask(mask) && mask.contains('.'));
}

void TextField::updateValidator() { detail::applyTextRules(edit(*this), {limit_, mask_, recordText_}); }

Align TextField::alignment() const { return fromQt(edit(*this)->alignment()); }
void TextField::setAlignment(Align a) { edit(*this)->setAlignment(toQt(a, Qt::AlignVCenter)); }

bool TextField::readOnly() const { return edit(*this)->isReadOnly(); }
void TextField::setReadOnly(bool on) { edit(*this)->setReadOnly(on); }

int TextField::selStart() const {
  QLineEdit* e = edit(*this);
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int TextField::selLength() const { return edit(*this)->selectionLength(); }

void TextField::setSelStart(int pos) {
  QLineEdit* e = edit(*this);
  e->deselect();
  e->setCursorPosition(std::clamp(pos, 0, static_cast<int>(e->text().size())));
}

void TextField::setSelLength(int length) {
  QLineEdit* e = edit(*this);
  int start = selStart();
  int len = std::clamp(length, 0, static_cast<int>(e->text().size()) - start);
  if (len == 0)
    e->setCursorPosition(start);
  else
    e->setSelection(start, len);
}

std::string TextField::selText() const { return ss(edit(*this)->selectedText()); }
void TextField::selectAll() { edit(*this)->selectAll(); }

}  // namespace pf
