// The blank forms as drawing steps: titles, account blocks, grids and where each lies, measured
// with a font whose ascent is 0.8 and whose line height is 1.25 of its size.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/FormSheets.h"
#include "core/LQMDocument.h"
#include "tests/core/OpenDocument.h"

namespace {

using Kind = LQM::FormOp::Kind;

LQM::FormFont fontof(double size) { return {0.8 * size, 1.25 * size}; }
// Ignores the font name it is handed, so the sheets' places depend on size alone and not on the
// fonts installed on the machine.
LQM::FormFont metrics(const std::string&, double size) { return fontof(size); }

// Copies the matching steps in drawing order, so front, back and index comparisons on the result
// also check the order of drawing.
std::vector<LQM::FormOp> ofkind(const LQM::FormSheet& s, Kind k) {
  std::vector<LQM::FormOp> out;
  for (const auto& op : s.ops)
    if (op.kind == k) out.push_back(op);
  return out;
}
// Leaves out centred text and font steps, whose text field holds a font name.
std::vector<std::string> texts(const LQM::FormSheet& s) {
  std::vector<std::string> out;
  for (const auto& op : ofkind(s, Kind::Text)) out.push_back(op.text);
  return out;
}
// Compares the whole text, so "DEDUCTIBLE EXPENSE ACCOUNTS" does not match the "NON-" heading. The
// pointer leads into the sheet's own list and is valid only while that sheet lives unchanged; the
// first match wins.
const LQM::FormOp* findtext(const LQM::FormSheet& s, const std::string& text) {
  for (const auto& op : s.ops)
    if (op.kind != Kind::Line && op.text == text) return &op;
  return nullptr;
}
// The heights of the horizontal lines that span x0 to x1, and the places of the vertical lines that
// span y0 to y1.
std::set<double> rows(const LQM::FormSheet& s, double x0, double x1) {
  // A line may be drawn from either end, hence the min and max. The ends are compared exactly,
  // which suits whole-number grid places, and the set folds a line drawn twice into one entry.
  std::set<double> out;
  for (const auto& l : ofkind(s, Kind::Line))
    if (l.y == l.y2 && std::min(l.x, l.x2) == x0 && std::max(l.x, l.x2) == x1) out.insert(l.y);
  return out;
}
// The full span must match, so lines of a subtotal box below a grid are not counted among the
// grid's own columns.
std::set<double> columns(const LQM::FormSheet& s, double y0, double y1) {
  std::set<double> out;
  for (const auto& l : ofkind(s, Kind::Line))
    if (l.x == l.x2 && std::min(l.y, l.y2) == y0 && std::max(l.y, l.y2) == y1) out.insert(l.x);
  return out;
}
// Includes the end when the steps land on it exactly: 60 to 685 by 25 gives 26 lines, which bound
// 25 rows.
std::set<double> steps(double from, double to, double by) {
  std::set<double> out;
  for (double v = from; v <= to; v += by) out.insert(v);
  return out;
}

class FormSheets : public OpenDocument {
 protected:
  // The base set-up runs first, so the year and company name assigned here are the ones in force
  // when a test body starts. Expected titles below rely on both.
  void SetUp() override {
    OpenDocument::SetUp();
    LQM::mydf.fiscalyear() = 2009;
    LQM::mydf.compname().Set("Acme Tools");
  }
};

// The range is inclusive at both ends, and a range whose last account lies before its first still
// draws its title.
TEST_F(FormSheets, AccountBlockDrawsTitleRowsAndLeavesOneEmptyLineAfter) {
  LQM::mydf.acctnames(5).Set("");
  struct Case {
    int first, last;
    std::vector<std::string> rows;
  } cases[] = {
      {1, 2, {"001 - Accounting Fees", "002 - Advertising Fees"}},
      {5, 5, {"005 - "}},  // an unnamed account keeps its line
      {90, 90, {"090 - " + LQM::mydf.acctnames(90).Get()}},
      {9, 8, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    LQM::FormSheet s;
    double y = 100;
    // The block takes y as the title's baseline and moves it on for the next block to continue
    // from.
    LQM::doformacctrange(s, c.first, c.last, y, 35, "TITLE", 10);
    ASSERT_EQ(s.ops.size(), c.rows.size() + 1);
    EXPECT_EQ(s.ops[0].text, "TITLE");
    EXPECT_EQ(s.ops[0].y, 100);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(s.ops[i + 1].text, c.rows[i]);
      EXPECT_EQ(s.ops[i + 1].x, 35);
      EXPECT_EQ(s.ops[i + 1].y, 100 + 10.0 * static_cast<double>(i + 1));
    }
    // For accounts 1 to 2 the title is at 100 and the rows at 110 and 120, so y ends at 140 and
    // the line at 130 stays empty. The empty range 9 to 8 ends at 120.
    EXPECT_EQ(y, 100 + 10.0 * static_cast<double>(c.rows.size() + 2));
  }
}

// Period 0 leaves a rule to fill in by hand, 1 to 12 name a month, and 13 gets neither colon nor
// month. With a start offset of 6, period 1 of fiscal 2009 is July of the calendar year before,
// since the year is named after the one it ends in.
TEST_F(FormSheets, TransactionFormTitleNamesThePeriodOrLeavesItBlank) {
  struct Case {
    int startoffset, p;
    std::string title;
  } cases[] = {
      {0, 0, "LeafQuill Pro™ Interim Transactions Entry Form for (mo/yr): ______________"},
      {0, 1, "LeafQuill Pro™ Interim Transactions Entry Form for: January 2009"},
      {0, 12, "LeafQuill Pro™ Interim Transactions Entry Form for: December 2009"},
      {0, 13, "LeafQuill Pro™ Interim Transactions Entry Form for"},
      {6, 1, "LeafQuill Pro™ Interim Transactions Entry Form for: July 2008"},
  };
  for (bool landscape : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.title);
      LQM::mydf.fiscalstartoffset() = c.startoffset;
      const auto s = LQM::transactionformsheet(c.p, landscape, metrics);
      // The font step must come before the text it applies to, which puts the title at index 1 in
      // the checks below.
      ASSERT_EQ(s.ops[0].kind, Kind::Font);
      EXPECT_EQ(s.ops[0].text, "Courier");
      EXPECT_EQ(s.ops[0].size, 11);
      EXPECT_EQ(s.ops[1].text, c.title);
      EXPECT_EQ(s.ops[1].x, 35);
      EXPECT_DOUBLE_EQ(s.ops[1].y, 0.8 * 11 + 1);
    }
}

