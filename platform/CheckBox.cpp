#include "platform/CheckBox.h"

#include <QCheckBox>

#include "platform/QtSupport.h"
#include "platform/TextFit.h"
#include "platform/Window.h"

namespace pf {

namespace {
QCheckBox* box(const Control& c) { return static_cast<QCheckBox*>(c.widget()); }
}  // namespace

CheckBox::CheckBox(Window& window, const std::string& caption, int left, int top, int width, int height)
    : Control(window, new QCheckBox(qs(caption), window.content())) {
  setBounds(left, top, width, height);
  QObject::connect(box(*this), &QCheckBox::toggled, [this] { fire(Action); });
}

std::string CheckBox::caption() const { return ss(box(*this)->text()); }
void CheckBox::setCaption(const std::string& text) {
  box(*this)->setText(qs(text));
  if (window().visible()) detail::fitText(*this);
}
bool CheckBox::value() const { return box(*this)->isChecked(); }
void CheckBox::setValue(bool on) { box(*this)->setChecked(on); }

}  // namespace pf
