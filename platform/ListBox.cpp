#include "platform/ListBox.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/ListDelegate.h"
#include "platform/ListModel.h"
#include "platform/ListView.h"
#include "platform/QtSupport.h"
#include "platform/TextFit.h"
#include "platform/TextRules.h"
#include "platform/Window.h"

namespace pf {

// ---------------------------------------------------------------------------------------------
// Column widths

namespace {

struct WidthPart {
  enum Kind { Pixels, Percent, Star } kind = Star;
  double value = 1;
};

std::string trimmed(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// A non-negative decimal number filling the whole text, or -1.
double plainNumber(const std::string& s) {
  if (s.empty()) return -1;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 0 || s.find_first_of("xXeEnN") != std::string::npos)
    return -1;
  return v;
}

WidthPart parseWidth(const std::string& raw) {
  std::string s = trimmed(raw);
  WidthPart p;
  if (s.empty()) return p;
  char last = s.back();
  if (last == '*') {
    std::string w = trimmed(s.substr(0, s.size() - 1));
    double v = w.empty() ? 1 : plainNumber(w);
    if (v >= 0) p.value = v;
    return p;
  }
  if (last == '%') {
    double v = plainNumber(trimmed(s.substr(0, s.size() - 1)));
    if (v >= 0) p = {WidthPart::Percent, v};
    return p;
  }
  double v = plainNumber(s);
  if (v >= 0) p = {WidthPart::Pixels, v};
  return p;
}

}  // namespace

std::vector<int> computeColumnWidths(const std::string& layout, int columns, int total) {
  if (columns <= 0) return {};
  total = std::max(0, total);
  std::vector<WidthPart> parts(static_cast<std::size_t>(columns));
  std::size_t start = 0;
  for (int c = 0; c < columns && start <= layout.size(); ++c) {
    std::size_t comma = layout.find(',', start);
    parts[c] = parseWidth(layout.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::vector<int> widths(parts.size(), 0);
  long long used = 0;
  double weights = 0;
  for (std::size_t c = 0; c < parts.size(); ++c) {
    const WidthPart& p = parts[c];
    if (p.kind == WidthPart::Pixels)
      widths[c] = static_cast<int>(std::min(p.value, 1e6));
    else if (p.kind == WidthPart::Percent)
      widths[c] = static_cast<int>(std::floor(std::min(p.value, 1e4) * total / 100.0));
    else
      weights += p.value;
    if (p.kind != WidthPart::Star) used += widths[c];
  }
  // What is left goes to the star columns by weight; rounding leftovers to the last of them.
  long long rest = std::max(0LL, total - used);
  if (weights > 0) {
    long long given = 0;
    int lastStar = -1;
    for (std::size_t c = 0; c < parts.size(); ++c) {
      if (parts[c].kind != WidthPart::Star) continue;
      widths[c] = static_cast<int>(std::floor(rest * parts[c].value / weights));
      given += widths[c];
      if (parts[c].value > 0) lastStar = static_cast<int>(c);
    }
    if (lastStar >= 0) widths[lastStar] += static_cast<int>(rest - given);
  }
  return widths;
}

// ---------------------------------------------------------------------------------------------
// ListBox

using detail::ListModel;

namespace {
// The meters of the fonts the lists measure in, shared by every list. A meter keeps what it learns
// of its font (the width of each character of a fixed-pitch face), each read from an outline drawn
// at a large size, which costs far more than looking it up after: a window opened again, or
// another list in the same font, finds it learnt. Kept while any list exists and let go with the
// last one (the holder itself is never destroyed, so no font outlives the application).
struct SharedMeters {
  std::map<std::pair<std::string, double>, std::unique_ptr<TextMeter>> meters;
  int lists = 0;
};
SharedMeters& sharedMeters() {
  static SharedMeters* shared = new SharedMeters;
  return *shared;
}
}  // namespace

ListBox::ListBox(Window& window, int left, int top, int width, int height)
    : Control(window, new detail::ListView(*this, window.content())),
      view_(static_cast<detail::ListView*>(widget())),
      model_(new ListModel(*this, view_)),
      delegate_(new detail::ListDelegate(*this, view_, CellBackgroundPaint)) {
  ++sharedMeters().lists;
  view_->setHorizontalHeader(new detail::HeadingView(Qt::Horizontal, view_));
  view_->setModel(model_);
  view_->setItemDelegate(delegate_);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // By pixels: scrolling by whole columns could never show the end of a column wider than the list.
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setTextElideMode(Qt::ElideNone);
  view_->setWordWrap(false);
  view_->setShowGrid(false);
  view_->setTabKeyNavigation(false);
  view_->setDragEnabled(false);
  view_->setSortingEnabled(false);
  view_->setCornerButtonEnabled(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* head = view_->horizontalHeader();
  head->setSectionsClickable(false);
  head->setSectionsMovable(false);
  head->setSectionResizeMode(QHeaderView::Fixed);
  head->setHighlightSections(false);
  head->setSortIndicatorShown(false);
  head->setMinimumSectionSize(0);
  head->setStretchLastSection(false);
  head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  head->hide();
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, view_, [this] {
    if (quietSelection_ == 0) fireChange();
  });
  // What the rows need in width, for a list that scrolls sideways.
  QObject::connect(model_, &QAbstractItemModel::rowsInserted, view_,
                   [v = view_](const QModelIndex&, int first, int last) { v->measureRows(first, last); });
  QObject::connect(model_, &QAbstractItemModel::dataChanged, view_,
                   [v = view_](const QModelIndex& a, const QModelIndex& b) { v->measureRows(a.row(), b.row()); });
  for (auto signal :
       {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
    QObject::connect(model_, signal, view_, [v = view_] { v->rowsMeasuredAgain(); });
  QObject::connect(model_, &QAbstractItemModel::modelReset, view_, [v = view_] { v->rowsMeasuredAgain(); });
  scrollsSideways_ = true;
  setBounds(left, top, width, height);
  view_->built = true;
  fontWanted();
}

ListBox::~ListBox() {
  // Qt deletes the widget, with its rows and painter, once the current event is over.
  QObject::disconnect(view_->selectionModel(), nullptr, view_, nullptr);
  view_->detach();
  model_->detach();
  delegate_->detach();
  if (--sharedMeters().lists == 0) sharedMeters().meters.clear();
}

void ListBox::checkRow(int row) const {
  if (row < 0 || row >= listCount()) throw std::out_of_range("list box row " + std::to_string(row));
}

void ListBox::checkColumn(int col) const {
  if (col < 0 || col >= columnCount()) throw std::out_of_range("list box column " + std::to_string(col));
}

void ListBox::checkCell(int row, int col) const {
  checkRow(row);
  checkColumn(col);
}

ListBox::CellType ListBox::effectiveType(int row, int col) const { return model_->effectiveType(row, col); }

// Columns ------------------------------------------------------------------------------------

int ListBox::columnCount() const { return static_cast<int>(model_->columns_.size()); }

void ListBox::setColumnCount(int n) {
  model_->setColumns(std::max(1, n));
  relayoutColumns();
}

void ListBox::setColumnWidths(const std::string& widths) {
  columnWidths_ = widths;
  relayoutColumns();
}

int ListBox::columnWidth(int col) const {
  checkColumn(col);
  return view_->columnWidth(col);
}

void ListBox::relayoutColumns() { layOutColumns(); }

void ListBox::layOutColumns() const {
  // While a font is passed down the list and its heading, the two measure in different fonts: the
  // columns are laid out once both have it.
  if (settingFont_) return;
  if (fitText_) fitTextSize();
  std::vector<int> w = computeColumnWidths(columnWidths_, columnCount(), view_->viewport()->width());
  if (scrollsSideways_) {
    const std::vector<int> need = view_->contentWidths();
    for (std::size_t c = 0; c < w.size() && c < need.size(); ++c) w[c] = std::max(w[c], need[c]);
  }
  for (int c = 0; c < static_cast<int>(w.size()); ++c)
    if (view_->columnWidth(c) != w[c]) view_->setColumnWidth(c, w[c]);
}

namespace {
// A list's text is drawn no more than a fifth below the size asked for, as every other text of a
// window: a list whose rows need a smaller size scrolls sideways. A whole size, as fitted sizes are.
double leastFittedSize(double asked) { return std::ceil(asked * detail::kLeastShare - 1e-9); }
}  // namespace

void ListBox::setFitTextToWidth(bool on) {
  fitText_ = on;
  fittedFor_ = {};
  if (!on && fittedSize_ > 0) {
    fittedSize_ = 0;
    fontWanted();
  }
  relayoutColumns();
}

double ListBox::askedSize() const { return fontSize_ > 0 ? fontSize_ : 12; }

double ListBox::shownTextSize() const {
  return fittedSize_ > 0 && fittedSize_ < askedSize() ? fittedSize_ : askedSize();
}

TextMeter& ListBox::meterAt(double size) const {
  auto& m = sharedMeters().meters[{fontName_, size}];
  if (!m) m = std::make_unique<TextMeter>(fontName_, size, false);
  return *m;
}

double ListBox::widthChangeAt(double size, const std::vector<std::string>& texts) const {
  const double applied = shownTextSize();
  double change = 0;
  if (size != applied)
    for (const std::string& t : texts) change += meterAt(size).width(t) - meterAt(applied).width(t);
  return change;
}

bool ListBox::fitAnew() const {
  // A list not on screen yet is still being filled and sized by its window: it is fitted once it
  // shows, and its font is not measured at sizes it will not keep.
  if (!fitText_ || fitting_ || settingFont_ || !view_->isVisible()) return false;
  // The room the rows have: the list's inside, less a vertical bar whether or not it shows now, so
  // a bar coming or going does not swing the size.
  const int bar = view_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                      ? 0
                      : view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
  FitInputs in{view_->width() - 2 * view_->frameWidth() - bar, fontName_, fontSize_, {}};
  // Measured in the font in place, whichever it is: the list's first font is the fitted one.
  fitting_ = true;
  const std::vector<int> need = view_->contentWidths();
  fitting_ = false;
  int total = 0;
  for (int c = 0; c < static_cast<int>(need.size()); ++c) {
    in.texts.push_back(ss(view_->widestText(c)));
    total += need[c];
  }
  if (in.room <= 0 || total == 0 || in == fittedFor_) return false;
  // What a column needs besides its widest text (margins, a box) is the same at every size; the
  // text is as wide as the meter says, in proportion to its size.
  const double asked = askedSize();
  const QFontMetricsF rows(view_->font()), heading(view_->horizontalHeader()->font());
  double others = total, text = 0;
  for (int c = 0; c < static_cast<int>(need.size()); ++c) {
    const double measured = (view_->headingIsWidest(c) ? heading : rows).horizontalAdvance(view_->widestText(c));
    others -= measured;
    text += measured;
  }
  // Measured in another font than the one asked for (the list's first, or a fitted one), the texts
  // are measured again at the size asked for.
  if (!fontApplied_ || shownTextSize() != asked || view_->horizontalHeader()->font() != view_->font()) {
    text = 0;
    for (const std::string& t : in.texts) text += meterAt(asked).width(t);
  }
  const int room = in.room;
  fittedFor_ = std::move(in);
  // The largest size up to the one asked for at which the widest rows fit, worked out rather than
  // tried size by size: the size asked for, or a whole size below it.
  double size = asked;
  if (text > 0 && others + text > room) {
    size = std::min(std::ceil(asked) - 1, std::floor((room - others) * asked / text));
    const double least = leastFittedSize(asked);
    while (size > least && others + text * size / asked > room) --size;
    size = std::max(size, least);
  }
  const double fitted = size == asked ? 0 : size;
  if (fitted == fittedSize_) return false;
  fittedSize_ = fitted;
  return true;
}

void ListBox::fitTextSize() const {
  if (!fitAnew()) return;
  fontPending_ = true;
  applyFont();
}

ListBox::Align ListBox::columnAlignment(int col) const {
  checkColumn(col);
  return model_->columns_[col].align;
}

void ListBox::setColumnAlignment(int col, Align a) {
  checkColumn(col);
  model_->columns_[col].align = a;
  model_->changedHeading(col, col);
  model_->changedColumn(col);
}

ListBox::CellType ListBox::columnType(int col) const {
  checkColumn(col);
  return model_->columns_[col].type;
}

void ListBox::setColumnType(int col, CellType t) {
  checkColumn(col);
  model_->columns_[col].type = t;
  model_->changedColumn(col);
}

bool ListBox::columnRecordText(int col) const {
  checkColumn(col);
  return model_->columns_[col].recordText;
}

void ListBox::setColumnRecordText(int col, bool on) {
  checkColumn(col);
  model_->columns_[col].recordText = on;  // for the next edit opened there
}

int ListBox::columnLimit(int col) const {
  checkColumn(col);
  return model_->columns_[col].limit;
}

void ListBox::setColumnLimit(int col, int characters) {
  checkColumn(col);
  model_->columns_[col].limit = characters < 0 ? 0 : characters;  // for the next edit opened there
}

std::string ListBox::columnMask(int col) const {
  checkColumn(col);
  return model_->columns_[col].mask;
}

void ListBox::setColumnMask(int col, const std::string& mask) {
  checkColumn(col);
  model_->columns_[col].mask = mask;  // for the next edit opened there
}

void ListBox::setColumnFigure(int col, const lq::FigureRules& rules) {
  checkColumn(col);
  model_->columns_[col].figure = rules;  // for the next edit opened there
}

// Heading ------------------------------------------------------------------------------------

bool ListBox::hasHeading() const { return !view_->horizontalHeader()->isHidden(); }
void ListBox::setHasHeading(bool on) { view_->horizontalHeader()->setVisible(on); }

std::string ListBox::heading(int col) const {
  if (col == -1) {
    QStringList parts;
    for (const auto& c : model_->columns_) parts << c.heading;
    return ss(parts.join('\t'));
  }
  checkColumn(col);
  return ss(model_->columns_[col].heading);
}

void ListBox::setHeading(int col, const std::string& text) {
  // The heading measures and lays out its sections again on every change: none when nothing changes.
  if (col == -1) {
    QStringList parts = qs(text).split('\t');
    bool changed = false;
    for (int c = 0; c < columnCount(); ++c) {
      QString heading = c < parts.size() ? parts[c] : QString();
      changed = changed || model_->columns_[c].heading != heading;
      model_->columns_[c].heading = std::move(heading);
    }
    if (changed) model_->changedHeading(0, columnCount() - 1);
    return;
  }
  checkColumn(col);
  QString heading = qs(text);
  if (model_->columns_[col].heading == heading) return;
  model_->columns_[col].heading = std::move(heading);
  model_->changedHeading(col, col);
}

int ListBox::headingType(int col) const {
  checkColumn(col);
  return model_->columns_[col].headingType;
}

void ListBox::setHeadingType(int col, int type) {
  if (col == -1) {
    for (auto& c : model_->columns_) c.headingType = type;
    return;
  }
  checkColumn(col);
  model_->columns_[col].headingType = type;
}

// Rows ---------------------------------------------------------------------------------------

int ListBox::listCount() const { return static_cast<int>(model_->rows_.size()); }

int ListBox::addRow(const std::string& text) { return addRow(std::vector<std::string>{text}); }

int ListBox::addRow(const std::vector<std::string>& cells) {
  int row = listCount();
  applyFont();
  ++quietSelection_;
  model_->insert(row, cells);
  --quietSelection_;
  return row;
}

int ListBox::addRows(const std::vector<std::string>& texts) {
  const int first = listCount();
  applyFont();
  ++quietSelection_;
  model_->append(texts);
  --quietSelection_;
  return first;
}

void ListBox::replaceRows(const std::vector<std::string>& texts) {
  applyFont();
  if (view_->editor()) {  // the open edit is dropped as a cleared list drops it
    deleteAllRows();
    addRows(texts);
    return;
  }
  const bool hadSelection = selCount() > 0;
  ++quietSelection_;
  view_->selectionModel()->clear();
  view_->rowsMeasuredAgain();
  model_->replace(texts);
  --quietSelection_;
  view_->pendingScroll = -1;
  view_->pendingReveal = QPersistentModelIndex();
  // The rows that stayed were changed, not laid out again: what they need in width is asked here.
  relayoutColumns();
  if (hadSelection) fireChange();
}

void ListBox::insertRow(int row, const std::string& text) {
  applyFont();
  if (row != listCount()) checkRow(row);
  ++quietSelection_;
  model_->insert(row, {text});
  --quietSelection_;
}

void ListBox::removeRow(int row) {
  checkRow(row);
  bool wasSelected = selected(row);
  ++quietSelection_;
  model_->remove(row);
  --quietSelection_;
  if (wasSelected) fireChange();
}

void ListBox::deleteAllRows() {
  bool hadSelection = selCount() > 0;
  ++quietSelection_;
  model_->clear();
  --quietSelection_;
  view_->pendingScroll = -1;
  if (hadSelection) fireChange();
}

// Cells --------------------------------------------------------------------------------------

std::string ListBox::cell(int row, int col) const {
  checkCell(row, col);
  QModelIndex at = view_->editIndex();
  if (at.isValid() && at.row() == row && at.column() == col) return ss(view_->editor()->text());
  return ss(model_->cellAt(row, col).text);
}

void ListBox::setCell(int row, int col, const std::string& text) {
  checkCell(row, col);
  model_->cellAt(row, col).text = qs(text);
  model_->changedCell(row, col);
}

bool ListBox::cellCheck(int row, int col) const {
  checkCell(row, col);
  return model_->cellAt(row, col).checked;
}

void ListBox::setCellCheck(int row, int col, bool on) {
  checkCell(row, col);
  auto& c = model_->cellAt(row, col);
  if (c.checked == on) return;
  c.checked = on;
  model_->changedCell(row, col);
}

ListBox::CellType ListBox::cellType(int row, int col) const {
  checkCell(row, col);
  return model_->cellAt(row, col).type;
}

void ListBox::setCellType(int row, int col, CellType t) {
  checkCell(row, col);
  model_->cellAt(row, col).type = t;
  model_->changedCell(row, col);
}

std::string ListBox::cellTag(int row, int col) const {
  checkCell(row, col);
  return model_->cellAt(row, col).tag;
}

void ListBox::setCellTag(int row, int col, const std::string& tag) {
  checkCell(row, col);
  model_->cellAt(row, col).tag = tag;
}

std::string ListBox::rowTag(int row) const {
  checkRow(row);
  return model_->rows_[row].tag;
}

void ListBox::setRowTag(int row, const std::string& tag) {
  checkRow(row);
  model_->rows_[row].tag = tag;
}

// Editing ------------------------------------------------------------------------------------

void ListBox::editCell(int row, int col) {
  checkCell(row, col);
  view_->openEditor(model_->index(row, col));
}

void ListBox::showCellNote(int row, int col, const std::string& text) {
  checkCell(row, col);
  const QRect cell = view_->visualRect(model_->index(row, col));
  detail::showNotice(view_, text, cell.translated(view_->viewport()->mapTo(view_, QPoint(0, 0))));
}

std::pair<int, int> ListBox::editingCell() const {
  QModelIndex at = view_->editIndex();
  if (!at.isValid()) return {-1, -1};
  return {at.row(), at.column()};
}

bool ListBox::userClicked(int row, int col, int x, int y) {
  return guardedResult([&] { return CellClick(row, col, x, y); }, true);
}

void ListBox::userChecked(int row, int col) { fire(CellAction, row, col); }
void ListBox::userEdited(int row, int col) { fire(CellAction, row, col); }
void ListBox::userTyped(int row, int col) { fire(CellTextChange, row, col); }
void ListBox::userDoubleClicked() { fire(DoubleClick); }

bool ListBox::userKey(int row, int col, const std::string& key) {
  if (!CellKeyDown) return false;
  return guardedResult([&] { return CellKeyDown(row, col, key); }, true);
}

// Selection ----------------------------------------------------------------------------------

void ListBox::fireChange() { fire(Change); }

void ListBox::setSelectionType(SelectionType t) {
  selectionType_ = t;
  view_->setSelectionMode(readOnly_                    ? QAbstractItemView::NoSelection
                          : t == SelectionType::Single ? QAbstractItemView::SingleSelection
                                                       : QAbstractItemView::ExtendedSelection);
}

namespace {
// Whether the row's text starts with the prefix, leading blanks aside, or its name after a leading
// number does; letters in either case.
bool startsWith(const std::string& text, const std::string& prefix) {
  auto from = [&](std::size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
        return false;
    return true;
  };
  std::size_t number = text.find_first_not_of(' ');
  if (number == std::string::npos) return false;
  if (from(number)) return true;
  while (number < text.size() && std::isdigit(static_cast<unsigned char>(text[number]))) ++number;
  return number > text.find_first_not_of(' ') && from(number);
}
}  // namespace

bool ListBox::typedToSelect(const std::string& key) {
  if (!typeToSelect_) return false;
  if (key.empty()) {
    typed_.clear();
    return false;
  }
  const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
  const bool goesOn = !typed_.empty() && now - typedAt_ < QApplication::keyboardInputInterval();
  const bool printable = key.size() == 1 ? std::isgraph(static_cast<unsigned char>(key[0])) != 0
                                         : static_cast<unsigned char>(key[0]) >= 0x80;
  if (!printable && !(goesOn && key == " ")) {
    typed_.clear();  // any other key ends the name typed
    return false;
  }
  typedAt_ = now;
  typed_ = goesOn ? typed_ + key : key;
  // The same letter again steps through the rows that start with it.
  const bool again = typed_.find_first_not_of(typed_[0]) == std::string::npos && typed_.size() > 1;
  const std::string wanted = again ? key : typed_;
  const int rows = listCount(), at = listIndex();
  const int first = goesOn && !again ? std::max(at, 0) : at + 1;
  for (int i = 0; i < rows; ++i) {
    const int row = (first + i) % rows;
    if (startsWith(cell(row, 0), wanted)) {
      if (row != at) setListIndex(row);
      break;
    }
  }
  return true;
}

void ListBox::setReadOnly(bool on) {
  readOnly_ = on;
  view_->setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
  if (on) view_->clearSelection();
  setSelectionType(selectionType_);
}

int ListBox::listIndex() const {
  int first = -1;
  for (const QModelIndex& i : view_->selectionModel()->selectedRows())
    if (first < 0 || i.row() < first) first = i.row();
  return first;
}

void ListBox::setListIndex(int row) {
  if (row == -1) {
    view_->selectionModel()->clearSelection();
    return;
  }
  checkRow(row);
  selectFromCode(row, QItemSelectionModel::ClearAndSelect);
}

bool ListBox::selected(int row) const {
  checkRow(row);
  return view_->selectionModel()->isRowSelected(row, {});
}

void ListBox::setSelected(int row, bool on) {
  checkRow(row);
  if (!on)
    view_->selectionModel()->select(model_->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  else
    selectFromCode(row, selectionType_ == SelectionType::Single ? QItemSelectionModel::ClearAndSelect
                                                                : QItemSelectionModel::Select);
}

void ListBox::selectFromCode(int row, int how) {
  // The row becomes the current one, where the arrow keys go on from. The view's own scrolling to
  // it would pull a row wider than the list to its left edge, and does nothing while the list is
  // hidden: the row is brought into view here instead.
  bool autoScroll = view_->hasAutoScroll();
  view_->setAutoScroll(false);
  view_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                           QItemSelectionModel::SelectionFlags(how) | QItemSelectionModel::Rows);
  view_->setAutoScroll(autoScroll);
  view_->revealRow(row);
}

int ListBox::selCount() const { return static_cast<int>(view_->selectionModel()->selectedRows().size()); }

int ListBox::scrollPosition() const {
  if (view_->pendingScroll >= 0) return std::clamp(view_->pendingScroll, 0, std::max(0, listCount() - 1));
  return view_->verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int row) {
  row = std::max(0, row);
  view_->applyScroll(row);
  // A list that is not on screen yet cannot know how far it scrolls: try again once it shows.
  view_->pendingScroll = view_->isVisible() ? -1 : row;
  view_->pendingReveal = QPersistentModelIndex();  // where the program puts the list last stands
}

void ListBox::scrollToRow(int row) {
  checkRow(row);
  view_->revealRow(row);
}

// Look ---------------------------------------------------------------------------------------

void ListBox::setTextFont(const std::string& name) {
  fontName_ = name;
  fontWanted();
}

void ListBox::setTextSize(double pixels) {
  fontSize_ = pixels;
  fontWanted();
}

// Windows set a font name, then a size, then often the font the preferences name: passing each
// one down the widgets and measuring it costs more than the rest of the list's start. Until the
// list is on screen or something needs the font's measures, only the wish is kept, and the last
// one is applied once.
void ListBox::fontWanted() {
  fontPending_ = true;
  if (view_->isVisible()) applyFont();
}

void ListBox::applyFont() const {
  if (!fontPending_) return;
  fontPending_ = false;
  // A list on screen that fits its text to its width takes the size that fits at once, not first
  // the size asked for.
  fitAnew();
  QFont f = resolveFont(fontName_, shownTextSize(), false);
  // A font already in place is neither passed down the widgets nor measured again.
  const bool changed = !fontApplied_ || f != view_->font();
  if (changed) {
    settingFont_ = true;
    view_->setFont(f);
    view_->horizontalHeader()->setFont(f);
    settingFont_ = false;
    fontRowHeight_ = QFontMetrics(f).height() + 4;
    fontApplied_ = true;
  }
  QHeaderView* rows = view_->verticalHeader();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(rowHeight_ > 0 ? rowHeight_ : fontRowHeight_);
  if (changed) layOutColumns();
}

int ListBox::defaultRowHeight() const {
  applyFont();
  return view_->verticalHeader()->defaultSectionSize();
}

void ListBox::setDefaultRowHeight(int pixels) {
  rowHeight_ = std::max(0, pixels);
  fontWanted();
}

void ListBox::setGridLines(GridLines g) {
  grid_ = g;
  delegate_->setGridLines(g);
  view_->viewport()->update();
}

void ListBox::setScrollBarVertical(ScrollBar s) {
  view_->setVerticalScrollBarPolicy(s == ScrollBar::Always  ? Qt::ScrollBarAlwaysOn
                                    : s == ScrollBar::Never ? Qt::ScrollBarAlwaysOff
                                                            : Qt::ScrollBarAsNeeded);
}

void ListBox::setScrollBarHorizontal(ScrollBar s) {
  scrollsSideways_ = s != ScrollBar::Never;
  view_->setHorizontalScrollBarPolicy(s == ScrollBar::Always  ? Qt::ScrollBarAlwaysOn
                                      : s == ScrollBar::Never ? Qt::ScrollBarAlwaysOff
                                                              : Qt::ScrollBarAsNeeded);
  relayoutColumns();
}

int ListBox::contentWidth() const {
  int columns = 0;
  const std::vector<int> need = view_->contentWidths();
  std::vector<std::string> texts;
  for (int c = 0; c < static_cast<int>(need.size()); ++c) {
    columns += need[c];
    if (shownTextSize() != askedSize()) texts.push_back(ss(view_->widestText(c)));
  }
  // A window sized to its list's rows asks what they need at the size asked for, not at a size
  // fitted to the room they have now.
  if (!texts.empty()) columns += static_cast<int>(std::ceil(widthChangeAt(askedSize(), texts)));
  const int bar = view_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                      ? 0
                      : view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
  return columns + 2 * view_->frameWidth() + bar;
}

int ListBox::verticalScrollBarRoom() const {
  if (view_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return 0;
  return view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
}

int ListBox::horizontalScrollRange() const { return view_->sidewaysRange(); }
void ListBox::setHorizontalScrollPosition(int x) {
  view_->sidewaysRange();  // laid out first, so the bar knows how far it goes
  view_->horizontalScrollBar()->setValue(x);
}

void ListBox::setBorder(bool on) { view_->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame); }

}  // namespace pf
