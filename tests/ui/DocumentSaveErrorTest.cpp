// A write that fails never costs the user what they typed or ticked: a failed backup says where and
// why and changes nothing else, a read-only document is named at open and refuses a change before
// it is made, a save that fails with the document's file whole keeps the program and the dialog
// open and shows what the file holds, a document moved or deleted while open is followed and never
// recreated under its old name, and a new document that cannot be written keeps its dialog.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EntryTyping.h"
#include "ShellFixture.h"
#include "app/DocumentCommands.h"
#include "core/DocumentFixture.h"
#include "core/FileReading.h"
#include "entry/EnterWindow.h"
#include "setup/NewWindow.h"
#include "support/Entries.h"
#include "support/FailingFileSteps.h"
#include "support/StoppingFileSteps.h"
#include "support/TempFolder.h"

namespace {

using Step = lqtest::FailingFileSteps::Step;

class SaveErrorTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    pf::test::setClock(lq::DateTime{2009, 6, 15, 10, 0, 0});
  }

  std::string path(const std::string& name) const { return lq::childPath(dir, name); }
  static std::string readFile(const std::string& p) { return lq::readWholeFile(p, 4000000).value_or(""); }
  static bool logHas(const std::string& line) {
    for (const auto& l : pf::test::logLines())
      if (l == line) return true;
    return false;
  }
  static int messages() {
    int n = 0;
    for (const auto& l : pf::test::logLines()) n += l.rfind("MsgBox: ", 0) == 0;
    return n;
  }
  static std::uint8_t checkmark(const BigDataFork& df, int row) {
    return std::as_const(df).stuff(LQM::getstuffindex(6, row)).checkmarkflag();
  }
  static std::uint8_t checkmarkInFile(const std::string& file, int row) {
    BigDataFork df;
    df.StringValue(true, readFile(file));
    return checkmark(df, row);
  }

  // Books whose June holds three entries, written as Acme.LQ8 and opened through File > Open.
  std::string openBooks(const std::string& name = "Acme.LQ8") {
    LQM::initadf(LQM::mydf);
    LQM::mydf.fiscalyear() = 2009;
    LQM::mydf.compname().Set("Acme");
    for (int i = 0; i < 3; ++i) lqtest::addEntry({10 + i, "E" + std::to_string(i), "", 3, 100 + i}, 6);
    lqtest::totalEntries();
    const std::string file = path(name);
    LQM::thedocfolderitem = file;
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    pf::test::answerOpenChooser(file);
    EXPECT_TRUE(app->chooseMenuItem("FileOpen"));
    EXPECT_EQ(LQM::docflag, 1);
    EXPECT_EQ(LQM::period, 6);
    pf::test::clearLog();
    return file;
  }
  // Ticks or clears row's check box as the user does, with the keyboard.
  static void tick(int row) {
    MonthlyWindow* w = MonthlyWindow::Instance();
    pf::test::activate(*w);
    w->MonthlyList->setListIndex(row);
    pf::test::pressKey(*w->MonthlyList, " ");
  }

  lqtest::TempFolder folder;
  const std::string dir = folder.path();
};

