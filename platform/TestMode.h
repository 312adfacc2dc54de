#pragma once
// Test mode: dialogs that would wait for a person take scripted answers instead, everything they
// show is logged, modal windows run a test-supplied driver, and the clock, key state, random
// numbers and font list can be injected. Anything that would wait with no scripted answer fails
// the test at once (it prints what was asked and aborts) rather than hanging.
//
// Active when the environment has LQ_TEST_MODE=1 or a test main calls setActive(true).
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Host.h"

namespace pf {
class Window;
class Control;

// What the key state reports (see System.h).
struct KeyState {
  bool option = false;
  bool shift = false;
  bool command = false;
  bool leftArrow = false;
  bool rightArrow = false;
};

namespace test {

bool active();
void setActive(bool on);

// Forgets every scripted answer (printing's too, PrintTest.h), the log, the beep count and every
// injected value, empties the clipboard and puts back the process's palette.
void reset();

// The log of every text shown and every dialog asked, one line each ("MsgBox: ..."). Each line also
// goes to the end of the file $LQ_TEST_LOG when it is set.
void log(const std::string& line);
const std::vector<std::string>& logLines();
void clearLog();
// Prints what went wrong (and the end of the log) and aborts the process.
[[noreturn]] void fail(const std::string& what);

// Scripted answers, used first-in first-out.
void answerMessageBox(int count = 1);  // acknowledges the next message boxes with OK
void answerQuestion(lq::Host::Answer a);
// The user answers the next question with Return: the question's default button.
void answerQuestionWithReturn();
void answerOpenChooser(std::optional<std::string> path);  // nullopt cancels
void answerSaveChooser(std::optional<std::string> path);
void answerColor(std::optional<std::uint32_t> rgb);  // nullopt cancels
// Whether a page opened in the browser reaches one (until reset: yes); a page is logged either way.
void setBrowserStarts(bool starts);
// The next modal window runs this driver (once it is shown); it must close the window.
void onModal(std::function<void(Window&)> driver);
// Drives every modal window for which no one-shot driver is queued; empty to switch off.
void setModalDriver(std::function<void(Window&)> driver);
// Scripted answers nobody asked for, printing's included, one line each; empty when all were used.
std::vector<std::string> unusedAnswers();

int beeps();

// Injected values; nullopt / empty goes back to the real one.
void setClock(std::optional<lq::DateTime> now);
void setKeyState(std::optional<KeyState> keys);
void setRandomSource(std::function<double()> source);
// Every timer started from now on (Timer.h) runs at this interval rather than its own, so that a test
// waits for what a timer does without waiting for its whole interval.
void setTimerInterval(std::optional<std::chrono::milliseconds> interval);
// How many timers run now.
int runningTimers();
void setFontList(std::optional<std::vector<std::string>> fonts);
// The desktop's font for windows at another size, as a platform theme hands it over (GNOME's 11
// points, qt6ct's 12); reset() puts back the one the test platform started with.
void setDesktopFontSize(double points);
// The fonts whose every character is as wide as the next (fixedPitchFont, System.h); every other
// name is proportional while they are set.
void setFixedPitchFonts(std::optional<std::vector<std::string>> fonts);
// The locale whose paper a new page setup starts from (Printing.h). Every test starts on
// "en_US.UTF-8", so on Letter whatever the machine running it uses; nullopt reads the user's
// environment as a run of the program does.
void setPaperLocale(std::optional<std::string> locale);
// The locale whose separators typed numbers are read with (NumberLocale.h). Every test starts on
// "en_US.UTF-8"; nullopt reads the user's environment as a run of the program does.
void setNumberLocale(std::optional<std::string> locale);

// The desktop theme's colours (0x00RRGGBB) that every window takes, as KDE's Breeze Dark or a
// qt6ct scheme hands them out: a window's background and its text, and a list's or a field's.
// nullopt puts back the palette the process started with, as reset() does.
struct Palette {
  std::uint32_t window = 0, windowText = 0, base = 0, text = 0;
};
void setPalette(std::optional<Palette> colours);
// The selection's colour in the palette set, and where a window without the keyboard draws it
// otherwise, that one.
void setHighlight(std::uint32_t active, std::optional<std::uint32_t> inactive = std::nullopt);

// Acting as the user. Keys go to the window's focused control (or the window) as real key events,
// so menu shortcuts, KeyDown events, default and cancel buttons all see them. A key is a
// character ("a", "7"), a name ("Return", "Enter", "Escape", "Tab", "Backspace", "Delete",
// "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown", or a modifier key pressed on its own:
// "Shift", "Ctrl", "Alt", "AltGr", "CapsLock", "NumLock") and may carry modifiers in
// the menu notation: "Cmd+N", "Cmd+Control+1", "Shift+Tab", "Option+Left".
void pressKey(Window& w, const std::string& key);
// Holds an arrow key down ("Left" or "Right") or lets it go, as the key-state tracking sees it; an
// auto-repeat event is what the system sends while the key stays down.
void holdKey(const std::string& key, bool down, bool autoRepeat = false);
// Types each character of the text into the window's focused control.
void typeText(Window& w, const std::string& text);
// Keys and text typed at one control: to whatever has the focus inside it (an open cell editor),
// else to the control itself, whether or not its window is shown or in front.
void pressKey(Control& c, const std::string& key);
void typeText(Control& c, const std::string& text);
// A key of the numeric keypad as a keyboard layout reports it: the key ("." or ",", Qt's period or
// comma key) carrying the keypad modifier and typing `text`, which is the layout's choice (the
// decimal key of a German layout types ","). Sent as pressKey(c, ...) sends a key.
void pressKeypadKey(Control& c, const std::string& key, const std::string& text);
// A key as the X server reports it under a keyboard layout, sent as pressKey sends a key: `key`
// names what the layout types there with the modifiers held, in the menu notation ("Cmd+&" for
// Ctrl with the "1" key of a French keyboard, "Cmd+Shift+1" with Shift too), and `keycode` the
// key's place, its X keycode (10 is the "1" key of the top row), which the event carries as its
// native scan code, with the symbol's keysym as its native virtual key, as the xcb platform has them.
void pressLayoutKey(Window& w, const std::string& key, unsigned keycode);
void pressLayoutKey(Control& c, const std::string& key, unsigned keycode);
// Text an input method composes (shown first as its composition) and then commits into the focused
// control of the window, or into the control.
void composeText(Window& w, const std::string& text);
void composeText(Control& c, const std::string& text);
// The clipboard holds this text, as when the user copied it in another program; a paste is then
// "Cmd+V".
void setClipboardText(const std::string& text);
// The selection a middle click pastes holds this text, as when the user selected it in another program
// (nullopt: the system's own selection, as at the start of every test).
void setSelectionText(std::optional<std::string> text);
// The text dropped on the middle of the control, as when the user drags it there from another program
// (move: a drag that moves its text, as a drag without Ctrl does): whether the drop was taken, which a
// move's source answers by deleting its text.
bool dropText(Control& c, const std::string& text, bool move = false);
// The clipboard's text pasted through the control's own context menu, its Paste chosen as a user would.
void pasteThroughContextMenu(Control& c);
// A mouse click in the middle of the control, with modifier keys held ("Option", "Cmd+Shift").
void click(Control& c, const std::string& modifiers = {});
// A mouse click at (x, y) in the control's own coordinates, as the window system delivers it: to
// the innermost widget there, which takes the focus as a click gives it. Modifiers as for click.
enum class Button { Left, Right, Middle };
void clickAt(Control& c, int x, int y, const std::string& modifiers = {}, Button button = Button::Left);
// A click at (x, y) of the window's content, delivered as the window system does to whatever lies
// there uppermost and takes clicks.
void clickAt(Window& w, int x, int y);
// The note a refused key or paste left showing in the window (TextField.h), "" when none shows.
std::string shownNotice(Window& w);
// A double click there: press, release, double-click and release, as the system sends them.
void doubleClickAt(Control& c, int x, int y, const std::string& modifiers = {});
// The system asks the window to close, as its close box does.
void clickCloseBox(Window& w);
// The window manager minimises the window, as the minimise button it may show on any window does.
void minimize(Window& w);
// The same for the menu host, the window that carries the menu bar while no document window shows.
void clickMenuHostCloseBox();
// Makes the window the active one, so focus changes reach its controls.
void activate(Window& w);
// No window of the program is active any more, as when another program comes to the front.
void deactivate();
// Lets queued events run (repaints, deferred deletions).
void processEvents();

// A menu of the bar as the user sees it on opening it from the front document window (or the
// menu host): opening runs the enabling pass. Empty when there is no such menu.
struct ShownMenuItem {
  std::string name;
  std::string text;  // caption, and a tab and the shortcut when it has one
  bool enabled = false;
  bool checked = false;
  bool separator = false;
  bool submenu = false;
};
std::vector<ShownMenuItem> openMenu(const std::string& menuName);
// The same menu popped up under its title on the bar, as the user opens it, then closed again:
// where it stands on the screen, how many columns its items take, and whether every item lies whole
// across it (its shortcut and a submenu's arrow in sight).
struct PoppedMenu {
  int left = 0, top = 0, width = 0, height = 0;
  int screenLeft = 0, screenTop = 0, screenWidth = 0, screenHeight = 0;  // the room the desktop gives it
  int columns = 0;
  bool itemsWholeAcross = false;
};
PoppedMenu popUpMenu(const std::string& menuName);
// The titles of the menus on the bar the user sees now ("&" marks the access key), left to right.
std::vector<std::string> menuBarTitles();
// Clicks a command in the menu last opened by openMenu (or its submenus); false when it is not there.
bool clickMenuItem(const std::string& itemName);

// The titles of the visible top-level windows, the menu host included.
std::vector<std::string> visibleWindowTitles();

// A picture of a window's client area (0x00RRGGBB pixels), as it draws itself now.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // How many different colours the rectangle holds (clipped to the picture).
  int colours(int left, int top, int w, int h) const;
  bool operator==(const Picture&) const = default;
};
Picture grab(Window& w);
// A picture of one control (its own coordinates), as it draws itself now, shown or not.
Picture grab(Control& c);
// Saves the whole window, menu bar included, as a PNG file.
bool saveScreenshot(Window& w, const std::string& path);

// For the layer itself: test mode's own state back to start (reset() puts back the rest).
void resetTestModeState();
// Test mode's own part of unusedAnswers().
std::vector<std::string> unusedTestModeAnswers();
// The next scripted answer of each kind, failing the test when none is left.
void takeMessageBox(const std::string& text);
lq::Host::Answer takeQuestion(const std::string& text, lq::Host::Answer onReturn);
std::optional<std::string> takeOpenChooser(const std::string& title);
std::optional<std::string> takeSaveChooser(const std::string& title, const std::string& suggestedName);
std::optional<std::uint32_t> takeColor(std::uint32_t initial);
void runModalDriver(Window& w, const std::string& title);
void countBeep();
bool browserStarts();
std::optional<lq::DateTime> clock();
std::optional<std::chrono::milliseconds> timerInterval();
std::optional<KeyState> keyState();
const std::function<double()>& randomSource();
std::optional<std::vector<std::string>> fontList();
std::optional<std::vector<std::string>> fixedPitchFonts();
std::optional<std::string> paperLocale();
std::optional<std::string> numberLocale();
std::optional<std::string> selectionText();

// Sets up a test process: private HOME, config, runtime and temporary folders (shared with the
// process's own child processes), offscreen Qt when no platform is set,
// test mode on, and the application object Qt needs. Called by the tests' main before any test.
void initProcess(int& argc, char** argv);

}  // namespace test
}  // namespace pf
