/*
 * Keeps a button's plain caption and its letter as dynamic properties on the widget and rebuilds
 * the visible text from both whenever either is set. Letters are stored in lower case, which the
 * matching relies on.
 */
#include "platform/Mnemonics.h"

#include <QAbstractButton>
#include <QVariant>

namespace pf::detail {

namespace {
constexpr const char* kCaption = "lqCaption";
constexpr const char* kLetter = "lqMnemonic";

// Where the letter is marked: its first place at the start of a word, else its first place; -1
// when the caption does not hold it.
qsizetype markAt(const QString& caption, QChar letter) {
  if (letter.isNull()) return -1;
  qsizetype first = -1;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i].toLower() != letter) continue;
    // With letter 's', "Use spaces" is marked at index 4, the word start, not at index 1.
    if (i == 0 || !caption[i - 1].isLetterOrNumber()) return i;
    if (first < 0) first = i;
  }
  return first;
}

// Qt reads a single '&' as the mark and "&&" as a literal one: "Save & Close" with 's' becomes
// "&Save && Close".
void show(QAbstractButton& b) {
  const QString caption = buttonCaption(b);
  const QChar letter = b.property(kLetter).toChar();
  const qsizetype at = markAt(caption, letter);
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (i == at) text += '&';
    text += caption[i];
    if (caption[i] == '&') text += '&';
  }
  b.setText(text);
}

// The letters a caption offers, best first.
QString candidates(const QString& caption) {
  // Duplicates are harmless, since the caller stops at the first free letter.
  QString out;
  for (qsizetype i = 0; i + 2 < caption.size(); ++i)
    if (caption[i] == '(' && caption[i + 1].isLetter() && caption[i + 2] == ')') out += caption[i + 1].toLower();
  for (qsizetype i = 0; i < caption.size(); ++i)
    if (caption[i].isLetter() && (i == 0 || !caption[i - 1].isLetterOrNumber())) out += caption[i].toLower();
  for (QChar c : caption)
    if (c.isLetter()) out += c.toLower();
  return out;
}
}  // namespace

void setButtonCaption(QAbstractButton& b, const QString& caption) {
  b.setProperty(kCaption, caption);
  show(b);
}

QString buttonCaption(const QAbstractButton& b) {
  const QVariant kept = b.property(kCaption);
  return kept.isValid() ? kept.toString() : b.text();
}

void assignMnemonics(const std::vector<QAbstractButton*>& inTabOrder, const QString& taken) {
  QString used = taken.toLower();
  for (QAbstractButton* b : inTabOrder) {
    QChar letter;
    for (QChar c : candidates(buttonCaption(*b)))
      if (c.unicode() < 128 && !used.contains(c)) {
        letter = c;
        break;
      }
    // A null letter is stored too, clearing one from an earlier assignment that may now belong to
    // another button.
    if (!letter.isNull()) used += letter;
    b->setProperty(kLetter, letter);
    show(*b);
  }
}

}  // namespace pf::detail
