#pragma once
// A window of the program: an ordinary document window (which carries the menu bar) or a
// movable-modal dialog. Geometry is the window's inside, without the system's frame, for both set
// and get, so stored placements round-trip exactly: left and top are its inside corner (above the
// menu bar of a document window), width and height the area the controls live in. Anchored
// controls keep their distances from the size the window had when they were created, so a window
// sets its size before it creates its controls.
//
// Life cycle: a window class is reached through its Instance() accessor (see pf::instance below),
// which creates the window and runs its Open events: the controls' in creation order, then the
// window's Event_Open. close() runs the Close events and discards the window; the next Instance()
// creates a new one. A window that closes inside one of its own handlers is deleted once the
// handler has returned. Windows therefore live on the heap (new, or pf::instance).
//
// Naming: capitalised members are events, lower-case ones properties and methods (see Control.h).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ControlHost.h"
#include "platform/Guard.h"

class QWidget;

namespace pf {

class Control;
class PushButton;

namespace detail {
class WindowFrame;
// Ends the event loops of the modal windows showing now (the program is quitting).
void endModalLoops();
// The window a dialog is opened from: the program's front window other than `showing`, else the
// menu host while it shows; nullptr when no window of the program shows. Every dialog, the system's
// message boxes, choosers and print dialogs included, is transient for it, so window managers keep
// the dialog above it and minimise and restore the two together.
QWidget* dialogOwner(const Window* showing = nullptr);
// The window shows, or a label of it changed its text: whoever names the controls for screen
// readers from their labels (accessibility, which stands on the windows, registers once with Qt's
// application) names them afresh. Nothing happens while nobody listens.
void setLabelsListener(std::function<void(Window&)> listener);
void labelsChanged(Window& w);
}  // namespace detail

class Window : public ControlHost {
 public:
  enum class Frame { Document, MovableModal };

  explicit Window(Frame frame = Frame::Document);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  Frame frame() const { return frame_; }

  std::string title() const;
  void setTitle(const std::string& title);

  // In screen pixels (see above). Setting the left or top edge (setLeft, setTop, setBounds) places
  // the window; a window never placed opens at its size centred over the window it was opened from
  // (a movable-modal dialog) or on the screen (see show). Sizes beyond what the window system takes
  // are cut to it.
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);
  void setBounds(int left, int top, int width, int height);
  // Whether the window has been placed (see above).
  bool placed() const { return placed_; }
  // The width windows may take on the screen the window is on (the primary screen before it shows).
  int availableScreenWidth() const;
  void setMinimumSize(int width, int height);
  void setMaximumSize(int width, int height);
  bool resizable() const { return resizable_; }
  void setResizable(bool on);

  // Title-bar buttons. A document window starts with all three, a movable-modal dialog with none.
  // Without a close box a document window ignores the system's requests to close it, and a dialog
  // takes them as its Escape key: window managers may show a close button on any window.
  bool closeBox() const { return closeBox_; }
  bool minimizeBox() const { return minimizeBox_; }
  bool maximizeBox() const { return maximizeBox_; }
  void setCloseBox(bool on);
  void setMinimizeBox(bool on);
  void setMaximizeBox(bool on);

  bool visible() const final;
  // Shows the window and brings it to the front; a movable-modal dialog is transient for the window
  // it is opened from (the front window, else the menu host). The first time, a window never placed
  // is centred (see above); a placed one that lies off every screen is moved onto the nearest one.
  // A size larger than the screen, frame included, is brought within it; a size that fits is kept.
  // The first time, the layout grows with a desktop font larger than the one it was made for, as far
  // as the screen has room; one the screen cannot take is drawn up to a fifth smaller, and past that
  // scrolls, its closing buttons kept in view (see WindowFrame::setFoot).
  void show();
  void hide();
  // Shows the dialog modally and returns once it has closed. In test mode the scripted modal
  // driver acts on it instead of the user (see TestMode.h).
  void showModal();
  // Runs the Close events, hides the window and discards it. Closing a closed window does nothing.
  void close();
  // Whether the user may close the window now, or quit the program (appQuitting): asks the
  // window's Event_CancelClose. A close the program makes itself, and a quit the desktop asks for,
  // do not ask.
  bool mayClose(bool appQuitting);
  bool isClosed() const { return closed_; }
  // Its Close events are running.
  bool isClosing() const { return closing_ && !closed_; }
  // show() or hide().
  void setVisible(bool on);

