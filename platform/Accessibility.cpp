#include "platform/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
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

class CanvasAccessible : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    const Canvas* c = canvas();
    return c && c->MouseDown ? QAccessible::Button : QAccessible::StaticText;
  }
  // The name the window or a label gave it, else what it draws; what it draws is then its description.
  QString text(QAccessible::Text t) const override {
    const Canvas* c = canvas();
    if (!c || (t != QAccessible::Name && t != QAccessible::Description)) return QAccessibleWidget::text(t);
    const QString named = widget()->accessibleName();
    if (t == QAccessible::Name) return named.isEmpty() ? qs(c->drawnText()) : named;
    return named.isEmpty() ? QString() : qs(c->drawnText());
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

 private:
  Canvas* canvas() const { return dynamic_cast<Canvas*>(controlOf(widget())); }
};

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

// The layer's own widgets have no meta-object of their own: Qt asks for them as the Qt class they
// stand on.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  const bool chooser = className == QLatin1String("QComboBox");
  if ((!chooser && className != QLatin1String("QWidget")) || !object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  const Control* c = controlOf(w);
  if (c && c->widget() != w) c = nullptr;
  if (chooser) return c ? new ChooserAccessible(w) : nullptr;
  if (dynamic_cast<WindowFrame*>(w)) return new FrameAccessible(w);
  if (dynamic_cast<const Canvas*>(c)) return new CanvasAccessible(w);
  return nullptr;
}

// Controls that show their own caption, or nothing to name.
bool namesItself(const Control& c) {
  return dynamic_cast<const Label*>(&c) || dynamic_cast<const PushButton*>(&c) || dynamic_cast<const CheckBox*>(&c) ||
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
    if (!l || l->multiline() || asName(l->text()).empty()) continue;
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
  // First the captions: each label beside a control belongs to it.
  std::set<const Label*> claimed;
  for (Control* c : named)
    if (const Naming n = nameFromLabels(w, *c, {}); n.beside) claimed.insert(n.beside);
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