TEST_F(FormSheets, TransactionFormGridAndHeadingStandWhereTheLayoutPutsThem) {
  struct Case {
    bool landscape;
    double left, top, right, bottom;
    std::set<double> rules;
    std::vector<std::string> labels;
  } cases[] = {
      {false, 40, 60, 550, 685, {40, 80, 375, 450, 490, 550}, {"Day", "Comment", "PaymentType", "Acct#", "Amount"}},
      {true,
       40,
       45,
       720,
       545,
       {40, 80, 465, 540, 580, 640, 680, 720},
       {"Day", "Comment", "PaymentType", "Acct#", "Amount", "TAX#1", "TAX#2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.landscape);
    // The headings stay "TAX#1" and "TAX#2" even when the document gives the first tax a name of
    // its own.
    LQM::mydf.thetax1name().Set("GST");
    const auto s = LQM::transactionformsheet(0, c.landscape, metrics);
    EXPECT_EQ(rows(s, c.left, c.right), steps(c.top, c.bottom, 25));
    EXPECT_EQ(columns(s, c.top, c.bottom), c.rules);
    // The heading is the last step drawn, after the grid.
    const LQM::FormOp& heading = s.ops.back();
    EXPECT_EQ(heading.x, c.left + 5);
    EXPECT_EQ(heading.y, c.top - 4);
    // Courier advances 0.6 of its size: each label stands between its own column's rules.
    const std::vector<double> rules(c.rules.begin(), c.rules.end());
    // Each search starts where the previous label ended, so the labels must appear in column
    // order.
    std::size_t from = 0;
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      const std::size_t at = heading.text.find(c.labels[i], from);
      ASSERT_NE(at, std::string::npos) << c.labels[i];
      from = at + c.labels[i].size();
      // 6.6 is 0.6 of size 11. A label found at offset 0 would start at 45 in a first column
      // running from 40 to 80; the small tolerance admits one that just touches its rule.
      EXPECT_GE(heading.x + 6.6 * static_cast<double>(at), rules[i] - 1e-9) << c.labels[i];
      EXPECT_LE(heading.x + 6.6 * static_cast<double>(from), rules[i + 1] + 1e-9) << c.labels[i];
    }
  }
}

TEST_F(FormSheets, MileageFormLabelsTheDaysOfItsMonthUnderAFullGrid) {
  struct Case {
    int fiscalyear, startoffset, p;
    std::string month;
    int days;
  } cases[] = {
      {2009, 0, 0, " (mo/yr): ______________", 31},
      {2009, 0, 2, ": February 2009", 28},
      {2008, 0, 2, ": February 2008", 29},
      {2009, 0, 4, ": April 2009", 30},
      {2009, 6, 1, ": July 2008", 31},
  };
  for (bool landscape : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.month + (landscape ? " landscape" : ""));
      LQM::mydf.fiscalyear() = c.fiscalyear;
      LQM::mydf.fiscalstartoffset() = c.startoffset;
      // The landscape page is lower and wider, so rows shrink from 20 to 15 points and the 31 rows
      // end at 525 instead of 680.
      const double pitch = landscape ? 15 : 20, lift = landscape ? 2 : 6, right = landscape ? 717 : 517;
      const double x1 = landscape ? 480 : 280, bottom = 60 + 31 * pitch;
      const auto s = LQM::mileageformsheet(c.p, landscape, metrics);
      EXPECT_EQ(s.ops[0].text, "Courier");
      EXPECT_EQ(s.ops[0].size, 12);
      EXPECT_EQ(s.ops[1].text, "LeafQuill Pro™ Interim Mileage Entry Form for" + c.month);
      EXPECT_DOUBLE_EQ(s.ops[1].y, 0.8 * 12 + 20);
      EXPECT_EQ(s.ops[2].x, 65);
      EXPECT_EQ(s.ops[2].y, 57);
      // The grid keeps 31 rows whatever the month; for February 2009 the last three simply have no
      // day label.
      EXPECT_EQ(rows(s, 60, right), steps(60, bottom, pitch));
      EXPECT_EQ(columns(s, 60, bottom), (std::set<double>{60, x1, x1 + 79, x1 + 158, right}));
      // The three right-hand columns run on one row below the grid to form the subtotal boxes.
      // Their top is the grid's full-width bottom line, so the next check finds just the foot.
      EXPECT_EQ(columns(s, bottom, bottom + pitch), (std::set<double>{x1, x1 + 79, x1 + 158, right}));
      EXPECT_EQ(rows(s, x1, right), std::set<double>{bottom + pitch});
      const LQM::FormOp* subtotals = findtext(s, "Subtotals:");
      ASSERT_TRUE(subtotals);
      EXPECT_EQ(subtotals->x, x1 - 80);
      EXPECT_EQ(subtotals->y, bottom + pitch - lift);
      std::vector<std::string> labels;
      for (const auto& op : ofkind(s, Kind::Text))
        if (op.x == 43) {
          labels.push_back(op.text);
          // The size is read after the push, so it is the row's number counted from 1: in
          // portrait, day 1 stands at 60 + 20 - 6 = 74.
          EXPECT_EQ(op.y, 60 + pitch * static_cast<double>(labels.size()) - lift);
        }
      ASSERT_EQ(static_cast<int>(labels.size()), c.days);
      EXPECT_EQ(labels.front(), "01");
      EXPECT_EQ(labels.back(), std::to_string(c.days));
    }
}

