// Text files that cannot be written (the monthly export, the bottom line, accounts and search
// reports, the mileage listing): the beep, and a message that names the file and says why.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/FileReading.h"
#include "core/ReportBottomLine.h"
#include "core/ReportSearch.h"
#include "mileage/MileageOutput.h"
#include "platform/System.h"
#include "reports/AccountReports.h"
#include "reports/ReportsWindow.h"
#include "support/FailingFileSteps.h"
#include "support/TempFolder.h"

namespace {

// Runs report writers against a save that is made to fail, and checks that the user hears one
// beep, reads one exact message and finds no file at the chosen name. The fixture opens a document
// in a temporary folder. The test scripts the dialogs first, then calls a writer, pairing every
// writer with every failure, and ends with a folder that really is missing.
class ReportFileErrorsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    openDocument(1, 2009, 1, 3);
    LQM::thedocfolderitem = lq::childPath(dir, "Books.LQ8");
  }
  lqtest::TempFolder folder;
  // Must stay declared after folder: members are initialised in declaration order, and this one
  // reads folder's path.
  const std::string dir = folder.path();
};

TEST_F(ReportFileErrorsTest, AFileThatCannotBeWrittenBeepsAndSaysWhichAndWhy) {
  using Step = lqtest::FailingFileSteps::Step;
  const std::vector<std::pair<const char*, std::function<void()>>> writers = {
      {"monthly export", [] { LQM::exportmonthlylist(); }},
      {"bottom line", [] { LQM::bottomlinesaveas(0, 1, LQM::todaydatestr()); }},
      {"bottom line export", [] { LQM::bottomlinesaveas(1, 1, LQM::todaydatestr()); }},
      {"accounts listing", [] { LQM::accountssaveas(0); }},
      {"search report", [] { ReportsWindow::Instance()->reportssaveas(false); }},
      {"search report export", [] { ReportsWindow::Instance()->reportssaveas(true); }},
      {"mileage listing", [] { LQM::mileagesaveas(0, 1); }},
      {"mileage listing export", [] { LQM::mileagesaveas(1, 1); }},
  };
  // A full disk and an exhausted quota (EDQUOT) must read the same to the user, whether the write
  // or the later sync reports it.
  const struct {
    Step step;
    int reason;
    const char* says;
  } failures[] = {{Step::Write, ENOSPC, "the disk is full"},
                  {Step::Sync, EDQUOT, "the disk is full"},
                  {Step::Create, EACCES, "you do not have permission to write it there"},
                  {Step::Create, EROFS, "the disk is read-only"}};
  for (const auto& [what, write] : writers) {
    for (const auto& f : failures) {
      SCOPED_TRACE(std::string(what) + ": " + f.says);
      const std::string file = lq::childPath(dir, "report.txt");
      pf::test::clearLog();
      // The beep count runs on from round to round, so it is compared with its value here, while
      // the log starts empty each time.
      const int beeps = pf::test::beeps();
      pf::test::answerSaveChooser(file);
      pf::test::answerMessageBox();
      {
        // Scoped to the one write, so the object is gone before the checks below look at the disk.
        lqtest::FailingFileSteps failing(f.step, f.reason);
        write();
      }
      EXPECT_EQ(pf::test::beeps(), beeps + 1);
      int told = 0;
      // Adds 1 for each line matching in full, so a message missing, repeated or worded otherwise
      // fails the check.
      for (const auto& line : pf::test::logLines())
        told += line == "MsgBox: The file \"" + file + "\" cannot be written: " + f.says + ".";
      EXPECT_EQ(told, 1);
      EXPECT_FALSE(lq::fileExists(file));
    }
  }

  // A folder that is not there says so.
  const std::string missing = lq::childPath(dir, "gone/report.txt");
  // No failure is injected here: the folder "gone" is never created, so the error is a real one.
  pf::test::clearLog();
  pf::test::answerSaveChooser(missing);
  pf::test::answerMessageBox();
  LQM::exportmonthlylist();
  EXPECT_EQ(pf::test::logLines().back(),
            "MsgBox: The file \"" + missing + "\" cannot be written: its folder does not exist.");
}

}  // namespace
