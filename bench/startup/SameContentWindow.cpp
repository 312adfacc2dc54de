// A second floor for start-up: a window written directly on Qt that shows what the program's main
// window shows at start. It has a menu bar of five menus and seventy items, a one-column list of
// 1000 rows in the fixed-width face at 15 pixels with its heading and a row rule, a panel of three
// lines in that face, a bold banner and ten buttons, at the main window's size. The program runs
// a document, preferences and its own layer on top of this; the gap between the two is what those
// cost. It tells the start-up benchmark it is idle by the same rule as the program.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/IdleNotice.h"

namespace {

QFont fixedFont(int pixels, bool bold = false) {
  QFont f(QStringLiteral("Nimbus Mono PS"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

// A month of entries as one line each, as the program's list shows them.
class Rows : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& = {}) const override { return 1000; }
  int columnCount(const QModelIndex& = {}) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return QStringLiteral("%1 01/%2  Office supplies and postage      Cash     Check %3      1,234.56  X")
        .arg(index.row() + 1, 4)
        .arg(index.row() % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(1000 + index.row());
  }
  QVariant headerData(int, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QStringLiteral("   # Date  Description                       Type     Reference         Amount  Chk");
  }
};

// Text drawn straight on a widget, as the program's panels draw theirs.
class Panel : public QWidget {
 public:
  Panel(QStringList lines, QFont font) : lines_(std::move(lines)), font_(std::move(font)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font_);
    int y = p.fontMetrics().ascent() + 4;
    for (const QString& line : lines_) {
      p.drawText(10, y, line);
      y += p.fontMetrics().height();
    }
  }

 private:
  QStringList lines_;
  QFont font_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setSizeConstraint(QLayout::SetNoConstraint);  // sized as the program's window is, not by its content

  auto* bar = new QMenuBar(&window);
  const char* menus[] = {"File", "Edit", "Month", "Utility", "Help"};
  const int items[] = {18, 10, 6, 32, 4};
  for (int m = 0; m < 5; ++m) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(menus[m]));
    for (int i = 0; i < items[m]; ++i) {
      if (i % 4 == 3) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(QStringLiteral("%1 command %2...").arg(QString::fromLatin1(menus[m])).arg(i + 1));
      if (i < 9) a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + m * 5 + i)));
    }
  }
  layout->setMenuBar(bar);

  QFont banner;
  banner.setPixelSize(18);
  banner.setBold(true);
  auto* month = new Panel({QStringLiteral("January 2027 - Monthly Transactions")}, banner);
  month->setMinimumHeight(28);
  layout->addWidget(month);
  auto* list = new QTableView;
  list->setModel(new Rows);
  list->setFont(fixedFont(15));
  list->horizontalHeader()->setFont(fixedFont(15));
  list->horizontalHeader()->setStretchLastSection(true);
  list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
  list->setShowGrid(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(list, 1);
  auto* panel = new Panel({QStringLiteral("Month totals:      Income 12,345.67   Expense 8,765.43   Net 3,580.24"),
                           QStringLiteral("Yr-To-Date:        Income 12,345.67   Expense 8,765.43   Net 3,580.24"),
                           QStringLiteral("Checked:           Income  1,234.56   Expense   876.54   Net   358.02")},
                          fixedFont(15));
  panel->setMinimumHeight(68);
  layout->addWidget(panel);
  for (const char* row : {"Enter New Item...(E)|Duplicate Item...(D)|Clear Checkmarks...|<==|==>",
                          "Modify Item...(M)|Recur item...(R)|Delete Item...|Mileage...(J)|Accounts...(K)"}) {
    auto* buttons = new QHBoxLayout;
    for (const QString& caption : QString::fromLatin1(row).split(QLatin1Char('|')))
      buttons->addWidget(new QPushButton(caption));
    layout->addLayout(buttons);
  }

  window.resize(1200, 650);
  window.show();
  // As the program's windows do, it asks for the focus as it shows. A window manager would give it
  // anyway; under an X server without one, a window that never asks never has the list take the
  // focus, and never repaints it for that as the program's window does.
  window.activateWindow();
  pf::detail::IdleNotice::install([] { return true; });
  return QApplication::exec();
}
