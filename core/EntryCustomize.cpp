/*
 * Moves the remembered comments, auto-insert switches and payment types between the open document,
 * mydf, and plain values a dialog can hold. Texts pass through domydef on the way out, and payment
 * types through domyencoding on the way back in. A backup has to be taken before keepoldcomments,
 * which empties the document's list and refills it from that backup; restoreoldcomments undoes
 * this from the same backup.
 */
#include "core/EntryCustomize.h"

#include <algorithm>

#include "core/DefaultTables.h"
#include "core/EntryLists.h"
#include "core/LQM.h"
#include "core/TextHelpers.h"

namespace LQM {

namespace {
constexpr std::int32_t kMaxPaymentTypes = lq::record::bdf::kPaymentTypes;
}  // namespace

std::vector<std::string> oldcommenttexts() {
  std::vector<std::string> out;
  const std::int32_t n = usableoldcommentcount();
  for (std::int32_t i = 0; i < n; ++i) out.push_back(domydef(mydf.oldentries(i).thecomment().Get()));
  return out;
}

OldCommentsBackup backupoldcomments() {
  OldCommentsBackup b;
  const std::int32_t n = usableoldcommentcount();
  for (std::int32_t i = 0; i < n; ++i) b.entries.emplace_back(mydf.oldentries(i));
  return b;
}

// The place written, n, advances only for accepted picks, so the result has no gaps: with three
// entries backed up, kept {2, 9, 0} puts entry 2 in place 0 and entry 0 in place 1, count 2. A
// place named twice is copied twice.
void keepoldcomments(const OldCommentsBackup& backup, const std::vector<std::int32_t>& kept) {
  clearoldcomments(mydf);
  std::int32_t n = 0;
  for (std::int32_t k : kept) {
    if (k < 0 || k >= static_cast<std::int32_t>(backup.entries.size())) continue;
    if (n >= lq::record::bdf::kOldEntries) break;
    mydf.setoldentries(n, backup.entries[static_cast<std::size_t>(k)]);
    mydf.numoldcomments() = ++n;
  }
}

// The loop has no limit of its own: the backup must hold no more entries than the document has
// places.
void restoreoldcomments(const OldCommentsBackup& backup) {
  const auto n = static_cast<std::int32_t>(backup.entries.size());
  for (std::int32_t i = 0; i < n; ++i) mydf.setoldentries(i, backup.entries[static_cast<std::size_t>(i)]);
  mydf.numoldcomments() = n;
}

AutoCommentSwitches autocommentswitches() {
  AutoCommentSwitches s;
  s.freeze = mydf.freezecommentsflag() == 1;
  s.payment = mydf.autoinsertpaymenttypeflag() == 1;
  s.account = mydf.autoinsertaccountflag() == 1;
  s.amount = mydf.autoinsertamountflag() == 1;
  s.taxes = mydf.autoinserttaxesflag() == 1;
  return s;
}

// A byte that was 2 reads as off, so storing the switches unchanged turns it into 0.
void storeautocommentswitches(const AutoCommentSwitches& s) {
  mydf.freezecommentsflag() = s.freeze ? 1 : 0;
  mydf.autoinsertpaymenttypeflag() = s.payment ? 1 : 0;
  mydf.autoinsertaccountflag() = s.account ? 1 : 0;
  mydf.autoinsertamountflag() = s.amount ? 1 : 0;
  mydf.autoinserttaxesflag() = s.taxes ? 1 : 0;
}

std::vector<std::string> paymenttypetexts() {
  std::vector<std::string> out;
  const std::int32_t n = usablepaymenttypecount();
  for (std::int32_t i = 0; i < n; ++i) out.push_back(domydef(mydf.oldpaymenttypes(i).Get()));
  return out;
}

std::vector<std::string> defaultpaymenttypetexts() {
  return {lq::defaults::kPaymentTypes.begin(), lq::defaults::kPaymentTypes.end()};
}

bool canaddpaymenttype(std::string_view text, std::size_t rows) {
  // An empty text is refused, and with 49 rows one more fits, with 50 none.
  const std::size_t n = charcount(text);
  return n >= 1 && n <= kPaymentTypeChars && rows < static_cast<std::size_t>(kMaxPaymentTypes);
}

void storepaymenttypes(const std::vector<std::string>& rows) {
  // The limit is applied before the narrowing cast, so 60 rows store the first 50.
  const auto n = static_cast<std::int32_t>(std::min(rows.size(), static_cast<std::size_t>(kMaxPaymentTypes)));
  for (std::int32_t i = 0; i < n; ++i) mydf.oldpaymenttypes(i).Set(domyencoding(rows[static_cast<std::size_t>(i)]));
  mydf.numoldpaymenttypes() = n;
}

}  // namespace LQM
