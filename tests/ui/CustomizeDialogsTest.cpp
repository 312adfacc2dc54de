// The remembered-comments and payment-type dialogs run from their Utility menu items: deletions,
// the switches, Add and Restore, Save writing the document once, and Cancel leaving the document
// and its file as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entry/CustomizeCommentsWindow.h"
#include "entry/CustomizePaymentWindow.h"
#include "platform/TestMode.h"
#include "tests/ui/UtilityFixture.h"

namespace {

// Runs two list dialogs that treat the document differently while open. Comment deletions go into
// the document at once, so Cancel has to put the opening state back, while payment edits stay in
// the dialog's list until Save. Each test drives the dialog in a lambda through comments or
// payments, then compares the document in memory and the record read back from the file. The write
// count is cleared by reading it, whereas beeps add up over a test.
class CustomizeDialogsTest : public UtilityTest {
 protected:
  static std::vector<std::string> rows(const pf::ListBox& list) {
    std::vector<std::string> out;
    for (int r = 0; r < list.listCount(); ++r) out.push_back(list.cell(r, 0));
    return out;
  }
  // A run that fails is recorded here as a non-fatal failure, so the checks after the call still
  // run.
  void comments(const std::function<void(CustomizeCommentsWindow&)>& drive) {
    EXPECT_TRUE(runmodal<CustomizeCommentsWindow>("CustomizeCommentsItem", drive));
  }
  void payments(const std::function<void(CustomizePaymentWindow&)>& drive) {
    EXPECT_TRUE(runmodal<CustomizePaymentWindow>("CustomizePaymentItem", drive));
  }
};

TEST_F(CustomizeDialogsTest, CommentDeletionsChangeTheDocumentAtOnceAndCancelBringsThemBack) {
  // The whole document as one string, so that a change to any field it holds is noticed, not just
  // to the comments.
  const std::string before = LQM::mydf.StringValue(true);
  comments([](CustomizeCommentsWindow& d) {
    EXPECT_EQ(d.title(), "Customize Auto-Comments Dialog");
    EXPECT_EQ(rows(*d.CommentList), (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4"}));
    EXPECT_FALSE(d.DeleteButton->enabled());
    // Two rows that are not neighbours, so the deletion has to close two separate gaps.
    d.CommentList->setSelected(1, true);
    d.CommentList->setSelected(3, true);
    EXPECT_TRUE(d.DeleteButton->enabled());
    pf::test::click(*d.DeleteButton);
    EXPECT_EQ(rows(*d.CommentList), (std::vector<std::string>{"C0", "C2", "C4"}));
    EXPECT_EQ(remembered(LQM::mydf), (std::vector<std::string>{"C0", "C2", "C4"}));
    // The whole entry moves up, not only its text: C4 was at index 4 and is now at index 2 with
    // its amount of 104.
    EXPECT_EQ(LQM::mydf.oldentries(2).theamount(), 104);

    d.CommentList->setSelected(0, true);  // a second deletion rebuilds from the opening state
    d.DeleteButton->push();
    // Although the rebuild starts from the five opening comments, C1 and C3 must stay out along
    // with C0.
    EXPECT_EQ(remembered(LQM::mydf), (std::vector<std::string>{"C2", "C4"}));

    // Changes a switch as well, so the comparison after Escape covers the switches and not only
    // the list.
    pf::test::click(*d.FreezeCheckbox);
    pf::test::pressKey(d, "Escape");
  });
  // Compared inside EXPECT_TRUE, so a mismatch prints the short message instead of two whole
  // documents.
  EXPECT_TRUE(LQM::mydf.StringValue(true) == before) << "Cancel left the document changed";
  EXPECT_EQ(writes.count(), 0);
  EXPECT_TRUE(written() == ondisk) << "the file changed";
}

TEST_F(CustomizeDialogsTest, CommentSaveStoresTheSwitchesAndWritesTheDeletionsOnce) {
  LQM::mydf.autoinsertamountflag() = 7;  // not 1: opens cleared, and Save writes 0
  comments([this](CustomizeCommentsWindow& d) {
    EXPECT_FALSE(d.AutoInsertAmountCheckBox->value());
    // The button is disabled with nothing selected; its handler still guards itself.
    d.DeleteButton_Action();
    EXPECT_EQ(beeps(), 1);
    // All five comments are still there, so the handler did nothing but beep.
    EXPECT_EQ(LQM::mydf.numoldcomments(), 5);
    d.CommentList->setListIndex(0);
    d.DeleteButton->push();
    pf::test::click(*d.FreezeCheckbox);
    pf::test::clickAt(*d.AutoInsertTaxesCheckBox, 8, 10);  // on the box: the caption is short
    pf::test::pressKey(d, "Return");
  });
  // The count was not read while the dialog was open, so this one write covers the deletion and
  // Save together: deleting changed the document in memory without writing the file.
  EXPECT_EQ(writes.count(), 1);
  const BigDataFork df = writtenrecord();
  EXPECT_EQ(remembered(df), (std::vector<std::string>{"C1", "C2", "C3", "C4"}));
  // Four comments remain at indexes 0 to 3, and the slot freed at the end is blanked. The payment
  // list differs: its slots beyond the count keep their old text.
  EXPECT_EQ(df.oldentries(4).thecomment().Get(), "");
  EXPECT_EQ(df.freezecommentsflag(), 1);
  EXPECT_EQ(df.autoinsertpaymenttypeflag(), 0);
  EXPECT_EQ(df.autoinsertamountflag(), 0);
  EXPECT_EQ(df.autoinserttaxesflag(), 1);
}

TEST_F(CustomizeDialogsTest, PaymentEditsReachTheDocumentOnlyOnSave) {
  const std::string before = LQM::mydf.StringValue(true);
  payments([](CustomizePaymentWindow& d) {
    EXPECT_EQ(d.title(), "Customize Auto-PaymentTypes Dialog");
    EXPECT_EQ(rows(*d.PaymentList), LQM::defaultpaymenttypetexts());
    EXPECT_FALSE(d.AddButton->enabled());
    EXPECT_FALSE(d.DeleteButton->enabled());
    // The first and last of the 21 default texts. With them gone 19 rows are left, and ATM moves
    // up to row 0.
    d.PaymentList->setSelected(0, true);
    d.PaymentList->setSelected(20, true);
    d.DeleteButton->push();
    EXPECT_EQ(d.PaymentList->listCount(), 19);
    EXPECT_EQ(d.PaymentList->cell(0, 0), "ATM");
    d.NewText->setFocus();
    pf::test::typeText(d, "Zelle");
    d.AddButton->push();
    // New texts go to the end: after 19 rows the next index is 19.
    EXPECT_EQ(d.PaymentList->cell(19, 0), "Zelle");
    // A successful Add empties the field, which is what lets a following Return save the dialog
    // instead of adding the text again.
    EXPECT_EQ(d.NewText->text(), "");
    pf::test::pressKey(d, "Escape");
  });
  EXPECT_TRUE(LQM::mydf.StringValue(true) == before) << "Cancel left the document changed";
  EXPECT_EQ(writes.count(), 0);
  EXPECT_TRUE(written() == ondisk) << "the file changed";

  payments([](CustomizePaymentWindow& d) {
    EXPECT_EQ(d.PaymentList->cell(0, 0), "AMEX");  // the edits above were dropped
    // Empties the list control directly, without the Delete button, so the saved list holds just
    // the three texts added below.
    d.PaymentList->deleteAllRows();
    for (const char* t : {"VISA", "Cash"}) {
      d.NewText->setText(t);
      d.AddButton->push();
    }
    d.NewText->setText("VISA");  // duplicates are allowed
    d.AddButton->push();
    // The field is empty after the last Add, so this Return saves.
    pf::test::pressKey(d, "Return");
  });
  EXPECT_EQ(writes.count(), 1);
  const BigDataFork df = writtenrecord();
  EXPECT_EQ(df.numoldpaymenttypes(), 3);
  // Index 2 is the second VISA, which shows that the repeated text was stored as an entry of its
  // own.
  EXPECT_EQ(df.oldpaymenttypes(2).Get(), "VISA");
  EXPECT_EQ(df.oldpaymenttypes(3).Get(), "Automatic");  // beyond the count, left as it was
}

// Return typed in the add field adds what is typed there; the dialog stays open until Return
// from an empty field (or Save) saves it.
TEST_F(CustomizeDialogsTest, ReturnInTheAddFieldAddsWhatIsTyped) {
  payments([this](CustomizePaymentWindow& d) {
    d.NewText->setFocus();
    pf::test::typeText(d, "Zelle");
    pf::test::pressKey(d, "Return");
    EXPECT_FALSE(d.isClosed());
    EXPECT_EQ(d.PaymentList->cell(d.PaymentList->listCount() - 1, 0), "Zelle");
    EXPECT_EQ(d.NewText->text(), "");
    // Checked while the dialog is still open: the first Return changed the list and left the file
    // alone.
    EXPECT_EQ(writes.count(), 0);
    pf::test::pressKey(d, "Return");
  });
  EXPECT_EQ(writes.count(), 1);
  const BigDataFork df = writtenrecord();
  EXPECT_EQ(df.oldpaymenttypes(df.numoldpaymenttypes() - 1).Get(), "Zelle");
}

TEST_F(CustomizeDialogsTest, PaymentListHoldsFiftyTextsOfAtMostTenCharacters) {
  payments([this](CustomizePaymentWindow& d) {
    // Starts the loop from the 21 default texts: adding numbers 21 to 49 is 29 more, which makes
    // exactly 50.
    pf::test::click(*d.RestoreButton);
    for (int i = 21; i < 50; ++i) {
      d.NewText->setText("T" + std::to_string(i));
      ASSERT_TRUE(d.AddButton->enabled());
      d.AddButton->push();
    }
    EXPECT_EQ(d.PaymentList->listCount(), 50);
    // Text in the field would normally enable Add, but a full list keeps it disabled, and the push
    // that follows adds nothing.
    d.NewText->setText("One more");
    EXPECT_FALSE(d.AddButton->enabled());
    d.AddButton->push();
    EXPECT_EQ(d.PaymentList->listCount(), 50);

    d.PaymentList->setListIndex(0);
    d.DeleteButton->push();
    // There is room again with 49 rows, and the field still holds "One more", yet Add is not
    // looked at again until the text changes.
    EXPECT_FALSE(d.AddButton->enabled()) << "a deletion leaves Add as it was";
    d.NewText->setFocus();
    // Typing has to replace the eight characters of "One more", or only two more would fit.
    d.NewText->selectAll();
    pf::test::typeText(d, "0123456789X");  // the field takes ten characters, refusing the eleventh aloud
    EXPECT_EQ(d.NewText->text(), "0123456789");
    EXPECT_EQ(beeps(), 1);
    // Changing the text made the dialog judge Add again, now with 49 rows and a text to add.
    EXPECT_TRUE(d.AddButton->enabled());

    d.PaymentList->setListIndex(-1);
    EXPECT_FALSE(d.DeleteButton->enabled());
    // Called directly because the button is disabled. With no row selected the handler beeps, the
    // second beep of this test, and the list keeps its 49 rows.
    d.DeleteButton_Action();
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(d.PaymentList->listCount(), 49);
    pf::test::click(*d.CancelButton);
  });
}

TEST_F(CustomizeDialogsTest, Screenshots) {
  comments([](CustomizeCommentsWindow& d) {
    // A selected row shows the Delete button enabled in the picture.
    d.CommentList->setSelected(1, true);
    pf::test::processEvents();
    EXPECT_TRUE(screenshot(d, "customize-comments-dialog"));
    d.close();
  });
  payments([](CustomizePaymentWindow& d) {
    // Text in the add field shows the Add button enabled in the picture, since the list has room.
    d.NewText->setText("Zelle");
    pf::test::processEvents();
    EXPECT_TRUE(screenshot(d, "customize-payment-dialog"));
    d.close();
  });
}

}  // namespace
