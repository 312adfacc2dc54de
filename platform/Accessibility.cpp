#include "platform/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
#include "platform/Mnemonics.h"
#include "platform/PushButton.h"
#include "platform/QtSupport.h"
#include "platform/RadioButton.h"
#include "platform/Separator.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"

namespace pf::detail {

namespace {

constexpr const char* kLabelledBy = "lqLabelledBy";

// The relations Qt finds for a widget (the labels whose buddy it is), and the label that names it
// where that label's buddy is another control (one label beside two fields names both).
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> withLabel(
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found, const QWidget& w, QAccessible::Relation match) {
  if (!(match & QAccessible::Label) || !w.parentWidget()) return found;
  const auto* label = w.property(kLabelledBy).value<QObject*>();
  // Only while the label is still there beside it.
  if (!label || !w.parentWidget()->children().contains(label)) return found;
  for (const auto& [other, relation] : found)
    if (relation == QAccessible::Label && other->object() == label) return found;
  found.append({QAccessible::queryAccessibleInterface(const_cast<QObject*>(label)), QAccessible::Label});
  return found;
}

// Qt's own reading of a top-level widget is a mere "client" area.
class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QWidget* w)
      : QAccessibleWidget(w, w->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window) {}
};

// A separator or a drawn line only parts the window's areas: the reader passes it by, as it would
// otherwise stop at a nameless frame.
class DecorationAccessible : public QAccessibleWidget {
 public:
  explicit DecorationAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Separator) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    return s;
  }
};

// The cells the reader has been handed of a table, by row and column (row -1: a column's heading;
// column -1: a row's), each made only when the reader asks for it and kept while the table lives.
class ReaderCells {
 public:
  ReaderCells() = default;
  ReaderCells(const ReaderCells&) = delete;
  ReaderCells& operator=(const ReaderCells&) = delete;
  ~ReaderCells() { drop(); }

