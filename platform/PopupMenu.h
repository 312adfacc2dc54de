#pragma once
// A pop-up menu of text rows with one selected row or none (listIndex -1). It keeps the place and
// size it is given, whatever its rows, so it never grows over the controls beside it: its list opens
// at least as wide as its widest row, which shows whole there, and the closed pop-up shows a
// selected row longer than its room cut short with "…" at the end. Change runs when the
// selected row changes, chosen by the user or set by the program; adding and removing rows keeps
// the selection and reports nothing (removing the selected row leaves none selected). KeyDown sees
// each key typed while the pop-up has the focus before the pop-up does (which chooses a row by its
// first letters) and consumes it by returning true.
#include <string>
#include <vector>

#include "platform/Control.h"

namespace pf {

class PopupMenu : public Control {
 public:
  PopupMenu(Window& window, int left = 0, int top = 0, int width = 120, int height = 20);

  void addRow(const std::string& text);
  void addRows(const std::vector<std::string>& texts);
  void insertRow(int index, const std::string& text);
  void removeRow(int index);  // nothing outside the rows
  void deleteAllRows();
  int listCount() const;
  std::string list(int index) const;  // empty outside the rows

  int listIndex() const;
  // -1 selects nothing; an index outside the rows selects nothing as well.
  void setListIndex(int index);
  // The selected row's text, empty when none.
  std::string text() const;

  std::function<void()> Change;
  std::function<bool(const std::string& key)> KeyDown;

 private:
  bool quiet_ = false;
};

}  // namespace pf
