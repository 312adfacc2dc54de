/*
 * Builds the menu bar from constant tables and hands out its items by name. Each table row names
 * the menu or item it hangs under, and buildMenu appends the rows in table order, so a submenu's
 * own row has to stand before the rows that go into it. MenuBar1 empties itself and then builds
 * the five menus one after another, both when it is constructed and on a later rebuild. The
 * accessor functions generated at the end go through the single instance and throw when the bar
 * has no item of that name.
 */
#include "app/MenuBar1.h"

#include <memory>
#include <string>

#include "platform/RuntimeError.h"

namespace {

using Kind = pf::MenuItem::Kind;

// One item as built: the menu or submenu it goes into, then its own attributes. A separator's
// caption is "-"; a submenu parent is an item that later items name as their parent.
struct ItemDef {
  // Either the name of the table's own menu or the name of an item directly in that menu.
  // buildMenu searches no deeper, so a submenu inside a submenu cannot be written as a row.
  const char* parent;
  // The key that kBindings and the accessors use, so renaming an item here means renaming it there
  // as well.
  const char* name;
  const char* caption;
  // Left out of most rows. A row that sets kind must still give a shortcut, if only an empty one,
  // because the values are filled in by position.
  const char* shortcut = "";
  Kind kind = Kind::Plain;
};

// Row order is the order in the menu. FileQuit is the one command here without a row in kBindings;
// it carries Kind::Quit instead.
const ItemDef kFileMenu[] = {
    {"FileMenu", "NewFirstTime", "New (for first time users)...", "Cmd+N"},
    {"FileMenu", "NewWithImport", "New (with import from previous year)..."},
    {"FileMenu", "FileOpen", "Open...", "Cmd+O"},
    {"FileMenu", "UntitledSeparator", "-"},
    {"FileMenu", "FileClose", "Close", "Cmd+W"},
    {"FileMenu", "UntitledSeparator0", "-"},
    {"FileMenu", "BackupItem", "Backup LeafQuill Pro data..."},
    {"FileMenu", "UntitledSeparator10", "-"},
    {"FileMenu", "FileExportMonthlyList", "Export Monthly List..."},
    {"FileMenu", "FileImportMonthlyList", "Import Monthly List..."},
    {"FileMenu", "UntitledSeparator4", "-"},
    {"FileMenu", "FileVisitLeafQuillTutorialOnline", "Visit LeafQuill Pro Tutorial Online..."},
    {"FileMenu", "FileVisitAuthorsWebSite", "Visit Author's Web Site..."},
    {"FileMenu", "UntitledSeparator2", "-"},
    {"FileMenu", "FilePageSetup", "Page Setup..."},
    {"FileMenu", "FilePrint", "Print Monthly List...", "Cmd+P"},
    {"FileMenu", "UntitledSeparator3", "-"},
    {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", Kind::Quit},
};

// Of these items only AboutMenuItem and EditPreferences are bound in kBindings; the editing
// commands from Undo to Select All have no handler there.
const ItemDef kEditMenu[] = {
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
    {"EditMenu", "UntitledMenu1", "-"},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X"},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C"},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V"},
    {"EditMenu", "EditClear", "&Delete"},
    {"EditMenu", "UntitledMenu0", "-"},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A"},
    {"EditMenu", "AboutMenuItem", "About LeafQuill Pro...", "", Kind::About},
    {"EditMenu", "EditPreferences", "Preferences...", "", Kind::Preferences},
};

// The only table with submenus: Move, Copy, Sort and the old interim forms. The Move and Copy rows
// start as "Untitled", and a rebuild puts them back to that caption, so their month titles have to
// be set again afterwards.
const ItemDef kUtilityMenu[] = {
    {"UtilityMenu", "CompanyAndTaxItem", "Company Name and Tax Information..."},
    {"UtilityMenu", "AccountsItem", "Accounts...", "Cmd+K"},
    {"UtilityMenu", "ReportsItem", "Reports and Transactions Search...", "Cmd+R"},
    {"UtilityMenu", "BottomLineItem", "Bottom Line Report...", "Cmd+B"},
    {"UtilityMenu", "UntitledSeparator13", "-"},
    {"UtilityMenu", "InvoiceInfoItem", "Invoice Company Info..."},
    {"UtilityMenu", "InvoiceShadingsItem", "Invoice Shadings..."},
    {"UtilityMenu", "InvoiceItem", "Invoice Printer...", "Cmd+I"},
    {"UtilityMenu", "CheckPrinterItem", "Check Printer..."},
    {"UtilityMenu", "UntitledSeparator12", "-"},
    {"UtilityMenu", "MileageSettingsItem", "Mileage Settings..."},
    {"UtilityMenu", "MileageItem", "Mileage Entry...", "Cmd+J"},
    {"UtilityMenu", "MileagePrintoutItem", "Mileage Printout (End-of-Year)..."},
    {"UtilityMenu", "UntitledSeparator5", "-"},
    {"UtilityMenu", "FindItem", "Find...", "Cmd+F"},
    {"UtilityMenu", "FindAgainItem", "Find Again", "Cmd+G"},
    {"UtilityMenu", "UntitledSeparator6", "-"},
    {"UtilityMenu", "MoveSelectedMenuItem", "Move Selected Item to..."},
    {"MoveSelectedMenuItem", "Move1Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move2Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move3Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move4Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move5Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move6Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move7Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move8Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move9Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move10Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move11Item", "Untitled"},
    {"MoveSelectedMenuItem", "Move12Item", "Untitled"},
    {"UtilityMenu", "CopySelectedMenuItem", "Copy Selected Item to..."},
    {"CopySelectedMenuItem", "Copy1Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy2Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy3Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy4Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy5Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy6Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy7Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy8Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy9Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy10Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy11Item", "Untitled"},
    {"CopySelectedMenuItem", "Copy12Item", "Untitled"},
    {"UtilityMenu", "SortItem", "Sort Monthly Items by"},
    {"SortItem", "SortByDateItem", "Date", "Cmd+Control+1"},
    {"SortItem", "SortByCommentItem", "Comment", "Cmd+Control+2"},
    {"SortItem", "SortByChecknumItem", "Payment Type", "Cmd+Control+3"},
    {"SortItem", "SortByAccountItem", "Account Number", "Cmd+Control+4"},
    {"SortItem", "SortByAmountItem", "Amount", "Cmd+Control+5"},
    {"SortItem", "SortByTypeItem", "Type (Expense/Income)", "Cmd+Control+6"},
    {"UtilityMenu", "UntitledSeparator11", "-"},
    {"UtilityMenu", "ShowHideItem", "Show/Hide Tax Fields (Shrink Comment)", "Cmd+T"},
    {"UtilityMenu", "UntitledSeparator7", "-"},
    {"UtilityMenu", "CustomizeCommentsItem", "Customize Auto-Comments..."},
    {"UtilityMenu", "CustomizePaymentItem", "Customize Auto-PaymentTypes..."},
    {"UtilityMenu", "CustomizeColorsItem", "Customize Monthly Colors..."},
    {"UtilityMenu", "UntitledSeparator8", "-"},
    {"UtilityMenu", "PrintInterimItem", "Print Interim Forms..."},
    {"UtilityMenu", "OldInterimItem", "Print (old) Interim Forms"},
    {"OldInterimItem", "PrintIEEFItem", "Print (old) Interim Expense Entry Form..."},
    {"OldInterimItem", "PrintIIEFItem", "Print (old) Interim Income Entry Form..."},
    {"OldInterimItem", "PrintFYIEIEFItem", "Print (old) Full Year Interim Expense/Income Entry Forms..."},
    {"OldInterimItem", "PrintIMFItem", "Print (old) Interim Mileage Form..."},
    {"UtilityMenu", "UntitledSeparator9", "-"},
    {"UtilityMenu", "RestoreWindowsItem", "Restore Default Window Positions..."},
    {"UtilityMenu", "ConvertItem", "Convert LeafQuill Pro v7 Document to v8..."},
};

// The digit in the item's name is the period its handler selects. The digits 1 to 9 serve January
// to September; October to December go on with 0, - and =.
const ItemDef kMonthMenu[] = {
    {"MonthMenu", "Month1", "January", "Cmd+1"},   {"MonthMenu", "Month2", "February", "Cmd+2"},
    {"MonthMenu", "Month3", "March", "Cmd+3"},     {"MonthMenu", "Month4", "April", "Cmd+4"},
    {"MonthMenu", "Month5", "May", "Cmd+5"},       {"MonthMenu", "Month6", "June", "Cmd+6"},
    {"MonthMenu", "Month7", "July", "Cmd+7"},      {"MonthMenu", "Month8", "August", "Cmd+8"},
    {"MonthMenu", "Month9", "September", "Cmd+9"}, {"MonthMenu", "Month10", "October", "Cmd+0"},
    {"MonthMenu", "Month11", "November", "Cmd+-"}, {"MonthMenu", "Month12", "December", "Cmd+="},
};

const ItemDef kHelpMenu[] = {
    {"HelpMenu", "HelpLeafQuillHelp", "LeafQuill Pro Help..."},
    {"HelpMenu", "AboutItem", "About LeafQuill Pro..."},
};

// Appends the menu to the bar, then each item to the menu or to its submenu there, in order.
template <std::size_t N>
void buildMenu(pf::MenuBar& bar, const char* name, const char* caption, const ItemDef (&items)[N]) {
  // The menu is attached before it has items, so an exception further down leaves it on the bar
  // with the rows appended so far.
  pf::MenuItem* menu = bar.append(name, caption);
  for (const ItemDef& def : items) {
    pf::MenuItem* parent = menu;
    // Wrapping one side in std::string makes this a comparison of text; two const char pointers
    // would be compared by address.
    if (std::string(def.parent) != name) {
      // Cleared so that a failed search shows up below and the item does not land in the top-level
      // menu by default.
      parent = nullptr;
      for (const auto& child : menu->children())
        if (child->name() == def.parent) parent = child.get();
      // Reached when a parent name is misspelled or its row comes after its children. With
      // "Move1Item" placed above "MoveSelectedMenuItem", for instance, the search would find
      // nothing and the build would stop here.
      if (!parent) throw pf::RuntimeError(pf::ErrorKind::NilObject, std::string("no submenu ") + def.parent);
    }
    // A separator is passed an empty shortcut whatever its row holds.
    parent->append(def.name, def.caption, def.caption == std::string("-") ? "" : def.shortcut, def.kind);
  }
}

}  // namespace

