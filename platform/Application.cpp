#include "platform/Application.h"

#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "core/Host.h"
#include "platform/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/MenuItem.h"
#include "platform/MenuSignals.h"
#include "platform/QtSupport.h"
#include "platform/SingleInstance.h"
#include "platform/System.h"
#include "platform/TestMode.h"
#include "platform/Window.h"

#ifndef LQ_VERSION
#define LQ_VERSION "8.0.0"
#endif

namespace pf {

namespace {
Application* theApp = nullptr;
int depth = 0;
bool documentOnItsWay = false;  // see detail::documentPending
std::vector<Window*>& pendingDeletes() {
  static std::vector<Window*> v;
  return v;
}
}  // namespace

struct AppAccess {
  static bool unhandled(Application& a, const RuntimeError& e) { return a.Event_UnhandledException(e); }
  static void enable(Application& a) { a.Event_EnableMenuItems(); }
  static bool quitPending(const Application& a) { return a.quitPending_ && !a.quit_; }
  static void quitNow(Application& a) { a.quitNow(); }
};

// ---- The guard around every dispatch ----

namespace detail {

GuardHold::GuardHold() { ++depth; }

GuardHold::~GuardHold() {
  if (--depth > 0) return;
  // What waited for the handlers to return: windows closed inside them, and a quit. Deleting a
  // window may close others, and quitting closes them all: go on until nothing is left.
  for (;;) {
    if (!pendingDeletes().empty()) {
      Window* w = pendingDeletes().back();
      pendingDeletes().pop_back();
      ++depth;
      delete w;
      --depth;
    } else if (theApp && AppAccess::quitPending(*theApp)) {
      AppAccess::quitNow(*theApp);
    } else {
      break;
    }
  }
}

void deleteWhenIdle(Window* w) {
  if (depth > 0) {
    pendingDeletes().push_back(w);
  } else {
    ++depth;
    delete w;
    --depth;
  }
}

void reportUnhandled(const RuntimeError& e) {
  std::string text = e.name() + (e.message().empty() ? std::string() : ": " + e.message());
  if (test::active()) test::log("Unhandled exception: " + text);
  Application* app = theApp;
  bool handled = false;
  if (app && !app->hasQuit()) {
    try {
      handled = AppAccess::unhandled(*app, e);
    } catch (...) {
      handled = false;
    }
  }
  if (handled) return;
  if (app && app->hasQuit()) return;  // the handler already ended the program
  if (test::active()) test::fail("unhandled exception " + text);
  std::fprintf(stderr, "LeafQuill Pro: unhandled exception %s\n", text.c_str());
  if (app)
    app->quit(1);
  else if (QCoreApplication::instance())
    QCoreApplication::exit(1);
}

}  // namespace detail

int guardDepth() { return depth; }

namespace detail {
bool documentPending() { return documentOnItsWay; }
void documentArrived() { documentOnItsWay = false; }
namespace {
EditCommands& editCommands() {
  static EditCommands c;
  return c;
}
}  // namespace
void setEditCommands(EditCommands commands) { editCommands() = std::move(commands); }
}  // namespace detail

void guarded(const std::function<void()>& f) {
  detail::GuardHold hold;
  try {
    f();
  } catch (...) {
    detail::reportUnhandled(toRuntimeError(std::current_exception()));
  }
}

// ---- The application object ----

Application::Application() {
  theApp = this;
  detail::setNobodyToAnswer(false);
}

Application::~Application() {
  if (theApp == this) {
    theApp = nullptr;
    detail::setNobodyToAnswer(false);
  }
  detail::destroyMenuHost();
}

Application* Application::current() { return theApp; }

std::optional<int> Application::answerCommandLine(int argc, char** argv) {
  const detail::CommandLine line = detail::readCommandLine(argc, argv);
  if (!line.unknownOption.empty() || !line.refusal.empty()) {
    const std::string said = line.refusal.empty() ? detail::unknownOptionMessage(line.unknownOption) : line.refusal;
    std::fprintf(stderr, "%s\n", said.c_str());
    return 2;
  }
  if (line.help) std::fputs(detail::usageText().c_str(), stdout);
  if (line.version) std::printf("LeafQuill Pro %s\n", shortVersion().c_str());
  if (line.help || line.version) return 0;
  return std::nullopt;
}

bool Application::handOverToRunningCopy(int& argc, char** argv) {
  initQt(argc, argv);
  // The running copy works in its own folder, not ours.
  const std::string document = detail::readCommandLine(argc, argv).document;
  const bool handedOver = detail::handOverToRunningCopy(document, [](const std::string& path) {
    Application* app = theApp;
    if (!app || !app->started() || app->hasQuit()) return;
    // Whatever becomes of the document, the user sees the program that took it.
    if (Window* front = Window::frontMost()) {
      front->frameWidget()->raise();
      front->frameWidget()->activateWindow();
    }
    if (!path.empty()) app->openDocument(path);
  });
  documentOnItsWay = !handedOver && !document.empty();
  return handedOver;
}

void Application::start() {
  if (started_) return;
  started_ = true;
  guarded([this] { Event_Open(); });
  detail::windowsChanged();
}

void Application::openDocument(const std::string& path) {
  guarded([&] { Event_OpenDocument(path); });
}

namespace {
// A message box or chooser showing now is answered as if cancelled.
void rejectShownDialogs() {
  if (QApplication::instance())
    for (QWidget* w : QApplication::topLevelWidgets())
      // A job's progress asks nothing: the job goes on to its end, and the quit waits for it.
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible() && !qobject_cast<QProgressDialog*>(w))
        dialog->reject();
}
}  // namespace

