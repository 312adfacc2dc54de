#pragma once
// Inside the list box: what its parts (the model, the view and the cell painting: ListModel.h,
// ListView.h, ListDelegate.h) ask of the control that owns them, and the kinds of cells and
// columns they hold. ListBox implements it and names the kinds as its own (ListBox::CellType); the
// parts stand below the control and reach it only through this. Only the list's own files include
// this header; the windows use platform/ListBox.h.
#include <functional>
#include <string>

namespace pf {

class Graphics;

namespace detail {

enum class ListAlign { Default, Left, Center, Right };
// A cell of type Default takes its column's type; a column of type Default is Normal.
enum class ListCellType { Default, Normal, CheckBox, Editable };
enum class ListGridLines { None, Horizontal, Vertical, Both };

// Paints a cell's background; true means it did (ListBox::CellBackgroundPaint).
using CellBackgroundPainter = std::function<bool(Graphics& g, int row, int col)>;

// Asked once per event the parts see (a key, a click, a layout, a paint), never per row or cell.
class ListOwner {
 public:
  // The font last asked for, put in place before anything that depends on its measures.
  virtual void applyFont() const = 0;
  // The columns laid out again for the list's width and what their cells need.
  virtual void relayoutColumns() = 0;
  // As ListBox has them.
  virtual bool requiresSelection() const = 0;
  virtual int listIndex() const = 0;
  virtual int selCount() const = 0;
  virtual bool readOnly() const = 0;

  // The user's side, each run as the list's event for it: whether a mouse press on a cell is
  // asked about, and the press (x and y inside the cell; true keeps the list from acting on it);
  // a check box ticked or cleared; an edit ended or typed into; a key typed into the cell being
  // edited (true consumes it); a double click on a row.
  virtual bool answersClicks() const = 0;
  virtual bool userClicked(int row, int col, int x, int y) = 0;
  virtual void userChecked(int row, int col) = 0;
  virtual void userEdited(int row, int col) = 0;
  virtual void userTyped(int row, int col) = 0;
  virtual bool userKey(int row, int col, const std::string& key) = 0;
  // A key typed into the list itself as the user's type-ahead; false when it is none.
  virtual bool typedToSelect(const std::string& key) = 0;
  virtual void userDoubleClicked() = 0;

 protected:
  ~ListOwner() = default;
};

}  // namespace detail
}  // namespace pf
