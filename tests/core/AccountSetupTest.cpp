/*
 * Checks the rules for setting up accounts: which rows can be configured or deleted, when a
 * deletion is refused, what a new name and budget must satisfy, and how both are stored. Budgets
 * arrive as text in the locale's notation and are kept as whole hundredths. A refusal must leave
 * the record as it was, so the tests read name and budget back after one.
 */
#include "core/AccountSetup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/LQM.h"
#include "core/Totals.h"
#include "tests/core/LedgerFixture.h"
#include "tests/core/LocaleSeparators.h"

namespace {

class AccountSetup : public LedgerTest {};

const std::string kDecimalsMessage =
    "Error: The budget \"999999.995\" has more than the two decimals of an amount. Write amounts like 1,234.56. Please "
    "fix.";

TEST_F(AccountSetup, ButtonsFollowTheKindOfTheSelectedRow) {
  LQM::mydf.acctnames(28).Set("   ");  // blanks are a name
  // Headings, subtotals, spacers and an absent selection offer neither button. An account without
  // a name, such as 27, can be configured but has nothing to delete.
  const struct {
    int row;
    bool configure, remove;
  } cases[] = {
      {-1, false, false}, {0, false, false}, {51, false, false}, {52, false, false}, {107, false, false},
      {42, true, true},   {27, true, false}, {28, true, true},   {90, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const LQM::AccountButtonStates s = LQM::accountbuttonstates(c.row);
    EXPECT_EQ(s.configure, c.configure);
    EXPECT_EQ(s.deleteaccount, c.remove);
  }
}

TEST_F(AccountSetup, DeleteRefusesStructuralRowsAndAccountsInUseInAnyPeriod) {
  add({1, "rent", "", 42, 100}, 11);  // not the current period
  LQM::mydf.thebudget(42) = 5000;
  // A single entry in period 11 is enough to hold account 42. Both the query and the deletion
  // itself are called, so the two must agree, and name and budget must both survive the refusal.
  EXPECT_EQ(LQM::accountdeleterefusal(42), LQM::DeleteRefusal::InUse);
  EXPECT_FALSE(LQM::deleteaccount(42));
  EXPECT_EQ(LQM::mydf.acctnames(42).Get(), "Rent");
  EXPECT_EQ(LQM::mydf.thebudget(42), 5000);

  // The list ends at row 107, so -1 and 108 are the nearest rows outside it.
  for (int row : {-1, 0, 51, 108}) EXPECT_EQ(LQM::accountdeleterefusal(row), LQM::DeleteRefusal::NotAnAccount) << row;
  EXPECT_FALSE(LQM::deleteaccount(51));
  EXPECT_EQ(LQM::mydf.acctnames(51).Get(), "DEDUCTIBLE  SUBTOTAL");

  LQM::mydf.thebudget(3) = 700;
  // Account 3 has no entries, so it can go. Its budget must go with its name, or 700 would stay
  // behind on an unnamed account.
  EXPECT_TRUE(LQM::deleteaccount(3));
  EXPECT_EQ(LQM::mydf.acctnames(3).Get(), "");
  EXPECT_EQ(LQM::mydf.thebudget(3), 0);
}

TEST_F(AccountSetup, ChecksOfANewNameAndBudgetInTheirOrder) {
  const std::string name21(21, 'N');
  const std::string below =
      "Error: The budget \"-1\" is out of range: budgets run from 0.00 to 999,999.99. Please fix.";
  const std::string above =
      "Error: The budget \"1000000\" is out of range: budgets run from 0.00 to 999,999.99. Please fix.";
  const std::string tooLong =
      "Error: The new Account Name holds at most 21 characters: \"" + name21 + "x\" has 22. Please fix.";
  // The limits are tried from both sides: 21 characters pass and 22 fail, 999,999.99 passes and
  // 1000000 fails. 999999.995 is reported for its third decimal, not for its range. A null message
  // means the pair must be accepted, and an empty budget is one such case.
  const struct {
    std::string name, budget;
    const std::string* message;
  } cases[] = {
      {"", "5", &LQM::kBlankAccountNameMessage},
      {"   ", "-1", &LQM::kBlankAccountNameMessage},  // the name is checked first
      {name21 + "x", "5", &tooLong},
      {"Rent", "-1", &below},
      {"Rent", "1000000", &above},
      {"Rent", "999,999.99", nullptr},
      {"Rent", "999999.995", &kDecimalsMessage},
      {name21, "999999.99", nullptr},
      {"Rent", "", nullptr},
      {"Rent", "0", nullptr},
      {"Café Crème", "12.5", nullptr},  // characters, not bytes, are counted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.budget);
    const auto error = LQM::checkaccountconfig(c.name, c.budget);
    if (!c.message) {
      EXPECT_FALSE(error);
      continue;
    }
    // Asserted, not expected, because the next lines dereference the result.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, *c.message);
    // The address of the expected message tells which field must be named: the blank and the
    // overlong name belong to Name, the remaining messages to Budget.
    EXPECT_EQ(error->field, c.message == &LQM::kBlankAccountNameMessage || c.message == &tooLong
                                ? LQM::AccountField::Name
                                : LQM::AccountField::Budget);
  }
}

TEST_F(AccountSetup, StoringKeepsBlanksAndTakesTheBudgetAsTheLocaleWritesIt) {
  EXPECT_TRUE(LQM::storeaccountconfig(42, "  Rent  ", "999999.99"));
  // Blanks around the name are stored as typed, not trimmed.
  EXPECT_EQ(LQM::mydf.acctnames(42).Get(), "  Rent  ");
  // 999999.99 times 100 is 99999999, the largest budget the checks let through.
  EXPECT_EQ(LQM::mydf.thebudget(42), 99999999);
  EXPECT_EQ(LQM::accountbudgettext(42), "999999.99");

  // An empty budget is accepted and stored as 0, which then reads back as "0.00".
  EXPECT_TRUE(LQM::storeaccountconfig(42, "Rent", ""));
  EXPECT_EQ(LQM::mydf.thebudget(42), 0);
  EXPECT_EQ(LQM::accountbudgettext(42), "0.00");
  EXPECT_FALSE(LQM::storeaccountconfig(42, "Rent", "$2.675,5"));  // not one amount: nothing stored
  EXPECT_EQ(LQM::mydf.thebudget(42), 0);
  // Under German "1.500" could be 1500 or 1.50 and is refused; "1.500,00" is 1500.
  host.locale = testlocale::kGerman;
  ASSERT_TRUE(LQM::checkaccountconfig("Rent", "1.500"));
  EXPECT_EQ(LQM::checkaccountconfig("Rent", "1.500")->message,
            "Error: The budget \"1.500\" could mean 1.500,00 or 1,50. Write amounts like 1.234,56. Please fix.");
  EXPECT_FALSE(LQM::storeaccountconfig(42, "Rent", "1.500"));
  EXPECT_EQ(LQM::mydf.thebudget(42), 0);
  EXPECT_TRUE(LQM::storeaccountconfig(42, "Rent", "1.500,00"));
  EXPECT_EQ(LQM::mydf.thebudget(42), 150000);
  // The text comes back with the locale's decimal comma but without the grouping point that was
  // typed.
  EXPECT_EQ(LQM::accountbudgettext(42), "1500,00");

  // A structural row is never renamed, nor is a failed check stored.
  EXPECT_FALSE(LQM::storeaccountconfig(51, "Sub", "5"));
  EXPECT_EQ(LQM::mydf.acctnames(51).Get(), "DEDUCTIBLE  SUBTOTAL");
  // The budget "5" is valid by itself, but the blank name rejects the pair as a whole: the budget
  // stays 150000.
  EXPECT_FALSE(LQM::storeaccountconfig(42, "", "5"));
  EXPECT_EQ(LQM::mydf.acctnames(42).Get(), "Rent");
  EXPECT_EQ(LQM::mydf.thebudget(42), 150000);
}

}  // namespace
