/*
 * Checks how report lines get from memory into a file the user picks, and what happens when that
 * target is refused. Each test queues an answer for the fake file chooser, calls savereportfile
 * and then looks at the result, the files on disk and the beeps and messages the host recorded.
 * The host keeps its counts between calls, so loops reset them before each case.
 */
#include "core/ReportFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FileReading.h"
#include "core/FileTypes1.h"
#include "core/FileWriter.h"
#include "support/OrdinaryUser.h"
#include "tests/core/LedgerFixture.h"

namespace {

class ReportFiles : public LedgerTest {};

TEST_F(ReportFiles, LinesAreWrittenEachWithALineEndUnderTheChooserTexts) {
  host.chooserAnswers = {path("report.txt")};
  EXPECT_EQ(LQM::savereportfile("Save it as...", "(Note.)", "Report-2009.txt", {"top", "", "a\tb"}),
            LQM::ReportFileResult::Written);
  ASSERT_EQ(host.choosers.size(), 1u);
  EXPECT_TRUE(host.choosers[0].save);
  EXPECT_EQ(host.choosers[0].title, "Save it as...");
  EXPECT_EQ(host.choosers[0].prompt, "(Note.)");
  EXPECT_EQ(host.choosers[0].suggestedName, "Report-2009.txt");
  EXPECT_EQ(host.choosers[0].type.extensions, FileTypes1::Text().extensions);
  // The empty string becomes an empty line and the tab passes through unchanged.
  EXPECT_EQ(readFile(path("report.txt")), "top\n\na\tb\n");
  EXPECT_EQ(host.beeps, 0);
}

TEST_F(ReportFiles, RefusalsLeaveTheDocumentAndTheTargetAsTheyWere) {
  ASSERT_TRUE(lq::writeFileWhole(LQM::thedocfolderitem, "the books"));
  ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
  LQM::docflag = 1;
  const std::string document = readFile(LQM::thedocfolderitem);
  // The link has another path but leads to the same file, so comparing path texts alone would not
  // catch it.
  ASSERT_EQ(symlink(LQM::thedocfolderitem.c_str(), path("link.txt").c_str()), 0);
  const struct {
    const char* what;
    // No value stands for a chooser closed without a choice, which is the one refusal that stays
    // silent.
    std::optional<std::string> answer;
    LQM::ReportFileResult result;
    int beeps;
  } cases[] = {
      {"cancel", std::nullopt, LQM::ReportFileResult::Cancelled, 0},
      {"the open document", LQM::thedocfolderitem, LQM::ReportFileResult::DocumentFile, 1},
      {"a link to the open document", path("link.txt"), LQM::ReportFileResult::DocumentFile, 1},
      {"a folder that does not exist", path("missing/report.txt"), LQM::ReportFileResult::WriteFailed, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.beeps = 0;
    host.chooserAnswers = {c.answer};
    EXPECT_EQ(LQM::savereportfile("t", "p", "s.txt", {"line"}), c.result);
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_EQ(readFile(LQM::thedocfolderitem), document);
  }
  // The failed write must not create the folder or the file.
  EXPECT_FALSE(lq::fileExists(path("missing/report.txt")));
  LQM::unlockdocument();
}

// An export onto something that is no file, or through another user's link (in a folder others may
// write in, or the folder owner's in theirs), writes nothing there; the beep comes with a message naming the file and
// why.
TEST_F(ReportFiles, AnExportOntoNoFileOrAStrangersLinkIsRefusedNamingTheFileAndWhy) {
  const std::string mine = path("mine.txt"), shared = path("shared");
  ASSERT_TRUE(lq::writeFileWhole(mine, "the user's own"));
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  // mkdir's mode is cut down by the process umask, so chmod sets the open permissions exactly.
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  const struct {
    const char* what;
    std::string target;
    // Runs only when its case is reached, so cases skipped for lack of root rights create nothing.
    std::function<bool()> make;
    std::string why;
    bool root;
  } cases[] = {
      {"a named pipe", path("pipe.txt"), [&] { return ::mkfifo(path("pipe.txt").c_str(), 0666) == 0; },
       "it is a named pipe (FIFO), not a file, so nothing was written to it and it is left as it is", false},
      {"another user's link in a folder every user may write in", shared + "/report.txt",
       [&] { return lqtest::plantStrangersLink(mine, shared + "/report.txt"); },
       lqtest::strangersLinkReason(shared + "/report.txt"), true},
      {"the folder owner's link, in a folder only they may write in", path("owners") + "/report.txt",
       [&] {
         // The order matters: the link is planted first, and only then does the folder pass to the
         // other user.
         return ::mkdir(path("owners").c_str(), 0755) == 0 &&
                lqtest::plantStrangersLink(mine, path("owners") + "/report.txt") &&
                ::chown(path("owners").c_str(), lqtest::kNobody, lqtest::kNobody) == 0;
       },
       lqtest::strangersLinkReason(path("owners") + "/report.txt"), true},
  };
  for (const auto& c : cases) {
    // Making files that belong to another user needs root; for other users only the pipe case
    // runs.
    if (c.root && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.make());
    host.beeps = 0;
    // The whole message list is compared below, so exactly one message may come from each case.
    host.messages.clear();
    host.chooserAnswers = {c.target};
    EXPECT_EQ(LQM::savereportfile("t", "p", "s.txt", {"line"}), LQM::ReportFileResult::WriteFailed);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"The file \"" + c.target + "\" cannot be written: " + c.why + "."});
    // Both links point at this file, so its unchanged text shows that nothing was written through
    // them.
    EXPECT_EQ(readFile(mine), "the user's own");
  }
}

}  // namespace
