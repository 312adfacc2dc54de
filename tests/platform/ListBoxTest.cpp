#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Graphics.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/System.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "platform/Window.h"

namespace {

using pf::ListBox;
using Cell = std::pair<int, int>;
using pf::test::Rect;

// --- column widths ---------------------------------------------------------------------------

struct WidthCase {
  const char* layout;
  int columns;
  int total;
  std::vector<int> expected;
};

TEST(ColumnWidths, SharesTheWidthAsTheTextAsks) {
  const WidthCase cases[] = {
      {"5%,65%,10%,10%,10%", 5, 940, {47, 611, 94, 94, 94}},
      {"5%,65%,*", 3, 1000, {50, 650, 300}},
      {"", 1, 300, {300}},
      {"", 3, 300, {100, 100, 100}},        // no text: equal shares
      {"40,*,2*", 3, 340, {40, 100, 200}},  // stars by weight
      {"50,60", 3, 200, {50, 60, 90}},      // a column left out takes the rest
      {"5%,*,*", 3, 101, {5, 48, 48}},      // rounding leftover to the last star
      {"5%,*,*", 3, 102, {5, 48, 49}},
      {" 25 % , * ", 2, 200, {50, 150}},   // blanks around the parts
      {"abc,-5,%", 3, 90, {30, 30, 30}},   // nonsense counts as a star
      {"80%,40%,*", 3, 100, {80, 40, 0}},  // asking for too much: cut by the edge, never negative
      {"10,20,30,40", 2, 100, {10, 20}},   // extra parts ignored
      {"1*,0*", 2, 100, {100, 0}},
      {"100", 1, 0, {100}},  // pixels stay pixels on an empty list
  };
  for (const auto& c : cases)
    EXPECT_EQ(pf::computeColumnWidths(c.layout, c.columns, c.total), c.expected)
        << '"' << c.layout << "\" in " << c.total;
}

// --- a window with a list --------------------------------------------------------------------

class ListWindow : public pf::Window {
 public:
  ListWindow() {
    setBounds(80, 80, 640, 420);
    list = make<ListBox>(10, 10, 600, 300);
    list->setBorder(false);
    list->setScrollBarVertical(ListBox::ScrollBar::Never);
    button = make<pf::PushButton>("OK", 10, 380, 80, 20);
  }
  ListBox* list;
  pf::PushButton* button;
  std::vector<std::string> keys;
  bool takeKeys = false;

 protected:
  bool Event_KeyDown(const std::string& key) override {
    keys.push_back(key);
    return takeKeys;
  }
};

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::test::reset();  // no key state or scripted answer of an earlier test
    w = pf::instance<ListWindow>();
    list = w->list;
  }
  void TearDown() override { w->close(); }

  void show() {
    w->show();
    pf::test::activate(*w);
  }
  void fill(int rows, int columns = 1) {
    list->setColumnCount(columns);
    for (int r = 0; r < rows; ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < columns; ++c) cells.push_back("r" + std::to_string(r) + "c" + std::to_string(c));
      list->addRow(cells);
    }
  }
  Rect cellRect(int row, int col) const { return pf::test::cellRect(*list, row, col); }
  // A click dx pixels right of the cell's left edge, half-way down it.
  void click(int row, int col, const std::string& mods = {}, int dx = 30) {
    const Rect r = cellRect(row, col);
    pf::test::clickAt(*list, r.left + dx, r.centerY(), mods);
  }
  // The selected text of the open cell editor; nullopt while none is shown.
  std::optional<std::string> editorSelection() const { return pf::test::editorSelection(*list); }
  // Counts a list's events and remembers the cells they named.
  void record() {
    list->Change = [this] { ++changes; };
    list->DoubleClick = [this] { ++doubleClicks; };
    list->CellAction = [this](int r, int c) { actions.push_back({r, c}); };
    list->CellTextChange = [this](int r, int c) { textChanges.push_back({r, c}); };
  }

  ListWindow* w = nullptr;
  ListBox* list = nullptr;
  int changes = 0;
  int doubleClicks = 0;
  std::vector<Cell> actions;
  std::vector<Cell> textChanges;
};

TEST_F(ListBoxTest, ColumnsFollowTheirWidthTextAndTheListWidth) {
  show();
  list->setColumnCount(5);
  list->setColumnWidths("5%,65%,10%,10%,10%");
  std::vector<int> got;
  for (int c = 0; c < 5; ++c) got.push_back(list->columnWidth(c));
  EXPECT_EQ(got, (std::vector<int>{30, 390, 60, 60, 60}));
  list->setWidth(940);
  pf::test::processEvents();
  got.clear();
  for (int c = 0; c < 5; ++c) got.push_back(list->columnWidth(c));
  EXPECT_EQ(got, (std::vector<int>{47, 611, 94, 94, 94}));
}

TEST_F(ListBoxTest, HeadingTextForAllColumnsAtOnceOrOne) {
  list->setColumnCount(3);
  list->setHeading(-1, "Day\tDestination\tBusiness");
  EXPECT_EQ(list->heading(1), "Destination");
  EXPECT_EQ(list->heading(-1), "Day\tDestination\tBusiness");
  list->setHeading(-1, "Only");  // the columns the text leaves out get an empty heading
  EXPECT_EQ(list->heading(0), "Only");
  EXPECT_EQ(list->heading(2), "");
  list->setHeading(2, "Medical");
  EXPECT_EQ(pf::test::shownHeading(*list, 2), "Medical");
  EXPECT_FALSE(list->hasHeading());
  list->setHasHeading(true);
  EXPECT_TRUE(list->hasHeading());
  list->setHeadingType(-1, 1);
  EXPECT_EQ(list->headingType(2), 1);
}

