#include "platform/MenuView.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <vector>

#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/MenuItem.h"
#include "platform/MenuSignals.h"
#include "platform/QtSupport.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"

namespace pf::detail {

namespace {

// The menu bars of the windows that exist: a window gone since took its bar with it, and is left
// out here too, so that the list does not grow with every window opened and closed.
std::vector<QPointer<QMenuBar>>& bars() {
  static std::vector<QPointer<QMenuBar>> v;
  v.erase(std::remove_if(v.begin(), v.end(), [](const QPointer<QMenuBar>& b) { return b.isNull(); }), v.end());
  return v;
}

QPointer<QWidget>& host() {
  static QPointer<QWidget> h;
  return h;
}

MenuItem* modelItem(const QString& name) {
  Application* app = Application::current();
  if (!app || !app->menuBar()) return nullptr;
  return app->menuBar()->item(ss(name));
}

QString actionText(const MenuItem& m) {
  QString t = qs(m.caption());
  std::string keys = normalizeShortcut(m.shortcut());
  if (!keys.empty()) t += '\t' + qs(keys);
  return t;
}

// Fills a menu from the model's item of the menu's object name.
void fill(QMenu* menu) {
  for (QMenu* old : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  menu->clear();
  MenuItem* item = modelItem(menu->objectName());
  if (!item) return;
  for (auto& c : item->children()) {
    MenuItem& m = *c;
    if (!m.visible() || m.kind() == MenuItem::Kind::About) continue;
    if (m.isSeparator()) {
      menu->addSeparator();
    } else if (m.count() > 0) {
      auto* sub = new QMenu(qs(m.caption()), menu);
      sub->setObjectName(qs(m.name()));
      sub->setEnabled(m.enabled());
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub] { fill(sub); });
      fill(sub);  // never empty, so it always opens
      menu->addMenu(sub);
    } else {
      QAction* a = menu->addAction(actionText(m));
      a->setObjectName(qs(m.name()));
      a->setEnabled(m.enabled());
      a->setCheckable(m.checked());
      a->setChecked(m.checked());
      std::string name = m.name();
      QObject::connect(a, &QAction::triggered, a, [name] {
        if (Application* app = Application::current()) app->chooseMenuItem(name);
      });
    }
  }
}

void populate(QMenuBar* bar) {
  for (QMenu* old : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  bar->clear();
  Application* app = Application::current();
  if (!app || !app->menuBar()) return;
  for (auto& c : app->menuBar()->children()) {
    if (!c->visible()) continue;
    auto* menu = new QMenu(qs(c->caption()), bar);
    menu->setObjectName(qs(c->name()));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
      if (Application* a = Application::current()) a->enableMenuItems();
      fill(menu);
    });
    fill(menu);
    bar->addMenu(menu);
  }
}

// The first Quit item of the menu tree, or nullptr.
MenuItem* quitItem(MenuItem& item) {
  if (item.kind() == MenuItem::Kind::Quit) return &item;
  for (auto& c : item.children())
    if (MenuItem* q = quitItem(*c)) return q;
  return nullptr;
}

// The menu host is all the user sees of the program while no document window shows: closing it
// is the Quit command, under the same enabling rule, so the program never runs on with no window
// to reach it by.
class MenuHost : public QWidget {
 public:
  MenuHost() : QWidget(nullptr, Qt::Window) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    guarded([] {
      Application* app = Application::current();
      if (!app || app->hasQuit()) return;
      MenuItem* quit = app->menuBar() ? quitItem(*app->menuBar()) : nullptr;
      if (quit)
        app->chooseMenuItem(quit->name());
      else
        app->quit();
    });
  }
};

QMenuBar* newBar(QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  bar->setNativeMenuBar(false);
  populate(bar);
  bars().push_back(bar);
  return bar;
}

void attachBar(Window* w) {
  Application* app = Application::current();
  if (!app || !app->menuBar() || w->frame() != Window::Frame::Document) return;
  auto* frame = static_cast<WindowFrame*>(w->frameWidget());
  if (!frame->menuBar()) frame->setMenuBar(newBar(frame));
}

void followWindows() {
  Application* app = Application::current();
  bool haveBar = app && app->menuBar();
  bool documentVisible = false;
  for (Window* w : Window::all()) {
    if (w->frame() != Window::Frame::Document) continue;
    attachBar(w);
    if (w->visible()) documentVisible = true;
  }
  bool wantHost = haveBar && app->started() && !app->hasQuit() && !documentPending() && !documentVisible;
  if (wantHost && !host()) {
    auto* h = new MenuHost;
    h->setWindowTitle(QString::fromUtf8("LeafQuill\u2122 Pro"));
    QMenuBar* bar = newBar(h);
    h->resize(480, bar->sizeHint().height());
    bar->setGeometry(0, 0, 480, bar->sizeHint().height());
    h->setFixedSize(h->size());
    // Like every window placed by nobody: centred on the screen, not in its corner.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      QRect r(QPoint(), h->size());
      r.moveCenter(s->availableGeometry().center());
      h->move(r.topLeft());
    }
    host() = h;
  }
  if (host()) {
    if (wantHost && !host()->isVisible()) host()->show();
    if (!wantHost && host()->isVisible()) host()->hide();
  }
}

void retitleBars() {
  for (auto& b : bars()) populate(b);
}

}  // namespace

void installMenuView() {
  listenForMenus({.windowsChanged = followWindows,
                  .windowMade = attachBar,
                  .captionsChanged = retitleBars,
                  .host = [] { return host().data(); },
                  .applicationGone = [] { delete host().data(); }});
}

// The window a key event is for carries the menu bar: a document window or the menu host.
bool carriesMenuBar(QWidget* window) {
  if (!window) return false;
  if (window == host().data()) return true;
  auto* frame = dynamic_cast<WindowFrame*>(window);
  return frame && frame->owner() && frame->owner()->frame() == Window::Frame::Document;
}

}  // namespace pf::detail
