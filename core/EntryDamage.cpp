/*
 * Finds entries, gaps and totals in a document that do not fit together, and words them as one
 * message. entriesafterfreeslots has to look at the slots before packing closes the gaps; its
 * result then goes to finddocumentdamage, which checks the packed entries and totals, and
 * damagemessage turns what was found into text. The document is only read, through const
 * references. Periods run from 1, so arrays are indexed by p - 1; rows are held from 0 and shown
 * from 1.
 */
#include "core/EntryDamage.h"

#include <algorithm>
#include <utility>

#include "core/Bytes.h"
#include "core/Calendar.h"
#include "core/LQMDocument.h"
#include "core/Money.h"

namespace LQM {

namespace {

constexpr std::int32_t kSlots = lq::record::bdf::kSlotsPerPeriod;
// Entry numbers a month's line shows before "and N more".
constexpr std::size_t kShownEntries = 5;

// The mileage cost rows come from the mileage log, not from the entries.
bool ismileagerow(int a) { return a >= row::kMileageBusiness && a <= row::kMileageTotal; }

// An entry's amount or tax lies within what can be typed, 999,999.99 either way.
bool isentryfigure(std::int32_t cents) { return cents >= -lq::kMaxTypedCents && cents <= lq::kMaxTypedCents; }

// The sums of period p's entries of df as savethemonth forms them.
ChartSums entrysums(const BigDataFork& df, std::int32_t p) {
  return periodEntrySums(df, p, numentriesinperiod(df, p)).rows;
}

// One differing row is enough to mark the month, so the search stops at the first.
bool totalsdisagree(const BigDataFork& df, std::int32_t p) {
  const ChartSums sums = entrysums(df, p);
  for (int a = 0; a < kChartRows; ++a) {
    if (ismileagerow(a)) continue;
    // A sum beyond the field's range is stored clamped (another writer may have let it wrap): the
    // field cannot tell whether it agrees.
    if (sums[a] != lq::clampToI32(sums[a])) continue;
    // Only sums that fit the field get this far, so a difference here is a real one.
    const std::int32_t stored = df.currtotals(getctindex(p, a));
    if (sums[a] != stored) return true;
  }
  return false;
}

// "entry 3", "entries 3 and 7", "entries 1, 2, 3, 4, 5 and 9 more": rows counted from 0.
std::string entrynumbers(const std::vector<std::int32_t>& rows) {
  // The list must not be empty, since rows.size() - 1 would wrap around; monthline checks this
  // first.
  if (rows.size() == 1) return "entry " + std::to_string(rows[0] + 1);
  // Six rows are all written out, as cutting off a single one would save nothing: shown is 5 and
  // the last follows "and". Seven rows show five "and 2 more".
  const std::size_t shown = rows.size() > kShownEntries + 1 ? kShownEntries : rows.size() - 1;
  std::string text = "entries ";
  for (std::size_t k = 0; k < shown; ++k) text += (k ? ", " : "") + std::to_string(rows[k] + 1);
  if (shown == rows.size() - 1) return text + " and " + std::to_string(rows.back() + 1);
  return text + " and " + std::to_string(rows.size() - shown) + " more";
}

// Joins whichever findings the month has with semicolons, for example "entries 3 and 7; an empty
// slot before entry 9" after the month's name. A rowafterfreeslot of 8 gives that 9.
std::string monthline(const DamagedPeriod& d, const BigDataFork& df) {
  std::vector<std::string> parts;
  if (!d.rows.empty()) parts.push_back(entrynumbers(d.rows));
  if (d.rowafterfreeslot >= 0) parts.push_back("an empty slot before entry " + std::to_string(d.rowafterfreeslot + 1));
  if (d.totalsdisagree) parts.push_back("totals that disagree with its entries");
  std::string line = getdstr(df, d.period) + ": ";
  for (std::size_t k = 0; k < parts.size(); ++k) line += (k ? "; " : "") + parts[k];
  return line;
}

}  // namespace

// Call this for used entries only: type 0 marks a free slot and would be reported as damage.
bool isdamagedentry(const BigDataFork& df, std::int32_t p, ONEENTRYConstRef e) {
  const std::int32_t type = e.thetype();
  if (type != 1 && type != 2) return true;
  std::int32_t month = 0, year = 0;
  // The period's calendar month and year depend on the fiscal start, and the day limit needs both:
  // 29 February passes only in a leap year.
  fiscalmonthof(p, df.fiscalstartoffset(), df.fiscalyear(), month, year);
  const std::int32_t day = e.theday();
  if (day < 1 || day > daysinmonth(month, year)) return true;
  if (!isaccount(e.theaccount())) return true;
  // Each figure is tested by itself and the limits are included: 99,999,999 cents passes,
  // 100,000,000 does not.
  return !isentryfigure(e.theamount()) || !isentryfigure(e.thetax1()) || !isentryfigure(e.thetax2());
}

bool DocumentDamage::hasdamagedentries() const {
  return std::any_of(periods.begin(), periods.end(), [](const DamagedPeriod& d) { return !d.rows.empty(); });
}

std::array<std::int32_t, kPeriods> entriesafterfreeslots(const BigDataFork& df) {
  std::array<std::int32_t, kPeriods> rows;
  rows.fill(-1);
  for (std::int32_t p = 1; p <= kPeriods; ++p) {
    std::int32_t used = 0;
    bool free = false;
    for (std::int32_t i = 0; i < kSlots; ++i) {
      if (df.stuff(getstuffindex(p, i)).thetype() == 0) {
        free = true;
        continue;
      }
      // The first used slot after a gap settles the period. By then used counts the entries before
      // it, which is its row once packed: slots used, used, free, used give 2. Free slots with
      // nothing after them leave -1.
      if (free) {
        rows[static_cast<std::size_t>(p - 1)] = used;
        break;
      }
      ++used;
    }
  }
  return rows;
}

DocumentDamage finddocumentdamage(const BigDataFork& df, const std::array<std::int32_t, kPeriods>& afterfreeslots) {
  DocumentDamage damage;
  for (std::int32_t p = 1; p <= kPeriods; ++p) {
    DamagedPeriod d;
    d.period = p;
    // Slots 0 to n - 1 are taken to be the used ones, which holds only once the entries are
    // packed; i is then also the list row.
    const std::int32_t n = numentriesinperiod(df, p);
    for (std::int32_t i = 0; i < n; ++i)
      if (isdamagedentry(df, p, df.stuff(getstuffindex(p, i)))) d.rows.push_back(i);
    d.rowafterfreeslot = afterfreeslots[static_cast<std::size_t>(p - 1)];
    d.totalsdisagree = totalsdisagree(df, p);
    // A single finding of the three kinds is enough to keep the month, so each kept period gives
    // monthline something to say.
    if (!d.rows.empty() || d.rowafterfreeslot >= 0 || d.totalsdisagree) damage.periods.push_back(std::move(d));
  }
  return damage;
}

// Builds the month lines first, then adds advice that fits what was found. The sentence on missing
// entries appears once however many months have gaps, and the one on checking records is left out
// when only gaps or totals are wrong.
std::string damagemessage(const DocumentDamage& damage, const BigDataFork& df, const std::string& path) {
  if (damage.none()) return {};
  std::string text = "The document \"" + path + "\" is damaged in these months:\n";
  bool gaps = false;
  for (const DamagedPeriod& d : damage.periods) {
    text += "\n" + monthline(d, df);
    gaps = gaps || d.rowafterfreeslot >= 0;
  }
  text += "\n\nThe figures shown are the file's, as it stores them: nothing has been changed or left out.";
  if (gaps) text += " An entry may be missing where an empty slot was found; the entries after it were moved up.";
  if (damage.hasdamagedentries())
    text +=
        " The entries named hold a day, kind, account or amount that no entry can have; please check them against "
        "your records, then modify or delete them.";
  // Added for every kind of damage, because the first change to a month replaces its stored totals
  // whatever was wrong with it.
  text +=
      " When one of these months first changes (an entry added, modified, deleted, moved, copied, recurred, imported "
      "or sorted), its totals are worked out from its entries as they then stand, each amount as stored.";
  return text;
}

}  // namespace LQM
