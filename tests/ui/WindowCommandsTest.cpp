// Every window and utility command of the menus, run from its menu item with a document open:
// each shows its window (modally or beside the main window) or carries out its action. One row per
// command; a command whose window is added later gets its row here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "checks/CheckWindow.h"
#include "core/UserFolders.h"
#include "entry/CustomizeCommentsWindow.h"
#include "entry/CustomizePaymentWindow.h"
#include "forms/PrintInterimDialog.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceShadingDialog.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/FindWindow.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "platform/PrintTest.h"
#include "platform/TestMode.h"
#include "prefs/AboutWindow.h"
#include "prefs/CustomizeColorsDialog.h"
#include "prefs/HelpWindow.h"
#include "prefs/PrefWindow.h"
#include "reports/BottomLineWindow.h"
#include "reports/ReportsWindow.h"
#include "setup/AccountsWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "tests/ui/UtilityFixture.h"
#include "ui/UtilityCommands.h"

namespace {

class WindowCommandsTest : public UtilityTest {
 protected:
  // What a command should bring about: prepares what it asks for and tells afterwards whether it
  // happened.
  struct Expectation {
    std::function<void()> before = [] {};
    std::function<bool()> happened;
  };

  // A movable-modal dialog of class W shown and gone again by the time the command returns.
  template <class W>
  static Expectation modal() {
    auto shown = std::make_shared<bool>(false);
    return {[shown] {
              pf::test::onModal([shown](pf::Window& w) {
                *shown = dynamic_cast<W*>(&w) != nullptr && w.frame() == pf::Window::Frame::MovableModal;
                if (w.cancelButton())
                  pf::test::pressKey(w, "Escape");
                else
                  w.close();
              });
            },
            [shown] { return *shown && pf::existing<W>() == nullptr; }};
  }
  // An ordinary window of class W shown in front, beside the main window.
  template <class W>
  static Expectation shown() {
    return {[] {},
            [] {
              W* w = pf::existing<W>();
              const bool ok = w && w->visible() && pf::Window::frontMost() == w;
              if (w) w->close();
              return ok;
            }};
  }
  // The question asked, answered No.
  static Expectation asks(const std::string& start) {
    return {[] { pf::test::answerQuestion(lq::Host::Answer::No); },
            [start] {
              for (const auto& l : pf::test::logLines())
                if (l.rfind("Question: " + start, 0) == 0) return true;
              return false;
            }};
  }
  // A print run begun: its page setup shown, and cancelled.
  static Expectation printsetup() {
    return {[] { pf::printtest::answerPageSetup(false); }, [] { return logcount("PageSetup: Cancel") == 1; }};
  }
  static Expectation browses(const std::string& page) {
    return {[] {}, [page] { return logcount("Browser: " + lq::childPath(lq::resourcesFolder(), page)) == 1; }};
  }
};

TEST_F(WindowCommandsTest, EveryCommandShowsItsWindowOrDoesItsWork) {
  struct Row {
    const char* item;
    Expectation expect;
  };
  const Row rows[] = {
      {"AboutItem", modal<AboutWindow>()},
      {"AboutMenuItem", modal<AboutWindow>()},
      {"HelpLeafQuillHelp", shown<HelpWindow>()},
      {"EditPreferences", modal<PrefWindow>()},
      {"FileVisitLeafQuillTutorialOnline", browses(LQM::kTutorialWebPage)},
      {"FileVisitAuthorsWebSite", browses(LQM::kAuthorsWebPage)},
      {"CompanyAndTaxItem", modal<CompanyInfoDialog>()},
      {"AccountsItem", modal<AccountsWindow>()},
      {"ReportsItem", shown<ReportsWindow>()},
      {"BottomLineItem", modal<BottomLineWindow>()},
      {"CheckPrinterItem", shown<CheckWindow>()},
      {"InvoiceItem", shown<InvoiceWindow>()},
      {"InvoiceInfoItem", modal<InvoiceInfoDialog>()},
      {"InvoiceShadingsItem", modal<InvoiceShadingDialog>()},
      {"PrintInterimItem", modal<PrintInterimDialog>()},
      {"PrintIIEFItem", printsetup()},
      {"PrintIEEFItem", printsetup()},
      {"PrintIMFItem", printsetup()},
      {"PrintFYIEIEFItem", printsetup()},
      {"MileageSettingsItem", modal<MileageSettingsDialog>()},
      {"MileageItem", modal<MileageDialog>()},
      {"MileagePrintoutItem", asks("")},
      {"FindItem", modal<FindWindow>()},
      {"FindAgainItem",
       {[this] {
          LQM::thefindtext = "E2";
          main->MonthlyList->setListIndex(-1);
        },
        [] { return LQM::getselecteditem() == 2; }}},
      {"ShowHideItem",
       {[] { LQM::ps.setShrinkMonthlyComments(0); }, [] { return LQM::ps.ShrinkMonthlyComments() == 1; }}},
      {"CustomizeCommentsItem", modal<CustomizeCommentsWindow>()},
      {"CustomizePaymentItem", modal<CustomizePaymentWindow>()},
      {"CustomizeColorsItem", modal<CustomizeColorsDialog>()},
      {"RestoreWindowsItem", asks("Click OK to restore all LeafQuill Pro windows")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    main->show();
    pf::test::clearLog();
    r.expect.before();
    EXPECT_TRUE(app->chooseMenuItem(r.item)) << "not offered";
    EXPECT_TRUE(r.expect.happened());
    EXPECT_FALSE(app->hasQuit());
  }
}

}  // namespace
