#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/MacRoman.h"
#include "platform/Dialogs.h"
#include "platform/NumberLocale.h"
#include "platform/QtSupport.h"
#include "platform/RulesValidator.h"
#include "platform/System.h"
#include "platform/TestMode.h"

namespace pf::detail {

namespace {

// A paste judged by an editor's rules, as the same keys typed one by one would be (TextRules.h).
class Paste {
 public:
  using Judgement = RulesValidator::Judgement;
  using Why = RulesValidator::Why;
  static constexpr QValidator::State Invalid = QValidator::Invalid;

  explicit Paste(const RulesValidator& v) : v_(v), rules_(v.rules()) {}

  void paste(QLineEdit* edit, QString clip) const {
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
      const Judgement j = v_.judge(candidate, at, text);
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
        detail::showNotice(edit, fieldName(edit) + " takes no " + RulesValidator::names({ss(key)}) +
                                     ", so nothing of " + ss(quoted(clip)) + " is put in.");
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
    if (!lacked.empty()) notes.push_back(RulesValidator::lackedNote(lacked));
    if (tooLong)
      notes.push_back(lq::fieldLengthNote(static_cast<std::size_t>(rules_.limit), fieldName(edit)) +
                      " What did not fit of the text pasted is left out.");
    tell(edit, notes);
  }

 private:
  static QString quoted(const QString& s) { return "\"" + s + "\""; }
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

  // The figure of text in its plain form (no grouping, no currency), as the field writes its decimals;
  // empty where text is not one figure, or has none.
  std::string plainFigure(const QString& text) const {
    const lq::NumberSeparators locale = numberSeparators();
    // A figure kept in record text but judged only where it is used is an invoice line's amount.
    const lq::FigureRules figure = rules_.figure ? *rules_.figure
                                   : rules_.heldFigure
                                       ? lq::kSignedMoneyFigure
                                       : lq::FigureRules{.kind = lq::FigureKind::Whole, .negatives = true};
    const lq::FigureReading r = lq::readFigure(ss(text), locale, figure);
    if (!r.ok() || r.blank) return {};
    const std::string decimal = rules_.recordText ? lq::heldSeparators(locale).decimal : locale.decimal;
    switch (figure.kind) {
      case lq::FigureKind::Money: return lq::plainCentsText(r.cents(), decimal);
      case lq::FigureKind::Rate: {
        // Zeros ending the decimals say nothing of a rate: "0.0825000000" is put in as "0.0825".
        lq::Decimal d = r.value;
        while (d.places > 0 && d.units % 10 == 0) d = {d.units / 10, d.places - 1};
        return lq::decimalText(d, decimal);
      }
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
      const Judgement j = v_.judge(candidate, caret, before, false);
      // A digit past a mask's places is the figure's own, which the field's room judges below.
      const bool pastPlaces = j.why == Why::Mask && key[0].isDigit();
      if ((j.state != Invalid || pastPlaces) && (holds(candidate) || !holds(before))) {
        kept = candidate.left(caret);
        at = caret;
      } else {
        // A whole number has no currency after it: a letter left out ("1O") would make another number.
        beforeDigit = beforeDigit || i < lastDigit || (rules_.digits && key[0].isLetterOrNumber());
        if (std::find(left.begin(), left.end(), ss(key)) == left.end()) left.push_back(ss(key));
        if (j.why == Why::Lacked && std::find(lacked.begin(), lacked.end(), j.lacked) == lacked.end())
          lacked.push_back(j.lacked);
      }
      i += n;
    }
    const std::string whole = ss(quoted(clip));
    if (beforeDigit) {
      std::vector<std::string> notes;
      if (!lacked.empty()) notes.push_back(RulesValidator::lackedNote(lacked));
      notes.push_back(fieldName(edit) + " refuses " + whole + " whole: leaving out " + RulesValidator::names(left) +
                      " would make another figure.");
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
    if (!lacked.empty()) notes.push_back(RulesValidator::lackedNote(lacked));
    if (!left.empty())
      notes.push_back(RulesValidator::names(left) + " after the figure " + (left.size() == 1 ? "is" : "are") +
                      " left out, which leaves the figure as it was.");
    int caret = at;
    QString fitted = result;
    const Judgement last = v_.judge(fitted, caret, text);
    if (last.why == Why::Length || (last.why == Why::Mask && rules_.digits)) {
      // Never cut to fit: the figure without its grouping and currency, or nothing.
      const std::size_t places = rules_.limit > 0 ? static_cast<std::size_t>(rules_.limit) : rules_.mask.size();
      const std::string room = fieldName(edit) + " holds at most " + std::to_string(places) + " characters";
      QString plain = qs(plainFigure(result));
      int end = static_cast<int>(plain.size());
      if (plain.isEmpty() || v_.judge(plain, end, text).state == Invalid) {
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

  const RulesValidator& v_;
  const TextRules& rules_;
};

// The editor's own menu, its Paste the one routine: Qt's runs QLineEdit::paste.
void showEditMenu(QLineEdit* edit, QPoint at) {
  std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
  if (QAction* action = pasteActionOf(*menu)) {
    action->disconnect();
    QObject::connect(action, &QAction::triggered, edit,
                     [edit] { pasteAsKeys(edit, QApplication::clipboard()->text()); });
  }
  menu->exec(at);
}

// Pastes text where the mouse is.
void pasteAt(QLineEdit* edit, QPoint at, const QString& text) {
  edit->deselect();
  edit->setCursorPosition(edit->cursorPositionAt(at));
  pasteAsKeys(edit, text);
}

}  // namespace

QString selectionText() {
  if (test::active())
    if (const std::optional<std::string> given = test::selectionText()) return qs(*given);
  QClipboard* clipboard = QApplication::clipboard();
  return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
}

void pasteAsKeys(QLineEdit* edit, const QString& pasted) {
  if (edit->isReadOnly()) return;
  if (const auto* rules = dynamic_cast<const RulesValidator*>(edit->validator()))
    Paste(*rules).paste(edit, pasted);
  else
    edit->insert(pasted);
}

QAction* pasteActionOf(const QMenu& menu) {
  const QString caption = QLineEdit::tr("&Paste");
  for (QAction* action : menu.actions())
    if (action->objectName() == "edit-paste" || action->text().startsWith(caption)) return action;
  return nullptr;
}

bool routePaste(QLineEdit* edit, QLineEdit* combo, QObject* o, QEvent* e) {
  if (o == edit && !edit->isReadOnly()) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
      if (const QString selection = selectionText(); !selection.isEmpty())
        pasteAt(edit, static_cast<QMouseEvent*>(e)->position().toPoint(), selection);
      return true;
    }
    if (e->type() == QEvent::ContextMenu) {
      showEditMenu(edit, static_cast<QContextMenuEvent*>(e)->globalPos());
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(e);
      if (drop->mimeData()->hasText() && drop->source() != edit) {
        const QString was = edit->text();
        pasteAt(edit, drop->position().toPoint(), drop->mimeData()->text());
        // A drop refused is not taken, so a drag that moves its text leaves it where it was.
        if (edit->text() != was)
          drop->acceptProposedAction();
        else
          drop->ignore();
        return true;
      }
    }
  }
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
    if (combo && (o == combo || o == combo->parentWidget()) && !combo->isReadOnly())
      pasteAsKeys(combo, QApplication::clipboard()->text());
    return combo != nullptr;
  }
  return false;
}

}  // namespace pf::detail
