// The gate every write asks: no road writes books another copy of the program holds, whatever the
// user answered in the chooser, and the refusal names that copy; no write but the open document's own
// save goes through another name (hard link) of a file.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "core/DocumentGate.h"
#include "core/ReportFiles.h"
#include "support/StateFolder.h"
#include "tests/core/OtherCopy.h"

namespace {

class DocumentGateTest : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf);
    LQM::mydf.compname().Set("Ours");
  }
  void TearDown() override { LQM::unlockdocument(); }

  // Opens the books at name as this copy's open document, written first.
  void openOurBooks(const std::string& name) {
    LQM::thedocfolderitem = path(name);
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
    LQM::docflag = 1;
    LQM::docname = name;
  }

  // "by <this account> on <this machine>", as a refusal names a copy of this account on this machine.
  static std::string byThisAccount() {
    char machine[256] = {};
    ::gethostname(machine, sizeof machine - 1);
    const struct passwd* me = ::getpwuid(::geteuid());
    return std::string("by ") + (me ? me->pw_name : "") + " on " + machine;
  }

  lqtest::StateFolder state;
};

TEST_F(DocumentGateTest, NoRoadWritesBooksAnotherCopyHoldsAndEachNamesThatCopy) {
  const std::string held = path("held.LQ8");
  LQM::initadf(LQM::mydf);
  LQM::mydf.compname().Set("Theirs");
  LQM::thedocfolderitem = held;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string theirs = readFile(held);
  LQM::mydf.compname().Set("Ours");
  lqtest::OtherCopy other(held, path("said"));
  ASSERT_TRUE(other.holds());

  const std::string refused = "it is open in LeafQuill Pro " + byThisAccount();
  const struct {
    const char* road;
    std::function<void()> write;
  } roads[] = {
      {"Backup",
       [&] {
         openOurBooks("ours.LQ8");
         LQM::backupsaveflag = true;
         LQM::thebackupdocfolderitem = held;
         EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Undone);
         LQM::backupsaveflag = false;
       }},
      {"New",
       [&] {
         LQM::docflag = 0;
         LQM::thedocfolderitem = held;
         EXPECT_EQ(LQM::saveeverything(LQM::ChangeFrom::Dialog), LQM::Saved::Undone);
       }},
      {"Save As, the open document's file gone",
       [&] {
         openOurBooks("gone.LQ8");
         ASSERT_EQ(::unlink(path("gone.LQ8").c_str()), 0);
         host.chooserAnswers.push_back(held);
         EXPECT_NE(LQM::saveeverything(), LQM::Saved::Written);
         // The place refused does not become the document's: it is still the file that was opened.
         EXPECT_EQ(LQM::thedocfolderitem, path("gone.LQ8"));
         EXPECT_EQ(LQM::docname, "gone.LQ8");
       }},
      {"Export",
       [&] {
         host.chooserAnswers.push_back(held);
         EXPECT_EQ(LQM::savereporttext("Export", "", "held.LQ8", "a\tb\n"), LQM::ReportFileResult::WriteFailed);
       }},
      {"Print to a file",
       [&] {
         lq::WriteFailure early, failure;
         EXPECT_FALSE(lq::lookUpWriteTarget(held, &early));
         EXPECT_EQ(early.target, lq::TargetTrouble::HeldElsewhere);
         EXPECT_FALSE(lq::writeFileWhole(held, "%PDF-1.4\n%%EOF\n", &failure));
         host.messageBox(LQM::writeFailureReason(failure));
       }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    r.write();
    EXPECT_TRUE(readFile(held) == theirs);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages.back().find(refused), std::string::npos) << host.messages.back();
    host.messages.clear();
    LQM::unlockdocument();
    LQM::docflag = 0;
    LQM::thedocfolderitem.clear();
  }
}

TEST_F(DocumentGateTest, NewBooksAnotherCopyTookBeforeTheyOpenAreNotOpenedAndTheHolderIsNamed) {
  const std::string made = path("new.LQ8");
  LQM::thedocfolderitem = made;
  ASSERT_EQ(LQM::saveeverything(LQM::ChangeFrom::Dialog), LQM::Saved::Written);
  lqtest::OtherCopy other(made, path("said"));
  ASSERT_TRUE(other.holds());
  EXPECT_EQ(LQM::takedocumentlocks().refusal, LQM::ReadRefusal::OpenElsewhere);
  EXPECT_FALSE(lq::DocumentGate::Instance().lock().held());
  const std::string said = LQM::refusalMessage(LQM::ReadRefusal::OpenElsewhere, made);
  EXPECT_NE(said.find("is open in LeafQuill Pro " + byThisAccount()), std::string::npos) << said;
}

// A print-out, an export or a report's text whose name is another name (hard link) of books that are
// not open replaces that name alone: the books keep their bytes. One of the open document's file is
// refused, naming the open document: only its own save writes through its file's other names.
TEST_F(DocumentGateTest, OnlyTheDocumentsOwnSaveWritesThroughAnotherNameOfItsFile) {
  openOurBooks("books.LQ8");
  const std::string books = readFile(path("books.LQ8"));
  LQM::initadf(LQM::mydf2);
  writeFile(path("other.LQ8"), LQM::mydf2.StringValue(true));
  const std::string other = readFile(path("other.LQ8"));
  for (const auto& [file, bytes] : {std::pair{path("books.LQ8"), books}, std::pair{path("other.LQ8"), other}}) {
    SCOPED_TRACE(file);
    const std::string printout = path("printout.pdf");
    std::filesystem::remove(printout);
    std::filesystem::create_hard_link(file, printout);
    const bool open = file == path("books.LQ8");
    lq::WriteFailure failure;
    EXPECT_EQ(lq::writeFileWhole(printout, "%PDF-1.4\n%%EOF\n", &failure), !open);
    EXPECT_TRUE(readFile(file) == bytes);
    if (open) {
      EXPECT_EQ(failure.target, lq::TargetTrouble::OpenDocument);
      EXPECT_EQ(LQM::writeFailureReason(failure), "it is the open document \"" + LQM::thedocfolderitem +
                                                      "\", which only its own save may write, so nothing was "
                                                      "written to it and it is left as it is");
    } else {
      EXPECT_EQ(readFile(printout), "%PDF-1.4\n%%EOF\n");
    }
  }

  const std::string second = path("second name.LQ8");
  std::filesystem::create_hard_link(path("books.LQ8"), second);
  LQM::mydf.compname().Set("Saved through both names");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  EXPECT_TRUE(readFile(second) == LQM::mydf.StringValue(true));
  EXPECT_EQ(std::filesystem::hard_link_count(second), 2u);
}

}  // namespace
