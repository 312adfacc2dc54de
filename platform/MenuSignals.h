#pragma once
// What the windows and the application object tell the menu bars and the menu host, which stand on
// both: the menu side registers once, with Qt's application, and until it does every call here
// does nothing (or answers "no host"). Internal to platform/.
#include <functional>

class QWidget;

namespace pf {
class Window;
}

namespace pf::detail {

// The menu side's answers to the calls below.
struct MenuListener {
  std::function<void()> windowsChanged;
  std::function<void(Window*)> windowMade;
  std::function<void()> captionsChanged;
  std::function<QWidget*()> host;
  std::function<void()> applicationGone;
};
void listenForMenus(MenuListener listener);

// Windows appeared, disappeared or changed order, or the application started, quit or got its
// menu bar: document windows get their bar and the menu host shows exactly while no document
// window is visible.
void windowsChanged();
// A window was made: a document window gets the menu bar when the application has one.
void attachMenuBar(Window* w);
// A menu's caption changed: retitles the bars.
void menuCaptionsChanged();
// The menu host's window, or nullptr while none exists.
QWidget* menuHost();
bool menuHostVisible();
// The application object is gone: so is the menu host.
void destroyMenuHost();

}  // namespace pf::detail
