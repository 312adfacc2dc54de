/*
 * Tests the suggestions behind the entry dialog: the sorted comment and payment lists, and the
 * fields filled in when a typed comment matches a remembered one. The tests write remembered
 * entries and switches straight into the open document, then ask the LQM functions for results.
 * The counts stored beside the arrays decide how far those functions read, so some tests damage
 * them on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EntryLists.h"
#include "core/LQM.h"
#include "tests/core/OpenDocument.h"

namespace {

class EntryLists : public OpenDocument {
 protected:
  // Appends a remembered entry.
  static void remember(const std::string& comment, const std::string& payment, int account, std::int32_t amount,
                       std::int32_t tax1 = 0, std::int32_t tax2 = 0) {
    // The stored count is also the index of the next free entry, and it is raised only after the
    // fields are written. Nothing here checks the limit, so the count must be valid and below 100
    // when this is called.
    int n = LQM::mydf.numoldcomments();
    auto e = LQM::mydf.oldentries(n);
    e.thecomment().Set(comment);
    e.checknum().Set(payment);
    e.theaccount() = account;
    e.theamount() = amount;
    e.thetax1() = tax1;
    e.thetax2() = tax2;
    LQM::mydf.numoldcomments() = n + 1;
  }
  static void flags(int payment, int account, int amount, int taxes) {
    LQM::mydf.autoinsertpaymenttypeflag() = static_cast<std::uint8_t>(payment);
    LQM::mydf.autoinsertaccountflag() = static_cast<std::uint8_t>(account);
    LQM::mydf.autoinsertamountflag() = static_cast<std::uint8_t>(amount);
    LQM::mydf.autoinserttaxesflag() = static_cast<std::uint8_t>(taxes);
  }
  // Makes a field that autoinsertfor leaves alone distinguishable from one it sets to an empty
  // text.
  static std::string show(const std::optional<std::string>& s) { return s ? *s : "(kept)"; }
};

TEST_F(EntryLists, ListsAreSortedAndHeldToTheirArrays) {
  EXPECT_TRUE(LQM::redocommentcombo().empty());
  EXPECT_TRUE(LQM::redopaymentcombo().empty());

  remember("rent", "", 19, 0);
  remember("Electricity", "", 7, 0);
  remember("Bank fee", "", 3, 0);
  remember("Rent", "", 19, 0);
  // Case is set aside first and only breaks ties: "Rent" comes before "rent" although it was
  // remembered later. Plain byte order would have put "rent" last too, so the payment list below,
  // with "check" ahead of "VISA", is the firmer proof.
  EXPECT_EQ(LQM::redocommentcombo(), (std::vector<std::string>{"Bank fee", "Electricity", "Rent", "rent"}));
  EXPECT_EQ(LQM::popupcomments.size(), 4u);
  EXPECT_EQ(LQM::mydf.oldentries(0).thecomment().Get(), "rent") << "the document keeps its order";

  for (const char* p : {"VISA", "Cash", "AMEX", "check"}) {
    int m = LQM::mydf.numoldpaymenttypes();
    LQM::mydf.oldpaymenttypes(m).Set(p);
    LQM::mydf.numoldpaymenttypes() = m + 1;
  }
  EXPECT_EQ(LQM::redopaymentcombo(), (std::vector<std::string>{"AMEX", "Cash", "check", "VISA"}));

  // Counts from a damaged document are held to 0-100 and 0-50.
  const struct {
    std::int32_t comments, payments;
    std::size_t wantc, wantp;
  } counts[] = {{-5, -1, 0, 0}, {100, 50, 100, 50}, {101, 51, 100, 50}, {INT32_MAX, INT32_MIN, 100, 0}};
  for (const auto& c : counts) {
    LQM::mydf.numoldcomments() = c.comments;
    LQM::mydf.numoldpaymenttypes() = c.payments;
    // Only four comments were remembered, yet a count of 100 gives 100 items: blank entries within
    // the count are listed, not skipped.
    EXPECT_EQ(LQM::redocommentcombo().size(), c.wantc) << c.comments;
    EXPECT_EQ(LQM::redopaymentcombo().size(), c.wantp) << c.payments;
  }
}

TEST_F(EntryLists, AutoInsertFillsWhatTheSwitchesSay) {
  LQM::mydf.acctnames(20).Set("Office Rent");  // the current name, not the one of the time
  remember("Rent", "Check", 20, 120000);
  remember("Tax", "Online", 3, 1999, 100, -50);
  struct Want {
    const char *payment, *account, *name, *amount, *tax1, *tax2;  // "(kept)": not written
  };
  const Want none{"(kept)", "(kept)", "(kept)", "(kept)", "(kept)", "(kept)"};
  const struct {
    // The account switch governs two fields, the number and its name, and the taxes switch both
    // taxes. In the "Tax" case the stored 100 and -50 cents come back as "1.00" and "-0.50" while
    // account and amount stay as they are.
    int payment, account, amount, taxes;
    const char* comment;
    Want want;
  } cases[] = {
      {1, 1, 1, 1, "Rent", {"Check", "20", "Office Rent", "1200.00", "0.00", "0.00"}},
      {0, 0, 1, 0, "Rent", {"(kept)", "(kept)", "(kept)", "1200.00", "(kept)", "(kept)"}},
      {1, 0, 0, 1, "Tax", {"Online", "(kept)", "(kept)", "(kept)", "1.00", "-0.50"}},
      {0, 0, 0, 0, "Rent", none},
      {1, 1, 1, 1, "", none},
      {1, 1, 1, 1, "rENT", {"Check", "20", "Office Rent", "1200.00", "0.00", "0.00"}},  // case aside
      {1, 1, 1, 1, "Ren", none},                                                        // the whole text must match
      {1, 1, 1, 1, "Rent ", none},
      {2, 2, 2, 2, "Rent", none},  // a switch other than 1 lets the search run but fills nothing
  };
  for (const auto& c : cases) {
    flags(c.payment, c.account, c.amount, c.taxes);
    auto f = LQM::autoinsertfor(c.comment);
    SCOPED_TRACE(std::string(c.comment) + " " + std::to_string(c.payment) + std::to_string(c.account) +
                 std::to_string(c.amount) + std::to_string(c.taxes));
    EXPECT_EQ(show(f.payment), c.want.payment);
    EXPECT_EQ(show(f.account), c.want.account);
    EXPECT_EQ(show(f.accountname), c.want.name);
    EXPECT_EQ(show(f.amount), c.want.amount);
    EXPECT_EQ(show(f.tax1), c.want.tax1);
    EXPECT_EQ(show(f.tax2), c.want.tax2);
  }
}

TEST_F(EntryLists, AutoInsertPassesOverEntriesWithoutAPostableAccount) {
  // Accounts 0 and 51 cannot be posted to, so the search goes on to the third entry, account 4. It
  // stops there: the fourth entry would also qualify, but the first usable match wins.
  remember("Fuel", "Cash", 0, 4000);
  remember("Fuel", "VISA", 51, 4100);
  remember("Fuel", "AMEX", 4, 4200);
  remember("Fuel", "M/C", 5, 4300);
  flags(1, 1, 1, 1);
  auto f = LQM::autoinsertfor("Fuel");
  EXPECT_EQ(show(f.payment), "AMEX");
  EXPECT_EQ(show(f.account), "4");
  EXPECT_EQ(show(f.amount), "42.00");

  // A remembered entry beyond a damaged count is never read.
  LQM::mydf.numoldcomments() = 2;
  // With a count of 2 only the two unusable entries are in reach, so nothing is filled. A count of
  // 1000 is cut back to the array's size and finds the third entry again.
  EXPECT_EQ(show(LQM::autoinsertfor("Fuel").payment), "(kept)");
  LQM::mydf.numoldcomments() = 1000;
  EXPECT_EQ(show(LQM::autoinsertfor("Fuel").payment), "AMEX");
}

TEST_F(EntryLists, TypedCommentsMatchAsTheyWillBeStored) {
  // A character the record cannot hold is stored as "?", so the typed text matches the stored one.
  remember("Café ☕", "Cash", 8, 450);
  flags(1, 0, 0, 0);
  EXPECT_EQ(show(LQM::autoinsertfor("Café ☕").payment), "Cash");
  // Letter case is ignored for accented letters too, so "É" equals "é", but the accent itself
  // counts: "Cafe" is a different comment.
  EXPECT_TRUE(LQM::samecomment("Café ☕", LQM::mydf.oldentries(0).thecomment().Get()));
  EXPECT_TRUE(LQM::samecomment("CAFÉ ☕", LQM::mydf.oldentries(0).thecomment().Get()));
  EXPECT_FALSE(LQM::samecomment("Cafe ☕", LQM::mydf.oldentries(0).thecomment().Get()));
}

}  // namespace
