#include "platform/ListBox.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/PainterGraphics.h"
#include "platform/QtSupport.h"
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

namespace detail {

// ---------------------------------------------------------------------------------------------
// The rows and columns

class ListModel : public QAbstractTableModel {
 public:
  struct Cell {
    QString text;
    std::string tag;
    bool checked = false;
    ListBox::CellType type = ListBox::CellType::Default;
  };
  struct Row {
    std::vector<Cell> cells;
    std::string tag;
  };
  struct Column {
    QString heading;
    ListBox::Align align = ListBox::Align::Default;
    ListBox::CellType type = ListBox::CellType::Default;
    int headingType = 0;
    bool recordText = false;
    int limit = 0;
    std::string mask;
    std::optional<lq::FigureRules> figure;
  };

  explicit ListModel(ListBox& owner, QObject* parent) : QAbstractTableModel(parent), columns_(1), owner_(&owner) {}
  void detach() { owner_ = nullptr; }

  ListBox::CellType effectiveType(int row, int col) const {
    ListBox::CellType t = cellAt(row, col).type;
    if (t == ListBox::CellType::Default) t = columns_[col].type;
    return t == ListBox::CellType::Default ? ListBox::CellType::Normal : t;
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const Cell& c = cellAt(index.row(), index.column());
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole: return c.text;
      case Qt::CheckStateRole:
        if (effectiveType(index.row(), index.column()) == ListBox::CellType::CheckBox)
          return c.checked ? Qt::Checked : Qt::Unchecked;
        return {};
      case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(index.column()) | Qt::AlignVCenter);
      default: return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
    if (role == Qt::DisplayRole) return columns_[section].heading;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(section) | Qt::AlignVCenter);
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Every cell may be opened by the program; the list itself opens only editable ones.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    if (effectiveType(index.row(), index.column()) == ListBox::CellType::CheckBox) f |= Qt::ItemIsUserCheckable;
    return f;
  }

  // Only the view writes through here, so every call is the user's doing.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid()) return false;
    Cell& c = cellAt(index.row(), index.column());
    if (role == Qt::CheckStateRole) {
      c.checked = value.toInt() == Qt::Checked;
      emit dataChanged(index, index, {Qt::CheckStateRole});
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

  Qt::Alignment alignment(int col) const {
    switch (columns_[col].align) {
      case ListBox::Align::Center: return Qt::AlignHCenter;
      case ListBox::Align::Right: return Qt::AlignRight;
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

  void insert(int row, std::vector<std::string> texts) {
    Row r;
    r.cells.resize(columns_.size());
    for (std::size_t c = 0; c < texts.size() && c < r.cells.size(); ++c) r.cells[c].text = qs(texts[c]);
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, std::move(r));
    endInsertRows();
  }

  // Rows appended at the end in one step, one text each in column 0: the texts from the one at
  // index from on.
  void append(const std::vector<std::string>& texts, std::size_t from = 0) {
    if (from >= texts.size()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(texts.size() - from) - 1);
    rows_.reserve(rows_.size() + texts.size() - from);
    for (std::size_t k = from; k < texts.size(); ++k) rows_.push_back(textRow(texts[k]));
    endInsertRows();
  }

  // Every row replaced by one row per text in column 0, fresh as appended rows are. The rows that
  // stay in place are changed rather than removed and added again, so the view keeps their layout.
  void replace(const std::vector<std::string>& texts) {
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

  void remove(int row) {
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
  }

  void clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
  }

  void setColumns(int n) {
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

  void resizeColumns(int n) {
    columns_.resize(n);
    for (Row& r : rows_) r.cells.resize(n);
  }

  ListBox* owner_;
};

// ---------------------------------------------------------------------------------------------
// Bounds of text widths

// Upper bounds of the widths texts take in a font, added up from the advances of their characters,
// each measured once: a table look-up where measuring the text itself would shape it. A bound is
// given only where shaping sets no glyph further on than its own advance: characters of the
// scripts that neither join nor reorder (no marks, controls, tabs or format characters), in a font
// with no extra letter or word spacing. A proportional font's kerning may still widen a pair a
// little, so its bounds leave room; a fixed-pitch font's bound is the text's width itself.
class AdvanceBounds {
 public:
  bool holdsFor(const QFont& f) const { return metrics_ && font_ == f; }
  void take(const QFont& f) {
    font_ = f;
    metrics_.emplace(f);
    latin_.fill(kUnknown);
    others_.clear();
    fixed_ = QFontInfo(f).fixedPitch();
    trusted_ = f.letterSpacing() == 0 && f.wordSpacing() == 0;
    asciiAdvance_ = kUnknown;
  }
  void forget() { metrics_.reset(); }
  // Shaping measured a text wider than its bound: this font gives no more bounds.
  void distrust() { trusted_ = false; }

  // The bound in whole pixels, as QFontMetrics rounds a width, or -1 where there is none.
  int bound(const QString& text) {
    if (!trusted_) return -1;
    // In a fixed-pitch font whose printable ASCII characters share one advance (Courier and its
    // kind, as every report row is drawn), a text of those characters alone takes that advance
    // times its length: one pass that only compares tells, where adding up looks each one up.
    if (fixed_ && printableAscii(text)) {
      if (asciiAdvance_ == kUnknown) asciiAdvance_ = sharedAsciiAdvance();
      if (asciiAdvance_ >= 0) return static_cast<int>((std::int64_t{asciiAdvance_} * text.size() + 32) / 64);
    }
    // In 64ths of a pixel, as the text engine adds advances up: the sum is exact.
    std::int64_t sum = 0;
    for (const QChar ch : text) {
      const char16_t u = ch.unicode();
      std::int32_t a = u < latin_.size() ? latin_[u] : kUnknown;
      if (a < 0 && (a = advance(u)) < 0) return -1;
      sum += a;
    }
    if (!fixed_) sum += sum / 20 + 2 * 64;
    return static_cast<int>((sum + 32) / 64);
  }

 private:
  static constexpr std::int32_t kUnknown = -2;

  // Whether every character is printable ASCII, 0x20 to 0x7E, looked at four at a time: in a
  // 64-bit word of four characters, one in range has no bit above 0x7F, reaches 0x80 when 0x60 is
  // added to it and stays below 0x80 when 1 is. (A sum that carries into the next character comes
  // from one out of range, which the first test marks already.)
  static bool printableAscii(const QString& text) {
    constexpr std::uint64_t kEach = 0x0001'0001'0001'0001, kHigh = 0xFF80 * kEach, kBit7 = 0x80 * kEach;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    std::uint64_t outside = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
      std::uint64_t x;
      std::memcpy(&x, p + i, sizeof x);
      outside |= (x & kHigh) | (~(x + 0x60 * kEach) & kBit7) | ((x + kEach) & kBit7);
    }
    for (; i < n; ++i) outside |= static_cast<char16_t>(p[i].unicode() - 0x20) >= 0x5F;
    return outside == 0;
  }
  // The advance every printable ASCII character takes, or -1 where they differ.
  std::int32_t sharedAsciiAdvance() {
    const std::int32_t first = advance(0x20);
    for (char16_t u = 0x21; u < 0x7F; ++u)
      if (advance(u) != first) return -1;
    return first;
  }

  std::int32_t advance(char16_t u) {
    if (u < latin_.size()) {
      std::int32_t& a = latin_[u];
      if (a == kUnknown) a = measure(u);
      return a;
    }
    auto it = others_.find(u);
    if (it == others_.end()) it = others_.insert(u, measure(u));
    return *it;
  }

  // The advance of one character, measured as a text of its own so it is shaped as texts are;
  // -1 for a character whose width depends on its neighbours or the layout.
  std::int32_t measure(char16_t u) const {
    const QChar ch(u);
    if (ch.isSurrogate() || ch.isMark()) return -1;
    switch (ch.category()) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_PrivateUse:
      case QChar::Other_NotAssigned: return -1;
      default: break;
    }
    switch (ch.script()) {
      case QChar::Script_Common:
      case QChar::Script_Latin:
      case QChar::Script_Greek:
      case QChar::Script_Cyrillic:
        return static_cast<std::int32_t>(std::lround(metrics_->horizontalAdvance(QString(ch)) * 64));
      default: return -1;
    }
  }

  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  std::array<std::int32_t, 0x250> latin_{};  // Latin-1 and the Latin extensions, the bulk of every text
  QHash<char16_t, std::int32_t> others_;
  bool fixed_ = false;
  bool trusted_ = false;
  std::int32_t asciiAdvance_ = kUnknown;  // sharedAsciiAdvance, once asked
};

