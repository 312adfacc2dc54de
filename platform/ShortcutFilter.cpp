#include "platform/ShortcutFilter.h"

#include <QKeyEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/MenuItem.h"
#include "platform/MenuView.h"
#include "platform/QtSupport.h"
#include "platform/System.h"

namespace pf::detail {

namespace {
bool dispatchMenuShortcut(QObject* receiver, QKeyEvent& e) {
  auto* w = qobject_cast<QWidget*>(receiver);
  if (!w || !carriesMenuBar(w->window())) return false;
  Application* app = Application::current();
  if (!app || !app->menuBar()) return false;
  // The first the menu bar knows is meant; the first of all has every modifier as it is held.
  const std::vector<std::string> notations = shortcutNotations(e);
  for (const std::string& notation : notations) {
    if (!app->menuBar()->itemForShortcut(normalizeShortcut(notation))) continue;
    app->pressShortcut(notation, notations.front());  // runs the enabling pass; a disabled item does nothing
    return true;
  }
  return false;
}
}  // namespace

void installShortcutFilter() { setShortcutDispatcher(dispatchMenuShortcut); }

}  // namespace pf::detail
