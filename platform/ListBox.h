#pragma once
// A list box: rows of text cells in one or more columns, with an optional heading, check-box and
// editable cells, single or multiple selection. A row's index is the program's own index of what
// it shows (an entry, a day, a chart row), so the list never reorders its rows: the heading does
// not sort, and there is no type-ahead unless the window asks for it (setTypeToSelect). Keys the
// list does not edit go to the window's KeyDown first; only the keys the window leaves alone move
// the selection (up, down, page, home, end).
// Space is the list's own while the selected row has a check box: it ticks or clears the row's
// first box as a click on it does, CellAction included, and the window does not see it.
//
// Rows and columns count from 0. A row or column outside the list throws std::out_of_range (an
// OutOfBoundsException to the application).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Money.h"
#include "platform/Control.h"
#include "platform/Graphics.h"
#include "platform/ListOwner.h"

namespace pf {

class Graphics;

namespace detail {
class ListView;
class ListModel;
class ListDelegate;
}  // namespace detail

// Pixel widths of `columns` columns sharing `total` pixels, from a width text such as
// "5%,65%,10%,10%,10%", "40,*,2*" or "": a plain number is pixels, "n%" a share of the total,
// "*" and "n*" split what is left by weight; a column the text leaves out, or gives nonsense, is
// "*". Widths never go below 0; columns that ask for more than there is are cut by the list edge.
std::vector<int> computeColumnWidths(const std::string& layout, int columns, int total);

class ListBox : public Control, private detail::ListOwner {
 public:
  using Align = detail::ListAlign;  // Default, Left, Center, Right
  // Default, Normal, CheckBox, Editable: a cell of type Default takes its column's type; a column
  // of type Default is Normal.
  using CellType = detail::ListCellType;
  enum class SelectionType { Single, Multiple };
  using GridLines = detail::ListGridLines;  // None, Horizontal, Vertical, Both
  enum class ScrollBar { AsNeeded, Always, Never };

  ListBox(Window& window, int left = 0, int top = 0, int width = 200, int height = 100);
  ~ListBox() override;

  // Columns.
  int columnCount() const;
  void setColumnCount(int n);  // at least 1
  std::string columnWidths() const { return columnWidths_; }
  void setColumnWidths(const std::string& widths);
  int columnWidth(int col) const;  // in pixels, as laid out now
  Align columnAlignment(int col) const;
  void setColumnAlignment(int col, Align a);
  CellType columnType(int col) const;
  void setColumnType(int col, CellType t);
  // The column's cells go into a text field of a record: what the user types, pastes or composes
  // while editing one is held to what the record keeps, as a text field's record text is
  // (TextField.h), and a change it cannot take is refused whole with the system beep.
  bool columnRecordText(int col) const;
  void setColumnRecordText(int col, bool on);
  // What a cell of the column takes while it is edited, as a text field's length limit (0: none)
  // and mask do (TextField.h): a typed key, a paste or a drop that breaks them is refused whole with
  // the system beep.
  int columnLimit(int col) const;
  void setColumnLimit(int col, int characters);
  std::string columnMask(int col) const;
  void setColumnMask(int col, const std::string& mask);
  // The column's cells hold a figure as the user's locale writes it, judged as a judged figure field
  // judges it (TextField.h): the keypad's decimal key types the locale's decimal separator, a change
  // after which the cell could no longer become one figure (a separator typed apart) is refused with
  // the beep and a note that says why, and a paste is taken as the same characters typed.
  void setColumnFigure(int col, const lq::FigureRules& rules);

  // Heading. Column -1 means every column: its text is the columns' headings joined by tabs.
  bool hasHeading() const;
  void setHasHeading(bool on);
  std::string heading(int col) const;
  void setHeading(int col, const std::string& text);
  // Kept for the windows that set it; the heading never sorts the rows, whatever the type.
  int headingType(int col) const;
  void setHeadingType(int col, int type);

  // Rows. addRow returns the new row's index; the text goes into column 0.
  int listCount() const;
  int addRow(const std::string& text = {});
  int addRow(const std::vector<std::string>& cells);
  int addRow(std::initializer_list<std::string> cells) { return addRow(std::vector<std::string>(cells)); }
  // Appends one row per text (in column 0) in one step, as many addRow calls would; returns the
  // first new row's index. For long lists: the view takes the rows at once.
  int addRows(const std::vector<std::string>& texts);
  // Every row replaced by one row per text (in column 0), as deleteAllRows and then addRows would
  // leave the list, but rows that stay in place are not laid out and painted afresh: for lists
  // rebuilt whole on every change.
  void replaceRows(const std::vector<std::string>& texts);
  void insertRow(int row, const std::string& text = {});  // row may be listCount() (append)
  void removeRow(int row);
  void deleteAllRows();

