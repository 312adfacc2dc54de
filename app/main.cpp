// LeafQuill Pro: starts the application object and runs until the user quits.
#include "app/LeafQuillProV8.h"

int main(int argc, char** argv) {
  auto app = startLeafQuill(argc, argv);
  return app->run(argc, argv);
}
