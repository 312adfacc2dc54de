// Acting as the user in test mode: real Qt key and mouse events sent to the window's widgets. Also
// the test process's start and the reset between tests, which reach every layer's test state.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
// Header-only: marks a synthetic event as the window system's, for Qt's click-to-focus.
#include <QtTest/qtestspontaneevent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/MenuSignals.h"
#include "platform/MenuView.h"
#include "platform/PrintTest.h"
#include "platform/QtSupport.h"
#include "platform/System.h"
#include "platform/TestMode.h"
#include "platform/TextRules.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"

namespace pf::test {

namespace {

struct Key {
  int code = 0;
  Qt::KeyboardModifiers mods;
  QString text;
  quint32 scanCode = 0, virtualKey = 0;  // the native codes, none unless a layout's key is meant
};

// Command is Ctrl; Option, and Control as the second key of a menu shortcut, are Alt.
Qt::KeyboardModifier modifier(const QString& name) {
  QString m = name.trimmed().toUpper();
  if (m == "CMD" || m == "COMMAND" || m == "CTRL") return Qt::ControlModifier;
  if (m == "CONTROL" || m == "OPTION" || m == "ALT") return Qt::AltModifier;
  if (m == "SHIFT") return Qt::ShiftModifier;
  return Qt::NoModifier;
}

Key parseKey(const std::string& notation) {
  static const std::map<QString, int> named = {{"RETURN", Qt::Key_Return},
                                               {"ENTER", Qt::Key_Enter},
                                               {"ESCAPE", Qt::Key_Escape},
                                               {"TAB", Qt::Key_Tab},
                                               {"BACKSPACE", Qt::Key_Backspace},
                                               {"DELETE", Qt::Key_Delete},
                                               {"LEFT", Qt::Key_Left},
                                               {"RIGHT", Qt::Key_Right},
                                               {"UP", Qt::Key_Up},
                                               {"DOWN", Qt::Key_Down},
                                               {"HOME", Qt::Key_Home},
                                               {"END", Qt::Key_End},
                                               {"INSERT", Qt::Key_Insert},
                                               {"PAGEUP", Qt::Key_PageUp},
                                               {"PAGEDOWN", Qt::Key_PageDown},
                                               // Modifier keys pressed on their own.
                                               {"SHIFT", Qt::Key_Shift},
                                               {"CTRL", Qt::Key_Control},
                                               {"ALT", Qt::Key_Alt},
                                               {"ALTGR", Qt::Key_AltGr},
                                               {"CAPSLOCK", Qt::Key_CapsLock},
                                               {"NUMLOCK", Qt::Key_NumLock}};
  static const std::map<int, QString> texts = {{Qt::Key_Return, "\r"},    {Qt::Key_Enter, "\r"},
                                               {Qt::Key_Escape, "\x1b"},  {Qt::Key_Tab, "\t"},
                                               {Qt::Key_Backspace, "\b"}, {Qt::Key_Delete, "\x7f"}};
  QString n = qs(notation);
  QStringList parts;
  // "Cmd++" names the plus key: split only at a "+" that follows something.
  QString cur;
  for (QChar c : n) {
    if (c == '+' && !cur.isEmpty()) {
      parts << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.isEmpty()) parts << cur;
  Key k;
  for (int i = 0; i + 1 < parts.size(); ++i) k.mods |= modifier(parts[i]);
  QString last = parts.isEmpty() ? QString() : parts.last();
  auto it = named.find(last.toUpper());
  if (last.size() > 1 && it != named.end()) {
    k.code = it->second;
    if (k.code == Qt::Key_Tab && (k.mods & Qt::ShiftModifier)) k.code = Qt::Key_Backtab;
    auto t = texts.find(it->second);
    if (t != texts.end()) k.text = t->second;
  } else if (!last.isEmpty()) {
    QChar c = last[0];
    k.code = c.toUpper().unicode();
    if (!(k.mods & Qt::ControlModifier))
      k.text = (k.mods & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c);
    else
      k.text = QString(QChar(c.toUpper().unicode() & 0x1f));
  }
  return k;
}

QWidget* keyTarget(Window& w) {
  QWidget* frame = w.frameWidget();
  QWidget* f = frame->focusWidget();
  return f ? f : frame;
}

void send(QWidget* target, QEvent::Type type, const Key& k) {
  QKeyEvent e(type, k.code, k.mods, k.scanCode, k.virtualKey, 0, k.text);
  QApplication::sendEvent(target, &e);
}

// Sends a key press and release, then lets the modifier keys come up one after the other. The
// target is asked again before each event, as a key may move the focus; nullptr once it is gone.
void pressKeyAt(const std::function<QWidget*()>& target, Key k) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QWidget* t = target();
    if (!t) return;
    send(t, type, k);
  }
  for (auto [mod, code] : {std::pair{Qt::ShiftModifier, Qt::Key_Shift}, std::pair{Qt::AltModifier, Qt::Key_Alt},
                           std::pair{Qt::ControlModifier, Qt::Key_Control}}) {
    if (!(k.mods & mod)) continue;
    QWidget* t = target();
    if (!t) return;
    k.mods &= ~mod;
    send(t, QEvent::KeyRelease, Key{code, k.mods, QString()});
  }
}

void typeTextAt(const std::function<QWidget*()>& target, const std::string& text) {
  // One key per character, as a keyboard sends one beyond the 16-bit range too.
  for (char32_t cp : qs(text).toUcs4()) {
    const QString c = QString::fromUcs4(&cp, 1);
    Key k;
    k.code = c.size() == 1 ? c[0].toUpper().unicode() : static_cast<int>(Qt::Key_unknown);
    k.text = c;
    if (c.size() == 1 && c[0].isUpper()) k.mods = Qt::ShiftModifier;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QWidget* t = target();
      if (!t) return;
      send(t, type, k);
    }
  }
}

