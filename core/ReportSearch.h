#pragma once
// The transaction search of the search window without its window: the criteria, the search over a
// range of fiscal periods of the open document, the order of the rows found and their closing total
// row, and every text the report is shown, saved and printed as.
//
// A report is the rows found, in report order, followed by one total row (theday 0). The criteria
// travel with the rows: the top lines of a saved or printed report describe the search that made
// the rows, however the window's controls have changed since.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LQM {

// One row of a search result: the entry's own fields, then where its date lies. Amounts are cents;
// the total row's sums are 64-bit, so a year of large entries never wraps round.
struct REPORTENTRY {
  std::int32_t theday = 0;   // day of the month; 0 marks the total row
  std::int32_t thetype = 0;  // 1 expense, 2 income; 0 in the total row
  std::string thecomment;    // as read from the entry
  std::string checknum;      // the payment type, as read from the entry
  std::int32_t theaccount = 0;
  std::int64_t theamount = 0, thetax1 = 0, thetax2 = 0;
  std::int32_t themonth = 0;  // calendar month of the entry's fiscal period
  std::int32_t thejday = 0;   // day number of the date (getjday), 0 outside 1960-2100
  std::int32_t theyear = 0;   // calendar year of the entry's fiscal period
};

// What a search looks for, as the window's controls hold it.
struct SearchCriteria {
  std::int32_t startperiod = 1, endperiod = 12;  // fiscal periods, both included
  std::int32_t reporttype = 0;                   // 0 all, 1 expenses only, 2 income only
  std::int32_t sorttype = 0;                     // 0 date, 1 account, 2 payment type, other: as collected
  std::string accounttext;                       // the account field as typed
  std::string searchtext;                        // the search-text field as typed
};

struct SearchReport {
  SearchCriteria criteria;        // the criteria the search ran with
  std::vector<REPORTENTRY> rows;  // the entries found, then the total row
  // Entries found: every row but the total row.
  std::int32_t numfound() const { return rows.empty() ? 0 : static_cast<std::int32_t>(rows.size()) - 1; }
};

// Account: the account text is not one whole number; message says so, naming the field.
enum class SearchRefusal { None, DateRange, Account };
struct SearchResult {
  SearchRefusal refusal = SearchRefusal::None;
  SearchReport report;  // empty when refused
  std::string message;  // the Account refusal's message
};

inline constexpr std::string_view kSearchDateRangeError =
    "Date Range Error: Please ensure that the 'FROM' Month is less than or equal to the 'TO' Month.";

// The date-range pop-up's items: "Auto-Set From/To", "Full Fiscal Year", the four fiscal quarters,
// then the month texts of periods 1 to 12.
std::vector<std::string> searchrangeitems();
// The first and last period an item of that pop-up sets: the whole year for items 0 and 1 (and any
// other index), fiscal quarters for 2 to 5, the one period item - 5 for 6 to 17.
std::pair<std::int32_t, std::int32_t> searchrangepreset(std::int32_t item);

// The account number the account field's text stands for (0 when it holds no number), read the
// same way as the name shown beside the field.
std::int32_t searchaccountnumber(std::string_view accounttext);

// Searches the open document: every entry of the periods in range whose kind matches the report
// type, whose account is the field's account (when that is a postable account) and whose comment
// or payment type holds the search text, letter case ignored (when the text is not empty). Rows
// come in collection order (period, then slot), then ordered by the sort type: date then account,
// account then date, or payment type (letter case ignored) then date; equal keys keep collection
// order. The total row holds the sums of the rows found; for all transactions it is income less
// expenses, an entry counting by its account. A From after To is refused and nothing is searched.
SearchResult searchentries(const SearchCriteria& c);

// ---- Texts of the report ----

// The list heading with the full or shrunk comment column, with the document's tax names.
inline constexpr std::string_view kReportHeading =
    "DATE      COMMENT/DESCRIPTION                                PAYMENTTYPE  ACCOUNT#/TYPE/NAME         "
    "            AMOUNT          XXX:T1          YYY:T2";
inline constexpr std::string_view kReportShrunkHeading =
    "DATE      COMMENT(SHRUNKEN)       PAYMENTTYPE  ACCOUNT#/TYPE/NAME                     AMOUNT          XXX:T1"
    "          YYY:T2";
inline constexpr std::string_view kReportDashLine =
    "----      -------------------                                -----------  ------------------             "
    "        ------           -----           -----";
inline constexpr std::string_view kReportTotalLabel = "Unofficial Report Total (see Cautionary Note) = ";
std::string reportheading(bool shrink);

// The date column: "MM/DD/YY", or "DD/MM/YY" when the preferences ask for day first.
std::string getdatestr(std::int32_t month, std::int32_t day, std::int32_t year);
// Today's date as getdatestr writes it: the date every report, listing and export names in its
// header.
std::string todaydatestr();

// One row as a line: tab-delimited (eight fields, no padding, no shrinking) or the fixed-width
// form that lines up under the heading (the comment shrunk to 23 characters with shrink), whose
// money columns end under the heading's whatever the sums (appendMoneyColumn). The amount column
// holds the amount with both taxes when the document shows gross amounts.
std::string getreportstring(const REPORTENTRY& r, bool tabs, bool shrink);

// Top line 1, 2 or 3 of a saved or printed report, describing the report's criteria; today is the
// date text of line 1. Any other line number gives the empty text.
std::string getreportstopline(const SearchReport& report, std::int32_t line, const std::string& today);

// The on-screen list: one line per row, total row included; no rows before any search.
std::vector<std::string> reportlistrows(const SearchReport& report, bool shrink);

// The lines of a report file: the three top lines, an empty line, the full heading (blank-aligned
// in the tab-delimited file too), the dash line in the text form only, then every row.
std::vector<std::string> reportfilelines(const SearchReport& report, bool tabs, const std::string& today);

// The printed report's header block on its first page (the top lines, an empty line, the heading
// and the dash line), the shorter one of each later page (the heading and the dash line), and its
// rows, always with the full comment.
std::vector<std::string> reportprintheader(const SearchReport& report, const std::string& today);
std::vector<std::string> reportPrintLaterHeader();
std::vector<std::string> reportprintrows(const SearchReport& report);

// Fixed texts of the window.
inline constexpr std::string_view kReportFileName = "RUD-CustomSearchReport.txt";
inline constexpr std::string_view kReportSaveTitle = "Save the (text) Report/Search Listing as...";
inline constexpr std::string_view kReportExportTitle = "Export the (tab-delimited) Report/Search Listing as...";
inline constexpr std::string_view kReportSavePrompt =
    "(Note: See LeafQuill Pro Help for info on the Reports/Search Window.)";

}  // namespace LQM
