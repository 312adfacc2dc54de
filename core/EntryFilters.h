#pragma once
// The entry dialog's field rules while the user types: the length limits,
// the hints, the account name shown beside its number, the letter that opens the account
// chooser, the Save-button rule and the tax shortcuts.
//
// Filters judge a field's whole text after each change. A refused change is answered by the
// window with the system beep and the field's last accepted text put back, the caret where the
// result says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LQM {

// What a field holds after a change: the proposed text when accepted, else the last accepted one.
struct FieldChange {
  bool accepted;
  std::string text;  // the field's text now, and its new last accepted text
  int caret;         // caret position after a refusal (characters); -1 when accepted
};
// Comment (50) and payment-type (10) fields: at most limit characters. A refusal puts the caret at
// limit, held to the end of the restored text.
FieldChange filterlength(std::string_view lastaccepted, std::string_view proposed, std::size_t limit);

// Account-number fields (the entry dialog's, the search window's) take any characters up to
// kAccountFieldChars; wrong accounts are reported by Save, not while typing. The program writes an
// account number in three digits ("068"), and a user types it so: a zero in front of a digit is
// dropped as it is typed, so "068" shows and means 68, a zero never takes the place of a digit
// (the field never ends up holding "06"), and 100 to 107 stay whole for Save to refuse. What
// accountFieldText leaves is what the field shows and what it stands for; a text without such a
// zero comes back as it is.
inline constexpr int kAccountFieldChars = 3;
std::string accountFieldText(std::string_view typed);

// Hints shown while a field has the focus; the hint line is emptied when it loses it.
inline constexpr const char* kDayHint = "HINT: Enter the day of the month that this expense or income item occurred.";
// The amount's hint shows an amount as the user's locale writes it: "1234.56 or 1,234.56" under English,
// "1234,56 or 1.234,56" under German.
std::string amounthint();
inline constexpr const char* kTax1Hint =
    "Hint: Enter any tax (of type#1) associated with the transaction (Sales Tax, GST, VAT, PST, etc.) See the Help "
    "Text for more complete info on handling taxes.";
inline constexpr const char* kTax2Hint =
    "Hint: Enter any tax (of type#2) associated with the transaction (Sales Tax, GST, VAT, PST, etc.) See the Help "
    "Text for info on handling taxes.";
inline constexpr const char* kAccountHint =
    "Hint: Enter the Account Number associated with this transaction, if known. If not, enter the first letter of "
    "the desired Account Name and then choose from the Account List that will appear.";
inline constexpr const char* kCommentHint =
    "HINT: Enter a short comment or description about this expense or income item. Use the dropdown menu on the "
    "right to insert a previously entered comment if applicable.";
inline constexpr const char* kPaymentHint =
    "HINT: Optionally, enter the type of payment for this expense or income item. You can also choose from a list "
    "of suggested entries by clicking the dropdown menu on the right of this field.";

// Save is enabled exactly while the day and the account fields both hold text.
bool savebuttonenabled(std::string_view daytext, std::string_view accounttext);

// The name shown beside the account field: the open document's name of the account the text
// reads as, or the empty text when it is no postable account.
std::string accountnamefortext(std::string_view accounttext);

// The chooser's starting letter for a key typed into an account field: the key lower-cased when
// it is one letter "a" to "z" of either case; nothing for any other key, which the field takes.
std::optional<std::string> accountchooserletter(std::string_view key);

// The account field and its name label after the chooser closed: the chosen account's number
// and name, with the focus moving on to the next field; or, for 0 (cancelled), the texts the two
// had before the letter (the chooser hands back only postable accounts; anything else counts
// as a cancel).
struct AccountChoice {
  std::string field, name;
  bool movefocus;  // the chooser gave an account: the next field takes the focus, text selected
};
AccountChoice accountchoiceresult(std::int32_t chosen, std::string_view oldfield, std::string_view oldname);

// Which of the entry dialog's tax buttons are enabled.
struct TaxButtons {
  bool all = false, tax1 = false, tax2 = false;
};
// A key typed into a money field: Command-T, Command-1 and Command-2 are consumed and name the
// calculation (0 both taxes, 1, 2) that runs when its button is enabled, so a shortcut can never
// split the taxes out of an amount twice. Every other key goes into the field.
struct TaxShortcut {
  bool consumed = false;
  std::optional<int> kind;  // the calculation to run; nothing when its button is disabled
};
TaxShortcut taxshortcut(std::string_view key, bool commandheld, const TaxButtons& enabled);

}  // namespace LQM
