#pragma once
// A one-line text field. TextChange runs after every change of the text, typed, pasted, cut or set
// by the program. KeyDown sees each key (Tab included) before the field does and consumes it by
// returning true.
//
// The length limit, the input mask and record text restrict what the user makes of the text: a
// typed key, a drop or a text an input method commits that the field cannot take is refused whole
// with the system beep; a paste ends as the same keys typed one by one would (TextRules.h): what fits
// goes in and what was left out is named in a note beside the field. Text set by the program is kept
// as given. Mask places: "#",
// "9" and "0" a digit, "A" and "a" a letter or digit, "L" and "?" a letter, "&" and "C" any
// character; anything else stands for itself. A mask of digit places around one "." ("999999.99",
// "#.########") takes up to that many digits before and after the point.
//
// A figure field (setFigure) holds a money amount, a rate or a whole number as the user's locale writes
// it (lq::readFigure, NumberLocale.h), and keeps its text as typed for its window to read: "1.250,00"
// under German, "1,250.00" under English, "1’250.00" under Swiss German. The keypad's decimal key types
// the locale's decimal separator there, whatever the keyboard layout gives for it. A figure is never made
// by leaving a typed key out: every key is kept as typed (but for a character the record cannot hold, or
// one past the field's room), in the middle of the text as at its end, for its window to read or refuse by
// name, so "12/05", "1O0" or a sign the locale does not write is never another figure of the digits around
// it; a judged field's note says why as soon as typing on at its end can no longer make one figure. A
// currency sign the record cannot hold, typed after a figure, is left out whole with a note ("zł" of
// "12 zł"). A paste goes through the one paste routine (TextRules.h: pasteAsKeys), trimmed of the blanks
// and line breaks around it. A figure's length counts the figure alone, not a currency and the blanks
// beside it ("1 234,56 PLN" counts 8), where the text goes into no record. An unjudged figure field (an
// invoice amount, which may hold a label) is judged by nothing as it is typed. A whole-number figure field,
// like a whole-number field, takes the digits of every script as 0 to 9.
//
// A whole-number field, which a mask of digit places alone makes ("##", "####"), as does a whole-number
// figure field (where a letter among the digits is kept as typed, for its window to refuse by name), refuses a decimal
// point typed as the user means one (".", the locale's decimal separator, the keypad's decimal key)
// and the digits that follow it until another key, each with the beep, and says why beside the
// field: a fraction is never taken as more digits (1.5 never becomes 15). A paste of a number with a
// fraction, or longer than the field, is refused whole with the beep and a note. The Edit menu's Paste,
// Cmd+V, Shift+Insert, the field's own menu, the middle click and a drop all paste so.
//
// Record text is for a field whose text goes into a text field of a record, which holds MacRoman
// on one line: what the user changes is composed first (Unicode NFC, so "e" and a combining acute
// become the one "é" MacRoman has), each line break ("\r\n" counting as one), tab or other control
// character becomes one blank, and a change that still holds a character MacRoman lacks is refused. A
// figure in record text takes the minus sign, the narrow spaces and the digits of other scripts as the
// "-", no-break space and 0 to 9 the record holds.
// So what the field shows is what the record keeps.
#include <optional>
#include <string>

#include "core/Money.h"
#include "platform/Control.h"
#include "platform/TextMask.h"

namespace pf {

class TextField : public Control {
 public:
  TextField(ControlHost& window, int left = 0, int top = 0, int width = 80, int height = 22);

  std::string text() const;
  void setText(const std::string& text);

  int limitText() const { return limit_; }  // 0: no limit
  void setLimitText(int characters);
  const std::string& mask() const { return mask_; }
  void setMask(const std::string& mask);
  bool recordText() const { return recordText_; }
  void setRecordText(bool on);
  // A figure field of the given kind, judged as it is typed or not; nothing makes it a plain field.
  const std::optional<lq::FigureRules>& figure() const { return figure_; }
  bool figureJudged() const { return figureJudged_; }
  void setFigure(std::optional<lq::FigureRules> rules, bool judged = true);
  bool wholeNumberField() const;

  Align alignment() const;
  void setAlignment(Align a);
  bool readOnly() const;
  void setReadOnly(bool on);
  // A caption the user may edit (the invoice's "Salesperson:") shows whole like a label, drawn
  // smaller with its window's texts where its room is short, where a field for data scrolls its text.
  bool caption() const;
  void setCaption(bool on);

  // Selection in characters from the start of the text; the insertion point is selStart() with a
  // selection length of 0.
  int selStart() const;
  int selLength() const;
  void setSelStart(int pos);
  void setSelLength(int length);
  std::string selText() const;
  void selectAll();

  std::function<void()> TextChange;
  std::function<bool(const std::string& key)> KeyDown;

 private:
  void updateValidator();
  int limit_ = 0;
  std::string mask_;
  bool recordText_ = false;
  std::optional<lq::FigureRules> figure_;
  bool figureJudged_ = false;
};

// Pastes the clipboard's text into the field as TextField describes it.
void pasteAsTyped(TextField& f);

}  // namespace pf
