/*
 * Pins down the text a ledger entry becomes, as a fixed-width list row or a tab-separated exchange
 * line, together with the headings, check marks and button states that go with the list. Tests set
 * the shared LQM globals (the record mydf, the settings ps, period and numentries), put entries
 * into month 4 through the fixture's add, and compare what the LQM functions return with literal
 * strings. Expected rows are spelled out with counted runs of blanks, so a column that moves by
 * one character fails. Row, heading and list must agree on the same widths, in both the long and
 * the shrunk layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/core/LedgerFixture.h"

namespace {

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class RowText : public LedgerTest {};

TEST_F(RowText, ListRowsAndExchangeLinesCharacterForCharacter) {
  LQM::mydf.acctnames(70).Set("Sales");
  // With its name emptied, account 5 must still give a field of its own: the exchange line shows
  // two tabs in a row after "005-E".
  LQM::mydf.acctnames(5).Set("");
  // A tab inside an account name would split the exchange line into one field too many, so "Ta b"
  // is expected there.
  LQM::mydf.acctnames(43).Set("Ta\tb");
  // The accented letter is two bytes, so padding counted in bytes would leave this name's column
  // one place short.
  LQM::mydf.acctnames(44).Set("Caf\xC3\xA9s");
  const std::string fifty(50, 'c');
  // clang-format off
  const struct {
    const char* what;
    // Fields run day, comment, payment type, account, amount, first tax, second tax, check mark.
    // Amounts are in hundredths: 123456 shows as 1,234.56 and -5 as -0.05. Those left out show as
    // 0.00.
    EntrySpec entry;
    // With gross, a list row adds both taxes to the amount: 10000 + 500 + 250 shows as 107.50,
    // while the tabbed line keeps 100.00. The type flag appends -E or -I to the account number.
    // Shrinking cuts or pads the comment to 21 characters and then puts "..", even after a short
    // comment that lost nothing.
    bool gross, tabs, withtype, shrink;
    // In a tabbed line an empty comment or payment type becomes one blank, but an empty account
    // name leaves nothing between its tabs.
    std::string expected;
  } cases[] = {
      {"empty texts, long row", {5, "", "", 42, 123456, 0, -5}, false, false, true, false,
       "05  " + sp(50) + "  " + sp(10) + "  042-E  Rent" + sp(17) + "  " + sp(6) + "1,234.56  " + sp(10) +
           "0.00  " + sp(9) + "-0.05"},
      {"empty texts, exchange line", {5, "", "", 42, 123456, 0, -5}, false, true, false, false,
       "05\t \t \t042\tRent\t1,234.56\t0.00\t-0.05"},
      {"short comment shrunk", {9, "Rent", "Visa", 42, 100}, false, false, true, true,
       "09  Rent" + sp(17) + "..  " + sp(6) + "Visa  042-E  Rent" + sp(17) + "  " + sp(10) + "1.00  " +
           sp(10) + "0.00  " + sp(10) + "0.00"},
      {"50-character comment fills its column", {1, fifty, "1234567890", 42, 0}, false, false, false, false,
       "01  " + fifty + "  1234567890  042  Rent" + sp(17) + "  " + sp(10) + "0.00  " + sp(10) + "0.00  " +
           sp(10) + "0.00"},
      {"50-character comment shrunk", {1, fifty, "", 42, 0}, false, false, false, true,
       "01  " + std::string(21, 'c') + "..  " + sp(10) + "  042  Rent" + sp(17) + "  " + sp(10) + "0.00  " +
           sp(10) + "0.00  " + sp(10) + "0.00"},
      {"income account with type", {2, "Sale", "Cash", 70, 10000, 500, 250}, false, false, true, true,
       "02  Sale" + sp(17) + "..  " + sp(6) + "Cash  070-I  Sales" + sp(16) + "  " + sp(8) + "100.00  " +
           sp(10) + "5.00  " + sp(10) + "2.50"},
      {"gross amount in the list row", {2, "Sale", "Cash", 70, 10000, 500, 250}, true, false, false, true,
       "02  Sale" + sp(17) + "..  " + sp(6) + "Cash  070  Sales" + sp(16) + "  " + sp(8) + "107.50  " + sp(10) +
           "5.00  " + sp(10) + "2.50"},
      {"exchange line stays net with gross shown", {2, "Sale", "Cash", 70, 10000, 500, 250}, true, true, false,
       false, "02\tSale\tCash\t070\tSales\t100.00\t5.00\t2.50"},
      {"unnamed account", {3, "x", "y", 5, -100}, false, true, true, false, "03\tx\ty\t005-E\t\t-1.00\t0.00\t0.00"},
      {"account outside the chart has no name", {3, "x", "y", 500, 0}, false, false, false, true,
       "03  x" + sp(20) + "..  " + sp(9) + "y  500  " + sp(21) + "  " + sp(10) + "0.00  " + sp(10) + "0.00  " +
           sp(10) + "0.00"},
      {"tab and line breaks inside texts become blanks", {4, "a\tb\rc\nd", "p\tq", 43, 0}, false, true, false,
       false, "04\ta b c d\tp q\t043\tTa b\t0.00\t0.00\t0.00"},
      // Columns count characters, not the bytes of their UTF-8 form: "é" and "ñ" take one place.
      {"accented texts keep the columns", {6, "Caf\xC3\xA9 cr\xC3\xA8me", "Se\xC3\xB1or", 44, 250}, false,
       false, true, false,
       "06  Caf\xC3\xA9 cr\xC3\xA8me" + sp(40) + "  " + sp(5) + "Se\xC3\xB1or  044-E  Caf\xC3\xA9s" + sp(16) +
           "  " + sp(10) + "2.50  " + sp(10) + "0.00  " + sp(10) + "0.00"},
      {"accented comment shrunk", {6, "Caf\xC3\xA9 cr\xC3\xA8me", "", 44, 250}, false, false, false, true,
       "06  Caf\xC3\xA9 cr\xC3\xA8me" + sp(11) + "..  " + sp(10) + "  044  Caf\xC3\xA9s" + sp(16) + "  " +
           sp(10) + "2.50  " + sp(10) + "0.00  " + sp(10) + "0.00"},
      {"largest negative amounts fill 14 characters", {31, "", "", 42, INT32_MIN, INT32_MIN, INT32_MIN}, false,
       false, true, false,
       "31  " + sp(50) + "  " + sp(10) + "  042-E  Rent" + sp(17) + "  -21,474,836.48  -21,474,836.48  "
       "-21,474,836.48"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Each case starts from an emptied month, so entries of earlier cases do not pile up.
    LQM::clearonemonthstuff(LQM::mydf, 4);
    LQM::mydf.showgrossflag() = c.gross ? 1 : 0;
    int row = add(c.entry);
    EXPECT_EQ(LQM::getstufftextline(LQM::mydf, 4, row, c.tabs, c.withtype, c.shrink), c.expected) << c.what;
  }
}

TEST_F(RowText, ColumnsStartWhereTheHeadingWordsStand) {
  add({5, "Rent", "Visa", 42, 123456, 100, 200});
  for (bool shrink : {false, true}) {
    std::string row = LQM::getstufftextline(LQM::mydf, 4, 0, false, true, shrink);
    const int d = shrink ? 27 : 0;  // the shrunk comment column is 27 characters narrower
    // Widths 2 + 50 + 10 + 5 + 21 + 3 × 14 make 130, and seven gaps of two blanks bring it to 144;
    // shrinking takes off 27. The check stops the test before substr could throw on a row that is
    // too short.
    ASSERT_EQ(row.size(), shrink ? 117u : 144u);
    EXPECT_EQ(row.substr(4, 4), "Rent");
    EXPECT_EQ(row.substr(62 - d, 4), "Visa");  // payment type ends at 65
    EXPECT_EQ(row.substr(68 - d, 5), "042-E");
    EXPECT_EQ(row.substr(75 - d, 4), "Rent");
    EXPECT_EQ(row.substr(104 - d, 8), "1,234.56");  // amount ends at 111
    EXPECT_EQ(row.substr(124 - d, 4), "1.00");
    EXPECT_EQ(row.substr(140 - d, 4), "2.00");
    // Each heading word stands two characters right of its column (last characters compared).
    std::string heading(shrink ? LQM::kShrunkHeading : LQM::kLongHeading);
    EXPECT_EQ(heading.find("PAYMENTTYPE") + 10, 65u + 2 - d);
    // The account column is left-aligned, so here the first characters are compared, not the last.
    EXPECT_EQ(heading.find("ACCOUNT#"), 68u + 2 - d);
    EXPECT_EQ(heading.find("AMOUNT") + 5, 111u + 2 - d);
    EXPECT_EQ(heading.find("XXX:T1") + 5, 127u + 2 - d);
    EXPECT_EQ(heading.find("YYY:T2") + 5, 143u + 2 - d);
  }
}

TEST_F(RowText, HeadingsWithTaxNames) {
  // Two more than the 144 characters of a long row, matching the two-character shift of the
  // heading words; likewise 119 against 117.
  EXPECT_EQ(LQM::kLongHeading.size(), 146u);
  EXPECT_EQ(LQM::kShrunkHeading.size(), 119u);
  EXPECT_EQ(LQM::kLongHeading.substr(0, 25), "  DAY COMMENT/DESCRIPTION");
  EXPECT_EQ(std::string(LQM::kShrunkHeading.substr(0, 41)), "  DAY COMMENT(SHRUNKEN)       PAYMENTTYPE");

  const struct {
    // Tax names are right-aligned in the three places of their marker: "G" gives two blanks and G,
    // and an empty name gives three blanks.
    const char *tax1, *tax2, *t1, *t2;
  } cases[] = {{"TAX", "TAX", "TAX:T1", "TAX:T2"}, {"G", "", "  G:T1", "   :T2"}, {"GS", "QST", " GS:T1", "QST:T2"}};
  for (const auto& c : cases) {
    LQM::mydf.thetax1name().Set(c.tax1);
    LQM::mydf.thetax2name().Set(c.tax2);
    for (auto heading : {LQM::kLongHeading, LQM::kShrunkHeading}) {
      std::string h = LQM::embedtaxnames(heading);
      EXPECT_EQ(h.size(), heading.size()) << c.tax1;
      // The last 22 characters are two six-character tax headings with ten blanks between them.
      EXPECT_EQ(h.substr(h.size() - 22), std::string(c.t1) + sp(10) + c.t2) << c.tax1;
    }
  }
  EXPECT_EQ(LQM::embedtaxnames("no markers"), "no markers");
  // The names are those left by the loop's last round, GS and QST.
  EXPECT_EQ(LQM::embedtaxnames("XXX XXX YYY"), " GS XXX QST");  // only the first of each
}

TEST_F(RowText, ListRowsCheckMarksAndHeadingFollowTheShrinkSetting) {
  add({1, "Paper", "Cash", 42, 500, 0, 0, 1});
  add({2, "Ink", "Visa", 42, 700, 0, 0, 7});  // a damaged check byte shows unchecked
  add({3, "Toner", "", 42, 900});
  for (std::uint8_t shrink : {0, 1}) {
    LQM::ps.setShrinkMonthlyComments(shrink);
    auto rows = LQM::monthlylistrows();
    ASSERT_EQ(rows.size(), 3u);
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(rows[static_cast<std::size_t>(r)].text, LQM::getstufftextline(LQM::mydf, 4, r, false, true, shrink));
    EXPECT_TRUE(rows[0].checked);
    EXPECT_FALSE(rows[1].checked);
    EXPECT_FALSE(rows[2].checked);
    EXPECT_EQ(LQM::monthlylistheading(), LQM::embedtaxnames(shrink ? LQM::kShrunkHeading : LQM::kLongHeading));
  }
  // Only the entry whose byte is exactly 1 counts; the one holding 7 is left out here too.
  EXPECT_EQ(LQM::getnumcheckedinperiod(4), 1);
}

TEST_F(RowText, CheckBoxClicksMarkTheEntryAndTheDocument) {
  add({1, "a"});
  add({2, "b"});
  EXPECT_FALSE(LQM::clearcheckmarksenabled());
  // Rows count from zero, so this marks "b".
  LQM::setrowcheckmark(1, true);
  EXPECT_EQ(at(1).checkmarkflag(), 1);
  EXPECT_TRUE(LQM::theboxmodflag);
  EXPECT_TRUE(LQM::clearcheckmarksenabled());
  LQM::setrowcheckmark(1, false);
  EXPECT_EQ(at(1).checkmarkflag(), 0);
  // The command is enabled only while some entry is checked, so clearing the single mark turns it
  // off again.
  EXPECT_FALSE(LQM::clearcheckmarksenabled());
  EXPECT_EQ(written(), "");       // nothing reaches the file until the next write
  LQM::setrowcheckmark(2, true);  // not a row: ignored
  // Reads the unused slot just past the two entries, to show that the ignored click wrote nothing
  // there.
  EXPECT_EQ(at(2).checkmarkflag(), 0);
}

TEST_F(RowText, ItemButtonRule) {
  const struct {
    int period, entries;
    bool selected;
    LQM::ItemButtonStates expected;  // new, delete, modify, duplicate, recur
  } cases[] = {
      {4, 0, false, {true, false, false, false, false}},     {4, 3, true, {true, true, true, true, true}},
      {12, 3, true, {true, true, true, true, false}},        {4, 1000, true, {false, true, true, false, true}},
      {4, 1000, false, {false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    // Period and count are set directly, with no entries added. The table expects delete and
    // modify to need a selection, 1000 entries to rule out new and duplicate, and period 12 to
    // rule out recur even with a row selected.
    LQM::period = c.period;
    LQM::numentries = c.entries;
    auto s = LQM::itembuttonstates(c.selected);
    EXPECT_EQ(s.newitem, c.expected.newitem) << c.period << " " << c.entries << " " << c.selected;
    EXPECT_EQ(s.deleteitem, c.expected.deleteitem);
    EXPECT_EQ(s.modifyitem, c.expected.modifyitem);
    EXPECT_EQ(s.duplicateitem, c.expected.duplicateitem);
    EXPECT_EQ(s.recur, c.expected.recur);
  }
}

}  // namespace