  template <class Make>
  QAccessibleInterface* at(int row, int col, Make make) {
    const auto found = cells_.find({row, col});
    if (found != cells_.end())
      if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second)) return known;
    QAccessibleInterface* made = make();
    cells_[{row, col}] = QAccessible::registerAccessibleInterface(made);
    return made;
  }
  // Where the cell stands among those handed out: {row, column}, or {INT_MIN, INT_MIN} if nowhere.
  std::pair<int, int> placeOf(const QAccessibleInterface* cell) const {
    for (const auto& [place, id] : cells_)
      if (QAccessible::accessibleInterface(id) == cell) return place;
    return {INT_MIN, INT_MIN};
  }
  void drop() {
    for (const auto& [place, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

 private:
  std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

// A drawing laid out as a table: a first line of a title and the columns' headings, then rows of a
// heading and one figure under each column, the cells parted by blanks. Anything else is no table.
struct DrawnTable {
  std::vector<std::vector<Canvas::DrawnCell>> lines;

  explicit DrawnTable(const Canvas* c) : DrawnTable(c ? c->drawnCells() : decltype(lines){}) {}
  // Of the cells a canvas drew, read already.
  explicit DrawnTable(std::vector<std::vector<Canvas::DrawnCell>> drawn) : lines(std::move(drawn)) {
    const bool table =
        lines.size() >= 2 && lines.front().size() >= 2 &&
        std::all_of(lines.begin(), lines.end(), [&](const auto& line) { return line.size() == lines.front().size(); });
    if (!table) lines.clear();
  }
  bool isTable() const { return !lines.empty(); }
  int columns() const { return isTable() ? static_cast<int>(lines.front().size()) - 1 : 0; }
  int rows() const { return isTable() ? static_cast<int>(lines.size()) - 1 : 0; }
  // The cell at row, col (-1: the headings' line or column); nullptr outside the table.
  const Canvas::DrawnCell* cell(int row, int col) const {
    if (row < -1 || row >= rows() || col < -1 || col >= columns()) return nullptr;
    return &lines[static_cast<std::size_t>(row + 1)][static_cast<std::size_t>(col + 1)];
  }
  // A cell's words as a name, without the colon that ends a row's heading.
  QString name(int row, int col) const {
    const Canvas::DrawnCell* c = cell(row, col);
    QString text = c ? qs(c->text) : QString();
    while (text.endsWith(':')) text.chop(1);
    return text;
  }
};

// What every cell of a table a reader is handed has alike: it stands at its row and column of the
// table, one cell wide and high, with nothing inside it.
template <class View>
class ReaderCellBase : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ReaderCellBase(View* view, int row, int col) : view_(view), row_(row), col_(col) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
  }

 protected:
  QPointer<View> view_;
  int row_, col_;
};

// One cell of a canvas's table as the reader has it, standing where it is drawn.
class DrawnCellAccessible : public ReaderCellBase<QWidget> {
 public:
  using ReaderCellBase::ReaderCellBase;

  bool isValid() const override { return view_ && drawn().cell(row_, col_); }
  QString text(QAccessible::Text t) const override {
    if (!view_ || (t != QAccessible::Name && t != QAccessible::Value)) return {};
    if (t == QAccessible::Value && (row_ < 0 || col_ < 0)) return {};
    return drawn().name(row_, col_);
  }
  QRect rect() const override {
    const DrawnTable d = drawn();
    const Canvas::DrawnCell* c = view_ ? d.cell(row_, col_) : nullptr;
    if (!c) return {};
    return QRect(view_->mapToGlobal(QPoint(c->left, c->top)), QSize(c->width, c->height));
  }
  QAccessible::Role role() const override {
    if (row_ < 0) return QAccessible::ColumnHeader;
    return col_ < 0 ? QAccessible::RowHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const DrawnTable d = drawn();
    const Canvas::DrawnCell* c = view_ ? d.cell(row_, col_) : nullptr;
    if (!c) {
      s.invalid = true;
      return s;
    }
    s.readOnly = true;
    if (!view_->rect().intersects(QRect(c->left, c->top, c->width, c->height))) s.offscreen = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableCellInterface && row_ >= 0 && col_ >= 0
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;

 private:
  DrawnTable drawn() const { return DrawnTable(view_ ? dynamic_cast<Canvas*>(controlOf(view_)) : nullptr); }
};

class CanvasAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit CanvasAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface && role() == QAccessible::Table)
      return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  // One the user presses is a button, or, where it draws a table of figures (a panel of totals), a
  // table the reader moves through by row and column, each cell where it is drawn.
  QAccessible::Role role() const override {
    const Canvas* c = canvas();
    if (!c || !c->MouseDown) return QAccessible::StaticText;
    return drawn().isTable() ? QAccessible::Table : QAccessible::Button;
  }
  // The name the window or a label gave it, else what it draws; what it draws is then its
  // description. A button is named by its caption, the first words it draws, the rest its
  // description, a cell at a time, a line at a time, rather than the blanks that lay the cells out;
  // a table by its title, its figures its cells.
  QString text(QAccessible::Text t) const override {
    const Canvas* c = canvas();
    if (!c || (t != QAccessible::Name && t != QAccessible::Description)) return QAccessibleWidget::text(t);
    const QString named = widget()->accessibleName();
    if (!named.isEmpty()) return t == QAccessible::Name ? named : qs(c->drawnText());
    if (!c->MouseDown) return t == QAccessible::Name ? qs(c->drawnText()) : QString();
    const auto lines = c->drawnCells();
    if (lines.empty()) return {};
    if (t == QAccessible::Name) return qs(lines.front().front().text);
    if (DrawnTable(lines).isTable()) return {};
    QStringList described;
    for (const auto& line : lines) {
      QStringList cells;
      for (const auto& cell : line) cells.append(qs(cell.text));
      described.append(cells.join(QStringLiteral("; ")));
    }
    described.front() = described.front().section(QStringLiteral("; "), 1);
    if (described.front().isEmpty()) described.removeFirst();
    return described.join('\n');
  }
  // A drawing that says nothing (a picture the window left unnamed, an empty area) is hidden from
  // the reader, which would otherwise stop at a nameless thing.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (role() == QAccessible::StaticText && text(QAccessible::Name).isEmpty()) s.invisible = true;
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (const Canvas* c = canvas(); c && c->MouseDown) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& action) override {
    if (Canvas* c = canvas(); c && action == pressAction())
      c->click();
    else
      QAccessibleWidget::doAction(action);
  }

  // The table's children: the columns' headings, then each row's heading and its cells.
  int childCount() const override {
    const DrawnTable d = drawn();
    return d.columns() + d.rows() * (d.columns() + 1);
  }
  QAccessibleInterface* child(int index) const override {
    const DrawnTable d = drawn();
    const int cols = d.columns();
    if (index < 0 || index >= cols + d.rows() * (cols + 1)) return nullptr;
    if (index < cols) return cell(-1, index);
    index -= cols;
    return cell(index / (cols + 1), index % (cols + 1) - 1);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto [row, col] = cells_.placeOf(child);
    if (row == INT_MIN) return -1;
    const int cols = columnCount();
    return row < 0 ? col : cols + row * (cols + 1) + col + 1;
  }
  // The cell drawn at x, y on the screen, in the children's order: the table is drawn once to learn.
  QAccessibleInterface* childAt(int x, int y) const override {
    const DrawnTable d = drawn();
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    for (int row = -1; row < d.rows(); ++row)
      for (int col = row < 0 ? 0 : -1; col < d.columns(); ++col)
        if (const Canvas::DrawnCell* c = d.cell(row, col); QRect(c->left, c->top, c->width, c->height).contains(at))
          return cell(row, col);
    return nullptr;
  }

  // The table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() ? cell(row, column) : nullptr;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override { return drawn().name(-1, column); }
  QString rowDescription(int row) const override { return drawn().name(row, -1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return drawn().columns(); }
  int rowCount() const override { return drawn().rows(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override { cells_.drop(); }

  QAccessibleInterface* cell(int row, int col) const {
    return cells_.at(row, col, [&] { return new DrawnCellAccessible(widget(), row, col); });
  }

 private:
  Canvas* canvas() const { return dynamic_cast<Canvas*>(controlOf(widget())); }
  DrawnTable drawn() const {
    const Canvas* c = canvas();
    return DrawnTable(c && c->MouseDown ? c : nullptr);
  }
  mutable ReaderCells cells_;
};

QList<QAccessibleInterface*> DrawnCellAccessible::columnHeaderCells() const {
  auto* t = view_ ? static_cast<CanvasAccessible*>(table()) : nullptr;
  return t && row_ >= 0 ? QList<QAccessibleInterface*>{t->cell(-1, col_)} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> DrawnCellAccessible::rowHeaderCells() const {
  auto* t = view_ ? static_cast<CanvasAccessible*>(table()) : nullptr;
  return t && col_ >= 0 ? QList<QAccessibleInterface*>{t->cell(row_, -1)} : QList<QAccessibleInterface*>{};
}

// A pop-up menu or combo box: named by its label, its chosen row its value. Qt's own reading of a
// chooser on Linux gives the chosen row as the name too, so the label never reached the reader.
// Its parts are the list it opens and, where the user types into it, its text field.
class ChooserAccessible : public QAccessibleWidget {
 public:
  explicit ChooserAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Value) return QAccessibleWidget::text(t);
    return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = combo()->view()->isVisible();
    s.editable = combo()->isEditable();
    return s;
  }
  int childCount() const override { return combo()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->isEditable()) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child->object() == combo()->view()) return 0;
    if (combo()->isEditable() && child->object() == combo()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QLineEdit* e = combo()->lineEdit();
    return e && e->rect().contains(e->mapFromGlobal(QPoint(x, y))) ? child(1) : nullptr;
  }
  // The text field has the keyboard while the combo box has it.
  QAccessibleInterface* focusChild() const override {
    return combo()->isEditable() ? child(1) : QAccessibleWidget::focusChild();
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
    if (combo()->view()->isVisible())
      combo()->hidePopup();
    else
      combo()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return withLabel(QAccessibleWidget::relations(match), *widget(), match);
  }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// The label a control is heard labelled by, while it still stands in the control's window.
QWidget* labelOf(const QWidget& w) {
  auto* label = qobject_cast<QWidget*>(w.property(kLabelledBy).value<QObject*>());
  return label && w.parentWidget() && w.parentWidget()->children().contains(label) ? label : nullptr;
}

// A label: its text, or, where it shows a value, the caption that names it with the value as what
// it says. One with no text now is passed by; the reader would stop at a nameless thing.
class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    const Label* l = label();
    if (!l) return QAccessibleWidget::text(t);
    const QString shown = qs(l->text());
    if (t == QAccessible::Name) {
      const QString named = widget()->accessibleName();
      return l->showsValue() && !named.isEmpty() ? named : shown;
    }
    if (t == QAccessible::Value || t == QAccessible::Description) return l->showsValue() ? shown : QString();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (const Label* l = label(); l && l->text().empty()) s.invisible = true;
    return s;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = withLabel(QAccessibleWidget::relations(match), *widget(), match);
    auto* q = static_cast<QLabel*>(widget());
    if ((match & QAccessible::Labelled) && q->buddy())
      found.append({QAccessible::queryAccessibleInterface(q->buddy()), QAccessible::Labelled});
    return found;
  }

 private:
  const Label* label() const { return dynamic_cast<const Label*>(controlOf(widget())); }
};

