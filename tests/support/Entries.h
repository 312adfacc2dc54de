#pragma once
// The tests' one builder of ledger entries: an entry with the fields the list shows, appended to a
// period of the open document as the entry dialog leaves it.
#include <cstdint>
#include <string>
#include <utility>

#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Totals.h"

namespace lqtest {

// The fields in the list's order; those left out take their defaults ({5, "Rent"} is an expense
// of 0.00 on account 42 on day 5).
struct EntryFields {
  EntryFields(std::int32_t d = 1, std::string c = "", std::string pay = "", std::int32_t acct = 42,
              std::int32_t amt = 0, std::int32_t t1 = 0, std::int32_t t2 = 0, std::uint8_t chk = 0)
      : day(d),
        comment(std::move(c)),
        payment(std::move(pay)),
        account(acct),
        amount(amt),
        tax1(t1),
        tax2(t2),
        check(chk) {}
  std::int32_t day;
  std::string comment;
  std::string payment;
  std::int32_t account;
  std::int32_t amount, tax1, tax2;  // cents
  std::uint8_t check;
};

// Appends e to fiscal period p of LQM::mydf, in the slot after the period's last entry, as an
// income entry when its account is an income account and as an expense otherwise. When p is the
// current period, LQM::numentries counts it. Returns the entry's row in the period.
inline int addEntry(const EntryFields& e, int p) {
  const int row = LQM::numentriesinperiod(p);
  auto s = LQM::mydf.stuff(LQM::getstuffindex(p, row));
  s.theday() = e.day;
  s.thetype() = LQM::isincomeaccount(e.account) ? 2 : 1;
  s.thecomment().Set(e.comment);
  s.checknum().Set(e.payment);
  s.theaccount() = e.account;
  s.theamount() = e.amount;
  s.thetax1() = e.tax1;
  s.thetax2() = e.tax2;
  s.checkmarkflag() = e.check;
  if (p == LQM::period) LQM::numentries = LQM::numentriesinperiod(p);
  return row;
}

// Stores each period's totals of df as saving the period leaves them, from the entries addEntry
// put there (the mileage cost rows aside), so that books a test writes to a file read as books the
// program wrote: their opening names no totals that disagree with their entries.
inline void totalEntries(BigDataFork& df = LQM::mydf) {
  for (int p = 1; p <= LQM::kPeriods; ++p) {
    const LQM::ChartSums sums = LQM::periodEntrySums(df, p, LQM::numentriesinperiod(df, p)).rows;
    for (int a = 0; a < LQM::kChartRows; ++a)
      if (a < LQM::row::kMileageBusiness || a > LQM::row::kMileageTotal) LQM::storePeriodTotal(df, p, a, sums[a]);
  }
}

}  // namespace lqtest
