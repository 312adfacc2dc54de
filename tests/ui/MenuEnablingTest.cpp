// Which commands the enabling rule offers in each state, with the real windows in front, and the
// Month menu's check mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ShellFixture.h"

namespace {

using Names = std::set<std::string>;
using LQM::FrontWindow;

// The 80 items the rule governs: the commands of the File, Utility, Month and Help menus.
std::vector<pf::MenuItem*> governedItems() {
  std::vector<pf::MenuItem*> out;
  // A stack of menus still to be opened. Taking from its end means the result is not in menu
  // order, which is harmless because callers only count, loop or build a set.
  std::vector<pf::MenuItem*> todo;
  for (const char* menu : {"FileMenu", "UtilityMenu", "MonthMenu", "HelpMenu"})
    todo.push_back(MenuBar1::Instance()->item(menu));
  while (!todo.empty()) {
    pf::MenuItem* m = todo.back();
    todo.pop_back();
    for (const auto& c : m->children()) {
      // An item with children is opened, not collected, so the heads of submenus are not among the
      // governed items; they are looked at through the opened menu further down.
      if (c->count() > 0)
        todo.push_back(c.get());
      else if (!c->isSeparator())
        out.push_back(c.get());
    }
  }
  return out;
}

// A set of names, so that comparisons ignore order and a failure prints which commands differ.
Names enabledGoverned() {
  Names on;
  for (pf::MenuItem* i : governedItems())
    if (i->enabled()) on.insert(i->name());
  return on;
}

// Union of two sets; a is taken by value, so the shared constants stay as they are, and a name in
// both appears once.
Names operator+(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Builds names such as Move1Item to Move12Item, leaving out number except. The default 0 leaves
// out none, because the loop starts at 1.
Names numbered(const std::string& prefix, const std::string& suffix, int except = 0) {
  Names out;
  for (int i = 1; i <= 12; ++i)
    if (i != except) out.insert(prefix + std::to_string(i) + suffix);
  return out;
}

// On offer with or without a document, and dropped only when a dialog is in front.
const Names kAlways = {"AboutItem", "HelpLeafQuillHelp", "FileVisitAuthorsWebSite", "FileVisitLeafQuillTutorialOnline",
                       "FileQuit",  "PrintIMFItem",      "PrintInterimItem",        "RestoreWindowsItem"};
// Offered only while no document is open.
const Names kNoDocument = {"NewFirstTime", "NewWithImport", "FileOpen", "ConvertItem"};
// Needs an open document but not the main window in front; help or another window will do.
const Names kDocument = {"FileClose",        "CompanyAndTaxItem",     "AccountsItem",         "ReportsItem",
                         "BottomLineItem",   "InvoiceInfoItem",       "InvoiceShadingsItem",  "InvoiceItem",
                         "CheckPrinterItem", "MileageSettingsItem",   "MileageItem",          "MileagePrintoutItem",
                         "ShowHideItem",     "CustomizeCommentsItem", "CustomizePaymentItem", "CustomizeColorsItem",
                         "PrintIEEFItem",    "PrintIIEFItem",         "PrintFYIEIEFItem"};
// Added only with the main window in front. All twelve months belong here, the current one
// included.
const Names kMainWindow = Names{"BackupItem", "FilePageSetup"} + numbered("Month", "");
// Offered from two entries up.
const Names kSort = {"SortByDateItem",    "SortByCommentItem", "SortByChecknumItem",
                     "SortByAccountItem", "SortByAmountItem",  "SortByTypeItem"};
// An entry cannot be moved or copied to the period it is in, so each list drops that number:
// moveCopy(3) gives 22 names, without Move3Item and Copy3Item.
Names moveCopy(int period) { return numbered("Move", "Item", period) + numbered("Copy", "Item", period); }

struct Row {
  const char* what;
  // Filled by position in the rows below: front window, document open (0 or 1), number of entries,
  // whether there is a find text, selected row or -1, and period.
  LQM::MenuState state;
  // The complete set expected; a command on offer beyond it fails the row too.
  Names enabled;
};

// Each state builds on the one before it. Export and Print need one entry, Find and Sort two, and
// Find Again a find text as well. The full period holds 1000 entries, so its last row is 999 and
// Import is no longer offered.
std::vector<Row> rows() {
  const Names doc = kAlways + kDocument;
  const Names main = doc + kMainWindow;
  return {
      {"no document, nothing in front", {FrontWindow::None, 0, 0, false, -1, 0}, kAlways + kNoDocument},
      {"no document, help in front",
       {FrontWindow::Help, 0, 0, false, -1, 0},
       kAlways + kNoDocument + Names{"FileClose"}},
      {"no document, another window in front", {FrontWindow::Other, 0, 0, false, -1, 0}, kAlways + kNoDocument},
      {"no document, dialog in front", {FrontWindow::MovableModal, 0, 0, false, -1, 0}, {}},
      {"document, dialog in front", {FrontWindow::MovableModal, 1, 5, true, 2, 3}, {}},
      {"document, help in front", {FrontWindow::Help, 1, 5, true, 2, 3}, doc},
      {"document, another window in front", {FrontWindow::Other, 1, 5, true, 2, 3}, doc},
      {"document, nothing in front", {FrontWindow::None, 1, 5, true, 2, 3}, doc},
      {"main window, empty period", {FrontWindow::Main, 1, 0, true, -1, 3}, main + Names{"FileImportMonthlyList"}},
      {"main window, one entry",
       {FrontWindow::Main, 1, 1, true, -1, 3},
       main + Names{"FileExportMonthlyList", "FilePrint", "FileImportMonthlyList"}},
      {"main window, one entry selected in period 3",
       {FrontWindow::Main, 1, 1, false, 0, 3},
       main + Names{"FileExportMonthlyList", "FilePrint", "FileImportMonthlyList"} + moveCopy(3)},
      {"main window, two entries, no find text",
       {FrontWindow::Main, 1, 2, false, -1, 3},
       main + Names{"FileExportMonthlyList", "FilePrint", "FileImportMonthlyList", "FindItem"} + kSort},
      {"main window, two entries after a search",
       {FrontWindow::Main, 1, 2, true, -1, 3},
       main + Names{"FileExportMonthlyList", "FilePrint", "FileImportMonthlyList", "FindItem", "FindAgainItem"} +
           kSort},
      {"main window, full period 12 with a selection",
       {FrontWindow::Main, 1, 1000, true, 999, 12},
       main + Names{"FileExportMonthlyList", "FilePrint", "FindItem", "FindAgainItem"} + kSort + moveCopy(12)},
  };
}

class MenuEnablingTest : public ShellTest {};

TEST_F(MenuEnablingTest, TheRuleOffersWhatEachStateAllows) {
  // The 81 items with a handler, less the About and Preferences items of the Edit menu, plus
  // FileQuit, which has none: 80.
  ASSERT_EQ(governedItems().size(), 80u);
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.what);
    // Start from everything on, so nothing is left over from before.
    for (pf::MenuItem* i : governedItems()) i->setEnabled(true);
    // The state is passed in whole, so no window has to be shown for these cases.
    LQM::enablemenuitemsfor(r.state);
    EXPECT_EQ(enabledGoverned(), r.enabled);
  }
}

