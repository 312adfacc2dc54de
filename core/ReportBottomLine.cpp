/*
 * Turns the totals of one span into report lines and saves them. figurebottomlinetotals has to run
 * first: it fills the shared LQM::totals, which the line builders then read without knowing which
 * span they hold. For a file, bottomlinesaveas collects the lines from bottomlinefilelines, which
 * takes its rows from bottomlinereportrows, and hands them to savereportfile.
 */
#include "core/ReportBottomLine.h"

#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/ReportRows.h"
#include "core/TextFormat.h"
#include "core/TextHelpers.h"

namespace LQM {

namespace {

constexpr int kQuarterPeriods = 3;
constexpr int kTotalGap = 8, kTotalWidth = 14;  // the blanks in front of the total, its column
constexpr int kPercentWidth = 8;
constexpr int kNameWidth = 21;

bool isspan(std::int32_t q) { return q >= 0 && q <= 4; }

}  // namespace

// The totals stay in place after the return, so a caller that next needs year-to-date figures must
// figure them again. Spans 0 and 1 leave temptotals untouched.
bool figurebottomlinetotals(std::int32_t q, ChartSums& temptotals) {
  if (!isspan(q)) return false;
  if (q == 0) {
    figuretotalstodate(kPeriods);
  } else if (q == 1) {
    figuretotalstodate(kQuarterPeriods);
  } else {
    // Span 3 takes the sums through period 6 from those through period 9: a row with 500 and 800
    // gets 300 for periods 7 to 9.
    temptotals = sumtotalstodate((q - 1) * kQuarterPeriods);
    ChartSums quarter = sumtotalstodate(q * kQuarterPeriods);
    for (int i = 0; i < kChartRows; ++i) quarter[i] -= temptotals[i];
    settotals(quarter);
  }
  return true;
}

std::string bottomlinegetaccountstring(std::int32_t n, std::int32_t tabs) {
  const std::string number = lq::Format(n, "000");
  const std::string name = domydef(mydf.acctnames(n).Get());
  const std::int64_t total = totals[static_cast<std::size_t>(n)];
  if (tabs != 0) {
    std::string s = number + "\t" + name + "\t";
    if (isvaluerow(n)) s += getfps(total) + "\t" + getpercentofsubtotaltodate(n, 0);
    return s;
  }
  std::string s = number + "  " + padwithspacesafter(name, kNameWidth);
  if (isvaluerow(n)) {
    // A sum wider than its column takes the blanks in front of it but one; one wider still is
    // marked as too large, so the percentages stay in line.
    s += ' ';
    // With the blank just added this makes 22 characters, the 8 of the gap and the 14 of the
    // column, and that blank always parts name and total.
    appendMoneyColumn(s, total, kTotalGap - 1 + kTotalWidth);
    s += std::string(4, ' ') + getpercentofsubtotaltodate(n, kPercentWidth);
  }
  return s;
}

std::string getbottomlinetopline(std::int32_t q, const std::string& date) {
  static const char* const kPrefixes[] = {
      "Full Year Report: ", "Quarter #1 Report: ", "Quarter #2 Report: ", "Quarter #3 Report: ", "Quarter #4 Report: "};
  const std::string prefix = isspan(q) ? kPrefixes[q] : "";
  return prefix + domydef(mydf.compname().Get()) + " " + std::to_string(mydf.fiscalyear().get()) + ", Date: " + date;
}

std::string bottomlinesuggestedname(std::int32_t q) {
  static const char* const kPrefixes[] = {"FullYearReport-", "FirstQuarterReport-", "SecondQuarterReport-",
                                          "ThirdQuarterReport-", "FourthQuarterReport-"};
  // The check must come before kPrefixes is indexed with q.
  if (!isspan(q)) return "";
  std::int32_t month = 0, year = 0;
  std::string text;
  getfiscalmonthinfo(kPeriods, month, year, text);
  return kPrefixes[q] + std::to_string(year) + ".txt";
}

// Since no row is skipped, the index in the list is the chart row number; this does not hold for
// bottomlinereportrows.
std::vector<std::string> bottomlinelistrows() {
  std::vector<std::string> rows;
  rows.reserve(kChartRows);
  for (std::int32_t n = 0; n < kChartRows; ++n) {
    std::string line = bottomlinegetaccountstring(n, 0);
    getspecialaccountnamesforlist(n, line);
    rows.push_back(std::move(line));
  }
  return rows;
}

std::vector<std::string> bottomlinereportrows(std::int32_t tabs) {
  const bool skipunnamed = ps.SkipUnnamedAccounts() == 1;
  std::vector<std::string> rows;
  for (std::int32_t n = 0; n < kChartRows; ++n)
    if (!(skipunnamed && isunnamedaccount(n))) rows.push_back(bottomlinegetaccountstring(n, tabs));
  return rows;
}

std::vector<std::string> bottomlinefilelines(std::int32_t tabs, std::int32_t q, const std::string& date) {
  std::vector<std::string> lines = {getbottomlinetopline(q, date), "", kBottomLineHeading};
  if (tabs == 0) lines.emplace_back(kBottomLineUnderline);
  for (std::string& row : bottomlinereportrows(tabs)) lines.push_back(std::move(row));
  return lines;
}

// Figures nothing itself: q only picks the wording, so LQM::totals must already hold that same
// span. The lines are built before the chooser opens and dropped on Cancel.
ReportFileResult bottomlinesaveas(std::int32_t tabs, std::int32_t q, const std::string& date) {
  const std::string title =
      tabs == 0 ? "Save the (text) Bottom Line Report as..." : "Export the (tab-delimited) Bottom Line Report as...";
  return savereportfile(title, "(Note: See LeafQuill Pro Help for info on the Bottom Line Report.)",
                        bottomlinesuggestedname(q), bottomlinefilelines(tabs, q, date));
}

}  // namespace LQM
