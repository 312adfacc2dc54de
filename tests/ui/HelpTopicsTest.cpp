// What the help topics tell the user to click or press must be there: every text a topic quotes in
// double quotes is a caption, title or menu row the program shows, and every key combination it
// names is a shortcut the program answers. Captions come from the program itself wherever its menu
// bar and windows exist; captions of windows still being built are listed below, by window, as
// their layouts define them.
#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/MenuBar1.h"
#include "entry/EnterWindow.h"
#include "entry/RecurWindow.h"
#include "ledger/FindWindow.h"
#include "ledger/MonthlyWindow.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "prefs/AboutWindow.h"
#include "prefs/HelpWindow.h"
#include "setup/NewImportWindow.h"
#include "setup/NewWindow.h"
#include "ui/HelpWindowFixture.h"

namespace {

using HelpTopicsTest = HelpFixture;

// One window's share of the texts that topics may quote before the program itself can supply them.
// The test flattens the whole table into one set of strings and checks it in both directions: a
// quoted text may be found here, and each text here must be quoted by some topic.
struct Pending {
  // Groups the table for the reader; the checks below use just the captions.
  const char* window;
  // Spelled exactly as the topics quote them, because the lookup compares whole strings: a
  // trailing "..." or ":" counts, and so does upper or lower case. A caption two windows share,
  // such as "Save as Template", may stand under both, since the set merges them.
  std::vector<std::string> captions;
};

// Captions, titles and list items of windows not built yet, as their layouts give them.
const Pending kPending[] = {
    {"CompanyInfoDialog",
     {"Company Name and Tax Information Dialog", "Company Name:", "Tax Name#1:", "Tax Name#2:", "Tax Rate #1:",
      "Tax Rate #2:", "Include Taxes in Amounts shown in Monthly Lists and Reports",
      "Hide Total Transaction Amount in Enter Expense/Income Dialog"}},
    {"AccountsWindow",
     {"Configure...(C)", "Delete...", "Save as text...(S)", "Export (tab-delimited)...(E)", "Print...(P)", "OK",
      "Configure Account Dialog",
      "Change to:", "Optional Monthly Expense Budget or Income Projection:", "A Cautionary Note..."}},
    {"BottomLineWindow",
     {"Bottom Line Report", "Choose Bottom Line Report Type:", "Full Fiscal Year Report", "1st Quarter Only",
      "2nd Quarter Only", "3rd Quarter Only", "4th Quarter Only"}},
    {"ReportsWindow",
     {"Reports and Transaction Search Window",
      "Search:",
      "Sort by:",
      "Date Range:",
      "From:",
      "To:",
      "Search Text:",
      "All Transactions",
      "Expenses Only",
      "Income Only",
      "Account",
      "PaymentType",
      "Auto-Set From/To",
      "Full Fiscal Year",
      "1st Quarter",
      "4th Quarter",
      "Generate",
      "Save as text...",
      "Export (tab-delimited)...",
      "Print..."}},
    {"MileageDialog",
     {"Mileage Entry Dialog", "Destinations, Comments, etc.", "Business", "Charitable", "Medical",
      "Total Mileage This Month", "Total Mileage To-Date"}},
    {"MileageSettingsDialog",
     {"Mileage Unit:", "Business Rate", "Charitable Rate", "Medical Rate", "Copy This Row Downwards"}},
    {"PrintInterimDialog",
     {"Print Interim Forms Dialog", "Choose:", "Info:", "Print", "Transactions Entry Form (Portrait)",
      "Transactions Entry Form (Landscape)", "Custom Account List Cheat Sheet (Portrait)",
      "Custom Account List Cheat Sheet (Landscape)", "Interim Mileage Entry Form (Portrait)",
      "Interim Mileage Entry Form (Landscape)", "YearBook - Accounts Sheet and Transaction Forms (14 Portrait)",
      "YearBook - Accounts Sheet and Transaction Forms (14 Landscape)",
      "YearBook - Accounts Sheet, Transaction and Mileage Forms (26 Portrait)",
      "YearBook - Accounts Sheet, Transaction and Mileage Forms (26 Landscape)"}},
    {"InvoiceWindow",
     {"Invoice Printer Window", "#", "Add", "Date:", "Save as Template", "Invoice Shading...",
      "Click for Handy Shortcuts", "Create an Invoice", "Create an Estimate", "Create a Statement", "Create a Proposal",
      "Create a Quote", "Create a Receipt", "Create a Purchase Order", "Copy 'Bill To:' to 'Ship To:'",
      "Clear All Data Fields", "Set Default Field Names"}},
    {"InvoiceInfoDialog",
     {"Invoice Company Info Dialog", "Address Line#1:", "Address Line#2:", "Address Line#3:", "Telephone#:",
      "Email Address:", "Web Site Address:", "Company Info Background Color:", "Light Gray", "Light Blue",
      "Custom Color", "Choose Custom Color...", "Custom Picture (JPG) Name:", "Use Custom Picture", "Preview"}},
    {"InvoiceShadingDialog",
     {"Invoice Shading Dialog", "Simple Color Possibilities", "Restore Last Saved Colors", "Set All White",
      "Scary Random Colors"}},
    {"CheckWindow",
     {"Check Printer Window", "T", "Pay to the order of:", "Amount:", "Name/Address Line1:", "Address Line4:",
      "Print Address Lines On Check (for use with check envelopes)",
      "Ink Saver (Print Check Stubs 2 and 3 as Text-Only)", "Purchase Checks (web)...", "Save as Template",
      "Print..."}},
    {"PrefWindow",
     {"Sound Effects", "Skip un-named accounts when printing/saving Accounts or Bottom Line lists",
      "Include Checkmark when duplicating an entry", "Include Checkmark when recurring an entry",
      "On item entry, start on the Comment field", "On new item entry, the Day field should be:", "Blank",
      "Set to Today", "Same as Last Entry", "Report Date Format:", "MM/DD/YY", "DD/MM/YY",
      "When applicable, open documents to the month most recently modified", "Sort New/Modified Items by...", "None",
      "Transaction Type"}},
    {"PrefDangerWindow",
     {"Dangerous Font Preferences Dialog", "Choose Fixed-Width Font Only:", "Monthly List (Displayed):",
      "Monthly List (Printed):", "Accounts List (Displayed):", "Accounts List (Printed):",
      "Bottom Line Report (Displayed):", "Bottom Line Report (Printed):", "Reports/Search List (Displayed):",
      "Reports/Search List (Printed):", "Invoice Data Fields (Printed):", "Restore Default Font Settings"}},
    {"CustomizeColorsDialog", {"Customize Monthly Colors Dialog", "Try Random Colors", "Restore Default Colors"}},
};

// Keys answered inside windows still being built, besides the menu shortcuts: Shift+F in the
// preferences dialog opens the font preferences, Shift+Tab walks the focus back in any window.
const char* kPendingKeys[] = {"Shift+F", "Shift+Tab"};

// Topics quote a menu row as it reads on screen, so the access key marker has to go before the
// comparison: "&File" becomes "File". The parameter is a copy, so the menu item keeps its own
// caption.
std::string withoutAccessKey(std::string caption) {
  std::erase(caption, '&');
  return caption;
}

// Walks the menu tree depth first, adding the item it is given and then its children, so menu
// titles and submenu titles count as captions just like the rows beneath them. Both sets are added
// to, not cleared, and repeated captions collapse.
void addMenu(const pf::MenuItem& item, std::set<std::string>& captions, std::set<std::string>& keys) {
  captions.insert(withoutAccessKey(item.caption()));
  // Normalized so that one spelling stands for each shortcut. Keys found in the topics are looked
  // up as written, so a topic must use that same spelling. Rows without a shortcut add no key.
  if (!item.shortcut().empty()) keys.insert(pf::normalizeShortcut(item.shortcut()));
  for (const auto& child : item.children()) addMenu(*child, captions, keys);
}

// The window's title and the captions of its buttons, boxes, labels and pop-up menu rows.
void addWindow(const pf::Window& w, std::set<std::string>& captions) {
  // Topics send the user to a window by its title, so the title counts as a caption too.
  captions.insert(w.title());
  // Each cast gives null for a control of another kind, so a control that is none of these five
  // kinds adds nothing, and a text quoted from it would be reported as missing.
  for (const pf::Control* c : w.controls()) {
    if (auto* b = dynamic_cast<const pf::PushButton*>(c)) captions.insert(b->caption());
    if (auto* b = dynamic_cast<const pf::CheckBox*>(c)) captions.insert(b->caption());
    if (auto* b = dynamic_cast<const pf::RadioButton*>(c)) captions.insert(b->caption());
    if (auto* l = dynamic_cast<const pf::Label*>(c)) captions.insert(l->text());
    // All rows are taken, not just the selected one, because a topic may tell the user to choose
    // any of them.
    if (auto* p = dynamic_cast<const pf::PopupMenu*>(c))
      for (int i = 0; i < p->listCount(); ++i) captions.insert(p->list(i));
  }
}

// Returns the given capture group of each match, in text order and with repeats. Group 1 leaves
// out what surrounds the capture, such as the quote marks; group 0 would keep them. The strings
// are copies and stay valid after the text is gone.
std::vector<std::string> allMatches(const std::string& text, const std::regex& re, int group) {
  std::vector<std::string> out;
  // A default-constructed iterator marks the end, so a text without matches gives an empty result.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[group].str());
  return out;
}

// Gathers what the program shows and what is still pending, then reads all topics against both.
// The topics' own finds are collected on the way, so that afterwards the pending lists can be
// checked against them in the other direction.
TEST_F(HelpTopicsTest, EveryQuotedCaptionAndNamedKeyExists) {
  std::set<std::string> captions, keys;
  addMenu(*MenuBar1::Instance(), captions, keys);
  // A topic may point to another topic by its row in the list, so those rows count as captions.
  for (int r = 0; r < HelpWindow::kTopicCount; ++r) captions.insert(HelpWindow::topicCaption(r));
  addWindow(*HelpWindow::Instance(), captions);
  addWindow(*AboutWindow::Instance(), captions);
  // The element type is spelled out because the pointers are of different window classes, from
  // which a braced list cannot deduce a common type.
  for (pf::Window* w :
       std::initializer_list<pf::Window*>{MonthlyWindow::Instance(), EnterWindow::Instance(), RecurWindow::Instance(),
                                          FindWindow::Instance(), NewWindow::Instance(), NewImportWindow::Instance()})
    addWindow(*w, captions);

  std::set<std::string> pending;
  for (const Pending& p : kPending) pending.insert(p.captions.begin(), p.captions.end());
  std::set<std::string> pendingKeys(std::begin(kPendingKeys), std::end(kPendingKeys));

  // A quote may not run across a "\n", so an unpaired quote mark cannot swallow the lines after
  // it. In: Click "Add", then "OK" the matches are Add and OK.
  const std::regex quoted("\"([^\"\\n]+)\"");
  // One or more modifiers, then a single key, with group 1 holding the whole combination, as in
  // "Ctrl+Alt+1". The word boundary after a letter keeps "Ctrl+Wheel" from being read as "Ctrl+W".
  // After "=" or "-" followed by a space there is no such boundary, hence the second alternative
  // for these two.
  const std::regex key("\\b((?:Ctrl|Alt|Shift)(?:\\+(?:Ctrl|Alt|Shift))*\\+(?:[A-Z0-9=-]\\b|[=-]|Tab))");
  std::set<std::string> quotedAnywhere, keysAnywhere;
  for (int r = 0; r < HelpWindow::kTopicCount; ++r) {
    const std::string text = HelpWindow::topicText(r);
    SCOPED_TRACE(HelpWindow::topicCaption(r));
    // An empty topic would pass the searches below with nothing to check, so it ends the test
    // here.
    ASSERT_FALSE(text.empty());
    for (const std::string& q : allMatches(text, quoted, 1)) {
      quotedAnywhere.insert(q);
      // An expectation rather than an assertion, so one run reports all missing captions, each
      // with its topic from the trace.
      EXPECT_TRUE(captions.count(q) || pending.count(q)) << "quoted but nowhere in the program: \"" << q << "\"";
    }
    for (const std::string& k : allMatches(text, key, 1)) {
      keysAnywhere.insert(k);
      EXPECT_TRUE(keys.count(k) || pendingKeys.count(k)) << "no command answers " << k;
    }
  }
  // Without this, a pattern that matched nothing would let the loop above pass. Repeated quotes
  // count once.
  EXPECT_GT(quotedAnywhere.size(), 100u);  // the pattern found the quotes
  // One sample of each kind: several modifiers, a single modifier, and a key from the pending
  // list. The first two are not pending, so the menu bar has to supply them.
  EXPECT_TRUE(keysAnywhere.count("Ctrl+Alt+1") && keysAnywhere.count("Ctrl+W") && keysAnywhere.count("Shift+F"));

  // The lists above hold only what a topic quotes; entries the program has by now can go.
  for (const std::string& p : pending) EXPECT_TRUE(quotedAnywhere.count(p)) << "no topic quotes \"" << p << "\"";
  // A pending key that no topic names fails the test, which keeps the list from outliving the text
  // that needed it.
  for (const std::string& k : pendingKeys) EXPECT_TRUE(keysAnywhere.count(k)) << "no topic names " << k;
  // Printed without failing: a general caption such as "OK" can belong both to a window that
  // exists and to one still listed.
  for (const std::string& p : pending)
    if (captions.count(p)) std::cout << "now in the program, no longer pending: \"" << p << "\"\n";
}

}  // namespace
