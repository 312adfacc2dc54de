/*
 * Keeps the saved forms packed from slot 0 by shifting whole slots through the caller's callbacks,
 * and derives button states, chooser rows and dates from plain values. Both operations that change
 * the store start from the clamped count, so what they write back is in range even if the stored
 * count was not.
 */
#include "core/SavedForms.h"

#include <algorithm>

#include "core/DefaultTables.h"

namespace LQM {

std::int32_t savedformcount(const SavedFormSlots& s) { return std::clamp(s.count(), 0, kSavedFormSlots); }

void makeroomforsavedform(const SavedFormSlots& s) {
  s.setcount(std::min(savedformcount(s) + 1, kSavedFormSlots));
  // Runs downwards because each copy overwrites its target; upwards, slot 0's form would spread
  // into every slot.
  for (std::int32_t n = kSavedFormSlots - 1; n >= 1; --n) s.copyslot(n - 1, n);
}

std::int32_t deletesavedform(const SavedFormSlots& s, std::int32_t inum) {
  const std::int32_t count = savedformcount(s);
  if (count == 0) return 0;
  if (inum < 0 || inum >= count) return std::clamp(inum, 0, count - 1);
  // The reset lasts only for the last form; otherwise the loop copies the next form over it.
  s.clearslot(inum);
  for (std::int32_t n = inum; n <= count - 2; ++n) s.copyslot(n + 1, n);
  s.setcount(count - 1);
  return inum == count - 1 ? std::max(inum - 1, 0) : inum;
}

ReviewButtonStates reviewbuttonstates(std::int32_t inum, std::int32_t count) {
  return {inum > 0, inum<count - 1, count> 0};
}

std::vector<std::string> savedformchooserrows(const std::vector<std::string>& labels, const std::string& emptylabel) {
  std::vector<std::string> rows{labels.empty() ? "(none)" : "Choose:"};
  for (const std::string& label : labels) rows.push_back(label.empty() ? emptylabel : label);
  return rows;
}

std::int32_t chosensavedform(std::int32_t row, std::int32_t count) {
  return row >= 1 && row <= std::clamp(count, 0, kSavedFormSlots) ? row - 1 : -1;
}

std::string longdatetext(const lq::DateTime& d) {
  const auto& months = lq::defaults::kMonthNames;
  // A month outside 1 to 12 takes entry 0, keeping the index inside the table.
  const std::string_view month = d.month >= 1 && d.month <= 12 ? months[static_cast<std::size_t>(d.month)] : months[0];
  return std::string(month) + " " + std::to_string(d.day) + ", " + std::to_string(d.year);
}

}  // namespace LQM
