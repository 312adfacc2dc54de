/*
 * Runs searches over a small set of books held in memory and checks the rows found, their order,
 * the total row and the texts made from them. A fixture opens a document, names its accounts and
 * taxes, and posts entries by period. Tests then pass criteria to searchentries, which gives back
 * either a refusal or a report whose last row is the total. The report goes on to the line,
 * heading and file-text functions, whose output is compared column by column. Amounts are whole
 * cents throughout, and the books and display settings are state shared through LQM, so each test
 * changes them before it searches.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Calendar.h"
#include "core/EntryDialog.h"
#include "core/LQM.h"
#include "core/Money.h"
#include "core/ReportSearch.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "tests/core/OpenDocument.h"

namespace {

using LQM::SearchCriteria;

// Only the range has to be given; type 0, sort 0 and the two empty texts leave the rest of the
// search open. From and to are fiscal periods 1 to 12, not calendar months, which matters as soon
// as the fiscal start offset is not 0.
SearchCriteria crit(int from, int to, int type = 0, int sort = 0, const std::string& account = "",
                    const std::string& text = "") {
  return {from, to, type, sort, account, text};
}

// Books for the calendar year 2009 with a few entries in March, April and June.
class ReportSearch : public OpenDocument {
 protected:
  // The base class opens the document first, since the lines after it write into LQM::mydf.
  // figurefiscaldates comes last because it works from the offset and year set above it. The
  // second tax has a name of two letters on purpose: its heading is one character shorter than
  // that of the first, which the column tests rely on.
  void SetUp() override {
    OpenDocument::SetUp();
    LQM::initmystuff();
    LQM::mydf.fiscalstartoffset() = 0;
    LQM::mydf.fiscalyear() = 2009;
    LQM::mydf.compname().Set("Acme Tools");
    LQM::mydf.thetax1name().Set("GST");
    LQM::mydf.thetax2name().Set("VA");
    LQM::mydf.acctnames(5).Set("Rent");
    LQM::mydf.acctnames(12).Set("Phone");
    LQM::mydf.acctnames(70).Set("Consulting");
    LQM::figurefiscaldates();
  }

  // An entry in period p.
  static void add(int p, int day, int account, std::int32_t amount, const std::string& comment,
                  const std::string& payment = "", std::int32_t tax1 = 0, std::int32_t tax2 = 0) {
    // post gives the entry's place within its period, and getstuffindex turns period and place
    // into a slot of the whole document. Although e is declared by value, it stands for that slot:
    // what is set through it is what the searches later find.
    auto e = LQM::mydf.stuff(LQM::getstuffindex(p, post(p, account, amount, tax1, tax2)));
    e.theday() = day;
    e.thecomment().Set(comment);
    e.checknum().Set(payment);
  }

  // The shared small document: the comments say where each entry lies.
  static void addyear() {
    // The March entries are posted out of date order, the 20th before the 5th, and two of them
    // share a day. A report in posting order would therefore fail, and so would one that does not
    // use the account to settle equal dates.
    add(3, 20, 12, 4500, "phone march", "VISA", 200, 100);
    add(3, 5, 5, 100000, "rent march", "Check 101");
    add(3, 5, 70, 250000, "consulting march", "amex", 12500);
    add(4, 5, 5, 100000, "rent april", "Check 102");
    add(6, 1, 70, 50000, "consulting june", "Cash");
  }

  // Reads only the first numfound rows, so the total row, which has no comment of its own, stays
  // out of the list.
  static std::vector<std::string> comments(const LQM::SearchReport& r) {
    std::vector<std::string> out;
    for (int i = 0; i < r.numfound(); ++i) out.push_back(r.rows[i].thecomment);
    return out;
  }
  // For searches that must run: a refusal fails the test here, while the report is still returned
  // so that the caller's own checks go on.
  static LQM::SearchReport search(const SearchCriteria& c) {
    LQM::SearchResult result = LQM::searchentries(c);
    EXPECT_EQ(result.refusal, LQM::SearchRefusal::None);
    return result.report;
  }
};

// The total's sign depends on the kind searched. With expenses only it is the plain sum, 4500 +
// 100000 + 100000 = 204500, but with both kinds expenses are subtracted, so rent alone gives
// -200000. Account 51 is a subtotal row and does not narrow the search: it finds the same five
// entries as no account at all, with the same total of 95500.
TEST_F(ReportSearch, EachCriterionTakesItsEntries) {
  addyear();
  const struct {
    const char* what;
    SearchCriteria c;
    std::vector<std::string> found;
    std::int64_t total;
  } cases[] = {
      {"everything, by date then account",
       {},
       {"rent march", "consulting march", "phone march", "rent april", "consulting june"},
       250000 + 50000 - 4500 - 100000 - 100000},
      {"expenses only", crit(1, 12, 1), {"rent march", "phone march", "rent april"}, 204500},
      {"income only", crit(1, 12, 2), {"consulting march", "consulting june"}, 300000},
      {"one month", crit(4, 4), {"rent april"}, -100000},
      {"a quarter", crit(4, 6), {"rent april", "consulting june"}, -50000},
      {"an account", crit(1, 12, 0, 0, "5"), {"rent march", "rent april"}, -200000},
      {"an account with a leading zero", crit(1, 12, 0, 0, "05"), {"rent march", "rent april"}, -200000},
      {"a subtotal row is no account",
       crit(1, 12, 0, 0, "51"),
       {"rent march", "consulting march", "phone march", "rent april", "consulting june"},
       95500},
      {"comment text, either case", crit(1, 12, 0, 0, "", "RENT"), {"rent march", "rent april"}, -200000},
      {"payment text only", crit(1, 12, 0, 0, "", "check 1"), {"rent march", "rent april"}, -200000},
      {"text and account together", crit(1, 12, 0, 0, "70", "june"), {"consulting june"}, 50000},
      {"nothing matches", crit(1, 12, 0, 0, "", "zebra"), {}, 0},
      {"a kind with an account of the other kind", crit(1, 12, 2, 0, "5"), {}, 0},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    const LQM::SearchReport r = search(t.c);
    EXPECT_EQ(comments(r), t.found);
    // An ASSERT, because rows.back() below must not be reached with an empty vector. Even the
    // cases that find nothing expect one row, the total of 0.
    ASSERT_EQ(r.rows.size(), t.found.size() + 1) << "the total row follows the rows found";
    const LQM::REPORTENTRY& total = r.rows.back();
    EXPECT_EQ(total.theday, 0);
    EXPECT_EQ(total.theamount, t.total);
  }
}

// Items 0 and 1 both give the whole year, 2 to 5 the quarters and 6 to 17 the single periods, so a
// month's period is its item less 5: item 12 is period 7, which is January 2009 with this offset.
// Items outside the list, -1 and 18, fall back to the whole year.
TEST_F(ReportSearch, RangePresetsAreFiscalQuartersAndMonths) {
  LQM::mydf.fiscalstartoffset() = 6;  // July 2008 to June 2009
  const std::vector<std::string> items = LQM::searchrangeitems();
  ASSERT_EQ(items.size(), 18u);
  EXPECT_EQ(items[0], "Auto-Set From/To");
  EXPECT_EQ(items[2], "1st Quarter");
  EXPECT_EQ(items[6], "July 2008");
  EXPECT_EQ(items[17], "June 2009");
  using Range = std::pair<std::int32_t, std::int32_t>;
  const std::pair<int, Range> presets[] = {{0, {1, 12}},   {1, {1, 12}},  {2, {1, 3}},  {3, {4, 6}},
                                           {4, {7, 9}},    {5, {10, 12}}, {6, {1, 1}},  {12, {7, 7}},
                                           {17, {12, 12}}, {-1, {1, 12}}, {18, {1, 12}}};
  for (const auto& [item, range] : presets) EXPECT_EQ(LQM::searchrangepreset(item), range) << item;
}

// A refused search has no rows whatever, not even a total row. That sets it apart from a search
// that ran and found nothing, which still has its total.
TEST_F(ReportSearch, FromAfterToIsRefusedWithNothingSearched) {
  addyear();
  const LQM::SearchResult r = LQM::searchentries(crit(5, 3));
  EXPECT_EQ(r.refusal, LQM::SearchRefusal::DateRange);
  EXPECT_TRUE(r.report.rows.empty());
}

// An account text that is no whole number is refused by name, never searched as the number it
// begins with ("4.9" is not account 4).
TEST_F(ReportSearch, AnAccountThatIsNoWholeNumberIsRefusedByName) {
  addyear();
  const LQM::SearchResult r = LQM::searchentries(crit(1, 12, 0, 0, "4.9"));
  EXPECT_EQ(r.refusal, LQM::SearchRefusal::Account);
  EXPECT_EQ(r.message, LQM::wholefieldproblem("The Account#", "4.9"));
  EXPECT_TRUE(r.report.rows.empty());
}

// The entry goes into period 1, but the row carries the calendar month and year: with an offset of
// 6, period 1 of fiscal 2009 is July 2008. The day number must agree with getjday for that
// calendar date.
TEST_F(ReportSearch, RowsCarryTheirDateAndFields) {
  LQM::mydf.fiscalstartoffset() = 6;  // July 2008 to June 2009
  add(1, 31, 70, 1234, "first", "Visa", 56, 7);
  const LQM::SearchReport r = search({});
  ASSERT_EQ(r.numfound(), 1);
  const LQM::REPORTENTRY& e = r.rows[0];
  EXPECT_EQ(e.theday, 31);
  EXPECT_EQ(e.thetype, 2);
  EXPECT_EQ(e.themonth, 7);
  EXPECT_EQ(e.theyear, 2008);
  EXPECT_EQ(e.thejday, LQM::getjday(7, 31, 2008));
  EXPECT_EQ(e.checknum, "Visa");
  EXPECT_EQ(e.theaccount, 70);
  EXPECT_EQ(e.thetax1, 56);
  EXPECT_EQ(e.thetax2, 7);
}

// The taxes take the same sign as their amount. Over periods 1 and 2 the amount is 10000 - 6000 =
// 4000 and the first tax 500 - 60 = 440.
TEST_F(ReportSearch, TotalsFollowTheKindAndTheAccount) {
  add(1, 1, 5, 1000, "a", "", 10, 1);
  add(1, 2, 12, 2000, "b", "", 20, 2);
  add(1, 3, 12, 3000, "c", "", 30, 3);
  LQM::SearchReport r = search(crit(1, 12, 1));
  EXPECT_EQ(r.rows.back().theamount, 6000);
  EXPECT_EQ(r.rows.back().thetax1, 60);
  r = search({});
  EXPECT_EQ(r.rows.back().theamount, -6000) << "all transactions: income less expenses";
  EXPECT_EQ(r.rows.back().thetax2, -6);

  add(2, 1, 70, 10000, "income", "", 500);
  r = search(crit(2, 2));
  EXPECT_EQ(r.rows.back().theamount, 10000);
  r = search(crit(1, 2));
  EXPECT_EQ(r.rows.back().theamount, 4000);
  EXPECT_EQ(r.rows.back().thetax1, 440);

  // An entry marked as income but posted to an expense account counts as an expense.
  add(3, 1, 5, 700, "odd");
  // Place 0 is the only entry of period 3. Its stored type now contradicts its account, and the
  // total must follow the account, hence -700 and not 700.
  LQM::mydf.stuff(LQM::getstuffindex(3, 0)).thetype() = 2;
  r = search(crit(3, 3));
  EXPECT_EQ(r.rows.back().theamount, -700);
}

// Three times INT32_MAX is 6442450941 cents, shown as 64,424,509.41, so the total row needs 64-bit
// sums although an entry's own amounts are 32-bit. The gross figure adds the three sums:
// 6442450941 + 6442450941 - 6442450944 = 6442450938.
TEST_F(ReportSearch, TotalsBeyondTheInt32RangeStayWhole) {
  for (int i = 0; i < 3; ++i) add(1, 1, 70, INT32_MAX, "big", "", INT32_MAX, INT32_MIN);
  const LQM::SearchReport r = search(crit(1, 12, 2));
  const LQM::REPORTENTRY& total = r.rows.back();
  EXPECT_EQ(total.theamount, 3LL * INT32_MAX);
  EXPECT_EQ(total.thetax2, 3LL * INT32_MIN);
  const std::string line = LQM::getreportstring(total, true, false);
  EXPECT_NE(line.find("64,424,509.41\t64,424,509.41\t-64,424,509.44"), std::string::npos) << line;
  LQM::mydf.showgrossflag() = 1;
  EXPECT_NE(LQM::getreportstring(total, false, false).find("64,424,509.38"), std::string::npos)
      << "gross amount of the sums: amount + tax 1 + tax 2";
}

// Sort 0 goes by date then account, 1 by account then date, and 2 by payment type then date. Rows
// that are still equal keep the order in which they were collected, as the two entries on account
// 12 show. A sort number that is not known, 7 here, leaves the collection order itself: period by
// period, and by posting within each, so the February entry comes last although it was posted
// before the one of January 28.
TEST_F(ReportSearch, RowsComeInTheChosenOrder) {
  add(1, 10, 12, 100, "day10 acct12 first");
  add(1, 10, 5, 100, "day10 acct5");
  add(1, 2, 70, 100, "day2 acct70", "VISA");
  add(1, 10, 12, 100, "day10 acct12 second", "amex");
  add(2, 1, 5, 100, "feb acct5", "Cash");
  add(1, 28, 5, 100, "day28 acct5", "cash");
  const struct {
    int sort;
    std::vector<std::string> order;
  } cases[] = {
      {0, {"day2 acct70", "day10 acct5", "day10 acct12 first", "day10 acct12 second", "day28 acct5", "feb acct5"}},
      {1, {"day10 acct5", "day28 acct5", "feb acct5", "day10 acct12 first", "day10 acct12 second", "day2 acct70"}},
      // No payment type first, then amex, cash and Cash by date, VISA: letter case never counts.
      {2, {"day10 acct12 first", "day10 acct5", "day10 acct12 second", "day28 acct5", "feb acct5", "day2 acct70"}},
      {7, {"day10 acct12 first", "day10 acct5", "day2 acct70", "day10 acct12 second", "day28 acct5", "feb acct5"}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.sort);
    SearchCriteria c;
    c.sorttype = t.sort;
    EXPECT_EQ(comments(search(c)), t.order);
  }
}

// In the year 2200 the rows get day number 0, so dates no longer tell them apart and the account
// decides. "a" stays ahead of "c" although its day of the month is later, since the bare day is
// not compared.
TEST_F(ReportSearch, DatesOutsideTheCalendarSortByAccountInCollectionOrder) {
  LQM::mydf.fiscalyear() = 2200;
  add(1, 9, 12, 100, "a");
  add(2, 1, 5, 100, "b");
  add(1, 3, 12, 100, "c");
  const LQM::SearchReport r = search({});
  EXPECT_EQ(comments(r), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(r.rows[0].thejday, 0);
}

// A damaged entry's day is searched and shown as stored: one no month has dates nothing (day
// number 0), and even a day 0 is an entry's row, the total row being the last.
TEST_F(ReportSearch, DamagedDaysStayEntryRows) {
  // The three days cover zero, a negative number and the largest int32, so working out a date from
  // them must neither overflow nor drop the row.
  add(3, 0, 12, 100, "day zero");
  add(3, -5, 12, 100, "day minus five");
  add(3, INT32_MAX, 12, 100, "day beyond");
  const LQM::SearchReport r = search({});
  ASSERT_EQ(r.numfound(), 3);
  const std::vector<std::string> lines = LQM::reportlistrows(r, false);
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(r.rows[i].thecomment);
    EXPECT_EQ(r.rows[i].thejday, 0);
    EXPECT_NE(lines[i].find(r.rows[i].thecomment), std::string::npos) << lines[i];
  }
  EXPECT_EQ(lines[3].rfind("Unofficial Report Total", 0), 0u) << lines[3];
}

TEST_F(ReportSearch, AccountsOutsideTheChartSortByTheirNumberSignIncluded) {
  add(1, 3, 12, 100, "twelve");
  add(1, 2, 5, 100, "two hundred");
  add(1, 1, 5, 100, "minus three");
  add(1, 4, 5, 100, "five");
  // The accounts are overwritten after posting, so the entries hold numbers that no chart row has.
  // Places count from 0 in posting order: 1 is "two hundred" and 2 is "minus three".
  LQM::mydf.stuff(LQM::getstuffindex(1, 1)).theaccount() = 200;
  LQM::mydf.stuff(LQM::getstuffindex(1, 2)).theaccount() = -3;
  SearchCriteria c;
  c.sorttype = 1;
  const LQM::SearchReport r = search(c);
  EXPECT_EQ(comments(r), (std::vector<std::string>{"minus three", "five", "twelve", "two hundred"}));
  // The two double tabs are empty fields, the payment type and the account name. The number is
  // filled to three digits after its sign, giving -003.
  EXPECT_EQ(LQM::getreportstring(r.rows[0], true, false), "01/01/09\tminus three\t\t-003\t\t1.00\t0.00\t0.00")
      << "no name for a number outside the chart";
}

// The total row's figures end where every row's do, under the heading's AMOUNT, GST:T1 and VA:T2,
// however large: a sum wider than its column takes the blanks in front of it but one (the amount
// all those after the label), and one wider still shows TOO LARGE.
TEST_F(ReportSearch, TheTotalRowsFiguresEndUnderTheHeadingHoweverLarge) {
  // One real entry supplies an ordinary row, whose width must equal the heading's just as the
  // total's does.
  add(3, 5, 70, 250000, "consulting march", "amex", 12500);
  const LQM::REPORTENTRY row = search({}).rows.front();
  // The tax columns are 14 wide with two blanks in front. -999,999,999.99 has 15 characters, so it
  // takes one blank and leaves one; 1,000,000,000.00 has 16 and would leave none, hence TOO LARGE.
  // The same number fits as an amount, which can spread over the empty space after the label.
  const struct {
    std::int64_t amount, tax1, tax2;
    std::array<std::string, 3> shown;
  } cases[] = {
      {123456, -200, 100, {"1,234.56", "-2.00", "1.00"}},
      {100000000000, 0, 0, {"1,000,000,000.00", "0.00", "0.00"}},
      {-12345678901234, -99999999999, 100000000000, {"-123,456,789,012.34", "-999,999,999.99", "TOO LARGE"}},
  };
  for (bool shrink : {false, true}) {
    const std::string heading = LQM::reportheading(shrink);
    // Each value is the position just past a heading's last character, where the figures below
    // must end as well. "VA:T2" adds 5 because it is one letter shorter than the other two.
    const std::size_t ends[] = {heading.find("AMOUNT") + 6, heading.find("GST:T1") + 6, heading.find("VA:T2") + 5};
    EXPECT_EQ(LQM::getreportstring(row, false, shrink).size(), heading.size());
    for (const auto& c : cases) {
      SCOPED_TRACE(c.shown[0] + (shrink ? ", shrunk" : ""));
      // A row built by default, with no day set, is printed as a total row, so no search is needed
      // to try these sums.
      LQM::REPORTENTRY total;
      total.theamount = c.amount;
      total.thetax1 = c.tax1;
      total.thetax2 = c.tax2;
      const std::string line = LQM::getreportstring(total, false, shrink);
      EXPECT_EQ(line.size(), heading.size());
      EXPECT_EQ(line.rfind(LQM::kReportTotalLabel, 0), 0u);
      for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t start = ends[k] - c.shown[k].size();
        EXPECT_EQ(line.substr(start, c.shown[k].size()), c.shown[k]);
        EXPECT_EQ(line[start - 1], ' ') << "a blank before " << c.shown[k];
      }
    }
  }
}

TEST_F(ReportSearch, AFullDocumentFitsWithItsTotalRow) {
  // Posts 1000 entries in each of 12 periods, one cent each. The days run from 1 to 28 so that
  // they exist in February too. Account 5 is an expense, so the total is -12000, and it stands at
  // index 12000, right after the last entry.
  for (int p = 1; p <= 12; ++p)
    for (int i = 0; i < 1000; ++i) add(p, 1 + i % 28, 5, 1, "x");
  const LQM::SearchReport r = search({});
  EXPECT_EQ(r.numfound(), 12000);
  EXPECT_EQ(r.rows[12000].theday, 0);
  EXPECT_EQ(r.rows[12000].theamount, -12000);
}

// ---- Texts ----

TEST_F(ReportSearch, RowTextsLineUpUnderTheirHeadings) {
  // The second tax is negative so that the total row has to turn its sign: as an expense, -5 in
  // the entry becomes 5 in the total.
  add(3, 5, 5, 123456, "Rent", "Check 101", 0, -5);
  const LQM::SearchReport r = search({});
  const LQM::REPORTENTRY& e = r.rows[0];

  const std::string heading = LQM::reportheading(false);
  // The width adds up as date 8, comment 50, payment type 10, account 3, name 24 and three figures
  // of 14, with two blanks between neighbours: 137 + 14 = 151. Shrinking cuts the comment from 50
  // to 23 and nothing else, which gives 124.
  EXPECT_EQ(heading.size(), 151u);
  EXPECT_EQ(heading.substr(129, 6), "GST:T1");
  EXPECT_EQ(heading.substr(145, 6), " VA:T2");
  EXPECT_EQ(LQM::kReportDashLine.size(), 151u);

  const std::string full = LQM::getreportstring(e, false, false);
  EXPECT_EQ(full, "03/05/09  " + LQM::padwithspacesafter("Rent", 50) + "   Check 101  005  " +
                      LQM::padwithspacesafter("DE-Rent", 24) + "        1,234.56            0.00           -0.05");
  EXPECT_EQ(full.size(), 151u);

  const std::string shrunk = LQM::getreportstring(e, false, true);
  EXPECT_EQ(LQM::reportheading(true).size(), 124u);
  EXPECT_EQ(shrunk.size(), 124u);
  // The shrunk comment is 21 characters followed by two dots. The dots are there even when nothing
  // was cut, as with "Rent".
  EXPECT_EQ(shrunk.substr(10, 23), "Rent" + std::string(17, ' ') + "..");
  EXPECT_EQ(shrunk.substr(35, 10), " Check 101");

  EXPECT_EQ(LQM::getreportstring(e, true, true), "03/05/09\tRent\tCheck 101\t005\tDE-Rent\t1,234.56\t0.00\t-0.05")
      << "the tab-delimited form never pads nor shrinks";

  const LQM::REPORTENTRY& total = r.rows[1];
  const std::string totalline = LQM::getreportstring(total, false, false);
  EXPECT_EQ(totalline.size(), 151u);
  EXPECT_EQ(totalline.substr(0, 48), LQM::kReportTotalLabel);
  EXPECT_EQ(totalline.substr(105), LQM::getfpss(-123456, 14) + "  " + LQM::getfpss(0, 14) + "  " + LQM::getfpss(5, 14))
      << "the sums stand under the amounts";
  EXPECT_EQ(LQM::getreportstring(total, false, true).size(), 124u);
  EXPECT_EQ(LQM::getreportstring(total, true, false),
            " \tUnofficial Report Total (see Cautionary Note) = \t \t \t \t-1,234.56\t0.00\t0.05");
}

// Whole lines of a few entries in every form: an accented comment longer than the shrunk column,
// a payment type that fills its field, grouped thousands, a negative tax and the total row.
TEST_F(ReportSearch, WholeLinesOfAFewEntries) {
  // The accented letter must count as one column. The comment is 48 characters long, so the full
  // form adds two blanks before the gap, and the shrunk form keeps exactly 21 characters, up to
  // "lunc".
  add(3, 5, 12, 4500, "Caf\u00e9 de la Gare, lunch with the Henderson people", "MasterCard 4471", 200, -100);
  EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(3, 0)).checknum().Get(), "MasterCard") << "the field holds ten";
  // An income entry beside the expense shows the signs in the total: 123456789 - 4500 = 123452289
  // cents, while the expense's taxes of 200 and -100 turn into -2.00 and 1.00.
  add(4, 30, 70, 123456789, "x");
  const LQM::SearchReport r = search({});
  ASSERT_EQ(r.rows.size(), 3u);
  const struct {
    bool tabs, shrink;
    std::vector<std::string> lines;
  } forms[] = {
      {false,
       false,
       {"03/05/09  Caf\u00e9 de la Gare, lunch with the Henderson people    MasterCard  012  DE-Phone        "
        "                   45.00            2.00           -1.00",
        "04/30/09  x                                                               070  TI-Consulting        "
        "       1,234,567.89            0.00            0.00",
        "Unofficial Report Total (see Cautionary Note) =                                                     "
        "       1,234,522.89           -2.00            1.00"}},
      {false,
       true,
       {"03/05/09  Caf\u00e9 de la Gare, lunc..  MasterCard  012  DE-Phone                           45.00   "
        "         2.00           -1.00",
        "04/30/09  x                    ..              070  TI-Consulting               1,234,567.89        "
        "    0.00            0.00",
        "Unofficial Report Total (see Cautionary Note) =                                 1,234,522.89        "
        "   -2.00            1.00"}},
      {true,
       false,
       {"03/05/09\tCaf\u00e9 de la Gare, lunch with the Henderson people\tMasterCard\t012\tDE-Phone\t45.00"
        "\t2.00\t-1.00",
        "04/30/09\tx\t\t070\tTI-Consulting\t1,234,567.89\t0.00\t0.00",
        " \tUnofficial Report Total (see Cautionary Note) = \t \t \t \t1,234,522.89\t-2.00\t1.00"}},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(std::string(f.tabs ? "tabs" : "blanks") + (f.shrink ? ", shrunk" : ""));
    for (std::size_t i = 0; i < r.rows.size(); ++i)
      EXPECT_EQ(LQM::getreportstring(r.rows[i], f.tabs, f.shrink), f.lines[i]) << i;
    // reportlistrows has no tab-delimited form, so it is compared only where the lines are aligned
    // with blanks.
    if (!f.tabs) {
      EXPECT_EQ(LQM::reportlistrows(r, f.shrink), f.lines);
    }
  }
}

TEST_F(ReportSearch, GrossAmountsAndDayFirstDates) {
  add(3, 5, 70, 10000, "fee", "", 500, 250);
  // With the gross flag set, the amount shown includes both taxes, 100.00 + 5.00 + 2.50 = 107.50,
  // while the tax columns stay as they are.
  LQM::mydf.showgrossflag() = 1;
  LQM::ps.setDDMMDateFormat(1);
  const LQM::REPORTENTRY e = search({}).rows[0];
  EXPECT_EQ(LQM::getreportstring(e, true, false), "05/03/09\tfee\t\t070\tTI-Consulting\t107.50\t5.00\t2.50");
  EXPECT_EQ(LQM::getdatestr(12, 31, 2100), "31/12/00");
  // The format is a setting shared by every date text, so it goes back to month first before the
  // last check, which expects that order.
  LQM::ps.setDDMMDateFormat(0);
  EXPECT_EQ(LQM::getdatestr(3, 5, 2009), "03/05/09");
}

TEST_F(ReportSearch, TopLinesDescribeTheSearchThatRan) {
  // No entries are posted, since these lines depend on the criteria and the books' name and dates
  // alone. The account is shown filled to three digits, even 95, which takes no postings. A line
  // number past 3 gives an empty text.
  const struct {
    SearchCriteria c;
    const char* line2;
    const char* line3;
  } cases[] = {
      {{},
       "Search Type: All Transactions, Date Range: January 2009 - December 2009, Sort Type: Date",
       "Match Acct#: (none), Match Text: (none)"},
      {crit(4, 6, 1, 1, "7", "rent"),
       "Search Type: Expense Only, Date Range: April 2009 - June 2009, Sort Type: Account#",
       "Match Acct#: 007, Match Text: rent"},
      {crit(1, 1, 2, 2, "95"),
       "Search Type: Income Only, Date Range: January 2009 - January 2009, Sort Type: PaymentType",
       "Match Acct#: 095, Match Text: (none)"},
  };
  for (const auto& t : cases) {
    const LQM::SearchReport r = search(t.c);
    EXPECT_EQ(LQM::getreportstopline(r, 1, "6/15/09"), "Custom Search Report: Acme Tools 2009, Date: 6/15/09");
    EXPECT_EQ(LQM::getreportstopline(r, 2, ""), t.line2);
    EXPECT_EQ(LQM::getreportstopline(r, 3, ""), t.line3);
    EXPECT_EQ(LQM::getreportstopline(r, 4, ""), "");
  }
}

TEST_F(ReportSearch, FileLinesOfBothForms) {
  add(3, 5, 5, 100, "Rent", "Check 101");
  const LQM::SearchReport r = search({});
  const std::vector<std::string> text = LQM::reportfilelines(r, false, "today");
  // The eight lines are three top lines, a blank one, the heading, the dashes, the entry and the
  // total.
  ASSERT_EQ(text.size(), 8u);
  EXPECT_EQ(text[0], LQM::getreportstopline(r, 1, "today"));
  EXPECT_EQ(text[3], "");
  EXPECT_EQ(text[4], LQM::reportheading(false));
  EXPECT_EQ(text[5], LQM::kReportDashLine);
  EXPECT_EQ(text[6], LQM::getreportstring(r.rows[0], false, false));
  EXPECT_EQ(text[7], LQM::getreportstring(r.rows[1], false, false));

  const std::vector<std::string> tabs = LQM::reportfilelines(r, true, "today");
  ASSERT_EQ(tabs.size(), 7u) << "no dash line";
  EXPECT_EQ(tabs[4], LQM::reportheading(false)) << "the heading stays blank-aligned";
  EXPECT_EQ(tabs[5], LQM::getreportstring(r.rows[0], true, false));

  // Nothing found: the total row alone.
  SearchCriteria none;
  none.searchtext = "zebra";
  EXPECT_EQ(LQM::reportfilelines(search(none), false, "").size(), 7u);
  EXPECT_EQ(LQM::reportlistrows(search(none), true).size(), 1u);
  // A report that no search has filled lacks even the total row, so a list stays blank until the
  // first search.
  EXPECT_TRUE(LQM::reportlistrows(LQM::SearchReport{}, false).empty()) << "before any search, no rows";
}

}  // namespace
