#include "core/PrefsOptions.h"

#include <algorithm>

namespace LQM {

namespace {
bool flagon(std::uint8_t b) { return (b & 1) != 0; }
std::uint8_t flagbyte(bool on) { return on ? 1 : 0; }
}  // namespace

PrefOptions prefoptionsof(const ThePrefsStruct& p) {
  PrefOptions o;
  o.sound = flagon(p.SoundEffects());
  o.skipunnamed = flagon(p.SkipUnnamedAccounts());
  o.startoncomment = flagon(p.StartOnComment());
  o.checkmarkduplicate = flagon(p.CheckmarkDuplicate());
  o.checkmarkrecur = flagon(p.CheckmarkRecur());
  o.opentolastsavedmonth = flagon(p.OpenToLastSavedMonth());
  o.dayitem = p.DefaultDayMode() == 0 ? 0 : p.DefaultDayMode() == 1 ? 1 : 2;
  const std::int32_t sort = p.SortNewItemsBy();
  o.sortitem = sort >= 0 && sort < kSortItems ? sort : 0;
  o.dateitem = p.DDMMDateFormat() == 0 ? 0 : 1;
  return o;
}

void storeprefoptions(ThePrefsStruct& p, const PrefOptions& o) {
  p.setSkipUnnamedAccounts(flagbyte(o.skipunnamed));
  p.setDefaultDayMode(std::clamp(o.dayitem, 0, kDayItems - 1));
  p.setStartOnComment(flagbyte(o.startoncomment));
  p.setSoundEffects(flagbyte(o.sound));
  p.setSortNewItemsBy(std::clamp(o.sortitem, 0, kSortItems - 1));
  p.setCheckmarkDuplicate(flagbyte(o.checkmarkduplicate));
  p.setCheckmarkRecur(flagbyte(o.checkmarkrecur));
  p.setOpenToLastSavedMonth(flagbyte(o.opentolastsavedmonth));
  p.setDDMMDateFormat(o.dateitem == 0 ? 0 : 1);
}

}  // namespace LQM
