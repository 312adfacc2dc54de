/*
 * Converts between raw record values and the states the dialog's controls can show. Reading does
 * not repair the record; odd values are normalised there only when storePrefOptions writes.
 */
#include "core/PrefsOptions.h"

#include <algorithm>

namespace LQM {

namespace {
// Only the lowest bit counts: 3 reads as on and 2 as off.
bool flagOn(std::uint8_t b) { return (b & 1) != 0; }
std::uint8_t flagByte(bool on) { return on ? 1 : 0; }
}  // namespace

PrefOptions prefOptionsOf(const ThePrefsStruct& p) {
  PrefOptions o;
  o.sound = flagOn(p.SoundEffects());
  o.skipUnnamed = flagOn(p.SkipUnnamedAccounts());
  o.startOnComment = flagOn(p.StartOnComment());
  o.checkmarkDuplicate = flagOn(p.CheckmarkDuplicate());
  o.checkmarkRecur = flagOn(p.CheckmarkRecur());
  o.openToLastSavedMonth = flagOn(p.OpenToLastSavedMonth());
  o.dayItem = p.DefaultDayMode() == 0 ? 0 : p.DefaultDayMode() == 1 ? 1 : 2;
  const std::int32_t sort = p.SortNewItemsBy();
  // An out-of-range key falls back to 0 here, while storing clamps to the nearest end: a stored 9
  // is shown as 0, but a sortItem of 9 is stored as 6.
  o.sortItem = sort >= 0 && sort < kSortItems ? sort : 0;
  o.dateItem = p.DDMMDateFormat() == 0 ? 0 : 1;
  return o;
}

void storePrefOptions(ThePrefsStruct& p, const PrefOptions& o) {
  p.setSkipUnnamedAccounts(flagByte(o.skipUnnamed));
  p.setDefaultDayMode(std::clamp(o.dayItem, 0, kDayItems - 1));
  p.setStartOnComment(flagByte(o.startOnComment));
  p.setSoundEffects(flagByte(o.sound));
  p.setSortNewItemsBy(std::clamp(o.sortItem, 0, kSortItems - 1));
  p.setCheckmarkDuplicate(flagByte(o.checkmarkDuplicate));
  p.setCheckmarkRecur(flagByte(o.checkmarkRecur));
  p.setOpenToLastSavedMonth(flagByte(o.openToLastSavedMonth));
  p.setDDMMDateFormat(o.dateItem == 0 ? 0 : 1);
}

}  // namespace LQM
