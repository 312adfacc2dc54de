#pragma once
// The decisions of the accounts window and the configure-account dialog: which buttons a selected
// chart row allows, whether an account may be deleted, and the checks and the store of a new name
// and budget. The windows show what these return; only postable accounts are ever renamed,
// budgeted or deleted, whatever row a caller hands in.
#include <cstdint>
#include <optional>
#include <string>

namespace LQM {

inline const std::string kAccountInUseMessage =
    "Error: This account CANNOT be deleted because it is in use. There is at least one monthly item using the "
    "selected account number.";
inline const std::string kDeleteAccountQuestion = "Delete the selected account! Are you sure?";
inline const std::string kBlankAccountNameMessage =
    "Error: The new Account Name CANNOT be blank. (If you wish to delete this account, cancel the Configure "
    "Account dialog, and then choose Delete.)";
inline const std::string kConfigureWarningMessage =
    "The Configure Account Dialog is a deceptively simple dialog, but you should treat it with great care because "
    "it is also potentially dangerous. Some accounting programs do NOT allow you to change the name of an Account "
    "once entered. LeafQuill Pro does allow you to do this. For instance, if you made a simple spelling error when "
    "you added a new account, you can easily fix the account name, even after you've added items in that account. "
    "Or, maybe you had an account called 'FedEx Charges' and you'd like to generalize that account by renaming it "
    "'Shipping Charges'. These changes are perfectly reasonable and easy to accomplish. But, what if you had items "
    "already entered into an account called 'Shipping Expenses' and you renamed the account to 'Laundry Expenses'. "
    "Now, it's possible that a shipping expense and a laundry expense might both be in the same account. This is "
    "probably not what you want. So, remember, you have the power to change the names of the accounts as you "
    "desire. But, use this power wisely.";

// The longest account name a record holds, in characters.
inline constexpr std::int32_t kAccountNameLength = 21;

// Configure and Delete for the selected chart row (-1: none): both for a named account, Configure
// alone for an unnamed one, neither for any other row.
struct AccountButtonStates {
  bool configure = false;
  bool deleteaccount = false;
};
AccountButtonStates accountbuttonstates(std::int32_t row);

enum class DeleteRefusal { None, NotAnAccount, InUse };
// Why row may not be deleted: it is no postable account, or an entry slot of any period uses it.
DeleteRefusal accountdeleterefusal(std::int32_t row);
// Empties the name and budget of a deletable account; writes no file. False (nothing changed)
// when accountdeleterefusal refuses it.
bool deleteaccount(std::int32_t row);

// What the configure dialog names of account row: its three-digit number as the lists show it
// with its kind ("005 - Deductible Expense"), and its name, or for an account without one
// "(none: this account is not in use yet)".
struct ConfigureAccountTexts {
  std::string account, name;
};
ConfigureAccountTexts configureaccounttexts(std::int32_t row);

// The budget of row as the configure dialog shows it: currency units with two decimals and the user's
// decimal separator.
std::string accountbudgettext(std::int32_t row);

enum class AccountField { Name, Budget };
struct AccountConfigError {
  std::string message;
  AccountField field;
};
// The first check a new name and budget text fail: a name that is empty or only blanks, a name
// longer than 21 characters, a budget that is not one amount as the user's locale writes it (the
// message names the field and says why), a budget below 0 or above 999999.99 (blank reads as 0).
std::optional<AccountConfigError> checkaccountconfig(const std::string& name, const std::string& budget);
// Stores name (untrimmed) and budget (cents) into a postable account that passes the checks; false,
// nothing stored, for any other row or a failed check. Writes no file.
bool storeaccountconfig(std::int32_t row, const std::string& name, const std::string& budget);

}  // namespace LQM
