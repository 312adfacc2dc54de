#include "platform/TextRules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <utility>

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

void showNotice(QWidget* beside, const std::string& text) {
  if (test::active()) return test::log("Notice: " + text);
  QToolTip::showText(beside->mapToGlobal(QPoint(0, beside->height())), qs(text), beside);
}

void applyTextRules(QLineEdit* edit, const TextRules& rules) {
  const QValidator* old = edit->validator();
  const bool any = rules.limit > 0 || !rules.mask.empty() || rules.recordText;
  edit->setValidator(any ? new RulesValidator(edit, rules) : nullptr);
  delete old;
}

}  // namespace detail

}  // namespace pf