// A backup into a folder on a read-only disk, or onto a disk that fills up, says so naming the
// folder and the reason; the program goes on, the document's file and its counter are as they
// were, and the check marks ticked before stay pending. The backup that then succeeds says where it
// wrote, and the document gets the check marks with its counter.
TEST_F(SaveErrorTest, AFailedBackupSaysWhereAndWhyAndLeavesTheDocumentAndItsCheckMarks) {
  const std::string file = openBooks();
  const std::string before = readFile(file);
  tick(0);
  tick(2);
  tick(2);
  tick(1);
  ASSERT_TRUE(LQM::theboxmodflag);
  const struct {
    const char* what;
    Step step;
    int reason;
    const char* why;
  } cases[] = {
      {"a folder on a read-only disk", Step::Create, EROFS, "the disk is read-only"},
      {"a disk that fills up", Step::Write, ENOSPC, "the disk is full"},
  };
  const std::string backup = path("RUD-Data-Backup-1.LQ8");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::test::clearLog();
    pf::test::answerSaveChooser(backup);
    pf::test::answerMessageBox();
    {
      lqtest::FailingFileSteps failing(c.step, c.reason);
      LQM::backupdocument();
    }
    EXPECT_FALSE(app->hasQuit());
    EXPECT_TRUE(logHas("MsgBox: The backup \"RUD-Data-Backup-1.LQ8\" cannot be written in the folder \"" + dir +
                       "\": " + c.why + ". No backup was made, and the document is as it was."));
    EXPECT_EQ(messages(), 1);
    EXPECT_TRUE(readFile(file) == before);
    EXPECT_EQ(lqtest::namesIn(dir), (std::vector<std::string>{".~lock.Acme.LQ8#", "Acme.LQ8"}));
    EXPECT_TRUE(LQM::theboxmodflag);
    EXPECT_EQ(checkmark(LQM::mydf, 0), 1);
    EXPECT_EQ(checkmark(LQM::mydf, 1), 1);
    EXPECT_EQ(checkmark(LQM::mydf, 2), 0);
    EXPECT_EQ(LQM::mydf.backupnumber().get(), 0);
  }

  pf::test::clearLog();
  pf::test::answerSaveChooser(backup);
  pf::test::answerMessageBox();
  LQM::backupdocument();
  EXPECT_TRUE(logHas("MsgBox: The backup was written to \"" + backup + "\"."));
  EXPECT_EQ(messages(), 1);
  EXPECT_EQ(lqtest::namesIn(dir), (std::vector<std::string>{".~lock.Acme.LQ8#", "Acme.LQ8", "RUD-Data-Backup-1.LQ8"}));
  for (const std::string& f : {file, backup}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(checkmarkInFile(f, 0), 1);
    EXPECT_EQ(checkmarkInFile(f, 1), 1);
    EXPECT_EQ(checkmarkInFile(f, 2), 0);
  }
  EXPECT_FALSE(LQM::theboxmodflag);
  EXPECT_EQ(lqtest::i32At(readFile(file), 1418907), 1);  // the backup counted
}

// A backup chosen onto the open document's own file, by its name, a link to it or another name of
// the same file, is refused by the writer's gate, naming the open document: the document, its counter
// and what it has pending stay as they were, and the next save finds the document where it was.
TEST_F(SaveErrorTest, ABackupOntoTheOpenDocumentItselfIsRefusedBeforeAnythingIsWritten) {
  const std::string file = openBooks();
  tick(1);
  const std::string before = readFile(file);
  const std::string link = path("Link.LQ8"), other = path("Same file.LQ8");
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
  const std::string refused = "the open document \"" + file +
                              "\", which only its own save may write, so nothing was written to it and it is left as "
                              "it is. No backup was made, and the document is as it was.";
  for (const std::string& target : {file, link, other}) {
    SCOPED_TRACE(target);
    const std::string why =
        target == link ? "the link leads to \"" + file + "\", which is " + refused : "it is " + refused;
    pf::test::clearLog();
    pf::test::answerSaveChooser(target);
    pf::test::answerMessageBox();
    LQM::backupdocument();
    EXPECT_EQ(pf::test::logLines(),
              (std::vector<std::string>{
                  "Save chooser: Save the LeafQuill Pro Backup document as... [RUD-Data-Backup-1.LQ8]", "Beep",
                  "MsgBox: The backup \"" + lq::fileName(target) + "\" cannot be written in the folder \"" +
                      lq::parentFolder(target) + "\": " + why}));
    EXPECT_TRUE(readFile(file) == before);
    EXPECT_EQ(LQM::mydf.backupnumber().get(), 0);
    EXPECT_TRUE(LQM::theboxmodflag);
  }
  pf::test::clearLog();
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(messages(), 0);
  EXPECT_EQ(checkmarkInFile(file, 1), 1);
}

