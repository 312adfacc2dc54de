#pragma once
// The rules of a one-line editor at work (TextRules.h): the validator that judges every change the
// user makes, which the paste roads (TextPaste.cpp) ask as the same keys typed would be. Internal to
// platform/.
#include <QString>
#include <QValidator>
#include <string>
#include <vector>

#include "platform/TextRules.h"

class QLineEdit;
class QWidget;

namespace pf::detail {

// The editor's other paste roads through pasteAsKeys (TextPaste.cpp), for its validator's event filter:
// the middle click and a drop paste where the mouse is, the context menu's Paste, and a combo box's editor
// (combo, which pastes through Qt's own key handling) on the paste keys. Whether the event o had was taken.
bool routePaste(QLineEdit* edit, QLineEdit* combo, QObject* o, QEvent* e);

class RulesValidator : public QValidator {
 public:
  RulesValidator(QLineEdit* edit, TextRules rules);
  State validate(QString& input, int& pos) const override;
  void setProgramText(bool on) { programText_ = on; }
  bool eventFilter(QObject* o, QEvent* e) override { return routePaste(edit_, combo_, o, e); }
  const TextRules& rules() const { return rules_; }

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
  Judgement judge(QString& input, int& pos, const QString& before, bool counted = true) const;

  // Why characters the record cannot hold are refused, each named, and where one is the locale's
  // separator, what to write in its place.
  static std::string lackedNote(const std::vector<std::string>& lacked);
  // Each character quoted once, in the order met: "\"o\", \"t\" and \"s\"".
  static std::string names(const std::vector<std::string>& chars);

 private:
  bool withoutSign(QString& input, int& pos, const std::string& lacked) const;
  std::size_t length(const QString& text) const;
  bool fits(QString text) const;

  TextRules rules_;
  QLineEdit* edit_;
  QLineEdit* combo_ = nullptr;  // the editor, where it is a combo box's
  QString shown_;               // the text the editor shows, before the change being judged
  bool shownFits_ = true;
  bool programText_ = false;
  mutable std::string refusedNote_;  // why the change last refused was refused
  mutable std::string keptNote_;     // why the change last taken is no figure yet, to say once shown
  mutable bool keptBeep_ = false;    // the change last taken left a character out, to be heard once shown
  mutable QString keptFor_;          // the text the two above are for
};

// What the field is called, as its label names it to a screen reader, for a note that says what it
// holds: "The Amount field", or "This field" where it has no name (Control::fieldName).
std::string fieldName(const QWidget* field);

}  // namespace pf::detail
