#include "core/Totals.h"

#include <algorithm>

#include "core/Bytes.h"
#include "core/LQM.h"
#include "core/MoneyText.h"

namespace LQM {

namespace {

struct AccountKind {
  int first, last;
  const char* name;
  const char* prefix;
};
constexpr AccountKind kAccountKinds[] = {
    {1, 50, "Deductible Expense", "DE-"},
    {54, 63, "Non-Deductible Expense", "NE-"},
    {68, 77, "Taxable Income", "TI-"},
    {81, 90, "Non-Taxable Income", "NI-"},
};

const AccountKind* kindof(std::int32_t n) {
  for (const auto& k : kAccountKinds)
    if (n >= k.first && n <= k.last) return &k;
  return nullptr;
}

std::int64_t sumrows(const std::array<std::int64_t, 108>& rows, int first, int last) {
  std::int64_t s = 0;
  for (int a = first; a <= last; ++a) s += rows[a];
  return s;
}

}  // namespace

bool isexpenseaccount(std::int32_t n) { return (n >= 1 && n <= 50) || (n >= 54 && n <= 63); }
bool isincomeaccount(std::int32_t n) { return (n >= 68 && n <= 77) || (n >= 81 && n <= 90); }
bool isaccount(std::int32_t n) { return isexpenseaccount(n) || isincomeaccount(n); }

bool isunnamedaccount(std::int32_t n) { return isaccount(n) && mydf.acctnames(n).Get().empty(); }

std::string gettypeofaccountstring(std::int32_t n) {
  const AccountKind* k = kindof(n);
  return k ? k->name : "";
}

std::string gettypedaccountname(std::int32_t n) {
  const AccountKind* k = kindof(n);
  return k ? k->prefix + domydef(mydf.acctnames(n).Get()) : "";
}

void getspecialaccountnamesforlist(std::int32_t row, std::string& s) {
  switch (row) {
    case 0: s = "======>DEDUCTIBLE EXPENSES 01-50"; break;
    case 53: s = "======>NON-DEDUCT EXPENSES 54-63"; break;
    case 67: s = "======>TAXABLE INCOME 68-77"; break;
    case 80: s = "======>NON-TAX INCOME 81-90"; break;
    case 52:
    case 66:
    case 79: s.clear(); break;
    default: break;
  }
}

bool isaccountbeingused(std::int32_t n) {
  for (int i = 0; i < lq::record::bdf::kEntrySlots; ++i)
    if (mydf.stuff(i).theaccount() == n) return true;
  return false;
}

void computesubtotals(std::array<std::int64_t, 108>& rows) {
  using namespace row;
  rows[kDeductibleSubtotal] = sumrows(rows, 1, 50);
  rows[kNonDeductibleSubtotal] = sumrows(rows, 54, 63);
  rows[kTotalExpenses] = rows[kDeductibleSubtotal] + rows[kNonDeductibleSubtotal];
  rows[kTaxableIncomeTotal] = sumrows(rows, 68, 77);
  rows[kNonTaxableIncomeTotal] = sumrows(rows, 81, 90);
  rows[kTotalIncome] = rows[kNonTaxableIncomeTotal] + rows[kTaxableIncomeTotal];
  rows[kTaxableProfit] = rows[kTaxableIncomeTotal] - rows[kDeductibleSubtotal];
}

ChartSums sumtotalstodate(std::int32_t p) {
  p = std::clamp(p, 0, kPeriods);
  ChartSums rows{};
  for (int a = 0; a < kChartRows; ++a)
    for (int q = 1; q <= p; ++q) rows[a] += mydf.currtotals(getctindex(q, a));
  computesubtotals(rows);
  return rows;
}

void settotals(const ChartSums& sums) {
  for (int a = 0; a < kChartRows; ++a) totals[a] = lq::clampToI32(sums[a]);
}

void figuretotalstodate(std::int32_t p) { settotals(sumtotalstodate(p)); }

}  // namespace LQM
