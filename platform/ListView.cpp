#include "platform/ListView.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

#include "platform/Guard.h"
#include "platform/ListModel.h"
#include "platform/QtSupport.h"

namespace pf::detail {

// ---------------------------------------------------------------------------------------------
// The heading

QSize HeadingView::sectionSizeFromContents(int logicalIndex) const {
  QStyleOptionHeader opt;
  initStyleOption(&opt);
  opt.section = logicalIndex;
  opt.text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
  opt.fontMetrics = fontMetrics();
  return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
}

// ---------------------------------------------------------------------------------------------
// The widget

void ListView::endEdit(bool keep) {
  QLineEdit* e = editor();
  if (!e) return;
  if (keep) commitData(e);
  closeEditor(e, keep ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

void ListView::openEditor(const QModelIndex& index) {
  detail::GuardHold hold;
  int ticket = ++editRequests_;
  if (editor()) {
    endEdit(true);
    // The CellAction of the edit just ended opened another cell, or closed the list: that stands.
    if (ticket != editRequests_ || !owner_) return;
  }
  if (inMousePress_) {
    pendingEdit_ = index;  // opened once the click has been handled
    return;
  }
  if (!index.isValid()) return;
  if (owner_) owner_->applyFont();  // the editor takes the list's font
  scrollTo(index, EnsureVisible);
  if (state() == EditingState) setState(NoState);  // left over from an editor Qt dropped itself
  edit(index, AllEditTriggers, nullptr);
}

void ListView::applyScroll(int row) {
  if (owner_) owner_->applyFont();  // how far the list scrolls depends on its rows' height
  executeDelayedItemsLayout();
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(std::clamp(row, bar->minimum(), bar->maximum()));
}

void ListView::revealRow(int row) {
  const QModelIndex index = model()->index(row, 0);
  if (!isVisible()) {
    pendingReveal = index;
    return;
  }
  pendingReveal = QPersistentModelIndex();
  sidewaysRange();  // laid out in its font, its scroll bars in place, so the rows in view are known
  scrollAlong(index, EnsureVisible, true);
}

void ListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const int width = columnWidth(index.column()), at = columnViewportPosition(index.column());
  const int room = viewport()->width();
  scrollAlong(index, hint, width > room && at < room && at + width > 0);
}

std::vector<int> ListView::contentWidths() {
  const int columns = model()->columnCount();
  // An empty list with no heading to show needs no font to know it needs no width: the list
  // being set up before its rows come keeps its font for the rows.
  const auto* m = static_cast<const ListModel*>(model());
  const bool headed =
      !horizontalHeader()->isHidden() &&
      std::any_of(m->columns_.begin(), m->columns_.end(), [](const auto& c) { return !c.heading.isEmpty(); });
  if (owner_ && (m->rowCount() > 0 || headed)) owner_->applyFont();
  if (static_cast<int>(widest_.size()) != columns) widestValid_ = false;
  while (!widestValid_) {  // a second round when a bound turned out not to hold
    widest_.assign(columns, 0);
    widestRow_.assign(columns, -1);
    longest_.assign(columns, {-1, -1});
    widestValid_ = true;
    measureRows(0, model()->rowCount() - 1);
  }
  std::vector<int> out = widest_;
  headingWidest_.assign(columns, false);
  if (!horizontalHeader()->isHidden()) {
    // A heading is measured again only in another font or with another text: the columns are laid
    // out at every change of the list's geometry.
    const QFont& font = horizontalHeader()->font();
    if (headingFont_ != font || static_cast<int>(headings_.size()) != columns) {
      headingFont_ = font;
      headings_.assign(columns, {QString(), -1});
    }
    for (int c = 0; c < columns; ++c) {
      auto& [text, width] = headings_[c];
      if (width < 0 || text != m->columns_[c].heading) {
        text = m->columns_[c].heading;
        width = horizontalHeader()->sectionSizeHint(c);
      }
      headingWidest_[c] = width > out[c];
      out[c] = std::max(out[c], width);
    }
  }
  return out;
}

bool ListView::headingIsWidest(int col) const {
  return col >= 0 && col < static_cast<int>(headingWidest_.size()) && headingWidest_[col];
}

QString ListView::widestText(int col) const {
  const auto* m = static_cast<const ListModel*>(model());
  if (col >= static_cast<int>(headingWidest_.size()) || col >= m->columnCount()) return {};
  if (headingWidest_[col]) return m->columns_[col].heading;
  const int row = widestRow_[col];
  return row >= 0 && row < m->rowCount() ? m->cellAt(row, col).text : QString();
}

int ListView::sidewaysRange() {
  if (owner_) owner_->applyFont();
  executeDelayedItemsLayout();
  updateGeometries();
  return horizontalScrollBar()->maximum();
}

void ListView::measureRows(int first, int last) {
  if (!widestValid_) return;  // measured whole when next asked
  const auto* m = static_cast<const ListModel*>(model());
  const int columns = std::min<int>(m->columnCount(), static_cast<int>(widest_.size()));
  QStyleOptionViewItem opt;
  initViewItemOption(&opt);
  const QFontMetrics fm(opt.font);
  if (!advances_.holdsFor(opt.font)) advances_.take(opt.font);
  for (int r = std::max(0, first); r <= last && r < m->rowCount(); ++r)
    for (int c = 0; c < columns; ++c) {
      // A cell's width is its text's plus what every cell of its kind (with or without a check
      // box) adds: a text no longer than the longest of its kind so far needs no room of its own.
      // Shaping a text is what measuring costs, so a text whose characters' advances add up to
      // no more than that longest is passed by unshaped; the full measure runs only for the few
      // that are longer.
      const QString& text = m->cellAt(r, c).text;
      const bool boxed = m->effectiveType(r, c) == ListCellType::CheckBox;
      int& longest = longest_[c][boxed ? 1 : 0];
      const int bound = advances_.bound(text);
      if (bound >= 0 && bound <= longest) continue;
      const int advance = fm.horizontalAdvance(text);
      if (bound >= 0 && advance > bound) {
        // Shaping set this font's glyphs further apart than their advances: measure in full.
        advances_.distrust();
        widestValid_ = false;
        return;
      }
      if (advance <= longest) continue;
      longest = advance;
      const int need = itemDelegate()->sizeHint(opt, m->index(r, c)).width();
      if (need > widest_[c]) {
        widest_[c] = need;
        widestRow_[c] = r;
      }
    }
}

bool ListView::onCheckBox(const QModelIndex& index, const QPoint& pos) const {
  if (!(model()->flags(index) & Qt::ItemIsUserCheckable)) return false;
  return checkBoxRect(index).contains(pos);
}

QRect ListView::checkBoxRect(const QModelIndex& index) const {
  QStyleOptionViewItem opt;
  initViewItemOption(&opt);
  opt.rect = visualRect(index);
  opt.features |= QStyleOptionViewItem::HasCheckIndicator;
  opt.index = index;
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

void ListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint) {
  detail::GuardHold hold;
  QModelIndex index = editor == editor_.data() ? QModelIndex(editIndex_) : QModelIndex();
  bool committed = committed_ && index.isValid();
  committed_ = false;
  editor_ = nullptr;
  editIndex_ = QPersistentModelIndex();
  // The list never moves on to another cell by itself: the program does that (editCell).
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (committed && owner_) owner_->userEdited(index.row(), index.column());
}

void ListView::commitData(QWidget* editor) {
  if (editor != editor_.data() || !editIndex_.isValid()) return;
  committed_ = true;
  QTableView::commitData(editor);
}

void ListView::keyPressEvent(QKeyEvent* e) {
  detail::GuardHold hold;
  // Keys an open editor did not take stop here: they neither move the list nor reach the window.
  if (state() == EditingState || !owner_) return e->accept();
  // Space ticks or clears the selected row's box, as a click on the box does; the window never
  // sees that key. A Space held down does not flicker the box.
  if (e->key() == Qt::Key_Space && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      selectedBox().isValid()) {
    if (!e->isAutoRepeat()) toggleBox(selectedBox());
    return e->accept();
  }
  bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
  const bool chord = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!chord && owner_->typedToSelect(ss(e->text()))) return e->accept();
  if (!tab && !keyText(*e).empty() && windowTakes(*e)) return e->accept();
  if (!owner_) return e->accept();
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: QTableView::keyPressEvent(e); return;
    default:
      // No type-ahead; the window has already seen the key.
      e->accept();
  }
}

