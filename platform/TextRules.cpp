#include "platform/TextRules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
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
      const bool kept = t == keptFor_;
      const std::string note = kept ? std::exchange(keptNote_, {}) : std::string();
      if (kept && std::exchange(keptBeep_, false) && !programText_) beep();
      shownFits_ = fits(t);
      shown_ = t;
      if (!note.empty() && !programText_) detail::showNotice(edit, note);
    });
    // A combo box's editor pastes through Qt's own key handling: its paste is typed here instead.
    if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget())) {
      combo_ = edit;
      combo->installEventFilter(this);  // which hands its keys to the editor, past the editor's filters
    }
    // The middle click and a drop paste through the same routine as the Paste command.
    edit_ = edit;
    edit->installEventFilter(this);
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
    // Qt may judge the text it takes once more before it shows it: what is to be said of it is kept
    // for that text.
    if (j.state != Invalid && (!j.note.empty() || j.why == Why::Lacked)) {
      keptNote_ = j.note;
      keptBeep_ = j.why == Why::Lacked;
      keptFor_ = input;
    } else if (j.state == Invalid || input != keptFor_) {
      keptNote_.clear();
      keptBeep_ = false;
    }
    return j.state;
  }

  void setProgramText(bool on) { programText_ = on; }

  // Pastes text where the mouse is.
  void pasteAt(QPoint at, const QString& text) {
    edit_->deselect();
    edit_->setCursorPosition(edit_->cursorPositionAt(at));
    pasteAsKeys(edit_, text);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == edit_ && !edit_->isReadOnly()) {
      if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
        if (const QString selection = detail::selectionText(); !selection.isEmpty())
          pasteAt(static_cast<QMouseEvent*>(e)->position().toPoint(), selection);
        return true;
      }
      if (e->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(e);
        if (drop->mimeData()->hasText() && drop->source() != edit_) {
          pasteAt(drop->position().toPoint(), drop->mimeData()->text());
          drop->acceptProposedAction();
          return true;
        }
      }
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
      if (combo_ && (o == combo_ || o == combo_->parentWidget()) && !combo_->isReadOnly())
        pasteAsKeys(combo_, QApplication::clipboard()->text());
      return combo_ != nullptr;
    }
    return false;
  }

 private:
  enum class Why { None, Lacked, Length, Mask };
  struct Judgement {
    State state;
    std::string note;  // why the text is no figure: the refusal's, or that of a text kept for its reader
    Why why = Why::None;
    std::string lacked;  // Lacked: the character the record cannot hold
  };

  // The change from before to input. A figure's key is refused only where the record cannot hold it or
  // it does not fit: any other text is kept as typed and judged, and refused with why, where its window
  // reads it, so no key left out makes another figure of the rest. A change that makes a text no more
  // typing makes one figure says why beside it at once. counted: the length limit is judged too.
  Judgement judge(QString& input, int& pos, const QString& before, bool counted = true) const {
    std::string note;
    bool signLeftOut = false;
    if (rules_.recordText || rules_.figure || rules_.digits) {
      const auto form = [this](const QString& t) {
        QString f = rules_.recordText ? detail::recordForm(t) : qs(lq::oneLineText(ss(t)));
        if (rules_.heldFigure && !plainAscii(f)) f = qs(lq::heldFigureForm(ss(f), numberSeparators()));
        if (rules_.digits && !plainAscii(f)) f = qs(lq::asciiDigits(ss(f)));
        return f;
      };
      const int head = static_cast<int>(form(input.left(pos)).size());
      input = form(input);
      pos = std::min(head, static_cast<int>(input.size()));
      if (rules_.recordText)
        if (const std::optional<std::string> lacked = lq::firstMacRomanLacks(ss(input))) {
          // A currency sign the record cannot hold, typed after a figure, goes whole: the letters of it
          // kept would be blamed where the figure is read ("1 234,56 z" for "zł").
          if (!counted || !withoutSign(input, pos, *lacked))
            return {Invalid, lackedNote({*lacked}), Why::Lacked, *lacked};
          note = lackedNote({*lacked}) + " The currency sign is left out whole.";
          signLeftOut = true;
        }
    }
    if (rules_.figure && note.empty()) {
      const std::string text = ss(input), was = ss(before);
      const lq::NumberSeparators locale = numberSeparators();
      const lq::FigureRules& figure = *rules_.figure;
      if ((pos == input.size() || !lq::couldHoldFigure(text, locale, figure)) &&
          !lq::couldBeFigure(text, locale, figure) && lq::couldBeFigure(was, locale, figure))
        note = lq::figureNote(text, lq::readFigure(text, locale, figure), locale, figure);
    }
    if (counted && rules_.limit > 0 && length(input) > static_cast<std::size_t>(rules_.limit))
      return {Invalid, lq::fieldLengthNote(static_cast<std::size_t>(rules_.limit)), Why::Length, {}};
    if (!fitsMask(ss(input), rules_.mask, 0)) return {Invalid, {}, Why::Mask, {}};
    // A currency sign left out whole is heard as a refused key, though what is left is taken.
    return {Acceptable, note, signLeftOut ? Why::Lacked : Why::None, {}};
  }

  // Takes out of input the currency sign whose last character, just typed before pos, the record cannot
  // hold; false, input as it was, where that character ends no currency sign after a figure.
  bool withoutSign(QString& input, int& pos, const std::string& lacked) const {
    if (!rules_.figure || pos < 2 || ss(input.mid(pos - 1, 1)) != lacked) return false;
    int start = pos - 1;
    while (start > 0 && !input[start - 1].isDigit() && !input[start - 1].isSpace()) --start;
    if (start == 0 || !lq::couldHoldFigure(ss(input.left(pos)), numberSeparators(), *rules_.figure)) return false;
    const QString rest = input.left(start) + input.mid(pos);
    if (lq::firstMacRomanLacks(ss(rest))) return false;
    input = rest;
    pos = start;
    return true;
  }

  static bool plainAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  }

  // The characters text counts against the limit: a figure's own, without the currency and blanks
  // around it, where the text goes into no record (which holds it whole).
  std::size_t length(const QString& text) const {
    if (rules_.figure && !rules_.recordText) return lq::figureLength(ss(text), numberSeparators(), *rules_.figure);
    return static_cast<std::size_t>(text.size());
  }

  // Why characters the record cannot hold are refused, each named, and where one is the locale's
  // separator, what to write in its place.
  static std::string lackedNote(const std::vector<std::string>& lacked) {
    std::string note =
        names(lacked) + " cannot be kept in this document, whose text holds Western European characters only.";
    const lq::NumberSeparators locale = numberSeparators();
    const lq::NumberSeparators held = lq::heldSeparators(locale);
    const auto named = [&](const std::string& c) { return std::find(lacked.begin(), lacked.end(), c) != lacked.end(); };
    if (named(locale.decimal)) note += " Write the decimals with \"" + held.decimal + "\" here.";
    if (named(locale.group)) note += " Group the thousands with \"" + held.group + "\" here, or write none.";
    return note;
  }

 public:
  // The text pasted into edit (TextRules.h): a figure through pasteFigure, other text key by key.
  void pasteAsKeys(QLineEdit* edit, QString clip) const {
    const bool figure = rules_.figure || rules_.heldFigure || rules_.digits;
    if (rules_.recordText || figure) clip = qs(lq::oneLineText(ss(clip)));
    if (figure) clip = clip.trimmed();
    const QString original = edit->text();
    QString text = original;
    int pos = edit->cursorPosition();
    if (edit->hasSelectedText()) {
      pos = edit->selectionStart();
      text.remove(pos, edit->selectedText().size());
    }
    // A text without a digit is no figure (an invoice line's label): what fits of it goes in.
    if (figure && std::any_of(clip.begin(), clip.end(), [](QChar c) { return c.isDigit(); }))
      return pasteFigure(edit, clip, text, pos);
    bool refused = false, tooLong = false;
    std::vector<std::string> lacked;
    for (qsizetype i = 0; i < clip.size();) {
      const qsizetype n = clip[i].isHighSurrogate() && i + 1 < clip.size() ? 2 : 1;
      const QString key = clip.mid(i, n);
      i += n;
      QString candidate = text.left(pos) + key + text.mid(pos);
      int at = pos + static_cast<int>(key.size());
      const Judgement j = judge(candidate, at, text);
      if (j.state != Invalid) {
        text = candidate;
        pos = at;
        continue;
      }
      refused = true;
      // A masked field's characters left out would make another text of the rest: such a paste is
      // refused whole, as before a key of it could be mended.
      if (j.why == Why::Mask) {
        beep();
        detail::showNotice(
            edit, names({ss(key)}) + " does not fit this field, so nothing of " + ss(quoted(clip)) + " is put in.");
        return;
      }
      if (j.why == Why::Lacked) {
        if (std::find(lacked.begin(), lacked.end(), j.lacked) == lacked.end()) lacked.push_back(j.lacked);
      } else if (j.why == Why::Length) {
        tooLong = true;
      }
    }
    put(edit, original, text, pos);
    if (!refused) return;
    std::vector<std::string> notes;
    if (!lacked.empty()) notes.push_back(lackedNote(lacked));
    if (tooLong)
      notes.push_back(lq::fieldLengthNote(static_cast<std::size_t>(rules_.limit)) +
                      " What did not fit of the text pasted is left out.");
    tell(edit, notes);
  }

 private:
  static QString quoted(const QString& s) { return "\"" + s + "\""; }

  // Each character quoted once, in the order met: "\"o\", \"t\" and \"s\"".
  static std::string names(const std::vector<std::string>& chars) {
    std::string out;
    for (std::size_t k = 0; k < chars.size(); ++k)
      out += (k == 0 ? "" : k + 1 == chars.size() ? " and " : ", ") + ("\"" + chars[k] + "\"");
    return out;
  }

  static void put(QLineEdit* edit, const QString& original, const QString& text, int pos) {
    if (text == original) return;
    edit->selectAll();
    edit->insert(text);
    edit->setCursorPosition(pos);
  }

  // One beep and one note of every part of what the paste left out or refused.
  static void tell(QLineEdit* edit, const std::vector<std::string>& notes) {
    beep();
    std::string note;
    for (const std::string& part : notes) note += (note.empty() ? "" : " ") + part;
    if (!note.empty()) detail::showNotice(edit, note);
  }

  // What the field is called, as its label names it, for a note that says what it holds.
  static std::string fieldName(const QLineEdit* edit) {
    std::string name = ss(edit->accessibleName().trimmed());
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    return name.empty() ? "This field" : "The " + name + " field";
  }

  // The figure of text in its plain form (no grouping, no currency), as the field writes its decimals;
  // empty where text is not one figure, or has none.
  std::string plainFigure(const QString& text) const {
    const lq::NumberSeparators locale = numberSeparators();
    // A figure kept in record text but judged only where it is used is an invoice line's amount.
    const lq::FigureRules rules = rules_.figure ? *rules_.figure
                                  : rules_.heldFigure
                                      ? lq::kSignedMoneyFigure
                                      : lq::FigureRules{.kind = lq::FigureKind::Whole, .negatives = true};
    const lq::FigureReading r = lq::readFigure(ss(text), locale, rules);
    if (!r.ok() || r.blank) return {};
    const std::string decimal = rules_.recordText ? lq::heldSeparators(locale).decimal : locale.decimal;
    switch (rules.kind) {
      case lq::FigureKind::Money: return lq::plainCentsText(r.cents(), decimal);
      case lq::FigureKind::Rate: return lq::decimalText(r.value, decimal);
      case lq::FigureKind::Whole: break;
    }
    return r.fraction() ? std::string() : std::to_string(r.whole());
  }

  // A figure pasted: never made by leaving characters out (TextRules.h).
  void pasteFigure(QLineEdit* edit, const QString& clip, const QString& text, int pos) const {
    const lq::NumberSeparators locale = numberSeparators();
    const auto holds = [&](const QString& t) {
      return !rules_.figure || lq::couldHoldFigure(ss(t), locale, *rules_.figure);
    };
    // Key by key, the length aside: the characters left out, and whether one stands before a digit after it.
    QString kept = text.left(pos);
    const QString rest = text.mid(pos);
    std::vector<std::string> left, lacked;
    bool beforeDigit = false;
    qsizetype lastDigit = -1;
    for (qsizetype i = 0; i < clip.size(); ++i)
      if (clip[i].isDigit()) lastDigit = i;
    int at = pos;
    for (qsizetype i = 0; i < clip.size();) {
      const qsizetype n = clip[i].isHighSurrogate() && i + 1 < clip.size() ? 2 : 1;
      const QString key = clip.mid(i, n);
      QString candidate = kept + key + rest;
      int caret = static_cast<int>(kept.size() + key.size());
      const QString before = kept + rest;
      const Judgement j = judge(candidate, caret, before, false);
      // A digit past a mask's places is the figure's own, which the field's room judges below.
      const bool pastPlaces = j.why == Why::Mask && key[0].isDigit();
      if ((j.state != Invalid || pastPlaces) && (holds(candidate) || !holds(before))) {
        kept = candidate.left(caret);
        at = caret;
      } else {
        beforeDigit = beforeDigit || i < lastDigit;
        if (std::find(left.begin(), left.end(), ss(key)) == left.end()) left.push_back(ss(key));
        if (j.why == Why::Lacked && std::find(lacked.begin(), lacked.end(), j.lacked) == lacked.end())
          lacked.push_back(j.lacked);
      }
      i += n;
    }
    const std::string whole = ss(quoted(clip));
    if (beforeDigit) {
      std::vector<std::string> notes;
      if (!lacked.empty()) notes.push_back(lackedNote(lacked));
      notes.push_back(whole + " is refused whole: " + names(left) +
                      " cannot stand in a figure here, and leaving it out would make another figure.");
      tell(edit, notes);
      return;
    }
    QString result = kept + rest;
    // What is left after the figure where characters were left out: the rest of a currency's name is
    // left out with them where only that keeps the figure readable ("zł" of which the document holds "z").
    if (rules_.figure && !left.empty() && !lq::readFigure(ss(result), locale, *rules_.figure).ok()) {
      qsizetype end = kept.size();
      while (end > pos && !kept[end - 1].isDigit() && kept[end - 1] != ')') --end;
      const QString shorter = kept.left(end).trimmed() + rest;
      if (end > pos && lq::readFigure(ss(shorter), locale, *rules_.figure).ok()) {
        for (QChar c : kept.mid(end).trimmed())
          if (std::find(left.begin(), left.end(), ss(QString(c))) == left.end())
            left.insert(left.begin(), ss(QString(c)));
        result = shorter;
        at = static_cast<int>(kept.left(end).trimmed().size());
      }
    }
    std::vector<std::string> notes;
    if (!lacked.empty()) notes.push_back(lackedNote(lacked));
    if (!left.empty())
      notes.push_back(names(left) + " after the figure " + (left.size() == 1 ? "is" : "are") +
                      " left out, which leaves the figure as it was.");
    int caret = at;
    QString fitted = result;
    const Judgement last = judge(fitted, caret, text);
    if (last.why == Why::Length || (last.why == Why::Mask && rules_.digits)) {
      // Never cut to fit: the figure without its grouping and currency, or nothing.
      const std::size_t places = rules_.limit > 0 ? static_cast<std::size_t>(rules_.limit) : rules_.mask.size();
      const std::string room = fieldName(edit) + " holds at most " + std::to_string(places) + " characters";
      QString plain = qs(plainFigure(result));
      int end = static_cast<int>(plain.size());
      if (plain.isEmpty() || judge(plain, end, text).state == Invalid) {
        tell(edit, {room + ": " + whole + " does not fit, and is refused whole rather than cut."});
        return;
      }
      notes.push_back(room + ": " + whole + " is put in as " + ss(quoted(plain)) +
                      ", without its grouping and currency.");
      fitted = plain;
      caret = end;
    } else if (last.state == Invalid) {
      tell(edit, notes);
      return;
    }
    put(edit, edit->text(), fitted, caret);
    if (!notes.empty()) tell(edit, notes);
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
  QLineEdit* edit_ = nullptr;
  QLineEdit* combo_ = nullptr;       // the editor, where it is a combo box's
  mutable std::string refusedNote_;  // why the change last refused was refused
  mutable std::string keptNote_;     // why the change last taken is no figure yet, to say once shown
  mutable bool keptBeep_ = false;    // the change last taken left a character out, to be heard once shown
  mutable QString keptFor_;          // the text the two above are for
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

QString selectionText() {
  if (test::active())
    if (const std::optional<std::string> given = test::selectionText()) return qs(*given);
  QClipboard* clipboard = QApplication::clipboard();
  return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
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
