#pragma once
// Inside the list box: the rows and columns it shows, with each cell's text, check, type and tag
// and each column's heading, alignment, type and editing rules. Only the list's own files include
// this header; the windows use platform/ListBox.h.
//
// The model holds what the program put in the list; the view is told of every change. Only the
// view writes through setData, so a check or an edit arriving there is the user's and reaches the
// list box (CellAction) as such.
#include <QAbstractTableModel>

#include <optional>
#include <string>
#include <vector>

#include "platform/ListOwner.h"
#include "platform/QtSupport.h"

namespace pf::detail {

class ListModel : public QAbstractTableModel {
 public:
  struct Cell {
    QString text;
    std::string tag;
    bool checked = false;
    ListCellType type = ListCellType::Default;
  };
  struct Row {
    std::vector<Cell> cells;
    std::string tag;
  };
  struct Column {
    QString heading;
    ListAlign align = ListAlign::Default;
    ListCellType type = ListCellType::Default;
    int headingType = 0;
    bool recordText = false;
    int limit = 0;
    std::string mask;
    std::optional<lq::FigureRules> figure;
  };

  explicit ListModel(ListOwner& owner, QObject* parent) : QAbstractTableModel(parent), columns_(1), owner_(&owner) {}
  void detach() { owner_ = nullptr; }

  ListCellType effectiveType(int row, int col) const {
    ListCellType t = cellAt(row, col).type;
    if (t == ListCellType::Default) t = columns_[col].type;
    return t == ListCellType::Default ? ListCellType::Normal : t;
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Only the view writes through here, so every call is the user's doing.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  Qt::Alignment alignment(int col) const {
    switch (columns_[col].align) {
      case ListAlign::Center: return Qt::AlignHCenter;
      case ListAlign::Right: return Qt::AlignRight;
      default: return Qt::AlignLeft;
    }
  }

  Cell& cellAt(int row, int col) { return rows_[row].cells[col]; }
  const Cell& cellAt(int row, int col) const { return rows_[row].cells[col]; }

  void changedCell(int row, int col) { emit dataChanged(index(row, col), index(row, col)); }
  void changedColumn(int col) {
    if (!rows_.empty()) emit dataChanged(index(0, col), index(rowCount() - 1, col));
  }
  void changedHeading(int first, int last) { emit headerDataChanged(Qt::Horizontal, first, last); }

  void insert(int row, std::vector<std::string> texts);
  // Rows appended at the end in one step, one text each in column 0: the texts from the one at
  // index from on.
  void append(const std::vector<std::string>& texts, std::size_t from = 0);
  // Every row replaced by one row per text in column 0, fresh as appended rows are. The rows that
  // stay in place are changed rather than removed and added again, so the view keeps their layout.
  void replace(const std::vector<std::string>& texts);
  void remove(int row);
  void clear();
  void setColumns(int n);

  std::vector<Row> rows_;
  std::vector<Column> columns_;

 private:
  // A fresh row with text in column 0 and every other cell empty.
  Row textRow(const std::string& text) const {
    Row r;
    r.cells.resize(columns_.size());
    r.cells[0].text = qs(text);
    return r;
  }
  void resizeColumns(int n);

  ListOwner* owner_;
};

}  // namespace pf::detail
