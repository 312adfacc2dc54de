#include "platform/ListDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <memory>

#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/ListModel.h"
#include "platform/ListView.h"
#include "platform/PainterGraphics.h"
#include "platform/QtSupport.h"
#include "platform/TextRules.h"

namespace pf::detail {

ListDelegate::ListDelegate(ListOwner& owner, ListView* view, const CellBackgroundPainter& background)
    : QStyledItemDelegate(view), owner_(&owner), view_(view), background_(background) {}

QWidget* ListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* e = new QLineEdit(parent);
  e->setFrame(false);
  e->setFont(view_->font());
  const auto* model = static_cast<const ListModel*>(index.model());
  e->setAlignment(model->alignment(index.column()) | Qt::AlignVCenter);
  detail::TextRules rules;
  const ListModel::Column& column = model->columns_[index.column()];
  rules.recordText = column.recordText;
  rules.limit = column.limit;
  rules.mask = column.mask;
  rules.figure = column.figure;
  rules.heldFigure = column.recordText && column.figure;
  rules.digits = wholeNumberField(column.mask, column.figure, column.recordText);
  applyTextRules(e, rules);
  // Named by its column, as a screen reader hears it and a note of what it holds says it.
  e->setAccessibleName(column.heading.simplified());
  QPersistentModelIndex at(index);
  QObject::connect(e, &QLineEdit::textEdited, e, [this, at] {
    detail::GuardHold hold;
    if (at.isValid() && owner_) owner_->userTyped(at.row(), at.column());
  });
  view_->editorCreated(e, index);
  return e;
}

void ListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* e = static_cast<QLineEdit*>(editor);
  QString text = index.data(Qt::EditRole).toString();
  if (e->text() != text) setProgramText(e, [&] { e->setText(text); });
  e->selectAll();
}

void ListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void ListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!owner_) return;
  QStyleOptionViewItem opt(option);
  // Rows are what the list selects; a frame round the current cell would only distract.
  opt.state &= ~QStyle::State_HasFocus;
  if (background_ && paintsBackground(p, opt.rect, index)) {
    opt.state &= ~QStyle::State_Selected;
    opt.backgroundBrush = Qt::NoBrush;
  }
  QStyledItemDelegate::paint(p, opt, index);
  const ListGridLines g = grid_;
  if (g == ListGridLines::None) return;
  // The rules are filled as rectangles along the cell's bottom and right edges, the same pixels a
  // hairline would set: the painter fills those in one pass, where it walks a line pixel by
  // pixel. On a scaled screen each is whole device pixels thick, the same under every row.
  const QColor rule = option.palette.color(QPalette::Mid);
  const QRectF r(option.rect);
  const double t = sharpLineWidth(*p);
  if (g == ListGridLines::Horizontal || g == ListGridLines::Both)
    p->fillRect(QRectF(r.left(), r.bottom() - t, r.width(), t), rule);
  if (g == ListGridLines::Vertical || g == ListGridLines::Both)
    p->fillRect(QRectF(r.right() - t, r.top(), t, r.height()), rule);
}

bool ListDelegate::eventFilter(QObject* object, QEvent* event) {
  detail::GuardHold hold;
  if (event->type() == QEvent::KeyPress && object == view_->editor() && owner_) {
    auto* e = static_cast<QKeyEvent*>(event);
    QModelIndex at = view_->editIndex();
    const ListModel::Column& column = static_cast<const ListModel*>(at.model())->columns_[at.column()];
    if (column.figure) {
      if (std::unique_ptr<QKeyEvent> separator = localeDecimalKey(*e, column.recordText)) {
        QApplication::sendEvent(view_->editor(), separator.get());  // seen here again as the separator
        return true;
      }
    }
    // A paste ends as the same keys typed, in a cell of text as in a figure's.
    if (e->matches(QKeySequence::Paste)) {
      pasteAsKeys(static_cast<QLineEdit*>(view_->editor()), QGuiApplication::clipboard()->text());
      return true;
    }
    std::string key = keyText(*e);
    if (!key.empty() && owner_->userKey(at.row(), at.column(), key)) return true;
    // The handler may have moved the edit elsewhere, ended it or closed the list: the key is spent.
    if (!owner_ || !view_->editor() || view_->editIndex() != at) return true;
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: view_->endEdit(true); return true;
      case Qt::Key_Escape: view_->endEdit(false); return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab: return true;
      default: return false;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    // Another program or a pop-up taking the focus for a while does not end the edit.
    Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) return false;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

bool ListDelegate::paintsBackground(QPainter* p, const QRect& r, const QModelIndex& index) const {
  p->save();
  p->translate(r.topLeft());
  p->setClipRect(QRect(QPoint(0, 0), r.size()));
  PainterGraphics g(*p, r.width(), r.height());
  const CellBackgroundPainter& painter = background_;
  int row = index.row(), col = index.column();
  bool done = guardedResult([&] { return painter(g, row, col); }, false);
  p->restore();
  return done;
}

}  // namespace pf::detail
