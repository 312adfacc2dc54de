// A document write that fails while the program runs: the user is told once, the program quits,
// and nothing on the way out writes the document again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShellFixture.h"
#include "core/FileUtil.h"
#include "support/Entries.h"
#include "support/FailingFileSteps.h"
#include "support/TempFolder.h"

namespace {

const char* const kDiskFull =
    "MsgBox: Error trying to save the currently open LeafQuill Pro document: the disk is full. The document on disk "
    "is unchanged, as it was before this save. Click OK to quit the program.";

class SaveErrorTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LQM::quittingaftersaveerror = false;
    LQM::backupsaveflag = false;
  }
  void TearDown() override {
    ShellTest::TearDown();
    LQM::quittingaftersaveerror = false;
  }
  lqtest::TempFolder folder;
  const std::string dir = folder.path();
};

TEST_F(SaveErrorTest, AFailedWriteSaysSoOnceAndQuitsWithoutWritingTheDocumentAgain) {
  // Books whose June holds two entries, opened through File > Open.
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2009;
  for (int i = 0; i < 2; ++i) lqtest::addEntry({20 - i, "", "", 3, 100 + i}, 6);
  lqtest::totalEntries();
  const std::string file = lq::childPath(dir, "Books.LQ8");
  LQM::thedocfolderitem = file;
  ASSERT_EQ(LQM::saveeverything(), 1);
  const std::string before = lq::readWholeFile(file, 4000000).value_or("");
  pf::test::setClock(lq::DateTime{2009, 6, 15, 10, 0, 0});
  pf::test::answerOpenChooser(file);
  ASSERT_TRUE(app->chooseMenuItem("FileOpen"));
  ASSERT_EQ(LQM::docflag, 1);
  ASSERT_EQ(LQM::period, 6);

  // A check mark ticked and not yet written, then a sort whose write fails.
  LQM::mydf.stuff(LQM::getstuffindex(6, 0)).checkmarkflag() = 1;
  LQM::theboxmodflag = true;
  pf::test::clearLog();
  // The disk is full: the write stops part-way, and nothing written later fares better.
  lqtest::FailingFileSteps diskFull(lqtest::FailingFileSteps::Step::Write, ENOSPC);
  pf::test::answerMessageBox();
  EXPECT_TRUE(app->chooseMenuItem("SortByDateItem"));

  // The quit closed the main window, whose close writes pending check marks: it tried nothing,
  // so the file is still the one opened and the user saw the one message.
  EXPECT_TRUE(app->hasQuit());
  EXPECT_EQ(pf::existing<MonthlyWindow>(), nullptr);
  EXPECT_TRUE(lq::readWholeFile(file, 4000000).value_or("") == before);
  int messages = 0, saveErrors = 0;
  for (const auto& line : pf::test::logLines()) {
    messages += line.rfind("MsgBox: ", 0) == 0;
    saveErrors += line == kDiskFull;
  }
  EXPECT_EQ(saveErrors, 1);
  EXPECT_EQ(messages, 1);
}

}  // namespace
