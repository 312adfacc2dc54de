// LeafQuill Pro: starts the application object and runs until the user quits.
#include <optional>

#include "app/LeafQuillProV8.h"

int main(int argc, char** argv) {
  // --help and --version are answered, and a slip of the command line is said, before anything
  // starts, display or not.
  if (const std::optional<int> status = pf::Application::answerCommandLine(argc, argv)) return *status;
  // A second start hands its document to the copy that runs and ends.
  if (pf::Application::handOverToRunningCopy(argc, argv)) return 0;
  // A signal during start-up waits for the event loop, which then quits.
  pf::Application::takeQuitSignals();
  auto app = startLeafQuill(argc, argv);
  return app->run(argc, argv);
}