TEST_F(ListBoxTest, RowsCellsAndTagsStayTogether) {
  fill(3, 2);
  list->setRowTag(1, "7");
  list->setCellTag(1, 1, "tag");
  list->insertRow(0, "new");
  EXPECT_EQ(list->listCount(), 4);
  EXPECT_EQ(list->cell(0, 0), "new");
  EXPECT_EQ(list->cell(0, 1), "");
  EXPECT_EQ(list->rowTag(2), "7");
  EXPECT_EQ(list->cellTag(2, 1), "tag");
  list->removeRow(1);
  EXPECT_EQ(list->rowTag(1), "7");
  EXPECT_EQ(list->cell(1, 1), "r1c1");
  EXPECT_EQ(list->addRow("last"), 3);
  EXPECT_EQ(list->addRow({"a", "b"}), 4);
  EXPECT_EQ(list->cell(4, 1), "b");
  list->insertRow(list->listCount(), "appended");
  EXPECT_EQ(list->cell(5, 0), "appended");
  list->deleteAllRows();
  EXPECT_EQ(list->listCount(), 0);
}

// Many rows at once land as addRow would put them, after the rows there, keeping the selection
// and running no Change.
TEST_F(ListBoxTest, RowsAddedInOneStepAreTheRowsAddedOneByOne) {
  fill(2, 2);
  record();
  list->setListIndex(1);
  changes = 0;
  EXPECT_EQ(list->addRows({"x", "y", "z"}), 2);
  EXPECT_EQ(list->addRows({}), 5);
  ASSERT_EQ(list->listCount(), 5);
  EXPECT_EQ(list->cell(1, 0), "r1c0");
  EXPECT_EQ(list->cell(4, 0), "z");
  EXPECT_EQ(list->cell(4, 1), "");
  EXPECT_FALSE(list->cellCheck(3, 0));
  EXPECT_EQ(list->listIndex(), 1);
  EXPECT_EQ(changes, 0);
  show();
  EXPECT_GT(cellRect(4, 0).top, cellRect(3, 0).top) << "the view lays out the new rows";
}

// Rows replaced in one step leave the list as clearing it and adding them would, from a list
// scrolled both ways with a selected row, check marks, tags and a cell type of its own: fewer,
// as many and more rows than it had.
TEST_F(ListBoxTest, RowsReplacedInOneStepAreTheRowsClearedAndAddedAgain) {
  struct Seen {
    std::vector<std::string> cells;
    std::vector<bool> checks;
    std::vector<std::string> tags;
    int selected, changes, scroll, left;
  };
  list->setColumnCount(2);
  list->setColumnType(0, ListBox::CellType::CheckBox);
  list->setDefaultRowHeight(20);
  list->setScrollBarHorizontal(ListBox::ScrollBar::AsNeeded);
  record();
  show();
  auto seen = [&](int newRows, int newLength, bool oneStep) {
    list->deleteAllRows();
    for (int r = 0; r < 40; ++r) list->addRow({"row " + std::to_string(r) + std::string(120, 'x'), "second"});
    list->setCellCheck(3, 0, true);
    list->setRowTag(4, "tag");
    list->setCellType(5, 0, ListBox::CellType::Normal);
    list->setListIndex(30);
    list->setScrollPosition(20);
    list->setHorizontalScrollPosition(list->horizontalScrollRange());
    pf::test::processEvents();
    changes = 0;
    std::vector<std::string> texts;
    for (int r = 0; r < newRows; ++r) texts.push_back("new " + std::to_string(r) + std::string(newLength, 'y'));
    if (oneStep) {
      list->replaceRows(texts);
    } else {
      list->deleteAllRows();
      list->addRows(texts);
    }
    pf::test::processEvents();
    list->horizontalScrollRange();  // laid out as the screen shows it
    Seen s{{}, {}, {}, list->listIndex(), changes, list->scrollPosition(), 0};
    for (int r = 0; r < list->listCount(); ++r) {
      s.cells.push_back(list->cell(r, 0) + "|" + list->cell(r, 1));
      s.checks.push_back(list->cellCheck(r, 0));
      s.tags.push_back(list->rowTag(r) + "|" + std::to_string(static_cast<int>(list->cellType(r, 0))));
    }
    if (list->listCount() > 0) s.left = cellRect(0, 0).left;
    return s;
  };
  for (int rows : {0, 6, 40, 60})
    for (int length : {0, 60, 150}) {
      SCOPED_TRACE(std::to_string(rows) + " rows of " + std::to_string(length));
      const Seen cleared = seen(rows, length, false), replaced = seen(rows, length, true);
      EXPECT_EQ(replaced.cells, cleared.cells);
      EXPECT_EQ(replaced.checks, cleared.checks);
      EXPECT_EQ(replaced.tags, cleared.tags);
      EXPECT_EQ(replaced.selected, cleared.selected);
      EXPECT_EQ(replaced.changes, cleared.changes);
      EXPECT_EQ(replaced.scroll, cleared.scroll);
      EXPECT_EQ(replaced.left, cleared.left);
      EXPECT_EQ(replaced.changes, 1);
    }
}

TEST_F(ListBoxTest, RowsAndColumnsOutsideTheListThrow) {
  fill(2, 2);
  EXPECT_THROW(list->cell(2, 0), std::out_of_range);
  EXPECT_THROW(list->cell(-1, 0), std::out_of_range);
  EXPECT_THROW(list->setCell(0, 2, "x"), std::out_of_range);
  EXPECT_THROW(list->selected(5), std::out_of_range);
  EXPECT_THROW(list->removeRow(2), std::out_of_range);
  EXPECT_THROW(list->insertRow(3), std::out_of_range);
  EXPECT_THROW(list->setColumnAlignment(4, ListBox::Align::Right), std::out_of_range);
  EXPECT_THROW(list->editCell(0, 5), std::out_of_range);
  EXPECT_EQ(list->listCount(), 2);
}

