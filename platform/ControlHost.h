#pragma once
// The window a control belongs to, as its controls see it. Window implements it; the controls stand
// below the windows and reach theirs only through it (Control.h). The window's frame sees its
// window so too (WindowFrame.h).
#include <vector>

class QWidget;

namespace pf {

class Control;
class Window;

class ControlHost {
 public:
  // The window itself, for the layer above the controls.
  virtual Window& window() = 0;
  // The widget the controls are placed in.
  virtual QWidget* content() const = 0;
  virtual bool visible() const = 0;
  // Controls in creation order.
  virtual const std::vector<Control*>& controls() const = 0;
  // The control that last took the keyboard focus in the window, or nullptr.
  virtual Control* focusedControl() const = 0;

 protected:
  ~ControlHost() = default;

 private:
  friend class Control;
  // A control joins its window as it is made and leaves it as it is deleted.
  virtual void addControl(Control* c) = 0;
  virtual void removeControl(Control* c) = 0;
  // The keyboard focus came to c, or left the control that had it (nullptr).
  virtual void setFocusedControl(Control* c) = 0;
  // In a window smaller than its layout, the control is brought into view.
  virtual void bringIntoView(const Control& c) = 0;
};

}  // namespace pf
