/*
 * Runs a one-line field by filtering its keys and keeping its input rules. A key press goes
 * through LineEdit::event, which may swap the decimal key, then offers it to KeyDown, diverts a
 * paste and refuses fractions, before QLineEdit gets what is left. Each rule setter stores its
 * value and hands the whole set over again through updateValidator, so their order does not
 * matter. Changes of the text come back through textChanged, which refits a caption and then fires
 * TextChange.
 */
#include "platform/TextField.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "platform/Dialogs.h"
#include "platform/NumberLocale.h"
#include "platform/QtSupport.h"
#include "platform/RulesValidator.h"
#include "platform/TextFit.h"
#include "platform/TextRules.h"

namespace pf {

namespace {

bool digitKey(const QKeyEvent& e) {
  // Goes by the text the key types, not its key code, so a digit typed with Shift counts too.
  const QString t = e.text();
  return t.size() == 1 && t[0] >= '0' && t[0] <= '9';
}

class LineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  void forgetFraction() { droppingFraction_ = false; }

 protected:
  bool event(QEvent* e) override {
    // Tab and Shift-Tab never reach keyPressEvent, so KeyDown sees every key here.
    if (e->type() == QEvent::KeyPress) {
      // The cast holds because TextField's constructor is what creates a LineEdit. Where f is
      // null, the key goes straight to QLineEdit.
      auto* f = static_cast<TextField*>(detail::controlOf(this));
      auto* press = static_cast<QKeyEvent*>(e);
      if (f && f->figure()) {
        if (std::unique_ptr<QKeyEvent> separator = detail::localeDecimalKey(*press, f->recordText())) {
          // The same key typing the locale's separator, seen as that by KeyDown and the field alike.
          const bool handled = event(separator.get());
          // Qt reads the accepted flag of the event it sent, so the replacement's answer is copied
          // back to it.
          e->setAccepted(separator->isAccepted());
          return handled;
        }
      }
      // A key consumed here goes no further: it neither pastes nor ends a refused fraction.
      if (f && f->KeyDown) {
        std::string key = keyText(*press);
        if (!key.empty() && guardedResult([&] { return f->KeyDown(key); }, true)) {
          e->accept();
          return true;
        }
      }
      if (f && press->matches(QKeySequence::Paste)) {
        forgetFraction();
        pasteAsTyped(*f);
        e->accept();
        return true;
      }
      // refusesFraction also changes its flag, so it must be asked last, and just for whole-number
      // fields.
      if (f && f->wholeNumberField() && refusesFraction(*press)) {
        beep();
        detail::showNotice(this, wholeNumberNotice(detail::fieldName(this)));
        e->accept();
        return true;
      }
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::MouseButtonPress) {
      forgetFraction();
    }
    return QLineEdit::event(e);
  }

 private:
  // A whole number has no fraction: a decimal point typed into one is refused, and so are the
  // digits that follow it, until another key, so that 12.5 never becomes 125.
  bool refusesFraction(const QKeyEvent& e) {
    if (detail::decimalPointKey(e)) {
      droppingFraction_ = true;
      return true;
    }
    // Typing 12.57 leaves 12: the point sets the flag, and 5 and 7 both stop here without clearing
    // it. After a Backspace digits are let through again.
    if (droppingFraction_ && digitKey(e)) return true;
    // Shift (which the top row's digits take on a French keyboard), AltGr, Ctrl and the locks end
    // nothing: the digits after them are still the fraction's.
    if (detail::modifierKey(e)) return false;
    droppingFraction_ = false;
    return false;
  }

  bool droppingFraction_ = false;
};

QLineEdit* edit(const Control& c) { return static_cast<QLineEdit*>(c.widget()); }

}  // namespace

void pasteAsTyped(TextField& f) { detail::pasteAsKeys(edit(f), QGuiApplication::clipboard()->text()); }

TextField::TextField(ControlHost& window, int left, int top, int width, int height)
    : Control(window, new LineEdit(window.content())) {
  setBounds(left, top, width, height);
  QObject::connect(edit(*this), &QLineEdit::textChanged, [this] {
    // fitText may resize the window's other texts too. It runs before TextChange, so a handler
    // finds the caption already fitted.
    if (caption() && host().visible()) detail::fitText(*this);
    fire(TextChange);
  });
}

std::string TextField::text() const { return ss(edit(*this)->text()); }
void TextField::setText(const std::string& text) {
  auto* e = static_cast<LineEdit*>(edit(*this));
  // Otherwise a digit typed into the new text could still be refused as part of the old one's
  // fraction.
  e->forgetFraction();
  detail::setProgramText(e, [&] { e->setText(qs(text)); });
}

void TextField::setLimitText(int characters) {
  // A negative limit becomes 0, which means no limit.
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

void TextField::setFigure(std::optional<lq::FigureRules> rules, bool judged) {
  figure_ = rules;
  figureJudged_ = judged;
  updateValidator();
}

bool TextField::wholeNumberField() const { return detail::wholeNumberField(mask_, figure_, recordText_); }

void TextField::updateValidator() {
  const bool digits = wholeNumberField();
  // An unjudged figure passes no figure rules, yet in record text it is still marked as a figure.
  detail::applyTextRules(edit(*this),
                         {limit_, mask_, recordText_, figureJudged_ ? figure_ : std::optional<lq::FigureRules>(),
                          recordText_ && figure_.has_value(), digits});
}

Align TextField::alignment() const { return fromQt(edit(*this)->alignment()); }
void TextField::setAlignment(Align a) { edit(*this)->setAlignment(toQt(a, Qt::AlignVCenter)); }

bool TextField::readOnly() const { return edit(*this)->isReadOnly(); }
void TextField::setReadOnly(bool on) { edit(*this)->setReadOnly(on); }

bool TextField::caption() const { return captionField(); }
void TextField::setCaption(bool on) {
  setCaptionField(on);
  // fieldNeeds asks for a width only where this property is true, so it must be set before fitText
  // measures.
  edit(*this)->setProperty(detail::kCaptionField, on);
  if (host().visible()) detail::fitText(*this);
}

int TextField::selStart() const {
  QLineEdit* e = edit(*this);
  // The cursor may stand at either end of a selection: with "bcd" selected in "abcde" it is at 1
  // or 4, but the start is 1 both ways.
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int TextField::selLength() const { return edit(*this)->selectionLength(); }

void TextField::setSelStart(int pos) {
  QLineEdit* e = edit(*this);
  // This drops the selection, so to select a range call setSelStart first, then setSelLength.
  e->deselect();
  e->setCursorPosition(std::clamp(pos, 0, static_cast<int>(e->text().size())));
}

void TextField::setSelLength(int length) {
  QLineEdit* e = edit(*this);
  int start = selStart();
  // The length is cut to what follows the start: in "abcde" from 3, a length of 10 selects 2, and
  // a negative one selects nothing.
  int len = std::clamp(length, 0, static_cast<int>(e->text().size()) - start);
  if (len == 0)
    e->setCursorPosition(start);
  else
    e->setSelection(start, len);
}

std::string TextField::selText() const { return ss(edit(*this)->selectedText()); }
void TextField::selectAll() { edit(*this)->selectAll(); }

}  // namespace pf
