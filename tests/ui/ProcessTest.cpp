// The program among other processes: one copy per user and display, to which a second start hands
// its document, and the desktop ending the program by a signal.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EntryTyping.h"
#include "ProcessFixture.h"
#include "ShellFixture.h"
#include "app/DocumentCommands.h"
#include "core/FileForwardingSteps.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/Prefs.h"
#include "entry/EnterWindow.h"
#include "ledger/MonthlyWindow.h"
#include "platform/Application.h"
#include "platform/TestProbe.h"
#include "support/FailingFileSteps.h"

namespace {

using lqtest::ChildProcess;
using lqtest::waitFor;

TEST_F(ProcessTest, SecondStartHandsItsDocumentToTheRunningCopyAndEnds) {
  const std::string books = writebooks("Acme.LQ8"), other = writebooks("Other.LQ8"), log = path("first.log");
  // The running copy tells what it did through its test log: the beep of a refusal.
  std::vector<std::string> env = childEnvironment();
  env.push_back("LQ_TEST_LOG=" + log);
  auto first = std::make_unique<ChildProcess>(kProgram, std::vector<std::string>{}, std::string(), env);
  ASSERT_TRUE(waitFor([&] { return listening(); }));
  auto beeps = [&] {
    std::istringstream lines(readFile(log));
    int n = 0;
    for (std::string line; std::getline(lines, line);) n += line == "Beep";
    return n;
  };

  // Named relative to the folder it is started in: the running copy works in a folder of its own.
  auto second = program({"Acme.LQ8"}, dir);
  EXPECT_EQ(second->wait(), 0);
  EXPECT_TRUE(waitFor([&] { return openElsewhere(books); })) << "the running copy opened it";

  // With a document open the running copy refuses the next one (with the beep); the start that
  // brought it ends all the same, and nothing else opens it.
  const int beepsBefore = beeps();
  auto third = program({other});
  EXPECT_EQ(third->wait(), 0);
  EXPECT_TRUE(waitFor([&] { return beeps() > beepsBefore; })) << "the running copy refused it:\n" << readFile(log);
  EXPECT_FALSE(openElsewhere(other));

  ASSERT_TRUE(first->signal(SIGTERM));
  EXPECT_EQ(first->wait(), 0);
  EXPECT_FALSE(openElsewhere(books)) << "the document closed with the program";
}

TEST_F(ProcessTest, SocketLeftByACopyThatCrashedDoesNotStopTheNextStart) {
  const std::string books = writebooks("Acme.LQ8");
  {
    auto crashed = program({});
    ASSERT_TRUE(waitFor([&] { return listening(); }));
    crashed->signal(SIGKILL);
    EXPECT_EQ(crashed->wait(), 128 + SIGKILL);
  }
  ASSERT_FALSE(socketsNamed().empty()) << "the crashed copy's socket is still there";
  auto next = program({books});
  EXPECT_TRUE(waitFor([&] { return openElsewhere(books); })) << "the new start runs and opens the document itself";
  EXPECT_TRUE(next->running());
  // And it is the copy that runs now: a further start hands over to it.
  EXPECT_EQ(program({})->wait(), 0);
  ASSERT_TRUE(next->signal(SIGTERM));
  EXPECT_EQ(next->wait(), 0);
}

// "--" ends the options, even for a document named like one of Qt's own; the command line is
// answered before the toolkit starts, so with no display at all: an option the program does not
// know and a file URL no file name can stand for are said on the terminal and nothing starts, nor
// is anything handed to a copy that runs; --help and --version print and end.
TEST_F(ProcessTest, DoubleDashEndsTheOptionsAndAnUnknownOptionIsSaid) {
  const std::string books = writebooks("-reverse");
  std::vector<std::string> noDisplay = childEnvironment();
  noDisplay.insert(noDisplay.end(), {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"});
  const struct {
    std::vector<std::string> args;
    int status;
    std::string said;
  } cases[] = {
      {{"-bogus", books}, 2, "unknown option \"-bogus\""},
      {{"--help"}, 0, "Usage: leafquillpro [OPTION]... [--] [DOCUMENT]"},
      {{"--version"}, 0, "LeafQuill Pro " + pf::Application::shortVersion() + "\n"},
      {{"file://" + dir + "/a%00.LQ8"}, 2, "holds %00, a zero byte no file name can hold"},
      {{"file://" + dir + "%2F-reverse"}, 2, "holds %2F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const lqtest::Finished done = lqtest::runToEnd(kProgram, c.args, noDisplay);
    EXPECT_EQ(done.status, c.status) << done.output;
    EXPECT_NE(done.output.find(c.said), std::string::npos) << done.output;
    EXPECT_TRUE(socketsNamed().empty());
  }

  // With a copy running, a refused URL is not handed to it either (a hand-over ends with 0).
  auto opened = program({"--", "-reverse"}, dir);
  EXPECT_TRUE(waitFor([&] { return openElsewhere(books) && listening(); }));
  EXPECT_EQ(lqtest::runToEnd(kProgram, {"file://" + dir + "/a%00.LQ8"}, childEnvironment()).status, 2);
  ASSERT_TRUE(opened->signal(SIGTERM));
  EXPECT_EQ(opened->wait(), 0);
}

// Nobody may be there to answer a message box when the desktop ends the program: the quit answers
// it as cancelled and goes on. The program runs outside test mode here, so the box really waits.
TEST_F(ProcessTest, SignalEndsTheProgramWhileAMessageWaitsForItsUser) {
  writeFile(path("random.LQ8"), std::string(1600000, '\x5a'));
  std::vector<std::string> env = childEnvironment();
  env.push_back("LQ_TEST_MODE=0");
  ChildProcess running(kProgram, {path("random.LQ8")}, {}, env);
  // Sent before the program takes the signal, it would end the program as no desktop means to. Once
  // taken, the program asleep is the program waiting for its user: at the refusal's message.
  ASSERT_TRUE(waitFor([&] { return takesSignal(running, SIGTERM) && asleep(running); }));
  ASSERT_TRUE(running.signal(SIGTERM));
  EXPECT_EQ(running.wait(), 0);
  EXPECT_TRUE(lq::fileExists(lq::childPath(config.path(), "LeafQuillPro8Prefs")));
}

// The child's side of the signal tests: opens the document it is given, ticks a check mark, tells
// the parent it is ready and runs the event loop until the signal ends it. Where the parent asks,
// every write fails for want of room from then on ("full"), or the document's file is deleted and a
// duplicated entry kept in the open document, no place chosen to save it ("deleted").
class QuitSignalChild : public ShellTest {};

TEST_F(QuitSignalChild, TicksACheckMarkAndRunsUntilTheDesktopEndsIt) {
  const char* books = std::getenv("LQ_SIGNAL_CHILD_BOOKS");
  const char* ready = std::getenv("LQ_SIGNAL_CHILD_READY");
  if (!books || !ready) GTEST_SKIP() << "runs only as the child process of QuitSignalTest";
  const std::string trouble = std::getenv("LQ_SIGNAL_CHILD_TROUBLE") ? std::getenv("LQ_SIGNAL_CHILD_TROUBLE") : "";
  pf::Application::takeQuitSignals();
  pf::test::setClock(lq::DateTime{2009, 6, 15, 10, 0, 0});  // June, the entry's month, comes up first
  LQM::opendocumentfile(books);
  MonthlyWindow* w = MonthlyWindow::Instance();
  ASSERT_TRUE(w->visible());
  const pf::test::Rect box = pf::test::checkBoxRect(*w->MonthlyList, 0, 0);
  pf::test::clickAt(*w->MonthlyList, (box.left + box.right()) / 2, box.centerY());
  ASSERT_TRUE(LQM::theboxmodflag);
  std::optional<lqtest::FailingFileSteps> diskFull;
  if (trouble == "full") diskFull.emplace(lqtest::FailingFileSteps::Step::Write, ENOSPC);
  if (trouble == "deleted") {
    std::filesystem::remove(books);
    pf::test::answerMessageBox(2);
    pf::test::answerSaveChooser(std::nullopt);
    LQM::duplicateitem(0, false);
    ASSERT_EQ(LQM::numentries, 2);
  }
  std::filesystem::remove(LQM::prefsfilepath());  // so the parent sees the quit write it
  std::ofstream(ready) << LQM::prefsfilepath();   // the test's own preferences folder, for the parent to look in
  char arg0[] = "leafquillpro";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(app->run(1, argv), 0);
  EXPECT_EQ(LQM::docflag, 0);
}

class QuitSignalTest : public ProcessTest {};

// The desktop ends the program (logout, shutdown, a terminal closing, Ctrl+C): the quit runs as the
// Quit command runs it, so the ticked check mark and the preferences reach their files.
TEST_F(QuitSignalTest, SignalTakesTheQuitRoad) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    const std::string books = writebooks("Acme.LQ8"), ready = path("ready");
    std::filesystem::remove(ready);
    std::vector<std::string> env = childEnvironment();
    env.push_back("LQ_SIGNAL_CHILD_BOOKS=" + books);
    env.push_back("LQ_SIGNAL_CHILD_READY=" + ready);
    ChildProcess child(lqtest::thisProgram(), {"--gtest_filter=QuitSignalChild.*"}, {}, env);
    ASSERT_TRUE(waitFor([&] { return lq::fileExists(ready) || !child.running(); }));
    ASSERT_TRUE(child.running()) << "the child ended before it was ready";
    ASSERT_TRUE(child.signal(sig));
    EXPECT_EQ(child.wait(), 0);
    BigDataFork back;
    back.StringValue(true, readFile(books));
    EXPECT_EQ(back.stuff(LQM::getstuffindex(6, 0)).checkmarkflag(), 1);
    const std::string prefs = readFile(ready);
    EXPECT_EQ(lq::fileName(prefs), "LeafQuillPro8Prefs");
    EXPECT_TRUE(lq::fileExists(prefs));
  }
}

// When the desktop ends the program nobody is there to answer, so nothing may wait for an answer:
// what the document holds that cannot be saved is kept in a copy beside its file (where the file was
// deleted, say), or said to be lost where no copy can be written either (a full disk); the program
// ends at once either way, its document's file as it was.
TEST_F(QuitSignalTest, WhatTheQuitCannotSaveIsKeptInACopyWithoutAQuestion) {
  const std::string copy = path("Acme (not saved 2009-06-15 10.00.00).LQ8");
  const struct {
    const char* trouble;
    const char* said;  // how the unanswered message that ends the log begins
  } cases[] = {
      {"full", "No copy of it could be written either, so they are lost."},
      {"deleted", "The document as it stood is kept as \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trouble);
    const std::string books = writebooks("Acme.LQ8"), before = readFile(books), ready = path("ready"),
                      log = path(std::string(c.trouble) + ".log");
    std::filesystem::remove(ready);
    std::vector<std::string> env = childEnvironment();
    env.push_back("LQ_SIGNAL_CHILD_BOOKS=" + books);
    env.push_back("LQ_SIGNAL_CHILD_READY=" + ready);
    env.push_back("LQ_SIGNAL_CHILD_TROUBLE=" + std::string(c.trouble));
    env.push_back("LQ_TEST_LOG=" + log);
    ChildProcess child(lqtest::thisProgram(), {"--gtest_filter=QuitSignalChild.*"}, {}, env);
    ASSERT_TRUE(waitFor([&] { return lq::fileExists(ready) || !child.running(); }));
    ASSERT_TRUE(child.running()) << "the child ended before it was ready";
    ASSERT_TRUE(child.signal(SIGTERM));
    EXPECT_EQ(child.wait(), 0) << readFile(log);
    std::vector<std::string> unattended;
    std::istringstream lines(readFile(log));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Unattended ", 0) == 0) unattended.push_back(line);
    ASSERT_FALSE(unattended.empty()) << readFile(log);
    // On a full disk the quit cannot write the preferences either, which it says after.
    const std::string closed = "Unattended MsgBox: The document \"" + books + "\" could not be saved";
    const auto document = std::find_if(unattended.rbegin(), unattended.rend(),
                                       [&](const std::string& line) { return line.starts_with(closed); });
    ASSERT_NE(document, unattended.rend()) << readFile(log);
    const std::string& last = *document;
    EXPECT_EQ(
        last.rfind("Unattended MsgBox: The document \"" + books + "\" could not be saved as the program closed it", 0),
        0u)
        << last;
    EXPECT_NE(last.find(c.said), std::string::npos) << last;
    if (std::string(c.trouble) == "full") {
      EXPECT_TRUE(readFile(books) == before);
      EXPECT_FALSE(lq::fileExists(copy));
    } else {
      EXPECT_FALSE(lq::fileExists(books));
      BigDataFork kept;
      kept.StringValue(true, readFile(copy));
      EXPECT_EQ(LQM::numentriesinperiod(kept, 6), 2);
      EXPECT_EQ(kept.stuff(LQM::getstuffindex(6, 0)).checkmarkflag(), 1);
      EXPECT_NE(last.find(copy), std::string::npos) << last;
      std::filesystem::remove(copy);
    }
  }
}

// The child's side of the held dialog test: opens the document it is given and types an entry in
// the entry dialog, whose save fails (the document's file takes no new file; other files still do).
// The dialog stays open with the entry, and then the desktop ends the program. Where the parent
// says "room", the document's file takes the save from then on.
class HeldDialogChild : public ShellTest {};

TEST_F(HeldDialogChild, TypesAnEntryWhoseSaveFailsAndLeavesItInTheDialogAsTheDesktopEndsIt) {
  const char* books = std::getenv("LQ_HELD_CHILD_BOOKS");
  const char* disk = std::getenv("LQ_HELD_CHILD_DISK");
  if (!books || !disk) GTEST_SKIP() << "runs only as the child process of QuitSignalTest";
  pf::Application::takeQuitSignals();
  pf::test::setClock(lq::DateTime{2009, 6, 15, 10, 0, 0});
  LQM::opendocumentfile(books);
  ASSERT_EQ(LQM::docflag, 1);
  // Fails every save of the document's file, and no other write.
  class DocumentTakesNothing : public lq::ForwardingFileSteps {
   public:
    explicit DocumentTakesNothing(std::string file) : file_(std::move(file)) {}
    bool giveName(int folder, int fd, const std::string& tempName, const std::string& name) override {
      if (name != lq::fileName(file_)) return next_.giveName(folder, fd, tempName, name);
      errno = ENOSPC;
      return false;
    }

   private:
    std::string file_;
    lq::UseFileSteps use_{*this};
  };
  std::optional<DocumentTakesNothing> full;
  full.emplace(books);
  bool heldOpen = false, closedBySave = false;
  pf::test::onModal([&](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    lqtest::typeEntryAndSave(w);
    heldOpen = !w.isClosed() && LQM::numentries == 1;
    if (std::string(disk) == "room") full.reset();
    ::raise(SIGTERM);
    while (!app->hasQuit()) pf::test::processEvents();
    closedBySave = w.isClosed();
  });
  MonthlyWindow::Instance()->NewItemButton_Action();
  EXPECT_TRUE(heldOpen) << "the failed save left the entry in the dialog alone";
  EXPECT_TRUE(closedBySave);
  EXPECT_EQ(LQM::docflag, 0);
}

// An entry typed in a dialog whose save failed is a change the document lacks: when the desktop ends
// the program with the dialog still open, the entry is saved with the document where the disk now
// takes it, and is otherwise kept in the copy the close writes beside the document.
TEST_F(QuitSignalTest, AnEntryLeftInADialogByAFailedSaveIsSavedOrKeptWhenTheDesktopEndsTheProgram) {
  const std::string copy = path("Acme (not saved 2009-06-15 10.00.00).LQ8");
  for (const char* disk : {"room", "full"}) {
    SCOPED_TRACE(disk);
    const std::string books = writebooks("Acme.LQ8"), before = readFile(books), log = path(std::string(disk) + ".log");
    std::vector<std::string> env = childEnvironment();
    env.push_back("LQ_HELD_CHILD_BOOKS=" + books);
    env.push_back("LQ_HELD_CHILD_DISK=" + std::string(disk));
    env.push_back("LQ_TEST_LOG=" + log);
    ChildProcess child(lqtest::thisProgram(), {"--gtest_filter=HeldDialogChild.*"}, {}, env);
    EXPECT_EQ(child.wait(), 0) << readFile(log);
    const bool room = std::string(disk) == "room";
    EXPECT_EQ(lq::fileExists(copy), !room);
    BigDataFork back;
    back.StringValue(true, readFile(room ? books : copy));
    ASSERT_EQ(LQM::numentriesinperiod(back, 6), 2) << readFile(log);
    EXPECT_EQ(back.stuff(LQM::getstuffindex(6, 1)).theday(), 12);
    if (!room) {
      EXPECT_TRUE(readFile(books) == before);
    }
    std::filesystem::remove(copy);
  }
}

// The child's side of the version-7 test: the program as main() starts it, on the command line
// the parent gives (a document, or none), answering one message box; it runs until the parent
// ends it.
class OpenedDocumentChild : public ShellTest {};

TEST_F(OpenedDocumentChild, RunsOnItsCommandLineUntilTheDesktopEndsIt) {
  const char* document = std::getenv("LQ_OPENED_CHILD_DOCUMENT");
  if (!document) GTEST_SKIP() << "runs only as the child process of ProcessTest.AVersion7Document...";
  std::string arg0 = "leafquillpro", path = document;
  std::vector<char*> argv = {arg0.data()};
  if (!path.empty()) argv.push_back(path.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(argv.size()) - 1;
  ASSERT_FALSE(pf::Application::handOverToRunningCopy(argc, argv.data())) << "no other copy runs";
  pf::test::answerMessageBox();
  EXPECT_EQ(app->run(argc, argv.data()), 0);
  EXPECT_EQ(LQM::docflag, 0);
}

// A whole version-7 document reaches the program from the command line, or from the file manager
// through the copy that runs: each time the program beeps twice, as for any version it refuses,
// and says that it is a v7 document and how to convert it.
TEST_F(ProcessTest, AVersion7DocumentIsNamedAsOneFromTheCommandLineAndTheFileManager) {
  std::string v7(BigDataFork7::kSize, '\0');
  lqtest::putI32(v7, 0, 700);
  const std::string old = path("Old Books.LQ7");
  writeFile(old, v7);
  const std::string said = "MsgBox: " + LQM::refusalMessage(LQM::ReadRefusal::Version7, old);
  for (bool onCommandLine : {true, false}) {
    SCOPED_TRACE(onCommandLine ? "on the command line" : "handed to the copy that runs");
    const std::string log = path(onCommandLine ? "command-line.log" : "handed-over.log");
    std::vector<std::string> env = childEnvironment();
    env.push_back("LQ_OPENED_CHILD_DOCUMENT=" + (onCommandLine ? old : std::string()));
    env.push_back("LQ_TEST_LOG=" + log);
    ChildProcess child(lqtest::thisProgram(), {"--gtest_filter=OpenedDocumentChild.*"}, {}, env);
    if (!onCommandLine) {
      ASSERT_TRUE(waitFor([&] { return listening(); }));
      EXPECT_EQ(program({old})->wait(), 0) << "a second start hands the document over and ends";
    }
    ASSERT_TRUE(waitFor([&] { return readFile(log).find("MsgBox: ") != std::string::npos; })) << readFile(log);
    ASSERT_TRUE(child.signal(SIGTERM));
    EXPECT_EQ(child.wait(), 0);
    std::vector<std::string> heard;
    std::istringstream lines(readFile(log));
    for (std::string line; std::getline(lines, line);)
      if (line == "Beep" || line.rfind("MsgBox: ", 0) == 0) heard.push_back(line);
    EXPECT_EQ(heard, (std::vector<std::string>{"Beep", "Beep", said}));
  }
}

}  // namespace
