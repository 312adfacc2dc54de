/*
 * Works out a bar chart as plain coordinates and draws nothing itself. accountchart picks a
 * section or account chart by row, gathers the values and budgets while finding the lowest and
 * highest, builds one Scale from these, and then places columns, bars, zero line and budget marks
 * through it. Everything that must fit the plot has to be gathered before the Scale is built,
 * because its constructor fixes the zero position for the whole chart.
 */
#include "core/ReportAccountCharts.h"

#include <algorithm>
#include <cmath>

#include "core/LQM.h"
#include "core/ReportAccounts.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

namespace {

// A section heading's chart: its accounts and its two titles.
struct Section {
  std::int32_t heading, first, count;
  const char* monthly;
  const char* cumulative;
};
// The last account is first + count - 1, so 54 and 10 end at 63; the numbers must stay in step
// with the ranges spelled out in the titles.
constexpr Section kSections[] = {
    {0, 1, 50, "Monthly Totals (Deductible Expense Accounts: 1 - 50)",
     "Cumulative Totals (Deductible Expense Accounts: 1 - 50)"},
    {53, 54, 10, "Monthly Totals (Non-Deductible Expense Accts: 54 - 63)",
     "Cumulative Totals (Non-Deductible Expense Accts: 54 - 63)"},
    {67, 68, 10, "Monthly Totals (Taxable Income Accounts: 68 - 77)",
     "Cumulative Totals (Taxable Income Accounts: 68 - 77)"},
    {80, 81, 10, "Monthly Totals (Non-Taxable Income Accounts: 81 - 90)",
     "Cumulative Totals (Non-Taxable Income Accounts: 81 - 90)"},
};

const Section* sectionof(std::int32_t r) {
  for (const Section& s : kSections)
    if (s.heading == r) return &s;
  return nullptr;
}

// Real to whole pixels, toward zero.
int whole(double v) { return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9)); }

// A damaged file's negative budget counts as none.
std::int64_t budgetof(std::int32_t r) { return std::max<std::int64_t>(mydf.thebudget(r), 0); }

// The vertical scale: the plot is p pixels high, the zero line z pixels above its bottom.
struct Scale {
  // Needs min <= 0 <= max, or the zero line leaves the plot. With height 228, lo -100 and hi 300,
  // p is 200, z is 50 and base is 174: a value of 300 ends at y 24 and one of -100 at y 224.
  int p = 0, z = 0, base = 0;
  double max = 0, min = 0;

  Scale(int height, std::int64_t lo, std::int64_t hi) : max(static_cast<double>(hi)), min(static_cast<double>(lo)) {
    p = std::max(height - 28, 0);
    const double range = max - min;
    // When every value and budget is 0 the range is 0; the test avoids dividing by it and puts the
    // zero line at the plot's bottom.
    z = range > 0 ? whole(p * -min / range) : 0;
    base = height - 4 - z;
  }
  // Pixels from the base line (negative = upwards) of a value.
  int offset(std::int64_t v) const {
    if (v > 0 && max > 0) return whole(-(p - z) * (static_cast<double>(v) / max));
    if (v < 0 && min < 0) return whole(z * (static_cast<double>(v) / min));
    return 0;
  }
};

}  // namespace