// The last font set before the list shows is the one it measures by and shows; one set while it
// shows is in place at once.
TEST_F(ListBoxTest, FontNameAndPixelSize) {
  list->setTextFont("Courier");
  list->setTextSize(30);
  list->setTextSize(15);
  const int rowHeight = list->defaultRowHeight();
  show();
  EXPECT_EQ(pf::test::fontOf(*list).family, pf::test::resolvedFamily("Courier"));
  EXPECT_EQ(pf::test::fontOf(*list).pixelSize, 15);
  EXPECT_EQ(pf::test::headingFont(*list).pixelSize, 15);
  EXPECT_EQ(list->defaultRowHeight(), rowHeight);
  list->setTextSize(20);
  EXPECT_EQ(pf::test::fontOf(*list).pixelSize, 20);
  EXPECT_EQ(pf::test::headingFont(*list).pixelSize, 20);
  EXPECT_GT(list->defaultRowHeight(), rowHeight);
  list->setDefaultRowHeight(22);
  EXPECT_EQ(list->defaultRowHeight(), 22);
  list->setTextSize(30);  // a fixed row height stays fixed
  EXPECT_EQ(list->defaultRowHeight(), 22);
}

// A hidden list takes the font last set before anything that depends on it: measuring rows, row
// heights, widths, scrolling, a picture of it, the cell editor.
TEST_F(ListBoxTest, AFontSetWhileHiddenIsInPlaceBeforeItIsUsed) {
  fill(30, 2);
  const std::pair<const char*, std::function<void()>> uses[] = {
      {"adding a row",
       [&] {
         list->addRow({"a", "b"});
       }},
      {"the row height", [&] { (void)list->defaultRowHeight(); }},
      {"the content width", [&] { (void)list->contentWidth(); }},
      {"the sideways range", [&] { (void)list->horizontalScrollRange(); }},
      {"scrolling", [&] { list->setScrollPosition(10); }},
      {"a picture", [&] { (void)pf::test::grab(*list); }},
      {"the cell editor", [&] { list->editCell(0, 1); }},
  };
  int size = 10;
  for (const auto& [use, run] : uses) {
    SCOPED_TRACE(use);
    list->setTextSize(++size);
    run();
    EXPECT_EQ(pf::test::fontOf(*list).pixelSize, size);
    EXPECT_EQ(pf::test::headingFont(*list).pixelSize, size);
  }
}

// --- selection -------------------------------------------------------------------------------

TEST_F(ListBoxTest, ProgramSelectionInSingleModeRunsChangeOncePerChange) {
  fill(5);
  record();
  EXPECT_EQ(list->listIndex(), -1);
  list->setListIndex(2);
  EXPECT_EQ(changes, 1);
  list->setListIndex(2);  // no change, no event
  EXPECT_EQ(changes, 1);
  list->setSelected(4, true);  // single selection: the other row goes
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(list->selected(2));
  EXPECT_EQ(list->listIndex(), 4);
  EXPECT_EQ(list->selCount(), 1);
  list->setSelected(4, false);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(list->listIndex(), -1);
  list->setSelected(1, false);  // nothing to deselect
  EXPECT_EQ(changes, 3);
}

TEST_F(ListBoxTest, MultipleSelectionAndRowRemoval) {
  fill(6);
  list->setSelectionType(ListBox::SelectionType::Multiple);
  record();
  list->setSelected(1, true);
  list->setSelected(3, true);
  list->setSelected(4, true);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(list->selCount(), 3);
  EXPECT_EQ(list->listIndex(), 1);
  list->removeRow(0);  // an unselected row: the selection moves with its rows, no event
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(list->selected(0));
  EXPECT_TRUE(list->selected(2));
  list->removeRow(0);  // a selected row goes: that is a change
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(list->selCount(), 2);
  EXPECT_EQ(list->listIndex(), 1);
  list->setListIndex(3);  // selects that row alone
  EXPECT_EQ(list->selCount(), 1);
  EXPECT_EQ(changes, 5);
  list->deleteAllRows();
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(list->selCount(), 0);
  list->deleteAllRows();  // nothing selected any more
  EXPECT_EQ(changes, 6);
}

TEST_F(ListBoxTest, UserClicksSelectAndMayOrMayNotClearTheSelection) {
  fill(4);
  show();
  record();
  click(1, 0);
  EXPECT_EQ(list->listIndex(), 1);
  EXPECT_EQ(changes, 1);
  click(1, 0, "Cmd");  // the user may clear a single selection...
  EXPECT_EQ(list->listIndex(), -1);
  EXPECT_EQ(changes, 2);

  list->setRequiresSelection(true);  // ...unless the list needs one
  click(2, 0);
  click(2, 0, "Cmd");
  pf::test::clickAt(*list, pf::test::rowArea(*list).left + 30, cellRect(3, 0).bottom() + 40);  // below the rows
  EXPECT_EQ(list->listIndex(), 2);
  list->setListIndex(-1);  // the program still can
  EXPECT_EQ(list->listIndex(), -1);

  list->setRequiresSelection(false);
  list->setSelectionType(ListBox::SelectionType::Multiple);
  click(0, 0);
  click(3, 0, "Cmd");
  EXPECT_EQ(list->selCount(), 2);
}

// A read-only list shows its rows as an enabled list does, but nothing in it answers the user.
TEST_F(ListBoxTest, AReadOnlyListTakesNoFocusNoSelectionAndNoClick) {
  fill(3);
  list->setColumnType(0, ListBox::CellType::CheckBox);
  list->setReadOnly(true);
  show();
  record();
  int clicks = 0;
  list->CellClick = [&](int, int, int, int) { return ++clicks, false; };
  EXPECT_TRUE(list->enabled());
  EXPECT_FALSE(pf::test::reachedByTab(*list));
  click(1, 0, {}, 120);
  const Rect box = pf::test::checkBoxRect(*list, 0, 0);
  pf::test::clickAt(*list, (box.left + box.right()) / 2, box.centerY());
  pf::test::doubleClickAt(*list, pf::test::rowArea(*list).left + 120, cellRect(2, 0).centerY());
  EXPECT_EQ(list->listIndex(), -1);
  EXPECT_FALSE(list->cellCheck(0, 0));
  EXPECT_FALSE(list->hasFocus());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(changes + doubleClicks, 0);
  EXPECT_TRUE(actions.empty());
  list->setCell(1, 0, "changed");  // the program still fills it
  EXPECT_EQ(list->cell(1, 0), "changed");

  list->setReadOnly(false);
  click(1, 0, {}, 120);
  EXPECT_EQ(list->listIndex(), 1);
  EXPECT_TRUE(pf::test::reachedByTab(*list));
}

