#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/Control.h"
#include "platform/Mnemonics.h"
#include "platform/PushButton.h"
#include "platform/QtSupport.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"

// The Tab order of a window's controls, and their Alt-letter keys.
namespace pf {

namespace {
// What a control is to the rule of columns: a caption (a label, or a caption the user may retitle),
// a field the user fills in, or neither.
enum class Kind : char { Other, Caption, Entry };

// A control as the Tab order sees it: where it stands, read from its widget once, and whether the
// user types into it (a text field, or a chooser that takes typing). Its kind is asked only where
// a row could stand in columns.
struct Placed {
  Control* control;
  int left, top, width, height;
  bool typed;
  Kind kind = Kind::Other;
};

bool typedInto(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w)) return true;
  const auto* box = qobject_cast<const QComboBox*>(w);
  return box && box->isEditable();
}

Kind kindOf(const Placed& p) {
  if (qobject_cast<const QLabel*>(p.control->widget())) return Kind::Caption;
  if (!p.typed) return Kind::Other;
  return p.control->captionField() ? Kind::Caption : Kind::Entry;
}

// As middleWithin, from the places read once.
bool middleWithin(const Placed& a, const Placed& b) { return pf::middleWithin(a.top, a.height, b.top, b.height); }

// A row of controls, placed[begin, end) from the left, with its fields at entries[firstEntry,
// endEntry) (places in `placed`).
struct Row {
  std::size_t begin, end;
  std::size_t firstEntry = 0, endEntry = 0;
  std::size_t entryCount() const { return endEntry - firstEntry; }
};

// The caption written right before the control at `at` in its row, close to its left; nullptr when none.
const Placed* captionOf(const std::vector<Placed>& placed, const Row& row, std::size_t at) {
  constexpr int kCaptionGap = 24;
  if (at == row.begin || placed[at - 1].kind != Kind::Caption) return nullptr;
  const Placed& before = placed[at - 1];
  const int gap = placed[at].left - (before.left + before.width);
  return gap >= 0 && gap <= kCaptionGap ? &before : nullptr;
}

// Rows first..last of a form whose fields stand in columns side by side; column k (from 1) begins
// at starts[k - 1].
struct Band {
  std::size_t first, last;
  std::vector<int> starts;
};

// The rows of a form laid out in columns: two or more rows one close under the other, each with a
// field at the same places, every field after a row's first with its own caption before it (two
// addresses under their captions, label-and-field pairs side by side). Fields side by side without
// a caption between them are one line of a table (an invoice line's description and amount).
// The kinds of the controls are filled in for the rows that could stand in columns.
std::vector<Band> columnBands(std::vector<Placed>& placed, std::vector<Row>& rows) {
  constexpr int kSlack = 2;
  std::vector<std::size_t> entries;
  for (Row& row : rows) {
    row.firstEntry = row.endEntry = entries.size();
    // A row with fewer than two fields stands in no band; most rows are told so without asking more.
    std::size_t typed = 0;
    for (std::size_t i = row.begin; i < row.end; ++i) typed += placed[i].typed;
    if (typed < 2) continue;
    for (std::size_t i = row.begin; i < row.end; ++i) {
      placed[i].kind = kindOf(placed[i]);
      if (placed[i].kind == Kind::Entry) entries.push_back(i);
    }
    row.endEntry = entries.size();
  }
  auto sameColumns = [&](const Row& a, const Row& b) {
    if (a.entryCount() != b.entryCount()) return false;
    for (std::size_t k = 0; k < a.entryCount(); ++k)
      if (std::abs(placed[entries[a.firstEntry + k]].left - placed[entries[b.firstEntry + k]].left) > kSlack)
        return false;
    return true;
  };
  auto close = [&](const Row& above, const Row& below) {
    int bottom = INT_MIN, height = 0, top = INT_MAX;
    for (std::size_t k = above.firstEntry; k < above.endEntry; ++k) {
      const Placed& p = placed[entries[k]];
      bottom = std::max(bottom, p.top + p.height);
      height = std::max(height, p.height);
    }
    for (std::size_t k = below.firstEntry; k < below.endEntry; ++k) top = std::min(top, placed[entries[k]].top);
    return top - bottom <= height;
  };
  std::vector<Band> out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& first = rows[r];
    if (first.entryCount() < 2) continue;
    bool ownCaptions = true;
    for (std::size_t k = first.firstEntry + 1; k < first.endEntry; ++k)
      ownCaptions = ownCaptions && captionOf(placed, first, entries[k]);
    if (!ownCaptions) continue;
    std::size_t last = r;
    while (last + 1 < rows.size() && sameColumns(first, rows[last + 1]) && close(rows[last], rows[last + 1])) ++last;
    if (last == r) continue;
    // Each column begins where its fields or their captions begin, in whichever row lies leftmost.
    std::vector<int> starts(first.entryCount() - 1, INT_MAX);
    for (std::size_t k = r; k <= last; ++k) {
      const Row& row = rows[k];
      for (std::size_t c = 1; c < row.entryCount(); ++c) {
        const std::size_t at = entries[row.firstEntry + c];
        const Placed* caption = captionOf(placed, row, at);
        starts[c - 1] = std::min(starts[c - 1], (caption ? *caption : placed[at]).left);
      }
    }
    out.push_back({r, last, std::move(starts)});
    r = last;
  }
  return out;
}

