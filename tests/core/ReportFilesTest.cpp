#include "core/ReportFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "core/FileTypes1.h"
#include "core/FileUtil.h"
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
  EXPECT_EQ(readFile(path("report.txt")), "top\n\na\tb\n");
  EXPECT_EQ(host.beeps, 0);
}

TEST_F(ReportFiles, RefusalsLeaveTheDocumentAndTheTargetAsTheyWere) {
  ASSERT_TRUE(lq::writeFileAtomically(LQM::thedocfolderitem, "the books"));
  const std::string document = readFile(LQM::thedocfolderitem);
  ASSERT_EQ(symlink(LQM::thedocfolderitem.c_str(), path("link.txt").c_str()), 0);
  const struct {
    const char* what;
    std::optional<std::string> answer;
    LQM::ReportFileResult result;
    int beeps;
  } cases[] = {
      {"cancel", std::nullopt, LQM::ReportFileResult::Cancelled, 0},
      {"the document's name in another folder", path("elsewhere/Books.LQ8"), LQM::ReportFileResult::DocumentFile, 1},
      {"a link to the document", path("link.txt"), LQM::ReportFileResult::DocumentFile, 1},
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
  EXPECT_FALSE(lq::fileExists(path("missing/report.txt")));
  EXPECT_FALSE(lq::fileExists(path("elsewhere/Books.LQ8")));
}

}  // namespace