// A radio button: a radio button to the reader, labelled by the caption of its group, inside that
// group. Qt reads one that is not exclusive on its own as a check box.
class RadioAccessible : public QAccessibleWidget {
 public:
  explicit RadioAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty()) return QAccessibleWidget::text(t);
    return buttonCaption(*button());
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction())
      button()->click();
    else
      QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return withLabel(QAccessibleWidget::relations(match), *widget(), match);
  }
  QAccessibleInterface* parent() const override {
    if (QButtonGroup* g = button()->group(); g && g->buttons().size() > 1)
      return QAccessible::queryAccessibleInterface(g);
    return QAccessibleWidget::parent();
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The radio buttons of one choice, as one group named by the caption beside its buttons.
class RadioGroupAccessible : public QAccessibleObject {
 public:
  explicit RadioGroupAccessible(QButtonGroup* g) : QAccessibleObject(g) {}

  QAccessible::Role role() const override { return QAccessible::Grouping; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = childCount() == 0;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    QWidget* label = captionOf();
    if (!label) return {};
    const Label* caption = dynamic_cast<const Label*>(controlOf(label));
    QString name = caption ? qs(caption->text()) : static_cast<QLabel*>(label)->text();
    while (name.endsWith(':') || name.endsWith(' ')) name.chop(1);
    return name;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(group()->parent()); }
  int childCount() const override { return static_cast<int>(shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const auto buttons = shown();
    return index >= 0 && index < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(shown().indexOf(qobject_cast<QAbstractButton*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c->rect().contains(x, y)) return c;
    return nullptr;
  }
  QRect rect() const override {
    QRect r;
    for (QAbstractButton* b : shown()) r |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    return r;
  }
  QWindow* window() const override {
    auto* w = qobject_cast<QWidget*>(group()->parent());
    return w && w->window() ? w->window()->windowHandle() : nullptr;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    if (QWidget* label = captionOf(); label && (match & QAccessible::Label))
      found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    return found;
  }

 private:
  QButtonGroup* group() const { return static_cast<QButtonGroup*>(object()); }
  QList<QAbstractButton*> shown() const {
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : group()->buttons())
      if (b->isVisibleTo(b->window())) out.append(b);
    return out;
  }
  QWidget* captionOf() const {
    for (QAbstractButton* b : shown())
      if (QWidget* label = labelOf(*b)) return label;
    return nullptr;
  }
};

// A window's content: its controls, with the radio buttons of a choice gathered in their group.
class ContentAccessible : public QAccessibleWidget {
 public:
  explicit ContentAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

  int childCount() const override { return static_cast<int>(parts().size()); }
  QAccessibleInterface* child(int index) const override {
    const auto p = parts();
    return index >= 0 && index < static_cast<int>(p.size()) ? QAccessible::queryAccessibleInterface(p[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto p = parts();
    const auto at = std::find(p.begin(), p.end(), child->object());
    return at == p.end() ? -1 : static_cast<int>(at - p.begin());
  }

 private:
  // Qt's own children, each radio button of a group of several replaced by its group once.
  std::vector<QObject*> parts() const {
    std::vector<QObject*> out;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* c = QAccessibleWidget::child(i);
      QObject* o = c ? c->object() : nullptr;
      if (auto* b = qobject_cast<QAbstractButton*>(o); b && b->group() && b->group()->buttons().size() > 1)
        o = b->group();
      if (o && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
  }
};

// ---- Lists as tables ----

// The columns a reader moves through in a list: the list's own, or its fixed-width lines cut into
// the columns its window gave, after the check box that heads a row where it has one.
struct ReaderTable {
  const ListBox* list = nullptr;
  QAbstractItemModel* model = nullptr;
  bool cut = false;         // the lines are cut into columns
  bool checkFirst = false;  // a cut line is headed by a check-box column

  explicit ReaderTable(QTableView* view) : model(view->model()) {
    list = dynamic_cast<const ListBox*>(controlOf(view));
    cut = list && !list->readerColumns().empty();
    checkFirst = cut && list->columnType(0) == ListBox::CellType::CheckBox;
  }
  int columns() const {
    if (!model) return 0;
    return cut ? static_cast<int>(list->readerColumns().size()) + (checkFirst ? 1 : 0) : model->columnCount();
  }
  int rows() const { return model ? model->rowCount() : 0; }
  bool isCheck(int row, int col) const {
    if (cut) return checkFirst && col == 0;
    return model->data(model->index(row, col), Qt::CheckStateRole).isValid();
  }
  // The model cell a reader's cell lies in.
  QModelIndex source(int row, int col) const { return model->index(row, cut ? 0 : col); }
  QString heading(int col) const {
    if (!cut) return model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
    if (checkFirst && col == 0) return QStringLiteral("Checkmark");
    return qs(list->readerColumns()[col - (checkFirst ? 1 : 0)].name);
  }
  QString text(int row, int col) const {
    const QString line = model->data(source(row, col), Qt::DisplayRole).toString();
    if (!cut) return line.trimmed();
    if (checkFirst && col == 0) return {};
    const int at = col - (checkFirst ? 1 : 0);
    if (acrossColumns(line)) return at == 0 ? undecorated(line.simplified()) : QString();
    return cellOf(line, at);
  }
  QString cellOf(const QString& line, int at) const {
    const ListBox::ReaderColumn& c = list->readerColumns()[static_cast<std::size_t>(at)];
    const auto [start, end] = wordsIn(line, c.first, columnEnd(c, line));
    return line.mid(start, end - start);
  }
  static int columnEnd(const ListBox::ReaderColumn& c, const QString& line) {
    return c.count > 0 ? c.first + c.count : std::max(c.first + 1, static_cast<int>(line.size()));
  }
  // Where the reader's cell lies in the line, in characters: its words, or where there are none, its
  // column's place.
  std::pair<int, int> cellRange(const QString& line, int at) const {
    const ListBox::ReaderColumn& c = list->readerColumns()[static_cast<std::size_t>(at)];
    const auto words = wordsIn(line, c.first, columnEnd(c, line));
    return words.first < words.second ? words : std::pair{c.first, columnEnd(c, line)};
  }
  // The heading laid across the columns without the rules it is drawn with ("======>" before
  // "DEDUCTIBLE EXPENSES 01-50"), which a reader would only spell out.
  static QString undecorated(const QString& heading) {
    auto rule = [](QChar c) { return QStringLiteral("=<>*~#_|-").contains(c); };
    qsizetype from = 0, to = heading.size();
    while (from < to && rule(heading[from])) ++from;
    while (to > from && rule(heading[to - 1])) --to;
    const QString words = heading.mid(from, to - from).trimmed();
    return words.isEmpty() ? heading : words;
  }
  // A heading laid across the columns ("======>DEDUCTIBLE EXPENSES 01-50"): its first word runs on
  // into the second column and nothing stands in the columns after. Cut, it would lose its words
  // between the columns; it is read whole, as its first cell.
  bool acrossColumns(const QString& line) const {
    const auto& columns = list->readerColumns();
    if (columns.size() < 2 || line.isEmpty() || line[0] == ' ') return false;
    const qsizetype firstBlank = line.indexOf(' ');
    if (firstBlank >= 0 && firstBlank <= columns[1].first) return false;
    for (std::size_t k = 2; k < columns.size(); ++k)
      if (!cellOf(line, static_cast<int>(k)).isEmpty()) return false;
    return true;
  }
  // The words of the line that start at `from` or after and before `to`, each whole: a word belongs
  // to the column it starts in, also where it runs on (a total's label across the columns of an
  // entry's texts, a figure too wide for its column).
  static std::pair<int, int> wordsIn(const QString& line, int from, int to) {
    const int size = static_cast<int>(line.size());
    int start = std::clamp(from, 0, size);
    if (start > 0)
      while (start < size && line[start] != ' ' && line[start - 1] != ' ') ++start;  // the tail of another's word
    while (start < size && line[start] == ' ') ++start;
    if (start >= std::min(to, size)) return {0, 0};
    int end = start;
    for (int at = start; at < size && at < to;) {
      while (at < size && line[at] != ' ') ++at;
      end = at;
      while (at < size && line[at] == ' ') ++at;
    }
    return {start, end};
  }
  bool checked(int row, int col) const {
    return model->data(source(row, col), Qt::CheckStateRole).toInt() == Qt::Checked;
  }
};

class ListAccessible;

// One cell, or one column's heading, of a list as the reader has it.
class ListCellAccessible : public ReaderCellBase<QTableView> {
 public:
  using ReaderCellBase::ReaderCellBase;  // row -1: the column's heading

  bool isValid() const override {
    if (!view_) return false;
    const ReaderTable t(view_);
    return row_ < t.rows() && col_ < t.columns();
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return {};
    const ReaderTable table(view_);
    if (row_ < 0) return t == QAccessible::Name ? table.heading(col_) : QString();
    return table.text(row_, col_);
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const ReaderTable t(view_);
    const int modelCol = t.cut ? 0 : col_;
    QRect r;
    QWidget* on = nullptr;
    QString line;
    if (row_ < 0) {
      QHeaderView* h = view_->horizontalHeader();
      on = h->viewport();
      r = QRect(h->sectionViewportPosition(modelCol), 0, h->sectionSize(modelCol), h->height());
      line = t.model->headerData(modelCol, Qt::Horizontal, Qt::DisplayRole).toString();
    } else {
      on = view_->viewport();
      r = view_->visualRect(t.source(row_, col_));
      line = t.model->data(t.source(row_, col_), Qt::DisplayRole).toString();
    }
    // A line cut into columns: the part of it this cell's characters take, in the list's
    // fixed-width face, after the check box that heads the row where it has one.
    if (t.cut) {
      const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
      const int box = row_ >= 0 && t.checkFirst
                          ? view_->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view_) + 2 * margin
                          : 0;
      if (t.checkFirst && col_ == 0) {
        r.setWidth(std::min(r.width(), box + margin));
      } else {
        const QFontMetrics fm(row_ < 0 ? view_->horizontalHeader()->font() : view_->font());
        const auto [start, end] = t.cellRange(line, col_ - (t.checkFirst ? 1 : 0));
        const int left = r.left() + box + margin + fm.horizontalAdvance(line.left(start));
        r = QRect(left, r.top(), std::max(1, fm.horizontalAdvance(line.mid(start, end - start))), r.height());
      }
    }
    return QRect(on->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    if (row_ < 0) return QAccessible::ColumnHeader;
    return isValid() && ReaderTable(view_).isCheck(row_, col_) ? QAccessible::CheckBox : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    if (row_ < 0) return s;
    const ReaderTable t(view_);
    s.selectable = true;
    s.focusable = true;
    s.selected = isSelected();
    s.focused = view_->hasFocus() && view_->currentIndex().row() == row_;
    if (t.isCheck(row_, col_)) {
      s.checkable = true;
      s.checked = t.checked(row_, col_);
    }
    const QRect r = view_->visualRect(t.source(row_, col_));
    if (!view_->viewport()->rect().intersects(r)) s.offscreen = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableCellInterface && row_ >= 0 ? static_cast<QAccessibleTableCellInterface*>(this)
                                                             : nullptr;
  }

  bool isSelected() const override {
    return view_ && view_->selectionModel() && view_->selectionModel()->isRowSelected(row_, {});
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
};

// A list: a table of rows and columns, named by its banner or its label. Its children are the
// headings, one per column, then the cells row by row; each is made only when the reader asks for it.
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ListAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Table) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      if (const Control* banner = bannerOf())
        if (QAccessibleInterface* b = QAccessible::queryAccessibleInterface(banner->widget()))
          return b->text(QAccessible::Name);
    return QAccessibleWidget::text(t);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (const Control* banner = bannerOf(); banner && (match & QAccessible::Label))
      found.append({QAccessible::queryAccessibleInterface(banner->widget()), QAccessible::Label});
    else
      found = withLabel(found, *widget(), match);
    return found;
  }
  int childCount() const override {
    const ReaderTable t(view());
    return (headed() ? t.columns() : 0) + t.rows() * t.columns();
  }
  QAccessibleInterface* child(int index) const override {
    const ReaderTable t(view());
    const int cols = t.columns();
    if (cols == 0 || index < 0) return nullptr;
    if (headed()) {
      if (index < cols) return cell(-1, index);
      index -= cols;
    }
    const int row = index / cols;
    return row < t.rows() ? cell(row, index % cols) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child->role() == QAccessible::ColumnHeader) {
      const auto [row, col] = cells_.placeOf(child);
      return row == -1 ? col : -1;
    }
    auto* c = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!c) return -1;
    return rowIndex(c->rowIndex()) + c->columnIndex();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex i = view()->indexAt(at);
    if (!i.isValid()) return nullptr;
    const ReaderTable t(view());
    if (!t.cut) return cell(i.row(), i.column());
    for (int col = t.columns() - 1; col >= 0; --col)
      if (QAccessibleInterface* c = cell(i.row(), col); c->rect().contains(x, y)) return c;
    return cell(i.row(), 0);
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex i = view()->currentIndex();
    if (!i.isValid()) return nullptr;
    const ReaderTable t(view());
    return cell(i.row(), t.cut ? (t.checkFirst ? 1 : 0) : i.column());
  }

  // The table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const ReaderTable t(view());
    return row >= 0 && row < t.rows() && column >= 0 && column < t.columns() ? cell(row, column) : nullptr;
  }
  int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    for (int row : selectedRows())
      for (int col = 0; col < columnCount(); ++col) out.append(cell(row, col));
    return out;
  }
  QString columnDescription(int column) const override {
    return column >= 0 && column < columnCount() ? ReaderTable(view()).heading(column) : QString();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return ReaderTable(view()).columns(); }
  int rowCount() const override { return ReaderTable(view()).rows(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> out;
    if (QItemSelectionModel* s = view()->selectionModel())
      for (const QModelIndex& i : s->selectedRows()) out.append(i.row());
    std::sort(out.begin(), out.end());
    return out;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override {
    return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, {});
  }
  bool selectRow(int row) override {
    ListBox* list = listShowing(row);
    if (!list || list->readOnly()) return false;
    list->setSelected(row, true);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override {
    ListBox* list = listShowing(row);
    if (!list || list->requiresSelection()) return false;
    list->setSelected(row, false);
    return true;
  }
  bool unselectColumn(int) override { return false; }
  // Rows came, went or changed: the cells made for the reader so far may stand elsewhere now.
  void modelChange(QAccessibleTableModelChangeEvent*) override { cells_.drop(); }

  // The list, where it shows the row; nullptr otherwise.
  ListBox* listShowing(int row) const {
    auto* list = dynamic_cast<ListBox*>(controlOf(widget()));
    return list && row >= 0 && row < rowCount() ? list : nullptr;
  }

  // Where a row's first cell stands among the children.
  int rowIndex(int row) const {
    const int cols = columnCount();
    return (headed() ? cols : 0) + row * cols;
  }

 private:
  QTableView* view() const { return static_cast<QTableView*>(widget()); }
  bool headed() const { return !view()->horizontalHeader()->isHidden(); }
  const Control* bannerOf() const {
    const auto* list = dynamic_cast<const ListBox*>(controlOf(widget()));
    return list ? list->banner() : nullptr;
  }
  QAccessibleInterface* cell(int row, int col) const {
    return cells_.at(row, col, [&] { return new ListCellAccessible(view(), row, col); });
  }
  mutable ReaderCells cells_;
};

QList<QAccessibleInterface*> ListCellAccessible::columnHeaderCells() const {
  QAccessibleInterface* t = table();
  if (!t || !view_ || view_->horizontalHeader()->isHidden()) return {};
  QAccessibleInterface* heading = t->child(col_);
  return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
}

// The layer's own widgets have no meta-object of their own: Qt asks for them as the Qt class they
// stand on.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  if (!object) return nullptr;
  if (className == QLatin1String("QButtonGroup"))
    return object->objectName().startsWith(QLatin1String("pfRadioGroup"))
               ? new RadioGroupAccessible(static_cast<QButtonGroup*>(object))
               : nullptr;
  const bool chooser = className == QLatin1String("QComboBox");
  const bool ownClass = chooser || className == QLatin1String("QWidget") || className == QLatin1String("QLabel") ||
                        className == QLatin1String("QRadioButton") || className == QLatin1String("QTableView") ||
                        className == QLatin1String("QFrame");
  if (!ownClass || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  const Control* c = controlOf(w);
  if (c && c->widget() != w) c = nullptr;
  if (chooser) return c ? new ChooserAccessible(w) : nullptr;
  if (dynamic_cast<const Label*>(c)) return new LabelAccessible(w);
  if (dynamic_cast<const RadioButton*>(c)) return new RadioAccessible(w);
  if (dynamic_cast<const ListBox*>(c)) return new ListAccessible(w);
  if (dynamic_cast<const Separator*>(c) || dynamic_cast<const Line*>(c)) return new DecorationAccessible(w);
  if (className != QLatin1String("QWidget")) return nullptr;
  if (dynamic_cast<WindowFrame*>(w)) return new FrameAccessible(w);
  if (dynamic_cast<const Canvas*>(c)) return new CanvasAccessible(w);
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* frame = dynamic_cast<WindowFrame*>(p)) return frame->content() == w ? new ContentAccessible(w) : nullptr;
  return nullptr;
}

