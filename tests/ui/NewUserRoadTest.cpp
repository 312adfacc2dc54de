// The road of a new user through the program's menus: new books, three entries, close, open
// again, and the same entries and totals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/FileUtil.h"
#include "platform/ListBox.h"
#include "setup/NewWindow.h"

namespace {

class NewUserRoadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    char tmpl[] = "/tmp/lqroad-XXXXXX";
    dir = ::mkdtemp(tmpl);
    pf::test::setClock(lq::DateTime{2009, 6, 15, 10, 0, 0});
  }
  void TearDown() override {
    ShellTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static std::vector<std::string> listrows() {
    std::vector<std::string> out;
    const pf::ListBox* list = MonthlyWindow::Instance()->MonthlyList;
    for (int r = 0; r < list->listCount(); ++r) out.push_back(list->cell(r, 0));
    return out;
  }
  std::string dir;
};

TEST_F(NewUserRoadTest, NewBooksWithThreeEntriesReopenAsTheyWereLeft) {
  const std::string books = lq::childPath(dir, "Acme-Books-2009.LQ8");
  pf::test::onModal([](pf::Window& win) {
    auto& w = dynamic_cast<NewWindow&>(win);
    w.CompanyText->setFocus();
    pf::test::typeText(w, "Acme Tools");
    pf::test::pressKey(w, "Return");
  });
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerSaveChooser(books);
  ASSERT_TRUE(app->chooseMenuItem("NewFirstTime"));
  ASSERT_EQ(LQM::docflag, 1);
  EXPECT_EQ(LQM::period, 6);

  // Three entries for June.
  const std::string entries = lq::childPath(dir, "june.txt");
  std::ofstream(entries) << "706\n"
                         << "03\tOffice rent\tChk#101\t042\tRent\t1,200.00\t0.00\t0.00\n"
                         << "10\tPaper\tVisa\t016\tx\t45.50\t2.28\t0.00\n"
                         << "28\tConsulting fee\t \t070\tx\t-3,000.00\t0.00\t0.00\n";
  LQM::mydf.acctnames(42).Set("Rent");
  LQM::mydf.acctnames(70).Set("Consulting");
  pf::test::answerOpenChooser(entries);
  pf::test::answerMessageBox();
  ASSERT_TRUE(app->chooseMenuItem("FileImportMonthlyList"));
  ASSERT_EQ(LQM::numentries, 3);
  const std::vector<std::string> rows = listrows();
  const auto totals = LQM::totals;
  ASSERT_EQ(rows.size(), 3u);

  ASSERT_TRUE(app->chooseMenuItem("FileClose"));
  EXPECT_EQ(LQM::docflag, 0);

  pf::test::answerOpenChooser(books);
  ASSERT_TRUE(app->chooseMenuItem("FileOpen"));
  ASSERT_EQ(LQM::docflag, 1);
  EXPECT_EQ(LQM::period, 6);
  EXPECT_EQ(listrows(), rows);
  EXPECT_EQ(LQM::totals, totals);
  EXPECT_EQ(LQM::totals[42], 120000);
  EXPECT_EQ(MonthlyWindow::Instance()->title(), "Acme Tools  June 2009  (Acme-Books-2009.LQ8)");
}

}  // namespace
