// The saved checks of a document: saving, deleting, the review buttons and the chooser's rows;
// and where a check's texts go on the page and on the preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CheckLayout.h"
#include "core/CheckTemplates.h"
#include "core/LQMDocument.h"
#include "core/SavedForms.h"

namespace {

LQM::CheckFields check(const std::string& payee, const std::string& amount = "12.34") {
  LQM::CheckFields f;
  f.date = "March 5, 2009";
  f.payee = payee;
  f.printaddress = false;
  f.address = {payee + " Inc.", "1 Main St", "Springfield", "USA"};
  f.amount = amount;
  return f;
}

class CheckTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override { LQM::initadf(*df); }
  // The payees of the saved checks, newest first.
  std::vector<std::string> payees() const {
    std::vector<std::string> out;
    for (int i = 0; i < df->numchecks(); ++i) out.push_back(LQM::savedCheck(*df, i).payee);
    return out;
  }
  void saveall(const std::vector<std::string>& names) {
    for (const auto& n : names) LQM::saveCheckTemplate(*df, check(n));
  }
  std::unique_ptr<BigDataFork> df = std::make_unique<BigDataFork>();
};

TEST_F(CheckTemplatesTest, ANewDocumentShowsAnEmptyCheckWithTheAddressBoxTicked) {
  EXPECT_EQ(df->numchecks(), 0);
  EXPECT_EQ(LQM::savedCheck(*df, 0), LQM::CheckFields{});
  EXPECT_TRUE(LQM::savedCheck(*df, 0).printaddress);
  EXPECT_EQ(LQM::checkChooserRows(*df), std::vector<std::string>{"(none)"});
}

TEST_F(CheckTemplatesTest, SavingPutsTheCheckInFrontAndKeepsMemoAndReservedBytes) {
  df->checks(0).memoline().Set("old memo");
  LQM::CheckFields f = check("Café Müller");
  f.printaddress = true;
  f.address[3] = "Łódź";  // not in MacRoman
  LQM::saveCheckTemplate(*df, f);
  ASSERT_EQ(df->numchecks(), 1);
  f.address[3] =
      "?\xC3\xB3"
      "d?";
  EXPECT_EQ(LQM::savedCheck(*df, 0), f);
  EXPECT_EQ(df->checks(0).printaddressflag(), 1);
  EXPECT_EQ(df->checks(0).memoline().Get(), "old memo");
  EXPECT_EQ(LQM::checkChooserRows(*df), (std::vector<std::string>{"Choose:", "Café Müller"}));

  // Texts longer than their field are cut to it; an empty payee has a row of its own.
  LQM::CheckFields longer = check("");
  longer.date = std::string(30, 'd');
  longer.amount = std::string(20, '9');
  LQM::saveCheckTemplate(*df, longer);
  EXPECT_EQ(LQM::savedCheck(*df, 0).date, std::string(23, 'd'));
  EXPECT_EQ(LQM::savedCheck(*df, 0).amount, std::string(15, '9'));
  EXPECT_EQ(df->checks(0).printaddressflag(), 0);
  EXPECT_EQ(LQM::checkChooserRows(*df),
            (std::vector<std::string>{"Choose:", "(Empty Payable Line in Template)", "Café Müller"}));
}

TEST_F(CheckTemplatesTest, TheFiftyFirstCheckDropsTheOldest) {
  std::vector<std::string> names;
  for (int i = 0; i < 50; ++i) names.push_back("Payee " + std::to_string(i));
  saveall(names);
  ASSERT_EQ(df->numchecks(), 50);
  EXPECT_EQ(LQM::savedCheck(*df, 49).payee, "Payee 0");
  LQM::saveCheckTemplate(*df, check("Payee 50"));
  EXPECT_EQ(df->numchecks(), 50);
  EXPECT_EQ(LQM::savedCheck(*df, 0).payee, "Payee 50");
  EXPECT_EQ(LQM::savedCheck(*df, 49).payee, "Payee 1") << "the former slot 48";
  EXPECT_EQ(LQM::checkChooserRows(*df).size(), 51u);
}

