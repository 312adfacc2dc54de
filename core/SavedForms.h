#pragma once
// The saved forms that the invoice and check windows keep inside the document: up to
// kSavedFormSlots filled forms, newest in slot 0 and each older one a slot further on, their
// count in a field of the document. What a slot holds is the caller's: the store reaches it only
// through whole-slot copies and resets, so the same rules serve invoices and checks.
//
// A count read from a document may be damaged; every operation here takes it as clamped to 0..50
// and never forms a slot number outside 0..49.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Host.h"

namespace LQM {

inline constexpr std::int32_t kSavedFormSlots = 50;

struct SavedFormSlots {
  std::function<std::int32_t()> count;  // the stored count, as stored
  std::function<void(std::int32_t)> setcount;
  std::function<void(std::int32_t from, std::int32_t to)> copyslot;  // the whole slot, reserved bytes too
  std::function<void(std::int32_t n)> clearslot;                     // slot n becomes the empty form
};

// The stored count clamped to 0..kSavedFormSlots.
std::int32_t savedformcount(const SavedFormSlots& s);

// Makes slot 0 free for a new newest form: the count grows by one up to 50, and every slot moves
// one place on (49 moves, slot 48 into 49 first), so at 50 forms the oldest is dropped without a
// word. Slot 0 keeps its old bytes until the caller writes the form into it.
void makeroomforsavedform(const SavedFormSlots& s);

// Removes form inum: resets its slot, moves the older forms one place towards the front (the
// slot that falls out of use keeps a copy of the new last form) and lowers the count. Returns the
// form to show next: the one that followed the deleted one, or the one before it when the oldest
// was deleted, 0 when none is left. With no form stored, or inum outside the stored forms, nothing
// changes and the current form (clamped into range) is returned.
std::int32_t deletesavedform(const SavedFormSlots& s, std::int32_t inum);

// Which of the review buttons may be pushed: "<==" towards newer forms, "==>" towards older ones,
// and Delete while any form is stored.
struct ReviewButtonStates {
  bool left = false;
  bool right = false;
  bool del = false;
  bool operator==(const ReviewButtonStates&) const = default;
};
ReviewButtonStates reviewbuttonstates(std::int32_t inum, std::int32_t count);

// The rows of a saved-form chooser: "(none)" with no form stored, else "Choose:" followed by one
// label per form, newest first, an empty label shown as emptylabel.
std::vector<std::string> savedformchooserrows(const std::vector<std::string>& labels, const std::string& emptylabel);
// The form a chosen chooser row stands for (row k is form k - 1), or -1 for row 0 and any row that
// is not a form's.
std::int32_t chosensavedform(std::int32_t row, std::int32_t count);

// A date as the forms' "T" buttons write it: "March 5, 2009" (no leading zero, the full year).
std::string longdatetext(const lq::DateTime& d);

}  // namespace LQM
