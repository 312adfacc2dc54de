// The floor the program's start-up is measured against: a bare Qt window with one label, which tells
// the start-up benchmark it is idle by the same rule as the program.
#include <QApplication>
#include <QLabel>

#include "platform/IdleNotice.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("LeafQuill Pro");
  label.show();
  label.activateWindow();  // as the program's windows do as they show
  pf::detail::IdleNotice::install([] { return true; });
  return QApplication::exec();
}
