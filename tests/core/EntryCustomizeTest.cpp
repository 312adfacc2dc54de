// The lists behind the remembered-comments and payment-type dialogs: deletions rebuilt from the
// opening snapshot, Cancel's restore, the five switches, and the payment types' limits and Save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EntryCustomize.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "tests/core/DocumentFixture.h"

namespace {

// Each test drives the list functions directly on the one global document, LQM::mydf, which SetUp
// initialises again so that no test sees another's counts or entries. The remembered-comment tests
// fill the slots, take a backup, then keep or restore from it, and read the result back through
// the stored count. The other tests write raw flags or counts into the document, or pass rows to
// the store functions, and check what comes back. A list here is a fixed array plus a separate
// count, so both have to be checked.
class EntryCustomizeTest : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::initadf(LQM::mydf);
  }
  // n remembered entries "C0".."C<n-1>", each with its own amount.
  static void remember(int n) {
    for (int i = 0; i < n; ++i) {
      ONEENTRY e;
      e.thecomment().Set("C" + std::to_string(i));
      e.theaccount() = 1;
      e.theamount() = 100 + i;
      LQM::mydf.setoldentries(i, e);
    }
    // Slots from n on are not touched here; only the count puts them outside the list.
    LQM::mydf.numoldcomments() = n;
  }
  static std::vector<std::string> remembered() {
    std::vector<std::string> out;
    for (int i = 0; i < LQM::mydf.numoldcomments(); ++i) out.push_back(LQM::mydf.oldentries(i).thecomment().Get());
    return out;
  }
  // Looks past the count to the end of the array, so an entry left behind by a deletion is caught.
  // Only text and amount are compared, not the account.
  static bool emptyfrom(int first) {
    for (int i = first; i < lq::record::bdf::kOldEntries; ++i)
      if (LQM::mydf.oldentries(i).thecomment().Get() != "" || LQM::mydf.oldentries(i).theamount() != 0) return false;
    return true;
  }
};

