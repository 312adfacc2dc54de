#pragma once
// A walk through every window and dialog of the program, opened the way the user opens them (the
// font dialog aside, which hides behind a key), with September, the longest month name, as the
// current period, and the invoice and check windows with a template of the longest name their
// fields take saved, before and after one more is saved there, and opened again. Each window is
// handed to checkWindow while it shows: the modal ones by the modal driver, the others once they
// are open beside the main window. Whatever the walk checks, no window it opens draws a text more than
// a fifth smaller than the text was given (the desktop's font, as a rule): a window short of room
// scrolls rather than shrink its texts further, and a list scrolls sideways rather than shrink its rows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "checks/CheckWindow.h"
#include "core/CheckTemplates.h"
#include "core/InvoiceForm.h"
#include "core/Prefs.h"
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
#include "platform/ListBox.h"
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

// The longest names a template's chooser row can show: a Bill To line of 39 characters, a payee of
// 35, in wide letters.
inline constexpr const char* kLongBillTo = "Wolverhampton Mowing & Wagon Works WWWW";
inline constexpr const char* kLongPayee = "Wolverhampton Mowing & Wagon Works";

class WindowWalkTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    pf::test::setClock(lq::DateTime{2026, 9, 15, 10, 0, 0});
    pf::test::setModalDriver([this](pf::Window& w) {
      visit(w);
      if (auto inner = inside.find(typeid(w)); inner != inside.end()) inner->second(w);
      w.close();
    });
  }
  void TearDown() override {
    pf::test::setModalDriver({});
    ShellTest::TearDown();
  }

  // What the walk checks of each window it opens.
  virtual void checkWindow(pf::Window& w) = 0;

  // Books of the calendar year 2026 with two entries in September and an invoice template and a
  // saved check of long names, written to a file.
  std::string writeBooks() {
    LQM::mydf = BigDataFork();
    LQM::initadf(LQM::mydf);
    LQM::mydf.fiscalyear() = 2026;
    LQM::mydf.compname().Set("Acme");
    LQM::mydf.thetax1name().Set("GST");
    LQM::mydf.thetax2name().Set("PST");
    LQM::mydf.thetax1rate() = 0.05;
    for (int i = 0; i < 2; ++i) lqtest::addEntry({3 + i, "Office rent", "", 3, 4500 + i}, 9);
    lqtest::totalEntries();
    LQM::InvoiceForm invoice = LQM::emptyinvoiceform();
    invoice.billto[0] = kLongBillTo;
    LQM::saveinvoicetemplate(LQM::mydf, invoice);
    LQM::CheckFields check;
    check.payee = kLongPayee;
    LQM::saveCheckTemplate(LQM::mydf, check);
    LQM::thedocfolderitem = folder.file("Books-2026.LQ8");
    EXPECT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    LQM::mydf = BigDataFork();
    return LQM::thedocfolderitem;
  }

  static void chooseMenuItem(const std::string& menu, const std::string& item) {
    pf::test::openMenu(menu);
    EXPECT_TRUE(pf::test::clickMenuItem(item)) << menu << " > " << item;
  }

  // writeBooks' books opened from the File menu.
  void openBooks() {
    pf::test::answerOpenChooser(writeBooks());
    chooseMenuItem("FileMenu", "FileOpen");
    ASSERT_EQ(LQM::docflag, 1);
  }

  // Every window showing now, modal ones aside (their driver checks them).
  void checkShownWindows() {
    for (pf::Window* w : pf::Window::all())
      if (w->visible()) visit(*w);
  }

  // Opens every window and dialog of the program, each checked as it shows.
  void walkEveryWindow() {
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
    for (const char* item :
         {"CompanyAndTaxItem", "AccountsItem", "BottomLineItem", "InvoiceInfoItem", "InvoiceShadingsItem",
          "MileageSettingsItem", "MileageItem", "FindItem", "CustomizeCommentsItem", "CustomizePaymentItem",
          "CustomizeColorsItem", "PrintInterimItem"})
      chooseMenuItem("UtilityMenu", item);
    auto closeAllBut = [main] {
      for (pf::Window* w : pf::Window::all())
        if (w != main) w->close();
    };
    chooseMenuItem("UtilityMenu", "ReportsItem");
    pf::test::click(*pf::existing<ReportsWindow>()->GenerateButton);  // the report's rows in its list
    checkShownWindows();
    closeAllBut();

    // Opened with a template saved; one more saved as the user does; opened again.
    const struct {
      const char* item;
      std::function<void()> saveAnother;
    } savedForms[] = {
        {"InvoiceItem",
         [] {
           InvoiceWindow* w = pf::existing<InvoiceWindow>();
           w->BillTo1Text->selectAll();
           pf::test::typeText(*w->BillTo1Text, kLongBillTo);
           pf::test::click(*w->SaveButton);
         }},
        {"CheckPrinterItem",
         [] {
           CheckWindow* w = pf::existing<CheckWindow>();
           w->PayeeText->selectAll();
           pf::test::typeText(*w->PayeeText, kLongPayee);
           pf::test::click(*w->SaveButton);
         }},
    };
    for (const auto& form : savedForms) {
      SCOPED_TRACE(form.item);
      chooseMenuItem("UtilityMenu", form.item);
      checkShownWindows();
      pf::test::answerMessageBox();  // saved as a template
      form.saveAnother();
      checkShownWindows();
      closeAllBut();
      chooseMenuItem("UtilityMenu", form.item);
      checkShownWindows();
      closeAllBut();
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

  lqtest::TempFolder folder;
  // What the walk opens from inside a modal window before closing it.
  std::map<std::type_index, std::function<void(pf::Window&)>> inside;

 private:
  void visit(pf::Window& w) {
    // A window shows its content from the start, also once the window system hands the window the
    // keyboard and the control with it is brought into view: the keyboard goes to a control in view there.
    if (seen.insert(typeid(w)).second) {
      EXPECT_TRUE(pf::test::atScrollStart(w)) << w.title() << " opens scrolled";
      for (pf::Control* c : w.controls())
        if (c->hasFocus()) {
          pf::test::bringIntoView(*c);
          EXPECT_TRUE(pf::test::atScrollStart(w)) << w.title() << " scrolled by the keyboard in a control at "
                                                  << c->left() << "," << c->top() << describeTexts(*c);
        }
    }
    checkTextSizes(w);
    checkEdges(w);
    checkWindow(w);
  }
  // Every control stands inside the window's content: none begins before the scroll bars' start, cut
  // at the left or the top, out of reach, nor runs past the content's right or bottom edge (a rule
  // down the window's side reaching below its last row).
  static void checkEdges(pf::Window& w) {
    const pf::test::Rect content = pf::test::contentArea(w);
    for (pf::Control* c : w.controls()) {
      if (!c->visible()) continue;
      EXPECT_TRUE(c->left() >= 0 && c->top() >= 0 && c->left() + c->width() <= content.width &&
                  c->top() + c->height() <= content.height)
          << w.title() << ": a control at " << c->left() << "," << c->top() << " " << c->width() << " x " << c->height()
          << describeTexts(*c) << " in a content of " << content.width << " x " << content.height;
    }
  }
  static std::string describeTexts(const pf::Control& c) {
    const std::vector<pf::test::ShownText> texts = pf::test::shownTexts(c);
    return texts.empty() ? "" : " (" + texts.front().kind + " \"" + texts.front().text + "\")";
  }
  static void checkTextSizes(pf::Window& w) {
    // A fifth smaller, less the pixel a size is rounded by (three quarters of a point at 96 dots an inch).
    constexpr double kLeastShare = 0.8, kRounding = 0.75;
    for (pf::Control* c : w.controls()) {
      if (!c->visible()) continue;
      // A list's rows too: one that fits its text to its width scrolls sideways before that.
      if (const auto* list = dynamic_cast<const pf::ListBox*>(c)) {
        EXPECT_GE(list->shownTextSize(), kLeastShare * list->textSize())
            << w.title() << ": list rows drawn at " << list->shownTextSize() << " px, given " << list->textSize();
      }
      for (const pf::test::ShownText& t : pf::test::shownTexts(*c))
        EXPECT_GE(t.drawnPoints, kLeastShare * t.ownPoints - kRounding)
            << w.title() << ": " << t.kind << " \"" << t.text << "\" drawn at " << t.drawnPoints << " pt, given "
            << t.ownPoints << " pt";
    }
  }
  std::set<std::type_index> seen;
};