  // Cells. While a cell is being edited, cell() reports the text as it stands in the editor.
  std::string cell(int row, int col) const;
  void setCell(int row, int col, const std::string& text);
  bool cellCheck(int row, int col) const;
  void setCellCheck(int row, int col, bool on);  // never runs CellAction
  CellType cellType(int row, int col) const;     // as set (Default when never set)
  void setCellType(int row, int col, CellType t);
  std::string cellTag(int row, int col) const;
  void setCellTag(int row, int col, const std::string& tag);
  std::string rowTag(int row) const;
  void setRowTag(int row, const std::string& tag);

  // Opens the cell for editing with its text selected, scrolled into view; an edit already open
  // elsewhere ends first (and runs its CellAction, being the user's edit).
  void editCell(int row, int col);
  // The cell being edited, or {-1, -1}.
  std::pair<int, int> editingCell() const;
  // Shows a short note (as Control::showNote) beside the cell it is about, not beside the whole list.
  void showCellNote(int row, int col, const std::string& text);

  // Selection. Every change of the selected rows, by the user or the program, runs Change. A row
  // the program selects is scrolled into view (scrollToRow), whether or not it was selected before.
  SelectionType selectionType() const { return selectionType_; }
  void setSelectionType(SelectionType t);
  // Once a row is selected, the user cannot leave the list with none (the program still can).
  bool requiresSelection() const final { return requiresSelection_; }
  void setRequiresSelection(bool on) { requiresSelection_ = on; }
  int listIndex() const final;  // the first selected row, -1 when none
  void setListIndex(int row);   // selects that row alone; -1 selects none
  bool selected(int row) const;
  void setSelected(int row, bool on);  // in single selection, selecting a row deselects the other
  int selCount() const final;

  // A list that only shows figures: drawn as an enabled list, in the palette's own text colours,
  // but the keyboard never comes to it (Tab passes it by), no row is selected and nothing in it
  // answers a click.
  bool readOnly() const final { return readOnly_; }
  void setReadOnly(bool on);

  // Type-ahead: a letter or digit typed while the list has the focus selects the next row whose
  // first cell starts with it, or whose name after a leading number does ("042  Office rent" for
  // "o" and for "0"); what is typed within a short while makes one prefix ("of"), and the same
  // letter again goes on to the next row with it. The list keeps those keys: the window's KeyDown
  // does not see them, so a letter the window gives a button to acts only from elsewhere.
  bool typeToSelect() const { return typeToSelect_; }
  void setTypeToSelect(bool on) { typeToSelect_ = on; }

  // The first visible row. Set, it scrolls as far towards that row as the list can.
  int scrollPosition() const;
  void setScrollPosition(int row);
  // Scrolls up or down the least that shows the row whole (a row taller than the list shows from
  // its top); sideways the list stays where it stands. A list not on screen yet does it as it shows,
  // unless the program sets a scroll position after this.
  void scrollToRow(int row);

  // Look.
  std::string textFont() const { return fontName_; }
  void setTextFont(const std::string& name);
  double textSize() const { return fontSize_; }
  void setTextSize(double pixels);  // 0: the font's default size
  GridLines gridLines() const { return grid_; }
  void setGridLines(GridLines g);
  int defaultRowHeight() const;
  void setDefaultRowHeight(int pixels);  // 0 or less: from the font
  void setScrollBarVertical(ScrollBar s);
  // The room across a vertical scroll bar takes from the rows where it may show (0 where it never does).
  int verticalScrollBarRoom() const;
  // AsNeeded (the default) and Always: a column is never narrower than its heading and its widest
  // cell, and the list scrolls sideways to show what is wider than it, so every column can be
  // reached at any font and size. Never: the columns share the list's width, cut at its edge.
  void setScrollBarHorizontal(ScrollBar s);
  // On, the text is drawn at the largest size, up to the one asked for, at which the widest row
  // fits the list's width less its vertical scroll bar, so the last column of a fixed-width listing
  // is in view on a small screen; never more than a fifth below the size asked for, past which the
  // list scrolls sideways. Off (the default), the text keeps the size asked for.
  void setFitTextToWidth(bool on);
  // The size the text is drawn at: the size asked for, or the smaller one fitted to the width.
  double shownTextSize() const;
  // The width the list needs to show its heading and every row whole at the size asked for, with
  // its frame and the room of a vertical scroll bar.
  int contentWidth() const;
  // How far the list scrolls sideways now, in pixels (0 when everything fits), and scrolling it to x.
  int horizontalScrollRange() const;
  void setHorizontalScrollPosition(int x);
  void setBorder(bool on);

