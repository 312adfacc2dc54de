#pragma once
// The columns of the fixed-width rows of the search report's list and the accounts listing, as
// characters of a row and named as their headings name them: a screen reader moves through a row
// by them.
#include <vector>

#include "core/Ledger.h"

namespace LQM {

// The search report's rows (reportlistrows), shrunk or not.
std::vector<ListRowColumn> reportlistcolumns(bool shrink);
// The accounts listing's rows (accountsgetaccountstring without tabs).
std::vector<ListRowColumn> accountslistcolumns();

}  // namespace LQM
