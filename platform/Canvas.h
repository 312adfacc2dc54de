#pragma once
// A canvas: a rectangle the program paints itself through its Paint event, on the same drawing
// surface as pictures and printer pages. It is transparent (what lies under it shows until the
// Paint event draws over it) and reports mouse presses. One that takes presses (has a MouseDown
// handler) is reached by Tab and pressed by the space bar as a click at its middle; a screen reader
// reads the text it draws.
#include <functional>
#include <string>
#include <vector>

#include "platform/Control.h"

namespace pf {

class Graphics;

namespace detail {
class CanvasWidget;
}

class Canvas : public Control {
 public:
  Canvas(Window& window, int left = 0, int top = 0, int width = 100, int height = 100);
  ~Canvas() override;

  // Marks the whole canvas for repainting at the next paint. The background under it is always
  // drawn afresh first, so a repaint never shows what the previous one drew.
  void invalidate(bool eraseBackground = true);
  // Repaints at once.
  void refresh(bool eraseBackground = true);

  // The width of what Paint draws, when it is wider than the canvas (0: the canvas's own width).
  // A wider drawing gets a horizontal scroll bar along the canvas's bottom edge; Paint then draws
  // on a surface of that width above the bar, and mouse presses count from the drawing's left. On a
  // screen scaled by a fraction (125 %, 150 %, 175 %), where the window system may leave the canvas
  // a pixel narrower than it was laid out, a drawing one pixel wider gets no bar and is drawn at the
  // canvas's own width.
  int contentWidth() const;
  void setContentWidth(int width);
  // How far the drawing scrolls sideways (0 when it fits), and scrolling it to x.
  int scrollRange() const;
  void setScrollPosition(int x);
  // The height the scroll bar takes from the bottom of the canvas while it shows; 0 while it does
  // not. ScrollBarChange runs whenever the bar comes or goes (the canvas resized or its drawing
  // widened or narrowed), so a window can give the canvas room for it.
  int scrollBarHeight() const;
  std::function<void()> ScrollBarChange;

  // The share of its laid-out size the canvas's drawing is drawn at: its window's, where the window was
  // drawn smaller to fit its screen, its rows lower and its texts smaller together (1 otherwise, and
  // never more). Paint draws in the units the canvas was laid out in: g's width and height are the
  // canvas's size in them, and mouse presses and contentWidth count in them (drawnCells' places, on
  // the canvas as it shows, in its pixels).
  double drawingScale() const;
  void setDrawingScale(double share);

  // Paints the canvas as it would show now into a PNG file; false when the file cannot be written.
  bool grabToPng(const std::string& path) const;

  // The texts Paint draws now, line by line from the top, each line's pieces from the left.
  std::string drawnText() const;
  // The same texts cut into cells where two blanks or more part them (the columns of a panel of
  // figures), each with where it stands on the canvas as it is scrolled now.
  struct DrawnCell {
    std::string text;
    int left = 0, top = 0, width = 0, height = 0;
  };
  std::vector<std::vector<DrawnCell>> drawnCells() const;
  // Reports a press at the middle of the canvas, as the space bar does.
  void click();
  void prepareToShow() override;

  // g's origin is the canvas's top left, its size the canvas's; font "System", and the pen the
  // colour the desktop's theme gives a window's text (black on a light palette, light on a dark
  // one), so what is drawn in it stands out from the window's background under it. Drawing on a
  // background of its own, a canvas sets its own pen.
  std::function<void(Graphics& g)> Paint;
  // A press of the mouse button at x, y inside the canvas; the answer is whether the press is
  // taken (nothing further is reported either way).
  std::function<bool(int x, int y)> MouseDown;

 private:
  friend class detail::CanvasWidget;
  void paintOn(Graphics& g);
  bool pressed(int x, int y);
  void scrollBarChanged();

  detail::CanvasWidget* view_;
};

}  // namespace pf
