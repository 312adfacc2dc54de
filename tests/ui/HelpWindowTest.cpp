// The help window: first start, the topic list, the start-up box and the placement at close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/RecordingGraphics.h"
#include "platform/TextArea.h"
#include "prefs/HelpLaunchers.h"
#include "prefs/HelpWindow.h"
#include "ui/HelpWindowFixture.h"
#include "ui/ResourceItems.h"

namespace {

using HelpWindowTest = HelpFixture;

// The preferences file is written at close only when the box ended up other than it started.
TEST_F(HelpWindowTest, StartUpChoiceIsWrittenAtCloseOnlyWhenChanged) {
  // The box shows checked for a stored 1, and at close its state is compared with the stored
  // number. Two clicks on a stored 1 end at 1 again, so nothing is written. A stored 2 shows as
  // cleared, and closing without a click still writes, because 0 differs from 2.
  const struct {
    std::uint8_t stored;
    bool boxShown;
    int clicks;
    bool written;
  } cases[] = {{1, true, 1, true}, {1, true, 2, false}, {0, false, 1, true}, {0, false, 0, false}, {2, false, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << int(c.stored) << ", clicks " << c.clicks);
    // A file left by the previous case would look like one written by this case.
    std::remove(LQM::prefsfilepath().c_str());
    LQM::ps.setShowHelpAtStart(c.stored);
    LQM::showhelpwindow();
    HelpWindow* w = HelpWindow::Instance();
    EXPECT_EQ(w->HelpCheckbox->value(), c.boxShown);
    for (int i = 0; i < c.clicks; ++i) pf::test::click(*w->HelpCheckbox);
    // Read before closing, while the window and its box still exist.
    const bool box = w->HelpCheckbox->value();
    w->close();
    // Lets the close finish, so the next case opens a new window that reads its own stored value.
    pf::test::processEvents();
    auto image = prefsFile();
    EXPECT_EQ(image.has_value(), c.written);
    if (image) {
      // Byte 6 of the file holds the start-up choice as 0 or 1.
      EXPECT_EQ(static_cast<int>((*image)[6]), box ? 1 : 0);
    }
    // Without a write the stored number stays as it was; with one, memory holds the same 0 or 1 as
    // the file.
    EXPECT_EQ(LQM::ps.ShowHelpAtStart(), c.written ? (box ? 1 : 0) : c.stored);
  }
}

// Closing keeps the placement in memory; every opening puts the window back there, also one
// that is already open, and without a stored placement the window only comes to the front.
TEST_F(HelpWindowTest, PlacementStoredAtCloseAndAppliedByEveryOpening) {
  LQM::showhelpwindow();
  HelpWindow* w = HelpWindow::Instance();
  // Left, top, width and height, both sizes above the 900 by 700 minimum so that they are taken
  // unchanged.
  w->setBounds(120, 130, 1000, 760);
  pf::test::processEvents();
  EXPECT_EQ(w->width(), 1000);
  pf::test::pressKey(*w, "Escape");  // Close is also the cancel button
  pf::test::processEvents();
  ASSERT_EQ(pf::existing<HelpWindow>(), nullptr);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::HelpWindow), (lq::Placement{120, 130, 1000, 760}));
  // The box was not touched, so the new placement alone causes no write; it stays in memory for
  // the next opening.
  EXPECT_FALSE(prefsFile().has_value());

  LQM::showhelpwindow();
  w = HelpWindow::Instance();
  EXPECT_EQ(LQM::placementof(*w), (lq::Placement{120, 130, 1000, 760}));
  // Moved away while open, so that the next call has something to put back.
  w->setBounds(300, 310, 950, 720);
  LQM::showhelpwindow();
  // The open window is used again, not replaced by a second one.
  EXPECT_EQ(HelpWindow::Instance(), w);
  EXPECT_EQ(LQM::placementof(*w), (lq::Placement{120, 130, 1000, 760}));

  // An empty placement counts as none stored. The window is then moved once more, and this time
  // the position must survive the call.
  LQM::ps.setPlacement(lq::PrefWindow::HelpWindow, {});
  w->setBounds(300, 310, 950, 720);
  LQM::showhelpwindow();
  EXPECT_EQ(LQM::placementof(*w), (lq::Placement{300, 310, 950, 720}));
  EXPECT_EQ(pf::Window::frontMost(), w);
}