  // Return pushes the default button, Escape the cancel button (when enabled and visible).
  void setDefaultButton(PushButton* b);
  void setCancelButton(PushButton* b);
  PushButton* defaultButton() const { return defaultButton_; }
  PushButton* cancelButton() const { return cancelButton_; }

  // The control that last took the keyboard focus in this window, or nullptr.
  Control* focusedControl() const final { return focusedControl_; }

  // Controls in creation order.
  const std::vector<Control*>& controls() const final { return controls_; }
  // Creates a control of this window: window.make<PushButton>("OK").
  template <class C, class... Args>
  C* make(Args&&... args) {
    return new C(*this, std::forward<Args>(args)...);
  }

  // Runs the Open events once; Instance() does it. Safe to call again.
  void open();
  bool isOpened() const { return opened_; }

  // The widget controls are placed in; for the platform layer only.
  QWidget* content() const final;
  QWidget* frameWidget() const;

  // The visible window in front (never the menu host), or nullptr.
  static Window* frontMost();
  // Every window that exists and has not closed, front-most first.
  static std::vector<Window*> all();

 protected:
  virtual void Event_Open() {}
  // The user asks to close the window (its close box, a Close command) or to quit the program
  // (appQuitting): true keeps the window open, and the program running.
  virtual bool Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    return false;
  }
  virtual void Event_Close() {}
  // A key typed while no control took it: the key as text (see pf::keyText in QtSupport.h for
  // the codes of non-printing keys). Returns whether it was handled. A key pressed with Ctrl or
  // Alt is never reported here: it belongs to the menus and the fields, not to a window's letters.
  virtual bool Event_KeyDown(const std::string& key) {
    (void)key;
    return false;
  }

 private:
  friend void detail::endModalLoops();
  Window& window() final { return *this; }
  void addControl(Control* c) final;
  void removeControl(Control* c) final;
  void setFocusedControl(Control* c) final { focusedControl_ = c; }
  void bringIntoView(const Control& c) final;
  // Tab follows the layout (TabOrder.cpp); as the window first shows, the keyboard goes to its first field.
  void applyTabOrder(bool firstShowing);
  void resized(int dw, int dh);
  bool keyPressed(const std::string& key, bool isReturn, bool isEscape, bool chord);
  void closeAsked();
  void activated();
  // Where the window goes on the screens (WindowPlacement.cpp).
  void placeForShowing();
  void keepOnScreen();
  // Its layout grown or drawn smaller for its texts and its screen as it first shows (WindowFit.cpp).
  void fitOnShowing();

  Frame frame_;
  bool placed_ = false;
  bool shownOnce_ = false;
  bool resizable_ = true;
  bool closeBox_, minimizeBox_, maximizeBox_;
  void applyTitleBar();
  bool opened_ = false;
  bool closed_ = false;
  bool closing_ = false;
  bool inModal_ = false;
  Control* focusedControl_ = nullptr;
  PushButton* defaultButton_ = nullptr;
  PushButton* cancelButton_ = nullptr;
  std::vector<Control*> controls_;
  detail::WindowFrame* frameWidget_ = nullptr;
  QWidget* content_ = nullptr;
  struct ModalLoop;
  std::unique_ptr<ModalLoop> modalLoop_;
};

// The open window of class T, or nullptr when none exists.
template <class T>
T* existing() {
  for (Window* w : Window::all())
    if (auto* t = dynamic_cast<T*>(w)) return t;
  return nullptr;
}

// The one window of class T: the open one, or a new one, created and opened. A window class
// offers it as `static T* Instance() { return pf::instance<T>(); }`.
template <class T>
T* instance() {
  if (T* t = existing<T>()) return t;
  auto* t = new T();
  t->open();
  return t;
}

// Closes the window of class T when one exists; never creates one just to close it.
template <class T>
void closeIfOpen() {
  if (T* t = existing<T>()) t->close();
}

}  // namespace pf
