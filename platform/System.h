#pragma once
// Services of the system: key state, clock, random numbers, installed fonts, the browser and
// sounds. In test mode the key state, clock, random source and font list may be injected.
#include <functional>
#include <string>
#include <vector>

#include "core/Host.h"
#include "platform/TestMode.h"

class QKeyEvent;
class QObject;

namespace pf {

// Option is Alt, Command is Ctrl, as the latest key or mouse event found them. The arrows tell
// whether the key is held down now. While the command of a menu shortcut runs, the modifiers that
// make up the shortcut do not count as held (Ctrl+Alt+1 is not also "Option held").
KeyState keyState();
bool optionKey();
// Whether the button command that runs now was asked for with Option: Option held (optionKey),
// or, when a mouse click on the button set the command off, Shift held on that click, since many
// window managers take Alt+click to move the window and the program would never see the click.
// The click's Shift holds for the whole command, also after a question it asks. A button pushed
// from the keyboard (Space, a letter typed with Shift) or by the program is no click: there only
// Option counts. Menus read optionKey, never this.
bool optionClick();
bool shiftKey();
bool commandKey();
// Command or Option is held: the key typed now is a chord, never a letter typed.
bool chordKey();
// Whether the key of that classic virtual key code is held down now: 123 left arrow,
// 124 right arrow, 125 down arrow, 126 up arrow; false for any other code.
bool keyDownNow(int macKeyCode);

// Today's local date and time.
lq::DateTime now();
// Today's date in the system's short form.
std::string shortDate();
std::string shortDate(const lq::DateTime& d);

// A real number uniformly distributed in [0, 1), from one process-wide source that is never seeded
// by the program.
double randomUnit();

// The families of the installed fonts, each once and without a foundry, in the font database's order.
std::vector<std::string> installedFonts();
// Whether text asked for in that font gets it: an installed family (case and the foundry Qt may
// append aside), or one of the names every surface maps to a face of its own ("Courier",
// "Helvetica", "System").
bool fontInstalled(const std::string& name);
// Whether text asked for in that font draws every character as wide as the next: the font
// database's word on the face the name resolves to (Fonts.h), so "Courier" is, and so is a name
// that asks for a fixed-width face no font of that name provides.
bool fixedPitchFont(const std::string& name);

// Opens a local HTML file in the user's browser, through the desktop's opener (xdg-open). When no
// browser can be started, failed runs: at once when there is no opener or it cannot be started,
// later, from the event loop, when the opener gives up (it finds no browser, say). The opener is
// never waited for, since it may run as long as the browser it starts, and quitting the program
// leaves it running.
void openInBrowser(const std::string& localPath, std::function<void()> failed);

// Who plays sounds for the core's host (the sound layer installs itself); silent by default.
void setSoundPlayer(std::function<void(const std::string& name, int volume)> player);
void playSound(const std::string& name, int volume);

namespace detail {
// The app-wide filter: modifier and arrow keys held; then a key typed with Ctrl goes to the
// shortcut dispatcher, which stands above and says whether it took the key as a menu shortcut.
void installKeyFilter();
void setShortcutDispatcher(std::function<bool(QObject* receiver, QKeyEvent& e)> dispatcher);
// The shortcut ("Ctrl+Alt+1", normalised) whose command runs now: until it returns, or until the
// next key or mouse event, the modifiers that make up the shortcut are not reported as held, so
// Ctrl+Alt+1 does not also read as "Option held". Empty when no shortcut's command runs.
std::string& shortcutInDispatch();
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
}  // namespace detail

}  // namespace pf
