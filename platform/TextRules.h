#pragma once
// What the layer's one-line editors (text fields, combo boxes, list cells) let the user make of
// their text. Internal to platform/; its part that needs no Qt is TextMask.h.
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Money.h"
#include "platform/TextMask.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QWidget;

namespace pf::detail {

struct TextRules {
  int limit = 0;     // characters; 0: no limit
  std::string mask;  // as TextField.h describes it; empty: none
  // The text goes into a text field of a record, which holds MacRoman on one line.
  bool recordText = false;
  // The text is a figure the user's locale writes (TextField.h): a change that puts in a character no
  // figure is written with is refused (lq::couldHoldFigure); any other is kept for its window to judge.
  std::optional<lq::FigureRules> figure;
  // The text is a figure in record text, judged or not: its signs, spaces, digits and Arabic separators
  // go in as the record writes them (lq::heldFigureForm).
  bool heldFigure = false;
  // The text is a whole number of digits alone (a day, an account number, a year): the digits of every
  // script go in as 0 to 9, and a paste that would leave characters out between its digits, or not fit, is
  // refused whole.
  bool digits = false;
};

// Puts the rules on the editor in place of any before. A change the user makes (a typed key, a
// paste, a drop, a text an input method commits) that breaks them is refused whole with the
// system beep; a figure's refusal, one past the length limit and one of a character the record
// cannot hold also say why in a note beside the editor. Record text is first made one line
// (lq::oneLineText) and composed (Unicode NFC), and is refused when it then holds a character
// MacRoman lacks; a figure is made one line. Text the program sets is kept as given.
void applyTextRules(QLineEdit* edit, const TextRules& rules);

// Runs set, which sets the editor's text as the program's own: kept as given, so never a refusal
// to be heard, whatever the rules say of it.
void setProgramText(QLineEdit* edit, const std::function<void()>& set);

// Record text as the user's change leaves it before it is judged: one line, composed.
QString recordForm(const QString& text);

// A mask of digit places, around one "." or none.
bool numericMask(const QString& mask);
// A mask of digit places alone ("##", "####"): a whole number.
bool wholeNumberMask(const std::string& mask);
// Whether an editor of that mask and figure takes a whole number typed in digits alone: a mask of
// digit places, or a whole-number figure that is not record text.
bool wholeNumberField(const std::string& mask, const std::optional<lq::FigureRules>& figure, bool recordText);

// The decimal point as the user types it: the keypad's decimal key (whatever the keyboard layout
// has it type), or on the main keyboard "." or the key of the locale's decimal separator
// (NumberLocale.h: "," under German and French, so not under English, where "," groups thousands).
bool decimalPointKey(const QKeyEvent& e);
// For an editor of a figure: the keypad's decimal key typing the locale's decimal separator (in record
// text, the one the record holds: "." for the Arabic "٫"), when e is that key and types something
// else; nullptr for any other key.
std::unique_ptr<QKeyEvent> localeDecimalKey(const QKeyEvent& e, bool recordText);

// A key that only changes what other keys type or do (Shift, Ctrl, Alt, AltGr, Meta, Caps Lock,
// Num Lock): pressed on its own it types nothing and ends nothing.
bool modifierKey(const QKeyEvent& e);

// Shows a short note beside the widget on why what the user typed was not taken. The note lies
// inside the widget's window, where it covers no other control if the window has room for it
// anywhere near the widget, and lets every click pass to what lies beneath it, so it never takes a
// click meant for a control. It goes when a key is typed into another widget, when its window
// closes or hides, or after a while. One note shows at a time; in test mode it is also logged
// ("Notice: ..."). part, when given, is the piece of the widget the note is about (a list's cell),
// in the widget's coordinates: the note lies beside that piece and covers it not.
void showNotice(QWidget* beside, const std::string& text, const QRect& part = {});
// The text of the note showing in the window, "" when none shows.
std::string shownNotice(QWidget* window);

// Pastes text into edit: the one routine of every paste road (the Paste command and its keys, the
// context menu, the middle click, a drop), at the caret or in place of the selection. Text is judged as
// the same keys typed one by one would be: a character refused leaves the rest in and what fits of a text
// too long for the field goes in. A figure (a figure field, or a field of digits alone) is never made by
// leaving characters out: only characters after its last digit are left out, where leaving them out
// cannot change it (the rest of a currency's name, a sign the document cannot hold); one refused before
// or among its digits refuses the paste whole. A figure too long for its field goes in in its plain form
// (no grouping, no currency) where that fits, and is refused whole, naming the field and its room, where
// it does not. Record text and a figure are first made one line, and a figure's paste is trimmed of the
// blanks around it. Where anything was left out or refused, one beep and one note name every such
// character once. An editor without rules takes the text as it is.
void pasteAsKeys(QLineEdit* edit, const QString& pasted);
// The Paste of an editor's standard context menu: Qt names it "edit-paste" only from 6.5 on, so it is
// also known by its caption. nullptr where the menu has none.
QAction* pasteActionOf(const QMenu& menu);
// The text of the selection a middle click pastes (X11's primary selection), or in test mode the one the
// test gave (TestMode.h); empty where the system has none.
QString selectionText();

}  // namespace pf::detail