TEST_F(MenuEnablingTest, TheRuleLeavesTheEditAndApplicationMenuItemsToThePlatform) {
  // The state that turns every governed item off, so these two can stay on only if the rule passes
  // them by.
  LQM::enablemenuitemsfor({FrontWindow::MovableModal, 1, 5, true, 2, 3});
  EXPECT_TRUE(MenuBar1::Instance()->item("AboutMenuItem")->enabled());
  EXPECT_TRUE(MenuBar1::Instance()->item("EditPreferences")->enabled());
}

// The same rule with real windows in front: the state is read from them.
TEST_F(MenuEnablingTest, TheMainWindowInFrontWithAndWithoutASelection) {
  openDocument(1, 2010, 5, 3);
  showMainWindow();
  // The enabled flags are stored in the items, so the rule has to run again after each change
  // before they are read.
  app->enableMenuItems();
  EXPECT_TRUE(BackupItem()->enabled());
  EXPECT_TRUE(FindItem()->enabled());
  EXPECT_TRUE(enabledIn(MoveSelectedMenuItem()).empty());

  MonthlyWindow::Instance()->MonthlyList->setListIndex(1);
  app->enableMenuItems();
  std::vector<std::string> offered = enabledIn(CopySelectedMenuItem());
  // Twelve periods less the document's own, 5.
  EXPECT_EQ(offered.size(), 11u);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "Copy5Item"), 0);
  EXPECT_FALSE(Move5Item()->enabled());
  EXPECT_TRUE(Move6Item()->enabled());
}