// --- keys ------------------------------------------------------------------------------------

TEST_F(ListBoxTest, KeysGoToTheWindowFirstAndNeverSearchTheRows) {
  list->addRow("apple");
  list->addRow("dog");
  list->addRow("duck");
  list->setListIndex(0);
  record();
  pf::test::pressKey(*list, "d");
  pf::test::pressKey(*list, "Left");
  EXPECT_EQ(w->keys, (std::vector<std::string>{"d", "\x1c"}));
  EXPECT_EQ(list->listIndex(), 0);    // no type-ahead to "dog"
  pf::test::pressKey(*list, "Down");  // the window leaves it: the list moves
  EXPECT_EQ(list->listIndex(), 1);
  EXPECT_EQ(changes, 1);
  w->takeKeys = true;  // the window takes it: the list stays
  pf::test::pressKey(*list, "Down");
  EXPECT_EQ(list->listIndex(), 1);
  EXPECT_EQ(w->keys.back(), "\x1f");
}

TEST_F(ListBoxTest, ReturnInTheListReachesTheDefaultButton) {
  fill(2);
  int pushed = 0;
  w->button->Action = [&] { ++pushed; };
  w->setDefaultButton(w->button);
  pf::test::pressKey(*list, "Return");
  EXPECT_EQ(pushed, 1);
  EXPECT_TRUE(w->keys.empty());
}

// --- check boxes -----------------------------------------------------------------------------

TEST_F(ListBoxTest, CheckBoxClicksRunCellActionProgramChangesDoNot) {
  fill(3);
  list->setColumnType(0, ListBox::CellType::CheckBox);
  show();
  record();
  list->setCellCheck(1, 0, true);
  EXPECT_TRUE(list->cellCheck(1, 0));
  EXPECT_TRUE(actions.empty());

  const Rect box = pf::test::checkBoxRect(*list, 0, 0);
  const int boxX = (box.left + box.right()) / 2, boxY = box.centerY();
  pf::test::clickAt(*list, boxX, boxY);
  EXPECT_TRUE(list->cellCheck(0, 0));
  EXPECT_EQ(actions, (std::vector<Cell>{{0, 0}}));
  pf::test::clickAt(*list, boxX, boxY);
  EXPECT_FALSE(list->cellCheck(0, 0));
  EXPECT_EQ(actions.size(), 2u);

  click(2, 0, {}, 120);  // on the text: selects, leaves the box alone
  EXPECT_FALSE(list->cellCheck(2, 0));
  EXPECT_EQ(actions.size(), 2u);
  EXPECT_EQ(list->listIndex(), 2);

  pf::test::doubleClickAt(*list, pf::test::rowArea(*list).left + 120, cellRect(2, 0).centerY());
  EXPECT_EQ(doubleClicks, 1);
  pf::test::doubleClickAt(*list, boxX, boxY);  // on a box: no double-click
  EXPECT_EQ(doubleClicks, 1);
}

// Space does for the selected row's box what a click on it does. Without a selected row, or in a
// list without boxes, it is a key like any other and goes to the window.
TEST_F(ListBoxTest, SpaceTicksTheSelectedRowsBoxAsAClickDoes) {
  fill(3, 2);
  list->setColumnType(1, ListBox::CellType::CheckBox);
  show();
  list->setFocus();
  record();
  pf::test::pressKey(*list, " ");
  EXPECT_EQ(w->keys, std::vector<std::string>{" "}) << "no row selected";
  list->setListIndex(1);
  pf::test::pressKey(*list, " ");
  EXPECT_TRUE(list->cellCheck(1, 1));
  EXPECT_EQ(actions, (std::vector<Cell>{{1, 1}}));
  pf::test::pressKey(*list, "Shift+ ");
  EXPECT_FALSE(list->cellCheck(1, 1));
  EXPECT_EQ(actions, (std::vector<Cell>{{1, 1}, {1, 1}}));
  pf::test::holdKey(" ", true, true);  // a Space held down: its repeats leave the box alone
  EXPECT_FALSE(list->cellCheck(1, 1));
  EXPECT_FALSE(list->cellCheck(1, 0));
  EXPECT_EQ(list->listIndex(), 1);
  EXPECT_EQ(w->keys, std::vector<std::string>{" "}) << "the window never saw those";

  list->setColumnType(1, ListBox::CellType::Normal);
  pf::test::pressKey(*list, " ");
  EXPECT_EQ(w->keys, (std::vector<std::string>{" ", " "})) << "no box in the row";
  EXPECT_EQ(actions.size(), 2u);
}

// --- editing ---------------------------------------------------------------------------------

// A day list like the mileage log's: a fixed day column and four editable ones.
class EditTest : public ListBoxTest {
 protected:
  void SetUp() override {
    ListBoxTest::SetUp();
    fill(3, 5);
    list->setColumnWidths("5%,65%,10%,10%,10%");
    for (int c = 1; c < 5; ++c) list->setColumnType(c, ListBox::CellType::Editable);
    show();
    record();
    list->CellKeyDown = [this](int r, int c, const std::string& key) {
      keys.push_back(key);
      if (key == "\t" && c > 0) {  // Tab walks the editable cells, wrapping round
        bool back = pf::shiftKey();
        int i = (r * 4 + (c - 1) + (back ? -1 : 1) + 12) % 12;
        list->editCell(i / 4, i % 4 + 1);
        return true;
      }
      return c >= 2 && !(key.size() == 1 && key[0] >= '0' && key[0] <= '9') && key[0] >= ' ';  // digits only
    };
  }
  std::pair<int, int> editing() const { return list->editingCell(); }
  std::vector<std::string> keys;
};

