#include "platform/PushButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/Mnemonics.h"
#include "platform/QtSupport.h"
#include "platform/System.h"
#include "platform/TextFit.h"

namespace pf {

namespace {
// Arrow keys belong to the window (they step through periods), not to moving focus between
// buttons.
class Button : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    switch (e->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down: e->ignore(); return;
      default: QPushButton::keyPressEvent(e);
    }
  }
  // A release over the button is the click that runs the Action, from in here: Shift held on it
  // counts as Option for that command (optionClick).
  void mouseReleaseEvent(QMouseEvent* e) override {
    detail::MouseClickInDispatch click(e->modifiers() & Qt::ShiftModifier);
    QPushButton::mouseReleaseEvent(e);
  }
};
}  // namespace

PushButton::PushButton(ControlHost& window, const std::string& caption, int left, int top, int width, int height)
    : Control(window, new Button(window.content())) {
  auto* b = static_cast<QPushButton*>(widget());
  detail::setButtonCaption(*b, withThisPlatformsKeys(caption));
  b->setAutoDefault(false);
  b->setDefault(false);
  setBounds(left, top, width, height);
  QObject::connect(b, &QPushButton::clicked, [this] { fire(Action); });
}

std::string PushButton::caption() const { return ss(detail::buttonCaption(*static_cast<QPushButton*>(widget()))); }
void PushButton::setCaption(const std::string& text) {
  detail::setButtonCaption(*static_cast<QPushButton*>(widget()), withThisPlatformsKeys(text));
  if (host().visible()) detail::fitText(*this);
}

void PushButton::push() {
  if (!enabled()) return;
  fire(Action);
}

void PushButton::setDefault(bool on) { static_cast<QPushButton*>(widget())->setDefault(on); }

}  // namespace pf
