/*
 * Presents a QCheckBox as a Control: captions pass through the shared button-caption helpers both
 * ways, and Qt's toggled signal is what runs Action.
 */
#include "platform/CheckBox.h"

#include <QCheckBox>

#include "platform/Mnemonics.h"
#include "platform/QtSupport.h"
#include "platform/TextFit.h"
#include "platform/Window.h"

namespace pf {

namespace {
QCheckBox* box(const Control& c) { return static_cast<QCheckBox*>(c.widget()); }
}  // namespace

CheckBox::CheckBox(Window& window, const std::string& caption, int left, int top, int width, int height)
    : Control(window, new QCheckBox(window.content())) {
  detail::setButtonCaption(*box(*this), qs(caption));
  setBounds(left, top, width, height);
  // Qt sends toggled only when the state really changes, so setValue with the value the box
  // already has does not run Action.
  QObject::connect(box(*this), &QCheckBox::toggled, [this] { fire(Action); });
}

std::string CheckBox::caption() const { return ss(detail::buttonCaption(*box(*this))); }
void CheckBox::setCaption(const std::string& text) {
  detail::setButtonCaption(*box(*this), qs(text));
  if (window().visible()) detail::fitText(*this);
}
bool CheckBox::value() const { return box(*this)->isChecked(); }
void CheckBox::setValue(bool on) { box(*this)->setChecked(on); }

}  // namespace pf
