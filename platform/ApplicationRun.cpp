// Where the application object meets Qt's: the layers that stand on the application (the menu
// bars and menu host, the window frames, accessibility, the key filter, the core's host) are
// installed here, with Qt's application, and the event loop runs.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QThreadPool>
#include <QTimer>
#include <clocale>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "core/FileReading.h"
#include "core/Host.h"
#include "core/UserFolders.h"
#include "platform/Accessibility.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/ContrastStyle.h"
#include "platform/Dialogs.h"
#include "platform/EditCommands.h"
#include "platform/IdleNotice.h"
#include "platform/MenuSignals.h"
#include "platform/MenuView.h"
#include "platform/QtHost.h"
#include "platform/QtSupport.h"
#include "platform/ShortcutFilter.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"

namespace pf {

namespace {
// The installed desktop entry's name: task bars and window lists find the program's name and icon
// through it, and group its windows under it.
constexpr char kDesktopFileName[] = "leafquillpro";

// The program's icon at every size drawn for it, from the Resources folder, so its windows show it
// whether the program is installed or runs from its build. A size is read from its file only when
// it is first drawn: reading all of them, the largest 512 pixels across, took a good part of the
// time the program needs to open, while a window list draws one or two sizes.
class ProgramIconEngine : public QIconEngine {
 public:
  explicit ProgramIconEngine(std::map<int, QString> files) : files_(std::move(files)) {}
  QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
  bool isNull() override { return files_.empty(); }
  // The sizes offered to the window system. Under X every size offered is read, converted and sent
  // to the X server with each window as it is made, where a window manager draws 16 to 64 pixels
  // and a desktop draws larger ones from the installed icons; the two largest sizes alone were a
  // fifth of the program's start. Any size is still drawn when asked for.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const auto& [side, file] : files_)
      if (side <= kLargestOffered) sizes.append(QSize(side, side));
    return sizes;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = sideFor(size);
    return side ? QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side)) : QSize();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = sideFor(size);
    if (!side) return {};
    QPixmap& picture = read_[side];
    if (picture.isNull()) picture.load(files_[side]);
    const QSize wanted = actualSize(size, QIcon::Normal, QIcon::Off);
    return picture.size() == wanted ? picture : picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap picture = pixmap(rect.size(), mode, state);
    const QSize s = picture.size();
    painter->drawPixmap(QRect(rect.x() + (rect.width() - s.width()) / 2, rect.y() + (rect.height() - s.height()) / 2,
                              s.width(), s.height()),
                        picture);
  }

 private:
  // The smallest size drawn that covers the size asked for, or else the largest.
  int sideFor(const QSize& size) const {
    if (files_.empty()) return 0;
    const auto it = files_.lower_bound(std::max(size.width(), size.height()));
    return it == files_.end() ? files_.rbegin()->first : it->first;
  }

  static constexpr int kLargestOffered = 128;
  std::map<int, QString> files_;
  std::map<int, QPixmap> read_;
};

QIcon programIcon() {
  const QString prefix = "leafquillpro-";
  std::map<int, QString> files;
  const QDir dir(qs(lq::childPath(lq::resourcesFolder(), "icons")));
  for (const QString& f : dir.entryList({prefix + "[0-9]*.png"}, QDir::Files)) {
    bool number = false;
    const int side = f.mid(prefix.size(), f.size() - prefix.size() - 4).toInt(&number);
    if (number && side > 0) files[side] = dir.filePath(f);
  }
  return QIcon(new ProgramIconEngine(std::move(files)));
}

// Qt keeps the arguments it is given for the life of its application object.
int qtArgc = 0;
std::vector<char*> qtArgv;

// Creates Qt's application object on the arguments before "--": Qt takes its own options out
// wherever they stand, and would take a document after "--" named like one ("-reverse"). What Qt
// leaves, then "--" and what follows it, become the arguments.
void newQtApplication(int& argc, char** argv) {
  int end = argc > 0 ? 1 : 0;
  while (end < argc && !(argv[end] && std::strcmp(argv[end], "--") == 0)) ++end;
  qtArgv.assign(argv, argv + end);
  qtArgv.push_back(nullptr);
  qtArgc = end;
  new QApplication(qtArgc, qtArgv.data());  // lives as long as the process
  std::vector<char*> left(qtArgv.begin(), qtArgv.begin() + qtArgc);
  left.insert(left.end(), argv + end, argv + argc);
  std::copy(left.begin(), left.end(), argv);
  argc = static_cast<int>(left.size());
  argv[argc] = nullptr;
}
}  // namespace

void Application::initQt(int& argc, char** argv) {
  if (!QApplication::instance()) {
    newQtApplication(argc, argv);
    QApplication::setApplicationName("LeafQuill Pro");
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    QApplication::setWindowIcon(programIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's raster painter hands the spans of every shape taller than about a hundred lines (a
    // scroll bar's groove, a list's grid line) to the global thread pool in slices and waits for
    // them. For the small shapes of these windows, starting a thread per core and passing slices
    // back and forth costs far more than the fill itself: one worker keeps the painting as fast
    // and takes a tenth off the time to the first window.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
  }
  // Qt's application object takes the C library's locale from the desktop, where the decimal
  // point may be ","; the program reads and writes numbers with "." (amounts typed in fields,
  // column widths, files), so numbers keep the C locale.
  std::setlocale(LC_NUMERIC, "C");
  detail::installMenuView();
  detail::setEditCommands({detail::editCommandAvailable, detail::runEditCommand});
  detail::installKeyFilter();
  detail::installShortcutFilter();
  detail::installModalKeeper();
  detail::setDialogOwnerFinder([] { return detail::dialogOwner(); });
  detail::installAccessibility();
  detail::installContrastStyle();
  lq::setHost(&detail::qtHost());
}

int Application::run(int argc, char** argv) {
  initQt(argc, argv);
  takeQuitSignals();
  const std::string document = detail::readCommandLine(argc, argv).document;
  start();
  auto documentHandled = std::make_shared<bool>(document.empty());
  if (!document.empty())
    QTimer::singleShot(0, [this, document, documentHandled] {
      openDocument(document);
      detail::documentArrived();
      detail::windowsChanged();
      *documentHandled = true;
    });
  detail::IdleNotice::install([documentHandled] { return *documentHandled; });
  if (!quit_) QApplication::exec();
  return exitStatus_;
}

}  // namespace pf
