// The menu bar as built, its accessors and handler binding, and the fiscal-year titles of the
// Month, Move and Copy items.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ShellFixture.h"

namespace {

using Kind = pf::MenuItem::Kind;

// Every item of the bar in menu order, as the user sees it: parent, name, caption, shortcut, kind,
// and whether the program binds a command handler to it.
struct Expected {
  // The containing item's name(). The five menus at the top level carry "MenuBar", which is
  // therefore the name the bar itself must report as their parent.
  const char* parent;
  // Also the key under which hasMenuHandler looks the item up and the label a failure is traced
  // by. Separators are named too, so they are compared like any other item.
  const char* name;
  // The raw text: "&" stands before the access key and "-" is a separator. The Move and Copy items
  // read "Untitled" until a document gives them the months of its fiscal year.
  const char* caption;
  // Written with "Cmd" as the bar stores it, although an opened menu shows "Ctrl"; empty when the
  // item has no key.
  const char* shortcut;
  // Checked in both directions: a handler bound where the table says false fails as surely as a
  // missing one.
  bool handler;
  // Last and with a default, so that only the Quit, About and Preferences rows have to spell it
  // out. Separators are expected to be Plain as well.
  Kind kind = Kind::Plain;
};

// Rows are matched to the bar by index, so their order is part of the check: an item is followed
// directly by its children, then by its next sibling. Move1Item to Move12Item thus stand between
// MoveSelectedMenuItem and CopySelectedMenuItem. A new menu item needs its row at the same place.
const Expected kBar[] = {
    {"MenuBar", "FileMenu", "&File", "", false},
    {"FileMenu", "NewFirstTime", "New (for first time users)...", "Cmd+N", true},
    {"FileMenu", "NewWithImport", "New (with import from previous year)...", "", true},
    {"FileMenu", "FileOpen", "Open...", "Cmd+O", true},
    {"FileMenu", "UntitledSeparator", "-", "", false},
    {"FileMenu", "FileClose", "Close", "Cmd+W", true},
    {"FileMenu", "UntitledSeparator0", "-", "", false},
    {"FileMenu", "BackupItem", "Backup LeafQuill Pro data...", "", true},
    {"FileMenu", "UntitledSeparator10", "-", "", false},
    {"FileMenu", "FileExportMonthlyList", "Export Monthly List...", "", true},
    {"FileMenu", "FileImportMonthlyList", "Import Monthly List...", "", true},
    {"FileMenu", "UntitledSeparator4", "-", "", false},
    {"FileMenu", "FileVisitLeafQuillTutorialOnline", "Visit LeafQuill Pro Tutorial Online...", "", true},
    {"FileMenu", "FileVisitAuthorsWebSite", "Visit Author's Web Site...", "", true},
    {"FileMenu", "UntitledSeparator2", "-", "", false},
    {"FileMenu", "FilePageSetup", "Page Setup...", "", true},
    {"FileMenu", "FilePrint", "Print Monthly List...", "Cmd+P", true},
    {"FileMenu", "UntitledSeparator3", "-", "", false},
    {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", false, Kind::Quit},
    {"MenuBar", "EditMenu", "&Edit", "", false},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", false},
    {"EditMenu", "UntitledMenu1", "-", "", false},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", false},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", false},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", false},
    {"EditMenu", "EditClear", "&Delete", "", false},
    {"EditMenu", "UntitledMenu0", "-", "", false},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A", false},
    {"EditMenu", "AboutMenuItem", "About LeafQuill Pro...", "", true, Kind::About},
    {"EditMenu", "EditPreferences", "Preferences...", "", true, Kind::Preferences},
    {"MenuBar", "UtilityMenu", "&Utility", "", false},
    {"UtilityMenu", "CompanyAndTaxItem", "Company Name and Tax Information...", "", true},
    {"UtilityMenu", "AccountsItem", "Accounts...", "Cmd+K", true},
    {"UtilityMenu", "ReportsItem", "Reports and Transactions Search...", "Cmd+R", true},
    {"UtilityMenu", "BottomLineItem", "Bottom Line Report...", "Cmd+B", true},
    {"UtilityMenu", "UntitledSeparator13", "-", "", false},
    {"UtilityMenu", "InvoiceInfoItem", "Invoice Company Info...", "", true},
    {"UtilityMenu", "InvoiceShadingsItem", "Invoice Shadings...", "", true},
    {"UtilityMenu", "InvoiceItem", "Invoice Printer...", "Cmd+I", true},
    {"UtilityMenu", "CheckPrinterItem", "Check Printer...", "", true},
    {"UtilityMenu", "UntitledSeparator12", "-", "", false},
    {"UtilityMenu", "MileageSettingsItem", "Mileage Settings...", "", true},
    {"UtilityMenu", "MileageItem", "Mileage Entry...", "Cmd+J", true},
    {"UtilityMenu", "MileagePrintoutItem", "Mileage Printout (End-of-Year)...", "", true},
    {"UtilityMenu", "UntitledSeparator5", "-", "", false},
    {"UtilityMenu", "FindItem", "Find...", "Cmd+F", true},
    {"UtilityMenu", "FindAgainItem", "Find Again", "Cmd+G", true},
    {"UtilityMenu", "UntitledSeparator6", "-", "", false},
    {"UtilityMenu", "MoveSelectedMenuItem", "Move Selected Item to...", "", false},
    {"MoveSelectedMenuItem", "Move1Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move2Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move3Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move4Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move5Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move6Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move7Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move8Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move9Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move10Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move11Item", "Untitled", "", true},
    {"MoveSelectedMenuItem", "Move12Item", "Untitled", "", true},
    {"UtilityMenu", "CopySelectedMenuItem", "Copy Selected Item to...", "", false},
    {"CopySelectedMenuItem", "Copy1Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy2Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy3Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy4Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy5Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy6Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy7Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy8Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy9Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy10Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy11Item", "Untitled", "", true},
    {"CopySelectedMenuItem", "Copy12Item", "Untitled", "", true},
    {"UtilityMenu", "SortItem", "Sort Monthly Items by", "", false},
    {"SortItem", "SortByDateItem", "Date", "Cmd+Control+1", true},
    {"SortItem", "SortByCommentItem", "Comment", "Cmd+Control+2", true},
    {"SortItem", "SortByChecknumItem", "Payment Type", "Cmd+Control+3", true},
    {"SortItem", "SortByAccountItem", "Account Number", "Cmd+Control+4", true},
    {"SortItem", "SortByAmountItem", "Amount", "Cmd+Control+5", true},
    {"SortItem", "SortByTypeItem", "Type (Expense/Income)", "Cmd+Control+6", true},
    {"UtilityMenu", "UntitledSeparator11", "-", "", false},
    {"UtilityMenu", "ShowHideItem", "Show/Hide Tax Fields (Shrink Comment)", "Cmd+T", true},
    {"UtilityMenu", "UntitledSeparator7", "-", "", false},
    {"UtilityMenu", "CustomizeCommentsItem", "Customize Auto-Comments...", "", true},
    {"UtilityMenu", "CustomizePaymentItem", "Customize Auto-PaymentTypes...", "", true},
    {"UtilityMenu", "CustomizeColorsItem", "Customize Monthly Colors...", "", true},
    {"UtilityMenu", "UntitledSeparator8", "-", "", false},
    {"UtilityMenu", "PrintInterimItem", "Print Interim Forms...", "", true},
    {"UtilityMenu", "OldInterimItem", "Print (old) Interim Forms", "", false},
    {"OldInterimItem", "PrintIEEFItem", "Print (old) Interim Expense Entry Form...", "", true},
    {"OldInterimItem", "PrintIIEFItem", "Print (old) Interim Income Entry Form...", "", true},
    {"OldInterimItem", "PrintFYIEIEFItem", "Print (old) Full Year Interim Expense/Income Entry Forms...", "", true},
    {"OldInterimItem", "PrintIMFItem", "Print (old) Interim Mileage Form...", "", true},
    {"UtilityMenu", "UntitledSeparator9", "-", "", false},
    {"UtilityMenu", "RestoreWindowsItem", "Restore Default Window Positions...", "", true},
    {"UtilityMenu", "ConvertItem", "Convert LeafQuill Pro v7 Document to v8...", "", true},
    {"MenuBar", "MonthMenu", "&Month", "", false},
    {"MonthMenu", "Month1", "January", "Cmd+1", true},
    {"MonthMenu", "Month2", "February", "Cmd+2", true},
    {"MonthMenu", "Month3", "March", "Cmd+3", true},
    {"MonthMenu", "Month4", "April", "Cmd+4", true},
    {"MonthMenu", "Month5", "May", "Cmd+5", true},
    {"MonthMenu", "Month6", "June", "Cmd+6", true},
    {"MonthMenu", "Month7", "July", "Cmd+7", true},
    {"MonthMenu", "Month8", "August", "Cmd+8", true},
    {"MonthMenu", "Month9", "September", "Cmd+9", true},
    {"MonthMenu", "Month10", "October", "Cmd+0", true},
    {"MonthMenu", "Month11", "November", "Cmd+-", true},
    {"MonthMenu", "Month12", "December", "Cmd+=", true},
    {"MenuBar", "HelpMenu", "&Help", "", false},
    {"HelpMenu", "HelpLeafQuillHelp", "LeafQuill Pro Help...", "", true},
    {"HelpMenu", "AboutItem", "About LeafQuill Pro...", "", true},
};

// Lists everything below item, but not item itself, parents before their children, which is the
// order of kBar. The pointers are borrowed from the menu tree and must not outlive it.
void walk(const pf::MenuItem& item, std::vector<const pf::MenuItem*>& out) {
  for (const auto& c : item.children()) {
    // Added before the recursion; the other way round, a submenu would come after its own items
    // and the rows of the table would no longer line up.
    out.push_back(c.get());
    walk(*c, out);
  }
}

// Empty on purpose: it gives the tests below a suite name of their own on top of the shared
// fixture.
class MenuBarTest : public ShellTest {};

TEST_F(MenuBarTest, TheWholeBarStandsAsTheTableSaysWithItsHandlersBound) {
  pf::MenuBar* bar = app->menuBar();
  // Compares pointers, not contents: the bar the application uses must be the very object MenuBar1
  // hands out, because the tests reach items through both.
  ASSERT_EQ(bar, MenuBar1::Instance());
  std::vector<const pf::MenuItem*> items;
  walk(*bar, items);
  // Fatal rather than an EXPECT, since the loop below indexes kBar by position in items and would
  // read past the table if the bar held more.
  ASSERT_EQ(items.size(), std::size(kBar));
  int handlers = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Expected& e = kBar[i];
    const pf::MenuItem& m = *items[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(m.name(), e.name);
    EXPECT_EQ(m.parent()->name(), e.parent);
    EXPECT_EQ(m.caption(), e.caption);
    EXPECT_EQ(m.shortcut(), e.shortcut);
    EXPECT_EQ(m.kind(), e.kind);
    EXPECT_TRUE(m.visible());
    EXPECT_TRUE(m.autoEnable());
    // No month carries a mark on the bar as built; checkmonthmenu sets one from the current
    // period.
    EXPECT_FALSE(m.checked());
    EXPECT_EQ(app->hasMenuHandler(e.name), e.handler);
    handlers += e.handler;
  }
  // The sum runs over the table's own flags, so a flag changed together with its binding still
  // shows up here. File gives 11, Edit 2, Utility with its submenus 54, Month 12 and Help 2, which
  // makes 81.
  EXPECT_EQ(handlers, 81);
}

// Tries a few accessors against known positions and parents, then every one in the
// LQ_MENU_ACCESSORS list against its own name.
TEST_F(MenuBarTest, AccessorsFindTheirItemsAnywhereInTheBar) {
  // Two levels down, and the periods by position.
  EXPECT_EQ(Copy12Item(), CopySelectedMenuItem()->child(11));
  // child() counts from 0 while the names count from 1, so period n is child(n - 1).
  EXPECT_EQ(Move1Item(), MoveSelectedMenuItem()->child(0));
  EXPECT_EQ(PrintIMFItem()->parent()->name(), "OldInterimItem");
  EXPECT_EQ(FileQuit()->kind(), Kind::Quit);
  // These counts cover direct children only. Exactly twelve, with no separator among them, is what
  // lets other tests use a period less one as the child index.
  EXPECT_EQ(MonthMenu()->count(), 12);
  EXPECT_EQ(MoveSelectedMenuItem()->count(), 12);
  EXPECT_EQ(CopySelectedMenuItem()->count(), 12);
  int found = 0;
// #item turns the accessor's spelling into the expected name, so an accessor that returns a
// neighbouring item fails. Each expansion ends in its own semicolon and adds one to found, which
// is why the list below is used without one.
#define LQ_CHECK_ACCESSOR(item)     \
  EXPECT_EQ(item()->name(), #item); \
  ++found;
  // Expands the check for the accessors in the list; one added there is tested without a change
  // here, apart from the total that follows.
  LQ_MENU_ACCESSORS(LQ_CHECK_ACCESSOR)
#undef LQ_CHECK_ACCESSOR
  EXPECT_EQ(found, 71);
}

TEST_F(MenuBarTest, QuitAndTheEditCommandsRunNoHandlerOfTheProgram) {
  // The table says false for these seven already. Naming them again means that binding one and
  // flipping its row together still fails.
  for (const char* name : {"FileQuit", "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
    EXPECT_FALSE(app->hasMenuHandler(name)) << name;
}

// The periods of a fiscal year as the Month, Move and Copy items show them, and each Month item's
// key: that of its calendar month wherever it stands.
struct FiscalCase {
  // startmonth is a calendar month from 1 to 12, and year is the one in which the fiscal year
  // ends: a start in October with 2010 runs from October 2009 to September 2010. Only a January
  // start lies wholly within the named year.
  int startmonth, year;
  std::vector<std::string> captions;
  std::vector<std::string> keys;
};

// Keys belong to calendar months: 1 to 9 for January to September, then 0, - and = for October to
// December. With an October start the row therefore begins 0, -, = and goes on with 1. The January
// case must stay last, because the end of the test expects its titles to be standing.
const FiscalCase kFiscalCases[] = {
    {10,
     2010,
     {"October 2009", "November 2009", "December 2009", "January 2010", "February 2010", "March 2010", "April 2010",
      "May 2010", "June 2010", "July 2010", "August 2010", "September 2010"},
     {"0", "-", "=", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {7,
     2009,
     {"July 2008", "August 2008", "September 2008", "October 2008", "November 2008", "December 2008", "January 2009",
      "February 2009", "March 2009", "April 2009", "May 2009", "June 2009"},
     {"7", "8", "9", "0", "-", "=", "1", "2", "3", "4", "5", "6"}},
    {1,
     2011,
     {"January 2011", "February 2011", "March 2011", "April 2011", "May 2011", "June 2011", "July 2011", "August 2011",
      "September 2011", "October 2011", "November 2011", "December 2011"},
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="}},
};

TEST_F(MenuBarTest, MonthMoveAndCopyItemsAreTitledForTheFiscalYear) {
  // Each document replaces all the titles and keys of the one before.
  for (const FiscalCase& c : kFiscalCases) {
    // Puts the start month into each failure message, as the same checks run for three documents.
    SCOPED_TRACE(c.startmonth);
    openDocument(c.startmonth, c.year);
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(MonthMenu()->child(i)->caption(), c.captions[i]);
      // After a document is opened the item holds the bare key, such as "0", where the bar as
      // built holds "Cmd+1" and the like.
      EXPECT_EQ(MonthMenu()->child(i)->shortcut(), c.keys[i]);
      EXPECT_EQ(MoveSelectedMenuItem()->child(i)->caption(), c.captions[i]);
      EXPECT_EQ(CopySelectedMenuItem()->child(i)->caption(), c.captions[i]);
      // The Move items share the titles but must not take the keys, or one key would stand for two
      // commands.
      EXPECT_EQ(MoveSelectedMenuItem()->child(i)->shortcut(), "");
    }
  }
  // A fiscal start no document can hold leaves the titles alone.
  LQM::setfiscalmonthmenu(13);
  // With 13 above and 0 below the range of 1 to 12, both ends are tried.
  LQM::setfiscalmonthmenu(0);
  EXPECT_EQ(MonthMenu()->child(0)->caption(), "January 2011");
}

TEST_F(MenuBarTest, AMonthKeyChoosesItsCalendarMonthAndMovesTheCheckMark) {
  // October start: Cmd+0 is period 1 and Cmd+1 (January) period 4.
  openDocument(10, 2010, 2, 3);
  // Needed before any month key: the Month commands are on offer only while the main window is in
  // front.
  showMainWindow();
  // January is the fourth month counted from October, so the key leads to period 4, whose item is
  // child(3).
  EXPECT_TRUE(app->pressShortcut("Cmd+1"));
  EXPECT_EQ(LQM::period, 4);
  EXPECT_TRUE(MonthMenu()->child(3)->checked());
  EXPECT_TRUE(app->pressShortcut("Cmd+0"));
  EXPECT_EQ(LQM::period, 1);
  // Counts over the whole menu, since looking at the new item alone would not show that the mark
  // on period 4 was taken away.
  int checked = 0;
  for (const auto& c : MonthMenu()->children()) checked += c->checked();
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(MonthMenu()->child(0)->checked());
  // One line in the log for each of the two month keys pressed above.
  int clicks = 0;
  for (const auto& line : pf::test::logLines()) clicks += line == "Sound: ScoreClick 25";
  EXPECT_EQ(clicks, 2);
}

// As Linux programs have them: every menu with its access key, About once (in Help), Preferences
// in Edit.
TEST_F(MenuBarTest, MenusCarryAccessKeysAndAboutAndPreferencesSitWhereLinuxPutsThem) {
  openDocument(7, 2009, 6, 2);
  showMainWindow();
  EXPECT_EQ(pf::test::menuBarTitles(), (std::vector<std::string>{"&File", "&Edit", "&Utility", "&Month", "&Help"}));
  // Maps an item's text to the menus that show it. A text found nowhere yields an empty list, so
  // the comparisons below fail cleanly instead of reading a missing entry.
  std::map<std::string, std::vector<std::string>> where;
  for (const char* menu : {"FileMenu", "EditMenu", "UtilityMenu", "MonthMenu", "HelpMenu"})
    for (const auto& item : pf::test::openMenu(menu)) where[item.text].push_back(menu);
  // The bar holds an item with this caption under both Edit and Help, yet the opened menus may
  // show only the one in Help.
  EXPECT_EQ(where["About LeafQuill Pro..."], std::vector<std::string>{"HelpMenu"});
  EXPECT_EQ(where["Preferences..."], std::vector<std::string>{"EditMenu"});
}

TEST_F(MenuBarTest, TheMonthMenuAsTheUserOpensItFromTheMainWindow) {
  openDocument(7, 2009, 6, 2);
  // Marks the item of the document's period, 6, which is December 2008 when the year starts in
  // July.
  LQM::checkmonthmenu();
  showMainWindow();
  std::vector<pf::test::ShownMenuItem> shown = pf::test::openMenu("MonthMenu");
  // Fatal, because the checks below index as far as shown[11].
  ASSERT_EQ(shown.size(), 12u);
  // The shown text is the caption, a tab and the key, with "Ctrl" in front of the bare key the
  // item holds.
  EXPECT_EQ(shown[0].text, "July 2008\tCtrl+7");
  EXPECT_EQ(shown[5].text, "December 2008\tCtrl+=");
  EXPECT_EQ(shown[6].text, "January 2009\tCtrl+1");
  EXPECT_EQ(shown[11].text, "June 2009\tCtrl+6");
  for (int i = 0; i < 12; ++i) {
    EXPECT_TRUE(shown[i].enabled) << i;
    // i counts from 0, so period 6 is i == 5, and every other item must be unmarked.
    EXPECT_EQ(shown[i].checked, i == 5) << i;
  }
  // Choosing an item works as its command.
  EXPECT_TRUE(pf::test::clickMenuItem("Month7"));
  EXPECT_EQ(LQM::period, 7);
}

}  // namespace
