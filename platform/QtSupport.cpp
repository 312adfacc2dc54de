#include "platform/QtSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVariant>
#include <QWidget>

#include "core/MacRoman.h"

namespace pf {

QColor colorFromRgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString qs(const std::string& s) {
  if (lq::isValidUtf8(s)) return QString::fromStdString(s);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (std::size_t i = 0; i < s.size();) {
    std::uint32_t cp;
    if (const std::size_t len = lq::decodeUtf8(s, i, cp)) {
      shown.append(s, i, len);
      i += len;
    } else {
      const auto byte = static_cast<unsigned char>(s[i++]);
      shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return QString::fromStdString(shown);
}

std::string keyText(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return: return "\r";
    case Qt::Key_Enter: return "\x03";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return "\t";
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Delete: return "\x7f";
    case Qt::Key_Escape: return "\x1b";
    case Qt::Key_Left: return "\x1c";
    case Qt::Key_Right: return "\x1d";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    case Qt::Key_Home: return "\x01";
    case Qt::Key_End: return "\x04";
    case Qt::Key_PageUp: return "\x0b";
    case Qt::Key_PageDown: return "\x0c";
    default: break;
  }
  if (e.modifiers() & Qt::ControlModifier) {
    if (const char place = digitRowPlace(e)) return std::string(1, place);
  }
  QString t = e.text();
  // With Command (Ctrl) held Qt reports a control character; the key's own letter is meant.
  if ((t.isEmpty() || (t.size() == 1 && t[0].unicode() < 32)) && e.key() >= 0x20 && e.key() < 0x7f) {
    QChar c(e.key());
    t = (e.modifiers() & Qt::ShiftModifier) ? c.toUpper() : c.toLower();
  }
  return t.toStdString();
}

namespace {
// The native key codes of the top row's twelve keys are the X keycodes 10 to 21 under xcb, in the
// evdev and the older xfree86 keycode sets alike, and the same under Wayland, which numbers keys
// as xkb does. Qt gives only the symbol the layout types, and its own shortcut matching tries the
// key's other shift levels only when their modifiers are held, so without the place a French
// keyboard's Ctrl with the "1" key reads as Ctrl+& and matches nothing.
constexpr quint32 kFirstDigitRowCode = 10;
constexpr char kDigitRowPlaces[] = "1234567890-=";
}  // namespace

char digitRowPlace(const QKeyEvent& e) {
  const quint32 code = e.nativeScanCode();
  if (code < kFirstDigitRowCode || code >= kFirstDigitRowCode + sizeof kDigitRowPlaces - 1) return 0;
  if ((e.modifiers() & Qt::KeypadModifier) || (e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9)) return 0;
  return kDigitRowPlaces[code - kFirstDigitRowCode];
}

std::vector<std::string> shortcutNotations(const QKeyEvent& e) {
  const int key = e.key();
  if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift ||
      key == Qt::Key_Meta)
    return {};
  const bool shift = e.modifiers() & Qt::ShiftModifier;
  auto notation = [&e](const QString& k, bool withShift) {
    std::string n = "Cmd+";
    if (e.modifiers() & Qt::AltModifier) n += "Control+";
    if (withShift) n += "Shift+";
    return n + ss(k);
  };
  std::vector<std::string> out;
  if (const char place = digitRowPlace(e)) out.push_back(notation(QString(QChar(place)), shift));
  const QString symbol = QKeySequence(key).toString(QKeySequence::PortableText);
  out.push_back(notation(symbol, shift));
  // Keys beyond the character range (arrows, F keys) and letters take Shift as a modifier of their own.
  const bool typedSymbol = key < 0x10000 && !QChar(static_cast<char16_t>(key)).isLetter();
  if (shift && typedSymbol) out.push_back(notation(symbol, false));
  return out;
}

QString withThisPlatformsKeys(const std::string& caption) {
  QString t = qs(caption);
  t.replace(QChar(0x2318), "Ctrl+");
  t.replace(QChar(0x2325), "Alt+");
  return t;
}

Qt::Alignment toQt(Align a, Qt::Alignment vertical) {
  return (a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft) | vertical;
}

Align fromQt(Qt::Alignment a) {
  if (a & Qt::AlignRight) return Align::Right;
  if (a & Qt::AlignHCenter) return Align::Center;
  return Align::Left;
}

std::string rowText(const QComboBox* c, int index) {
  if (index < 0 || index >= c->count()) return {};
  return c->itemText(index).toStdString();
}

void fitDropDownToRows(QComboBox* c) {
  QAbstractItemView* list = c->view();
  const int scrollBar = c->count() > c->maxVisibleItems() ? c->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar);
}

QString shownRow(const QComboBox& c) {
  QStyleOptionComboBox opt;
  opt.initFrom(&c);
  opt.editable = c.isEditable();
  opt.frame = c.hasFrame();
  const QRect field = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c);
  // The style draws the row a pixel inside the field at either end.
  return c.fontMetrics().elidedText(c.currentText(), Qt::ElideRight, field.width() - 2);
}

namespace detail {

static const char* const kControlProperty = "pfControl";

Control* controlOf(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    QVariant v = w->property(kControlProperty);
    if (v.isValid()) return static_cast<Control*>(v.value<void*>());
  }
  return nullptr;
}

void setControlOf(QWidget* w, Control* c) {
  if (w) w->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(c)));
}

}  // namespace detail
}  // namespace pf
