#pragma once
// The books of the ledger fixture opened in the main window at March 2009, ready for the mileage
// dialogs: each test scripts what the user does in a dialog as its modal driver.
#include <cstdlib>
#include <functional>
#include <string>

#include "core/MileageTotals.h"
#include "core/TextHelpers.h"
#include "ledger/RunningTotals.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "platform/Grab.h"
#include "platform/Picture.h"
#include "tests/ui/LedgerWindowFixture.h"

class MileageTest : public LedgerWindowTest {
 protected:
  void SetUp() override {
    LedgerWindowTest::SetUp();
    LQM::ps.setSoundEffects(0);
  }

  // Day d of period p as the document holds it.
  static ONEMILEAGERef day(int p, int d) { return LQM::mydf.mileage((p - 1) * 31 + d - 1); }
  static void setday(int p, int d, const std::string& destination, int b, int c, int m) {
    auto r = day(p, d);
    r.destination().Set(destination);
    r.miles_business() = b;
    r.miles_charitable() = c;
    r.miles_medical() = m;
  }

  // Opens the entry dialog from the main window's Mileage button and runs driver in it.
  static void withentrydialog(const std::function<void(MileageDialog&)>& driver) {
    pf::test::onModal([driver](pf::Window& w) { driver(static_cast<MileageDialog&>(w)); });
    MonthlyWindow::Instance()->MileageButton->push();
  }
  static void withsettingsdialog(const std::function<void(MileageSettingsDialog&)>& driver) {
    pf::test::onModal([driver](pf::Window& w) { driver(static_cast<MileageSettingsDialog&>(w)); });
    LQM::domileagesettingsdialog();
  }

  // Types text into cell (row, col) of the day list, ending with Return.
  static void type(MileageDialog& d, int row, int col, const std::string& text) {
    d.MileageList->editCell(row, col);
    pf::test::typeText(*d.MileageList, text);
    pf::test::pressKey(*d.MileageList, "Return");
  }
  // Grabs the dialog, frame included, and checks that the picture holds its layout size. With
  // LQ_SCREENSHOT_DIR set the picture is kept there for a person to look at.
  void grabdialog(pf::Window& w, const std::string& name, int width, int height) const {
    pf::test::activate(w);
    pf::test::processEvents();
    const char* keep = std::getenv("LQ_SCREENSHOT_DIR");
    const std::string path = (keep ? std::string(keep) : dir) + "/" + name;
    ASSERT_TRUE(pf::grabToPng(*w.frameWidget(), path));
    const pf::Picture pic = pf::Picture::fromFile(path);
    EXPECT_GE(pic.width(), width);
    EXPECT_GE(pic.height(), height);
  }
  static std::string panel() {
    const auto lines = LQM::ontheflylines();
    return lines[0] + "\n" + lines[1] + "\n" + lines[2];
  }
};
