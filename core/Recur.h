#pragma once
// Recurring an entry: copies of the selected entry of the current period, one into each of the
// next N periods of the fiscal year, with the document written once.
#include <cstdint>
#include <string>
#include <string_view>

namespace LQM {

inline constexpr const char* kRecurNoRoomMessage =
    "Error: One or more of the months ahead does not have room for an additional entry. No items have been added "
    "to any month.";

// The payment text and the money fields of the copies, as the dialog's two pop-ups choose.
enum class RecurPayment { Blank = 0, QuestionMarks = 1, Original = 2 };
enum class RecurAmounts { Zeros = 0, Original = 1 };

// The count the dialog opens with: every period after the current one ("11" in period 1).
std::string defaultrecurcount();
// Recur is enabled while the count reads 1 to 12 - the current period.
bool recurcountok(std::string_view counttext);
// Why Recur is disabled for the count, for the button's help tag (which a screen reader also
// reads): the range the count must be in. Empty while the count is in range.
std::string recurcountwhy(std::string_view counttext);

enum class RecurOutcome {
  Copied,    // the copies were made and the document written once
  NoRoom,    // a later period holds 1000 entries: the message was shown, nothing changed
  Nothing,   // no used row, a count out of range, or period 12: nothing changed, nothing shown
  NotSaved,  // refused (a read-only document) or the write failed: said so, the document is as its
             // file holds it, and the dialog stays open to try again
};
// Copies row of the current period into periods period + 1 to period + count: each copy goes to
// the period's next free row, dated the source's day or the last day of a shorter month, with
// the payment text and amounts as chosen and the check mark only when CheckmarkRecur is set.
// Each target period is sorted by the preferred order and its totals rebuilt; the document is
// written once at the end. The current period, its count and the selected row are restored.
RecurOutcome recuritem(std::int32_t row, std::int32_t count, RecurPayment payment, RecurAmounts amounts);

}  // namespace LQM
