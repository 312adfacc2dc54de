#pragma once
// The bar charts of the accounts window, worked out as shapes on a width x height surface so
// that they can be checked without a window: for a named postable account one bar per fiscal
// month up to LQM::adperiod, scaled over all twelve months; for a section heading (rows 0, 53, 67
// and 80) one bar per account of the section in the listed period. The monthly chart shows each
// month's total, the cumulative chart the sums from period 1. Budgets are marked in blue.
//
// The bars stand for the whole totals (periodTotal), beyond the int32 range of the document's
// fields too; sums are formed in 64 bits and scaled in double, so no total overflows; a budget or
// a maximum that is not above 0 gives no budget mark, and every shape is kept inside the surface.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LQM {

inline constexpr std::uint32_t kChartGreen = 0x00FF00;  // a bar of a positive or zero value
inline constexpr std::uint32_t kChartRed = 0xFF0000;    // a bar of a negative value
inline constexpr std::uint32_t kChartBlue = 0x0000FF;   // budget marks

struct ChartLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const ChartLine&) const = default;
};

// A bar: filled in its colour, then outlined in black. top <= bottom; a value of 0 gives a bar of
// no height.
struct ChartBar {
  int left = 0, top = 0, right = 0, bottom = 0;
  std::uint32_t fill = kChartGreen;
  std::optional<ChartLine> budget;  // a group chart's budget mark of this account, drawn after it
};

struct AccountChart {
  int width = 0, height = 0;
  // The frame (two rectangles and the rule under the title strip) is always drawn; the rest
  // only when the row has a chart.
  bool charted = false;
  std::string title;                   // Courier 12 on the baseline at (10, 15)
  std::vector<int> columns;            // x of every column; a tick under each at y = height - 4
  std::vector<ChartBar> bars;          // in drawing order
  ChartLine zeroline;                  // black, after the bars
  std::vector<ChartLine> budgetmarks;  // an account chart's blue marks, after the zero line
};

// What the chart of row r (-1 for no row) shows on a width x height surface; cumulative false for
// the monthly chart.
AccountChart accountchart(std::int32_t r, bool cumulative, int width, int height);

}  // namespace LQM
