#pragma once
// A one-line text field. TextChange runs after every change of the text, typed, pasted, cut or set
// by the program. KeyDown sees each key (Tab included) before the field does and consumes it by
// returning true.
//
// The length limit, the input mask and record text restrict what the user makes of the text: a
// typed key, a paste, a drop or a text an input method commits that the field cannot take is
// refused whole with the system beep. Text set by the program is kept as given. Mask places: "#",
// "9" and "0" a digit, "A" and "a" a letter or digit, "L" and "?" a letter, "&" and "C" any
// character; anything else stands for itself. A mask of digit places around one "." ("999999.99",
// "#.########") takes up to that many digits before and after the point.
//
// A decimal field takes a number written with a point, as every number the program reads is: the
// keypad's decimal key types "." there, whatever the keyboard layout gives for it (a German one
// gives ","), and so does the main keyboard's key for the locale's decimal separator ("," under
// German or French; under English "," groups thousands and is judged as it is). A mask with a
// decimal point makes its field a decimal field.
//
// A whole-number field, which a mask of digit places alone makes ("##", "####"), refuses a decimal
// point typed as the user means one (".", the locale's decimal separator, the keypad's decimal
// key) and the digits that follow it until another key, each with the beep, and says why beside
// the field: a fraction is never taken as more digits (1.5 never becomes 15).
//
// Record text is for a field whose text goes into a text field of a record, which holds MacRoman
// on one line: what the user changes is composed first (Unicode NFC, so "e" and a combining acute
// become the one "é" MacRoman has), each line break ("\r\n" counting as one), tab or other control
// character becomes one blank, and a change that still holds a character MacRoman lacks is refused.
// So what the field shows is what the record keeps.
#include <string>

#include "platform/Control.h"

namespace pf {

class TextField : public Control {
 public:
  TextField(Window& window, int left = 0, int top = 0, int width = 80, int height = 22);

  std::string text() const;
  void setText(const std::string& text);

  int limitText() const { return limit_; }  // 0: no limit
  void setLimitText(int characters);
  const std::string& mask() const { return mask_; }
  void setMask(const std::string& mask);
  bool recordText() const { return recordText_; }
  void setRecordText(bool on);
  bool decimalField() const;
  void setDecimalField(bool on) { decimal_ = on; }
  bool wholeNumberField() const;

  Align alignment() const;
  void setAlignment(Align a);
  bool readOnly() const;
  void setReadOnly(bool on);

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
  bool decimal_ = false;
};

// Whether a text fits a mask and a length limit as far as it goes (a prefix of a full entry
// fits). Used by text fields and combo boxes.
bool fitsMask(const std::string& text, const std::string& mask, int limit);

}  // namespace pf
