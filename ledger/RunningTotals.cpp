// The running-totals panel and the month banner of the main window.
#include "ledger/RunningTotals.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/MoneyText.h"
#include "core/Totals.h"
#include "platform/Graphics.h"
#include "ui/LQMDrawing.h"

namespace LQM {

namespace {

constexpr std::int32_t kField = 14;  // every value column, right-aligned
const std::string kS2 = "  ", kS3 = "   ";

bool periodshown() { return docflag != 0 && period >= 1 && period <= kPeriods; }

// The five subtotal rows in the panel's column order.
constexpr int kPanelRows[] = {row::kNonDeductibleSubtotal, row::kNonTaxableIncomeTotal, row::kDeductibleSubtotal,
                              row::kTaxableIncomeTotal, row::kTaxableProfit};

// Appends a sum right-aligned in a column of kField characters to a line that ends in blanks. A
// sum wider than its column takes the last of those blanks (the fixed rules between the columns
// stay clear of it), and one wider still is marked as too large, so the later columns stay under
// their headings and the line within the panel.
void appendsum(std::string& line, std::int64_t cents) {
  line.pop_back();
  appendMoneyColumn(line, cents, kField + 1);
}

// One value line of the totals mode: the five subtotals, then the three distances.
std::string totalsline(const std::string& label, const std::array<std::int64_t, 5>& v,
                       const std::array<std::int32_t, 3>& d) {
  std::string s = label;
  appendsum(s, v[0]);
  s += kS2;
  appendsum(s, v[1]);
  s += kS3;
  appendsum(s, v[2]);
  s += kS3;
  appendsum(s, v[3]);
  s += kS2;
  appendsum(s, v[4]);
  return s + kS3 + getfiss(d[0], kField) + kS2 + getfiss(d[1], kField) + kS3 + getfiss(d[2], kField);
}

std::string totalsheading(const std::string& u) {
  return "OnTheFly TOTALS  Non-Ded-Expense  Non-Tax-Income   Deduct-Expense   Taxable-Income     Profit/Loss  "
         "Business " +
         u + "  Charitable " + u + "  Medical " + u;
}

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
  return {
      totalsheading(u),
      totalsline("This Month:       ", month,
                 {mydf.totmiles_business(i), mydf.totmiles_charitable(i), mydf.totmiles_medical(i)}),
      totalsline("Yr-To-Date:       ", year,
                 {mydf.totmilestodate_business(i), mydf.totmilestodate_charitable(i), mydf.totmilestodate_medical(i)})};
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
  std::string line(const std::string& label) const {
    std::string s = label + getfiss(expenses, kField) + kS2;
    appendsum(s, expensecents);
    s += kS3 + getfiss(incomes, kField) + kS3;
    appendsum(s, incomecents);
    return s;
  }
};

std::array<std::string, 3> checkmarksmode() {
  CheckedSums month, all;
  month.addperiod(period, numentries);
  for (std::int32_t q = 1; q <= kPeriods; ++q) all.addperiod(q, numentriesinperiod(q));
  return {"Checkmarks Info  # Expense Items  Expense Amount   # Income Items    Income Amount ",
          month.line("This Month:       "), all.line("All Months:       ")};
}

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
  // The totals mode is the wider one; its value lines are as wide as its heading or wider.
  const std::string widest = std::max(totalsheading("(km.)"), totalsline("Yr-To-Date:       ", {}, {}),
                                      [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  const double text = pf::measureText(kPanelFont, kPanelTextSize, false, widest);
  return std::max(kPanelMargin + static_cast<int>(std::ceil(text)) + kPanelMargin,
                  kRuleStep * kTotalsRules + kPanelMargin);
}

void drawbigmonth(pf::Graphics& g) {
  if (!periodshown()) return;
  drawmonthbanner(g, period, getdstr(period) + " - Monthly Transactions");
}

}  // namespace LQM