TEST_F(FormSheets, AccountListSheetListsThePostableRowsInItsColumns) {
  // These accounts are given recognisable names so that the check on "Heading" below can prove
  // none of them is listed.
  for (int a : {0, 51, 52, 53, 64, 67, 78, 80, 91, 107}) LQM::mydf.acctnames(a).Set("Heading " + std::to_string(a));
  LQM::mydf.acctnames(30).Set("");
  // Even with unnamed accounts set to be skipped, account 30 must still get its row, as the "030 -
  // " check expects.
  LQM::ps.setSkipUnnamedAccounts(1);
  for (bool landscape : {false, true}) {
    SCOPED_TRACE(landscape);
    const double size = landscape ? 11 : 12, h = 1.25 * size;
    // A page of 10000 points leaves room to spare, so the rows keep the font's own line height.
    const auto s = LQM::accountlistsheet(landscape, metrics, 10000);
    EXPECT_EQ(s.ops[0].size, size);
    const double title = (landscape ? 3 : 1) * 0.8 * size + 1;
    EXPECT_EQ(s.ops[1].text, "LeafQuill Pro™ Account List Cheat Sheet: 2009: Acme Tools");
    EXPECT_DOUBLE_EQ(s.ops[1].y, title);
    const double ys = title + 2 * h;
    // Lines are counted from the block titles' baseline, two lines under the sheet's title.
    auto at = [&](const std::string& text, double x, double lines) {
      SCOPED_TRACE(text);
      const LQM::FormOp* op = findtext(s, text);
      ASSERT_TRUE(op);
      EXPECT_EQ(op->x, x);
      EXPECT_DOUBLE_EQ(op->y, ys + lines * h);
    };
    const double right = landscape ? 450 : 300;
    at("NON-DEDUCTIBLE EXPENSE ACCOUNTS", right, 0);
    at("054 - " + LQM::mydf.acctnames(54).Get(), right, 1);
    at("TAXABLE INCOME ACCOUNTS", right, 12);
    at("068 - Sales Income", right, 13);
    at("NON-TAXABLE INCOME ACCOUNTS", right, 24);
    at("090 - " + LQM::mydf.acctnames(90).Get(), right, 34);
    at("001 - Accounting Fees", 35, 1);
    // Landscape splits the deductible accounts into two columns of 25, so account 30 is the fifth
    // row of the second, while in portrait it is the thirtieth of one long column.
    at("030 - ", landscape ? 250 : 35, landscape ? 5 : 30);
    at("050 - " + LQM::mydf.acctnames(50).Get(), landscape ? 250 : 35, landscape ? 25 : 50);
    int deductible = 0;
    for (const auto& t : texts(s)) {
      deductible += t == "DEDUCTIBLE EXPENSE ACCOUNTS";
      EXPECT_EQ(t.find("Heading"), std::string::npos) << t;
    }
    EXPECT_EQ(deductible, landscape ? 2 : 1);
    // One title, the block titles and 80 accounts: 50 deductible and ten in each of the other
    // three blocks. Landscape has a fifth block title because the deductible one is repeated over
    // its second column.
    EXPECT_EQ(texts(s).size(), 1u + (landscape ? 5 : 4) + 80);
  }
}