TEST_F(EntryCustomizeTest, DeletionsKeepWholeEntriesInOrderAndRebuildFromTheOpeningState) {
  remember(5);
  const LQM::OldCommentsBackup backup = LQM::backupoldcomments();
  ASSERT_EQ(LQM::oldcommenttexts(), (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4"}));

  LQM::keepoldcomments(backup, {0, 2, 4});  // rows 1 and 3 deleted
  EXPECT_EQ(remembered(), (std::vector<std::string>{"C0", "C2", "C4"}));
  // Slot 1 now holds what was entry 2, so its amount is 100 + 2 = 102: the amount moved along with
  // the text.
  EXPECT_EQ(LQM::mydf.oldentries(1).theamount(), 102);
  EXPECT_TRUE(emptyfrom(3));

  // A second deletion in the same opening: the remaining rows still name their backup places.
  LQM::keepoldcomments(backup, {2, 4});
  // Had the indexes meant places in the shortened list C0, C2, C4, index 2 would have given C4 and
  // index 4 nothing.
  EXPECT_EQ(remembered(), (std::vector<std::string>{"C2", "C4"}));

  LQM::keepoldcomments(backup, {});
  EXPECT_EQ(LQM::mydf.numoldcomments(), 0);
  EXPECT_TRUE(emptyfrom(0));

  LQM::restoreoldcomments(backup);
  EXPECT_EQ(remembered(), (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4"}));
  EXPECT_EQ(LQM::mydf.oldentries(4).theamount(), 104);
}

TEST_F(EntryCustomizeTest, DamagedCountsNeverTakeALoopPastTheArrays) {
  remember(3);
  for (int count : {-5, 101, 2000000000}) {
    SCOPED_TRACE(count);
    LQM::mydf.numoldcomments() = count;
    const LQM::OldCommentsBackup backup = LQM::backupoldcomments();
    // A negative count is read as 0 and one above 100 as 100, so both 101 and 2000000000 back up
    // 100 entries.
    EXPECT_EQ(backup.entries.size(), count < 0 ? 0u : 100u);
    EXPECT_EQ(LQM::oldcommenttexts().size(), backup.entries.size());
    LQM::keepoldcomments(backup, {-1, 0, 100, 5000});  // tags that name no place are skipped
    // With 100 entries backed up, only index 0 names a place, leaving one entry. With the count at
    // -5 the backup is empty, so even 0 is skipped.
    EXPECT_EQ(LQM::mydf.numoldcomments(), count < 0 ? 0 : 1);
    LQM::restoreoldcomments(backup);
    // Restoring writes the backup's size as the count, so the damaged number does not return.
    EXPECT_EQ(LQM::mydf.numoldcomments(), static_cast<int>(backup.entries.size()));
    remember(3);
  }
  LQM::mydf.numoldpaymenttypes() = 70;
  EXPECT_EQ(LQM::paymenttypetexts().size(), 50u);
  LQM::mydf.numoldpaymenttypes() = -1;
  EXPECT_TRUE(LQM::paymenttypetexts().empty());
}

TEST_F(EntryCustomizeTest, SwitchesAreOnOnlyForOneAndStoredAsOneOrZero) {
  LQM::mydf.freezecommentsflag() = 1;
  LQM::mydf.autoinsertpaymenttypeflag() = 2;
  LQM::mydf.autoinsertaccountflag() = 0;
  LQM::mydf.autoinsertamountflag() = 1;
  LQM::mydf.autoinserttaxesflag() = 255;
  const LQM::AutoCommentSwitches s = LQM::autocommentswitches();
  EXPECT_TRUE(s.freeze);
  EXPECT_FALSE(s.payment);
  EXPECT_FALSE(s.account);
  EXPECT_TRUE(s.amount);
  EXPECT_FALSE(s.taxes);
  // Storing the switches just read turns the raw 2 and 255 into 0, since both were read as off.
  LQM::storeautocommentswitches(s);
  EXPECT_EQ(LQM::mydf.autoinsertpaymenttypeflag(), 0);
  EXPECT_EQ(LQM::mydf.autoinserttaxesflag(), 0);
  // The values run in the order freeze, payment, account, amount, taxes.
  LQM::storeautocommentswitches({false, true, true, false, true});
  EXPECT_EQ(LQM::mydf.freezecommentsflag(), 0);
  EXPECT_EQ(LQM::mydf.autoinsertpaymenttypeflag(), 1);
  EXPECT_EQ(LQM::mydf.autoinsertaccountflag(), 1);
  EXPECT_EQ(LQM::mydf.autoinsertamountflag(), 0);
  EXPECT_EQ(LQM::mydf.autoinserttaxesflag(), 1);
}

TEST_F(EntryCustomizeTest, APaymentTypeHasOneToTenCharactersInAListOfFewerThanFifty) {
  struct Case {
    std::string text;
    std::size_t rows;
    bool ok;
  };
  // The row count is the one before adding: 49 leaves room for a fiftieth, 50 does not. The ten É
  // take 20 bytes in UTF-8 yet pass, so the limit counts characters, not bytes. A lone space is
  // accepted as text.
  const Case cases[] = {{"", 0, false},
                        {"VISA", 0, true},
                        {"0123456789", 49, true},
                        {"0123456789A", 0, false},
                        {"ÉÉÉÉÉÉÉÉÉÉ", 10, true},
                        {"VISA", 50, false},
                        {" ", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " with " + std::to_string(c.rows) + " rows");
    EXPECT_EQ(LQM::canaddpaymenttype(c.text, c.rows), c.ok);
  }
}

TEST_F(EntryCustomizeTest, SaveStoresTheRowsAndTheirCountAndLeavesTheSlotsBeyond) {
  ASSERT_EQ(LQM::paymenttypetexts(), LQM::defaultpaymenttypetexts());  // a new document's list
  ASSERT_EQ(LQM::defaultpaymenttypetexts().size(), 21u);
  LQM::storepaymenttypes({"VISA", "VISA", "Café"});
  // Duplicates are stored as given, in order.
  EXPECT_EQ(LQM::paymenttypetexts(), (std::vector<std::string>{"VISA", "VISA", "Café"}));
  EXPECT_EQ(LQM::mydf.numoldpaymenttypes(), 3);
  EXPECT_EQ(LQM::mydf.oldpaymenttypes(3).Get(), "Automatic");  // outside the list only by the count

  // Sixty rows are cut to the 50 the list can hold.
  LQM::storepaymenttypes(std::vector<std::string>(60, "Cash"));
  EXPECT_EQ(LQM::mydf.numoldpaymenttypes(), 50);
  LQM::storepaymenttypes({});
  EXPECT_EQ(LQM::mydf.numoldpaymenttypes(), 0);
}

}  // namespace
