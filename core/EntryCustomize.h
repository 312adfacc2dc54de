#pragma once
// The lists behind the remembered-comments and payment-type dialogs, without their windows: the
// rows each dialog shows, the snapshot the comments dialog takes to undo its deletions, and the
// stores of Save. Counts read from the document are held to the sizes of their arrays (0-100
// remembered entries, 0-50 payment types), so a damaged document never takes a loop past them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigDataFork.h"

namespace LQM {

// ---- Remembered comments ----

// The comments of the open document's remembered entries in stored order, oldest first.
std::vector<std::string> oldcommenttexts();

// A copy of every remembered entry in use, as the dialog found them when it opened.
struct OldCommentsBackup {
  std::vector<ONEENTRY> entries;  // entries 0 to count - 1
};
OldCommentsBackup backupoldcomments();

// Keeps only the backed-up entries named by kept (places in the backup, top row first): every
// remembered entry of the open document is cleared, then kept[i] is copied whole into place i.
// A place outside the backup is skipped. Nothing is written to the file.
void keepoldcomments(const OldCommentsBackup& backup, const std::vector<std::int32_t>& kept);
// Puts back the count and entries found at opening; entries past that count are left as they are.
void restoreoldcomments(const OldCommentsBackup& backup);

// The five switches of the comments dialog: each on exactly when its byte is 1.
struct AutoCommentSwitches {
  bool freeze = false, payment = false, account = false, amount = false, taxes = false;
};
AutoCommentSwitches autocommentswitches();
// Writes all five bytes as 1 or 0.
void storeautocommentswitches(const AutoCommentSwitches& s);

// ---- Payment types ----

// Characters a payment type holds: its record field's width.
inline constexpr std::size_t kPaymentTypeChars = 10;

// The open document's payment types in stored order.
std::vector<std::string> paymenttypetexts();
// The 21 defaults, in their order.
std::vector<std::string> defaultpaymenttypetexts();
// Whether text may be added to a list of `rows` payment types: 1 to 10 characters and fewer than
// 50 rows. Duplicates and blanks are allowed.
bool canaddpaymenttype(std::string_view text, std::size_t rows);
// Save: slots 0 to n-1 from rows (at most 50), converted to what the record can hold, and the
// count n. Slots from n on keep their old texts.
void storepaymenttypes(const std::vector<std::string>& rows);

}  // namespace LQM
