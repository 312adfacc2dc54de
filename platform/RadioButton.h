#pragma once
// A radio button. Buttons of the same window and group number exclude each other. Action runs
// when the button becomes selected, by a click or by the program.
#include <string>

#include "platform/Control.h"

namespace pf {

class RadioButton : public Control {
 public:
  RadioButton(Window& window, const std::string& caption = {}, int group = 0, int left = 0, int top = 0,
              int width = 100, int height = 20);

  std::string caption() const;
  void setCaption(const std::string& text);
  int group() const { return group_; }
  bool value() const;
  // Selecting a button deselects the others of its group.
  void setValue(bool on);

  std::function<void()> Action;

 private:
  int group_;
};

}  // namespace pf
