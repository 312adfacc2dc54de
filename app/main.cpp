// LeafQuill Pro: starts the application object and runs until the user quits.
#include <cstdio>

#include "app/LeafQuillProV8.h"

int main(int argc, char** argv) {
  // An option the program does not know is a slip of the command line: said, and nothing starts.
  if (const std::string refusal = pf::Application::commandLineRefusal(argc, argv); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 2;
  }
  // A second start hands its document to the copy that runs and ends.
  if (pf::Application::handOverToRunningCopy(argc, argv)) return 0;
  // A signal during start-up waits for the event loop, which then quits.
  pf::Application::takeQuitSignals();
  auto app = startLeafQuill(argc, argv);
  return app->run(argc, argv);
}
