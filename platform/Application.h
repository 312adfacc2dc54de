#pragma once
// The application object: the program derives its own from it and overrides the events. There is
// one per process. run() creates Qt's application, raises Open, hands a document path given on
// the command line over as OpenDocument once start-up is done, and runs the event loop until
// quit(), which closes every window (running their Close events) before raising Close.
//
// Menu commands are bound by item name (addMenuHandler); before every menu display and before every
// shortcut the layer runs the enabling pass (automatic enabling, then Event_EnableMenuItems, then
// submenus with nothing to choose switched off), so a command whose item is disabled never reaches
// its handler.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/RuntimeError.h"

namespace pf {

class MenuBar;
class MenuItem;

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  // The application object, or nullptr before one exists.
  static Application* current();

  // Creates Qt's application object once per process and installs the layer's host for the core.
  // Qt takes its own options out of argc and argv, but never sees what follows "--".
  static void initQt(int& argc, char** argv);
  // Reads the command line before Qt starts, so it answers with or without a display: --help
  // prints the usage and --version the version (status 0); an option neither this program nor Qt
  // knows, or a file URL no file name can stand for, is named on standard error (status 2). The
  // status to end with then; nothing when the program goes on to start. A document whose name
  // begins with "-" follows "--".
  static std::optional<int> answerCommandLine(int argc, char** argv);

  // One copy of the program runs per user and display (SingleInstance.h). When another copy runs,
  // hands it the document of the command line and returns true: the process then ends with status
  // 0. Otherwise this process becomes that copy, to which later starts hand their documents as
  // OpenDocument (after bringing its front window up), and false is returned.
  static bool handOverToRunningCopy(int& argc, char** argv);
  // From now on SIGTERM, SIGHUP, SIGINT and the session manager's end of the session take the
  // Quit road, once, as soon as the event loop runs (a signal that came before waits for it).
  // run() calls it; calling it again does nothing.
  static void takeQuitSignals();

  // The whole life of the program; returns the exit status.
  int run(int argc, char** argv);
  // Start-up without the event loop (run() and tests): raises Open and shows the menu host.
  void start();
  // Delivers a document handed over by the system.
  void openDocument(const std::string& path);
  // Closes every window, raises Close and ends the event loop, once the handler that asks for it
  // (the outermost one, when handlers nest) has returned; at once when no handler runs. Later
  // calls do nothing.
  void quit(int exitStatus = 0);
  // The user's Quit: asks every window, front to back, whether it may close (Window::mayClose), so
  // that one may keep the program running; true when none does. The Quit command quits only then.
  bool mayQuit();
  // The desktop ends the program (a signal, the end of the session): the quit, with nobody there to
  // answer. From then on every message box, question and chooser is answered at once as if
  // cancelled, its text going to the standard error (and to the test log), so that no window's
  // close waits for a person; a dialog showing now is answered so too.
  void quitUnattended();
  // Whether the desktop is ending the program, with nobody there to answer.
  bool unattended() const { return unattended_; }
  // Whether quitting was asked for.
  bool hasQuit() const { return quit_ || quitPending_; }
  bool started() const { return started_; }

  void setMenuBar(MenuBar* bar);
  MenuBar* menuBar() const { return menuBar_; }

  // A command handler returns whether it handled the command.
  using MenuHandler = std::function<bool()>;
  void addMenuHandler(const std::string& itemName, MenuHandler handler);
  bool hasMenuHandler(const std::string& itemName) const;

  // The enabling pass: items with automatic enabling are enabled when they have a handler (Quit
  // and the Edit commands by what they can do now), then Event_EnableMenuItems has its say, and
  // last a submenu whose items are all off is switched off itself.
  void enableMenuItems();
  // As if the user chose the item: runs the enabling pass and carries the command out when the
  // item is enabled. Returns whether it ran.
  bool chooseMenuItem(const std::string& itemName);
  // As if the user pressed a shortcut ("Cmd+N", ...): the same for the item it belongs to. `typed`,
  // where given, is the key as it was pressed when that differs from the shortcut (Shift held for
  // the "1" of a French keyboard's Ctrl+1): none of its modifiers counts as held for the command.
  bool pressShortcut(const std::string& notation, const std::string& typed = {});

  // Whether the small window that carries the menu bar while no document window is visible shows.
  bool menuHostVisible() const;

  // The program's version as "8.0.0".
  static std::string shortVersion();
  // Gives the background a turn during a long loop; deliberately nothing, so the user cannot act
  // half-way through it.
  static void yieldToBackground() {}

 protected:
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  // The desktop is ending the program (quitUnattended), nobody there to answer: the last moment
  // at which an open dialog can still save what it holds. Raised as the quit is asked for, and
  // again just before the windows close (a dialog whose save was under way then has returned).
  virtual void Event_UnattendedQuit() {}
  virtual void Event_EnableMenuItems() {}
  virtual void Event_OpenDocument(const std::string& path) { (void)path; }
  // An exception escaped an event or command handler. Returns whether it was handled; when not,
  // the layer reports it and quits.
  virtual bool Event_UnhandledException(const RuntimeError& error) {
    (void)error;
    return false;
  }

 private:
  friend struct AppAccess;
  bool runCommand(MenuItem* item);
  void quitNow();

  MenuBar* menuBar_ = nullptr;
  std::map<std::string, MenuHandler> handlers_;
  bool started_ = false;
  bool quit_ = false;
  bool quitPending_ = false;
  bool unattended_ = false;
  int exitStatus_ = 0;
};

namespace detail {
// The document named on the command line of the copy that runs is on its way to its window, from
// the hand-over check until the event loop has opened it: the menu host waits for it rather than
// show for a moment before it.
bool documentPending();
void documentArrived();
// The standard Edit commands on the focused field (EditCommands.h), which stand on the application:
// handed over once, with Qt's application; until then no Edit command is available.
struct EditCommands {
  std::function<bool(const std::string& itemName)> available;
  std::function<bool(const std::string& itemName)> run;  // whether the command ran
};
void setEditCommands(EditCommands commands);
}  // namespace detail

}  // namespace pf
