/*
 * Wraps a Qt combo box as a control whose rows can change without disturbing the selection. Qt's
 * index signal is what runs Change, for a user's choice and setListIndex alike; quiet_ mutes it
 * while rows are inserted, removed or cleared. A subclass of the box fits the list to its rows as
 * it opens, shortens the closed text and offers keys to KeyDown first.
 */
#include "platform/PopupMenu.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

#include "platform/QtSupport.h"
#include "platform/TextFit.h"
#include "platform/Window.h"

namespace pf {

namespace {

QComboBox* combo(const Control& c) { return static_cast<QComboBox*>(c.widget()); }

class Combo : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    fitDropDownToRows(this);
    QComboBox::showPopup();
  }

 protected:
  // As QComboBox paints itself, with the selected row cut short where the closed pop-up has no room
  // for it whole.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = shownRow(*this);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
  }

  void keyPressEvent(QKeyEvent* e) override {
    auto* p = static_cast<PopupMenu*>(detail::controlOf(this));
    if (p && p->KeyDown) {
      const std::string key = keyText(*e);
      // A key for which keyText gives nothing is not offered to KeyDown and goes straight to the
      // box.
      if (!key.empty() && guardedResult([&] { return p->KeyDown(key); }, true)) return e->accept();
    }
    QComboBox::keyPressEvent(e);
  }
};

}  // namespace

PopupMenu::PopupMenu(Window& window, int left, int top, int width, int height)
    : Control(window, new Combo(window.content())) {
  combo(*this)->setEditable(false);
  setBounds(left, top, width, height);
  QObject::connect(combo(*this), &QComboBox::currentIndexChanged, [this] {
    if (!quiet_) fire(Change);
  });
}

void PopupMenu::addRow(const std::string& text) { insertRow(listCount(), text); }

void PopupMenu::addRows(const std::vector<std::string>& texts) {
  for (const auto& t : texts) addRow(t);
}

void PopupMenu::insertRow(int index, const std::string& text) {
  QComboBox* c = combo(*this);
  int selected = c->currentIndex();
  int at = std::clamp(index, 0, c->count());
  quiet_ = true;
  c->insertItem(at, qs(text));
  // Qt itself selects the first row put into an empty box, so -1 is set again here. With row 1
  // selected, a row inserted at 1 moves the selection to 2, and one inserted at 2 leaves it at 1.
  c->setCurrentIndex(selected < 0 ? -1 : selected + (at <= selected ? 1 : 0));
  quiet_ = false;
  if (window().visible()) detail::fitText(*this);
}

void PopupMenu::removeRow(int index) {
  QComboBox* c = combo(*this);
  if (index < 0 || index >= c->count()) return;
  int selected = c->currentIndex();
  quiet_ = true;
  c->removeItem(index);
  // With row 2 selected, removing row 0 gives 1 and removing row 2 gives -1; with none selected,
  // -1 stays -1.
  c->setCurrentIndex(selected == index ? -1 : selected - (index < selected ? 1 : 0));
  quiet_ = false;
}

void PopupMenu::deleteAllRows() {
  quiet_ = true;
  combo(*this)->clear();
  quiet_ = false;
}

int PopupMenu::listCount() const { return combo(*this)->count(); }

std::string PopupMenu::list(int index) const { return rowText(combo(*this), index); }

int PopupMenu::listIndex() const { return combo(*this)->currentIndex(); }

void PopupMenu::setListIndex(int index) {
  // quiet_ is not set here, so Change runs, though not when the index is already the current one.
  combo(*this)->setCurrentIndex(index >= 0 && index < listCount() ? index : -1);
}

std::string PopupMenu::text() const { return list(listIndex()); }

}  // namespace pf
