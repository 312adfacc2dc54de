// Every window and dialog of the program at its default size shows its texts whole: no caption,
// label, button, check box, radio button or chooser row is wider than its control in the font it is
// drawn in, no multi-line label runs past its bottom, and no text a canvas draws runs past the
// canvas's edges, nor does a control showing text overlap another. The walk opens each window the
// way the user does (the font dialog aside, which hides behind a key), with September, the longest
// month name, as the current period.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "checks/CheckWindow.h"
#include "entry/ChooseAccount.h"
#include "entry/CustomizeCommentsWindow.h"
#include "entry/CustomizePaymentWindow.h"
#include "entry/EnterWindow.h"
#include "entry/RecurWindow.h"
#include "forms/PrintInterimDialog.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceShadingDialog.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/FindWindow.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "platform/Canvas.h"
#include "platform/RecordingGraphics.h"
#include "platform/TestProbe.h"
#include "prefs/AboutWindow.h"
#include "prefs/CustomizeColorsDialog.h"
#include "prefs/HelpWindow.h"
#include "prefs/PrefDangerWindow.h"
#include "prefs/PrefWindow.h"
#include "reports/BottomLineWindow.h"
#include "reports/ReportsWindow.h"
#include "setup/AccountsWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "setup/ConfigureAccountWindow.h"
#include "setup/NewImportWindow.h"
#include "setup/NewWindow.h"
#include "support/TempFolder.h"
#include "tests/ui/ShellFixture.h"

namespace {

class ShownTextsFitTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    pf::test::setClock(lq::DateTime{2026, 9, 15, 10, 0, 0});
    pf::test::setModalDriver([this](pf::Window& w) {
      checkWindow(w);
      if (auto inner = inside.find(typeid(w)); inner != inside.end()) inner->second(w);
      w.close();
    });
  }
  void TearDown() override {
    pf::test::setModalDriver({});
    ShellTest::TearDown();
  }

  // Books of the calendar year 2026 with two entries in September, written to a file.
  std::string writeBooks() {
    LQM::mydf = BigDataFork();
    LQM::initadf(LQM::mydf);
    LQM::mydf.fiscalyear() = 2026;
    LQM::mydf.compname().Set("Acme");
    LQM::mydf.thetax1name().Set("GST");
    LQM::mydf.thetax2name().Set("PST");
    LQM::mydf.thetax1rate() = 0.05;
    for (int i = 0; i < 2; ++i) {
      auto e = LQM::mydf.stuff(LQM::getstuffindex(9, i));
      e.theday() = 3 + i;
      e.thetype() = 1;
      e.theaccount() = 3;
      e.theamount() = 4500 + i;
      e.thecomment().Set("Office rent");
    }
    LQM::thedocfolderitem = folder.file("Books-2026.LQ8");
    EXPECT_EQ(LQM::saveeverything(), 1);
    LQM::mydf = BigDataFork();
    return LQM::thedocfolderitem;
  }

  static void chooseMenuItem(const std::string& menu, const std::string& item) {
    pf::test::openMenu(menu);
    EXPECT_TRUE(pf::test::clickMenuItem(item)) << menu << " > " << item;
  }

  // Every window showing now, modal ones aside (their driver checks them).
  void checkShownWindows() {
    for (pf::Window* w : pf::Window::all())
      if (w->visible()) checkWindow(*w);
  }

  void checkWindow(pf::Window& w) {
    seen.insert(typeid(w));
    for (pf::Control* c : w.controls()) {
      const std::vector<pf::test::ShownText> texts = pf::test::shownTexts(*c);
      for (const pf::test::ShownText& t : texts)
        EXPECT_TRUE(t.fits()) << w.title() << ": " << t.kind << " \"" << t.text << "\" needs " << t.neededWidth << " x "
                              << t.neededHeight << ", has " << t.roomWidth << " x " << t.roomHeight;
      if (!texts.empty() && c->visible()) checkUncovered(w, *c, texts.front().text);
      if (auto* canvas = dynamic_cast<pf::Canvas*>(c); canvas && canvas->Paint) checkCanvas(w, *canvas);
    }
  }

  // A control showing text shares no pixel with another control, which would hide some of it (a
  // chooser widened for its rows included).
  static void checkUncovered(pf::Window& w, pf::Control& c, const std::string& text) {
    for (pf::Control* other : w.controls()) {
      if (other == &c || !other->visible()) continue;
      const bool apart = c.left() + c.width() <= other->left() || other->left() + other->width() <= c.left() ||
                         c.top() + c.height() <= other->top() || other->top() + other->height() <= c.top();
      EXPECT_TRUE(apart) << w.title() << ": \"" << text << "\" at " << c.left() << "," << c.top() << " " << c.width()
                         << " x " << c.height() << " overlaps a control at " << other->left() << "," << other->top()
                         << " " << other->width() << " x " << other->height();
    }
  }

  static void checkCanvas(pf::Window& w, pf::Canvas& canvas) {
    pf::RecordingGraphics g(std::max(canvas.width(), canvas.contentWidth()), canvas.height());
    canvas.Paint(g);
    for (const pf::DrawCall& call : g.calls()) {
      if (call.kind != pf::DrawCall::Kind::Text) continue;
      const double right = call.x + pf::measureText(call.font, call.size, call.bold, call.text);
      EXPECT_TRUE(call.x >= 0 && right <= g.width())
          << w.title() << ": canvas text \"" << call.text << "\" from " << call.x << " to " << right << ", canvas "
          << g.width() << " wide";
    }
  }

  lqtest::TempFolder folder;
  std::set<std::type_index> seen;
  // What the walk opens from inside a modal window before closing it.
  std::map<std::type_index, std::function<void(pf::Window&)>> inside;
};

