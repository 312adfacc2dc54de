#pragma once
// The saved checks of a document (up to 50 filled-in checks kept as templates, newest in slot 0)
// and the check as the check window's fields hold it. The window shows, steps through, saves and
// deletes through these; every function here works on the record handed in and writes no file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BigDataFork.h"

namespace LQM {

inline constexpr const char* kCheckSavedMessage = "The current check has been saved as a template for later use.";
inline constexpr const char* kCheckDeleteQuestion = "Are you sure you wish to delete this check?";
inline constexpr const char* kCheckChooserNoPayee = "(Empty Payable Line in Template)";

// One check as the window's fields show it.
struct CheckFields {
  std::string date;
  std::string payee;
  bool printaddress = true;
  std::array<std::string, 4> address;
  std::string amount;
  // The amount is the text a saved check holds, untouched: read in the notation it was written in
  // (lq::readStoredFigure), where one the user typed is read as the user's locale writes it.
  bool amountasstored = false;
  // The same check: how its amount is to be read is no part of what it holds.
  bool operator==(const CheckFields& o) const {
    return date == o.date && payee == o.payee && printaddress == o.printaddress && address == o.address &&
           amount == o.amount;
  }
};

// Saved-check slot i of df (0 to 49): its texts (the amount as stored), and the address box ticked
// exactly when the slot's flag is 1.
CheckFields savedCheck(const BigDataFork& df, std::int32_t i);

// Save as Template: one more saved check (the count stays at 50, the oldest then dropped), the
// saved checks each one slot older, and f in slot 0, each text made storable and cut to its
// field. Slot 0 keeps the memo and reserved bytes of the check that was newest before.
void saveCheckTemplate(BigDataFork& df, const CheckFields& f);

// Deletes saved check inum: the later ones move up a slot and keep their order; the count drops
// by one. The result is the saved check to show next: the one that followed the deleted one, or
// the one before it when the oldest went, 0 when none is left. With no saved check, or inum
// outside the saved ones, nothing changes and the nearest saved check (0 with none) comes back.
// The review buttons' states come from LQM::reviewbuttonstates (core/SavedForms.h).
std::int32_t deleteSavedCheck(BigDataFork& df, std::int32_t inum);

// The chooser's rows: "Choose:" (or "(none)" without saved checks), then one row per saved
// check, newest first, by payee.
std::vector<std::string> checkChooserRows(const BigDataFork& df);

}  // namespace LQM
