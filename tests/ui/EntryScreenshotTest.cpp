// The entry dialog and the account chooser as they show on screen, grabbed to pictures. With
// LQ_SCREENSHOT_DIR set the pictures are kept there for a person to look at (run under Xvfb
// with QT_QPA_PLATFORM=xcb to see the real window system's drawing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "entry/ChooseAccount.h"
#include "platform/Grab.h"
#include "platform/Picture.h"
#include "tests/ui/EntryWindowFixture.h"

namespace {

class EntryScreenshotTest : public EntryWindowTest {
 protected:
  std::string picturepath(const std::string& name) const {
    const char* keep = std::getenv("LQ_SCREENSHOT_DIR");
    return (keep ? std::string(keep) : dir) + "/" + name;
  }
  // Grabs the whole window, frame included, and checks that the picture holds the client area.
  void grab(pf::Window& w, const std::string& name, int width, int height) {
    pf::test::processEvents();
    const std::string path = picturepath(name);
    ASSERT_TRUE(pf::grabToPng(*w.frameWidget(), path));
    pf::Picture pic = pf::Picture::fromFile(path);
    EXPECT_GE(pic.width(), width);
    EXPECT_GE(pic.height(), height);
  }
};

TEST_F(EntryScreenshotTest, EntryDialogWithAnEntryBeingModified) {
  LQM::mydf.thetax1rate() = 0.05;
  LQM::mydf.thetax2rate() = 0.08;
  LQM::mydf.monthcolors(3) = 0x99CCFF;
  auto row = post(14, 20, 45000, "Fix the back door");
  auto e = LQM::mydf.stuff(LQM::getstuffindex(4, row));
  e.checknum().Set("Chk#1043");
  e.thetax1() = 2250;
  e.thetax2() = 3600;
  EnterWindow* w = opendialog(true, row);
  w->AmountText->setFocus();
  grab(*w, "enterwindow.png", 700, 500);
}

TEST_F(EntryScreenshotTest, AccountChooserOpenAtALetter) {
  LQM::thestartingaccountletter = "r";
  ChooseAccount* c = ChooseAccount::Instance();
  c->show();
  pf::test::activate(*c);
  grab(*c, "chooseaccount.png", 600, 400);
}

}  // namespace
