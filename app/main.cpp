// LeafQuill Pro: starts the application object and runs until the user quits.
#include "platform/Application.h"
#include "platform/MenuItem.h"

namespace {

// Until the program's own application object and menu bar arrive, the menu host shows a File
// menu that can quit.
class StartupBar : public pf::MenuBar {
 public:
  StartupBar() {
    auto* file = append("FileMenu", "&File");
    file->append("FileQuit", "&Quit", "Cmd+Q", pf::MenuItem::Kind::Quit);
  }
};

class StartupApp : public pf::Application {
 public:
  StartupApp() { setMenuBar(&bar_); }

 private:
  StartupBar bar_;
};

}  // namespace

int main(int argc, char** argv) {
  StartupApp app;
  return app.run(argc, argv);
}