// The separator after the year stays even when no name follows it.
TEST_F(FormSheets, AccountListTitleOfANamelessCompanyEndsInTheYear) {
  LQM::mydf.compname().Set("");
  EXPECT_EQ(LQM::accountlistsheet(false, metrics, 10000).ops[1].text,
            "LeafQuill Pro™ Account List Cheat Sheet: 2009: ");
}

// Courier's line height here would carry the longest lists past the foot of the page: the rows
// close up evenly until the last one ends on it, and lists that fit keep the font's height.
TEST_F(FormSheets, LongAccountListsCloseUpToEndOnThePage) {
  struct Case {
    const char* name;
    std::function<LQM::FormSheet(double)> sheet;
    double size;
    std::string last;
    double lines;  // from the title's baseline to the last row's
  } cases[] = {
      {"sheet", [](double page) { return LQM::accountlistsheet(false, metrics, page); }, 12,
       "050 - " + LQM::mydf.acctnames(50).Get(), 52},
      {"expense", [](double page) { return LQM::interimformsheet(1, 0, fontof(11), page); }, 11,
       "063 - " + LQM::mydf.acctnames(63).Get(), 64},
      {"income", [](double page) { return LQM::interimformsheet(2, 0, fontof(11), page); }, 11,
       "090 - " + LQM::mydf.acctnames(90).Get(), 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // What the line height leaves below the baseline: 1.25 less 0.8 of the size.
    const double descent = 0.45 * c.size;
    for (double page : {500.0, 756.0, 10000.0}) {
      const auto s = c.sheet(page);
      const LQM::FormOp* first = findtext(s, "DEDUCTIBLE EXPENSE ACCOUNTS");
      // The income form has no deductible block, so its first heading is the taxable one.
      if (!first) first = findtext(s, "TAXABLE INCOME ACCOUNTS");
      const LQM::FormOp* last = findtext(s, c.last);
      ASSERT_TRUE(first && last);
      // The account list opens with a font step, the interim forms directly with their title.
      const double title = s.ops[s.ops[0].kind == Kind::Font ? 1 : 0].y;
      // The first heading lies two rows below the title, so half that distance is the pitch really
      // used.
      const double pitch = (first->y - title) / 2;
      EXPECT_NEAR(last->y, title + c.lines * pitch, 1e-9);
      // At 756 points the account list would need 10.6 + 52 x 15 + 5.4 = 796, so its pitch drops
      // to 740 / 52, about 14.23. The income form needs 344.75 and fits each of the three pages.
      if (title + c.lines * 1.25 * c.size + descent <= page) {
        EXPECT_DOUBLE_EQ(pitch, 1.25 * c.size);
      } else {
        EXPECT_LT(pitch, 1.25 * c.size);
        EXPECT_NEAR(last->y + descent, page, 1e-9);
      }
    }
  }
}

TEST_F(FormSheets, CoverCentresFourLinesOnFixedBaselines) {
  // An empty company name must still yield its own line, so that the two lines after it do not
  // move up.
  for (const std::string company : {"Acme Tools", ""}) {
    SCOPED_TRACE(company);
    LQM::mydf.compname().Set(company);
    LQM::mydf.fiscalstartoffset() = 6;
    const auto s = LQM::coverpagesheet(576, metrics);
    EXPECT_EQ(s.ops[0].size, 16);
    const auto lines = ofkind(s, Kind::Centered);
    ASSERT_EQ(lines.size(), 4u);
    const std::string want[] = {"An Interim LeafQuill Pro™ YearBook for:", company, "Fiscal Year: 2009",
                                "July 2008 to June 2009"};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i].text, want[i]);
      EXPECT_EQ(lines[i].x, 0);
      EXPECT_EQ(lines[i].x2, 576);
      // The baselines are 129, 169, 209 and 249: the first lies ten ascents and one point down,
      // the others two line heights apart.
      EXPECT_DOUBLE_EQ(lines[i].y, 10 * 0.8 * 16 + 1 + 2 * 20.0 * static_cast<double>(i));
    }
  }
}

