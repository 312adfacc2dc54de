/*
 * Checks how the account chooser moves and what it accepts, using the default chart of an open
 * document. Row numbers equal account numbers, so an expected row can be read straight off the
 * chart, and tests that need a special name write it into LQM::mydf first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AccountChooser.h"
#include "core/LQM.h"
#include "tests/core/OpenDocument.h"

namespace {

// The default chart: R begins 19 "Rent/Mortgage", 20 "Repairs" and 107 "ReservedForFutureUse";
// T begins 22, 23, 24 and the computed rows 65, 67, 78, 92, 94, 96, 97, 99, 100 and 105.
class Chooser : public OpenDocument {};

TEST_F(Chooser, OpensAtTheFirstNameWithTheLetter) {
  // Naming account 30 gives z exactly one match. An expected 0 has two sources below: d finds the
  // heading in row 0, while x, q and the empty key match nothing and fall back to row 0.
  LQM::mydf.acctnames(30).Set("zoo supplies");
  const struct {
    const char* letter;
    int row;
  } cases[] = {{"r", 19}, {"R", 19}, {"w", 25}, {"t", 22}, {"d", 0}, {"z", 30}, {"Z", 30}, {"x", 0}, {"q", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(LQM::chooserstartrow(c.letter), c.row) << c.letter;
}

// The search begins after the current row: R goes from 19 to 20, then 107, then round to 19. A
// lone match such as z at 30 finds itself again, and a current row of -1 lets row 0 be found
// first.
TEST_F(Chooser, EachLetterMovesToTheNextNameAndWraps) {
  LQM::mydf.acctnames(30).Set("zoo supplies");
  const struct {
    int current;
    const char* key;
    int row;  // -1: no name begins with the key
  } cases[] = {
      {19, "R", 20},   {20, "r", 107}, {107, "R", 19}, {0, "t", 22},  {24, "T", 65},
      {100, "t", 105}, {105, "T", 22}, {30, "z", 30},  {10, "z", 30}, {0, "d", 51},
      {51, "D", 0},    {19, "x", -1},  {19, "", -1},   {-1, "d", 0},  {5, "5", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LQM::chooserletterrow(c.current, c.key).value_or(-1), c.row) << c.current << " " << c.key;
}

TEST_F(Chooser, RowsAndTheOkRule) {
  LQM::mydf.acctnames(28).Set(" ");
  auto rows = LQM::chooserrows();
  ASSERT_EQ(rows.size(), 108u);
  EXPECT_EQ(rows[0], "======>DEDUCTIBLE EXPENSES 01-50");
  EXPECT_EQ(rows[7], "007  Electricity");
  EXPECT_EQ(rows[27], "027  ");
  EXPECT_EQ(rows[51], "051  DEDUCTIBLE  SUBTOTAL");
  EXPECT_EQ(rows[52], "");
  EXPECT_EQ(rows[53], "======>NON-DEDUCT EXPENSES 54-63");
  EXPECT_EQ(rows[66], "");
  EXPECT_EQ(rows[67], "======>TAXABLE INCOME 68-77");
  EXPECT_EQ(rows[79], "");
  EXPECT_EQ(rows[80], "======>NON-TAX INCOME 81-90");
  EXPECT_EQ(rows[107], "107  ReservedForFutureUse");

  // A name of one blank makes 28 acceptable, while the empty name of 27 does not. Also refused are
  // the heading 0, the subtotal 51, the spacer 52, the reserved 107 and the rows just outside the
  // list, -1 and 108.
  const struct {
    int row;
    bool ok;
  } cases[] = {{19, true},  {68, true},  {81, true},   {28, true},  {27, false}, {0, false},
               {51, false}, {52, false}, {107, false}, {-1, false}, {108, false}};
  for (const auto& c : cases) EXPECT_EQ(LQM::isacceptableaccount(c.row), c.ok) << c.row;
  // An unnamed account (27, 29-50, ...) is never found by a letter.
  for (char c = 'a'; c <= 'z'; ++c) {
    const std::string key(1, c);
    for (int current : {-1, 0, 26, 60}) {
      // No match falls back to row 0, whose name is not empty, so only landing on an unnamed
      // account fails. Starting from 26 puts the unnamed 27 next in line.
      int r = LQM::chooserletterrow(current, key).value_or(0);
      EXPECT_FALSE(LQM::mydf.acctnames(r).Get().empty()) << key << " from " << current;
    }
  }
}

}  // namespace
