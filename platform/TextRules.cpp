#include "platform/TextRules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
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
#include <string>
#include <utility>
#include <vector>

#include "core/MacRoman.h"
#include "platform/Dialogs.h"
#include "platform/NumberLocale.h"
#include "platform/QtSupport.h"
#include "platform/TestMode.h"

namespace pf {

namespace {

class RulesValidator : public QValidator {
 public:
  RulesValidator(QLineEdit* edit, detail::TextRules rules) : QValidator(edit), rules_(std::move(rules)) {
    // Qt puts the text back after a refused change only while the text shown fits the rules. Text
    // the program set that does not fit is kept, and so are the user's changes to it until it fits
    // again: there is nothing refused to be heard then, nor while the program sets a text.
    shown_ = edit->text();
    shownFits_ = fits(shown_);
    QObject::connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& t) {
      const std::string note = std::exchange(keptNote_, {});
      shownFits_ = fits(t);
      shown_ = t;
      if (!note.empty() && !programText_) detail::showNotice(edit, note);
    });
    // A combo box's editor pastes through Qt's own key handling: its paste is typed here instead.
    if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget())) {
      combo_ = edit;
      combo->installEventFilter(this);  // which hands its keys to the editor, past the editor's filters
      edit->installEventFilter(this);
    }
    QObject::connect(edit, &QLineEdit::inputRejected, this, [this, edit] {
      if (!shownFits_ || programText_) return;
      beep();
      // A refusal that can say why does, and a figure's how the user's locale writes one.
      if (!refusedNote_.empty()) detail::showNotice(edit, refusedNote_);
    });
  }

  State validate(QString& input, int& pos) const override {
    if (programText_) {  // judged, so Qt knows whether it fits, but kept as given
      QString kept = input;
      int at = pos;
      return judge(kept, at, shown_).state;
    }
    const Judgement j = judge(input, pos, shown_);
    refusedNote_ = j.state == Invalid ? j.note : std::string();
    keptNote_ = j.state == Invalid ? std::string() : j.note;
    return j.state;
  }

  void setProgramText(bool on) { programText_ = on; }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
      if (combo_ && (o == combo_ || o == combo_->parentWidget()) && !combo_->isReadOnly())
        pasteAsKeys(combo_, QApplication::clipboard()->text());
      return combo_ != nullptr;
    }
    return false;
  }

 private:
  enum class Why { None, Lacked, Length, Mask, Other };
  struct Judgement {
    State state;
    std::string note;  // why the text is no figure: the refusal's, or that of a text kept for its reader
    Why why = Why::None;
    std::string lacked;  // Lacked: the character the record cannot hold
  };

  // The change from before to input. A figure's key is refused only where it puts in a character no
  // figure is written with (lq::couldHoldFigure): any other text may yet be mended by typing around it,
  // so it is kept as typed and judged, and refused with why, where its window reads it. Typing on at
  // its end that first leaves a text no more typing after it makes one figure says why beside it.
  Judgement judge(QString& input, int& pos, const QString& before) const {
    if (rules_.recordText || rules_.figure) {
      const auto form = [this](const QString& t) {
        return rules_.recordText ? detail::recordForm(t) : qs(lq::oneLineText(ss(t)));
      };
      const int head = static_cast<int>(form(input.left(pos)).size());
      input = form(input);
      pos = std::min(head, static_cast<int>(input.size()));
      if (rules_.recordText) {
        if (rules_.figure) heldFigureForm(input);
        if (const std::optional<std::string> lacked = lq::firstMacRomanLacks(ss(input)))
          return {Invalid, lackedNote({*lacked}), Why::Lacked, *lacked};
      }
    }
    std::string note;
    if (rules_.figure) {
      const std::string text = ss(input), was = ss(before);
      const lq::NumberSeparators locale = numberSeparators();
      const lq::FigureRules& figure = *rules_.figure;
      const auto why = [&] { return lq::figureNote(text, lq::readFigure(text, locale, figure), locale, figure); };
      if (!lq::couldHoldFigure(text, locale, figure)) {
        if (lq::couldHoldFigure(was, locale, figure)) return {Invalid, why(), Why::Other, {}};
      } else if (pos == input.size() && !lq::couldBeFigure(text, locale, figure) &&
                 lq::couldBeFigure(was, locale, figure)) {
        note = why();
      }
    }
    if (rules_.limit > 0 && length(input) > static_cast<std::size_t>(rules_.limit))
      return {Invalid, lq::fieldLengthNote(static_cast<std::size_t>(rules_.limit)), Why::Length, {}};
    if (!fitsMask(ss(input), rules_.mask, 0)) return {Invalid, {}, Why::Mask, {}};
    return {Acceptable, note, Why::None, {}};
  }

  // The characters text counts against the limit: a figure's own, without the currency and blanks
  // around it, where the text goes into no record (which holds it whole).
  std::size_t length(const QString& text) const {
    if (rules_.figure && !rules_.recordText) return lq::figureLength(ss(text), numberSeparators(), *rules_.figure);
    return static_cast<std::size_t>(text.size());
  }

  // A figure in record text written with what the record reads it as: the minus sign as the hyphen-minus,
  // the narrow and thin spaces as the no-break space, the digits of other scripts as 0 to 9.
  static void heldFigureForm(QString& text) {
    bool plain = true;
    for (QChar c : text) plain = plain && c.unicode() < 0x80;
    if (plain) return;
    text.replace(QChar(0x2212), QChar('-'));
    for (char16_t narrow : {u'\u202F', u'\u2009', u'\u2007'}) text.replace(QChar(narrow), QChar(0xA0));
    for (QChar& c : text)
      if (c.unicode() >= 0x0660 && c.isDigit() && c.digitValue() >= 0) c = QChar('0' + c.digitValue());
  }

  // Why characters the record cannot hold are refused, each named, and where one is the locale's
  // separator, what to write in its place.
  static std::string lackedNote(const std::vector<std::string>& lacked) {
    std::string names;
    for (std::size_t k = 0; k < lacked.size(); ++k)
      names += (k == 0 ? "" : k + 1 == lacked.size() ? " and " : ", ") + ("\"" + lacked[k] + "\"");
    std::string note = names + " cannot be kept in this document, whose text holds Western European characters only.";
    const lq::NumberSeparators locale = numberSeparators();
    const lq::NumberSeparators held = lq::heldSeparators(locale);
    const auto named = [&](const std::string& c) { return std::find(lacked.begin(), lacked.end(), c) != lacked.end(); };
    if (named(locale.decimal)) note += " Write the decimals with \"" + held.decimal + "\" here.";
    if (named(locale.group)) note += " Group the thousands with \"" + held.group + "\" here, or write none.";
    return note;
  }

 public:
  // The text pasted typed into edit key by key, each judged as its key would be (TextRules.h).
  void pasteAsKeys(QLineEdit* edit, QString clip) const {
    if (rules_.recordText || rules_.figure) clip = qs(lq::oneLineText(ss(clip)));
    if (rules_.figure) clip = clip.trimmed();
    if (rules_.recordText) {  // what a spreadsheet writes in a figure, as the record holds it
      clip.replace(QChar(0x2212), QChar('-'));
      for (char16_t narrow : {u'\u202F', u'\u2009', u'\u2007'}) clip.replace(QChar(narrow), QChar(0xA0));
    }
    const QString original = edit->text();
    QString text = original;
    int pos = edit->cursorPosition();
    if (edit->hasSelectedText()) {
      pos = edit->selectionStart();
      text.remove(pos, edit->selectedText().size());
    }
    const bool whole = detail::wholeNumberMask(rules_.mask);
    const QString decimal = qs(numberSeparators().decimal);
    bool refused = false, dropping = false, fraction = false, tooLong = false;
    std::vector<std::string> lacked;
    std::string otherNote;
    for (qsizetype i = 0; i < clip.size();) {
      const qsizetype n = clip[i].isHighSurrogate() && i + 1 < clip.size() ? 2 : 1;
      const QString key = clip.mid(i, n);
      i += n;
      if (whole) {  // a fraction is left out, the digits after its point too, as typing leaves them
        if (key == "." || key == decimal) {
          refused = dropping = fraction = true;
          continue;
        }
        if (dropping && key.size() == 1 && key[0] >= '0' && key[0] <= '9') continue;
        dropping = false;
      }
      QString candidate = text.left(pos) + key + text.mid(pos);
      int at = pos + static_cast<int>(key.size());
      const Judgement j = judge(candidate, at, text);
      if (j.state != Invalid) {
        text = candidate;
        pos = at;
        continue;
      }
      refused = true;
      // A masked field's digits left out would make another number of the rest ("1e3" is no 13): such a
      // paste is refused whole, as before a key of it could be mended.
      if (j.why == Why::Mask) {
        beep();
        return;
      }
      if (j.why == Why::Lacked) {
        if (std::find(lacked.begin(), lacked.end(), j.lacked) == lacked.end()) lacked.push_back(j.lacked);
      } else if (j.why == Why::Length) {
        tooLong = true;
      } else if (otherNote.empty()) {
        otherNote = j.note;
      }
    }
    if (text != original) {
      edit->selectAll();
      edit->insert(text);
      edit->setCursorPosition(pos);
    }
    if (!refused) return;
    beep();
    std::vector<std::string> notes;
    if (!lacked.empty()) notes.push_back(lackedNote(lacked));
    if (tooLong)
      notes.push_back(lq::fieldLengthNote(static_cast<std::size_t>(rules_.limit)) +
                      " What did not fit of the text pasted is left out.");
    if (fraction) notes.push_back(kWholeNumberNotice);
    if (!otherNote.empty()) notes.push_back(otherNote);
    std::string note;
    for (const std::string& part : notes) note += (note.empty() ? "" : " ") + part;
    if (!note.empty()) detail::showNotice(edit, note);
  }

 private:
  bool fits(QString text) const {
    int pos = 0;
    return judge(text, pos, text).state != Invalid;
  }

  detail::TextRules rules_;
  QString shown_;  // the text the editor shows, before the change being judged
  bool shownFits_ = true;
  bool programText_ = false;
  QLineEdit* combo_ = nullptr;       // the editor, where it is a combo box's
  mutable std::string refusedNote_;  // why the change last refused was refused
  mutable std::string keptNote_;     // why the change last taken is no figure yet, to say once shown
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

