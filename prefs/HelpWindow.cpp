/*
 * Builds the help window and ties its topic list to its text area. A constant table pairs each
 * caption with a function that returns the topic's text, and the row index is the link between
 * list, table and text. CreateControls makes the controls and sets their handlers; the Open
 * handlers then fill in the first text, the check box and the version line, and
 * CategoryList_Change swaps the text when another row is chosen. Event_Close carries the placement
 * and the start-up choice back to LQM::ps.
 */
#include "prefs/HelpWindow.h"

#include "core/LQM.h"
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TextArea.h"
#include "prefs/HelpLaunchers.h"
#include "ui/LQMDrawing.h"
#include "ui/ResourceItems.h"

namespace {

// The text is held as a function, so building the table loads no topic; a text is fetched when its
// row is asked for.
struct Topic {
  const char* caption;
  const std::string& (*text)();
};

// The list's rows in display order; a row's index picks its topic.
const Topic kTopics[HelpWindow::kTopicCount] = {
    {"About LeafQuill Pro", lqh_programinfo},
    {"Accounts - Add, Delete, Modify, etc.", lqh_accounts1},
    {"Accounts - I need more accounts!", lqh_accounts2},
    {"Backup Your Data", lqh_backup},
    {"Bar Charts", lqh_barcharts},
    {"Bottom Line Reports", lqh_bottomline},
    {"Budgets", lqh_budgets},
    {"Changing Months", lqh_months},
    {"Checkmarks", lqh_checkmarks},
    {"Check Printer", lqh_checkprinter},
    {"Colors", lqh_colors},
    {"Company Name and Tax Info", lqh_companyinfo},
    {"Deductible vs Non-Deductible", lqh_deductible},
    {"Export and Import", lqh_exportimport},
    {"Family Use of LeafQuill Pro", lqh_family},
    {"Find and Find Again", lqh_find},
    {"Fiscal Years", lqh_fiscal},
    {"Fonts", lqh_fonts},
    {"Invoice Company Info", lqh_invoicesettings},
    {"Invoice Printer", lqh_invoices},
    {"Invoice Shadings", lqh_invoiceshadings},
    {"Mileage", lqh_mileage},
    {"New - Create a New Set of Books", lqh_new},
    {"Paper Books - Print Interim Forms", lqh_paperbooks},
    {"Preferences Dialog", lqh_prefs},
    {"Recurring Transactions", lqh_recurring},
    {"Reports and Transactions Search", lqh_reports},
    {"Sort Monthly Items", lqh_sort},
    {"Taxes", lqh_taxes},
    {"Tutorial on LeafQuill Pro", lqh_tutorial},
    {"Update to LeafQuill Pro v8", lqh_update},
};

// Lookups by row pass this test first, because an index may be negative and the last row is 30.
// The table must fill all 31 places: a missing entry would hold null pointers that this test lets
// through.
bool isTopic(int row) { return row >= 0 && row < HelpWindow::kTopicCount; }

}  // namespace

HelpWindow::HelpWindow() : pf::Window(Frame::Document) {
  setTitle("LeafQuill Pro Help");
  setWidth(kWidth);
  setHeight(kHeight);
  setMinimumSize(kWidth, kHeight);
  setMaximumSize(32000, 32000);
  setResizable(true);
  setMaximizeBox(false);  // it grows by dragging only; close box and minimise stay
  CreateControls();
}

HelpWindow* HelpWindow::Instance() { return pf::instance<HelpWindow>(); }

std::string HelpWindow::topicCaption(int row) { return isTopic(row) ? kTopics[row].caption : std::string(); }
std::string HelpWindow::topicText(int row) { return isTopic(row) ? kTopics[row].text() : std::string(); }

