#pragma once
// The bottom-line report: one line for each of the 108 chart rows with the row's number and name
// and, on the rows that carry a value, the total of one span (the full fiscal year or one fiscal
// quarter) and its percentage of its group's subtotal. The lines read the span's totals from
// LQM::totals, which figurebottomlinetotals puts there; the span q only chooses the wording of the
// top line and the suggested file name.
//
// Spans: 0 the full fiscal year, 1 to 4 the fiscal quarters (periods 1-3, 4-6, 7-9 and 10-12).
#include <cstdint>
#include <string>
#include <vector>

#include "core/ReportFiles.h"
#include "core/Totals.h"

namespace LQM {

inline constexpr char kBottomLineHeading[] = "ACCOUNT#/NAME                              TOTAL     PERCENT";
inline constexpr char kBottomLineUnderline[] = "-------------                              -----     -------";

// LQM::totals := the totals of span q. The year is the year to date through period 12 and the
// first quarter the year to date through period 3. For quarters 2 to 4, temptotals first takes the
// year to date at the end of the quarter before, and every row's total is the year to date at the
// quarter's end less it. For q outside 0 to 4 it returns false and changes nothing.
bool figurebottomlinetotals(std::int32_t q, ChartSums& temptotals);

// One report line of chart row n (0-107) without a line end, from LQM::totals.
// tabs 0: the number ("000"), two blanks and the name padded to 21 characters; a value row adds
// 8 blanks, the total right-aligned in 14 characters, 4 blanks and the percentage in 8 (60
// characters when nothing overflows its width). A total wider than 14 characters takes all but one
// of the 8 blanks, and one wider still shows kTooLargeMark (appendMoneyColumn). Any other tabs:
// number, tab, name, tab and, on a value row, the total, a tab and the percentage, all unpadded.
std::string bottomlinegetaccountstring(std::int32_t n, std::int32_t tabs);

// "Full Year Report: " or "Quarter #q Report: " (nothing for another q), the company name, a blank,
// the fiscal year, ", Date: " and the date text given (today's short date).
std::string getbottomlinetopline(std::int32_t q, const std::string& date);

// "FullYearReport-2009.txt", "FirstQuarterReport-2009.txt" ... "FourthQuarterReport-2009.txt" for
// the fiscal year; empty for a q outside 0 to 4.
std::string bottomlinesuggestedname(std::int32_t q);

// The window's list: the 108 aligned lines, with the four section headings in place of their rows'
// lines and the three separator rows empty. No row is left out.
std::vector<std::string> bottomlinelistrows();

// The report's rows for the file and the print-out in the form tabs chooses, in chart order;
// postable accounts without a name are left out when the preferences ask for it.
std::vector<std::string> bottomlinereportrows(std::int32_t tabs);

// Every line of the report file: the top line, an empty line, the heading, the underline (only in
// the aligned form; the tab-delimited file keeps the aligned heading), then the report rows.
std::vector<std::string> bottomlinefilelines(std::int32_t tabs, std::int32_t q, const std::string& date);

// Save as text (tabs 0) or export tab-delimited (any other tabs) of span q: asks for a text file
// under the report's title, prompt and suggested name and writes the report's lines. Cancel is
// silent; the document's own file and a failed write beep and write nothing.
ReportFileResult bottomlinesaveas(std::int32_t tabs, std::int32_t q, const std::string& date);

}  // namespace LQM
