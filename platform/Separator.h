#pragma once
// Decoration: a separator drawn as a line along the longer side of its box.
#include "platform/Control.h"

namespace pf {

class Separator : public Control {
 public:
  Separator(Window& window, int left = 0, int top = 0, int width = 100, int height = 8);
};

}  // namespace pf