TEST_F(CheckTemplatesTest, DeletingMovesTheLaterChecksUpAndNamesTheOneToShow) {
  const struct {
    const char* what;
    int inum;
    std::vector<std::string> left;
    int shown;
  } cases[] = {{"the newest", 0, {"B", "A"}, 0},
               {"the middle one", 1, {"C", "A"}, 1},
               {"the oldest", 2, {"C", "B"}, 1},
               // Nothing is deleted; the window is sent to the nearest saved check instead.
               {"one that is not saved", 3, {"C", "B", "A"}, 2},
               {"a negative index", -1, {"C", "B", "A"}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    saveall({"A", "B", "C"});  // C is the newest
    EXPECT_EQ(LQM::deleteSavedCheck(*df, c.inum), c.shown);
    EXPECT_EQ(payees(), c.left);
  }

  // The oldest deleted: its slot stays emptied. The last one deleted: slot 0 is empty again.
  SetUp();
  saveall({"A", "B"});
  EXPECT_EQ(LQM::deleteSavedCheck(*df, 1), 0);
  EXPECT_EQ(LQM::savedCheck(*df, 1), LQM::CheckFields{});
  EXPECT_EQ(LQM::deleteSavedCheck(*df, 0), 0);
  EXPECT_EQ(df->numchecks(), 0);
  EXPECT_EQ(LQM::savedCheck(*df, 0), LQM::CheckFields{});
  EXPECT_EQ(LQM::deleteSavedCheck(*df, 0), 0) << "nothing to delete";
  EXPECT_EQ(df->numchecks(), 0);
}

TEST(CheckReviewButtonsTest, ArrowsStepWithinTheSavedChecksAndDeleteNeedsOne) {
  const struct {
    int inum, numchecks;
    LQM::ReviewButtonStates buttons;
  } cases[] = {{0, 0, {false, false, false}},
               {0, 1, {false, false, true}},
               {0, 3, {false, true, true}},
               {1, 3, {true, true, true}},
               {2, 3, {true, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.inum) + " of " + std::to_string(c.numchecks));
    EXPECT_EQ(LQM::reviewbuttonstates(c.inum, c.numchecks), c.buttons);
  }
}

TEST(CheckLayoutTest, TheCheckAndItsStubsCarryTheAddressOnlyWhenAsked) {
  LQM::CheckFields f = check("Acme", "1234.56");
  const std::string words = "One Thousand Two Hundred Thirty Four and 56/100";
  using T = LQM::CheckText;
  // Each text with the edge of its area on the form: the date's line, the payee's line, the
  // words' line, the "$" of the figures' box, the address window, whose lines make one box.
  EXPECT_EQ(LQM::checkFaceTexts(f, LQM::kPrintedCheckFace), (std::vector<T>{{"March 5, 2009", 565, 47, true, 430},
                                                                            {"Acme", 57, 85, false, 440},
                                                                            {words, 0, 107, false, 565},
                                                                            {"1234.56", 565, 85, true, 457}}));
  f.printaddress = true;
  const auto stub = LQM::checkFaceTexts(f, LQM::kPrintedStubFace, 2 * LQM::kCheckSlotPitch);
  ASSERT_EQ(stub.size(), 8u);
  EXPECT_EQ(stub[0], (T{"March 5, 2009", 565, 547, true, 430}));
  EXPECT_EQ(stub[2], (T{"Acme Inc.", 72, 649, false, 360, LQM::kCheckAddressBox}));
  EXPECT_EQ(stub[5], (T{"USA", 72, 682, false, 360, LQM::kCheckAddressBox}));
  EXPECT_EQ(stub[6], (T{words, 5, 613, false, 565}));
  EXPECT_EQ(stub[7], (T{"1234.56", 565, 589, true, 457}));

  // The preview of an amount out of range: no words, the figures as typed.
  f.amount = "1000000";
  const auto preview = LQM::checkFaceTexts(f, LQM::kCheckPreviewFace);
  EXPECT_EQ(preview[6], (T{"", 5, 127, false, 604}));
  EXPECT_EQ(preview[7], (T{"1000000", 655, 105, true, 558}));
}

TEST(CheckLayoutTest, TextOnlyStubsListEveryFieldWithoutWords) {
  LQM::CheckFields f;
  f.amount = "5";
  const auto stub = LQM::inkSaverStubTexts(f, 1);
  constexpr std::int32_t edge = LQM::kCheckFormWidth;
  constexpr int box = LQM::kInkSaverStubBox;
  const std::vector<LQM::CheckText> expected{
      {"Date: ", 10, 302, false, edge, box},          {"PayTo: ", 10, 314, false, edge, box},
      {"Amount: 5", 10, 326, false, edge, box},       {"AddressLine#1: ", 10, 338, false, edge, box},
      {"AddressLine#2: ", 10, 350, false, edge, box}, {"AddressLine#3: ", 10, 362, false, edge, box},
      {"AddressLine#4: ", 10, 374, false, edge, box}};
  EXPECT_EQ(stub, expected);
  EXPECT_EQ(LQM::inkSaverStubTexts(f, 2).back().y, 626);
}

}  // namespace
