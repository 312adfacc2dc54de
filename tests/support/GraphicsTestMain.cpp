// The test programs' main: a QApplication on the offscreen platform, a private HOME and config
// folder, and a runtime folder of mode 0700 as Qt expects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir home;
  const QByteArray h = home.path().toUtf8();
  const QByteArray config = h + "/.config";
  const QByteArray runtime = h + "/run";
  ::mkdir(config.constData(), 0700);
  ::mkdir(runtime.constData(), 0700);
  ::setenv("HOME", h.constData(), 1);
  ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
