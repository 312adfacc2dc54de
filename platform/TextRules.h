#pragma once
// What the layer's one-line editors (text fields, combo boxes, list cells) let the user make of
// their text. Internal to platform/.
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace pf::detail {

struct TextRules {
  int limit = 0;     // characters; 0: no limit
  std::string mask;  // as TextField.h describes it; empty: none
  // The text goes into a text field of a record, which holds MacRoman on one line.
  bool recordText = false;
};

// Puts the rules on the editor in place of any before. A change the user makes (a typed key, a
// paste, a drop, a text an input method commits) that breaks them is refused whole with the
// system beep. Record text is first made one line (lq::oneLineText) and composed (Unicode NFC),
// and is refused when it then holds a character MacRoman lacks. Text the program sets is kept as
// given.
void applyTextRules(QLineEdit* edit, const TextRules& rules);

// Runs set, which sets the editor's text as the program's own: kept as given, so never a refusal
// to be heard, whatever the rules say of it.
void setProgramText(QLineEdit* edit, const std::function<void()>& set);

// Record text as the user's change leaves it before it is judged: one line, composed.
QString recordForm(const QString& text);

// A mask of digit places, around one "." or none.
bool numericMask(const QString& mask);
// A mask of digit places around one "." ("999999.99", "#.########"): a number written with a point.
bool decimalMask(const std::string& mask);
// A mask of digit places alone ("##", "####"): a whole number.
bool wholeNumberMask(const std::string& mask);

// The decimal point as the user types it: the keypad's decimal key (whatever the keyboard layout
// has it type), or on the main keyboard "." or the key of the locale's decimal separator
// (NumberLocale.h: "," under German and French, so not under English, where "," groups thousands).
bool decimalPointKey(const QKeyEvent& e);
// For an editor that reads numbers with a point: the same key typing "." instead, when e is a
// decimal point key that types something else; nullptr for any other key.
std::unique_ptr<QKeyEvent> pointKey(const QKeyEvent& e);

// Shows a short note beside the widget on why what the user typed was not taken, as a tooltip
// does; in test mode it is logged ("Notice: ...") instead.
void showNotice(QWidget* beside, const std::string& text);

}  // namespace pf::detail