// An input method shows its composition in the editor first and then commits it, as it does once
// the user has chosen the text.
void composeTextAt(const std::function<QWidget*()>& target, const std::string& text) {
  if (QWidget* t = target()) {
    QInputMethodEvent preedit(qs(text), {});
    QApplication::sendEvent(t, &preedit);
  }
  if (QWidget* t = target()) {
    QInputMethodEvent commit;
    commit.setCommitString(qs(text));
    QApplication::sendEvent(t, &commit);
  }
}

// The window may close, and be deleted, under the key just sent: it is reached again only through
// its frame, which outlives it and forgets it when it goes.
std::function<QWidget*()> windowTarget(Window& w) {
  return [frame = QPointer<detail::WindowFrame>(static_cast<detail::WindowFrame*>(w.frameWidget()))]() -> QWidget* {
    Window* owner = frame ? frame->owner() : nullptr;
    return owner && !owner->isClosed() ? keyTarget(*owner) : nullptr;
  };
}

// The focused widget when it lies inside the control, else the control's own widget.
std::function<QWidget*()> controlTarget(Control& c) {
  return [root = QPointer<QWidget>(c.widget())]() -> QWidget* {
    if (!root) return nullptr;
    QWidget* f = root->window()->focusWidget();
    return f && (f == root || root->isAncestorOf(f)) ? f : root.data();
  };
}

Qt::KeyboardModifiers modifiers(const std::string& names) {
  Qt::KeyboardModifiers mods;
  for (const QString& m : qs(names).split('+', Qt::SkipEmptyParts)) mods |= modifier(m);
  return mods;
}

// A mouse event marked as coming from the window system, so the application gives the focus on a
// press as it does for the user's clicks.
void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
  QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, mods);
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::instance()->notify(target, &e);
}

void mouseAt(QWidget* root, int x, int y, const std::string& modifierNames, Qt::MouseButton button, bool twice) {
  const QPoint p(x, y);
  QWidget* inner = root->childAt(p);
  QPointer<QWidget> target = inner ? inner : root;
  const QPoint local = target->mapFrom(root, p);
  const Qt::KeyboardModifiers mods = modifiers(modifierNames);
  std::vector<std::pair<QEvent::Type, Qt::MouseButtons>> events = {{QEvent::MouseButtonPress, button},
                                                                   {QEvent::MouseButtonRelease, Qt::NoButton}};
  if (twice) {
    events.push_back({QEvent::MouseButtonDblClick, button});
    events.push_back({QEvent::MouseButtonRelease, Qt::NoButton});
  }
  for (auto [type, buttons] : events) {
    if (!target) return;
    sendMouse(target, type, local, button, buttons, mods);
  }
}

}  // namespace

void pressKey(Window& w, const std::string& key) { pressKeyAt(windowTarget(w), parseKey(key)); }
void pressKey(Control& c, const std::string& key) { pressKeyAt(controlTarget(c), parseKey(key)); }

void pressKeypadKey(Control& c, const std::string& key, const std::string& text) {
  Key k = parseKey(key);
  k.mods |= Qt::KeypadModifier;
  k.text = qs(text);
  pressKeyAt(controlTarget(c), k);
}

namespace {
Key layoutKey(const std::string& key, unsigned keycode) {
  Key k = parseKey(key);
  k.scanCode = keycode;
  // A Latin-1 character's keysym is its code; any other character's is its code above 0x1000000.
  const QString n = qs(key);
  const QString symbol = n == "+" || n.endsWith("++") ? QString("+") : n.section('+', -1);
  const char32_t c = symbol.isEmpty() ? 0 : symbol.toUcs4().value(0);
  k.virtualKey = c < 0x100 ? c : 0x1000000 + c;
  return k;
}
}  // namespace