MenuBar1::MenuBar1() { rebuild(); }

void MenuBar1::rebuild() {
  // Without this a second build would append five more menus behind the existing ones. After a
  // rebuild the bar holds new items, so fetch them again through the accessors and do not keep
  // older pointers.
  removeChildren();
  // The order of these calls is the order of the menus on the bar.
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

MenuBar1* MenuBar1::Instance() {
  // Built once, on the first call, and owned by this static until the program ends; callers borrow
  // the pointer and must not delete it. Should the build throw, the static stays unset and the
  // next call tries again.
  static const std::unique_ptr<MenuBar1> bar = std::make_unique<MenuBar1>();
  return bar.get();
}

// The name given here must match the parent text of the table's top-level rows. If it differed,
// buildMenu would take "FileMenu" for a submenu, fail to find it and throw.
void MenuBar1::Untitled0() { buildMenu(*this, "FileMenu", "&File", kFileMenu); }
void MenuBar1::Untitled1() { buildMenu(*this, "EditMenu", "&Edit", kEditMenu); }
void MenuBar1::Untitled2() { buildMenu(*this, "UtilityMenu", "&Utility", kUtilityMenu); }
void MenuBar1::Untitled3() { buildMenu(*this, "MonthMenu", "&Month", kMonthMenu); }
void MenuBar1::Untitled4() { buildMenu(*this, "HelpMenu", "&Help", kHelpMenu); }

namespace {
pf::MenuItem* menuItemNamed(const char* name) {
  pf::MenuItem* item = MenuBar1::Instance()->item(name);
  // Throwing with the name spares callers a null test and tells which item the bar lacks.
  if (!item) throw pf::RuntimeError(pf::ErrorKind::NilObject, std::string("no menu item ") + name);
  return item;
}
}  // namespace

// The function's identifier is also turned into the lookup string: FindItem() searches for
// "FindItem". A name in the list without a row in the tables therefore compiles and links, but
// throws when its accessor is called.
#define LQ_DEFINE_MENU_ACCESSOR(name) \
  pf::MenuItem* name() { return menuItemNamed(#name); }
// The header declares the accessors from this same list, so adding a name there yields both the
// declaration and the definition.
LQ_MENU_ACCESSORS(LQ_DEFINE_MENU_ACCESSOR)
#undef LQ_DEFINE_MENU_ACCESSOR