// A document whose file is marked read-only (which holds for every user, the superuser too) is named
// so at open. A new entry is then refused at Save, before it is made: the dialog stays open with
// what was typed, and a check box goes back as it was. Closing the document writes nothing.
TEST_F(SaveErrorTest, AReadOnlyDocumentIsNamedAtOpenAndRefusesAChangeBeforeItIsMade) {
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2009;
  lqtest::addEntry({10, "E0", "", 3, 100}, 6);
  lqtest::totalEntries();
  const std::string file = path("Locked.LQ8");
  LQM::thedocfolderitem = file;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  const std::string before = readFile(file);

  pf::test::answerOpenChooser(file);
  pf::test::answerMessageBox();
  ASSERT_TRUE(app->chooseMenuItem("FileOpen"));
  ASSERT_EQ(LQM::docflag, 1);
  EXPECT_TRUE(logHas("MsgBox: The document \"" + file +
                     "\" is read-only (the file is locked or read-only). You can look at it, print it and export "
                     "from it, but changes to it cannot be saved. To change it, copy it to a folder you can write in "
                     "and open the copy."));
  const std::string refused = "MsgBox: The document \"Locked.LQ8\" is read-only: changes to it cannot be saved.";

  bool stayedOpen = false;
  pf::test::onModal([&](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    w.DayText->setText("12");
    w.AccountNumText->setText("7");
    w.AmountText->setText("3");
    pf::test::clearLog();
    pf::test::answerMessageBox();
    w.SaveButton->push();
    stayedOpen = !w.isClosed() && w.DayText->text() == "12" && w.AmountText->text() == "3";
    EXPECT_TRUE(logHas(refused));
    EXPECT_EQ(LQM::numentries, 1);
    w.CancelButton->push();
  });
  MonthlyWindow::Instance()->NewItemButton_Action();
  EXPECT_TRUE(stayedOpen);

  pf::test::clearLog();
  pf::test::answerMessageBox();
  tick(0);
  EXPECT_TRUE(logHas(refused));
  EXPECT_FALSE(MonthlyWindow::Instance()->MonthlyList->cellCheck(0, 0));
  EXPECT_EQ(checkmark(LQM::mydf, 0), 0);
  EXPECT_FALSE(LQM::theboxmodflag);

  pf::test::clearLog();
  LQM::closefrontwindow();
  EXPECT_EQ(LQM::docflag, 0);
  EXPECT_EQ(messages(), 0);
  EXPECT_FALSE(app->hasQuit());
  EXPECT_TRUE(readFile(file) == before);
  EXPECT_EQ(lqtest::namesIn(dir), std::vector<std::string>{"Locked.LQ8"});
}

// A new entry whose save finds the disk full: the message names the document and the reason, the
// program goes on and shows the document as its file holds it (the check mark ticked before still
// ticked), and the dialog stays open with the entry typed; once there is room, Save saves it.
TEST_F(SaveErrorTest, ASaveThatFailsForLackOfRoomKeepsTheEntryDialogOpenAndShowsTheFile) {
  const std::string file = openBooks();
  const std::string before = readFile(file);
  tick(1);
  std::optional<lqtest::FailingFileSteps> diskFull;
  diskFull.emplace(Step::Write, ENOSPC);
  bool keptOpen = false;
  pf::test::onModal([&](pf::Window& win) {
    auto& w = dynamic_cast<EnterWindow&>(win);
    lqtest::typeEntryAndSave(w);
    keptOpen =
        !w.isClosed() && w.DayText->text() == "12" && w.AccountNumText->text() == "7" && w.AmountText->text() == "3";
    EXPECT_EQ(LQM::numentries, 3);
    EXPECT_EQ(LQM::numentriesinperiod(6), 3);
    EXPECT_EQ(MonthlyWindow::Instance()->MonthlyList->listCount(), 3);
    EXPECT_EQ(checkmark(LQM::mydf, 1), 1);
    EXPECT_TRUE(LQM::theboxmodflag);
    EXPECT_TRUE(readFile(file) == before);
    diskFull.reset();  // room made
    w.SaveButton->push();
  });
  MonthlyWindow::Instance()->NewItemButton_Action();
  EXPECT_TRUE(keptOpen);
  EXPECT_FALSE(app->hasQuit());
  EXPECT_TRUE(logHas("MsgBox: The LeafQuill Pro document \"" + file +
                     "\" cannot be saved: the disk is full. The last change was not saved: the document on disk is "
                     "as it was before it, and the program shows it as it is there, with the check marks changed "
                     "since the last save kept as you set them. What you typed is still there, so that you can save "
                     "it again."));
  EXPECT_EQ(messages(), 1);
  EXPECT_EQ(LQM::numentries, 4);
  BigDataFork saved;
  saved.StringValue(true, readFile(file));
  EXPECT_EQ(LQM::numentriesinperiod(saved, 6), 4);
  EXPECT_TRUE(saved.StringValue(true) == LQM::mydf.StringValue(true));
  int ticked = 0;
  for (int i = 0; i < 4; ++i) ticked += checkmark(saved, i);
  EXPECT_EQ(ticked, 1);
  EXPECT_FALSE(LQM::theboxmodflag);
  EXPECT_EQ(lqtest::namesIn(dir), (std::vector<std::string>{".~lock.Acme.LQ8#", "Acme.LQ8"}));
}