// Each topic's text opens with its own caption, so the first line shows which topic a row picked.
TEST_F(HelpWindowTest, EveryRowShowsItsTopicFromItsFirstLine) {
  // In list order: the index serves as the row in the list, the topic number and the expected
  // first line, so a topic inserted in the list needs its caption at the same place here.
  const char* rows[] = {"About LeafQuill Pro",
                        "Accounts - Add, Delete, Modify, etc.",
                        "Accounts - I need more accounts!",
                        "Backup Your Data",
                        "Bar Charts",
                        "Bottom Line Reports",
                        "Budgets",
                        "Changing Months",
                        "Checkmarks",
                        "Check Printer",
                        "Colors",
                        "Company Name and Tax Info",
                        "Deductible vs Non-Deductible",
                        "Export and Import",
                        "Family Use of LeafQuill Pro",
                        "Find and Find Again",
                        "Fiscal Years",
                        "Fonts",
                        "Invoice Company Info",
                        "Invoice Printer",
                        "Invoice Shadings",
                        "Mileage",
                        "New - Create a New Set of Books",
                        "Paper Books - Print Interim Forms",
                        "Preferences Dialog",
                        "Recurring Transactions",
                        "Reports and Transactions Search",
                        "Sort Monthly Items",
                        "Taxes",
                        "Tutorial on LeafQuill Pro",
                        "Update to LeafQuill Pro v8"};
  LQM::showhelpwindow();
  HelpWindow* w = HelpWindow::Instance();
  // Asserted because the loop below uses the same index for both.
  ASSERT_EQ(w->CategoryList->listCount(), static_cast<int>(std::size(rows)));
  pf::test::activate(*w);
  for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
    SCOPED_TRACE(rows[r]);
    EXPECT_EQ(w->CategoryList->cell(r, 0), rows[r]);
    // Scrolled down in the previous topic, the next one still starts at its first line.
    w->TextArea1->setFocus();
    for (int i = 0; i < 6; ++i) pf::test::pressKey(*w, "PageDown");
    // At row 1 the text on view is still the topic of row 0, which is long enough to scroll. This
    // proves that the key presses work; other topics may fit without scrolling.
    if (r == 1) {
      EXPECT_GT(w->TextArea1->scrollPosition(), 0);
    }
    w->CategoryList->setListIndex(r);
    const std::string text = w->TextArea1->text();
    // The text area holds line breaks as "\n", so the part before the first one is the topic's
    // opening line.
    EXPECT_EQ(text.substr(0, text.find('\n')), rows[r]);
    EXPECT_EQ(text, shown(HelpWindow::topicText(r)));
    EXPECT_EQ(w->TextArea1->scrollPosition(), 0);
  }
  // No row selected: the text stays, back at its top.
  const std::string last = w->TextArea1->text();
  w->TextArea1->setFocus();
  for (int i = 0; i < 6; ++i) pf::test::pressKey(*w, "PageDown");
  // If the text had not scrolled, finding it at the top afterwards would prove nothing.
  ASSERT_GT(w->TextArea1->scrollPosition(), 0);
  w->CategoryList->setListIndex(-1);
  EXPECT_EQ(w->TextArea1->text(), last);
  EXPECT_EQ(w->TextArea1->scrollPosition(), 0);
}

// A size below the layout is raised to 900 by 700, and a larger one is shared out among the
// controls according to how each is anchored.
TEST_F(HelpWindowTest, GrowsButNeverShrinksBelowItsLayout) {
  LQM::showhelpwindow();
  HelpWindow* w = HelpWindow::Instance();
  w->setBounds(50, 50, 600, 400);
  EXPECT_EQ(w->width(), 900);
  EXPECT_EQ(w->height(), 700);

  w->setBounds(50, 50, 1100, 900);  // 200 wider, 200 taller
  pf::test::processEvents();
  // The button keeps 20 from the right and bottom edges: 1000 + 80 = 1080 of 1100, and 860 + 20 =
  // 880 of 900. The text area and the list take up the extra height, both ending at 848, 12 above
  // the bottom row. The canvas keeps its place and size.
  const struct {
    pf::Control* control;
    int left, top, width, height;
  } expected[] = {
      {w->PushButton1, 1000, 860, 80, 20},  {w->TextArea1, 288, 14, 792, 834},   {w->Canvas1, 20, 14, 256, 109},
      {w->CategoryList, 20, 135, 256, 713}, {w->HelpCheckbox, 20, 860, 336, 20}, {w->VersionText, 368, 860, 420, 20},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(e.control->left(), e.left);
    EXPECT_EQ(e.control->top(), e.top);
    EXPECT_EQ(e.control->width(), e.width);
    EXPECT_EQ(e.control->height(), e.height);
  }
}

// Calls the paint handler directly with a recorder the size of the canvas, so the drawing is
// compared as text instead of pixels.
TEST_F(HelpWindowTest, PictureCentredInItsCanvas) {
  LQM::showhelpwindow();
  HelpWindow* w = HelpWindow::Instance();
  const pf::Picture pic = lqphelpwindow();
  ASSERT_FALSE(pic.isNull());
  pf::RecordingGraphics g(256, 109);
  w->Canvas1_Paint(g);
  // Whole-number halves, as in the handler: a picture 101 wide would start at (256 - 101) / 2 =
  // 77.
  const std::string at = std::to_string(pic.width()) + "x" + std::to_string(pic.height()) + " at " +
                         std::to_string((256 - pic.width()) / 2) + "," + std::to_string((109 - pic.height()) / 2);
  // Comparing the full list also shows that nothing besides the picture is drawn.
  EXPECT_EQ(g.lines(), std::vector<std::string>{"picture " + at});
}

TEST_F(HelpWindowTest, FocusWalksFromCloseToTextListAndBox) {
  LQM::showhelpwindow();
  HelpWindow* w = HelpWindow::Instance();
  pf::test::activate(*w);
  // Sets a known start; four Tab presses then go round once and end on the button again.
  w->PushButton1->setFocus();
  pf::Control* order[] = {w->TextArea1, w->CategoryList, w->HelpCheckbox, w->PushButton1};
  for (pf::Control* next : order) {
    pf::test::pressKey(*w, "Tab");
    // The position in the message tells which control failed to get the focus.
    EXPECT_TRUE(next->hasFocus()) << "at " << next->left() << "," << next->top();
  }
}

}  // namespace