void Application::quit(int exitStatus) {
  if (hasQuit()) return;
  exitStatus_ = exitStatus;
  quitPending_ = true;
  if (guardDepth() == 0) return quitNow();
  // A modal dialog holds the handlers that wait for the quit; it stops waiting for its user. So
  // does a message box or chooser, answered as if cancelled: nobody may be there to answer it
  // when the desktop ends the program.
  detail::endModalLoops();
  rejectShownDialogs();
}

bool Application::mayQuit() {
  for (Window* w : Window::all())
    if (!w->mayClose(true)) return false;
  return true;
}

void Application::quitUnattended() {
  unattended_ = true;
  detail::setNobodyToAnswer(true);
  guarded([this] { Event_UnattendedQuit(); });
  // A quit under way (the user's) may be waiting on a question: nobody is there to answer it now.
  if (hasQuit()) return rejectShownDialogs();
  quit();
}

void Application::quitNow() {
  if (quit_) return;
  quit_ = true;
  {
    detail::GuardHold hold;
    if (unattended_) guarded([this] { Event_UnattendedQuit(); });
    // Front to back; a Close event may close other windows, so ask afresh each time. A window whose
    // Close event asked for the quit is already on its way out.
    for (;;) {
      Window* next = nullptr;
      for (Window* w : Window::all())
        if (!w->isClosing()) {
          next = w;
          break;
        }
      if (!next) break;
      next->close();
    }
    guarded([this] { Event_Close(); });
  }
  detail::windowsChanged();
  // Only a running event loop is asked to end. With none, Qt would keep the quit on for the thread,
  // and every loop started after it, a dialog's among them, would return at once.
  if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitStatus_);
}

void Application::setMenuBar(MenuBar* bar) {
  menuBar_ = bar;
  detail::windowsChanged();
}

void Application::addMenuHandler(const std::string& itemName, MenuHandler handler) {
  handlers_[itemName] = std::move(handler);
}

bool Application::hasMenuHandler(const std::string& itemName) const { return handlers_.count(itemName) > 0; }

namespace {
void autoEnable(Application& app, MenuItem& item) {
  for (auto& c : item.children()) {
    MenuItem& m = *c;
    if (m.autoEnable() && !m.isSeparator()) {
      if (m.count() > 0)
        m.setEnabled(true);
      else if (isEditCommand(m.name()))
        m.setEnabled(detail::editCommands().available && detail::editCommands().available(m.name()));
      else
        m.setEnabled(m.kind() == MenuItem::Kind::Quit || app.hasMenuHandler(m.name()));
    }
    autoEnable(app, m);
  }
}

// A submenu none of whose items can be chosen is off itself, whoever switched its items off: it
// would open only to show nothing to choose. The menus on the bar always open.
void dimEmptySubmenus(MenuItem& menu, bool onBar) {
  bool anyOn = false;
  for (auto& c : menu.children()) {
    MenuItem& m = *c;
    if (m.count() > 0) dimEmptySubmenus(m, false);
    if (m.visible() && !m.isSeparator() && m.enabled()) anyOn = true;
  }
  if (!onBar && !anyOn) menu.setEnabled(false);
}
}  // namespace

void Application::enableMenuItems() {
  if (!menuBar_) return;
  autoEnable(*this, *menuBar_);
  guarded([this] { AppAccess::enable(*this); });
  for (auto& menu : menuBar_->children()) dimEmptySubmenus(*menu, true);
}

namespace {
// Whether the user could choose the item from the bar now: it and every menu above it are visible
// and enabled. A shortcut or a choice by name runs only what the bar would let the user choose.
bool choosable(const MenuItem& item) {
  for (const MenuItem* m = &item; m && m->parent(); m = m->parent())
    if (!m->visible() || !m->enabled()) return false;
  return true;
}
}  // namespace

bool Application::runCommand(MenuItem* item) {
  if (!item || !choosable(*item) || item->isSeparator() || item->count() > 0) return false;
  if (item->kind() == MenuItem::Kind::Quit && !hasMenuHandler(item->name())) {
    if (guardedResult([this] { return mayQuit(); }, true)) quit();
    return true;
  }
  if (isEditCommand(item->name()) && !hasMenuHandler(item->name()))
    return detail::editCommands().run && detail::editCommands().run(item->name());
  auto it = handlers_.find(item->name());
  if (it == handlers_.end()) return false;
  MenuHandler h = it->second;  // the handler may replace the table entry
  return guardedResult([&] { return h(); }, true);
}

bool Application::chooseMenuItem(const std::string& itemName) {
  MenuItem* item = menuBar_ ? menuBar_->item(itemName) : nullptr;
  if (!item || item->isSeparator() || item->count() > 0) return false;
  enableMenuItems();
  return runCommand(item);
}

bool Application::pressShortcut(const std::string& notation, const std::string& typed) {
  if (!menuBar_) return false;
  const std::string keys = normalizeShortcut(notation);
  MenuItem* item = menuBar_->itemForShortcut(keys);
  if (!item) return false;
  enableMenuItems();
  struct Dispatch {
    explicit Dispatch(const std::string& k) { detail::shortcutInDispatch() = k; }
    ~Dispatch() { detail::shortcutInDispatch().clear(); }
  } dispatch(typed.empty() ? keys : normalizeShortcut(typed));
  return runCommand(item);
}

bool Application::menuHostVisible() const { return detail::menuHostVisible(); }

std::string Application::shortVersion() { return LQ_VERSION; }

}  // namespace pf
