#pragma once
// An editable combo box: a text field with a list of rows. Typed text is completed from the rows
// (when autoComplete is on, as it is at creation); text the user did not type, left by Tab, a
// click elsewhere or Return, is kept exactly as it is. Adding rows leaves the text as it was, so a
// combo box filled while empty stays empty. Its list opens at least as wide as its widest row.
//
// TextChanged runs after every change of the text (typed, chosen from the list or set by the
// program); Change when the chosen row changes.
//
// With record text on, the text the user types, pastes or composes is held to what a record's
// text field keeps, as a text field's record text is (TextField.h); a change it cannot take is
// refused whole with the system beep.
#include <string>
#include <vector>

#include "platform/Control.h"

namespace pf {

class ComboBox : public Control {
 public:
  ComboBox(Window& window, int left = 0, int top = 0, int width = 150, int height = 20);

  std::string text() const;
  void setText(const std::string& text);
  void selectAll();
  int selStart() const;
  int selLength() const;

  void addRow(const std::string& text);
  void addRows(const std::vector<std::string>& texts);
  void deleteAllRows();
  int listCount() const;
  std::string list(int index) const;  // empty outside the rows
  int listIndex() const;              // -1 when the text is not a chosen row
  void setListIndex(int index);       // outside the rows: none chosen, the text kept

  bool autoComplete() const { return autoComplete_; }
  void setAutoComplete(bool on);
  bool recordText() const { return recordText_; }
  void setRecordText(bool on);

  std::function<void()> TextChanged;
  std::function<void()> Change;

 private:
  bool quiet_ = false;
  bool autoComplete_ = true;
  bool recordText_ = false;
};

}  // namespace pf
