#include "platform/Control.h"

#include <QFocusEvent>
#include <QMetaMethod>
#include <QWidget>

#include "platform/QtSupport.h"
#include "platform/RulesValidator.h"
#include "platform/TextRules.h"

namespace pf {

namespace {
// Focus changes of every control's widget, whatever its kind.
class FocusFilter : public QObject {
 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
      if (Control* c = detail::controlOf(static_cast<QWidget*>(obj)))
        c->focusEvent(e->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(e)->reason());
    return false;
  }
};
}  // namespace

Control::Control(ControlHost& window, QWidget* widget) : host_(&window), window_(&window.window()), widget_(widget) {
  static FocusFilter* focusFilter = new FocusFilter;
  widget_->installEventFilter(focusFilter);
  detail::setControlOf(widget_, this);
  widget_->show();  // shown with its window; hidden only by setVisible(false)
  window.addControl(this);
}

Control::~Control() {
  host_->removeControl(this);
  detail::setControlOf(widget_, nullptr);
  // Signals of the widget may still fire while Qt tears it down: block them, and let Qt delete the
  // widget once the current event is over (this may run inside one of its handlers). Blocked, the
  // widget still announces its end (destroyed), by which Qt drops what it keeps for it, such as
  // the accessibility interface every shown widget gets; cutting every connection instead kept
  // that for good, a few hundred bytes a control.
  widget_->blockSignals(true);
  widget_->hide();
  widget_->deleteLater();
}

int Control::left() const { return widget_->x(); }
int Control::top() const { return widget_->y(); }
int Control::width() const { return widget_->width(); }
int Control::height() const { return widget_->height(); }
void Control::setLeft(int v) { setBounds(v, top(), width(), height()); }
void Control::setTop(int v) { setBounds(left(), v, width(), height()); }
void Control::setWidth(int v) { setBounds(left(), top(), v, height()); }
void Control::setHeight(int v) { setBounds(left(), top(), width(), v); }

void Control::setBounds(int l, int t, int w, int h) {
  shortfall_ = {0, 0};
  widget_->setGeometry(l, t, w, h);
}

bool Control::enabled() const { return widget_->isEnabled(); }
void Control::setEnabled(bool on) { widget_->setEnabled(on); }
bool Control::visible() const { return !widget_->isHidden(); }
void Control::setVisible(bool on) { widget_->setVisible(on); }
std::string Control::helpTag() const { return ss(widget_->toolTip()); }
void Control::setHelpTag(const std::string& text) { widget_->setToolTip(qs(text)); }

void Control::showNote(const std::string& text) { detail::showNotice(widget_, text); }

bool Control::hasFocus() const {
  QWidget* f = widget_->window() ? widget_->window()->focusWidget() : nullptr;
  return f && (f == widget_ || widget_->isAncestorOf(f));
}

void Control::setFocus() { widget_->setFocus(Qt::OtherFocusReason); }

std::string Control::fieldName() const { return detail::fieldName(widget_); }

void Control::setAccessibleName(const std::string& name) {
  namedByWindow_ = true;
  widget_->setAccessibleName(qs(name));
}

void Control::focusEvent(bool in, int reason) {
  if (reason == Qt::PopupFocusReason) return;
  ControlHost& w = *host_;
  if (in) {
    // In a window smaller than its layout, the control the keyboard is in is brought into view.
    w.bringIntoView(*this);
    // Back to the front with the same control in focus: nothing happened for the control.
    if (w.focusedControl() == this) return;
    Control* before = w.focusedControl();
    w.setFocusedControl(this);
    if (before && before->LostFocus) guarded([before] { before->LostFocus(); });
    fire(GotFocus);
  } else {
    if (reason == Qt::ActiveWindowFocusReason || w.focusedControl() != this) return;
    w.setFocusedControl(nullptr);
    fire(LostFocus);
  }
}

void Control::applyResize(int dw, int dh) {
  // A stretched control shrunk below nothing stays at 0 and remembers by how much, so that the
  // window growing back gives it its old size.
  auto stretch = [](int size, int& shortfall, int delta) {
    int logical = size - shortfall + delta;
    shortfall = logical < 0 ? -logical : 0;
    return std::max(0, logical);
  };
  QRect r = widget_->geometry();
  if (anchors_.right) {
    if (anchors_.left)
      r.setWidth(stretch(r.width(), shortfall_.first, dw));
    else
      r.moveLeft(r.left() + dw);
  }
  if (anchors_.bottom) {
    if (anchors_.top)
      r.setHeight(stretch(r.height(), shortfall_.second, dh));
    else
      r.moveTop(r.top() + dh);
  }
  widget_->setGeometry(r);
}

bool middleWithin(const Control& a, const Control& b) { return middleWithin(a.top(), a.height(), b.top(), b.height()); }

}  // namespace pf