// The document renamed, then moved to another folder, while open: each save goes to where the file
// is now and the title follows, its lock file going beside it; nothing is made under an old name.
// Deleted, it is saved only where the user chooses, and nowhere when they cancel, the change staying
// in the open document.
TEST_F(SaveErrorTest, ADocumentRenamedMovedOrDeletedWhileOpenIsFollowedNeverRecreated) {
  const std::string file = openBooks();
  const std::string renamed = path("My Books.LQ8");
  std::filesystem::rename(file, renamed);
  LQM::mydf.compname().Set("First change");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(lqtest::namesIn(dir), (std::vector<std::string>{".~lock.My Books.LQ8#", "My Books.LQ8"}));
  EXPECT_EQ(LQM::thedocfolderitem, renamed);
  EXPECT_EQ(LQM::docname, "My Books.LQ8");
  EXPECT_NE(MonthlyWindow::Instance()->title().find("My Books.LQ8"), std::string::npos);
  EXPECT_TRUE(readFile(renamed) == LQM::mydf.StringValue(true));

  const std::string sub = path("kept");
  ASSERT_TRUE(std::filesystem::create_directory(sub));
  const std::string moved = lq::childPath(sub, "Moved.LQ8");
  std::filesystem::rename(renamed, moved);
  LQM::mydf.compname().Set("Second change");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(lqtest::namesIn(dir), std::vector<std::string>{"kept"});
  EXPECT_EQ(lqtest::namesIn(sub), (std::vector<std::string>{".~lock.Moved.LQ8#", "Moved.LQ8"}));
  EXPECT_EQ(LQM::thedocfolderitem, moved);
  EXPECT_TRUE(readFile(moved) == LQM::mydf.StringValue(true));
  EXPECT_EQ(messages(), 0);

  // Deleted: asked where, the first time cancelled.
  std::filesystem::remove(moved);
  LQM::mydf.compname().Set("Third change");
  pf::test::answerMessageBox(2);
  pf::test::answerSaveChooser(std::nullopt);
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Kept);
  EXPECT_EQ(lqtest::namesIn(sub), std::vector<std::string>{".~lock.Moved.LQ8#"}) << "held until it has a place";
  EXPECT_EQ(LQM::mydf.compname().Get(), "Third change");
  const std::string chosen = path("Found again.LQ8");
  pf::test::answerMessageBox();
  pf::test::answerSaveChooser(chosen);
  EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(lqtest::namesIn(dir), (std::vector<std::string>{".~lock.Found again.LQ8#", "Found again.LQ8", "kept"}));
  EXPECT_TRUE(lqtest::namesIn(sub).empty());
  EXPECT_TRUE(readFile(chosen) == LQM::mydf.StringValue(true));
  EXPECT_EQ(LQM::docname, "Found again.LQ8");
  EXPECT_NE(MonthlyWindow::Instance()->title().find("Found again.LQ8"), std::string::npos);
  // The lock went with the document to its new file, which the next save finds in place.
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_EQ(lqtest::namesIn(dir), (std::vector<std::string>{".~lock.Found again.LQ8#", "Found again.LQ8", "kept"}));
  EXPECT_FALSE(app->hasQuit());
}

