#pragma once
// The account chooser's list and its first-letter search. The list shows all 108 chart rows in
// order; a letter moves to the next row whose stored name begins with it, wrapping round; only a
// named postable account can be handed back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LQM {

// Row r of the list: "007  Advertising", or the fixed texts of the section headings and the
// empty separators.
std::string chooserrowtext(std::int32_t r);
std::vector<std::string> chooserrows();

// Whether row r can be handed back (OK enabled, double-click accepted): a postable account whose
// stored name is not empty (a name of blanks counts).
bool isacceptableaccount(std::int32_t r);

// The row the chooser opens at: the first row whose stored name begins with the letter, letter
// case ignored; row 0 when none does.
std::int32_t chooserstartrow(std::string_view letter);
// The row a key moves to from row current: the next row after it whose stored name begins with
// the key, wrapping round to row 0 and ending with current itself; nothing when no name does
// (the key then goes on to the list's own handling).
std::optional<std::int32_t> chooserletterrow(std::int32_t current, std::string_view key);

}  // namespace LQM
