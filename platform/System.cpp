#include "platform/System.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <random>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/QtSupport.h"

namespace pf {

namespace {

bool leftHeld = false, rightHeld = false, upHeld = false, downHeld = false;
// The modifier keys of the latest key or mouse event. Qt's own record follows only events from
// the window system, not those a test sends.
Qt::KeyboardModifiers currentModifiers;
bool clickShiftInDispatch = false;  // Shift was held on the mouse click whose button Action runs

// A modifier key's own event may report the state from before it; the key says what is true now.
Qt::KeyboardModifiers modifiersAfter(const QKeyEvent& e, bool press) {
  Qt::KeyboardModifiers m = e.modifiers();
  Qt::KeyboardModifier own = e.key() == Qt::Key_Control ? Qt::ControlModifier
                             : e.key() == Qt::Key_Alt   ? Qt::AltModifier
                             : e.key() == Qt::Key_Shift ? Qt::ShiftModifier
                             : e.key() == Qt::Key_Meta  ? Qt::MetaModifier
                                                        : Qt::NoModifier;
  if (own != Qt::NoModifier) m.setFlag(own, press);
  return m;
}

std::function<bool(QObject*, QKeyEvent&)>& shortcutDispatcher() {
  static std::function<bool(QObject*, QKeyEvent&)> d;
  return d;
}

// Modifier keys and arrow keys held now, and menu shortcuts before any control sees the key. A key
// event travels up from the focused widget while widgets ignore it; every step here gives the same
// answer for every receiver, so seeing the event more than once is harmless.
class KeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    switch (ev->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        currentModifiers = static_cast<QInputEvent*>(ev)->modifiers();
        detail::shortcutInDispatch().clear();
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: break;
      default: return false;
    }
    detail::shortcutInDispatch().clear();  // the user acts again, inside a dialog the command opened say
    auto* e = static_cast<QKeyEvent*>(ev);
    bool press = ev->type() == QEvent::KeyPress;
    currentModifiers = modifiersAfter(*e, press);
    if (!e->isAutoRepeat()) {
      switch (e->key()) {
        case Qt::Key_Left: leftHeld = press; break;
        case Qt::Key_Right: rightHeld = press; break;
        case Qt::Key_Up: upHeld = press; break;
        case Qt::Key_Down: downHeld = press; break;
        default: break;
      }
    }
    if (!press || !(e->modifiers() & Qt::ControlModifier)) return false;
    return shortcutDispatcher() && shortcutDispatcher()(obj, *e);
  }
};

std::function<void(const std::string&, int)>& soundPlayer() {
  static std::function<void(const std::string&, int)> p;
  return p;
}

}  // namespace