void pressLayoutKey(Window& w, const std::string& key, unsigned keycode) {
  pressKeyAt(windowTarget(w), layoutKey(key, keycode));
}
void pressLayoutKey(Control& c, const std::string& key, unsigned keycode) {
  pressKeyAt(controlTarget(c), layoutKey(key, keycode));
}

void typeText(Window& w, const std::string& text) { typeTextAt(windowTarget(w), text); }
void typeText(Control& c, const std::string& text) { typeTextAt(controlTarget(c), text); }
void composeText(Window& w, const std::string& text) { composeTextAt(windowTarget(w), text); }
void composeText(Control& c, const std::string& text) { composeTextAt(controlTarget(c), text); }
void setClipboardText(const std::string& text) { QApplication::clipboard()->setText(qs(text)); }

void clickAt(Control& c, int x, int y, const std::string& modifiers, Button button) {
  const Qt::MouseButton qt = button == Button::Right    ? Qt::RightButton
                             : button == Button::Middle ? Qt::MiddleButton
                                                        : Qt::LeftButton;
  mouseAt(c.widget(), x, y, modifiers, qt, false);
}

bool dropText(Control& c, const std::string& text, bool move) {
  QWidget* target = c.widget();
  QMimeData data;
  data.setText(qs(text));
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  const Qt::DropActions actions = move ? Qt::MoveAction | Qt::CopyAction : Qt::CopyAction;
  // As a drag from another program arrives: entering, moving over the control, then the drop.
  QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent over(at.toPoint(), actions, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &over);
  QDropEvent drop(at, actions, &data, Qt::NoButton, Qt::NoModifier);
  drop.setAccepted(false);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

void pasteThroughContextMenu(Control& c) {
  QWidget* target = c.widget();
  // The menu runs its own loop: its Paste is chosen from inside it, once it shows.
  std::function<void()> choose = [&choose] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      QTimer::singleShot(1, choose);
      return;
    }
    QAction* paste = detail::pasteActionOf(*menu);
    menu->close();
    if (paste) paste->trigger();
  };
  QTimer::singleShot(0, choose);
  const QPoint at(target->width() / 2, target->height() / 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
}

void clickAt(Window& w, int x, int y) {
  // From the top of the window, so a note or anything else lying over the content is met first.
  QWidget* frame = w.frameWidget();
  const QPoint p = w.content()->mapTo(frame, QPoint(x, y));
  mouseAt(frame, p.x(), p.y(), {}, Qt::LeftButton, false);
}

std::string shownNotice(Window& w) { return detail::shownNotice(w.frameWidget()); }

void doubleClickAt(Control& c, int x, int y, const std::string& modifiers) {
  mouseAt(c.widget(), x, y, modifiers, Qt::LeftButton, true);
}

void holdKey(const std::string& key, bool down, bool autoRepeat) {
  Key k = parseKey(key);
  QObject* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) target = QCoreApplication::instance();  // the key-state filter sees it there too
  QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, k.code, k.mods, k.text, autoRepeat);
  QApplication::sendEvent(target, &e);
}

void click(Control& c, const std::string& modifiers) {
  const Qt::KeyboardModifiers mods = pf::test::modifiers(modifiers);
  QWidget* w = c.widget();
  QPointF p(w->width() / 2.0, w->height() / 2.0);
  QPointF g = w->mapToGlobal(p);
  QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, mods);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, mods);
  QApplication::sendEvent(w, &release);
}

namespace {
// The window system asks a top-level window to close.
void requestClose(QWidget* window) {
  QCloseEvent e;
  QApplication::sendEvent(window, &e);
}
}  // namespace

void clickCloseBox(Window& w) { requestClose(w.frameWidget()); }

void minimize(Window& w) {
  w.frameWidget()->showMinimized();
  processEvents();
}

void clickMenuHostCloseBox() {
  if (QWidget* host = detail::menuHost()) requestClose(host);
}

void activate(Window& w) {
  QWidget* f = w.frameWidget();
  f->activateWindow();
  QApplication::setActiveWindow(f);
  processEvents();
}

void deactivate() {
  QApplication::setActiveWindow(nullptr);
  processEvents();
}

namespace {
QPointer<QMenu>& lastMenu() {
  static QPointer<QMenu> m;
  return m;
}
}  // namespace

namespace {
// The window whose menu bar the user sees: the front document window, else the menu host.
QWidget* windowWithTheBar() {
  if (Window* front = Window::frontMost(); front && front->frame() == Window::Frame::Document)
    return front->frameWidget();
  QWidget* window = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && detail::carriesMenuBar(t)) window = t;
  return window;
}
}  // namespace

std::vector<std::string> menuBarTitles() {
  std::vector<std::string> out;
  QWidget* window = windowWithTheBar();
  if (auto* bar = window ? window->findChild<QMenuBar*>() : nullptr)
    for (QAction* a : bar->actions()) out.push_back(ss(a->text()));
  return out;
}