  // What a screen reader hears. The list is a table it moves through by row and column, named by
  // the banner above it where the window gives one (its name is then the banner's, as the banner
  // shows it now). A list whose rows are fixed-width lines in column 0 hands the reader those lines
  // cut into the columns given here: each a name and the characters of the line it takes (first,
  // count; a count of 0 runs to the end of the line), cut only as the reader asks for a cell, so
  // filling the list costs nothing more. A check box at the head of such a row is a column of its own.
  struct ReaderColumn {
    std::string name;
    int first = 0;
    int count = 0;
  };
  void setReaderColumns(std::vector<ReaderColumn> columns) { readerColumns_ = std::move(columns); }
  const std::vector<ReaderColumn>& readerColumns() const { return readerColumns_; }
  void setBanner(const Control* banner) { banner_ = banner; }
  const Control* banner() const { return banner_; }

  // Events.
  std::function<void()> Change;
  std::function<void()> DoubleClick;  // on a row, not on a check box
  // A mouse press on a cell, x and y inside the cell; true keeps the list from acting on it.
  std::function<bool(int row, int col, int x, int y)> CellClick;
  // The user ticked or cleared a check box (a click, or Space on the selected row), or ended an
  // edit (Return, Tab handed on, focus leaving); never for cells the program changes, and not for
  // an edit cancelled with Escape.
  std::function<void(int row, int col)> CellAction;
  // The text of the cell being edited changed by typing, pasting or cutting.
  std::function<void(int row, int col)> CellTextChange;
  // A key typed into the cell being edited, as pf::keyText gives it (Shift-Tab is Tab with Shift
  // held), before the cell sees it; true consumes it. Return ends the edit, Escape cancels it, and
  // a Tab that nobody consumes does nothing.
  std::function<bool(int row, int col, const std::string& key)> CellKeyDown;
  // Paints a cell's background; true means it did, and the list draws none (nor the selection).
  std::function<bool(Graphics& g, int row, int col)> CellBackgroundPaint;

 private:
  void checkRow(int row) const;
  void checkCell(int row, int col) const;
  void checkColumn(int col) const;
  CellType effectiveType(int row, int col) const;
  void relayoutColumns() final;
  // The font last asked for, put in place if it is not yet; the list calls it before anything that
  // depends on the font's measures (rows added, which are measured as they come, row heights,
  // widths, the editor, showing, painting).
  void applyFont() const final;
  void fontWanted();
  // The columns' widths from the room and what the rows need, the text fitted first.
  void layOutColumns() const;
  double askedSize() const;  // the size asked for, or the font's default
  // Works the fitted size out again when the list's room, the font asked for or its widest texts
  // changed; true when the size changed.
  bool fitAnew() const;
  // The fitted size worked out again and, when it changed, put in place.
  void fitTextSize() const;
  TextMeter& meterAt(double size) const;  // in the font asked for, shared by every list
  // How much wider the widest texts of the columns are at `size` than in the font applied.
  double widthChangeAt(double size, const std::vector<std::string>& texts) const;
  void fireChange();
  void selectFromCode(int row, int how);  // how: QItemSelectionModel flags
  // The user's side (ListOwner.h).
  bool answersClicks() const final { return static_cast<bool>(CellClick); }
  bool userClicked(int row, int col, int x, int y) final;
  void userChecked(int row, int col) final;
  void userEdited(int row, int col) final;
  void userTyped(int row, int col) final;
  bool userKey(int row, int col, const std::string& key) final;
  bool typedToSelect(const std::string& key) final;
  void userDoubleClicked() final;

  // The widget, its rows and its painter belong to Qt, which may delete them after this object.
  detail::ListView* view_;
  detail::ListModel* model_;
  detail::ListDelegate* delegate_;
  std::string columnWidths_;
  std::string fontName_ = "System";
  double fontSize_ = 0;
  bool fitText_ = false;
  mutable double fittedSize_ = 0;  // the size the text is drawn at while fitted; 0: the size asked for
  // What the size was last fitted for: the room, the font and size asked for, and each column's
  // widest text.
  struct FitInputs {
    int room = -1;
    std::string font;
    double size = 0;
    std::vector<std::string> texts;
    bool operator==(const FitInputs&) const = default;
  };
  mutable FitInputs fittedFor_;
  mutable bool fitting_ = false;      // the fit is measuring the rows
  mutable bool settingFont_ = false;  // a font is being passed down the list and its heading
  GridLines grid_ = GridLines::None;
  int rowHeight_ = 0;                // 0: from the font
  mutable bool fontPending_ = true;  // the font asked for is not yet in place
  mutable bool fontApplied_ = false;
  mutable int fontRowHeight_ = 0;  // the height of a row in the font applied
  SelectionType selectionType_ = SelectionType::Single;
  bool requiresSelection_ = false;
  bool readOnly_ = false;
  bool typeToSelect_ = false;
  std::string typed_;             // the prefix typed so far
  std::int64_t typedAt_ = 0;      // when its last key came, in milliseconds
  int quietSelection_ = 0;        // > 0 while the list itself reshapes the selection
  bool scrollsSideways_ = false;  // until the list is built; then as the default says
  std::vector<ReaderColumn> readerColumns_;
  const Control* banner_ = nullptr;
};

}  // namespace pf