// Controls that show their own caption, or nothing to name.
bool namesItself(const Control& c) {
  if (const auto* label = dynamic_cast<const Label*>(&c)) return !label->showsValue();
  return dynamic_cast<const PushButton*>(&c) || dynamic_cast<const CheckBox*>(&c) ||
         dynamic_cast<const RadioButton*>(&c) || dynamic_cast<const Separator*>(&c) || dynamic_cast<const Line*>(&c);
}

// A drawing the user cannot press (a banner, a picture, a preview) is what it draws, whatever
// caption stands beside it ("Task: ..." beside the month's banner is not the banner's name).
bool readsAsDrawn(const Control& c) {
  const auto* canvas = dynamic_cast<const Canvas*>(&c);
  return canvas && !canvas->MouseDown;
}

// A label's text as a name: without the colon that ends a caption.
std::string asName(std::string text) {
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
  return text;
}

// The name the labels around a control give it, and the label a reader hears it labelled by.
struct Naming {
  std::string name;
  const Label* label = nullptr;   // the one that labels it (beside it, else above it)
  const Label* beside = nullptr;  // the label beside it, when the name holds it
};

// The label beside the control on its left (the nearest, within a column's reach), else the one
// just above it; in a table of fields, the label that heads its row and the one that heads its
// column. A label already beside another control (`claimed`) is that control's caption: it does
// not also name what lies below it ("Search Text:" beside its field, over the results).
Naming nameFromLabels(const Window& w, const Control& c, const std::set<const Label*>& claimed) {
  constexpr int kBesideReach = 240, kAboveReach = 40, kSlack = 4;
  const Label *beside = nullptr, *above = nullptr;
  int besideGap = INT_MAX, aboveGap = INT_MAX;
  for (const Control* other : w.controls()) {
    const auto* l = dynamic_cast<const Label*>(other);
    if (!l || l->multiline() || l->showsValue() || asName(l->text()).empty()) continue;
    const int gapLeft = c.left() - (l->left() + l->width()), gapUp = c.top() - (l->top() + l->height());
    if ((middleWithin(*l, c) || middleWithin(c, *l)) && gapLeft >= -kSlack && gapLeft < besideGap) {
      beside = l;
      besideGap = gapLeft;
    }
    const bool overlapsSideways = l->left() < c.left() + c.width() && c.left() < l->left() + l->width();
    if (overlapsSideways && gapUp >= -kSlack && gapUp < aboveGap && !claimed.count(l)) {
      above = l;
      aboveGap = gapUp;
    }
  }
  if (beside && besideGap <= kBesideReach) return {asName(beside->text()), beside, beside};
  if (above && aboveGap <= kAboveReach) return {asName(above->text()), above, nullptr};
  // Farther up, a label heads the control's column only over a column of controls like it.
  if (above)
    for (const Control* other : w.controls()) {
      const bool between = other->top() >= above->top() + above->height() && other->top() < c.top();
      const bool overlapsSideways = other->left() < c.left() + c.width() && c.left() < other->left() + other->width();
      if (between && overlapsSideways && (other->left() != c.left() || other->width() != c.width())) above = nullptr;
      if (!above) break;
    }
  Naming n{beside ? asName(beside->text()) : "", beside ? beside : above, beside};
  if (above) n.name += (n.name.empty() ? "" : " ") + asName(above->text());
  if (n.name.empty())
    if (const auto* list = dynamic_cast<const ListBox*>(&c); list && list->hasHeading()) {
      // A list with nothing beside it reads its headings.
      std::istringstream words(list->heading(-1));
      for (std::string word; words >> word;) n.name += (n.name.empty() ? "" : " ") + word;
    }
  return n;
}