void ListView::mousePressEvent(QMouseEvent* e) {
  detail::GuardHold hold;
  if (!owner_ || owner_->readOnly()) return e->accept();
  QPoint pos = e->position().toPoint();
  QModelIndex index = indexAt(pos);
  if (!index.isValid() && owner_->requiresSelection() && selectionModel()->hasSelection()) return e->accept();
  bool left = e->button() == Qt::LeftButton;
  if (index.isValid() && left && owner_->answersClicks()) {
    QPoint p = pos - visualRect(index).topLeft();
    inMousePress_ = true;
    pendingEdit_ = QPersistentModelIndex();
    bool handled = owner_->userClicked(index.row(), index.column(), p.x(), p.y());
    inMousePress_ = false;
    if (handled || !owner_) {
      pendingEdit_ = QPersistentModelIndex();
      return e->accept();
    }
  }
  QTableView::mousePressEvent(e);
  QModelIndex wanted = pendingEdit_;
  pendingEdit_ = QPersistentModelIndex();
  auto* m = static_cast<ListModel*>(model());
  if (!wanted.isValid() && index.isValid() && left && !onCheckBox(index, pos) &&
      m->effectiveType(index.row(), index.column()) == ListCellType::Editable)
    wanted = index;
  if (wanted.isValid() && editIndex() != wanted && owner_) openEditor(wanted);
}

