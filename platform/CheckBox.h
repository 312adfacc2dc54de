#pragma once
// A check box. Action runs whenever its value changes, by a click or by the program.
#include <string>

#include "platform/Control.h"

namespace pf {

class CheckBox : public Control {
 public:
  CheckBox(Window& window, const std::string& caption = {}, int left = 0, int top = 0, int width = 100,
           int height = 20);

  std::string caption() const;
  void setCaption(const std::string& text);
  bool value() const;
  void setValue(bool on);

  std::function<void()> Action;
};

}  // namespace pf
