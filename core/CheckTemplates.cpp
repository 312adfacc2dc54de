#include "core/CheckTemplates.h"

#include <algorithm>

#include "core/LQMDocument.h"
#include "core/MoneyText.h"

namespace LQM {

namespace {

constexpr std::int32_t kSlots = lq::record::bdf::kChecks;

std::int32_t savedcount(const BigDataFork& df) { return std::clamp<std::int32_t>(df.numchecks(), 0, kSlots); }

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
  return f;
}

void saveCheckTemplate(BigDataFork& df, const CheckFields& f) {
  df.numchecks() = std::min(savedcount(df) + 1, kSlots);
  // Every slot moves, used or not, so at 50 the oldest check falls off the end.
  for (std::int32_t i = kSlots - 1; i >= 1; --i) df.setchecks(i, df.checks(i - 1));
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

std::int32_t deleteSavedCheck(BigDataFork& df, std::int32_t inum) {
  const std::int32_t n = savedcount(df);
  if (inum < 0 || inum >= n) return inum;
  clearonecheck(df, inum);
  for (std::int32_t i = inum; i <= n - 2; ++i) df.setchecks(i, df.checks(i + 1));
  if (inum == n - 1) inum = std::max(inum - 1, 0);
  df.numchecks() = n - 1;
  return inum;
}

CheckReviewButtons checkReviewButtons(std::int32_t inum, std::int32_t numchecks) {
  return {inum > 0, inum<numchecks - 1, numchecks> 0};
}

std::vector<std::string> checkChooserRows(const BigDataFork& df) {
  const std::int32_t n = savedcount(df);
  std::vector<std::string> rows{n != 0 ? kCheckChooserHeading : kCheckChooserEmpty};
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string payee = domydef(df.checks(i).payeeline().Get());
    rows.push_back(payee.empty() ? kCheckChooserNoPayee : payee);
  }
  return rows;
}

}  // namespace LQM
