/*
 * Implements the window class over a detail::WindowFrame widget: the frame reports resizes, keys,
 * close requests and activation through callbacks, and the window turns them into control layout,
 * button pushes and events. The windows share one static front-to-back list, which construction,
 * showing, activation, closing and destruction keep up to date. Flags drive the life cycle: open()
 * runs the Open events once, show() opens, fits and places before showing, and close() runs the
 * Close events, then leaves the list and has the object deleted later. Handlers may close the
 * window at almost any step, hence the repeated checks of closed_.
 */
#include "platform/Window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/Control.h"
#include "platform/MenuSignals.h"
#include "platform/PushButton.h"
#include "platform/QtSupport.h"
#include "platform/TestMode.h"
#include "platform/TextFit.h"
#include "platform/WindowFrame.h"

namespace pf {
namespace {
// Every window that exists and has not closed, front-most first.
std::vector<Window*>& stack() {
  // Pointers only: the list does not own the windows, so close() and the destructor must each take
  // the window out.
  static std::vector<Window*> s;
  return s;
}

// Moves w to the head, keeping the others in order: with A, B, C listed, toFront(C) gives C, A, B.
// A window not in the list is inserted, so callers must not pass a closed one.
void toFront(Window* w) {
  auto& s = stack();
  auto it = std::find(s.begin(), s.end(), w);
  if (it != s.end()) s.erase(it);
  s.insert(s.begin(), w);
}
}  // namespace

struct Window::ModalLoop {
  QEventLoop loop;
};

Window::Window(Frame frame) : frame_(frame) {
  // The three title-bar flags have no initialiser in the class, so they must be set before
  // applyTitleBar() reads them.
  bool dialog = frame == Frame::MovableModal;
  closeBox_ = minimizeBox_ = maximizeBox_ = !dialog;
  // The frame tells the window what happened to it through these; it never calls the window.
  detail::FrameEvents events;
  events.resized = [this](int dw, int dh) { resized(dw, dh); };
  events.frameKnown = [this] { keepOnScreen(); };
  events.keyPressed = [this](const std::string& key, bool isReturn, bool isEscape, bool chord) {
    return keyPressed(key, isReturn, isEscape, chord);
  };
  events.closeAsked = [this] { closeAsked(); };
  events.activated = [this] { activated(); };
  frameWidget_ = new detail::WindowFrame(*this, dialog, std::move(events));
  content_ = frameWidget_->content();
  applyTitleBar();
  // Added at the back: a new window counts as behind the others until it is shown or activated.
  stack().push_back(this);
  detail::attachMenuBar(this);
}

Window::~Window() {
  auto& s = stack();
  // Leaves the list first, so code run while the controls are deleted no longer finds this window
  // through all() or frontMost(). The loop below ends only because deleting a control takes it out
  // of controls_.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  while (!controls_.empty()) delete controls_.back();
  frameWidget_->detach();
  frameWidget_->hide();
  // Left to the event loop rather than deleted here, as the frame may be in the middle of
  // delivering the event that led to this.
  frameWidget_->deleteLater();
}

QWidget* Window::content() const { return content_; }
QWidget* Window::frameWidget() const { return frameWidget_; }

std::string Window::title() const { return ss(frameWidget_->windowTitle()); }
void Window::setTitle(const std::string& t) { frameWidget_->setWindowTitle(qs(t)); }

int Window::left() const { return frameWidget_->geometry().x(); }
int Window::top() const { return frameWidget_->geometry().y(); }
int Window::width() const { return frameWidget_->geometry().width(); }
// Asked of the frame instead of its geometry, since the geometry also covers the menu bar of a
// document window.
int Window::height() const { return frameWidget_->clientHeight(); }
void Window::setLeft(int v) { setBounds(v, top(), width(), height()); }
void Window::setTop(int v) { setBounds(left(), v, width(), height()); }
void Window::setWidth(int v) { frameWidget_->setClientGeometry(left(), top(), v, height()); }
void Window::setHeight(int v) { frameWidget_->setClientGeometry(left(), top(), width(), v); }
// setLeft and setTop come through here and so mark the window as placed; setWidth and setHeight do
// not, so a window given only a size is still centred when it first shows.
void Window::setBounds(int l, int t, int w, int h) {
  placed_ = true;
  frameWidget_->setClientGeometry(l, t, w, h);
  // Where it goes, should the window manager's frame turn out other than its placement counted on.
  frameWidget_->setPlacedFrom(frameWidget_->geometry(), frameWidget_->placedWith());
}

int Window::availableScreenWidth() const {
  QScreen* s = frameWidget_->isVisible() ? frameWidget_->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry().width() : width();
}

void Window::setMinimumSize(int w, int h) { frameWidget_->setClientMinimum(QSize(w, h)); }
void Window::setMaximumSize(int w, int h) { frameWidget_->setClientMaximum(QSize(w, h)); }

void Window::setResizable(bool on) {
  resizable_ = on;
  frameWidget_->setResizable(on);
}

void Window::setCloseBox(bool on) {
  closeBox_ = on;
  applyTitleBar();
}

void Window::setMinimizeBox(bool on) {
  minimizeBox_ = on;
  applyTitleBar();
}

void Window::setMaximizeBox(bool on) {
  maximizeBox_ = on;
  applyTitleBar();
}

void Window::applyTitleBar() {
  Qt::WindowFlags f =
      (frame_ == Frame::MovableModal ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  f.setFlag(Qt::WindowCloseButtonHint, closeBox_);
  f.setFlag(Qt::WindowMinimizeButtonHint, minimizeBox_);
  f.setFlag(Qt::WindowMaximizeButtonHint, maximizeBox_);
  if (frame_ == Frame::Document) f |= Qt::WindowSystemMenuHint;
  // Setting the flags again would hide and reshow a visible window for nothing.
  if (f == frameWidget_->windowFlags()) return;
  bool shown = frameWidget_->isVisible();
  frameWidget_->setWindowFlags(f);  // hides a shown window
  if (shown) {
    frameWidget_->applyOpener();
    frameWidget_->show();
  }
}

bool Window::visible() const { return !closed_ && frameWidget_->isVisible(); }

void Window::open() {
  if (opened_) return;
  // Set before any handler runs, so an Open handler that calls open() or show() does not start the
  // events over.
  opened_ = true;
  // Controls may be added by an Open handler; walk by index.
  for (std::size_t i = 0; i < controls_.size() && !closed_; ++i) {
    Control* c = controls_[i];
    if (c->Open) guarded([&] { c->Open(); });
  }
  if (!closed_) guarded([this] { Event_Open(); });
}

void Window::show() {
  open();
  if (closed_) return;
  // A window already showing skips fitting and placement and is only raised.
  if (!frameWidget_->isVisible()) {
    for (Control* c : controls_) c->prepareToShow();
    if (shownOnce_)
      detail::fitTexts(*this);
    else
      fitOnShowing();
    detail::labelsChanged(*this);
    // The dialog is still hidden and not yet at the head of the list, so the front window found is
    // the one it is opened from.
    if (frame_ == Frame::MovableModal) frameWidget_->setOpener(detail::dialogOwner(this));
    const bool first = !shownOnce_;
    placeForShowing();
    applyTabOrder(first);  // as the controls stand once opened, in the view the window opens with
  }
  frameWidget_->showAndRaise();
  toFront(this);
  detail::windowsChanged();
}

void Window::hide() {
  frameWidget_->hide();
  detail::windowsChanged();
}

void Window::setVisible(bool on) {
  if (on)
    show();
  else
    hide();
}

void Window::showModal() {
  detail::GuardHold hold;  // keeps this window alive until showModal returns
  open();
  if (closed_) return;
  // Set before show(), because Qt applies a change of modality only when the window is next shown.
  frameWidget_->setWindowModality(Qt::ApplicationModal);
  inModal_ = true;
  show();
  if (test::active()) {
    test::runModalDriver(*this, title());
    if (!closed_) test::fail("modal window \"" + title() + "\" is still open after its driver ran");
  } else if (!closed_) {
    modalLoop_ = std::make_unique<ModalLoop>();
    // Blocks here while events go on being handled, until close() or endModalLoops() quits the
    // loop. The latter leaves the window open.
    modalLoop_->loop.exec();
    modalLoop_.reset();
  }
  inModal_ = false;
}

void Window::close() {
  // closing_ is never reset, so a Close handler that calls close() again returns at once and the
  // events run only once.
  if (closed_ || closing_) return;
  closing_ = true;
  {
    detail::GuardHold hold;
    if (opened_) {
      // Walked by index, since a Close handler may add or remove controls. The window is still
      // listed here, so existing() finds it during these events.
      for (std::size_t i = 0; i < controls_.size(); ++i) {
        Control* c = controls_[i];
        if (c->Close) guarded([&] { c->Close(); });
      }
      guarded([this] { Event_Close(); });
    }
    closed_ = true;
    auto& s = stack();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    frameWidget_->hide();
    if (modalLoop_) modalLoop_->loop.quit();
    // The hold keeps the window alive to the end of this block; after it the object may be gone,
    // so nothing below may touch a member.
    detail::deleteWhenIdle(this);
  }
  detail::windowsChanged();
}

bool Window::mayClose(bool appQuitting) {
  // A window that never opened, or is already closing, has nothing to ask and never blocks a quit.
  if (closed_ || closing_ || !opened_) return true;
  return !guardedResult([&] { return Event_CancelClose(appQuitting); }, false);
}

void Window::setDefaultButton(PushButton* b) {
  defaultButton_ = b;
  if (b) b->setDefault(true);
}
void Window::setCancelButton(PushButton* b) { cancelButton_ = b; }

Window* Window::frontMost() {
  // Hidden windows are listed too, so the first entry is not necessarily the answer.
  for (Window* w : stack())
    if (w->visible()) return w;
  return nullptr;
}

// Returns a copy, so a caller can close windows while walking it.
std::vector<Window*> Window::all() { return stack(); }

void Window::addControl(Control* c) {
  // The controls are laid out for the size the window has as its first one comes.
  if (controls_.empty()) frameWidget_->setLayoutSize(QSize(width(), height()));
  controls_.push_back(c);
}

void Window::bringIntoView(const Control& c) { frameWidget_->bringIntoView(c.widget()); }

void Window::removeControl(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  // Compared as bare addresses, without casting c to a PushButton; this holds as long as a
  // PushButton and its Control part begin at the same address. Clearing the three pointers keeps
  // keyPressed() and focusedControl() from using a removed control.
  if (defaultButton_ == static_cast<void*>(c)) defaultButton_ = nullptr;
  if (cancelButton_ == static_cast<void*>(c)) cancelButton_ = nullptr;
  if (focusedControl_ == c) focusedControl_ = nullptr;
}

void Window::resized(int dw, int dh) {
  for (Control* c : controls_) c->applyResize(dw, dh);
  // A hidden window is left alone, as show() fits the texts itself.
  if (visible()) detail::fitTexts(*this);  // a label made narrower may need more lines
}

bool Window::keyPressed(const std::string& key, bool isReturn, bool isEscape, bool chord) {
  // Return takes precedence over Escape. Where the button is missing, disabled or hidden, the key
  // goes on to Event_KeyDown like any other; chord is looked at only after the buttons.
  PushButton* b = isReturn ? defaultButton_ : isEscape ? cancelButton_ : nullptr;
  if (b && b->enabled() && b->visible()) {
    b->push();
    return true;
  }
  if (key.empty() || chord) return false;
  return guardedResult([&] { return Event_KeyDown(key); }, true);
}

void Window::closeAsked() {
  // A window manager may offer a close button on a dialog that has no close box: the dialog takes
  // it as its Escape key (its Cancel), since a button that does nothing leaves the user no way out
  // they can see.
  if (closeBox_) {
    if (mayClose(false)) close();
  } else if (frame_ == Frame::MovableModal) {
    // Passed with isEscape set, so the cancel button is pushed if it can be; otherwise
    // Event_KeyDown receives the escape character.
    keyPressed(std::string(1, '\x1b'), false, true, false);
  }
}

namespace {
std::function<void(Window&)>& labelsListener() {
  static std::function<void(Window&)> l;
  return l;
}
}  // namespace

void detail::setLabelsListener(std::function<void(Window&)> listener) { labelsListener() = std::move(listener); }

void detail::labelsChanged(Window& w) {
  // Calling an empty std::function would throw, hence the test.
  if (labelsListener()) labelsListener()(w);
}

QWidget* detail::dialogOwner(const Window* showing) {
  if (Window* front = Window::frontMost(); front && front != showing) return front->frameWidget();
  QWidget* host = menuHost();
  return host && host->isVisible() ? host : nullptr;
}

void detail::endModalLoops() {
  // quit() only marks a loop to end, so no window leaves the list during this walk; nested
  // showModal() calls return one after another, innermost first.
  for (Window* w : stack())
    if (w->modalLoop_) w->modalLoop_->loop.quit();
}

void Window::activated() {
  // toFront() would put a closed window back into the list, where its pointer would outlive it.
  if (closed_) return;
  toFront(this);
  detail::windowsChanged();
}

}  // namespace pf
