#pragma once
// A text area of several lines with a vertical scroll bar. TextChange runs after every change of
// its text, also one set by the program.
#include <string>

#include "platform/Control.h"

namespace pf {

class TextArea : public Control {
 public:
  TextArea(Window& window, int left = 0, int top = 0, int width = 200, int height = 100);

  std::string text() const;
  // "\r", "\r\n" and "\n" all end a line.
  void setText(const std::string& text);
  void appendText(const std::string& text);
  bool readOnly() const;
  void setReadOnly(bool on);
  // Shows the start of the text.
  void scrollToTop();
  int scrollPosition() const;  // the scroll bar's value in pixels, 0 at the top

  std::function<void()> TextChange;
};

}  // namespace pf
