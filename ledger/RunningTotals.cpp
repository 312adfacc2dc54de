// The running-totals panel and the month banner of the main window.
#include "ledger/RunningTotals.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "platform/Graphics.h"
#include "ui/LQMDrawing.h"

namespace LQM {

namespace {

constexpr std::int32_t kField = 14;  // every value column, right-aligned, at its narrowest
const std::string kS2 = "  ", kS3 = "   ";

bool periodshown() { return docflag != 0 && period >= 1 && period <= kPeriods; }

// The five subtotal rows in the panel's column order.
constexpr int kPanelRows[] = {row::kNonDeductibleSubtotal, row::kNonTaxableIncomeTotal, row::kDeductibleSubtotal,
                              row::kTaxableIncomeTotal, row::kTaxableProfit};

// One column of the panel: the words over it, each line's figure and the blanks before it there.
struct PanelColumn {
  std::string heading;  // with the blanks before it, ending where the column ends
  std::string gap;      // blanks before the figure on the value lines
  bool money = true;    // a sum of money (64 bits), else a whole count or distance (32 bits)
  std::array<std::int64_t, 2> figures{};
};

// The heading and the two value lines. Figures stand right-aligned in columns of kField
// characters. A sum one character wider takes the last blank before its column (the fixed rules
// between the columns stay clear of it); a column whose sum is wider still grows by what it lacks,
// with the words over it moved along, so every figure a year can reach shows whole and under its
// heading.
std::array<std::string, 3> panellines(const std::string& title, const std::array<std::string, 2>& labels,
                                      const std::vector<PanelColumn>& columns, const std::string& tail = {}) {
  std::array<std::string, 3> lines{title, labels[0], labels[1]};
  for (const PanelColumn& c : columns) {
    std::array<std::string, 2> texts;
    std::size_t widest = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      texts[k] = c.money ? getfps(c.figures[k]) : getfiss(static_cast<std::int32_t>(c.figures[k]), 0);
      widest = std::max(widest, texts[k].size());
    }
    const std::size_t room = c.money ? kField + 1 : kField;
    const std::size_t grown = widest > room ? widest - room : 0;
    lines[0].append(grown, ' ');
    lines[0] += c.heading;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      std::string& line = lines[k + 1];
      line += c.gap;
      if (c.money) line.pop_back();
      appendpaddedbefore(line, texts[k], static_cast<std::int32_t>(room + grown));
    }
  }
  lines[0] += tail;
  return lines;
}

// The totals mode's columns, this month's figures first, then the year's: the five subtotals, then
// the three distances.
std::vector<PanelColumn> totalscolumns(const std::string& u, const std::array<std::int64_t, 5>& month,
                                       const std::array<std::int64_t, 5>& year,
                                       const std::array<std::int32_t, 3>& monthdistance,
                                       const std::array<std::int32_t, 3>& yeardistance) {
  static const char* const headings[] = {"  Non-Ded-Expense", "  Non-Tax-Income", "   Deduct-Expense",
                                         "   Taxable-Income", "     Profit/Loss"};
  const std::string gaps[] = {"", kS2, kS3, kS3, kS2};
  std::vector<PanelColumn> columns;
  for (std::size_t k = 0; k < month.size(); ++k) columns.push_back({headings[k], gaps[k], true, {month[k], year[k]}});
  const std::string distances[] = {"  Business " + u, "  Charitable " + u, "  Medical " + u};
  const std::string distancegaps[] = {kS3, kS2, kS3};
  for (std::size_t k = 0; k < monthdistance.size(); ++k)
    columns.push_back({distances[k], distancegaps[k], false, {monthdistance[k], yeardistance[k]}});
  return columns;
}

const std::array<std::string, 2> kTotalsLabels = {"This Month:       ", "Yr-To-Date:       "};
const std::string kTotalsTitle = "OnTheFly TOTALS";

// The panel's text and rules, which keep their places whatever the panel's width.
constexpr const char* kPanelFont = "Courier";
constexpr int kPanelTextSize = 15, kPanelMargin = 10, kRuleStep = 150, kTotalsRules = 9, kCheckmarksRules = 5;

std::array<std::string, 3> totalsmode() {
  const std::string u = mydf.mileageunit() == 1 ? "(km.)" : "(mi.)";
  const int i = period - 1;
  std::array<std::int64_t, 5> month{}, year{};
  for (std::size_t k = 0; k < month.size(); ++k) {
    month[k] = periodTotal(period, kPanelRows[k]);
    year[k] = totals[static_cast<std::size_t>(kPanelRows[k])];
  }
  return panellines(
      kTotalsTitle, kTotalsLabels,
      totalscolumns(
          u, month, year, {mydf.totmiles_business(i), mydf.totmiles_charitable(i), mydf.totmiles_medical(i)},
          {mydf.totmilestodate_business(i), mydf.totmilestodate_charitable(i), mydf.totmilestodate_medical(i)}));
}

