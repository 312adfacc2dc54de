/*
 * Judges text against masks and length limits, and sorts out keys typed into figure fields. A mask
 * is turned into a regular expression whose parts may all be missing, so text still being typed
 * fits as well as a finished entry. Masks made of digit places alone take a looser pattern than
 * the rest, and the same test tells whole-number fields apart. The key functions only read the
 * event they are given; a changed key comes back as a new event the caller owns.
 */
#include "platform/TextRules.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <string>

#include "core/MacRoman.h"
#include "platform/NumberLocale.h"
#include "platform/QtSupport.h"

namespace pf {

namespace detail {

// Composing turns "e" followed by a combining acute into the single "é", a character MacRoman has.
QString recordForm(const QString& text) {
  return qs(lq::oneLineText(ss(text))).normalized(QString::NormalizationForm_C);
}

bool numericMask(const QString& mask) {
  // An empty mask matches too, so wholeNumberMask rules it out itself.
  static const QRegularExpression numeric("^[#90]*(\\.[#90]*)?$");
  return numeric.match(mask).hasMatch();
}

bool wholeNumberMask(const std::string& mask) {
  return !mask.empty() && numericMask(qs(mask)) && !qs(mask).contains('.');
}

bool wholeNumberField(const std::string& mask, const std::optional<lq::FigureRules>& figure, bool recordText) {
  return wholeNumberMask(mask) || (figure && figure->kind == lq::FigureKind::Whole && !recordText);
}

bool decimalPointKey(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;  // a shortcut
  // The keypad's key is Qt's period or comma key with the keypad modifier, typing "." or "," as
  // the layout says.
  if (e.modifiers() & Qt::KeypadModifier) return e.key() == Qt::Key_Period || e.key() == Qt::Key_Comma;
  const QString t = e.text();
  return !t.isEmpty() && (t == "." || t == qs(numberSeparators().decimal));
}

std::unique_ptr<QKeyEvent> localeDecimalKey(const QKeyEvent& e, bool recordText) {
  const lq::NumberSeparators locale = numberSeparators();
  const QString separator = qs(recordText ? lq::heldSeparators(locale).decimal : locale.decimal);
  if (!(e.modifiers() & Qt::KeypadModifier) || !decimalPointKey(e) || e.text() == separator) return nullptr;
  // Only the text differs from e. Passed in again, the new event gives nullptr, as it already
  // types the separator.
  return std::make_unique<QKeyEvent>(e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(),
                                     e.nativeModifiers(), separator, e.isAutoRepeat(), e.count());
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

}  // namespace detail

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

// A numeric mask limits only how many digits stand on either side of the point: "##.##" gives up
// to 2 and 2, so "5", ".5" and "12." all fit.
QString maskPattern(const QString& mask) {
  if (detail::numericMask(mask)) {
    int dot = mask.indexOf('.');
    int before = dot < 0 ? mask.size() : dot;
    QString p = QString("[0-9]{0,%1}").arg(before);
    if (dot >= 0) p += QString("(?:\\.[0-9]{0,%1})?").arg(mask.size() - dot - 1);
    return p;
  }
  // Place by place; any prefix of a full entry fits.
  QString p;
  // Built from the last place back, so that a place can be filled only after those before it:
  // "A-#" takes "B" and "B-" but not "-4".
  for (int i = mask.size() - 1; i >= 0; --i) p = "(?:" + placeClass(mask[i]) + p + ")?";
  return p;
}

}  // namespace

bool fitsMask(const std::string& text, const std::string& mask, int limit) {
  QString t = qs(text);
  // Counted in UTF-16 units, so a character beyond the basic plane takes two.
  if (limit > 0 && t.size() > limit) return false;
  if (mask.empty()) return true;
  // Without the anchors the pattern would match an empty stretch of any text.
  QRegularExpression re(QRegularExpression::anchoredPattern(maskPattern(qs(mask))));
  return re.match(t).hasMatch();
}

}  // namespace pf
