#pragma once
// The Qt top-level widget behind a pf::Window: an optional menu bar on top of the content widget
// the controls live in. It turns Qt's key, resize, close and activation events into the window's,
// through the events the window hands it; it stands below the window and never calls it otherwise.
//
// The content sits in a scroll area. It is never smaller than the least size its layout takes (a
// resizable window's minimum, a fixed one's layout size); a window the screen makes smaller than
// that shows scroll bars, so every control stays within reach, and the one taking the focus is
// scrolled into view. While the content fits, no scroll bar shows.
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/ControlHost.h"

class QScrollArea;

namespace pf {
namespace detail {

// Watches for a modal window that a window manager minimised (most offer the button on every
// window): the program cannot be used until it closes, so it comes back as soon as the user
// activates, clicks or types into any window of the program. Installed once with Qt's application.
void installModalKeeper();

// The height of a desktop panel the tests reserve along the bottom of every screen (TestProbe.h's
// setScreenPanel): windows take each screen's area less it. 0, none, in a run of the program.
int& testScreenPanel();

// What the frame tells the window it shows, each from within the matching Qt event.
struct FrameEvents {
  // The content changed size by that much.
  std::function<void(int dw, int dh)> resized;
  // The window manager's frame became known after the window first showed.
  std::function<void()> frameKnown;
  // A key the controls did not take (see pf::keyText), Ctrl or Alt held (chord) or not; true when
  // the window took it.
  std::function<bool(const std::string& key, bool isReturn, bool isEscape, bool chord)> keyPressed;
  // The window system asks to close the window (a close button the window manager drew).
  std::function<void()> closeAsked;
  // The window became the active one.
  std::function<void()> activated;
};

class WindowFrame : public QWidget {
 public:
  WindowFrame(ControlHost& owner, bool dialog, FrameEvents events);
  Window* owner() const { return owner_ ? &owner_->window() : nullptr; }
  // The window object is going away; events that still arrive are dropped.
  void detach() { owner_ = nullptr; }
  QWidget* content() const { return content_; }
  // The menu bar shown on top (document windows), or nullptr.
  void setMenuBar(QWidget* bar);
  QWidget* menuBar() const { return bar_; }
  int barHeight() const;
  void layoutContent();
  // Lays the content out again as its least size changed (a list's scroll bar came or went): at once, or,
  // while the controls are being moved for a layout, once they all stand where it put them.
  void layoutContentAgain();
  // Shows the window, transient for its opener, in front.
  void showAndRaise();
  // The window this one is opened from (see dialogOwner), or nullptr; it applies from the next show.
  void setOpener(QWidget* opener) { opener_ = opener; }
  // Hands the window system the window this one is transient for.
  void applyOpener();

  // The client area's place and size and its limits; the frame adds the menu bar's height.
  void setClientGeometry(int left, int top, int width, int height);
  int clientHeight() const { return height() - barHeight(); }
  void setClientMinimum(QSize size);
  QSize clientMinimum() const { return minClient_; }
  void setClientMaximum(QSize size);
  void setResizable(bool on);
  // The client size the controls are laid out for: a fixed window's content never gets smaller.
  void setLayoutSize(QSize size);
  QSize layoutSize() const { return layoutSize_; }
  // The least client size the content takes before it scrolls: a resizable window's minimum, less
  // what its one stretching list can give up.
  QSize leastClientSize() const;
  // The largest frame the screen takes now: the window may be made smaller than its minimum down
  // to it, its content then scrolling.
  void setRoom(QSize room);
  // Where the window was asked to go as it showed (client area and menu bar, before the screen
  // moved it) and the window manager's frame that placement counted on.
  void setPlacedFrom(const QRect& wanted, const QMargins& frame) {
    wanted_ = wanted;
    placedWith_ = frame;
  }
  QRect placedFrom() const { return wanted_; }
  QMargins placedWith() const { return placedWith_; }
  // The controls along the window's foot (its closing buttons): while the content scrolls down they
  // stand at the foot of the part in view, and while it scrolls across their right end stands in
  // view (their left end too, the gaps between them closed up where need be), on the window's ground (the whole width
  // for `rows` below every other control, or while they stand over content scrolled beneath them, else around them);
  // they come to their own place as the content is scrolled to its end.
  void setFoot(std::vector<QWidget*> foot, bool rows);
  // How much room a scroll bar takes across.
  int scrollBarExtent() const;
  // Scrolls the content so that `w`, one of its widgets, is in view.
  void bringIntoView(QWidget* w);
  // The part of the content in view, in the content's coordinates.
  QRect contentInView() const;
  // The part of the content in view while it is scrolled to its start, in its own coordinates, above the
  // closing buttons kept at the foot of the view.
  QRect viewAtStart() const;
  // Scrolls the content to its bottom right end, where the closing buttons stand in their own place.
  void scrollToEnd();
  // Whether `w` is one of the closing buttons kept at the foot of the view, or inside one.
  bool inFoot(const QWidget* w) const;
  // The ground under the foot while it is kept in view; none before a foot is set.
  const QWidget* footBand() const { return footGround_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  ControlHost* owner_;
  FrameEvents events_;
  QScrollArea* scroller_;
  QWidget* content_;
  QPointer<QWidget> bar_;
  QPointer<QWidget> opener_;
  void applyLimits();
  QSize lastContentSize_;
  QSize minClient_{0, 0};
  QSize maxClient_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  QSize layoutSize_{0, 0};
  QSize room_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  QRect wanted_;
  QMargins placedWith_;
  std::vector<QPointer<QWidget>> foot_;
  bool footRows_ = false;
  // The ground under the foot while it is moved, and how far each of its controls is moved.
  QWidget* footGround_ = nullptr;
  std::vector<QPoint> footMoved_;
  void placeFoot();
  bool resizable_ = true;
  bool exposed_ = false;
  bool frameChecked_ = true;
  void checkFrameOnScreen();
  bool layingOut_ = false, layOutAgain_ = false;
};

}  // namespace detail
}  // namespace pf