void HelpWindow::CreateControls() {
  PushButton1 = make<pf::PushButton>("Close", 800, 660, 80, 20);
  PushButton1->setAnchors({.left = false, .top = false, .right = true, .bottom = true});
  PushButton1->Action = [this] { PushButton1_Action(); };
  setDefaultButton(PushButton1);
  setCancelButton(PushButton1);

  // The text area is made before the list, whose Open and Change handlers write to it. It is
  // anchored on all four sides, so it takes up the whole growth of the window, while the list
  // grows in height only.
  TextArea1 = make<pf::TextArea>(288, 14, 592, 634);
  TextArea1->setAccessibleName("Help topic");
  TextArea1->setAnchors({.left = true, .top = true, .right = true, .bottom = true});
  TextArea1->setReadOnly(true);

  Canvas1 = make<pf::Canvas>(20, 14, 256, 109);
  Canvas1->Paint = [this](pf::Graphics& g) { Canvas1_Paint(g); };

  CategoryList = make<pf::ListBox>(20, 135, 256, 513);
  CategoryList->setAccessibleName("Help topics");
  CategoryList->setAnchors({.left = true, .top = true, .right = false, .bottom = true});
  CategoryList->setColumnCount(1);
  CategoryList->setHasHeading(false);
  CategoryList->setSelectionType(pf::ListBox::SelectionType::Single);
  CategoryList->setRequiresSelection(true);
  CategoryList->setScrollBarVertical(pf::ListBox::ScrollBar::AsNeeded);
  CategoryList->setBorder(true);
  CategoryList->setGridLines(pf::ListBox::GridLines::None);
  for (const Topic& t : kTopics) CategoryList->addRow(t.caption);
  CategoryList->Open = [this] { CategoryList_Open(); };
  CategoryList->Change = [this] { CategoryList_Change(); };

  // The bottom row is spaced 12 apart: the box ends at 356, the version label runs from 368 to 788
  // and Close starts at 800.
  HelpCheckbox = make<pf::CheckBox>("Show this window when LeafQuill Pro starts", 20, 660, 336, 20);
  HelpCheckbox->setAnchors({.left = true, .top = false, .right = false, .bottom = true});
  HelpCheckbox->Open = [this] { HelpCheckbox_Open(); };

  // Kept with the check box and the Close button along the bottom edge, so a taller window
  // never lets the text area cover it.
  VersionText = make<pf::Label>("", 368, 660, 420, 20);
  VersionText->setAnchors({.left = true, .top = false, .right = false, .bottom = true});
  VersionText->setAlignment(pf::Align::Center);
  VersionText->Open = [this] { VersionText_Open(); };
}

void HelpWindow::PushButton1_Action() { close(); }

void HelpWindow::Canvas1_Paint(pf::Graphics& g) { LQM::centerdrawpictinrect(g, lqphelpwindow()); }

void HelpWindow::CategoryList_Change() {
  // An index outside the table leaves the current text in place. The scroll is needed because a
  // new text would otherwise be open to showing from the old one's position.
  const int row = CategoryList->listIndex();
  if (isTopic(row)) TextArea1->setText(kTopics[row].text());
  TextArea1->scrollToTop();
}

// Shows the text of row 0 before the user has chosen anything.
void HelpWindow::CategoryList_Open() { TextArea1->setText(lqh_programinfo()); }

void HelpWindow::HelpCheckbox_Open() { HelpCheckbox->setValue(LQM::ps.ShowHelpAtStart() == 1); }

void HelpWindow::VersionText_Open() { VersionText->setText(LQM::versionline()); }

void HelpWindow::Event_Close() {
  // Set before the write below, so that a changed start-up choice takes the new placement into the
  // file with it. Without such a change the placement stays in LQM::ps only.
  LQM::ps.setPlacement(lq::PrefWindow::HelpWindow, LQM::placementof(*this));
  // Any stored value but 1 loads as an unticked box, so a stored 2 with the box left alone gives 0
  // here, differs, and is written back as 0.
  const std::uint8_t show = HelpCheckbox->value() ? 1 : 0;
  if (show != LQM::ps.ShowHelpAtStart()) {
    LQM::ps.setShowHelpAtStart(show);
    LQM::savePrefsOrSayWhy();
  }
}
