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
// A locale decimal field keeps its text as typed, for a reader that takes it in the user's locale
// (lq::readAmount): the keypad's decimal key types the locale's decimal separator there, so that
// what the user types on either keyboard reads as one amount ("1,250" under German, never "1.250",
// which could be a thousand two hundred and fifty).
//
// A whole-number field, which a mask of digit places alone makes ("##", "####"), refuses a decimal
// point typed as the user means one (".", the locale's decimal separator, the keypad's decimal
// key) and the digits that follow it until another key, each with the beep, and says why beside
// the field: a fraction is never taken as more digits (1.5 never becomes 15).
//
// A paste into a decimal or whole-number field is read as typing the same characters would be: a
// decimal field reads the pasted text as one amount in the user's locale ("1.234,56" under German,
// "$1,200.00") and takes it in the program's form ("1234.56"); a text that could mean two amounts
// ("1.250" under German) or that groups with an English "," where it cannot is refused with the beep
// and a note; anything else is judged as it stands. A whole-number field takes the digits before a
// decimal separator and leaves out the rest, with the beep and the note. The Edit menu's Paste,
// Cmd+V and the field's own menu all paste so.
//
// Under English a "," typed into a decimal field that refuses it is heard and explained in a note.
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
  // A field whose number is read as the user's locale writes it, which keeps its text as typed.
  bool localeDecimalField() const { return localeDecimal_; }
  void setLocaleDecimalField(bool on) { localeDecimal_ = on; }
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
  bool localeDecimal_ = false;
};

// The notes of number fields.
inline constexpr char kWholeNumberNotice[] =
    "This field takes whole numbers only: the decimal point and the digits after it are left out.";
inline constexpr char kThousandsCommaNotice[] =
    "Amounts are typed without thousands separators: the comma is left out. Type the decimal point with \".\".";
// A "." before exactly three digits pasted under a locale whose decimal separator (given) is the comma.
std::string ambiguousPointNotice(const std::string& decimal);

// Pastes the clipboard's text into the field as TextField describes it.
void pasteAsTyped(TextField& f);

// Whether a text fits a mask and a length limit as far as it goes (a prefix of a full entry
// fits). Used by text fields and combo boxes.
bool fitsMask(const std::string& text, const std::string& mask, int limit);

}  // namespace pf
