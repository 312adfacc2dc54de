/*
 * Scales three random draws to channel values and packs them into one integer, red highest; a draw
 * of 0.5 gives 127.
 */
#include "core/PrefsColors.h"

namespace LQM {

std::int32_t randomColor(const std::function<double()>& draw) {
  auto channel = [&draw] {
    const double d = draw();
    if (!(d > 0)) return 0;  // NaN too
    if (d >= 1) return 254;
    return static_cast<int>(d * 255);
  };
  const int r = channel();
  const int g = channel();
  const int b = channel();
  return (r << 16) | (g << 8) | b;
}

}  // namespace LQM
