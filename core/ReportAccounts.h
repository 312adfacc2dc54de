#pragma once
// The accounts listing: for the period LQM::adperiod, every chart row with its number, name and
// monthly budget and, on the value rows, the period's total with its share of the group subtotal
// and the year-to-date total (LQM::totals, through adperiod) with its share. The accounts window
// shows these rows; the text file, the tab-delimited file and the print-out carry them under a
// top line and a heading.
//
// A period outside 1-12 in LQM::adperiod is read as the nearest of them, so no period indexes
// the document's totals out of range.
#include <cstdint>
#include <string>
#include <vector>

namespace LQM {

inline const std::string kAccountsHeading =
    "ACCOUNT#/NAME                       BUDGET        MONTHTOTAL   PERCENT          TODATE   PERCENT";
inline const std::string kAccountsUnderline =
    "-------------                       ------        ----------   -------          ------   -------";
inline const std::string kAccountsSaveTitle = "Save the (text) Accounts Listing as...";
inline const std::string kAccountsExportTitle = "Export the (tab-delimited) Accounts Listing as...";
inline const std::string kAccountsPrompt = "(Note: See LeafQuill Pro Help for info on the Accounts Dialog.)";

// LQM::adperiod brought into 1-12.
std::int32_t listedperiod();

// The percentage text of row n from the month totals of the listed period, as
// getpercentofsubtotaltodate gives it from the year-to-date totals.
std::string getmonthpercentofsubtotal(std::int32_t n, std::int32_t w);

// One listing line of chart row n, without a line end. tabs 0: the aligned form, whose value
// rows line up under kAccountsHeading (96 characters at nominal widths; other rows end after
// the budget column's blanks, 46 characters); a total too wide for its column shows
// kTooLargeMark there (appendMoneyColumn). Otherwise the tab-delimited form: number, name,
// budget (an empty cell on a row that is not an account, its tab kept so a spreadsheet's columns
// stay in line), and on a value row the month total, its percentage, the to-date total and its
// percentage, each after a tab.
std::string accountsgetaccountstring(std::int32_t n, std::int32_t tabs);

// "Accounts Listing:  " and the listed month, " - ", company name, fiscal year, ", Date: " and
// today (the system's short date, given by the caller).
std::string getaccountstopline(const std::string& today);

// "Accounts-" month name "-" calendar year ".txt" of the listed period.
std::string accountsfilename();

// The listing's rows for a file or the print-out: every chart row in order, without the unnamed
// accounts when the preferences skip them.
std::vector<std::string> accountslistingrows(std::int32_t tabs);
// The whole file: top line, an empty line, the heading, the underline (aligned form only) and
// the rows.
std::vector<std::string> accountslistinglines(std::int32_t tabs, const std::string& today);

}  // namespace LQM
