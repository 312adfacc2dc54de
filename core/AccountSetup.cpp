/*
 * Decides what may be done with a chart row and changes its name and budget in mydf. Each change
 * repeats its own check before writing, so a caller that skipped the button states or the error
 * message still cannot alter a heading or store a refused value.
 */
#include "core/AccountSetup.h"

#include "core/Host.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"

namespace LQM {

namespace {

// A budget is an amount; a minus is read, for the range check to refuse it.
constexpr lq::FigureRules kBudgetFigure{.kind = lq::FigureKind::Money, .negatives = true};

// Shared by the check and the store, so the cents stored are the cents that were checked.
lq::FigureReading budgetreading(const std::string& budget) { return lq::readTypedFigure(budget, kBudgetFigure); }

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
  // Row 5 gets two zeros, "005"; the size test keeps the unsigned subtraction from wrapping for
  // longer numbers.
  number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
  const std::string name = domydef(mydf.acctnames(row).Get());
  return {number + " - " + gettypeofaccountstring(row), name.empty() ? "(none: this account is not in use yet)" : name};
}

std::string accountbudgettext(std::int32_t row) {
  // A row outside the chart shows as a zero budget instead of indexing past the array.
  const std::int32_t cents = row < 0 || row >= kChartRows ? 0 : mydf.thebudget(row);
  return lq::plainCentsText(cents, lq::host().numberSeparators().decimal);
}

std::optional<AccountConfigError> checkaccountconfig(const std::string& name, const std::string& budget) {
  if (name.empty() || isallspaces(name)) return AccountConfigError{kBlankAccountNameMessage, AccountField::Name};
  if (charcount(name) > static_cast<std::size_t>(kAccountNameLength))
    return AccountConfigError{toolongmessage("The new Account Name", name, kAccountNameLength), AccountField::Name};
  const lq::FigureReading r = budgetreading(budget);
  if (!r.ok())
    return AccountConfigError{lq::typedFigureMessage("The budget", budget, r, kBudgetFigure), AccountField::Budget};
  // A typed -5 passes the reading, as kBudgetFigure allows negatives, and is refused here with the
  // range message.
  if (r.cents() < 0 || r.cents() > lq::kMaxTypedCents)
    return AccountConfigError{lq::rangeMessage("The budget", budget, "budgets", 0, lq::kMaxTypedCents),
                              AccountField::Budget};
  return std::nullopt;
}

bool storeaccountconfig(std::int32_t row, const std::string& name, const std::string& budget) {
  if (!isaccount(row) || checkaccountconfig(name, budget)) return false;
  mydf.acctnames(row).Set(domyencoding(name));
  // The check has bounded the value to 0 to 99,999,999 cents, so the narrowing loses nothing.
  mydf.thebudget(row) = static_cast<std::int32_t>(budgetreading(budget).cents());
  return true;
}

}  // namespace LQM