// ---------------------------------------------------------------------------------------------
// The heading

// Qt measures a heading's section in bold, ready for sections it highlights with the selection.
// These headings are never highlighted and are drawn in the list's own font, so they are measured
// in it: the bold face would be one more font file to open and measure when the first list shows.
class HeadingView : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override {
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.section = logicalIndex;
    opt.text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    opt.fontMetrics = fontMetrics();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
  }
};

// ---------------------------------------------------------------------------------------------
// The widget

class ListView : public QTableView {
 public:
  ListView(ListBox& owner, QWidget* parent) : QTableView(parent), owner_(&owner) {}
  // The ListBox is going away; Qt deletes this widget later, and nothing may reach the ListBox.
  void detach() { owner_ = nullptr; }

  QLineEdit* editor() const { return editIndex_.isValid() ? editor_.data() : nullptr; }
  QModelIndex editIndex() const { return editor() ? QModelIndex(editIndex_) : QModelIndex(); }

  void editorCreated(QLineEdit* e, const QModelIndex& index) {
    editor_ = e;
    editIndex_ = index;
  }

  // Ends the open edit: kept, it is the user's edit and runs CellAction; else it is dropped.
  void endEdit(bool keep) {
    QLineEdit* e = editor();
    if (!e) return;
    if (keep) commitData(e);
    closeEditor(e, keep ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
  }

  void openEditor(const QModelIndex& index) {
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

  // Where the program asked to scroll while the list could not yet (hidden, not laid out).
  int pendingScroll = -1;
  // False while the ListBox is still being built, which may show the widget: a list made on a
  // window already shown takes its font at the end of its building.
  bool built = false;

  void applyScroll(int row) {
    if (owner_) owner_->applyFont();  // how far the list scrolls depends on its rows' height
    executeDelayedItemsLayout();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(row, bar->minimum(), bar->maximum()));
  }

  // A row to bring into view once the list shows: the rows it will show are not known before.
  QPersistentModelIndex pendingReveal;

  // Scrolls up or down the least that shows the row whole; sideways the list stays.
  void revealRow(int row) {
    const QModelIndex index = model()->index(row, 0);
    if (!isVisible()) {
      pendingReveal = index;
      return;
    }
    pendingReveal = QPersistentModelIndex();
    sidewaysRange();  // laid out in its font, its scroll bars in place, so the rows in view are known
    scrollAlong(index, EnsureVisible, true);
  }

  // A cell wider than the list, partly in view (a row of a one-column list), is not pulled to its
  // left edge as it becomes the current cell: a list scrolled sideways stays where it stands at a
  // click or an arrow key.
  void scrollTo(const QModelIndex& index, ScrollHint hint) override {
    if (!index.isValid()) return;
    const int width = columnWidth(index.column()), at = columnViewportPosition(index.column());
    const int room = viewport()->width();
    scrollAlong(index, hint, width > room && at < room && at + width > 0);
  }

  // The widths the columns need to show their heading and every cell whole. Rows added or cells
  // changed are measured as they come; after rows went, or the font changed, every row is measured
  // again.
  std::vector<int> contentWidths() {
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
      longest_.assign(columns, {-1, -1});
      widestValid_ = true;
      measureRows(0, model()->rowCount() - 1);
    }
    std::vector<int> out = widest_;
    if (!horizontalHeader()->isHidden())
      for (int c = 0; c < columns; ++c) out[c] = std::max(out[c], horizontalHeader()->sectionSizeHint(c));
    return out;
  }
  void rowsMeasuredAgain() { widestValid_ = false; }
  int sidewaysRange() {
    if (owner_) owner_->applyFont();
    executeDelayedItemsLayout();
    updateGeometries();
    return horizontalScrollBar()->maximum();
  }
  void measureRows(int first, int last) {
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
        const bool boxed = m->effectiveType(r, c) == ListBox::CellType::CheckBox;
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
        widest_[c] = std::max(widest_[c], itemDelegate()->sizeHint(opt, m->index(r, c)).width());
      }
  }

  bool onCheckBox(const QModelIndex& index, const QPoint& pos) const {
    if (!(model()->flags(index) & Qt::ItemIsUserCheckable)) return false;
    return checkBoxRect(index).contains(pos);
  }

  QRect checkBoxRect(const QModelIndex& index) const {
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(index);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    opt.index = index;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
  }

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint) override {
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

  void commitData(QWidget* editor) override {
    if (editor != editor_.data() || !editIndex_.isValid()) return;
    committed_ = true;
    QTableView::commitData(editor);
  }

  void keyPressEvent(QKeyEvent* e) override {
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

  void mousePressEvent(QMouseEvent* e) override {
    detail::GuardHold hold;
    if (!owner_) return e->accept();
    QPoint pos = e->position().toPoint();
    QModelIndex index = indexAt(pos);
    if (!index.isValid() && owner_->requiresSelection() && selectionModel()->hasSelection()) return e->accept();
    bool left = e->button() == Qt::LeftButton;
    if (index.isValid() && left && owner_->CellClick) {
      QPoint p = pos - visualRect(index).topLeft();
      inMousePress_ = true;
      pendingEdit_ = QPersistentModelIndex();
      int row = index.row(), col = index.column();
      ListBox* lb = owner_;
      bool handled = guardedResult([&] { return lb->CellClick(row, col, p.x(), p.y()); }, true);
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
        m->effectiveType(index.row(), index.column()) == ListBox::CellType::Editable)
      wanted = index;
    if (wanted.isValid() && editIndex() != wanted && owner_) openEditor(wanted);
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    detail::GuardHold hold;  // a check box ticked here runs CellAction
    QTableView::mouseReleaseEvent(e);
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    detail::GuardHold hold;
    QPoint pos = e->position().toPoint();
    QModelIndex index = indexAt(pos);
    bool onBox = index.isValid() && onCheckBox(index, pos);
    QTableView::mouseDoubleClickEvent(e);
    if (index.isValid() && e->button() == Qt::LeftButton && !onBox && owner_) owner_->userDoubleClicked();
  }

  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* e) const override {
    auto cmd = QTableView::selectionCommand(index, e);
    if (!e || !owner_ || !owner_->requiresSelection() || !selectionModel()->hasSelection()) return cmd;
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    bool unselects = cmd & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
    if (unselects && owner_->selCount() == 1 && selectionModel()->isRowSelected(index.row(), {}))
      return QItemSelectionModel::NoUpdate;
    return cmd;
  }

  void updateGeometries() override {
    QTableView::updateGeometries();
    if (owner_) owner_->relayoutColumns();
  }

  void changeEvent(QEvent* e) override {
    QTableView::changeEvent(e);
    // Widths measured in another font say nothing of this one.
    if (e->type() == QEvent::FontChange) {
      widestValid_ = false;
      advances_.forget();
    }
  }

  // On its way to the screen, or painted while hidden (a picture taken of it), the list takes the
  // font last asked for.
  bool viewportEvent(QEvent* e) override {
    if (e->type() == QEvent::Paint && owner_ && built) owner_->applyFont();
    return QTableView::viewportEvent(e);
  }

  void showEvent(QShowEvent* e) override {
    if (owner_ && built) owner_->applyFont();
    QTableView::showEvent(e);
    if (pendingScroll >= 0) {
      applyScroll(pendingScroll);
      pendingScroll = -1;
    }
    if (pendingReveal.isValid()) revealRow(pendingReveal.row());
  }

 private:
  // The first check-box cell of the selected row; invalid when no row is selected or it has none.
  QModelIndex selectedBox() const {
    const int row = owner_ ? owner_->listIndex() : -1;
    if (row < 0) return {};
    auto* m = static_cast<ListModel*>(model());
    for (int col = 0; col < m->columnCount(); ++col)
      if (m->effectiveType(row, col) == ListBox::CellType::CheckBox) return m->index(row, col);
    return {};
  }
  // Ticks or clears the box as the user: through the model, which runs CellAction.
  void toggleBox(const QModelIndex& box) {
    const bool on = model()->data(box, Qt::CheckStateRole).toInt() == Qt::Checked;
    model()->setData(box, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }

  // Offers the key to the window (its default and cancel buttons, then its KeyDown) before the
  // list acts on it; true when the window handled it.
  bool windowTakes(const QKeyEvent& e) {
    QWidget* top = window();
    if (!top || top == this) return false;
    QKeyEvent copy(e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(), e.nativeModifiers(),
                   e.text(), e.isAutoRepeat(), static_cast<quint16>(e.count()));
    copy.setAccepted(true);
    QApplication::sendEvent(top, &copy);
    return copy.isAccepted();
  }

  void scrollAlong(const QModelIndex& index, ScrollHint hint, bool keepSideways) {
    QScrollBar* sideways = horizontalScrollBar();
    const int x = sideways->value();
    QTableView::scrollTo(index, hint);
    if (keepSideways) sideways->setValue(x);
  }

  ListBox* owner_;
  QPointer<QLineEdit> editor_;
  QPersistentModelIndex editIndex_;
  QPersistentModelIndex pendingEdit_;
  bool inMousePress_ = false;
  bool committed_ = false;
  int editRequests_ = 0;
  std::vector<int> widest_;
  std::vector<std::array<int, 2>> longest_;  // per column, the longest text measured without and with a check box
  bool widestValid_ = false;
  AdvanceBounds advances_;
};

// ---------------------------------------------------------------------------------------------
// Cell painting and the cell editor

class ListDelegate : public QStyledItemDelegate {
 public:
  ListDelegate(ListBox& owner, ListView* view) : QStyledItemDelegate(view), owner_(&owner), view_(view) {}
  void detach() { owner_ = nullptr; }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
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
    applyTextRules(e, rules);
    QPersistentModelIndex at(index);
    QObject::connect(e, &QLineEdit::textEdited, e, [this, at] {
      detail::GuardHold hold;
      if (at.isValid() && owner_) owner_->userTyped(at.row(), at.column());
    });
    view_->editorCreated(e, index);
    return e;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* e = static_cast<QLineEdit*>(editor);
    QString text = index.data(Qt::EditRole).toString();
    if (e->text() != text) setProgramText(e, [&] { e->setText(text); });
    e->selectAll();
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!owner_) return;
    QStyleOptionViewItem opt(option);
    // Rows are what the list selects; a frame round the current cell would only distract.
    opt.state &= ~QStyle::State_HasFocus;
    if (owner_->CellBackgroundPaint && paintsBackground(p, opt.rect, index)) {
      opt.state &= ~QStyle::State_Selected;
      opt.backgroundBrush = Qt::NoBrush;
    }
    QStyledItemDelegate::paint(p, opt, index);
    ListBox::GridLines g = owner_->gridLines();
    if (g == ListBox::GridLines::None) return;
    // The rules are filled as rectangles along the cell's bottom and right edges, the same pixels a
    // hairline would set: the painter fills those in one pass, where it walks a line pixel by
    // pixel. On a scaled screen each is whole device pixels thick, the same under every row.
    const QColor rule = option.palette.color(QPalette::Mid);
    const QRectF r(option.rect);
    const double t = sharpLineWidth(*p);
    if (g == ListBox::GridLines::Horizontal || g == ListBox::GridLines::Both)
      p->fillRect(QRectF(r.left(), r.bottom() - t, r.width(), t), rule);
    if (g == ListBox::GridLines::Vertical || g == ListBox::GridLines::Both)
      p->fillRect(QRectF(r.right() - t, r.top(), t, r.height()), rule);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    detail::GuardHold hold;
    if (event->type() == QEvent::KeyPress && object == view_->editor() && owner_) {
      auto* e = static_cast<QKeyEvent*>(event);
      QModelIndex at = view_->editIndex();
      const ListModel::Column& column = static_cast<const ListModel*>(at.model())->columns_[at.column()];
      if (column.figure) {
        if (std::unique_ptr<QKeyEvent> separator = localeDecimalKey(*e)) {
          QApplication::sendEvent(view_->editor(), separator.get());  // seen here again as the separator
          return true;
        }
        if (e->matches(QKeySequence::Paste)) {
          auto* editor = static_cast<QLineEdit*>(view_->editor());
          const int room = column.limit > 0
                               ? column.limit - static_cast<int>(editor->text().size() - editor->selectedText().size())
                               : -1;
          const PasteReading p =
              readFigurePaste(QGuiApplication::clipboard()->text(), *column.figure, room, column.recordText);
          if (p.refused) {
            beep();
            showNotice(editor, p.notice);
          } else {
            editor->insert(p.text);
          }
          return true;
        }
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

 private:
  bool paintsBackground(QPainter* p, const QRect& r, const QModelIndex& index) const {
    p->save();
    p->translate(r.topLeft());
    p->setClipRect(QRect(QPoint(0, 0), r.size()));
    PainterGraphics g(*p, r.width(), r.height());
    ListBox* lb = owner_;
    int row = index.row(), col = index.column();
    bool done = guardedResult([&] { return lb->CellBackgroundPaint(g, row, col); }, false);
    p->restore();
    return done;
  }

  ListBox* owner_;
  ListView* view_;
};

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// ListBox

using detail::ListModel;

ListBox::ListBox(Window& window, int left, int top, int width, int height)
    : Control(window, new detail::ListView(*this, window.content())),
      view_(static_cast<detail::ListView*>(widget())),
      model_(new ListModel(*this, view_)),
      delegate_(new detail::ListDelegate(*this, view_)) {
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

void ListBox::relayoutColumns() {
  std::vector<int> w = computeColumnWidths(columnWidths_, columnCount(), view_->viewport()->width());
  if (scrollsSideways_) {
    const std::vector<int> need = view_->contentWidths();
    for (std::size_t c = 0; c < w.size() && c < need.size(); ++c) w[c] = std::max(w[c], need[c]);
  }
  for (int c = 0; c < static_cast<int>(w.size()); ++c)
    if (view_->columnWidth(c) != w[c]) view_->setColumnWidth(c, w[c]);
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

std::pair<int, int> ListBox::editingCell() const {
  QModelIndex at = view_->editIndex();
  if (!at.isValid()) return {-1, -1};
  return {at.row(), at.column()};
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
  view_->setSelectionMode(t == SelectionType::Single ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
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
  QFont f = resolveFont(fontName_, fontSize_, false);
  // A font already in place is neither passed down the widgets nor measured again.
  const bool changed = !fontApplied_ || f != view_->font();
  if (changed) {
    view_->setFont(f);
    view_->horizontalHeader()->setFont(f);
    fontRowHeight_ = QFontMetrics(f).height() + 4;
    fontApplied_ = true;
  }
  QHeaderView* rows = view_->verticalHeader();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(rowHeight_ > 0 ? rowHeight_ : fontRowHeight_);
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
  for (int w : view_->contentWidths()) columns += w;
  const int bar = view_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                      ? 0
                      : view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
  return columns + 2 * view_->frameWidth() + bar;
}

int ListBox::horizontalScrollRange() const { return view_->sidewaysRange(); }
void ListBox::setHorizontalScrollPosition(int x) {
  view_->sidewaysRange();  // laid out first, so the bar knows how far it goes
  view_->horizontalScrollBar()->setValue(x);
}

void ListBox::setBorder(bool on) { view_->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame); }

}  // namespace pf
