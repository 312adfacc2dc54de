#pragma once
// Entries and period totals a document file holds that no save of the program writes: found when
// the document is read and named to the user in one message. Opening changes nothing: the entries
// and totals stay as the file stores them until the user first changes a month (an entry added,
// modified, deleted, moved or copied into it, recurred, imported or the month sorted); that
// month's totals are then worked out from its entries as they stand, as every month's are.
//
// A used entry is damaged when its kind is neither expense (1) nor income (2), its day is no day
// of its period's month, its account is not one an entry can be posted to (no chart row, or a
// heading, subtotal, total, tax, mileage or reserved row: a converted version-7 document can hold
// one), or its amount or a tax lies beyond what an entry can hold (+-999,999.99). A period's
// stored totals disagree when a total of an account, tax or other summed row, or a subtotal, is
// not what its entries add up to (the mileage cost rows come from the mileage log and are left
// out, as is a sum an int32 field cannot hold).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BigDataFork.h"
#include "core/LQM.h"
#include "core/Totals.h"

namespace LQM {

// Whether the used entry e of period p (1-12) of df is damaged, as above.
bool isdamagedentry(const BigDataFork& df, std::int32_t p, ONEENTRYConstRef e);

// What is wrong in one period.
struct DamagedPeriod {
  std::int32_t period = 0;
  std::vector<std::int32_t> rows;      // list rows (from 0) of its damaged entries, in order
  std::int32_t rowafterfreeslot = -1;  // list row of the first entry that lay after a free slot; -1 none
  bool totalsdisagree = false;         // its stored totals are not what its entries add up to
};
struct DocumentDamage {
  std::vector<DamagedPeriod> periods;  // in period order, only those with something wrong
  bool none() const { return periods.empty(); }
  bool hasdamagedentries() const;
};

// For each period of df as read, before its entries are packed to its first slots: the list row
// the first used slot that follows a free one will take once packed, or -1 when the period's used
// slots already come first.
std::array<std::int32_t, kPeriods> entriesafterfreeslots(const BigDataFork& df);
// What df, read and packed, holds that no sound document does; afterfreeslots as
// entriesafterfreeslots found it before the packing. Nothing for a sound document.
DocumentDamage finddocumentdamage(const BigDataFork& df, const std::array<std::int32_t, kPeriods>& afterfreeslots);

// The one message that names the damage of the document at path: each month with its damaged
// entries (numbered from 1, as the list shows them; a long list is cut short with "and N more"),
// a free slot among its entries and whether its stored totals disagree, then what the figures
// shown are and what happens to a month's totals at its first change. Empty for no damage.
std::string damagemessage(const DocumentDamage& damage, const BigDataFork& df, const std::string& path);

}  // namespace LQM
