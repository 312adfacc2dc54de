/*
 * Moves checks between the window's fields and the saved-check slots of a document record. Texts
 * pass through domydef on the way out and domyencoding on the way in. Saving and deleting leave
 * the shifting of slots to the shared saved-form routines, which reach the record through the
 * callbacks built by checkslots.
 */
#include "core/CheckTemplates.h"

#include <algorithm>

#include "core/LQMDocument.h"
#include "core/SavedForms.h"
#include "core/TextHelpers.h"

namespace LQM {

namespace {

// The callbacks hold df by reference, so the result must not outlive the record.
SavedFormSlots checkslots(BigDataFork& df) {
  SavedFormSlots s;
  s.count = [&df] { return df.numchecks().get(); };
  s.setcount = [&df](std::int32_t n) { df.numchecks() = n; };
  s.copyslot = [&df](std::int32_t from, std::int32_t to) { df.setchecks(to, df.checks(from)); };
  s.clearslot = [&df](std::int32_t n) { clearonecheck(df, n); };
  return s;
}

}  // namespace

CheckFields savedCheck(const BigDataFork& df, std::int32_t i) {
  const auto c = df.checks(i);
  CheckFields f;
  f.date = domydef(c.date().Get());
  f.payee = domydef(c.payeeline().Get());
  f.printaddress = c.printaddressflag() == 1;
  f.address = {domydef(c.addressline1().Get()), domydef(c.addressline2().Get()), domydef(c.addressline3().Get()),
               domydef(c.addressline4().Get())};
  f.amount = domydef(c.amount().Get());
  f.amountasstored = true;
  return f;
}

void saveCheckTemplate(BigDataFork& df, const CheckFields& f) {
  // Must come before the writes below: it shifts the older checks along, and slot 0 would
  // otherwise be overwritten before it was copied.
  makeroomforsavedform(checkslots(df));
  auto c = df.checks(0);
  c.date().Set(domyencoding(f.date));
  c.payeeline().Set(domyencoding(f.payee));
  c.printaddressflag() = f.printaddress ? 1 : 0;
  c.addressline1().Set(domyencoding(f.address[0]));
  c.addressline2().Set(domyencoding(f.address[1]));
  c.addressline3().Set(domyencoding(f.address[2]));
  c.addressline4().Set(domyencoding(f.address[3]));
  c.amount().Set(domyencoding(f.amount));
}

std::int32_t deleteSavedCheck(BigDataFork& df, std::int32_t inum) { return deletesavedform(checkslots(df), inum); }

std::vector<std::string> checkChooserRows(const BigDataFork& df) {
  // The count comes from the record and may be damaged; clamping it keeps the loop inside the
  // slots.
  const std::int32_t n = std::clamp<std::int32_t>(df.numchecks(), 0, kSavedFormSlots);
  std::vector<std::string> payees;
  for (std::int32_t i = 0; i < n; ++i) payees.push_back(domydef(df.checks(i).payeeline().Get()));
  return savedformchooserrows(payees, kCheckChooserNoPayee);
}

}  // namespace LQM
