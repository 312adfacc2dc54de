// The saved-form store the invoice and check windows share, on a plain list of labels: room for
// a new form, deletion at each end and in the middle, the review buttons, the chooser's rows and
// the date the "T" buttons write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedForms.h"

namespace {

// Fifty labelled slots and a count, as a document holds them.
struct Store {
  std::vector<std::string> slot = std::vector<std::string>(LQM::kSavedFormSlots);
  std::int32_t count = 0;
  LQM::SavedFormSlots slots() {
    LQM::SavedFormSlots s;
    s.count = [this] { return count; };
    s.setcount = [this](std::int32_t n) { count = n; };
    s.copyslot = [this](std::int32_t from, std::int32_t to) { slot.at(to) = slot.at(from); };
    s.clearslot = [this](std::int32_t n) { slot.at(n) = "(empty)"; };
    return s;
  }
  void save(const std::string& form) {
    LQM::makeroomforsavedform(slots());
    slot.at(0) = form;
  }
};

TEST(SavedForms, ANewFormIsNewestAndTheFiftyFirstDropsTheOldest) {
  Store st;
  st.save("A");
  EXPECT_EQ(st.count, 1);
  EXPECT_EQ(st.slot[0], "A");
  for (int i = 1; i < 50; ++i) st.save("F" + std::to_string(i));
  EXPECT_EQ(st.count, 50);
  EXPECT_EQ(st.slot[49], "A");
  EXPECT_EQ(st.slot[48], "F1");
  st.save("F50");
  EXPECT_EQ(st.count, 50);
  EXPECT_EQ(st.slot[0], "F50");
  EXPECT_EQ(st.slot[49], "F1");  // the former slot 48; A is gone
}

TEST(SavedForms, ADamagedCountNeverLeadsOutsideTheFiftySlots) {
  for (std::int32_t damaged : {-7, 51, 1 << 30}) {
    SCOPED_TRACE(damaged);
    Store st;
    st.count = damaged;
    st.save("X");  // slot.at throws on a slot outside 0..49
    EXPECT_EQ(st.count, damaged < 0 ? 1 : 50);
    st.count = damaged;
    EXPECT_NO_THROW(LQM::deletesavedform(st.slots(), 49));
    EXPECT_EQ(LQM::chosensavedform(51, damaged), -1);
  }
}

TEST(SavedForms, DeletionMovesTheOlderFormsUpAndNamesTheFormToShow) {
  struct Case {
    std::int32_t inum;
    std::int32_t shown;
    std::vector<std::string> after;  // slots 0..2
  };
  const Case cases[] = {
      {0, 0, {"B", "C", "C"}},        // the newest: the next older now in slot 0, slot 2 keeps a copy
      {1, 1, {"A", "C", "C"}},        // the middle one
      {2, 1, {"A", "B", "(empty)"}},  // the oldest: the one before it, its slot reset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inum);
    Store st;
    st.save("C");
    st.save("B");
    st.save("A");
    EXPECT_EQ(LQM::deletesavedform(st.slots(), c.inum), c.shown);
    EXPECT_EQ(st.count, 2);
    EXPECT_EQ(std::vector<std::string>(st.slot.begin(), st.slot.begin() + 3), c.after);
  }
  Store one;
  one.save("A");
  EXPECT_EQ(LQM::deletesavedform(one.slots(), 0), 0);
  EXPECT_EQ(one.count, 0);
  EXPECT_EQ(one.slot[0], "(empty)");
  EXPECT_EQ(LQM::deletesavedform(one.slots(), 0), 0);  // nothing left: nothing changes
  EXPECT_EQ(one.count, 0);
}

TEST(SavedForms, ReviewButtonsAndChooserRows) {
  using S = LQM::ReviewButtonStates;
  EXPECT_EQ(LQM::reviewbuttonstates(0, 0), (S{false, false, false}));
  EXPECT_EQ(LQM::reviewbuttonstates(0, 1), (S{false, false, true}));
  EXPECT_EQ(LQM::reviewbuttonstates(0, 3), (S{false, true, true}));
  EXPECT_EQ(LQM::reviewbuttonstates(2, 3), (S{true, false, true}));

  EXPECT_EQ(LQM::savedformchooserrows({}, "(empty)"), std::vector<std::string>{"(none)"});
  EXPECT_EQ(LQM::savedformchooserrows({"Acme", "", "Acme"}, "(empty)"),
            (std::vector<std::string>{"Choose:", "Acme", "(empty)", "Acme"}));
  EXPECT_EQ(LQM::chosensavedform(0, 3), -1);
  EXPECT_EQ(LQM::chosensavedform(1, 3), 0);
  EXPECT_EQ(LQM::chosensavedform(3, 3), 2);
  EXPECT_EQ(LQM::chosensavedform(4, 3), -1);
  EXPECT_EQ(LQM::chosensavedform(-1, 3), -1);
}

TEST(SavedForms, TheDateOfTheTodayButton) {
  EXPECT_EQ(LQM::longdatetext({2009, 3, 5}), "March 5, 2009");
  EXPECT_EQ(LQM::longdatetext({2010, 12, 31}), "December 31, 2010");
}

}  // namespace