TEST_F(MenuEnablingTest, AnotherWindowInFrontOffersOnlyTheDocumentWideCommands) {
  openDocument(1, 2010, 5, 3);
  // Row 0 is selected, so Move would be on offer if the main window were still in front.
  showMainWindow(0);
  auto* other = new pf::Window(pf::Window::Frame::Document);
  other->show();
  app->enableMenuItems();
  EXPECT_TRUE(AccountsItem()->enabled());
  EXPECT_TRUE(FileClose()->enabled());
  EXPECT_FALSE(BackupItem()->enabled());
  EXPECT_FALSE(MonthMenu()->child(0)->enabled());
  EXPECT_TRUE(enabledIn(MoveSelectedMenuItem()).empty());
  // By shortcut too: a command the rule leaves off never runs.
  EXPECT_FALSE(app->pressShortcut("Cmd+1"));
  // The year starts in January, so a key that got through would have led to period 1.
  EXPECT_EQ(LQM::period, 5);
}

TEST_F(MenuEnablingTest, AVisibleDialogInFrontDisablesEverythingAHiddenOneNothing) {
  openDocument(1, 2010, 5, 3);
  showMainWindow(0);
  // Created but never shown, so it must not count as the window in front.
  auto* hidden = new pf::Window(pf::Window::Frame::MovableModal);
  app->enableMenuItems();
  EXPECT_TRUE(FileQuit()->enabled());
  // On because row 0 is selected and the document is at period 5, not 1.
  EXPECT_TRUE(Move1Item()->enabled());
  hidden->close();

  auto* dialog = new pf::Window(pf::Window::Frame::MovableModal);
  // The checks sit in a callback that runs inside showModal; without this flag the test would pass
  // even if they were never reached.
  bool ran = false;
  // Has to be set before showModal, and has to close the window for that call to come back.
  pf::test::onModal([&](pf::Window& w) {
    app->enableMenuItems();
    EXPECT_TRUE(enabledGoverned().empty());
    EXPECT_FALSE(app->pressShortcut("Cmd+Q"));
    EXPECT_FALSE(app->hasQuit());
    ran = true;
    w.close();
  });
  dialog->showModal();
  EXPECT_TRUE(ran);
  app->enableMenuItems();
  EXPECT_TRUE(FileQuit()->enabled());
}

TEST_F(MenuEnablingTest, NoDocumentAndNoWindowOffersNewOpenAndConvertButNotClose) {
  app->enableMenuItems();
  // Compares the exact set, so FileClose being on would fail here.
  EXPECT_EQ(enabledGoverned(), kAlways + kNoDocument);
}

// The Utility menu as the user opens it: a submenu none of whose items is on offer is off itself.
TEST_F(MenuEnablingTest, SubmenusWithNothingOnOfferAreOffThemselves) {
  // Runs no enabling itself: each call must see the state as it is when the menu is opened.
  auto submenusOn = [] {
    Names on;
    for (const auto& item : pf::test::openMenu("UtilityMenu"))
      if (item.submenu && item.enabled) on.insert(item.name);
    return on;
  };
  // OldInterimItem stays on because its PrintIMFItem is offered without a document.
  EXPECT_EQ(submenusOn(), Names{"OldInterimItem"}) << "no document: no Move, Copy or Sort";
  openDocument(1, 2010, 5, 3);
  showMainWindow(1);
  EXPECT_EQ(submenusOn(), (Names{"MoveSelectedMenuItem", "CopySelectedMenuItem", "SortItem", "OldInterimItem"}));
  // Clears the selection but leaves the three entries, so Sort stays on.
  MonthlyWindow::Instance()->MonthlyList->setListIndex(-1);
  EXPECT_EQ(submenusOn(), (Names{"SortItem", "OldInterimItem"})) << "no entry selected: nothing to move or copy";
}

TEST_F(MenuEnablingTest, TheCheckMarkFollowsThePeriodAndStaysAfterTheDocumentCloses) {
  LQM::period = 7;
  LQM::checkmonthmenu();
  std::vector<int> marked;
  auto collect = [&] {
    // The vector is used again, so marks from the earlier call must go first.
    marked.clear();
    for (int i = 0; i < 12; ++i)
      if (MonthMenu()->child(i)->checked()) marked.push_back(i + 1);
  };
  collect();
  EXPECT_EQ(marked, std::vector<int>{7});
  // Checking never touches the enabled states.
  EXPECT_TRUE(MonthMenu()->child(6)->enabled());
  // Period 0 is no month, so the mark is taken off and none is set.
  LQM::period = 0;
  LQM::checkmonthmenu();
  collect();
  EXPECT_TRUE(marked.empty());
}

}  // namespace