AccountChart accountchart(std::int32_t r, bool cumulative, int width, int height) {
  AccountChart c;
  c.width = width;
  c.height = height;
  const Section* section = sectionof(r);
  const bool account = isaccount(r) && !isunnamedaccount(r);
  if (!section && !account) return c;
  c.charted = true;

  const std::int32_t period = listedperiod();
  const int k = section ? section->count : kPeriods;
  // An account chart leaves budgets at 0, since its one budget is held in f.
  std::vector<std::int64_t> values(static_cast<std::size_t>(k)), budgets(static_cast<std::size_t>(k), 0);
  std::int64_t lo = 0, hi = 0, f = 0;
  if (section) {
    c.title = cumulative ? section->cumulative : section->monthly;
    for (int i = 0; i < k; ++i) {
      const std::int32_t a = section->first + i;
      std::int64_t v = periodTotal(period, a);
      if (cumulative) {
        v = 0;
        for (std::int32_t p = 1; p <= period; ++p) v += periodTotal(p, a);
      }
      values[static_cast<std::size_t>(i)] = v;
      // The budget is monthly, so the cumulative chart compares against period times it: 200 a
      // month is 600 in period 3.
      budgets[static_cast<std::size_t>(i)] = budgetof(a) * (cumulative ? period : 1);
      lo = std::min({lo, v, budgets[static_cast<std::size_t>(i)]});
      hi = std::max({hi, v, budgets[static_cast<std::size_t>(i)]});
    }
  } else {
    c.title = std::string(cumulative ? "Cumulative Totals - Acct#:" : "Monthly Totals - Acct#:") +
              lq::Format(r, "000") + " - " + domydef(mydf.acctnames(r).Get());
    std::int64_t sum = 0;
    for (int i = 0; i < k; ++i) {
      sum = cumulative ? sum + periodTotal(i + 1, r) : periodTotal(i + 1, r);
      values[static_cast<std::size_t>(i)] = sum;
    }
    // All twelve months set the scale although only those up to the listed period get bars, so
    // choosing another period does not rescale the chart.
    lo = std::min<std::int64_t>(*std::min_element(values.begin(), values.end()), 0);
    hi = std::max<std::int64_t>(*std::max_element(values.begin(), values.end()), 0);
    f = budgetof(r) * (cumulative ? kPeriods : 1);
    hi = std::max(hi, f);
  }

  const Scale s(height, lo, hi);
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  auto clampx = [width](int x) { return std::clamp(x, 0, std::max(width, 0)); };
  auto clampy = [height](int y) { return std::clamp(y, 0, std::max(height, 0)); };
  auto line = [&](int x1, int y1, int x2, int y2) { return ChartLine{clampx(x1), clampy(y1), clampx(x2), clampy(y2)}; };

  // Integer division gives k + 1 gaps: width 318 with 12 columns has a step of 24 and columns at x
  // 27 to 291.
  const int step = std::max(width - 6, 0) / (k + 1);
  for (int i = 0; i < k; ++i) c.columns.push_back(3 + step * (i + 1));

  const int half = section ? 2 : 4;
  const int bars = section ? k : period;
  for (int i = 0; i < bars; ++i) {
    const int x = c.columns[static_cast<std::size_t>(i)];
    const std::int64_t v = values[static_cast<std::size_t>(i)];
    // A positive value ends above the base and a negative one below it, so min and max below put
    // top and bottom in order for both.
    const int end = s.base + s.offset(v);
    ChartBar b{clampx(x - half),
               clampy(std::min(s.base, end)),
               clampx(x + half),
               clampy(std::max(s.base, end)),
               v < 0 ? kChartRed : kChartGreen,
               std::nullopt};
    const std::int64_t budget = budgets[static_cast<std::size_t>(i)];
    if (section && budget > 0 && s.max > 0) {
      const int y = s.base + s.offset(budget);
      b.budget = line(x - 3, y, x + 1, y);
    }
    c.bars.push_back(b);
  }

  c.zeroline = line(8, height - 3 - s.z, width - 8, height - 3 - s.z);

  if (!section && f > 0 && s.max > 0) {
    // hi was raised to f, so the budget's offset stays within the plot.
    const int m = s.offset(f);
    if (!cumulative) {
      c.budgetmarks.push_back(
          line(c.columns.front() - 11, s.base + m, c.columns[static_cast<std::size_t>(period - 1)] + 11, s.base + m));
    } else {
      for (int j = 0; j < period; ++j) {
        // f is the year's budget here, and month j + 1 gets that many twelfths of its offset: with
        // m at -120 the marks rise 10 pixels a month.
        const int y = s.base + whole(m / 12.0 * (j + 1));
        const int x = c.columns[static_cast<std::size_t>(j)];
        c.budgetmarks.push_back(line(x - 5, y, x + 5, y));
      }
    }
  }
  return c;
}

}  // namespace LQM
