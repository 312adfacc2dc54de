#pragma once
// A push button. Return pushes the window's default button and Escape its cancel button; every
// other button leaves Return alone.
#include <string>

#include "platform/Control.h"

namespace pf {

class PushButton : public Control {
 public:
  PushButton(ControlHost& window, const std::string& caption = {}, int left = 0, int top = 0, int width = 80,
             int height = 20);

  // As shown: a caption naming the Mac's Command or Option key shows Ctrl+ or Alt+ instead.
  std::string caption() const;
  void setCaption(const std::string& text);

  // Runs Action as a click would; does nothing while the button is disabled.
  void push();

  // Drawn as the default button; the window sets it (Window::setDefaultButton).
  void setDefault(bool on);

  std::function<void()> Action;
};

}  // namespace pf