// A column of buttons or choosers one close under the other, alike in place and width (a dialog's
// Save over its Cancel, a form's column of commands beside its fields), is taken whole: what stands
// to its left in its rows first, row by row, then the column from the top, then what stands to its
// right. Not a column whose every row has a field beside it (a table with a button a line), nor one
// of a grid of buttons (columns in the same rows), which read row by row; but the column of the
// window's closing buttons always, so they come last. Of two columns whose rows overlap, the taller.
void takeColumnsOfButtons(std::vector<Placed>& placed, const std::vector<Row>& rows, const std::vector<Band>& bands,
                          const Control* closing1, const Control* closing2) {
  constexpr int kSlack = 2;
  auto pressed = [](const Placed& p) {
    const QWidget* w = p.control->widget();
    return !p.typed && w->focusPolicy() != Qt::NoFocus &&
           (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w));
  };
  std::vector<std::size_t> rowOf(placed.size());
  std::vector<std::size_t> buttons;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t i = rows[r].begin; i < rows[r].end; ++i) {
      rowOf[i] = r;
      if (pressed(placed[i])) buttons.push_back(i);
    }
  if (buttons.size() < 2) return;
  // By their left, then from the top: a column's buttons come one after the other.
  std::sort(buttons.begin(), buttons.end(), [&placed](std::size_t a, std::size_t b) {
    return placed[a].left != placed[b].left ? placed[a].left < placed[b].left : placed[a].top < placed[b].top;
  });
  struct Column {
    std::size_t firstRow, lastRow;
    int left, right;
    bool closing = false;
    bool takes = true;
  };
  std::vector<Column> columns;
  for (std::size_t first = 0; first < buttons.size();) {
    std::size_t last = first;
    auto under = [&](std::size_t k) {
      const Placed &above = placed[buttons[k - 1]], &below = placed[buttons[k]];
      const int gap = below.top - (above.top + above.height);
      return std::abs(below.left - above.left) <= kSlack && std::abs(below.width - above.width) <= kSlack && gap >= 0 &&
             gap <= above.height && rowOf[buttons[k]] > rowOf[buttons[k - 1]];
    };
    while (last + 1 < buttons.size() && under(last + 1)) ++last;
    if (last > first) {
      Column c{rowOf[buttons[first]], rowOf[buttons[last]], INT_MAX, INT_MIN};
      for (std::size_t k = first; k <= last; ++k) {
        c.closing = c.closing || placed[buttons[k]].control == closing1 || placed[buttons[k]].control == closing2;
        c.left = std::min(c.left, placed[buttons[k]].left);
        c.right = std::max(c.right, placed[buttons[k]].left + placed[buttons[k]].width);
      }
      columns.push_back(c);
    }
    first = last + 1;
  }
  // Where a control stands to a column: 0 left of it, 1 in it, 2 right of it; -1 across it.
  auto side = [](const Column& c, const Placed& p) {
    if (p.left + p.width <= c.left) return 0;
    if (p.left >= c.right) return 2;
    if (p.left + p.width <= c.right && p.left >= c.left) return 1;
    return p.control->widget()->focusPolicy() == Qt::NoFocus ? 0 : -1;
  };
  auto overlaps = [](const Column& a, const Column& b) { return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow; };
  for (Column& c : columns) {
    bool table = true;
    for (std::size_t r = c.firstRow; r <= c.lastRow && c.takes; ++r) {
      bool hasButton = false, hasField = false;
      for (std::size_t i = rows[r].begin; i < rows[r].end; ++i) {
        const int at = side(c, placed[i]);
        c.takes = c.takes && at >= 0;
        hasButton = hasButton || (at == 1 && pressed(placed[i]));
        hasField = hasField || (at != 1 && placed[i].typed);
      }
      table = table && (!hasButton || hasField);
    }
    c.takes = c.takes && !table &&
              std::none_of(bands.begin(), bands.end(),
                           [&c](const Band& b) { return b.first <= c.lastRow && c.firstRow <= b.last; }) &&
              (c.closing || std::none_of(columns.begin(), columns.end(), [&c](const Column& o) {
                 return &o != &c && o.firstRow == c.firstRow && o.lastRow == c.lastRow;
               }));
  }
  for (const Column& c : columns) {
    auto rowsOf = [](const Column& k) { return k.lastRow - k.firstRow; };
    if (!c.takes || std::any_of(columns.begin(), columns.end(), [&](const Column& o) {
          return &o != &c && o.takes && overlaps(o, c) &&
                 (rowsOf(o) > rowsOf(c) || (rowsOf(o) == rowsOf(c) && &o < &c));
        }))
      continue;
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(rows[c.firstRow].begin),
                     placed.begin() + static_cast<std::ptrdiff_t>(rows[c.lastRow].end),
                     [&](const Placed& a, const Placed& b) {
                       const int sa = side(c, a), sb = side(c, b);
                       return sa != sb ? sa < sb : (sa == 1 && a.top < b.top);
                     });
  }
}

