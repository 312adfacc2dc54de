#pragma once
// The Qt side of the menu model: a QMenuBar on every document window and on the menu host, filled
// afresh from the model each time a menu opens. Internal to platform/.
#include <string>

class QWidget;

namespace pf {
class Window;
}

namespace pf::detail {

// Windows appeared, disappeared or changed order: gives document windows their bar and shows the
// menu host exactly while no document window is visible.
void windowsChanged();
// Gives a document window the menu bar when the application has one.
void attachMenuBar(Window* w);
// A menu's caption changed: retitles the bars.
void menuCaptionsChanged();
bool menuHostVisible();
// The document named on the command line of the copy that runs is on its way to its window, from
// the hand-over check until the event loop has opened it: the menu host waits for it rather than
// show for a moment before it.
bool documentPending();
// The menu host's window, or nullptr before it was first needed.
QWidget* menuHost();
void destroyMenuHost();
// The app-wide filter: arrow keys held and menu shortcuts.
void installKeyFilter();
// The command of a menu shortcut ("Ctrl+Alt+1", normalised) runs: until it returns, or until the
// next key or mouse event, the modifiers that make up the shortcut are not reported as held, so
// Ctrl+Alt+1 does not also read as "Option held". Empty when no shortcut's command runs.
void setShortcutInDispatch(const std::string& keys);
// A push button's Action runs from a mouse click: while the scope lasts, Shift held on that click
// counts as Option for optionClick. Scopes nest (a button of a dialog that a command opened); each
// puts back what it found.
class MouseClickInDispatch {
 public:
  explicit MouseClickInDispatch(bool shift);
  ~MouseClickInDispatch();
  MouseClickInDispatch(const MouseClickInDispatch&) = delete;
  MouseClickInDispatch& operator=(const MouseClickInDispatch&) = delete;

 private:
  bool before_;
};
// Forgets every key and modifier the filter has seen held (test mode's reset between tests).
void forgetHeldKeys();
// Whether key events of this top-level widget look for menu shortcuts.
bool carriesMenuBar(QWidget* window);

}  // namespace pf::detail