namespace detail {
std::string& shortcutInDispatch() {
  static std::string keys;
  return keys;
}
void setShortcutDispatcher(std::function<bool(QObject*, QKeyEvent&)> dispatcher) {
  shortcutDispatcher() = std::move(dispatcher);
}
void installKeyFilter() {
  static KeyFilter* filter = nullptr;
  if (!filter && QCoreApplication::instance()) {
    filter = new KeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
}
MouseClickInDispatch::MouseClickInDispatch(bool shift) : before_(clickShiftInDispatch) { clickShiftInDispatch = shift; }
MouseClickInDispatch::~MouseClickInDispatch() { clickShiftInDispatch = before_; }
void forgetHeldKeys() {
  leftHeld = rightHeld = upHeld = downHeld = false;
  currentModifiers = Qt::NoModifier;
  detail::shortcutInDispatch().clear();
  clickShiftInDispatch = false;
}
}  // namespace detail

namespace {
KeyState heldKeys() {
  if (auto k = test::keyState()) return *k;
  Qt::KeyboardModifiers m = currentModifiers;
  KeyState k;
  k.option = m & Qt::AltModifier;
  k.shift = m & Qt::ShiftModifier;
  k.command = m & Qt::ControlModifier;
  k.leftArrow = leftHeld;
  k.rightArrow = rightHeld;
  return k;
}
}  // namespace

KeyState keyState() {
  KeyState k = heldKeys();
  // A shortcut's own modifiers say which command, not how to carry it out.
  if (!detail::shortcutInDispatch().empty()) {
    auto part = [](const char* p) { return detail::shortcutInDispatch().find(p) != std::string::npos; };
    if (part("Ctrl+")) k.command = false;
    if (part("Alt+")) k.option = false;
    if (part("Shift+")) k.shift = false;
  }
  return k;
}

bool optionKey() { return keyState().option; }
bool optionClick() { return optionKey() || clickShiftInDispatch; }
bool shiftKey() { return keyState().shift; }
bool commandKey() { return keyState().command; }
bool chordKey() {
  KeyState k = keyState();
  return k.command || k.option;
}

bool keyDownNow(int code) {
  KeyState k = keyState();
  switch (code) {
    case 123: return k.leftArrow;
    case 124: return k.rightArrow;
    case 125: return !test::keyState() && downHeld;
    case 126: return !test::keyState() && upHeld;
    default: return false;
  }
}

lq::DateTime now() {
  if (auto c = test::clock()) return *c;
  QDateTime t = QDateTime::currentDateTime();
  QDate d = t.date();
  QTime tm = t.time();
  return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}

std::string shortDate(const lq::DateTime& d) {
  return ss(QLocale::system().toString(QDate(d.year, d.month, d.day), QLocale::ShortFormat));
}

std::string shortDate() { return shortDate(now()); }

double randomUnit() {
  if (const auto& src = test::randomSource()) return src();
  static std::mt19937_64 engine{std::random_device{}()};
  static std::uniform_real_distribution<double> dist(0.0, 1.0);
  double r;
  do r = dist(engine);  // some libraries can round up to 1.0
  while (r >= 1.0);
  return r;
}

std::vector<std::string> installedFonts() {
  if (auto f = test::fontList()) return *f;
  // A family that several foundries make is listed once, by the name a font is asked for by: Qt's
  // "Nimbus Sans [urw]" is no family a text can be drawn in.
  std::vector<std::string> out;
  for (const QString& fam : QFontDatabase::families()) {
    std::string plain = ss(withoutFoundry(fam));
    if (std::find(out.begin(), out.end(), plain) == out.end()) out.push_back(std::move(plain));
  }
  return out;
}

bool fontInstalled(const std::string& name) {
  if (name == "Courier" || name == "Helvetica" || name == "System") return true;
  const QString wanted = qs(name);
  for (const std::string& family : installedFonts())
    if (!wanted.isEmpty() && withoutFoundry(qs(family)).compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool fixedPitchFont(const std::string& name) {
  if (auto fixed = test::fixedPitchFonts()) {
    const QString wanted = qs(name);
    return std::any_of(fixed->begin(), fixed->end(),
                       [&wanted](const std::string& f) { return qs(f).compare(wanted, Qt::CaseInsensitive) == 0; });
  }
  return QFontDatabase::isFixedPitch(resolveFamily(name));
}

void openInBrowser(const std::string& localPath, std::function<void()> failed) {
  auto fail = [failed = std::move(failed)] {
    if (failed) guarded(failed);
  };
  if (test::active()) {
    test::log("Browser: " + localPath);
    if (!test::browserStarts()) fail();
    return;
  }
  const QUrl url = QUrl::fromLocalFile(qs(localPath));
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    // Qt then tries the browsers it knows of by name; it can say only whether one started.
    if (!QDesktopServices::openUrl(url)) fail();
    return;
  }
  // No parent: the process object outlives the program when the opener still runs at the quit, so
  // the browser it started is not ended with the program. Its output is not the program's.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url.toString(QUrl::FullyEncoded)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process, [process, fail](int code, QProcess::ExitStatus how) {
    process->deleteLater();
    if (how != QProcess::NormalExit || code != 0) fail();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    process->deleteLater();
    fail();
  });
  process->start();
}

void setSoundPlayer(std::function<void(const std::string&, int)> player) { soundPlayer() = std::move(player); }

void playSound(const std::string& name, int volume) {
  if (soundPlayer()) {
    soundPlayer()(name, volume);
  } else if (test::active()) {
    test::log("Sound: " + name + " " + std::to_string(volume));
  }
}

}  // namespace pf
