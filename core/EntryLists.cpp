#include "core/EntryLists.h"

#include <algorithm>

#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/Ledger.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

namespace {

std::int32_t heldto(std::int32_t n, std::int32_t max) { return std::clamp(n, 0, max); }

// Refills a working list with n texts and sorts it ascending, letter case ignored, ties by bytes.
template <class Text>
std::vector<std::string> refill(std::vector<std::string>& list, std::int32_t n, Text text) {
  list.assign(static_cast<std::size_t>(n), "");
  for (std::int32_t i = 0; i < n; ++i) list[static_cast<std::size_t>(i)] = domydef(text(i));
  std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    int c = lq::CompareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  return list;
}

}  // namespace

std::int32_t usableoldcommentcount() { return heldto(mydf.numoldcomments(), lq::record::bdf::kOldEntries); }

std::int32_t usablepaymenttypecount() { return heldto(mydf.numoldpaymenttypes(), lq::record::bdf::kPaymentTypes); }

std::vector<std::string> redocommentcombo() {
  return refill(popupcomments, usableoldcommentcount(),
                [](std::int32_t i) { return mydf.oldentries(i).thecomment().Get(); });
}

std::vector<std::string> redopaymentcombo() {
  return refill(popuppayments, usablepaymenttypecount(), [](std::int32_t i) { return mydf.oldpaymenttypes(i).Get(); });
}

bool samecomment(std::string_view typed, std::string_view remembered) {
  // The same rule as remembering a comment: texts that differ only in case are one comment.
  return samegroupingtext(domydef(domyencoding(typed)), domydef(remembered));
}

AutoInsert autoinsertfor(std::string_view comment) {
  AutoInsert fill;
  const std::uint8_t paymentflag = mydf.autoinsertpaymenttypeflag(), accountflag = mydf.autoinsertaccountflag(),
                     amountflag = mydf.autoinsertamountflag(), taxesflag = mydf.autoinserttaxesflag();
  if (paymentflag == 0 && accountflag == 0 && amountflag == 0 && taxesflag == 0) return fill;
  if (comment.empty()) return fill;
  std::int32_t n = usableoldcommentcount();
  for (std::int32_t i = 0; i < n; ++i) {
    auto e = mydf.oldentries(i);
    std::int32_t account = e.theaccount();
    // An entry remembered with an account that cannot be posted to fills nothing; a later one
    // with the same comment may.
    if (!samecomment(comment, e.thecomment().Get()) || !isaccount(account)) continue;
    if (paymentflag == 1) fill.payment = domydef(e.checknum().Get());
    if (accountflag == 1) {
      fill.account = std::to_string(account);
      fill.accountname = domydef(mydf.acctnames(account).Get());
    }
    if (amountflag == 1) fill.amount = moneyfieldtext(e.theamount());
    if (taxesflag == 1) {
      fill.tax1 = moneyfieldtext(e.thetax1());
      fill.tax2 = moneyfieldtext(e.thetax2());
    }
    break;
  }
  return fill;
}

}  // namespace LQM
