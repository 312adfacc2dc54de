#include <gtest/gtest.h>

#include <string>

#include "core/EntryDialog.h"
#include "core/EntryFilters.h"
#include "core/LQM.h"
#include "tests/core/OpenDocument.h"

namespace {

// Types keys one by one into a field that runs a filter after each change, as the window does.
template <class Filter>
LQM::FieldChange type(const std::string& keys, Filter filter, std::string text = "", int* refusals = nullptr) {
  LQM::FieldChange last{true, text, -1};
  for (char k : keys) {
    last = filter(text, text + k);
    if (!last.accepted && refusals) ++*refusals;
    text = last.text;
  }
  return last;
}

TEST(LengthFilter, CommentAndPaymentLimits) {
  const std::string fifty(50, 'c');
  auto comment = [](std::string_view a, std::string_view b) { return LQM::filterlength(a, b, 50); };
  auto payment = [](std::string_view a, std::string_view b) { return LQM::filterlength(a, b, 10); };

  auto r = type("x", comment, fifty);
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.text, fifty);
  EXPECT_EQ(r.caret, 50);

  r = type("1234567890X", payment);
  EXPECT_EQ(r.text, "1234567890");
  EXPECT_EQ(r.caret, 10);

  // A 60-character paste into a 12-character comment: refused whole, caret held to its end.
  r = LQM::filterlength("twelve chars", std::string(60, 'p'), 50);
  EXPECT_EQ(r.text, "twelve chars");
  EXPECT_EQ(r.caret, 12);

  // Characters are counted, not bytes.
  EXPECT_TRUE(LQM::filterlength("", "éééééééééé", 10).accepted);
}

// An account number typed as the program writes it loses its leading zeros, never a digit; what
// is left is what the field shows and what Save and the search read.
TEST(AccountFieldText, LeadingZerosGoAndEveryDigitStays) {
  const struct {
    const char *typed, *kept;
  } cases[] = {{"068", "68"}, {"06", "6"},    {"0068", "68"}, {"007", "7"},   {"00", "0"},
               {"0", "0"},    {"090", "90"},  {"107", "107"}, {"100", "100"}, {"68", "68"},
               {"", ""},      {"0.5", "0.5"}, {"-05", "-05"}, {" 05", " 05"}, {"0-", "0-"}};
  for (const auto& c : cases) {
    EXPECT_EQ(LQM::accountFieldText(c.typed), c.kept) << c.typed;
    EXPECT_EQ(LQM::wholenumberfield(LQM::accountFieldText(c.typed)), LQM::wholenumberfield(c.typed))
        << c.typed << ": the same number";
  }
}

TEST(EntryKeys, SaveButtonChooserLetterAndTaxShortcuts) {
  EXPECT_FALSE(LQM::savebuttonenabled("", "16"));
  EXPECT_FALSE(LQM::savebuttonenabled("12", ""));
  EXPECT_TRUE(LQM::savebuttonenabled("12", "16"));
  EXPECT_TRUE(LQM::savebuttonenabled("1", "-"));

  const struct {
    const char* key;
    const char* letter;  // nullptr: the field takes the key
  } letters[] = {{"R", "r"},     {"r", "r"},     {"a", "a"},    {"Z", "z"},     {"5", nullptr},
                 {"-", nullptr}, {".", nullptr}, {"", nullptr}, {"[", nullptr}, {"@", nullptr}};
  for (const auto& l : letters) {
    auto got = LQM::accountchooserletter(l.key);
    EXPECT_EQ(got.has_value(), l.letter != nullptr) << l.key;
    if (got && l.letter) {
      EXPECT_EQ(*got, l.letter);
    }
  }

  const LQM::TaxButtons all{true, true, true}, none{}, only1{false, true, false};
  const struct {
    const char* key;
    bool command;
    LQM::TaxButtons enabled;
    bool consumed;
    int kind;  // -1: no calculation
  } keys[] = {
      {"t", true, all, true, 0},
      {"T", true, all, true, 0},
      {"1", true, all, true, 1},
      {"2", true, all, true, 2},
      {"t", false, all, false, -1},
      {"x", true, all, false, -1},
      // A disabled button's shortcut is swallowed and calculates nothing: no second split.
      {"t", true, none, true, -1},
      {"t", true, only1, true, -1},
      {"1", true, only1, true, 1},
      {"2", true, only1, true, -1},
  };
  for (const auto& k : keys) {
    auto s = LQM::taxshortcut(k.key, k.command, k.enabled);
    EXPECT_EQ(s.consumed, k.consumed) << k.key << k.command;
    EXPECT_EQ(s.kind.value_or(-1), k.kind) << k.key << k.command;
  }
}

class AccountField : public OpenDocument {};

TEST_F(AccountField, NameBesideTheNumberAndTheChoosersResult) {
  LQM::mydf.acctnames(6).Set("Computer Expenses");
  const struct {
    const char* text;
    const char* name;
  } cases[] = {{"6", "Computer Expenses"}, {"65", ""}, {"", ""},  {"-", ""}, {".", ""}, {"0", ""},
               {"68", "Sales Income"},     {"27", ""}, {"51", ""}};
  for (const auto& c : cases) EXPECT_EQ(LQM::accountnamefortext(c.text), c.name) << c.text;

  auto chosen = LQM::accountchoiceresult(12, "4", "Car Expenses");
  EXPECT_EQ(chosen.field, "12");
  EXPECT_EQ(chosen.name, "Legal Fees");
  EXPECT_TRUE(chosen.movefocus);
  auto cancelled = LQM::accountchoiceresult(0, "4", "Car Expenses");
  EXPECT_EQ(cancelled.field, "4");
  EXPECT_EQ(cancelled.name, "Car Expenses");
  EXPECT_FALSE(cancelled.movefocus);
  EXPECT_FALSE(LQM::accountchoiceresult(200, "", "").movefocus);
}

}  // namespace