// Closing or quitting with check marks ticked since the last save, on a disk that is full: the
// failed save says why, then the program asks. Cancel keeps the document open with the tick; Yes,
// once there is room, saves it and closes; No closes without it. Each road the user closes by asks
// the same, and a quit asks too.
TEST_F(SaveErrorTest, AClosingThatCannotSaveTheCheckMarksAsksAndCanBeCancelled) {
  const struct {
    const char* what;
    std::function<void(LeafQuillProV8&)> close;
    bool quits;
  } roads[] = {
      {"File > Close", [](LeafQuillProV8& a) { a.pressShortcut("Cmd+W"); }, false},
      {"the close box", [](LeafQuillProV8&) { pf::test::clickCloseBox(*MonthlyWindow::Instance()); }, false},
      {"Quit", [](LeafQuillProV8& a) { a.pressShortcut("Cmd+Q"); }, true},
  };
  const std::string diskFull = "MsgBox: The LeafQuill Pro document \"" + path("Acme.LQ8") +
                               "\" cannot be saved: the disk is full. The document on disk is as it was at the "
                               "last save.";
  const std::string question =
      "Question: The document \"Acme.LQ8\" holds the check marks changed since the last save, which are not saved in "
      "its file. Save them again? Choose Yes once you have made room on the disk or put right what kept them from "
      "being saved, No to close the document without them, or Cancel to keep it open.";
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    const std::string file = openBooks();
    const std::string before = readFile(file);
    tick(1);
    {
      lqtest::FailingFileSteps full(Step::Write, ENOSPC);
      pf::test::answerMessageBox();
      pf::test::answerQuestion(lq::Host::Answer::Cancel);
      road.close(*app);
    }
    EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{"Beep", diskFull, question, "Answer: Cancel"}));
    EXPECT_FALSE(app->hasQuit());
    EXPECT_EQ(LQM::docflag, 1);
    EXPECT_TRUE(MonthlyWindow::Instance()->visible());
    EXPECT_EQ(checkmark(LQM::mydf, 1), 1);
    EXPECT_TRUE(LQM::theboxmodflag);
    EXPECT_TRUE(readFile(file) == before);

    pf::test::clearLog();
    if (road.quits) {
      lqtest::FailingFileSteps full(Step::Write, ENOSPC);
      // The document's message, then at quit the preferences', which the full disk stops too.
      pf::test::answerMessageBox(2);
      pf::test::answerQuestion(lq::Host::Answer::No);
      road.close(*app);
      EXPECT_TRUE(app->hasQuit());
      EXPECT_TRUE(readFile(file) == before) << "closed without the tick";
    } else {
      {
        lqtest::StoppingFileSteps roomAfterTheFirstTry;
        roomAfterTheFirstTry.failAt(2, ENOSPC);  // the first write
        pf::test::answerMessageBox();
        pf::test::answerQuestion(lq::Host::Answer::Yes);
        road.close(*app);
      }
      EXPECT_EQ(messages(), 1);
      EXPECT_EQ(checkmarkInFile(file, 1), 1);
    }
    EXPECT_EQ(LQM::docflag, 0);
    EXPECT_EQ(pf::existing<MonthlyWindow>(), nullptr);
  }
}

// A tick is all that is unsaved when the document's file is gone and no place is chosen for it: the
// question asks about the check marks alone.
TEST_F(SaveErrorTest, AClosingThatKeepsOnlyATickAsksAboutTheCheckMarksAlone) {
  const std::string file = openBooks();
  std::filesystem::remove(file);
  tick(1);
  pf::test::answerMessageBox();
  pf::test::answerSaveChooser(std::nullopt);
  pf::test::answerQuestion(lq::Host::Answer::Cancel);
  EXPECT_TRUE(app->pressShortcut("Cmd+W"));
  EXPECT_TRUE(
      logHas("Question: The document \"Acme.LQ8\" holds the check marks changed since the last save, which are not "
             "saved in its file. Save them again? Choose Yes once you have made room on the disk or put right what "
             "kept them from being saved, No to close the document without them, or Cancel to keep it open."));
  EXPECT_FALSE(LQM::unsavedchange);
  EXPECT_TRUE(LQM::theboxmodflag);
  EXPECT_EQ(LQM::docflag, 1);

  pf::test::answerMessageBox();
  pf::test::answerSaveChooser(std::nullopt);
  pf::test::answerQuestion(lq::Host::Answer::No);
  EXPECT_TRUE(app->pressShortcut("Cmd+W"));
  EXPECT_EQ(LQM::docflag, 0);
}

