// The find and recur dialogs as they show, grabbed to pictures. With LQ_SCREENSHOT_DIR set the
// pictures are kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "entry/RecurWindow.h"
#include "ledger/FindWindow.h"
#include "platform/Canvas.h"
#include "platform/Grab.h"
#include "tests/ui/LedgerWindowFixture.h"

namespace {

using LedgerDialogsScreenshot = LedgerWindowTest;

TEST_F(LedgerDialogsScreenshot, FindAndRecur) {
  const char* env = std::getenv("LQ_SCREENSHOT_DIR");
  const std::string folder = env ? env : dir;
  add({5, "Office rent", "Chk#1"});
  open();
  LQM::thefindtext = "Office";
  FindWindow* find = FindWindow::Instance();
  find->show();
  RecurWindow* recur = RecurWindow::Instance();
  recur->show();
  pf::test::processEvents();
  EXPECT_TRUE(pf::grabToPng(*find->frameWidget(), folder + "/find-dialog.png"));
  EXPECT_TRUE(find->Canvas1()->grabToPng(folder + "/find-dialog-picture.png"));
  EXPECT_TRUE(pf::grabToPng(*recur->frameWidget(), folder + "/recur-dialog.png"));
}

}  // namespace
