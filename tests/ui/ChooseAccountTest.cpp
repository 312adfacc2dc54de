// The account chooser on its own: where it opens for a letter, what it lets the user hand back.
#include <gtest/gtest.h>

#include <string>

#include "entry/ChooseAccount.h"
#include "tests/ui/EntryWindowFixture.h"

namespace {

class ChooseAccountTest : public EntryWindowTest {
 protected:
  static ChooseAccount* openchooser(const std::string& letter) {
    LQM::thestartingaccountletter = letter;
    LQM::thechosenaccountnumber = 0;
    ChooseAccount* c = ChooseAccount::Instance();
    c->show();
    pf::test::activate(*c);
    return c;
  }
};

TEST_F(ChooseAccountTest, OpensAtTheFirstRowWhoseNameBeginsWithTheLetter) {
  struct Case {
    const char* letter;
    int row;
    bool ok;
  };
  const Case cases[] = {
      {"r", 19, true},   // Rent/Mortgage
      {"R", 19, true},   // either case
      {"t", 22, true},   // Telephone
      {"n", 53, false},  // a heading: selected, but it cannot be handed back
      {"q", 0, false},   // no name begins with it: the first row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    ChooseAccount* w = openchooser(c.letter);
    EXPECT_EQ(w->title(), "Choose an Expense or Income Account...");
    ASSERT_EQ(w->AccountList->listCount(), 108);
    EXPECT_EQ(w->AccountList->listIndex(), c.row);
    EXPECT_EQ(w->AccountList->selCount(), 1);
    EXPECT_EQ(w->thepick, c.row);
    EXPECT_EQ(w->OKButton->enabled(), c.ok);
    EXPECT_EQ(w->AccountList->scrollPosition(), c.row);
    w->close();
  }
}

TEST_F(ChooseAccountTest, RowsShowNumberAndNameWithSectionHeadings) {
  ChooseAccount* w = openchooser("a");
  EXPECT_EQ(w->AccountList->cell(0, 0), "======>DEDUCTIBLE EXPENSES 01-50");
  EXPECT_EQ(w->AccountList->cell(7, 0), "007  Electricity");
  EXPECT_EQ(w->AccountList->cell(27, 0), "027  ");
  EXPECT_EQ(w->AccountList->cell(52, 0), "");
  EXPECT_EQ(w->AccountList->cell(80, 0), "======>NON-TAX INCOME 81-90");
  EXPECT_EQ(w->AccountList->cell(107, 0), "107  ReservedForFutureUse");
}

TEST_F(ChooseAccountTest, OnlyANamedPostableAccountIsHandedBack) {
  LQM::mydf.acctnames(27).SetBytes("  ");  // a name of blanks is a name
  ChooseAccount* w = openchooser("s");
  // An unnamed account can be selected but not chosen: OK stays off and a double-click beeps.
  w->AccountList->setListIndex(28);
  EXPECT_FALSE(w->OKButton->enabled());
  w->AccountList_DoubleClick();
  EXPECT_EQ(pf::test::beeps(), 1);
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(LQM::thechosenaccountnumber, 0);
  // A letter begins no further name: nothing moves and the key goes on.
  pf::test::pressKey(*w, "z");
  EXPECT_EQ(w->AccountList->listIndex(), 28);

  w->AccountList->setListIndex(27);
  EXPECT_TRUE(w->OKButton->enabled());
  pf::test::pressKey(*w, "Return");
  EXPECT_EQ(pf::existing<ChooseAccount>(), nullptr);
  EXPECT_EQ(LQM::thechosenaccountnumber, 27);

  w = openchooser("s");
  EXPECT_EQ(w->thepick, 21);  // Supplies
  pf::test::pressKey(*w, "Escape");
  EXPECT_EQ(LQM::thechosenaccountnumber, 0);

  w = openchooser("s");
  w->AccountList_DoubleClick();
  EXPECT_EQ(LQM::thechosenaccountnumber, 21);
  EXPECT_EQ(pf::existing<ChooseAccount>(), nullptr);
}

}  // namespace
