/*
 * Sorts chart numbers into the four kinds of account and does the arithmetic on the 108 rows.
 * periodEntrySums turns a period's entries into row sums, storePeriodTotal keeps a sum as a
 * clamped field with the whole figure beside it, and periodTotal reads that pair back.
 * sumtotalstodate adds periods up into the year to date, which settotals puts into the shared
 * totals. computesubtotals has to run after the account rows are final, as it derives the
 * subtotals, totals and profit from them.
 */
#include "core/Totals.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "core/Bytes.h"
#include "core/LQM.h"
#include "core/MileageTotals.h"
#include "core/TextHelpers.h"

namespace LQM {

namespace {

// One run of accounts, both ends included. accountrunstext lists the runs in table order, and the
// same bounds stand as plain numbers in isexpenseaccount, isincomeaccount and computesubtotals, so
// a changed run has to change in all of them.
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

// Points into the static table; null for a row between the runs, such as 52, which the callers
// turn into an empty string.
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

std::string accountrunstext() {
  std::string those;
  for (std::size_t k = 0; k < std::size(kAccountKinds); ++k)
    those += (k == 0                              ? ""
              : k + 1 == std::size(kAccountKinds) ? " and "
                                                  : ", ") +
             std::to_string(kAccountKinds[k].first) + " to " + std::to_string(kAccountKinds[k].last);
  return those;
}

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

// Assigns rather than adds, so running it again on the same rows changes nothing. With 300
// deductible, 200 non-deductible, 1000 taxable and 50 non-taxable, expenses are 500, income is
// 1050 and taxable profit is 700.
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

std::int64_t periodTotal(std::int32_t p, std::int32_t a) { return periodTotal(mydf, p, a); }

std::int64_t periodTotal(const BigDataFork& df, std::int32_t p, std::int32_t a) {
  const std::int32_t i = getctindex(p, a);
  const std::int32_t stored = df.currtotals(i);
  const std::int64_t whole = df.wholeTotal(i);
  // The whole total counts only while it still clamps to the field: 3,000,000,000 beside
  // 2,147,483,647 is returned whole, but beside a field since set to 500 it is stale, and 500 is
  // returned.
  return lq::clampToI32(whole) == stored ? whole : stored;
}

void storePeriodTotal(BigDataFork& df, std::int32_t p, std::int32_t a, std::int64_t v) {
  const std::int32_t i = getctindex(p, a);
  df.currtotals(i) = lq::clampToI32(v);
  df.setWholeTotal(i, v);
}

EntrySums periodEntrySums(const BigDataFork& df, std::int32_t p, std::int32_t n) {
  EntrySums sums;
  ChartSums& rows = sums.rows;
  // Never read past the period's own slots, whatever n holds.
  n = std::clamp(n, 0, lq::record::bdf::kSlotsPerPeriod);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto e = df.stuff(getstuffindex(p, i));
    const std::int32_t a = e.theaccount();
    if (isincomeaccount(a)) {
      rows[a] += e.theamount();
      rows[row::kTax1TakenIn] += e.thetax1();
      rows[row::kTax2TakenIn] += e.thetax2();
    } else if (isexpenseaccount(a)) {
      rows[a] += e.theamount();
      rows[row::kTax1PaidOut] += e.thetax1();
      rows[row::kTax2PaidOut] += e.thetax2();
    } else {
      // A heading, subtotal, total, tax, mileage or reserved row, or no chart row at all: nothing
      // can be posted there, so such an entry (a damaged one) counts in no row. Were its amount
      // kept in a heading's or reserved row, the year's figures would carry a sum that no account
      // shows and that changes whenever the month's totals are worked out again.
      ++sums.strays;
    }
  }
  computesubtotals(rows);
  return sums;
}

void recoverWholeTotals(BigDataFork& df) {
  const BigDataFork& stored = df;
  // A whole total of 0 beside a field that holds anything else leaves periodTotal the field's value.
  df.clearWholeTotals();
  for (std::int32_t p = 1; p <= kPeriods; ++p) {
    bool clamped = false;
    for (std::int32_t a = 0; a < kChartRows && !clamped; ++a) {
      const std::int32_t v = stored.currtotals(getctindex(p, a));
      // An end of the range can also be a true sum; the comparison further down settles which it
      // is.
      clamped = v == INT32_MAX || v == INT32_MIN;
    }
    // Most documents hold no such total, and opening them costs no more than this look.
    if (!clamped) continue;
    ChartSums sums = periodEntrySums(df, p, numentriesinperiod(df, p)).rows;
    const auto costs = mileageCosts(df, p);
    // periodEntrySums leaves the mileage rows at 0, so without these four the comparison below
    // would set 0 against the stored costs.
    sums[row::kMileageBusiness] = costs[0];
    sums[row::kMileageCharitable] = costs[1];
    sums[row::kMileageMedical] = costs[2];
    sums[row::kMileageTotal] = costs[0] + costs[1] + costs[2];
    for (std::int32_t a = 0; a < kChartRows; ++a) {
      const std::int32_t i = getctindex(p, a);
      // A recomputed 2,500,000,000 matches a field of 2,147,483,647 and is kept whole; a
      // recomputed 2,000,000,000 does not, so the whole total stays cleared and periodTotal gives
      // the field.
      if (lq::clampToI32(sums[a]) == stored.currtotals(i)) df.setWholeTotal(i, sums[a]);
    }
  }
}

ChartSums sumtotalstodate(std::int32_t p) {
  p = std::clamp(p, 0, kPeriods);
  ChartSums rows{};
  for (int a = 0; a < kChartRows; ++a)
    for (int q = 1; q <= p; ++q) rows[a] += periodTotal(q, a);
  // The loop has also added up the stored subtotals; they are replaced here from the account rows,
  // while the tax and mileage rows keep their plain sums.
  computesubtotals(rows);
  return rows;
}

void settotals(const ChartSums& sums) { totals = sums; }

void figuretotalstodate(std::int32_t p) { settotals(sumtotalstodate(p)); }

}  // namespace LQM
