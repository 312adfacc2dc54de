#pragma once
// The entry dialog's comment and payment-type combo boxes: their sorted suggestion lists, and the
// auto-insert that fills further fields from the remembered entry with the comment just typed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LQM {

// The counts of remembered entries (0-100) and payment types (0-50) of the open document, held
// to the sizes of their arrays whatever a damaged document says.
std::int32_t usableoldcommentcount();
std::int32_t usablepaymenttypecount();

// The comment list: the remembered entries' comments in ascending order (letter case ignored,
// ties by their bytes). Refills LQM::popupcomments.
std::vector<std::string> redocommentcombo();
// The payment-type list: the document's payment types in the same order. Refills
// LQM::popuppayments.
std::vector<std::string> redopaymentcombo();

// Whether a typed comment names a remembered one: the whole texts, as stored, are equal apart from
// letter case (the rule by which comments are remembered).
bool samecomment(std::string_view typed, std::string_view remembered);

// The fields an auto-insert writes; a field left empty (nullopt) keeps its text.
struct AutoInsert {
  std::optional<std::string> payment, account, accountname, amount, tax1, tax2;
};
// When the comment field loses the focus: with any auto-insert switch on and a non-empty comment,
// the first remembered entry with that comment and a postable account fills the payment type,
// the account number and its current name, the amount and both taxes, each only when its switch
// is exactly 1.
AutoInsert autoinsertfor(std::string_view comment);

}  // namespace LQM