// The focus to the first field, editable chooser or list in Tab order, else the default button,
// unless the window's Open put it somewhere. A chooser that cannot be typed into would take the
// letters the window answers to: it comes only after those, before the default button. In a window
// that scrolls, the first of them in view at its start (or kept at the foot of the view), so that the
// window opens at its start with the keyboard where the user sees it; the first of all where none is.
void focusFirst(const std::vector<Control*>& controls, const std::vector<Control*>& tabOrder, PushButton* byDefault,
                const detail::WindowFrame& frame) {
  for (const Control* c : controls)
    if (c->hasFocus()) return;
  const QRect view = frame.viewAtStart();
  for (const bool inViewOnly : {true, false}) {
    auto takes = [&](const Control* c) {
      return c->widget()->isEnabled() && !c->widget()->isHidden() &&
             (!inViewOnly || view.contains(c->widget()->geometry()) || frame.inFoot(c->widget()));
    };
    for (Control* c : tabOrder) {
      const QWidget* w = c->widget();
      const auto* box = qobject_cast<const QComboBox*>(w);
      if (takes(c) && (qobject_cast<const QLineEdit*>(w) || (box && box->isEditable()) ||
                       qobject_cast<const QAbstractScrollArea*>(w))) {
        c->setFocus();
        return;
      }
    }
    for (Control* c : tabOrder)
      if (takes(c) && qobject_cast<const QComboBox*>(c->widget())) return c->setFocus();
    if (byDefault && takes(byDefault)) return byDefault->setFocus();
  }
}

// Alt-letter keys for the buttons, check boxes and radio buttons, in Tab order; the menu bar's
// letters stay the menus'.
void giveMnemonics(const QWidget& frame, const std::vector<Control*>& tabOrder) {
  std::vector<QAbstractButton*> buttons;
  for (Control* c : tabOrder)
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget())) buttons.push_back(b);
  QString taken;
  if (const auto* bar = frame.findChild<QMenuBar*>())
    for (const QAction* a : bar->actions())
      if (const qsizetype at = a->text().indexOf('&'); at >= 0 && at + 1 < a->text().size()) taken += a->text()[at + 1];
  detail::assignMnemonics(buttons, taken);
}
}  // namespace

void Window::applyTabOrder(bool firstShowing) {
  // Tab follows the layout: row by row from the top, each row from the left...
  std::vector<Placed> placed;
  placed.reserve(controls_.size());
  for (Control* c : controls_)
    placed.push_back({c, c->left(), c->top(), c->width(), c->height(), typedInto(c->widget())});
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.top < b.top; });
  std::vector<Row> rows;
  for (std::size_t first = 0; first < placed.size();) {
    std::size_t end = first + 1;
    while (end < placed.size() && middleWithin(placed[end], placed[first]) && middleWithin(placed[first], placed[end]))
      ++end;
    rows.push_back({first, end});
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                     placed.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Placed& a, const Placed& b) { return a.left < b.left; });
    first = end;
  }
  // ...but down each column of a form laid out in columns before the next (see columnBands), so
  // that one address, or one column of label-and-field pairs, is typed line after line.
  std::vector<Control*> order;
  order.reserve(placed.size());
  // Qt chains only widgets that take the focus.
  auto take = [&order](const Placed& p) {
    if (p.control->widget()->focusPolicy() != Qt::NoFocus) order.push_back(p.control);
  };
  // The rows stand one after the other in `placed`: rows from..to - 1 are its places from row
  // from's first up to row to's.
  auto startOf = [&](std::size_t row) { return row < rows.size() ? rows[row].begin : placed.size(); };
  auto takeRows = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = startOf(from); i < startOf(to); ++i) take(placed[i]);
  };
  const std::vector<Band> bands = columnBands(placed, rows);
  takeColumnsOfButtons(placed, rows, bands, defaultButton_, cancelButton_);
  std::size_t r = 0;
  for (const Band& band : bands) {
    takeRows(r, band.first);
    for (std::size_t column = 0; column <= band.starts.size(); ++column) {
      const int from = column == 0 ? INT_MIN : band.starts[column - 1];
      const int to = column == band.starts.size() ? INT_MAX : band.starts[column];
      for (std::size_t i = rows[band.first].begin; i < rows[band.last].end; ++i)
        if (placed[i].left >= from && placed[i].left < to) take(placed[i]);
    }
    r = band.last + 1;
  }
  takeRows(r, rows.size());
  // A link that already stands (the focus chain is in creation order until chained) is left as it is.
  auto follows = [](const QWidget* first, const QWidget* second) {
    const QWidget* before = second->previousInFocusChain();
    while (before != second && before->focusPolicy() == Qt::NoFocus) before = before->previousInFocusChain();
    return before == first;
  };
  for (std::size_t i = 1; i < order.size(); ++i)
    if (!follows(order[i - 1]->widget(), order[i]->widget()))
      QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
  if (firstShowing) focusFirst(controls_, order, defaultButton_, *frameWidget_);
  giveMnemonics(*frameWidget_, order);
}

}  // namespace pf
