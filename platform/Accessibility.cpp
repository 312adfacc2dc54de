#include "platform/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <sstream>
#include <string>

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

// The layer's own widgets have no meta-object of their own: Qt asks for them as plain widgets.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (dynamic_cast<WindowFrame*>(w)) return new FrameAccessible(w);
  if (const Control* c = controlOf(w); c && c->widget() == w && dynamic_cast<const Canvas*>(c))
    return new CanvasAccessible(w);
  return nullptr;
}

// Controls that show their own caption, or nothing to name.
bool namesItself(const Control& c) {
  return dynamic_cast<const Label*>(&c) || dynamic_cast<const PushButton*>(&c) || dynamic_cast<const CheckBox*>(&c) ||
         dynamic_cast<const RadioButton*>(&c) || dynamic_cast<const Separator*>(&c) || dynamic_cast<const Line*>(&c);
}

// A label's text as a name: without the colon that ends a caption.
std::string asName(std::string text) {
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
  return text;
}

// The name the labels around the control give it: the label beside it on its left (the nearest,
// within a column's reach), else the one just above it; in a table of fields, the label that heads
// its row and the one that heads its column.
std::string nameFromLabels(const Window& w, const Control& c) {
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
    if (overlapsSideways && gapUp >= -kSlack && gapUp < aboveGap) {
      above = l;
      aboveGap = gapUp;
    }
  }
  if (beside && besideGap <= kBesideReach) return asName(beside->text());
  if (above && aboveGap <= kAboveReach) return asName(above->text());
  // Farther up, a label heads the control's column only over a column of controls like it.
  if (above)
    for (const Control* other : w.controls()) {
      const bool between = other->top() >= above->top() + above->height() && other->top() < c.top();
      const bool overlapsSideways = other->left() < c.left() + c.width() && c.left() < other->left() + other->width();
      if (between && overlapsSideways && (other->left() != c.left() || other->width() != c.width())) above = nullptr;
      if (!above) break;
    }
  std::string name = beside ? asName(beside->text()) : "";
  if (above) name += (name.empty() ? "" : " ") + asName(above->text());
  if (name.empty())
    if (const auto* list = dynamic_cast<const ListBox*>(&c); list && list->hasHeading()) {
      // A list with nothing beside it reads its headings.
      std::istringstream words(list->heading(-1));
      for (std::string word; words >> word;) name += (name.empty() ? "" : " ") + word;
    }
  return name;
}

void nameControlsFromLabels(Window& w) {
  for (Control* c : w.controls()) {
    if (namesItself(*c) || c->namedByWindow()) continue;
    const QString name = qs(nameFromLabels(w, *c));
    if (c->widget()->accessibleName() != name) c->widget()->setAccessibleName(name);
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