void nameControlsFromLabels(Window& w) {
  std::vector<Control*> named;
  for (Control* c : w.controls())
    if (!namesItself(*c) && !readsAsDrawn(*c)) named.push_back(c);
  // First the captions: each label beside a control belongs to it, and the one beside a choice of
  // radio buttons to their group, which the reader hears labelled by it.
  std::set<const Label*> claimed;
  for (Control* c : named)
    if (const Naming n = nameFromLabels(w, *c, {}); n.beside) claimed.insert(n.beside);
  for (Control* c : w.controls()) {
    if (!dynamic_cast<RadioButton*>(c)) continue;
    const Naming n = nameFromLabels(w, *c, {});
    if (n.beside) claimed.insert(n.beside);
    c->widget()->setProperty(kLabelledBy, QVariant::fromValue<QObject*>(n.beside ? n.beside->widget() : nullptr));
  }
  // Then the names, each label the labelled-by relation of the first control it names.
  std::map<Label*, Control*> labelFor;
  for (Control* c : named) {
    const Naming n = c->namedByWindow() ? Naming{} : nameFromLabels(w, *c, claimed);
    if (n.label) labelFor.emplace(const_cast<Label*>(n.label), c);
    c->widget()->setProperty(kLabelledBy, QVariant::fromValue<QObject*>(n.label ? n.label->widget() : nullptr));
    if (c->namedByWindow()) continue;
    const QString name = qs(n.name);
    if (c->widget()->accessibleName() != name) c->widget()->setAccessibleName(name);
  }
  for (Control* c : w.controls()) {
    if (auto* l = dynamic_cast<Label*>(c)) {
      const auto it = labelFor.find(l);
      l->setNamedControl(it == labelFor.end() ? nullptr : it->second);
    }
    if (readsAsDrawn(*c) && !c->namedByWindow()) c->widget()->setAccessibleName({});
    // The text field of a combo box is named as the combo box is: the reader is in it while the
    // user types.
    if (auto* combo = qobject_cast<QComboBox*>(c->widget()); combo && combo->lineEdit())
      combo->lineEdit()->setAccessibleName(combo->accessibleName());
  }
}

}  // namespace

void installAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(accessibleFor);
  setLabelsListener(nameControlsFromLabels);
}

}  // namespace pf::detail