TEST_F(EditTest, TypingIntoACellFromCodeThenReturn) {
  list->editCell(0, 1);
  ASSERT_EQ(editing(), Cell(0, 1));
  ASSERT_TRUE(editorSelection().has_value());
  EXPECT_EQ(*editorSelection(), "r0c1");  // the text is selected, so typing replaces it
  pf::test::typeText(*list, "Home");
  EXPECT_EQ(list->cell(0, 1), "Home");  // the cell reads what stands in the editor
  EXPECT_EQ(textChanges.size(), 4u);
  EXPECT_EQ(keys, (std::vector<std::string>{"H", "o", "m", "e"}));
  EXPECT_TRUE(actions.empty());
  pf::test::pressKey(*list, "Return");
  EXPECT_EQ(editing(), Cell(-1, -1));
  EXPECT_EQ(actions, (std::vector<Cell>{{0, 1}}));
  EXPECT_EQ(list->cell(0, 1), "Home");
}

TEST_F(EditTest, ConsumedKeysNeverReachTheCell) {
  list->editCell(1, 2);
  pf::test::typeText(*list, "1a2-3");
  EXPECT_EQ(list->cell(1, 2), "123");
  pf::test::pressKey(*list, "Backspace");  // control keys pass
  EXPECT_EQ(list->cell(1, 2), "12");
}

TEST_F(EditTest, EscapeDropsTheEditWithoutCellAction) {
  list->editCell(0, 1);
  pf::test::typeText(*list, "xyz");
  pf::test::pressKey(*list, "Escape");
  EXPECT_EQ(editing(), Cell(-1, -1));
  EXPECT_EQ(list->cell(0, 1), "r0c1");
  EXPECT_TRUE(actions.empty());
  EXPECT_TRUE(w->keys.empty());  // nor does Escape reach the window
}

TEST_F(EditTest, TabAndShiftTabWalkTheCellsAndEndEachEdit) {
  list->editCell(0, 4);
  pf::test::pressKey(*list, "Tab");
  EXPECT_EQ(editing(), Cell(1, 1));
  EXPECT_EQ(actions, (std::vector<Cell>{{0, 4}}));
  pf::test::pressKey(*list, "Shift+Tab");
  EXPECT_EQ(editing(), Cell(0, 4));
  list->editCell(2, 4);
  pf::test::pressKey(*list, "Tab");  // from the last cell round to the first
  EXPECT_EQ(editing(), Cell(0, 1));
  pf::test::pressKey(*list, "Shift+Tab");
  EXPECT_EQ(editing(), Cell(2, 4));
  EXPECT_EQ(keys, (std::vector<std::string>{"\t", "\t", "\t", "\t"}));  // Shift-Tab is Tab with Shift
}

TEST_F(EditTest, TabNobodyConsumesMovesNothing) {
  list->editCell(1, 0);  // the day column: the handler leaves Tab alone
  pf::test::pressKey(*list, "Tab");
  EXPECT_EQ(editing(), Cell(1, 0));
  EXPECT_TRUE(actions.empty());
}

TEST_F(EditTest, CellActionMayReopenTheCellItChecks) {
  list->CellAction = [this](int r, int c) {
    actions.push_back({r, c});
    if (std::atoi(list->cell(r, c).c_str()) > 9999) list->editCell(r, c);
  };
  list->CellKeyDown = nullptr;
  list->editCell(0, 2);
  pf::test::typeText(*list, "12345");
  pf::test::pressKey(*list, "Return");
  EXPECT_EQ(actions.size(), 1u);
  EXPECT_EQ(editing(), Cell(0, 2));  // open again for the fix
  pf::test::typeText(*list, "12");
  list->editCell(1, 2);  // moving on ends the fixed edit, which passes
  EXPECT_EQ(actions.size(), 2u);
  EXPECT_EQ(editing(), Cell(1, 2));
  EXPECT_EQ(list->cell(0, 2), "12");
}

TEST_F(EditTest, FocusLeavingEndsTheEditAsTheUsers) {
  list->editCell(2, 1);
  pf::test::typeText(*list, "Zoo");
  pf::test::deactivate();  // another program in front for a while: the edit stays
  EXPECT_EQ(editing(), Cell(2, 1));
  EXPECT_TRUE(actions.empty());
  pf::test::activate(*w);
  w->button->setFocus();
  pf::test::processEvents();
  EXPECT_EQ(editing(), Cell(-1, -1));
  EXPECT_EQ(actions, (std::vector<Cell>{{2, 1}}));
  EXPECT_EQ(list->cell(2, 1), "Zoo");
}

TEST_F(EditTest, ProgramChangesRaiseNoCellEvents) {
  list->setCell(0, 1, "set by code");
  list->setCellCheck(0, 0, true);
  list->editCell(1, 3);
  list->deleteAllRows();  // closes the open edit without ending it as the user's
  EXPECT_EQ(editing(), Cell(-1, -1));
  EXPECT_TRUE(actions.empty());
  EXPECT_TRUE(textChanges.empty());
}

TEST_F(EditTest, ClicksOpenEditableCellsOrWhatCellClickAsks) {
  click(1, 2, {}, 5);
  EXPECT_EQ(editing(), Cell(1, 2));
  // The day column opens only when the window's CellClick makes it editable, as the mileage log does.
  list->CellClick = [this](int r, int c, int x, int y) {
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    list->setCellType(r, c, ListBox::CellType::Editable);
    list->editCell(r, c);
    return false;
  };
  click(2, 0, {}, 5);
  EXPECT_EQ(editing(), Cell(2, 0));
  EXPECT_EQ(actions, (std::vector<Cell>{{1, 2}}));  // the first edit ended as the user's
  int selectedBefore = list->listIndex();
  list->CellClick = [](int, int, int, int) { return true; };  // taken: the list opens and selects nothing
  click(0, 3, {}, 5);
  EXPECT_EQ(editing(), Cell(-1, -1));  // though the click, taking the focus, ended the edit
  EXPECT_EQ(actions.back(), Cell(2, 0));
  EXPECT_EQ(list->listIndex(), selectedBefore);
}

// --- widths ----------------------------------------------------------------------------------

