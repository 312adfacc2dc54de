// What the window tests add to the reset every test starts with (see support/ModuleState.h): the
// menu bar as built, resources loaded afresh, the entry dialog's row, no lock asked for again on a
// timer, and an empty preferences folder of the process's own.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/MenuBar1.h"
#include "entry/EnterWindow.h"
#include "support/ModuleState.h"
#include "ui/DocumentHolding.h"
#include "ui/ResourceItems.h"

namespace {

void emptyConfigFolder() {
  const char* home = std::getenv("LQ_TEST_HOME");
  if (!home || !*home) return;
  const std::filesystem::path config = std::filesystem::path(home) / ".config";
  setenv("HOME", home, 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  std::error_code ec;
  std::filesystem::remove_all(config, ec);
  std::filesystem::create_directories(config, ec);
}

const lqtest::ResetStep kWindowState([] {
  MenuBar1::Instance()->rebuild();
  LQM::forgetresourceitems();
  EnterWindow::rowtomodify = -1;
  // Nothing of a document an earlier test left open is asked for again on a timer.
  LQM::letDocumentGo();
  emptyConfigFolder();
});

}  // namespace
