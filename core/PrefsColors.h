#pragma once
// Colours that the colour dialogs make up: a random colour from three draws of a random source.
#include <cstdint>
#include <functional>

namespace LQM {

// An opaque colour 0x00RRGGBB from three draws in [0, 1), taken for red, green and blue in that
// order: each draw times 255 with the fraction dropped, so a channel lies in 0 to 254. A draw
// outside [0, 1) counts as the nearest end of it.
std::int32_t randomColor(const std::function<double()>& draw);

}  // namespace LQM
