#pragma once
// Decoration: a straight line from (x1, y1) to (x2, y2) in window coordinates, 1 pixel wide.
#include <cstdint>

#include "platform/Control.h"

namespace pf {

class Line : public Control {
 public:
  Line(Window& window, int x1, int y1, int x2, int y2, std::uint32_t rgb = 0x000000);

  void setPoints(int x1, int y1, int x2, int y2);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb);

 private:
  friend class LineWidget;
  int x1_, y1_, x2_, y2_;
  std::uint32_t color_;
};

}  // namespace pf
