#include "core/Recur.h"

#include "core/Calendar.h"
#include "core/EntryDialog.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/LedgerHooks.h"
#include "core/Totals.h"
#include "core/UiHooks.h"

namespace LQM {

namespace {

std::int32_t periodsahead() { return period >= 1 && period <= 12 ? 12 - period : 0; }

bool roomahead() {
  for (std::int32_t p = period + 1; p <= 12; ++p)
    if (numentriesinperiod(p) >= lq::record::bdf::kSlotsPerPeriod) return false;
  return true;
}

}  // namespace

std::string defaultrecurcount() { return std::to_string(periodsahead()); }

bool recurcountok(std::string_view counttext) {
  const std::optional<std::int32_t> n = wholenumberfield(counttext);
  return n && *n >= 1 && *n <= periodsahead();
}

std::string recurcountwhy(std::string_view counttext) {
  if (recurcountok(counttext)) return {};
  if (std::optional<std::string> problem = wholefieldproblem("The number of months", counttext)) return *problem;
  return "Recur makes one copy in each month after this one, up to " + getdstr(kPeriods) + ": type a count from 1 to " +
         std::to_string(periodsahead()) + ".";
}

RecurOutcome recuritem(std::int32_t row, std::int32_t count, RecurPayment payment, RecurAmounts amounts) {
  if (!isusedrow(row) || count < 1 || count > periodsahead()) return RecurOutcome::Nothing;
  if (refusereadonly()) return RecurOutcome::NotSaved;
  // Every later period counts, not only those receiving a copy, so the message holds for any count.
  if (!roomahead()) {
    lq::host().messageBox(kRecurNoRoomMessage);
    return RecurOutcome::NoRoom;
  }

  const std::int32_t p0 = period;
  const ONEENTRY source = mydf.stuff(getstuffindex(p0, row));
  for (std::int32_t p = p0 + 1; p <= p0 + count; ++p) {
    period = p;
    getnewmonth();
    auto copy = mydf.stuff(getstuffindex(p, numentries));
    mydf.setstuff(getstuffindex(p, numentries), source);
    // Each copy starts from the source's day, so a 31st comes back after a shorter month.
    if (!isdayvalid(p, source.theday())) copy.theday() = getnumdaysinperiod(p);
    switch (payment) {
      case RecurPayment::Blank: copy.checknum().Set(""); break;
      case RecurPayment::QuestionMarks: copy.checknum().Set("???"); break;
      case RecurPayment::Original: break;
    }
    if (amounts == RecurAmounts::Zeros) {
      copy.theamount() = 0;
      copy.thetax1() = 0;
      copy.thetax2() = 0;
    }
    if (ps.CheckmarkRecur() == 0) copy.checkmarkflag() = 0;
    ++numentries;
    lq::callHook(lq::ledgerHooks().sortmonthby, ps.SortNewItemsBy(), false, false, -1);
    rebuildMonthTotals();
  }
  // The window is back at its own month before the one write: a failed write reads the document
  // back and shows it at the month it is in (the copies then only in the dialog, which stays open).
  // Each copy's month totals are rebuilt above, so the write holds them all.
  period = p0;
  getnewmonth();
  const bool saved = saveeverything(ChangeFrom::Dialog) != Saved::Undone;
  lq::callHook(lq::uiHooks().refreshList, row);
  return saved ? RecurOutcome::Copied : RecurOutcome::NotSaved;
}

}  // namespace LQM
