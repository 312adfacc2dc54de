// The one answer to "is this the open document?" that every write gets from the gate: no write but
// the document's own save lands on its file, by whatever name it reaches it, and the refusal names the
// document; and the gate is asked again just before a written file is put at its name.
#include <gtest/gtest.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "DocumentFixture.h"
#include "core/DocumentGate.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/ReportFiles.h"
#include "support/OrdinaryUser.h"
#include "support/StateFolder.h"
#include "tests/core/OtherCopy.h"

namespace {

// A folder that folds case and gives every spelling a file of its own (as vfat through FUSE does):
// "ci.lq8" is stored as "Ci.LQ8", though it is a file of its own here.
class FoldingFolder : public lq::FolderNames {
 public:
  std::string storedName(const std::string&, const std::string& name) const override {
    return ::strcasecmp(name.c_str(), "Ci.LQ8") == 0 ? "Ci.LQ8" : name;
  }
};

class OpenDocumentGateTest : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf);
    LQM::mydf.compname().Set("Ours");
  }
  void TearDown() override {
    lq::DocumentLock::useFolderNames(nullptr);
    LQM::unlockdocument();
  }

  lqtest::StateFolder state;
};

TEST_F(OpenDocumentGateTest, NoRoadButItsOwnSaveWritesOverTheOpenDocumentAndEachNamesIt) {
  const FoldingFolder folding;
  lq::DocumentLock::useFolderNames(&folding);
  LQM::thedocfolderitem = path("Ci.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
  LQM::docflag = 1;
  LQM::docname = "Ci.LQ8";
  const std::string books = readFile(LQM::thedocfolderitem);
  ASSERT_EQ(::symlink(LQM::thedocfolderitem.c_str(), path("link.LQ8").c_str()), 0);
  std::filesystem::create_hard_link(LQM::thedocfolderitem, path("second name.LQ8"));
  writeFile(path("ci.lq8"), "another spelling's own file");

  const std::string refused = "the open document \"" + LQM::thedocfolderitem + "\"";
  const struct {
    const char* road;
    std::function<void(const std::string&)> write;
  } roads[] = {
      {"Backup",
       [](const std::string& target) {
         LQM::backupsaveflag = true;
         LQM::thebackupdocfolderitem = target;
         EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Undone);
         LQM::backupsaveflag = false;
       }},
      {"Export",
       [this](const std::string& target) {
         host.chooserAnswers.push_back(target);
         EXPECT_EQ(LQM::savereporttext("Export", "", "x.txt", "a\tb\n"), LQM::ReportFileResult::DocumentFile);
       }},
      {"Print to a file",
       [this](const std::string& target) {
         lq::WriteFailure early, failure;
         EXPECT_FALSE(lq::lookUpWriteTarget(target, &early));
         EXPECT_EQ(early.target, lq::TargetTrouble::OpenDocument);
         EXPECT_FALSE(lq::writeFileWhole(target, "%PDF-1.4\n%%EOF\n", &failure));
         host.messageBox(LQM::writeFailureReason(failure));
       }},
  };
  for (const char* name : {"Ci.LQ8", "link.LQ8", "second name.LQ8", "ci.lq8"})
    for (const auto& r : roads) {
      SCOPED_TRACE(std::string(name) + " by " + r.road);
      host.messages.clear();
      r.write(path(name));
      EXPECT_TRUE(readFile(LQM::thedocfolderitem) == books);
      EXPECT_EQ(readFile(path("ci.lq8")), "another spelling's own file");
      ASSERT_FALSE(host.messages.empty());
      EXPECT_NE(host.messages.back().find(refused), std::string::npos) << host.messages.back();
    }
  EXPECT_EQ(LQM::mydf.backupnumber().get(), 0);

  // Its own save goes through every name of its file: the save, and a Save As that the user chose
  // another of its names for once its own was deleted, which is the document's own save too and
  // leaves it named by that name, its lock file beside it.
  std::filesystem::create_hard_link(LQM::thedocfolderitem, path("third name.LQ8"));
  const struct {
    const char* road;
    std::function<void()> before;
    std::string namedAt;
  } ownSaves[] = {
      {"Save", [] {}, path("Ci.LQ8")},
      {"Save As onto another of its names",
       [this] {
         ASSERT_EQ(::unlink(LQM::thedocfolderitem.c_str()), 0);
         host.chooserAnswers.push_back(path("second name.LQ8"));
       },
       path("second name.LQ8")},
  };
  for (const auto& r : ownSaves) {
    SCOPED_TRACE(r.road);
    host.messages.clear();
    r.before();
    LQM::mydf.compname().Set(r.road);
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    for (const char* name : {"second name.LQ8", "third name.LQ8"})
      EXPECT_TRUE(readFile(path(name)) == LQM::mydf.StringValue(true)) << name;
    for (const std::string& said : host.messages)
      EXPECT_TRUE(said.find("is open in") == std::string::npos && said.find("open document") == std::string::npos)
          << said;
    EXPECT_EQ(LQM::thedocfolderitem, r.namedAt);
    EXPECT_TRUE(lq::DocumentGate::Instance().isOpenDocument(r.namedAt));
    EXPECT_EQ(lq::DocumentGate::Instance().lock().lockFilePath(),
              lq::childPath(dir, ".~lock." + lq::fileName(r.namedAt) + "#"));
    EXPECT_TRUE(lq::fileExists(lq::DocumentGate::Instance().lock().lockFilePath()));
  }
}

