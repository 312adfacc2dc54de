#pragma once
// Inside the list box: the widget that shows the rows, and its heading. Only the list's own files
// include this header; the windows use platform/ListBox.h.
//
// The view keeps the open cell editor, the keys and clicks the list answers itself, the scrolling
// the program asked for before the list could show it, and the widths its columns need to show
// every cell whole.
#include <QHeaderView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <array>
#include <vector>

#include "platform/AdvanceBounds.h"
#include "platform/ListOwner.h"

namespace pf::detail {

// Qt measures a heading's section in bold, ready for sections it highlights with the selection.
// These headings are never highlighted and are drawn in the list's own font, so they are measured
// in it: the bold face would be one more font file to open and measure when the first list shows.
class HeadingView : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;
};

class ListView : public QTableView {
 public:
  ListView(ListOwner& owner, QWidget* parent) : QTableView(parent), owner_(&owner) {}
  // The list box is going away; Qt deletes this widget later, and nothing may reach the list box.
  void detach() { owner_ = nullptr; }

  QLineEdit* editor() const { return editIndex_.isValid() ? editor_.data() : nullptr; }
  QModelIndex editIndex() const { return editor() ? QModelIndex(editIndex_) : QModelIndex(); }

  void editorCreated(QLineEdit* e, const QModelIndex& index) {
    editor_ = e;
    editIndex_ = index;
  }

  // Ends the open edit: kept, it is the user's edit and runs CellAction; else it is dropped.
  void endEdit(bool keep);

  void openEditor(const QModelIndex& index);

  // Where the program asked to scroll while the list could not yet (hidden, not laid out).
  int pendingScroll = -1;
  // False while the ListBox is still being built, which may show the widget: a list made on a
  // window already shown takes its font at the end of its building.
  bool built = false;

  void applyScroll(int row);

  // A row to bring into view once the list shows: the rows it will show are not known before.
  QPersistentModelIndex pendingReveal;

  // Scrolls up or down the least that shows the row whole; sideways the list stays.
  void revealRow(int row);

  // A cell wider than the list, partly in view (a row of a one-column list), is not pulled to its
  // left edge as it becomes the current cell: a list scrolled sideways stays where it stands at a
  // click or an arrow key.
  void scrollTo(const QModelIndex& index, ScrollHint hint) override;

  // The widths the columns need to show their heading and every cell whole. Rows added or cells
  // changed are measured as they come; after rows went, or the font changed, every row is measured
  // again.
  std::vector<int> contentWidths();
  // The text that sets the column's width as contentWidths last measured it: its widest cell's, or
  // its heading's when that is wider.
  QString widestText(int col) const;
  bool headingIsWidest(int col) const;  // as contentWidths last measured it
  void rowsMeasuredAgain() { widestValid_ = false; }
  int sidewaysRange();
  void measureRows(int first, int last);

  bool onCheckBox(const QModelIndex& index, const QPoint& pos) const;
  QRect checkBoxRect(const QModelIndex& index) const;

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint) override;
  void commitData(QWidget* editor) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* e) const override;
  void updateGeometries() override;
  void changeEvent(QEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // On its way to the screen, or painted while hidden (a picture taken of it), the list takes the
  // font last asked for.
  bool viewportEvent(QEvent* e) override;
  // Whether the rows look the same while the window has the keyboard and while it has not.
  bool looksAlikeWithoutKeyboard() const;
  void showEvent(QShowEvent* e) override;
  // A screen reader hears the row the user comes to as the list's table has it (ListBox.h), which
  // may cut a row into more columns than the list holds.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  // The first check-box cell of the selected row; invalid when no row is selected or it has none.
  QModelIndex selectedBox() const;
  // Ticks or clears the box as the user: through the model, which runs CellAction.
  void toggleBox(const QModelIndex& box);

  // Offers the key to the window (its default and cancel buttons, then its KeyDown) before the
  // list acts on it; true when the window handled it.
  bool windowTakes(const QKeyEvent& e);

  void scrollAlong(const QModelIndex& index, ScrollHint hint, bool keepSideways);

  ListOwner* owner_;
  QPointer<QLineEdit> editor_;
  QPersistentModelIndex editIndex_;
  QPersistentModelIndex pendingEdit_;
  bool inMousePress_ = false;
  bool committed_ = false;
  int editRequests_ = 0;
  std::vector<int> widest_;
  std::vector<int> widestRow_;                     // per column, the row whose cell is widest; -1 when none
  std::vector<bool> headingWidest_;                // per column, whether its heading is wider than its cells
  QFont headingFont_;                              // the heading's font when its widths were measured
  std::vector<std::pair<QString, int>> headings_;  // per column, its heading and the width it needs (-1: not yet)
  std::vector<std::array<int, 2>> longest_;        // per column, the longest text measured without and with a check box
  bool widestValid_ = false;
  AdvanceBounds advances_;
};

}  // namespace pf::detail