// Checked entries and their amounts (without taxes), in 64 bits so that no sum wraps.
struct CheckedSums {
  std::int32_t expenses = 0, incomes = 0;
  std::int64_t expensecents = 0, incomecents = 0;

  void addperiod(std::int32_t p, std::int32_t rows) {
    rows = std::clamp(rows, 0, lq::record::bdf::kSlotsPerPeriod);
    for (std::int32_t r = 0; r < rows; ++r) {
      const auto e = std::as_const(mydf).stuff(getstuffindex(p, r));
      if (e.checkmarkflag() != 1) continue;
      if (e.thetype() == 1) {
        ++expenses;
        expensecents += e.theamount();
      } else if (e.thetype() == 2) {
        ++incomes;
        incomecents += e.theamount();
      }
    }
  }
};

std::array<std::string, 3> checkmarksmode() {
  CheckedSums month, all;
  month.addperiod(period, numentries);
  for (std::int32_t q = 1; q <= kPeriods; ++q) all.addperiod(q, numentriesinperiod(q));
  return panellines("Checkmarks Info", {"This Month:       ", "All Months:       "},
                    {{"  # Expense Items", "", false, {month.expenses, all.expenses}},
                     {"  Expense Amount", kS2, true, {month.expensecents, all.expensecents}},
                     {"   # Income Items", kS3, false, {month.incomes, all.incomes}},
                     {"    Income Amount", kS3, true, {month.incomecents, all.incomecents}}},
                    " ");
}

// The width of the widest of the lines in the panel's font. The panel is refreshed on every change,
// so the font is resolved once and lines are measured again only when their text differs from the
// last lines measured in that place.
struct PanelMeasure {
  std::array<std::string, 3> lines;
  double width = 0;

  double of(const std::array<std::string, 3>& now) {
    // Never freed: the font must not outlive the application that resolved it at exit.
    static pf::TextMeter* const meter = new pf::TextMeter(kPanelFont, kPanelTextSize, false);
    if (now == lines && measured) return width;
    width = 0;
    for (const std::string& line : now) width = std::max(width, meter->width(line));
    lines = now;
    measured = true;
    return width;
  }

 private:
  bool measured = false;
};

}  // namespace

std::array<std::string, 3> ontheflylines() {
  if (!periodshown()) return {};
  if (ontheflytype == 0) return totalsmode();
  if (ontheflytype == 1) return checkmarksmode();
  return {};
}

void drawonthefly(pf::Graphics& g) {
  if (!periodshown()) return;
  const int w = static_cast<int>(g.width()), h = static_cast<int>(g.height());
  const int t = static_cast<int>(h / 3.0);
  g.drawRect(0, 0, w, h);
  g.drawRect(2, 2, w - 4, h - 4);
  g.drawLine(2, t, w - 4, t);
  g.drawLine(2, 2 * t, w - 4, 2 * t);
  g.setTextFont(kPanelFont);
  g.setTextSize(kPanelTextSize);
  g.setBold(false);
  if (ontheflytype != 0 && ontheflytype != 1) return;
  const auto lines = ontheflylines();
  const int baselines[] = {t - 5, 2 * t - 5, h - 7};
  for (std::size_t k = 0; k < lines.size(); ++k) g.drawString(lines[k], kPanelMargin, baselines[k]);
  // Fixed rules that do not follow the character columns.
  const int rules = ontheflytype == 0 ? kTotalsRules : kCheckmarksRules;
  for (int k = 1; k <= rules; ++k) g.drawLine(kRuleStep * k, 2, kRuleStep * k, h - 4);
}

int ontheflywidth() {
  // At least as wide as the totals mode with its columns at their narrowest, so the panel keeps its
  // width while the figures change; wider where a sum has widened its column.
  static PanelMeasure narrowestlines, shownlines;
  const double narrowest =
      narrowestlines.of(panellines(kTotalsTitle, kTotalsLabels, totalscolumns("(km.)", {}, {}, {}, {})));
  const double text = std::max(narrowest, shownlines.of(ontheflylines()));
  return std::max(kPanelMargin + static_cast<int>(std::ceil(text)) + kPanelMargin,
                  kRuleStep * kTotalsRules + kPanelMargin);
}

void drawbigmonth(pf::Graphics& g) {
  if (!periodshown()) return;
  drawmonthbanner(g, period, getdstr(period) + " - Monthly Transactions");
}

}  // namespace LQM
