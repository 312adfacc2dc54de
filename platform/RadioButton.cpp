/*
 * Wraps a Qt radio button as a control and lets Qt keep the buttons of a group exclusive. The
 * constructor joins the button to a group object kept in the window's content widget, and Qt's
 * toggled signal then runs Action for clicks and program changes alike.
 */
#include "platform/RadioButton.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "platform/Mnemonics.h"
#include "platform/QtSupport.h"
#include "platform/TextFit.h"
#include "platform/Window.h"

namespace pf {

namespace {
QRadioButton* radio(const Control& c) { return static_cast<QRadioButton*>(c.widget()); }

// The exclusive group lives in the window's content widget, found by its name.
QButtonGroup* groupOf(QWidget* content, int group) {
  // Group 2 is found as "pfRadioGroup2". The first button to ask makes the group, and the content
  // widget, as its parent, deletes it.
  QString name = QString("pfRadioGroup%1").arg(group);
  auto* g = content->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
  if (!g) {
    g = new QButtonGroup(content);
    g->setObjectName(name);
    g->setExclusive(true);
  }
  return g;
}
}  // namespace

RadioButton::RadioButton(Window& window, const std::string& caption, int group, int left, int top, int width,
                         int height)
    : Control(window, new QRadioButton(window.content())), group_(group) {
  detail::setButtonCaption(*radio(*this), qs(caption));
  groupOf(window.content(), group)->addButton(radio(*this));
  setBounds(left, top, width, height);
  QObject::connect(radio(*this), &QRadioButton::toggled, [this](bool on) {
    // Selecting a button also toggles the old one off; testing `on` keeps that one's Action from
    // running.
    if (on) fire(Action);
  });
}

std::string RadioButton::caption() const { return ss(detail::buttonCaption(*radio(*this))); }
void RadioButton::setCaption(const std::string& text) {
  detail::setButtonCaption(*radio(*this), qs(text));
  if (window().visible()) detail::fitText(*this);
}
bool RadioButton::value() const { return radio(*this)->isChecked(); }

void RadioButton::setValue(bool on) {
  QRadioButton* r = radio(*this);
  if (on || !r->group()) {
    r->setChecked(on);
    return;
  }
  // An exclusive group refuses to clear its checked button; let it, for this one change.
  r->group()->setExclusive(false);
  // Leaves the group with no button selected. This toggles to false, so Action does not run.
  r->setChecked(false);
  r->group()->setExclusive(true);
}

}  // namespace pf
