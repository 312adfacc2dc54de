#pragma once
// The tests' own oracle for money at a rate, worked out apart from the program's arithmetic: the
// rate as the digits written ("0.0875"), the product truncated to tenths of a cent, and those
// tenths deciding the rounding, so a half cent goes up.
#include <cstdint>

namespace lqtest {

// cents (>= 0) times the rate written as text, rounded half a cent away from zero.
inline std::int64_t centsAtWrittenRate(std::int64_t cents, const char* rate) {
  std::int64_t units = 0, scale = 1;
  bool point = false;
  for (const char* c = rate; *c; ++c) {
    if (*c == '.') {
      point = true;
      continue;
    }
    units = units * 10 + (*c - '0');
    if (point) scale *= 10;
  }
  const __int128 tenths = __int128{cents} * units * 10 / scale;
  return static_cast<std::int64_t>(tenths / 10 + (tenths % 10 >= 5 ? 1 : 0));
}

}  // namespace lqtest