std::unique_ptr<QKeyEvent> localeDecimalKey(const QKeyEvent& e, bool recordText) {
  const lq::NumberSeparators locale = numberSeparators();
  const QString separator = qs(recordText ? lq::heldSeparators(locale).decimal : locale.decimal);
  if (!(e.modifiers() & Qt::KeypadModifier) || !decimalPointKey(e) || e.text() == separator) return nullptr;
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

void pasteAsKeys(QLineEdit* edit, const QString& pasted) {
  if (edit->isReadOnly()) return;
  if (const auto* rules = dynamic_cast<const RulesValidator*>(edit->validator()))
    rules->pasteAsKeys(edit, pasted);
  else
    edit->insert(pasted);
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

void applyTextRules(QLineEdit* edit, const TextRules& rules) {
  const QValidator* old = edit->validator();
  const bool any = rules.limit > 0 || !rules.mask.empty() || rules.recordText || rules.figure;
  edit->setValidator(any ? new RulesValidator(edit, rules) : nullptr);
  delete old;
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
  for (int i = mask.size() - 1; i >= 0; --i) p = "(?:" + placeClass(mask[i]) + p + ")?";
  return p;
}

}  // namespace

bool fitsMask(const std::string& text, const std::string& mask, int limit) {
  QString t = qs(text);
  if (limit > 0 && t.size() > limit) return false;
  if (mask.empty()) return true;
  QRegularExpression re(QRegularExpression::anchoredPattern(maskPattern(qs(mask))));
  return re.match(t).hasMatch();
}

}  // namespace pf
