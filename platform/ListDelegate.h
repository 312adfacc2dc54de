#pragma once
// Inside the list box: how a cell is painted (the window's own background, the grid rules) and the
// editor a cell opens in, holding the typed text to the column's rules. Only the list's own files
// include this header; the windows use platform/ListBox.h.
#include <QStyledItemDelegate>

#include "platform/ListBox.h"

namespace pf::detail {

class ListView;

class ListDelegate : public QStyledItemDelegate {
 public:
  ListDelegate(ListBox& owner, ListView* view);
  void detach() { owner_ = nullptr; }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  bool paintsBackground(QPainter* p, const QRect& r, const QModelIndex& index) const;

  ListBox* owner_;
  ListView* view_;
};

}  // namespace pf::detail
