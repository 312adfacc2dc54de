// The road of a new user through the program as it starts: new books from the File menu, three
// entries typed into the entry dialog opened by the main window's button, the document closed
// from the File menu and opened again, showing the same entries and totals. With
// LQ_SCREENSHOT_DIR set the reopened window is kept there as a picture for a person to look at
// (run under Xvfb with QT_QPA_PLATFORM=xcb to see the real window system's drawing).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/FileReading.h"
#include "entry/EnterWindow.h"
#include "platform/Grab.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "setup/NewWindow.h"
#include "support/TempFolder.h"

namespace {

class NewUserRoadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    pf::test::setClock(lq::DateTime{2009, 6, 15, 10, 0, 0});
  }
  static std::vector<std::string> listrows() {
    std::vector<std::string> out;
    const pf::ListBox* list = MonthlyWindow::Instance()->MonthlyList;
    for (int r = 0; r < list->listCount(); ++r) out.push_back(list->cell(r, 0));
    return out;
  }

  // One entry as a user types it: the main window's Enter New Item button, then day, comment,
  // payment type, account and amount field by field with Tab, and Return to save.
  struct Typed {
    const char *day, *comment, *payment, *account, *amount;
  };
  static void enter(const Typed& t) {
    pf::test::onModal([t](pf::Window& win) {
      auto& w = dynamic_cast<EnterWindow&>(win);
      pf::test::processEvents();
      EXPECT_TRUE(w.DayText->hasFocus());
      for (const char* text : {t.day, t.comment, t.payment, t.account}) {
        pf::test::typeText(w, text);
        pf::test::pressKey(w, "Tab");
      }
      pf::test::typeText(w, t.amount);
      pf::test::pressKey(w, "Return");
    });
    pf::test::click(*MonthlyWindow::Instance()->NewItemButton);
  }

  lqtest::TempFolder folder;
  const std::string dir = folder.path();
};

TEST_F(NewUserRoadTest, NewBooksWithThreeTypedEntriesReopenAsTheyWereLeft) {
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
  ASSERT_TRUE(MonthlyWindow::Instance()->visible());

  enter({"3", "Office rent", "Chk#101", "19", "1200"});
  enter({"10", "Paper", "Cash", "16", "45.50"});
  enter({"28", "Consulting fee", "Transfer", "68", "3000"});
  ASSERT_EQ(LQM::numentries, 3);
  EXPECT_EQ(pf::existing<EnterWindow>(), nullptr);
  const std::vector<std::string> rows = listrows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].substr(0, 15), "03  Office rent");
  EXPECT_EQ(rows[2].substr(0, 18), "28  Consulting fee");
  const auto totals = LQM::totals;
  EXPECT_EQ(totals[19], 120000);
  EXPECT_EQ(totals[16], 4550);
  EXPECT_EQ(totals[68], 300000);
  EXPECT_EQ(totals[94], 300000 - 124550);  // taxable profit

  ASSERT_TRUE(app->chooseMenuItem("FileClose"));
  EXPECT_EQ(LQM::docflag, 0);
  EXPECT_EQ(pf::existing<MonthlyWindow>(), nullptr);

  pf::test::answerOpenChooser(books);
  ASSERT_TRUE(app->chooseMenuItem("FileOpen"));
  ASSERT_EQ(LQM::docflag, 1);
  EXPECT_EQ(LQM::period, 6);
  EXPECT_EQ(listrows(), rows);
  EXPECT_EQ(LQM::totals, totals);
  MonthlyWindow* w = MonthlyWindow::Instance();
  EXPECT_EQ(w->title(), "Acme Tools  June 2009  (Acme-Books-2009.LQ8)");

  pf::test::processEvents();
  const char* keep = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string picture = lq::childPath(keep && *keep ? keep : dir, "new-user-reopened.png");
  EXPECT_TRUE(pf::grabToPng(*w->frameWidget(), picture));
}

}  // namespace
