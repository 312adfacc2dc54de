// The item commands of the main window, on the document: delete, duplicate, move or copy to
// another period, and clearing check marks.
#include <algorithm>
#include <utility>

#include "core/Calendar.h"
#include "core/Host.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "core/UiHooks.h"

namespace LQM {

namespace {

constexpr std::int32_t kSlots = lq::record::bdf::kSlotsPerPeriod;

// The main list rebuilt from the document with row sel selected (-1: none).
void rebuildlist(std::int32_t sel) { lq::callHook(lq::uiHooks().refreshList, sel); }

// Row r of the current period taken out, the rows below it moving up; nothing is written.
void removerow(std::int32_t r) {
  for (std::int32_t i = r; i + 1 < numentries; ++i)
    mydf.setstuff(getstuffindex(period, i), mydf.stuff(getstuffindex(period, i + 1)));
  clearonestuff(mydf, period, numentries - 1);
  --numentries;
}

}  // namespace

std::int32_t deletetheselecteditem(std::int32_t r) {
  if (!isusedrow(r)) {
    lq::host().beep();
    return -1;
  }
  removerow(r);
  // A write that failed shows the period as its file holds it, the entry still in its row.
  if (savethemonth() == Saved::Undone) {
    rebuildlist(r);
    return r;
  }
  const std::int32_t sel = numentries == 0 ? -1 : std::min(r, numentries - 1);
  rebuildlist(sel);
  return sel;
}

void deleteallitemsinperiod() {
  if (period < 1 || period > kPeriods) return;
  clearstuff();
  numentries = 0;
  // A write that failed has rebuilt the list from the file, which still holds the entries.
  if (savethemonth() != Saved::Undone) rebuildlist(-1);
}

std::int32_t duplicateitem(std::int32_t r, bool today) {
  if (!isusedrow(r) || numentries >= kSlots) {
    lq::host().beep();
    return -1;
  }
  ONEENTRY copy(std::as_const(mydf).stuff(getstuffindex(period, r)));
  if (ps.CheckmarkDuplicate() == 0) copy.checkmarkflag() = 0;
  if (today) {
    // Only the day of today's date counts, whatever month the period lies in.
    const std::int32_t d = lq::host().now().day;
    if (isdayvalid(period, d)) copy.theday() = d;
  }
  mydf.setstuff(getstuffindex(period, numentries), copy);
  ++numentries;
  if (savethemonth() == Saved::Undone) {
    rebuildlist(r);
    return r;
  }
  rebuildlist(numentries - 1);
  return numentries - 1;
}

std::int32_t MoveOrCopySelectedItemTo(std::int32_t copy, std::int32_t p, std::int32_t r) {
  if (!isusedrow(r) || p < 1 || p > kPeriods || p == period) return -1;
  if (refusereadonly()) return r;
  if (numentriesinperiod(p) >= kSlots) {
    lq::host().messageBox("Error: There is no room for a new item in the chosen month.");
    return -1;
  }
  ONEENTRY entry(std::as_const(mydf).stuff(getstuffindex(period, r)));
  // A day the target month lacks becomes its last day (the 31st into April is the 30th).
  if (!isdayvalid(p, entry.theday())) entry.theday() = getnumdaysinperiod(p);

  const std::int32_t source = period;
  period = p;
  getnewmonth();
  mydf.setstuff(getstuffindex(p, numentries), entry);
  ++numentries;
  rebuildMonthTotals();
  period = source;
  getnewmonth();
  // One write holds the whole change, so the file never has the entry in both months or in
  // neither: the copy in p and, for a move, the entry gone from here with this month's totals.
  if (copy == 0) removerow(r);
  const Saved saved = copy != 0 ? saveeverything() : savethemonth();
  // Only what reached the file is reported done. A write that failed has said so: where it read the
  // document back, the entry is where it was in both months; where the change stays in the document
  // (no place chosen to save it), so does the move.
  const std::int32_t sel = copy != 0 || saved == Saved::Undone ? r : -1;
  rebuildlist(sel);
  if (saved == Saved::Written)
    lq::host().messageBox(copy != 0 ? "Status: The item has been COPIED as requested."
                                    : "Status: The item has been MOVED as requested.");
  return sel;
}

namespace {

void playdeletesound() {
  if (ps.SoundEffects() != 0) lq::host().playSound("deletesound", 50);
}

}  // namespace

std::int32_t deleteitemcommand(std::int32_t r, bool optionheld) {
  if (!isusedrow(r)) return -1;
  if (refusereadonly()) return r;
  if (optionheld) {
    if (!confirmDestroying("WARNING! Deleting all transactions is very dangerous. Do you really want to DELETE ALL "
                           "transactions in this month?"))
      return r;
    deleteallitemsinperiod();
    if (numentries != 0) return r;  // the write failed and the file still holds them
    playdeletesound();
    return -1;
  }
  if (!confirmDestroying("DELETE the selected transaction! Are you sure?")) return r;
  const std::int32_t before = numentries;
  const std::int32_t sel = deletetheselecteditem(r);
  if (numentries < before) playdeletesound();
  return sel;
}

std::int32_t duplicateitemcommand(std::int32_t r, const std::function<bool()>& optionheld) {
  if (!isusedrow(r)) return -1;
  if (refusereadonly()) return r;
  if (!yesnocancel("DUPLICATE the selected transaction! Are you sure?")) return r;
  if (numentries >= kSlots) {
    lq::host().beep();
    return r;
  }
  return duplicateitem(r, optionheld && optionheld());
}

void clearcheckmarkscommand(bool optionheld) {
  if (refusereadonly()) return;
  if (!confirmDestroying(optionheld ? "Clear all checkboxes in ALL months? Are you sure?"
                                    : "Clear all checkboxes in this month? Are you sure?"))
    return;
  clearcheckmarks(optionheld);
}

void previousperiod() {
  if (period <= 1 || period > kPeriods) return;
  --period;
  doperiodchange(true);
}

void nextperiod() {
  if (period < 1 || period >= kPeriods) return;
  ++period;
  doperiodchange(true);
}

void cleartheboxdata() {
  for (std::int32_t s = 0; s < lq::record::bdf::kEntrySlots; ++s) mydf.stuff(s).checkmarkflag() = 0;
}

void clearcheckmarks(bool allperiods) {
  if (allperiods) cleartheboxdata();
  if (period >= 1 && period <= kPeriods) {
    const std::int32_t n = std::clamp(numentries, 0, kSlots);
    for (std::int32_t i = 0; i < n; ++i) mydf.stuff(getstuffindex(period, i)).checkmarkflag() = 0;
  }
  lq::callHook(lq::uiHooks().listCheckmarksCleared);
  // A write that failed has said so and shows the document as it stands after it.
  (void)saveeverything();
  lq::callHook(lq::uiHooks().refreshTotals);
}

}  // namespace LQM
