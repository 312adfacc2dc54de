// The find and recur dialogs as they show, grabbed to pictures. With LQ_SCREENSHOT_DIR set the
// pictures are kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "entry/RecurWindow.h"
#include "ledger/FindWindow.h"
#include "platform/Grab.h"
#include "tests/ui/LedgerDialogFixture.h"

namespace {

using LedgerDialogsScreenshot = LedgerDialogTest;

std::string picturepath(const std::string& dir, const std::string& name) { return dir + "/" + name + ".png"; }

TEST_F(LedgerDialogsScreenshot, FindAndRecur) {
  const char* env = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string dir = env ? env : this->dir;
  LQM::thefindtext = "Office";
  FindWindow* find = FindWindow::Instance();
  find->show();
  RecurWindow* recur = RecurWindow::Instance();
  recur->show();
  pf::test::processEvents();
  EXPECT_TRUE(pf::grabToPng(*find->frameWidget(), picturepath(dir, "find-dialog")));
  EXPECT_TRUE(find->Canvas1()->grabToPng(picturepath(dir, "find-dialog-picture")));
  EXPECT_TRUE(pf::grabToPng(*recur->frameWidget(), picturepath(dir, "recur-dialog")));
}

}  // namespace
