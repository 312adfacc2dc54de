#include "platform/RulesValidator.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/MacRoman.h"
#include "platform/Dialogs.h"
#include "platform/NumberLocale.h"
#include "platform/QtSupport.h"

namespace pf::detail {

namespace {

bool plainAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

RulesValidator::RulesValidator(QLineEdit* edit, TextRules rules)
    : QValidator(edit), rules_(std::move(rules)), edit_(edit) {
  // The paste roads besides the Paste command go through the same routine (routePaste).
  if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget())) {
    combo_ = edit;
    combo->installEventFilter(this);  // which hands its keys to the editor, past the editor's filters
  }
  edit->installEventFilter(this);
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
  QObject::connect(edit, &QLineEdit::inputRejected, this, [this, edit] {
    if (!shownFits_ || programText_) return;
    beep();
    // A refusal that can say why does, and a figure's how the user's locale writes one.
    if (!refusedNote_.empty()) detail::showNotice(edit, refusedNote_);
  });
}

QValidator::State RulesValidator::validate(QString& input, int& pos) const {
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

RulesValidator::Judgement RulesValidator::judge(QString& input, int& pos, const QString& before, bool counted) const {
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
    return {Invalid, lq::fieldLengthNote(static_cast<std::size_t>(rules_.limit), fieldName(edit_)), Why::Length, {}};
  if (!fitsMask(ss(input), rules_.mask, 0)) return {Invalid, {}, Why::Mask, {}};
  // A currency sign left out whole is heard as a refused key, though what is left is taken.
  return {Acceptable, note, signLeftOut ? Why::Lacked : Why::None, {}};
}

// Takes out of input the currency sign whose last character, just typed before pos, the record cannot
// hold; false, input as it was, where that character ends no currency sign after a figure.
bool RulesValidator::withoutSign(QString& input, int& pos, const std::string& lacked) const {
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

// The characters text counts against the limit: a figure's own, without the currency and blanks
// around it, where the text goes into no record (which holds it whole).
std::size_t RulesValidator::length(const QString& text) const {
  if (rules_.figure && !rules_.recordText) return lq::figureLength(ss(text), numberSeparators(), *rules_.figure);
  return static_cast<std::size_t>(text.size());
}

std::string RulesValidator::lackedNote(const std::vector<std::string>& lacked) {
  std::string note =
      names(lacked) + " cannot be kept in this document, whose text holds Western European characters only.";
  const lq::NumberSeparators locale = numberSeparators();
  const lq::NumberSeparators held = lq::heldSeparators(locale);
  const auto named = [&](const std::string& c) { return std::find(lacked.begin(), lacked.end(), c) != lacked.end(); };
  if (named(locale.decimal)) note += " Write the decimals with \"" + held.decimal + "\" here.";
  if (named(locale.group)) note += " Group the thousands with \"" + held.group + "\" here, or write none.";
  return note;
}

std::string RulesValidator::names(const std::vector<std::string>& chars) {
  std::string out;
  for (std::size_t k = 0; k < chars.size(); ++k)
    out += (k == 0 ? "" : k + 1 == chars.size() ? " and " : ", ") + ("\"" + chars[k] + "\"");
  return out;
}

bool RulesValidator::fits(QString text) const {
  int pos = 0;
  return judge(text, pos, text).state != Invalid;
}

std::string fieldName(const QWidget* field) {
  std::string name = field ? ss(field->accessibleName().trimmed()) : std::string();
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name.empty() ? "This field" : "The " + name + " field";
}

void setProgramText(QLineEdit* edit, const std::function<void()>& set) {
  // The validator is the editor's own child, set by applyTextRules.
  auto* rules = dynamic_cast<RulesValidator*>(const_cast<QValidator*>(edit->validator()));
  if (rules) rules->setProgramText(true);
  set();
  if (rules) rules->setProgramText(false);
}

void applyTextRules(QLineEdit* edit, const TextRules& rules) {
  const QValidator* old = edit->validator();
  const bool any = rules.limit > 0 || !rules.mask.empty() || rules.recordText || rules.figure;
  auto* validator = any ? new RulesValidator(edit, rules) : nullptr;
  edit->setValidator(validator);
  delete old;
}

}  // namespace pf::detail
