#include "app/LeafQuillProV8.h"

#include "app/DocumentCommands.h"
#include "app/MenuBar1.h"
#include "app/MenuEnabling.h"
#include "core/FileTypes1.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "core/UiHooks.h"
#include "ledger/MonthlyWindow.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/System.h"
#include "prefs/HelpLaunchers.h"
#include "ui/ResourceItems.h"

LeafQuillProV8* App() { return dynamic_cast<LeafQuillProV8*>(pf::Application::current()); }

LQM::PrefsSaved LeafQuillProV8::savetheprefs() { return LQM::savetheprefs(); }
bool LeafQuillProV8::gettheprefs() { return LQM::gettheprefs(); }

void LeafQuillProV8::Event_Open() {
  LQM::inittheprefs();
  // A missing, unreadable or outdated file leaves the defaults in force; they replace it.
  if (!gettheprefs() && !savetheprefs()) lq::host().beep();
  LQM::initmystuff();
}

void LeafQuillProV8::Event_Close() {
  if (LQM::zerotheprefsflag) LQM::zerowindowprefs();
  // Told before the program ends: the settings and placements of this run are not kept.
  LQM::savePrefsOrSayWhy();
}

// A dialog whose save failed holds the only copy of its change: it is saved now, or kept in the
// document for the close to write or keep in a copy.
void LeafQuillProV8::Event_UnattendedQuit() { LQM::saveHeldDialogChanges(); }

std::string unhandledexceptiontext(const std::string& name) {
  return "Error: Unhandled Exception. Type: " + name +
         ". This error should not have occurred and probably represents a bug in the program. Please email "
         "the author of this program with as many details as possible as to how this error came to pass so it "
         "can be quickly fixed on the next release. THANK YOU!";
}

bool LeafQuillProV8::Event_UnhandledException(const pf::RuntimeError& error) {
  pf::msgBox(unhandledexceptiontext(error.name()));
  // No error is survived: the program ends, and ends normally.
  quit(0);
  return false;
}

void LeafQuillProV8::Event_EnableMenuItems() { LQM::enablemenuitemsfor(LQM::currentmenustate()); }

void LeafQuillProV8::Event_OpenDocument(const std::string& path) { LQM::opendocumentfile(path); }

void InitFileTypes() {
  FileTypes1::LQDoc();
  FileTypes1::LQ7Doc();
  FileTypes1::Text();
}

std::unique_ptr<LeafQuillProV8> NewAppInstance() {
  auto app = std::make_unique<LeafQuillProV8>();  // registers itself as the application object
  app->setMenuBar(MenuBar1::Instance());
  return app;
}

void MakeDefaultView() { MonthlyWindow::Instance(); }

std::unique_ptr<LeafQuillProV8> startLeafQuill(int& argc, char** argv) {
  pf::Application::initQt(argc, argv);
  // The module's state has its initial values from the static initialisers.
  InitFileTypes();
  auto app = NewAppInstance();
  app->ApplicationAddMenuHandlers();

  pf::setSoundPlayer(LQM::playsoundnamed);
  lq::uiHooks().checkMonthMenu = LQM::checkmonthmenu;
  lq::uiHooks().showHelpWindow = [](const lq::Placement&) { LQM::showhelpwindow(); };

  // The main window's own Open events read the placement and fonts of the preferences, so it is
  // made after the application's Open event has loaded them. It stays hidden until a document opens.
  app->start();
  if (!app->hasQuit()) pf::guarded(MakeDefaultView);
  return app;
}