std::vector<ShownMenuItem> openMenu(const std::string& menuName) {
  QWidget* window = windowWithTheBar();
  QMenu* menu = window ? window->findChild<QMenu*>(qs(menuName)) : nullptr;
  lastMenu() = menu;
  std::vector<ShownMenuItem> out;
  if (!menu) return out;
  emit menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    ShownMenuItem item;
    item.separator = a->isSeparator();
    item.submenu = a->menu() != nullptr;
    item.name = ss(item.submenu ? a->menu()->objectName() : a->objectName());
    item.text = ss(a->text());
    item.enabled = a->isEnabled();
    item.checked = a->isChecked();
    out.push_back(item);
  }
  return out;
}

PoppedMenu popUpMenu(const std::string& menuName) {
  QWidget* window = windowWithTheBar();
  QMenu* menu = window ? window->findChild<QMenu*>(qs(menuName)) : nullptr;
  auto* bar = window ? window->findChild<QMenuBar*>() : nullptr;
  if (!menu || !bar) return {};
  menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
  QApplication::processEvents();
  const QRect room = menu->screen() ? menu->screen()->availableGeometry() : QRect();
  PoppedMenu shown{menu->x(),     menu->y(), menu->width(), menu->height(), room.x(), room.y(), room.width(),
                   room.height(), 0,         true};
  std::vector<int> lefts;
  for (QAction* a : menu->actions()) {
    if (!a->isVisible()) continue;
    const QRect r = menu->actionGeometry(a);
    if (std::find(lefts.begin(), lefts.end(), r.left()) == lefts.end()) lefts.push_back(r.left());
    shown.itemsWholeAcross = shown.itemsWholeAcross && r.left() >= 0 && r.right() < menu->width();
  }
  shown.columns = static_cast<int>(lefts.size());
  menu->hide();
  QApplication::processEvents();
  return shown;
}

bool clickMenuItem(const std::string& itemName) {
  if (!lastMenu()) return false;
  auto* a = lastMenu()->findChild<QAction*>(qs(itemName));
  if (!a) return false;
  a->trigger();
  return true;
}

std::vector<std::string> visibleWindowTitles() {
  std::vector<std::string> out;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible()) out.push_back(ss(t->windowTitle()));
  return out;
}

bool saveScreenshot(Window& w, const std::string& path) { return w.frameWidget()->grab().save(qs(path), "PNG"); }

void processEvents() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<std::string> unusedAnswers() {
  std::vector<std::string> out = unusedTestModeAnswers();
  for (auto& p : printtest::unusedAnswers()) out.push_back(std::move(p));
  return out;
}

void reset() {
  resetTestModeState();
  detail::testScreenPanel() = 0;
  printtest::reset();
  // A modifier a test's click or key left down must not reach the next test.
  detail::forgetHeldKeys();
}

namespace {
std::string& tempHome() {
  static std::string h;
  return h;
}

// HOME, the config, runtime and temporary folders of the process, in one new folder removed when
// the process ends. Temporary folders the tests make go inside too, so a process that ends without
// tidying up leaves nothing behind.
void makePrivateFolders() {
  char tmpl[] = "/tmp/lqtest-XXXXXX";
  char* dir = mkdtemp(tmpl);
  if (!dir) return;
  tempHome() = dir;
  const std::string home = dir, config = home + "/.config", runtime = home + "/runtime", tmp = home + "/tmp";
  for (const std::string& d : {config, runtime, tmp}) std::filesystem::create_directories(d);
  chmod(runtime.c_str(), 0700);
  setenv("LQ_TEST_HOME", home.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("TMPDIR", tmp.c_str(), 1);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(tempHome(), ec);
  });
}

// Headless Qt on a screen of a desktop's size: windows may be given any size a desktop takes, since
// one larger than the screen is brought within it. (Qt's own offscreen screen is 800 x 800.)
void useTestScreen() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* home = std::getenv("LQ_TEST_HOME");
  if ((platform && std::string(platform) != "offscreen") || !home) return;
  const std::string config = std::string(home) + "/offscreen-screen.json";
  std::error_code ec;
  if (!std::filesystem::exists(config, ec))
    std::ofstream(config) << R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": 1920, "height": 1200,)"
                          << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})" << '\n';
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
}
}  // namespace

void initProcess(int& argc, char** argv) {
  // A process a test starts from its own program (a death test's child) works in its parent's
  // folders, which the parent removes when it ends.
  std::error_code ec;
  const char* inherited = std::getenv("LQ_TEST_HOME");
  if (!inherited || !std::filesystem::is_directory(inherited, ec)) makePrivateFolders();
  useTestScreen();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setActive(true);
  Application::initQt(argc, argv);
}

}  // namespace pf::test
