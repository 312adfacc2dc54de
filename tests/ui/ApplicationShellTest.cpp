// Start-up and quit with the preferences file, errors nothing handled, the document handed over by
// the system, and the Month, Move, Copy, Sort and Restore commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "ShellFixture.h"
#include "core/FileReading.h"
#include "core/Prefs.h"
#include "core/UserFolders.h"
#include "platform/TestProbe.h"

namespace {

std::string readPrefsFile() { return lq::readWholeFile(LQM::prefsfilepath(), 1 << 20).value_or(""); }

int logCount(const std::string& line) {
  int n = 0;
  for (const auto& l : pf::test::logLines()) n += l == line;
  return n;
}

// Start-up is under test here, so each test starts the program itself.
class StartupTest : public ShellTest {
 protected:
  void SetUp() override { UiTest::SetUp(); }
};

TEST_F(StartupTest, FirstStartWritesTheDefaultsAndShowsTheMenuHostAndQuitWritesThemAgain) {
  ASSERT_FALSE(std::filesystem::exists(LQM::prefsfilepath()));
  startProgram();
  EXPECT_EQ(lq::childPath(lq::preferencesFolder(), app->theprefname), LQM::prefsfilepath());
  ThePrefsStruct defaults;
  std::swap(defaults, LQM::ps);
  LQM::inittheprefs();
  std::swap(defaults, LQM::ps);
  EXPECT_EQ(readPrefsFile(), defaults.StringValue(true));
  EXPECT_EQ(pf::test::beeps(), 0);
  // The main window exists, hidden; the bar rides on the menu host.
  ASSERT_NE(pf::existing<MonthlyWindow>(), nullptr);
  EXPECT_FALSE(pf::existing<MonthlyWindow>()->visible());
  EXPECT_TRUE(app->menuHostVisible());
  EXPECT_EQ(pf::test::visibleWindowTitles(), std::vector<std::string>{"LeafQuill\u2122 Pro"});
  EXPECT_EQ(pf::test::openMenu("UtilityMenu").size(), 32u);
  EXPECT_EQ(App(), app.get());

  LQM::ps.setSoundEffects(0);
  LQM::ps.setHelpWindowWidth(333);
  EXPECT_TRUE(app->chooseMenuItem("FileQuit"));
  EXPECT_TRUE(app->hasQuit());
  EXPECT_EQ(readPrefsFile(), LQM::ps.StringValue(true));
  EXPECT_EQ(LQM::ps.SoundEffects(), 0);
}

TEST_F(StartupTest, APreferencesFileOfAnotherVersionIsReplacedByTheDefaults) {
  LQM::inittheprefs();
  LQM::ps.setPrefsVersion(23);
  LQM::ps.setSoundEffects(0);
  ASSERT_TRUE(LQM::savetheprefs());
  startProgram();
  EXPECT_EQ(pf::test::beeps(), 1);
  EXPECT_EQ(LQM::ps.PrefsVersion(), 24);
  EXPECT_EQ(LQM::ps.SoundEffects(), 1);
  // The file holds the defaults. (The help window that start-up showed has since closed; its
  // placement stays in memory until the next write.)
  ThePrefsStruct defaults;
  std::swap(defaults, LQM::ps);
  LQM::inittheprefs();
  std::swap(defaults, LQM::ps);
  EXPECT_EQ(readPrefsFile(), defaults.StringValue(true));
}

// A preferences file that cannot be written beeps at start-up; at quit, one message says so, naming
// the file and why, before the program ends.
TEST_F(StartupTest, AStoredFileIsKeptAndAnUnwritableFolderBeepsAtStartAndIsToldAtQuit) {
  LQM::inittheprefs();
  LQM::ps.setSoundEffects(0);
  ASSERT_TRUE(LQM::savetheprefs());
  startProgram();
  EXPECT_EQ(LQM::ps.SoundEffects(), 0);
  EXPECT_EQ(pf::test::beeps(), 0);
  app->quit();

  // A preferences folder that cannot be made: the defaults, and a beep from the writer and one more.
  std::string blocker = lq::childPath(std::getenv("HOME"), "not-a-folder");
  std::ofstream(blocker) << "x";
  setenv("XDG_CONFIG_HOME", lq::childPath(blocker, "config").c_str(), 1);
  pf::test::reset();
  startProgram();
  EXPECT_EQ(pf::test::beeps(), 2);
  EXPECT_EQ(LQM::ps.SoundEffects(), 1);
  EXPECT_FALSE(app->hasQuit());
  pf::test::clearLog();
  pf::test::answerMessageBox();
  app->quit();
  EXPECT_TRUE(app->hasQuit());
  const std::string told = "MsgBox: The preferences file \"" + lq::childPath(blocker, "config/LeafQuillPro8Prefs") +
                           "\" cannot be written: its folder does not exist.";
  EXPECT_EQ(std::count_if(pf::test::logLines().begin(), pf::test::logLines().end(),
                          [&](const std::string& line) { return line.starts_with(told); }),
            1);
}

// An exception that escapes a command: the message with the error's name, then a normal exit.
TEST_F(StartupTest, AnExceptionInAHandlerShowsItsNameAndQuitsWithStatusZero) {
  struct Case {
    std::function<void()> raise;
    const char* name;
  };
  const Case cases[] = {
      {[] { throw pf::RuntimeError(pf::ErrorKind::NilObject); }, "NilObjectException"},
      {[] { throw std::out_of_range("row"); }, "OutOfBoundsException"},
      {[] { throw std::bad_alloc(); }, "OutOfMemoryException"},
      {[] { throw std::bad_cast(); }, "IllegalCastException"},
      {[] { throw pf::RuntimeError(pf::ErrorKind::XMLReader); }, "XMLReaderException"},
      {[] { throw std::logic_error("other"); }, "Unknown"},
      {[] { throw 42; }, "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startProgram();
    app->addMenuHandler("AboutItem", [&c] {
      c.raise();
      return true;
    });
    pf::test::answerMessageBox();
    app->chooseMenuItem("AboutItem");
    EXPECT_EQ(logCount("MsgBox: " + unhandledexceptiontext(c.name)), 1);
    EXPECT_TRUE(app->hasQuit());
    char arg0[] = "leafquillpro";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(app->run(1, argv), 0);
    pf::test::clearLog();
  }
  EXPECT_EQ(unhandledexceptiontext("IOException"),
            "Error: Unhandled Exception. Type: IOException. This error should not have occurred and probably "
            "represents a bug in the program. Please email the author of this program with as many details as "
            "possible as to how this error came to pass so it can be quickly fixed on the next release. THANK YOU!");
}

// ---- The document handed over by the system ----

class ApplicationShellTest : public ShellTest {};

// Task bars and window lists find the program's launcher through its windows, and show its icon.
// The window system is offered the sizes a window manager draws, which X sends with every window
// made; the larger ones are still drawn when asked for.
TEST_F(ApplicationShellTest, WindowsNameTheDesktopEntryAndCarryTheProgramIconAtEverySize) {
  EXPECT_EQ(pf::test::desktopFileName(), "leafquillpro");
  EXPECT_EQ(pf::test::windowIconSizes(*MonthlyWindow::Instance()), (std::vector<int>{16, 22, 24, 32, 48, 64, 128}));
  // Each size is read when first drawn; a size between two is drawn from the larger, scaled down,
  // and one beyond the largest is the largest.
  for (const auto& [side, drawnSide] :
       std::vector<std::pair<int, int>>{{16, 16}, {40, 40}, {200, 200}, {512, 512}, {1000, 512}}) {
    const pf::test::IconDrawing drawn = pf::test::windowIconDrawn(*MonthlyWindow::Instance(), side);
    EXPECT_EQ(drawn.width, drawnSide) << side;
    EXPECT_EQ(drawn.height, drawnSide) << side;
    EXPECT_TRUE(drawn.visible) << side;
  }
}

TEST_F(ApplicationShellTest, AHandedOverDocumentIsRefusedWhileAnythingElseIsGoingOn) {
  // A name in the test's own home, which no other test can create meanwhile.
  const std::string missing = lq::childPath(std::getenv("HOME"), "some.LQ8");
  ASSERT_FALSE(std::filesystem::exists(missing));
  pf::test::answerMessageBox();
  app->openDocument(missing);
  EXPECT_EQ(pf::test::beeps(), 1);  // taken, and refused by the read: there is no such file
  EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + LQM::refusalMessage(LQM::ReadRefusal::Missing, missing));
  pf::test::reset();

  LQM::newwindowopenflag = true;
  app->openDocument(missing);
  EXPECT_EQ(pf::test::beeps(), 1);
  LQM::newwindowopenflag = false;

  // While a dialog runs its own loop; and while a command waits on a message box or chooser.
  auto* dialog = new pf::Window(pf::Window::Frame::MovableModal);
  pf::test::onModal([&](pf::Window& w) {
    app->openDocument(missing);
    w.close();
  });
  dialog->showModal();
  EXPECT_EQ(pf::test::beeps(), 2);
  app->addMenuHandler("AboutItem", [this, missing] {
    app->openDocument(missing);
    return true;
  });
  app->chooseMenuItem("AboutItem");
  EXPECT_EQ(pf::test::beeps(), 3);

  openDocument(1, 2010);
  app->openDocument(missing);
  EXPECT_EQ(pf::test::beeps(), 4);
}

// ---- Month, Move, Copy, Sort ----

std::vector<std::string> comments(int p) {
  std::vector<std::string> out;
  for (int i = 0; i < 1000; ++i) {
    auto e = LQM::mydf.stuff(LQM::getstuffindex(p, i));
    if (e.thetype() == 0) break;
    out.push_back(e.thecomment().Get());
  }
  return out;
}

TEST_F(ApplicationShellTest, MonthCommandsNeedADocumentAndRunEvenForTheCurrentPeriod) {
  EXPECT_TRUE(app->Month3_Action());
  EXPECT_EQ(LQM::period, 0);
  EXPECT_EQ(logCount("Sound: ScoreClick 25"), 0);

  openDocument(1, 2010, 5, 2);
  showMainWindow(1);
  EXPECT_TRUE(app->chooseMenuItem("Month5"));
  EXPECT_EQ(LQM::period, 5);
  EXPECT_EQ(logCount("Sound: ScoreClick 25"), 1);
  EXPECT_TRUE(MonthMenu()->child(4)->checked());
}

TEST_F(ApplicationShellTest, MoveAndCopyHandTheSelectedEntryToTheChosenPeriod) {
  openDocument(1, 2010, 5, 2);
  writeDocumentFile();
  showMainWindow(0);
  pf::test::answerMessageBox(2);
  EXPECT_TRUE(app->chooseMenuItem("Copy6Item"));
  EXPECT_EQ(logCount("MsgBox: Status: The item has been COPIED as requested."), 1);
  EXPECT_EQ(comments(6), std::vector<std::string>{"E2"});
  EXPECT_EQ(comments(5).size(), 2u);

  MonthlyWindow::Instance()->MonthlyList->setListIndex(1);
  EXPECT_TRUE(app->chooseMenuItem("Move12Item"));
  EXPECT_EQ(logCount("MsgBox: Status: The item has been MOVED as requested."), 1);
  EXPECT_EQ(comments(12), std::vector<std::string>{"E1"});
  EXPECT_EQ(comments(5), std::vector<std::string>{"E2"});
  // The current period is never offered as a target.
  MonthlyWindow::Instance()->MonthlyList->setListIndex(0);
  EXPECT_FALSE(app->chooseMenuItem("Move5Item"));
}

// Ctrl+Alt+2 is the Comment sort's own key: its Alt is not an Option held for "all months".
TEST_F(ApplicationShellTest, OptionFromASortShortcutDoesNotCount) {
  openDocument(1, 2010, 1, 3);
  writeDocumentFile();
  MonthlyWindow* w = showMainWindow();
  pf::test::setKeyState(pf::KeyState{true, false, true});
  EXPECT_TRUE(app->pressShortcut("Cmd+Control+2"));
  EXPECT_EQ(comments(1), (std::vector<std::string>{"E1", "E2", "E3"}));
  EXPECT_EQ(logCount("Sound: missletter2 50"), 1);

  // From the menu, Option held is a real request: the question comes, and Return (No, its default
  // button, since an Option held by chance would reorder the whole year) does nothing.
  pf::test::answerQuestionWithReturn();
  EXPECT_TRUE(app->chooseMenuItem("SortByDateItem"));
  EXPECT_EQ(logCount("Question: Sort ALL months (not just the current month) by Date. OK?"), 1);
  EXPECT_EQ(comments(1), (std::vector<std::string>{"E1", "E2", "E3"}));
  EXPECT_EQ(logCount("Sound: missletter2 50"), 1);

  // The keys as the user types them, through the window.
  pf::test::setKeyState(std::nullopt);
  pf::test::pressKey(*w, "Cmd+Control+1");
  EXPECT_EQ(comments(1), (std::vector<std::string>{"E3", "E2", "E1"}));
  EXPECT_EQ(logCount("Sound: missletter2 50"), 2);
}

TEST_F(ApplicationShellTest, RestoreWindowsAsksAndOnYesQuitsWithThePlacementsCleared) {
  LQM::ps.setHelpWindowWidth(300);
  LQM::ps.setCheckWindowLeft(20);
  // Cancel, and Return: No is the default button of a question that forgets every place and quits.
  for (bool viaReturn : {false, true}) {
    if (viaReturn)
      pf::test::answerQuestionWithReturn();
    else
      pf::test::answerQuestion(lq::Host::Answer::Cancel);
    EXPECT_TRUE(app->chooseMenuItem("RestoreWindowsItem"));
    EXPECT_FALSE(app->hasQuit());
    EXPECT_EQ(LQM::ps.HelpWindowWidth(), 300);
  }

  pf::test::answerQuestion(lq::Host::Answer::Yes);
  EXPECT_TRUE(app->chooseMenuItem("RestoreWindowsItem"));
  EXPECT_TRUE(app->hasQuit());
  ThePrefsStruct stored;
  stored.StringValue(true, readPrefsFile());
  EXPECT_EQ(stored.HelpWindowWidth(), 0);
  EXPECT_EQ(stored.CheckWindowLeft(), 0);
  EXPECT_EQ(stored.PrefsVersion(), 24);
}

}  // namespace
