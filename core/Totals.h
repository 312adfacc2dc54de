#pragma once
// The chart of accounts and its totals. Every document posts against the same 108 numbered
// rows: postable accounts (expenses 1-50 and 54-63, income 68-77 and 81-90) and structural rows
// (headings, separators, computed subtotals, tax rows, mileage costs and a reserved row).
// Totals are cents summed in 64 bits. The document stores each period's totals in int32 fields,
// clamped into their range, and keeps the whole sums beside them in memory (BigDataFork::
// wholeTotal); what a report or a panel shows comes from the whole sums (periodTotal and
// LQM::totals), so no figure is ever shown capped at the int32 range as if it were the sum.
#include <array>
#include <cstdint>
#include <string>

#include "core/DocumentSaved.h"

class BigDataFork;

namespace LQM {

// Chart rows with a fixed role.
namespace row {
inline constexpr int kDeductibleSubtotal = 51;
inline constexpr int kNonDeductibleSubtotal = 64;
inline constexpr int kTotalExpenses = 65;
inline constexpr int kTaxableIncomeTotal = 78;
inline constexpr int kNonTaxableIncomeTotal = 91;
inline constexpr int kTotalIncome = 92;
inline constexpr int kTaxableProfit = 94;
inline constexpr int kTax1TakenIn = 96;
inline constexpr int kTax1PaidOut = 97;
inline constexpr int kTax2TakenIn = 99;
inline constexpr int kTax2PaidOut = 100;
inline constexpr int kMileageBusiness = 102;
inline constexpr int kMileageCharitable = 103;
inline constexpr int kMileageMedical = 104;
inline constexpr int kMileageTotal = 105;
}  // namespace row

bool isexpenseaccount(std::int32_t n);
bool isincomeaccount(std::int32_t n);
bool isaccount(std::int32_t n);  // a postable account
// The postable accounts as runs of numbers, as a message names them: "1 to 50, 54 to 63, 68 to 77 and
// 81 to 90" (the subtotal rows between them take no entry).
std::string accountrunstext();
// A postable account whose name in the open document is empty (a name of blanks is a name).
bool isunnamedaccount(std::int32_t n);
// "Deductible Expense", "Non-Deductible Expense", "Taxable Income", "Non-Taxable Income"; empty
// for structural rows.
std::string gettypeofaccountstring(std::int32_t n);
// "DE-", "NE-", "TI-" or "NI-" followed by the account's name; empty for structural rows.
std::string gettypedaccountname(std::int32_t n);
// The lists of all 108 rows show fixed texts for the four headings and nothing for the
// separators 52, 66 and 79; every other row keeps the text it came with.
void getspecialaccountnamesforlist(std::int32_t row, std::string& s);
// Whether any of the open document's 12,000 entry slots carries account n.
bool isaccountbeingused(std::int32_t n);

// Sets the computed rows of a chart's sums from its account rows: the subtotals, total
// expenses, total income and the taxable profit or loss (taxable income less deductible
// expenses only).
void computesubtotals(std::array<std::int64_t, 108>& rows);

// Sums of the chart rows in 64 bits, beyond the int32 range of a stored total.
using ChartSums = std::array<std::int64_t, 108>;

// The total of row a (0-107) in fiscal period p (1-12) of the open document as a true sum: the
// whole total where the document's int32 field holds it clamped, the field's own value where
// anything else has written the field since (an older document, a damaged one, a test). The same
// of df.
std::int64_t periodTotal(std::int32_t p, std::int32_t a);
std::int64_t periodTotal(const BigDataFork& df, std::int32_t p, std::int32_t a);
// Stores v as the total of row a in period p of df: clamped into the document's field, whole
// beside it.
void storePeriodTotal(BigDataFork& df, std::int32_t p, std::int32_t a, std::int64_t v);

// The sums of the first n entries (0-1000) of period p of df by chart row, with the computed rows
// computed, and how many of those entries are posted to no postable account (strays): neither
// their amount nor their taxes count in any row.
struct EntrySums {
  ChartSums rows{};
  std::int32_t strays = 0;
};
EntrySums periodEntrySums(const BigDataFork& df, std::int32_t p, std::int32_t n);

// After a document was read into df: each period total whose field holds an end of the int32
// range takes its whole value from the period's entries and mileage again, when their sum clamps
// to what the field holds; the file keeps no more than the clamped figure. Every other total, and
// one that disagrees with its entries, stays as the file has it: totals are not rebuilt on opening.
void recoverWholeTotals(BigDataFork& df);

// The open document's period totals summed over periods 1 to p (clamped to 0-12), with the
// computed rows recomputed from those sums; nothing is clamped.
ChartSums sumtotalstodate(std::int32_t p);
// LQM::totals := the sums.
void settotals(const ChartSums& sums);
// LQM::totals := the year to date through period p: settotals(sumtotalstodate(p)).
void figuretotalstodate(std::int32_t p);

// Rebuilds the current period's totals from its entries, then its mileage costs and the
// year-to-date totals, repaints the running totals and records the period as the last saved.
// False (after a beep) with no period current.
bool rebuildMonthTotals();
// The same, then writes the document (saveeverything, whose message speaks of a change made from
// `from`). With no period current nothing is rebuilt or written: the change stays in the document,
// marked as one its file lacks (unsavedchange), and the answer is Saved::Kept.
[[nodiscard]] Saved savethemonth(ChangeFrom from = ChangeFrom::Command);

}  // namespace LQM