// Steps that let another copy take the books at the target once the new file's bytes are on the disk.
class TakenWhileWritten : public lq::FileSteps {
 public:
  TakenWhileWritten(std::string books, std::string said) : books_(std::move(books)), said_(std::move(said)) {}
  bool sync(int fd) override {
    if (!lq::FileSteps::sync(fd)) return false;
    if (!other_) other_.emplace(books_, said_);
    return true;
  }
  bool taken() const { return other_ && other_->holds(); }

 private:
  std::string books_, said_;
  std::optional<lqtest::OtherCopy> other_;
};

TEST_F(OpenDocumentGateTest, BooksAnotherCopyTakesWhileAnExportIsWrittenAreLeftAsTheyAre) {
  const std::string held = path("held.LQ8");
  LQM::thedocfolderitem = held;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string theirs = readFile(held);
  TakenWhileWritten steps(held, path("said"));
  {
    const lq::UseFileSteps use(steps);
    host.chooserAnswers.push_back(held);
    EXPECT_EQ(LQM::savereporttext("Export", "", "held.LQ8", "a\tb\n"), LQM::ReportFileResult::WriteFailed);
    ASSERT_TRUE(steps.taken());
  }
  EXPECT_TRUE(readFile(held) == theirs);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("it is open in LeafQuill Pro by "), std::string::npos) << host.messages[0];
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
}

}  // namespace

namespace {

// Books held by a copy in a shared folder of a group (mode 2770), of mode 0600 and 0640 as New and
// Save make them and a group's reader would: another account of the group, which may replace names in
// the folder but not write the books, gets through no road, and each refusal names the holder from
// the lock file beside them, which that account may not even read.
TEST_F(OpenDocumentGateTest, AnotherAccountOfTheFoldersGroupReplacesHeldBooksOnNoRoad) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to act as the account nobody";
  const std::string shared = path("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chown(shared.c_str(), 0, lqtest::kNobody), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  for (const mode_t mode : {0600, 0640}) {
    SCOPED_TRACE(mode);
    const std::string held = lq::childPath(shared, "held.LQ8");
    LQM::thedocfolderitem = held;
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    ASSERT_EQ(::chmod(held.c_str(), mode), 0);
    const lqtest::OtherCopy holder(held, path("said" + std::to_string(mode)));
    ASSERT_TRUE(holder.holds());
    const std::string theirs = readFile(held);
    const struct {
      const char* road;
      std::function<bool()> refused;  // run as the other account: whether refused, naming the holder
    } roads[] = {
        {"Print to a file",
         [&] {
           lq::WriteFailure failure;
           return !lq::writeFileWhole(held, "%PDF-1.4\n%%EOF\n", &failure) &&
                  LQM::writeFailureReason(failure).find("it is open in LeafQuill Pro by root") != std::string::npos;
         }},
        {"Export",
         [&] {
           host.chooserAnswers.push_back(held);
           return LQM::savereporttext("Export", "", "held.LQ8", "a\tb\n") == LQM::ReportFileResult::WriteFailed &&
                  host.messages.back().find("by root") != std::string::npos;
         }},
        {"Backup",
         [&] {
           LQM::backupsaveflag = true;
           LQM::thebackupdocfolderitem = held;
           return LQM::saveeverything() == LQM::Saved::Undone &&
                  host.messages.back().find("by root") != std::string::npos;
         }},
        {"New",
         [&] {
           LQM::docflag = 0;
           return LQM::saveeverything(LQM::ChangeFrom::Dialog) == LQM::Saved::Undone &&
                  host.messages.back().find("by root") != std::string::npos;
         }},
    };
    for (const auto& r : roads) {
      SCOPED_TRACE(r.road);
      EXPECT_EQ(lqtest::runAsOrdinaryUser([&] { return r.refused() ? 0 : 1; }), 0);
      EXPECT_TRUE(readFile(held) == theirs);
    }
  }
}

}  // namespace