// A list needs the width of the row that measures widest, whatever the texts' lengths in
// characters say: the widest of the lists holding one of the rows alone. Rows here are shorter but
// wider, where a glyph from another font, a ligature, a tab, combining marks or kerning changes the
// width, and texts of scripts that join or reorder.
TEST_F(ListBoxTest, ContentWidthIsTheWidestRowsWhateverItsLength) {
  struct Case {
    const char* font;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"Courier", {"12 Office   100.00", "12 Caf\u00e9     100.00", "12 \u221e\u2248\u2122\u25ca   100.00"}},
      {"Courier", {"aaaaaaaaaaa", "\u2100\u2100\u2100\u2100\u2100\u2100\u2100\u2100\u2100\u2100"}},
      {"Courier", {"e\u0301e\u0301e\u0301e\u0301", "abcd", "a\tb", "\ufb01\ufb01"}},
      {"Courier",
       {"abcdefghijk", "abcd\u27f9\u27f9\u27f9\u27f9\u27f9", "abcdefg\u27f9", "\u27f9bcdefgh", "abc\x7f",
        "\x1fwxyzwxy"}},
      {"Helvetica", {"iiiiiiiiiiiiiiiiiiii", "WWWWWW", "AVAVAVAV", "ffi ffl fi"}},
      {"System",
       {"Lorem ipsum", "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd",
        "\u0645\u0631\u062d\u0628\u0627 \u0628\u0643", "\u0928\u092e\u0938\u094d\u0924\u0947"}},
  };
  list->setScrollBarHorizontal(ListBox::ScrollBar::AsNeeded);
  for (const Case& c : cases)
    for (double size : {12.0, 15.0, 23.0}) {
      SCOPED_TRACE(std::string(c.font) + " " + std::to_string(size));
      list->setTextFont(c.font);
      list->setTextSize(size);
      int widest = 0;
      for (const std::string& text : c.rows) {
        list->deleteAllRows();
        list->addRow(text);
        widest = std::max(widest, list->contentWidth());
      }
      // Every order of the rows: the widest first, last, and among the others.
      for (std::size_t at = 0; at < c.rows.size(); ++at) {
        // Measured in a font new to the list, so no row measured before has made it drop its bounds.
        list->setTextSize(size + 1);
        (void)list->defaultRowHeight();
        list->setTextSize(size);
        list->deleteAllRows();
        std::vector<std::string> rows = c.rows;
        std::rotate(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(at), rows.end());
        list->addRows(rows);
        EXPECT_EQ(list->contentWidth(), widest) << "rows from " << at;
      }
    }
}

// Widths measured in one font are measured again in the next.
TEST_F(ListBoxTest, ContentWidthFollowsTheFont) {
  list->setScrollBarHorizontal(ListBox::ScrollBar::AsNeeded);
  list->setTextFont("Courier");
  list->setTextSize(12);
  list->addRows({"Office supplies   100.00", "Rent   900.00"});
  const int small = list->contentWidth();
  list->setTextSize(24);
  const int large = list->contentWidth();
  EXPECT_GT(large, small);
  list->deleteAllRows();
  list->addRows({"Office supplies   100.00", "Rent   900.00"});
  EXPECT_EQ(list->contentWidth(), large);
}

// --- scrolling -------------------------------------------------------------------------------

TEST_F(ListBoxTest, ScrollPositionIsTheFirstVisibleRowAsFarAsTheListScrolls) {
  list->setDefaultRowHeight(20);  // 300 pixels: 15 rows in view
  fill(100);
  list->setScrollPosition(40);  // set while hidden, kept until the list shows
  show();
  EXPECT_EQ(list->scrollPosition(), 40);
  const Rect rows = pf::test::rowArea(*list);
  EXPECT_EQ(pf::test::rowAt(*list, rows.top), 40);
  list->setScrollPosition(99);
  EXPECT_EQ(list->scrollPosition(), 85);
  EXPECT_EQ(pf::test::rowAt(*list, rows.bottom()), 99);
  list->setScrollPosition(0);
  EXPECT_EQ(list->scrollPosition(), 0);
  list->setListIndex(14);  // the user's arrow keys keep the selected row in view
  pf::test::pressKey(*list, "Down");
  EXPECT_EQ(list->listIndex(), 15);
  EXPECT_EQ(list->scrollPosition(), 1);
  for (int r = 100; r < 1000; ++r) list->addRow("row " + std::to_string(r));
  list->setScrollPosition(999);  // at once after the rows were added
  EXPECT_EQ(list->scrollPosition(), 985);
}

