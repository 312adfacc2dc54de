/*
 * Holds the list's rows and columns and hands them to Qt's view by role: text, check state,
 * alignment and headings. Changes to the shape of the table run between Qt's begin and end calls,
 * so the view and its persistent indexes follow along; changes to cells in place are announced
 * with dataChanged. Ticks that come through setData are also passed on to the owner, while edited
 * text is only stored and announced.
 */
#include "platform/ListModel.h"

#include <algorithm>

#include "platform/QtSupport.h"

namespace pf::detail {

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Cell& c = cellAt(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return c.text;
    // A cell that is not a check box returns an empty value even if its checked flag is set, so
    // the view draws no box for it.
    case Qt::CheckStateRole:
      if (effectiveType(index.row(), index.column()) == ListCellType::CheckBox)
        return c.checked ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(index.column()) | Qt::AlignVCenter);
    default: return {};
  }
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
  if (role == Qt::DisplayRole) return columns_[section].heading;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(section) | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Every cell may be opened by the program; the list itself opens only editable ones.
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
  if (effectiveType(index.row(), index.column()) == ListCellType::CheckBox) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  Cell& c = cellAt(index.row(), index.column());
  if (role == Qt::CheckStateRole) {
    // Only Qt::Checked (2) ticks the cell; Unchecked (0) and PartiallyChecked (1) both clear it.
    c.checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Called last, when the new state is stored and announced, so the owner's handler finds the
    // cell up to date.
    if (owner_) owner_->userChecked(index.row(), index.column());
    return true;
  }
  if (role == Qt::EditRole) {
    c.text = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
  }
  return false;
}

void ListModel::insert(int row, std::vector<std::string> texts) {
  Row r;
  r.cells.resize(columns_.size());
  // Texts beyond the last column are dropped; columns without a text stay empty.
  for (std::size_t c = 0; c < texts.size() && c < r.cells.size(); ++c) r.cells[c].text = qs(texts[c]);
  beginInsertRows({}, row, row);
  rows_.insert(rows_.begin() + row, std::move(r));
  endInsertRows();
}

void ListModel::append(const std::vector<std::string>& texts, std::size_t from) {
  // Qt needs a range of at least one row, so nothing to add must return before beginInsertRows.
  if (from >= texts.size()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(texts.size() - from) - 1);
  rows_.reserve(rows_.size() + texts.size() - from);
  for (std::size_t k = from; k < texts.size(); ++k) rows_.push_back(textRow(texts[k]));
  endInsertRows();
}

// Surplus rows go first, the rest are overwritten whole, then missing ones are appended. From 3
// rows to 5, rows 0 to 2 are rewritten and 3 to 4 inserted; from 5 to 3, rows 3 to 4 are removed
// first.
void ListModel::replace(const std::vector<std::string>& texts) {
  const int old = static_cast<int>(rows_.size()), n = static_cast<int>(texts.size());
  if (n < old) {
    beginRemoveRows({}, n, old - 1);
    rows_.resize(static_cast<std::size_t>(n));
    endRemoveRows();
  }
  const int kept = std::min(n, old);
  for (int r = 0; r < kept; ++r) rows_[static_cast<std::size_t>(r)] = textRow(texts[static_cast<std::size_t>(r)]);
  if (kept > 0) emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
  append(texts, static_cast<std::size_t>(kept));
}

void ListModel::remove(int row) {
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

void ListModel::clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

void ListModel::setColumns(int n) {
  int old = static_cast<int>(columns_.size());
  if (n == old) return;
  if (n > old) {
    beginInsertColumns({}, old, n - 1);
    resizeColumns(n);
    endInsertColumns();
  } else {
    beginRemoveColumns({}, n, old - 1);
    resizeColumns(n);
    endRemoveColumns();
  }
}

// Called between the begin and end calls of setColumns; headings and cells change together, as
// cells are looked up by column number.
void ListModel::resizeColumns(int n) {
  columns_.resize(n);
  for (Row& r : rows_) r.cells.resize(n);
}

}  // namespace pf::detail
