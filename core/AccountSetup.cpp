#include "core/AccountSetup.h"

#include "core/LQM.h"
#include "core/MoneyText.h"
#include "core/TextFormat.h"
#include "core/Totals.h"

namespace LQM {

namespace {

constexpr std::int64_t kMaxBudget = 99999999;  // cents: 999,999.99

}  // namespace

AccountButtonStates accountbuttonstates(std::int32_t row) {
  if (!isaccount(row)) return {};
  return {true, !isunnamedaccount(row)};
}

DeleteRefusal accountdeleterefusal(std::int32_t row) {
  if (!isaccount(row)) return DeleteRefusal::NotAnAccount;
  if (isaccountbeingused(row)) return DeleteRefusal::InUse;
  return DeleteRefusal::None;
}

bool deleteaccount(std::int32_t row) {
  if (accountdeleterefusal(row) != DeleteRefusal::None) return false;
  mydf.acctnames(row).Set("");
  mydf.thebudget(row) = 0;
  return true;
}

ConfigureAccountTexts configureaccounttexts(std::int32_t row) {
  std::string number = std::to_string(row);
  number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
  const std::string name = domydef(mydf.acctnames(row).Get());
  return {number + " - " + gettypeofaccountstring(row), name.empty() ? "(none: this account is not in use yet)" : name};
}

std::string accountbudgettext(std::int32_t row) {
  if (row < 0 || row >= kChartRows) return lq::Format(0, "999990.00");
  return lq::plainCentsText(mydf.thebudget(row));
}

std::optional<AccountConfigError> checkaccountconfig(const std::string& name, const std::string& budget) {
  if (name.empty() || isallspaces(name)) return AccountConfigError{kBlankAccountNameMessage, AccountField::Name};
  if (charcount(name) > static_cast<std::size_t>(kAccountNameLength))
    return AccountConfigError{kLongAccountNameMessage, AccountField::Name};
  if (lq::compareWithCents(budget, 0) < 0 || lq::compareWithCents(budget, kMaxBudget) > 0)
    return AccountConfigError{kBudgetMessage, AccountField::Budget};
  return std::nullopt;
}

bool storeaccountconfig(std::int32_t row, const std::string& name, const std::string& budget) {
  if (!isaccount(row) || checkaccountconfig(name, budget)) return false;
  mydf.acctnames(row).Set(domyencoding(name));
  mydf.thebudget(row) = static_cast<std::int32_t>(lq::centsOfText(budget));
  return true;
}

}  // namespace LQM
