#pragma once
// Static text: one line, or several when multi-line (wrapped at words, "\r" and "\n" break lines).
#include <string>

#include "platform/Control.h"

namespace pf {

class Label : public Control {
 public:
  Label(Window& window, const std::string& text = {}, int left = 0, int top = 0, int width = 100, int height = 20);

  std::string text() const;
  void setText(const std::string& text);
  bool multiline() const;
  void setMultiline(bool on);
  Align alignment() const;
  void setAlignment(Align a);
  void setBold(bool on);
  void setTextSize(int pixels);  // 0: the default size

  // The label shows a value the program fills in (a total, a name looked up), not a caption: a
  // screen reader hears it named by the caption beside it or above it, its text as what it says.
  // A label with no text now, value or caption, is passed by.
  void setShowsValue(bool on) { showsValue_ = on; }
  bool showsValue() const { return showsValue_; }

  // For the layer: the control this label names for a screen reader, which hears the control
  // labelled by it (nullptr: none).
  void setNamedControl(const Control* c);

 private:
  void showText();

  std::string text_;
  bool showsValue_ = false;
};

}  // namespace pf