// A change kept in the open document because its file was deleted and no place to save it was
// chosen: Quit asks where to save it and, cancelled there, whether to quit without it; Cancel keeps
// the program running with the change, and the next Quit saves it where the user chooses.
TEST_F(SaveErrorTest, AQuitAfterTheDocumentWasDeletedAsksBeforeDroppingTheChangeKeptForIt) {
  const std::string file = openBooks();
  std::filesystem::remove(file);
  const std::string deleted = "MsgBox: The document \"" + file +
                              "\" has been deleted or moved where it cannot be found. Please choose where to save it.";
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerMessageBox(2);
  pf::test::answerSaveChooser(std::nullopt);
  MonthlyWindow::Instance()->MonthlyList->setListIndex(0);
  MonthlyWindow::Instance()->DuplicateItemButton_Action();
  ASSERT_EQ(LQM::numentries, 4);
  EXPECT_TRUE(
      logHas("MsgBox: The document was not saved. The change stays in the open document until it is saved "
             "where you choose, at the next save."));

  pf::test::clearLog();
  pf::test::answerMessageBox();
  pf::test::answerSaveChooser(std::nullopt);
  pf::test::answerQuestion(lq::Host::Answer::Cancel);
  EXPECT_TRUE(app->pressShortcut("Cmd+Q"));
  EXPECT_EQ(pf::test::logLines(),
            (std::vector<std::string>{
                deleted, "Save chooser: Save the LeafQuill Pro document as... [Acme.LQ8]",
                "Question: The document \"Acme.LQ8\" holds the changes made since the last save, which are not saved "
                "in its file. Save them again? Choose Yes once you have made room on the disk or put right what kept "
                "them from being saved, No to close the document without them, or Cancel to keep it open.",
                "Answer: Cancel"}));
  EXPECT_FALSE(app->hasQuit());
  EXPECT_EQ(LQM::docflag, 1);
  EXPECT_EQ(LQM::numentries, 4);

  const std::string chosen = path("Found again.LQ8");
  pf::test::answerMessageBox();
  pf::test::answerSaveChooser(chosen);
  EXPECT_TRUE(app->pressShortcut("Cmd+Q"));
  EXPECT_TRUE(app->hasQuit());
  BigDataFork saved;
  saved.StringValue(true, readFile(chosen));
  EXPECT_EQ(LQM::numentriesinperiod(saved, 6), 4);
  EXPECT_FALSE(lq::fileExists(file));
}

// A new document saved onto a disk that fills up: the message names the new file and the reason
// and speaks of no open document; the dialog stays open with everything typed, no file is left, and
// Save then makes the document where there is room.
TEST_F(SaveErrorTest, ANewDocumentThatCannotBeWrittenKeepsItsDialogWithEverythingTyped) {
  const std::string full = path("Full.LQ8");
  bool keptOpen = false;
  pf::test::onModal([&](pf::Window& win) {
    auto& w = dynamic_cast<NewWindow&>(win);
    w.CompanyText->setText("Acme");
    w.YearText->setText("2010");
    pf::test::answerQuestion(lq::Host::Answer::Yes);
    pf::test::answerSaveChooser(full);
    pf::test::answerMessageBox();
    {
      lqtest::FailingFileSteps diskFull(Step::Write, ENOSPC);
      w.SaveButton->push();
    }
    keptOpen = !w.isClosed() && w.CompanyText->text() == "Acme" && w.YearText->text() == "2010";
    EXPECT_EQ(LQM::docflag, 0);
    EXPECT_TRUE(lqtest::namesIn(dir).empty());
    pf::test::answerQuestion(lq::Host::Answer::Yes);
    pf::test::answerSaveChooser(path("Acme-2010.LQ8"));
    w.SaveButton->push();
  });
  LQM::newfirsttime();
  EXPECT_TRUE(keptOpen);
  EXPECT_FALSE(app->hasQuit());
  EXPECT_TRUE(logHas("MsgBox: The new LeafQuill Pro document \"" + full +
                     "\" cannot be written: the disk is full. No file was made there; you can choose another place "
                     "and save again."));
  EXPECT_EQ(LQM::docflag, 1);
  EXPECT_EQ(LQM::docname, "Acme-2010.LQ8");
  EXPECT_EQ(lqtest::namesIn(dir), (std::vector<std::string>{".~lock.Acme-2010.LQ8#", "Acme-2010.LQ8"}));
  EXPECT_EQ(LQM::mydf.compname().Get(), "Acme");
  EXPECT_EQ(LQM::mydf.fiscalyear().get(), 2010);
}

}  // namespace