TEST_F(FormSheets, InterimFormsListTheirKindsAccountsBesideOneGrid) {
  struct Case {
    int kind, month;
    std::string title;
    std::vector<std::string> blocks;
    std::size_t accounts;
  } cases[] = {
      {1,
       0,
       "LeafQuill Pro™ Interim Expense Entry Form for (mo/yr): ______________",
       {"DEDUCTIBLE EXPENSE ACCOUNTS", "NON-DEDUCTIBLE EXPENSE ACCOUNTS"},
       60},
      {2,
       3,
       "LeafQuill Pro™ Interim Income Entry Form for (mo/yr): March 2009",
       {"TAXABLE INCOME ACCOUNTS", "NON-TAXABLE INCOME ACCOUNTS"},
       20},
      {1,
       13,
       "LeafQuill Pro™ Interim Expense Entry Form for (mo/yr): ",
       {"DEDUCTIBLE EXPENSE ACCOUNTS", "NON-DEDUCTIBLE EXPENSE ACCOUNTS"},
       60},
  };
  // Account 52 has a name here, so its absence from the form cannot be put down to an empty one.
  LQM::mydf.acctnames(52).Set("Subtotal");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto s = LQM::interimformsheet(c.kind, c.month, fontof(11), 10000);
    const auto t = texts(s);
    EXPECT_EQ(s.ops[0].text, c.title);
    EXPECT_DOUBLE_EQ(s.ops[0].y, 0.8 * 11 + 1);
    EXPECT_EQ(t[1], c.blocks[0]);
    EXPECT_DOUBLE_EQ(findtext(s, c.blocks[0])->y, 0.8 * 11 + 1 + 2 * 13.75);
    EXPECT_TRUE(findtext(s, c.blocks[1]));
    std::size_t accounts = 0;
    for (const auto& text : t) {
      // Account rows are recognised by " - " after a three-digit number. The length test comes
      // first because substr throws when the text is shorter than its start.
      accounts += text.size() >= 6 && text.substr(3, 3) == " - ";
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix.
      EXPECT_NE(text.rfind("052", 0), 0u);
    }
    EXPECT_EQ(accounts, c.accounts);
    EXPECT_EQ(t.back(), "Day   Comment           PymtTyp Acct# Amount");
    EXPECT_EQ(rows(s, 240, 550), steps(60, 685, 25));
    EXPECT_EQ(columns(s, 60, 685), (std::set<double>{240, 280, 400, 450, 490, 550}));
  }
  // A kind other than 1 or 2 yields a sheet with no steps at all, not even a title.
  EXPECT_TRUE(LQM::interimformsheet(3, 0, fontof(11), 10000).ops.empty());
}