// A row the program selects comes into view, the list moving up or down no further than that
// takes, and not at all for a row in view; sideways it stays where the user put it.
TEST_F(ListBoxTest, ARowSelectedByCodeIsScrolledIntoView) {
  list->setDefaultRowHeight(20);
  for (int r = 0; r < 100; ++r) list->addRow("row " + std::to_string(r) + std::string(120, 'x'));
  show();
  const int shown = pf::test::rowArea(*list).height / 20;  // whole rows in view, under the sideways bar
  ASSERT_GT(list->horizontalScrollRange(), 0);
  const struct {
    const char* what;
    int from;
    std::function<void()> select;
    int first;  // the first row in view afterwards
  } cases[] = {
      {"a row in view", 40, [&] { list->setListIndex(45); }, 40},
      {"the last row in view", 40, [&] { list->setListIndex(40 + shown - 1); }, 40},
      {"a row below: it becomes the last in view", 0, [&] { list->setListIndex(50); }, 50 - shown + 1},
      {"a row above: it becomes the first", 40, [&] { list->setListIndex(20); }, 20},
      {"the last row", 0, [&] { list->setListIndex(99); }, 100 - shown},
      {"a row selected already", 0, [&] { list->setListIndex(70); }, 70 - shown + 1},
      {"a row added to the selection", 0, [&] { list->setSelected(60, true); }, 60 - shown + 1},
      {"a row scrolled to alone", 60, [&] { list->scrollToRow(10); }, 10},
      {"no row", 40, [&] { list->setListIndex(-1); }, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    list->setListIndex(70);
    list->setScrollPosition(c.from);
    list->setHorizontalScrollPosition(list->horizontalScrollRange());
    const int left = cellRect(0, 0).left;
    c.select();
    EXPECT_EQ(list->scrollPosition(), c.first);
    EXPECT_EQ(cellRect(0, 0).left, left) << "sideways";
  }

  // The user's click or arrow key on a row wider than the list leaves it where it stands sideways.
  list->setScrollPosition(40);
  const int left = cellRect(0, 0).left;
  ASSERT_LT(left, 0);
  pf::test::clickAt(*list, pf::test::rowArea(*list).left + 30, cellRect(45, 0).centerY());
  pf::test::pressKey(*list, "Down");
  EXPECT_EQ(list->listIndex(), 46);
  EXPECT_EQ(list->scrollPosition(), 40);
  EXPECT_EQ(cellRect(0, 0).left, left);
}

// A list not on screen yet shows the row selected in it as it comes on screen, unless the program
// put the list somewhere after selecting it.
TEST_F(ListBoxTest, ARowSelectedWhileHiddenIsInViewWhenTheListShows) {
  list->setDefaultRowHeight(20);
  fill(100);
  for (const bool scrolledAfter : {false, true}) {
    SCOPED_TRACE(scrolledAfter ? "scrolled to the top after" : "selected last");
    w->hide();
    list->setScrollPosition(0);
    list->setListIndex(70);
    if (scrolledAfter) list->setScrollPosition(0);
    show();
    const Rect rows = pf::test::rowArea(*list);
    const bool inView = pf::test::rowAt(*list, cellRect(70, 0).top) == 70 && cellRect(70, 0).bottom() <= rows.bottom();
    EXPECT_EQ(inView, !scrolledAfter);
    EXPECT_EQ(list->scrollPosition() == 0, scrolledAfter);
  }
}

// --- what it looks like ----------------------------------------------------------------------

TEST_F(ListBoxTest, AFilledListShowsHeadingRowsBoxesAndGrid) {
  list->setTextFont("Courier");
  list->setTextSize(15);
  list->setHasHeading(true);
  list->setHeading(-1, "  DAY COMMENT/DESCRIPTION        AMOUNT");
  list->setColumnType(0, ListBox::CellType::CheckBox);
  list->setGridLines(ListBox::GridLines::Horizontal);
  for (int r = 0; r < 12; ++r) {
    list->addRow(" " + std::to_string(r + 1) + "  Office supplies, row " + std::to_string(r) + "     12.50");
    list->setCellCheck(r, 0, r % 3 == 0);
  }
  list->setListIndex(2);
  show();
  if (const char* dir = std::getenv("LQ_SCREENSHOT_DIR"))
    pf::test::saveScreenshot(*w, std::string(dir) + "/listbox.png");
  // Some dark pixels (text) in the heading and in a row, and the rows are not all one colour.
  const pf::test::Picture img = pf::test::grab(*list);
  auto darkIn = [&](const Rect& r) {
    int n = 0;
    for (int y = r.top; y <= r.bottom(); ++y)
      for (int x = r.left; x <= r.right(); ++x) n += pf::test::greyLevel(img.at(x, y)) < 100;
    return n;
  };
  EXPECT_GT(darkIn(pf::test::headingRect(*list)), 20);
  EXPECT_GT(darkIn(cellRect(4, 0)), 20);
}

// Each kind of grid rules its cells' last pixel row, last pixel column, both or neither, across
// the whole cell and in one colour that is not the row's.
TEST_F(ListBoxTest, GridLinesRuleTheWholeEdgeOfEveryCell) {
  struct Case {
    ListBox::GridLines grid;
    bool bottom, right;
  };
  fill(6);
  list->setDefaultRowHeight(20);
  show();
  for (const Case c : {Case{ListBox::GridLines::None, false, false}, Case{ListBox::GridLines::Horizontal, true, false},
                       Case{ListBox::GridLines::Vertical, false, true}, Case{ListBox::GridLines::Both, true, true}}) {
    list->setGridLines(c.grid);
    const pf::test::Picture img = pf::test::grab(*list);
    const Rect r = cellRect(4, 0);
    const std::uint32_t inside = img.at(r.right() - 3, r.bottom() - 2);
    auto ruled = [&](int x0, int y0, int dx, int dy, int n) {
      const std::uint32_t rule = img.at(x0, y0);
      bool same = rule != inside;
      for (int i = 0; i < n; ++i) same = same && img.at(x0 + dx * i, y0 + dy * i) == rule;
      return same;
    };
    EXPECT_EQ(ruled(r.left, r.bottom(), 1, 0, r.width), c.bottom) << static_cast<int>(c.grid);
    EXPECT_EQ(ruled(r.right(), r.top, 0, 1, r.height - 1), c.right) << static_cast<int>(c.grid);
  }
}

// A list's check boxes are drawn as their state and the palette are now, however often the same
// box was drawn before: ticked and not, under the light and the dark palettes and back, each box
// like the others of its kind, and a tick the program sets shows at once.
TEST_F(ListBoxTest, ListCheckBoxesFollowTheirStateAndThePalette) {
  fill(4);
  list->setColumnType(0, ListBox::CellType::CheckBox);
  list->setCellCheck(0, 0, true);
  list->setCellCheck(2, 0, true);
  show();
  using Box = std::vector<std::uint32_t>;
  auto boxes = [this] {
    const pf::test::Picture img = pf::test::grab(*list);
    std::vector<Box> out;
    for (int row = 0; row < 4; ++row) {
      const Rect r = pf::test::checkBoxRect(*list, row, 0);
      Box& b = out.emplace_back();
      for (int y = r.top; y <= r.bottom(); ++y)
        for (int x = r.left; x <= r.right(); ++x) b.push_back(img.at(x, y));
    }
    return out;
  };
  const std::optional<pf::test::Palette> palettes[] = {
      std::nullopt, pf::test::Palette{0x202326, 0xFCFCFC, 0x141618, 0xFCFCFC},  // Breeze Dark
      pf::test::Palette{0x222020, 0xFFFFFF, 0x3D3D3D, 0xFFFFFF}};               // "darker"
  std::vector<std::vector<Box>> seen;
  for (const auto& palette : palettes) {
    SCOPED_TRACE(seen.size());
    pf::test::setPalette(palette);
    pf::test::processEvents();
    const std::vector<Box> now = boxes();
    EXPECT_NE(now[0], now[1]) << "a ticked box looks like an empty one";
    EXPECT_EQ(now[0], now[2]);
    EXPECT_EQ(now[1], now[3]);
    for (const std::vector<Box>& before : seen) EXPECT_NE(now[1], before[1]) << "a box drawn for another palette";
    seen.push_back(now);
  }
  pf::test::setPalette(std::nullopt);
  pf::test::processEvents();
  EXPECT_EQ(boxes(), seen.front());
  list->setCellCheck(1, 0, true);
  pf::test::processEvents();
  EXPECT_EQ(boxes()[1], seen.front()[0]);
}

// A list that fits its text to its width takes the size its own font needs, whichever lists
// measured other fonts or the same one before it (they share what they learnt of each font): at
// first and when rows come while its text is already drawn smaller.
TEST_F(ListBoxTest, AFittedListTakesTheSizeItsOwnFontNeedsWhateverOtherListsMeasured) {
  // Fitted in the order they were made, as the window shows; wide enough that no font needs to go
  // below the least size, a fifth smaller, where each would stop alike.
  w->setWidth(720);
  std::vector<ListBox*> lists;
  for (const char* font : {"Helvetica", "Courier", "Courier", "Helvetica"}) {
    auto* fits = new ListBox(*w, 10, 10 + 70 * static_cast<int>(lists.size()), 700, 60);
    fits->setTextFont(font);
    fits->setTextSize(15);
    fits->setFitTextToWidth(true);
    fits->addRow(" 1  Office supplies for the quarter, paid by check     1,234.56   12.50   3.10");
    lists.push_back(fits);
  }
  show();
  auto sizes = [&lists] {
    std::vector<double> out;
    for (const ListBox* l : lists) out.push_back(l->shownTextSize());
    return out;
  };
  for (const char* longer :
       {"", " 2  Printer paper, toner and the repair of the office copier    12,345.67   123.45   31.00"}) {
    SCOPED_TRACE(longer);
    if (*longer)
      for (ListBox* l : lists) l->addRow(longer);
    pf::test::processEvents();
    const std::vector<double> now = sizes();
    EXPECT_LT(now[1], 15);
    EXPECT_GT(now[0], now[1]);
    EXPECT_EQ(now[2], now[1]);
    EXPECT_EQ(now[3], now[0]);
  }
}

// A fitted list's rows are drawn no more than a fifth smaller than asked, as every text of a window:
// rows that would need less scroll sideways.
TEST_F(ListBoxTest, AFittedListStopsAFifthSmallerAndScrollsSideways) {
  list->setTextFont("Courier");
  list->setTextSize(15);
  list->setFitTextToWidth(true);
  list->setWidth(300);
  list->addRow(" 1  Office supplies for the quarter, paid by check     1,234.56   12.50   3.10");
  show();
  EXPECT_EQ(list->shownTextSize(), 12);
  EXPECT_GT(list->horizontalScrollRange(), 0);
}

// A list longer and wider than its box comes on screen with its scroll bars in place: the window,
// the rows and both bars are painted once, not laid out again and painted a second time.
TEST_F(ListBoxTest, AFullListComesOnScreenInOnePaint) {
  list->setScrollBarVertical(ListBox::ScrollBar::AsNeeded);
  list->setScrollBarHorizontal(ListBox::ScrollBar::AsNeeded);
  for (int r = 0; r < 200; ++r) list->addRow("row " + std::to_string(r) + std::string(120, 'x'));
  EXPECT_EQ(pf::test::mostPaintsOfAWidgetAtShow(*w), 1);
}

// A window opening beside the list takes the keyboard from the list's window; under a palette that
// draws rows alike either way, the rows are not painted again for it (a start-up opens the help and
// the main window so); under one that draws them otherwise, they are.
TEST_F(ListBoxTest, AListIsPaintedAgainForItsWindowLosingTheKeyboardOnlyWhereThatChangesItsLook) {
  fill(30);
  list->setListIndex(2);
  show();
  struct Case {
    const char* palette;
    std::optional<pf::test::Palette> colours;
    std::optional<std::uint32_t> inactiveHighlight;
    bool paintedAgain;
  };
  const pf::test::Palette breezeDark{0x31363B, 0xFCFCFC, 0x232629, 0xFCFCFC};
  const Case cases[] = {{"the platform's", std::nullopt, std::nullopt, false},
                        {"Breeze Dark", breezeDark, std::nullopt, false},
                        {"a paler selection without the keyboard", breezeDark, 0x1D5E7F, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.palette);
    pf::test::setPalette(c.colours);
    if (c.colours) pf::test::setHighlight(0x3DAEE9, c.inactiveHighlight);
    pf::test::activate(*w);
    pf::test::listPaintsWhile(*list, [] {});  // what the palette and the activation asked for done first
    auto* other = new pf::Window();
    const int paints = pf::test::listPaintsWhile(*list, [other] {
      other->show();
      pf::test::processEvents();
    });
    EXPECT_EQ(paints > 0, c.paintedAgain) << paints;
    other->close();
    pf::test::processEvents();
  }
  pf::test::setPalette(std::nullopt);
}

TEST_F(ListBoxTest, CellBackgroundPaintReplacesTheListsOwnBackground) {
  fill(3);
  list->setDefaultRowHeight(20);
  list->setListIndex(1);
  list->CellBackgroundPaint = [](pf::Graphics& g, int row, int) {
    if (row != 1) return false;
    g.setForeColor(0x00FF00);
    g.fillRect(0, 0, g.width(), g.height());
    return true;
  };
  show();
  const pf::test::Picture img = pf::test::grab(*list);
  auto middleRight = [&](int row) { return img.at(cellRect(row, 0).right() - 2, cellRect(row, 0).centerY()); };
  const std::uint32_t base = middleRight(0);
  EXPECT_EQ(middleRight(1), 0x00FF00u);
  EXPECT_NE(base, 0x00FF00u);
  EXPECT_EQ(middleRight(2), base);
}

}  // namespace