void ListView::mouseReleaseEvent(QMouseEvent* e) {
  detail::GuardHold hold;  // a check box ticked here runs CellAction
  if (owner_ && owner_->readOnly()) return e->accept();
  QTableView::mouseReleaseEvent(e);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* e) {
  detail::GuardHold hold;
  if (owner_ && owner_->readOnly()) return e->accept();
  QPoint pos = e->position().toPoint();
  QModelIndex index = indexAt(pos);
  bool onBox = index.isValid() && onCheckBox(index, pos);
  QTableView::mouseDoubleClickEvent(e);
  if (index.isValid() && e->button() == Qt::LeftButton && !onBox && owner_) owner_->userDoubleClicked();
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex& index, const QEvent* e) const {
  auto cmd = QTableView::selectionCommand(index, e);
  if (!e || !owner_ || !owner_->requiresSelection() || !selectionModel()->hasSelection()) return cmd;
  if (!index.isValid()) return QItemSelectionModel::NoUpdate;
  bool unselects = cmd & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
  if (unselects && owner_->selCount() == 1 && selectionModel()->isRowSelected(index.row(), {}))
    return QItemSelectionModel::NoUpdate;
  return cmd;
}

void ListView::updateGeometries() {
  QTableView::updateGeometries();
  if (owner_) owner_->relayoutColumns();
}

void ListView::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  // Widths measured in another font say nothing of this one.
  if (e->type() == QEvent::FontChange) {
    widestValid_ = false;
    advances_.forget();
  }
}

bool ListView::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Paint && owner_ && built) owner_->applyFont();
  if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) && looksAlikeWithoutKeyboard())
    return QAbstractScrollArea::viewportEvent(e);
  return QTableView::viewportEvent(e);
}

// An item view repaints its rows whenever its window gains or loses the keyboard, for a palette
// that draws them otherwise then; under one that draws them alike (the rows never show which has the
// keyboard: see ListDelegate::paint), a window opening beside the list would have them painted again
// for nothing, as the help window's at every start.
bool ListView::looksAlikeWithoutKeyboard() const { return palette().isEqual(QPalette::Active, QPalette::Inactive); }

void ListView::focusOutEvent(QFocusEvent* e) {
  if (e->reason() == Qt::ActiveWindowFocusReason && looksAlikeWithoutKeyboard())
    QAbstractScrollArea::focusOutEvent(e);
  else
    QTableView::focusOutEvent(e);
}

void ListView::showEvent(QShowEvent* e) {
  if (owner_ && built) owner_->applyFont();
  QTableView::showEvent(e);
  if (pendingScroll >= 0) {
    applyScroll(pendingScroll);
    pendingScroll = -1;
  }
  if (pendingReveal.isValid()) revealRow(pendingReveal.row());
}

QModelIndex ListView::selectedBox() const {
  const int row = owner_ ? owner_->listIndex() : -1;
  if (row < 0) return {};
  auto* m = static_cast<ListModel*>(model());
  for (int col = 0; col < m->columnCount(); ++col)
    if (m->effectiveType(row, col) == ListCellType::CheckBox) return m->index(row, col);
  return {};
}

void ListView::toggleBox(const QModelIndex& box) {
  const bool on = model()->data(box, Qt::CheckStateRole).toInt() == Qt::Checked;
  model()->setData(box, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool ListView::windowTakes(const QKeyEvent& e) {
  QWidget* top = window();
  if (!top || top == this) return false;
  QKeyEvent copy(e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(), e.nativeModifiers(),
                 e.text(), e.isAutoRepeat(), static_cast<quint16>(e.count()));
  copy.setAccepted(true);
  QApplication::sendEvent(top, &copy);
  return copy.isAccepted();
}

void ListView::scrollAlong(const QModelIndex& index, ScrollHint hint, bool keepSideways) {
  QScrollBar* sideways = horizontalScrollBar();
  const int x = sideways->value();
  QTableView::scrollTo(index, hint);
  if (keepSideways) sideways->setValue(x);
}

}  // namespace pf::detail

namespace pf::detail {

namespace {
// The reader's cell of a row, where a reader is listening.
QAccessibleInterface* readerCell(QAbstractItemView* view, const QModelIndex& index) {
  if (!index.isValid() || !QAccessible::isActive()) return nullptr;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
  return cells ? cells->cellAt(index.row(), 0) : nullptr;
}
}  // namespace

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (readerCell(this, current)) {
    if (QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(this)->focusChild()) {
      QAccessibleEvent event(focused, QAccessible::Focus);
      QAccessible::updateAccessibility(&event);
    }
  }
  QAbstractItemView::currentChanged(current, previous);
}

void ListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  const std::pair<const QItemSelection*, QAccessible::Event> changes[] = {{&selected, QAccessible::SelectionAdd},
                                                                          {&deselected, QAccessible::SelectionRemove}};
  for (const auto& [change, type] : changes)
    if (QAccessibleInterface* cell = readerCell(this, change->indexes().value(0))) {
      QAccessibleEvent event(cell, type);
      QAccessible::updateAccessibility(&event);
    }
  QAbstractItemView::selectionChanged(selected, deselected);
}

}  // namespace pf::detail