TEST_F(FormSheets, OldMileageFormHasTwoHalvesOf31RowsAndTwoSubtotalBoxes) {
  const auto s = LQM::oldmileageformsheet(fontof(12));
  EXPECT_EQ(s.ops[0].text, "LeafQuill Pro™ Interim Mileage Entry Form for Month/Year:______");
  EXPECT_DOUBLE_EQ(s.ops[0].y, 20 + 0.8 * 12);
  EXPECT_EQ(rows(s, 60, 564), steps(60, 680, 20));
  // The halves run from 60 to 312 and from 315 to 564, with a three-point gap between them; the
  // row lines cross both.
  EXPECT_EQ(columns(s, 60, 680), (std::set<double>{60, 114, 258, 312, 315, 366, 510, 564}));
  EXPECT_EQ(columns(s, 680, 700), (std::set<double>{258, 312, 510, 564}));
  EXPECT_EQ(rows(s, 258, 312), std::set<double>{700});
  EXPECT_EQ(rows(s, 510, 564), std::set<double>{700});
  std::vector<std::pair<double, double>> subtotals, days;
  for (const auto& op : ofkind(s, Kind::Text)) {
    if (op.text == "Subtotal:") subtotals.emplace_back(op.x, op.y);
    // The day numbers stand once, left of the first half, and serve both halves. Day 31 lies at 60
    // + 31 x 20 - 6 = 674.
    if (op.x == 43) days.emplace_back(std::stod(op.text), op.y);
  }
  EXPECT_EQ(subtotals, (std::vector<std::pair<double, double>>{{188, 694}, {440, 694}}));
  ASSERT_EQ(days.size(), 31u);
  EXPECT_EQ(days.front(), std::make_pair(1.0, 74.0));
  EXPECT_EQ(days.back(), std::make_pair(31.0, 674.0));
  // Its lines need 565 x 701 points: the right line at 564 and the subtotal boxes' foot at 700,
  // each with the unit its pen covers.
  EXPECT_EQ(s.extent().width, 565);
  EXPECT_EQ(s.extent().height, 701);
}

// The extent counts drawn lines, not text, so a cover without lines reports zero both ways.
TEST_F(FormSheets, ASheetOfTextsAloneNeedsNoRoomForLines) {
  const auto s = LQM::coverpagesheet(576, metrics);
  EXPECT_EQ(s.extent().width, 0);
  EXPECT_EQ(s.extent().height, 0);
}

TEST_F(FormSheets, ChoicesThatListAccountsNeedAnOpenDocument) {
  // Indexed by form choice; true marks those that are refused while no document is open.
  const bool needs[LQM::kFormChoices] = {false, false, true, true, false, false, true, true, true, true};
  for (int docflag : {0, 1}) {
    LQM::docflag = docflag;
    for (int r = 0; r < LQM::kFormChoices; ++r) EXPECT_EQ(LQM::formchoiceprintable(r), docflag || !needs[r]) << r;
    // Numbers outside the list are refused whether or not a document is open.
    EXPECT_FALSE(LQM::formchoiceprintable(-1));
    EXPECT_FALSE(LQM::formchoiceprintable(LQM::kFormChoices));
  }
}

}  // namespace
