#pragma once
// The books of the ledger fixture opened in the main window at March 2009, ready for the mileage
// dialogs: each test scripts what the user does in a dialog as its modal driver.
#include <functional>
#include <string>

#include "core/MileageTotals.h"
#include "core/MoneyText.h"
#include "ledger/RunningTotals.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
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
  static std::string panel() {
    const auto lines = LQM::ontheflylines();
    return lines[0] + "\n" + lines[1] + "\n" + lines[2];
  }
};