TEST_F(ShownTextsFitTest, EveryWindowShowsItsTextsWholeAtItsDefaultSize) {
  const std::string books = writeBooks();

  // Without a document.
  chooseMenuItem("HelpMenu", "HelpLeafQuillHelp");
  checkShownWindows();
  pf::closeIfOpen<HelpWindow>();
  chooseMenuItem("HelpMenu", "AboutItem");
  chooseMenuItem("EditMenu", "EditPreferences");
  PrefDangerWindow::Instance()->showModal();
  chooseMenuItem("UtilityMenu", "PrintInterimItem");
  chooseMenuItem("FileMenu", "NewFirstTime");
  pf::test::answerOpenChooser(books);
  chooseMenuItem("FileMenu", "NewWithImport");

  // September's books, open in the main window.
  pf::test::answerOpenChooser(books);
  chooseMenuItem("FileMenu", "FileOpen");
  ASSERT_EQ(LQM::docflag, 1);
  ASSERT_EQ(LQM::period, 9);
  MonthlyWindow* main = MonthlyWindow::Instance();
  checkShownWindows();

  inside[typeid(EnterWindow)] = [](pf::Window& w) {
    pf::test::typeText(*static_cast<EnterWindow&>(w).AccountNumText, "r");
  };
  pf::test::click(*main->NewItemButton);
  inside.erase(typeid(EnterWindow));
  main->MonthlyList->setListIndex(0);
  pf::test::click(*main->ModifyItemButton);
  pf::test::click(*main->RecurButton);

  inside[typeid(AccountsWindow)] = [](pf::Window& w) {
    auto& accounts = static_cast<AccountsWindow&>(w);
    accounts.AccountsList->setListIndex(3);
    pf::test::click(*accounts.ConfigureButton);
  };
  for (const char* item : {"CompanyAndTaxItem", "AccountsItem", "BottomLineItem", "InvoiceInfoItem",
                           "InvoiceShadingsItem", "MileageSettingsItem", "MileageItem", "FindItem",
                           "CustomizeCommentsItem", "CustomizePaymentItem", "CustomizeColorsItem", "PrintInterimItem"})
    chooseMenuItem("UtilityMenu", item);
  for (const char* item : {"ReportsItem", "InvoiceItem", "CheckPrinterItem"}) {
    chooseMenuItem("UtilityMenu", item);
    checkShownWindows();
    for (pf::Window* w : pf::Window::all())
      if (w != main) w->close();
  }

  const std::vector<std::type_index> every{typeid(MonthlyWindow),
                                           typeid(FindWindow),
                                           typeid(EnterWindow),
                                           typeid(RecurWindow),
                                           typeid(ChooseAccount),
                                           typeid(CustomizeCommentsWindow),
                                           typeid(CustomizePaymentWindow),
                                           typeid(NewWindow),
                                           typeid(NewImportWindow),
                                           typeid(CompanyInfoDialog),
                                           typeid(AccountsWindow),
                                           typeid(ConfigureAccountWindow),
                                           typeid(BottomLineWindow),
                                           typeid(ReportsWindow),
                                           typeid(MileageDialog),
                                           typeid(MileageSettingsDialog),
                                           typeid(PrintInterimDialog),
                                           typeid(InvoiceWindow),
                                           typeid(InvoiceInfoDialog),
                                           typeid(InvoiceShadingDialog),
                                           typeid(CheckWindow),
                                           typeid(PrefWindow),
                                           typeid(PrefDangerWindow),
                                           typeid(CustomizeColorsDialog),
                                           typeid(HelpWindow),
                                           typeid(AboutWindow)};
  for (const std::type_index& t : every) EXPECT_TRUE(seen.count(t)) << "not walked: " << t.name();
}

}  // namespace
