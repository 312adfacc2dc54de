#pragma once
// Inside the list box: how a cell is painted (the window's own background, the grid rules) and the
// editor a cell opens in, holding the typed text to the column's rules. Only the list's own files
// include this header; the windows use platform/ListBox.h.
#include <QStyledItemDelegate>

#include "platform/ListOwner.h"

namespace pf::detail {

class ListView;

class ListDelegate : public QStyledItemDelegate {
 public:
  // background: the owner's painter of cell backgrounds, looked at for every cell painted.
  ListDelegate(ListOwner& owner, ListView* view, const CellBackgroundPainter& background);
  void detach() { owner_ = nullptr; }
  // The rules drawn between rows and columns.
  void setGridLines(ListGridLines g) { grid_ = g; }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  bool paintsBackground(QPainter* p, const QRect& r, const QModelIndex& index) const;

  ListOwner* owner_;
  ListView* view_;
  const CellBackgroundPainter& background_;
  ListGridLines grid_ = ListGridLines::None;
};

}  // namespace pf::detail
