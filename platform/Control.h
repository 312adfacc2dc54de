#pragma once
// The base of every control a window holds: position inside the window's client area, enabled
// and visible state, help tag, anchors, and the Open and Close events.
//
// Naming: capitalised members are events (std::function members a window binds its handlers to,
// e.g. `button->Action = [this] { OKButton_Action(); };`); lower-case members are properties and
// methods. A control belongs to its window: it is created with `new SomeControl(window, ...)` (or
// `window.make<SomeControl>(...)`), registers itself in creation order and is deleted with the
// window. The Qt widget behind a control is the platform's own business (widget()). The controls
// stand below the windows: they reach theirs through ControlHost.h, which Window implements.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "platform/Align.h"
#include "platform/ControlHost.h"
#include "platform/Guard.h"

class QWidget;

namespace pf {

class Window;

// Which edges of the window a control keeps its distance to when the window is resized. Locked on
// both left and right, it stretches; locked on the right only, it moves. Likewise top and bottom.
struct Anchors {
  bool left = true;
  bool top = true;
  bool right = false;
  bool bottom = false;
};

// The anchorings the windows use: growing both ways, widening along the top or the bottom edge,
// and following a corner.
inline constexpr Anchors kGrowBoth{true, true, true, true};
inline constexpr Anchors kGrowWideAtTop{true, true, true, false};
inline constexpr Anchors kGrowWideAtBottom{true, false, true, true};
inline constexpr Anchors kBottomLeft{true, false, false, true};
inline constexpr Anchors kBottomRight{false, false, true, true};
inline constexpr Anchors kTopRight{false, true, true, false};
inline constexpr Anchors kTopLeft{true, true, false, false};

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Window& window() const { return *window_; }
  // The window as the layer's controls see it.
  ControlHost& host() const { return *host_; }
  // The Qt widget: for the platform layer and its tests only.
  QWidget* widget() const { return widget_; }

  // Position and size in the window's client area, in pixels.
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);
  void setBounds(int left, int top, int width, int height);

  bool enabled() const;
  virtual void setEnabled(bool on);
  bool visible() const;
  void setVisible(bool on);
  std::string helpTag() const;
  void setHelpTag(const std::string& text);

  Anchors anchors() const { return anchors_; }
  void setAnchors(Anchors a) { anchors_ = a; }

  bool hasFocus() const;
  virtual void setFocus();

  // The name a screen reader gives the control. A control that shows no caption of its own takes
  // the text of the label beside it or above it, unless its window names it here.
  void setAccessibleName(const std::string& name);
  bool namedByWindow() const { return namedByWindow_; }
  // What a note or message calls the control as a sentence begins with it, by the name a screen reader
  // hears: "The Item Amount field", or "This field" where nothing names it.
  std::string fieldName() const;
  // A caption the user may retitle (a text field standing for a label): a caption, not a field, to
  // the rule that tabs down the columns of a form. Kept here, as that rule asks it of every field
  // each time a window opens.
  bool captionField() const { return captionField_; }
  // Shows a short note beside the control, as a field shows why it refused what was typed: it lies
  // inside the window, wrapped whole, and goes when a key is typed elsewhere or after a while.
  void showNote(const std::string& text);

  // Run when the window is created (in creation order, before the window's own Open event) and
  // when it closes.
  std::function<void()> Open;
  std::function<void()> Close;
  // The keyboard focus came or went: moved by the user or the program, or given when the window
  // first comes to the front. A pop-up opening, or the window going to the back and coming to the
  // front again, is not reported.
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

  // For the layer's widgets: a Qt focus event (Qt::FocusReason) of this control's widget.
  void focusEvent(bool in, int qtReason);
  // For the layer: the window is about to show.
  virtual void prepareToShow() {}

 protected:
  // The subclass creates its widget as a child of window.content() and hands it over; the control
  // then owns it.
  Control(ControlHost& window, QWidget* widget);

  // Runs an event handler with the layer's exception guard; does nothing when it is empty.
  template <class F, class... Args>
  static void fire(const F& handler, Args&&... args);

  void setCaptionField(bool on) { captionField_ = on; }

 private:
  friend class Window;
  void applyResize(int dw, int dh);

  ControlHost* host_;
  Window* window_;
  QWidget* widget_;
  Anchors anchors_;
  std::pair<int, int> shortfall_{0, 0};  // width and height a stretched control lacks
  bool namedByWindow_ = false;
  bool captionField_ = false;
};

// Whether the middle of a's height lies within b's: two controls stand in one row where each one's
// does (a label beside its field, not a list beside a column of buttons).
bool middleWithin(const Control& a, const Control& b);
// The same, of places given as tops and heights.
inline bool middleWithin(int aTop, int aHeight, int bTop, int bHeight) {
  const int middle = aTop + aHeight / 2;
  return middle >= bTop && middle < bTop + std::max(1, bHeight);
}

template <class F, class... Args>
void Control::fire(const F& handler, Args&&... args) {
  if (handler) guarded([&] { handler(args...); });
}

}  // namespace pf
