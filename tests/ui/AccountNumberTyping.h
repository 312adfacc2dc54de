#pragma once
// Account numbers typed key by key into an account-number field (the entry dialog's, the search
// window's) as the program writes them, with leading zeros, and as a user shortens them: what the
// field shows after each key, the name beside it, and the account the field stands for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/LQM.h"
#include "core/TextHelpers.h"
#include "core/Totals.h"
#include "platform/Label.h"
#include "platform/TestMode.h"
#include "platform/TextField.h"

namespace lqtest {

struct TypedAccountNumber {
  const char* keys;
  const char* shown;     // the field's text after the last key
  const char* name;      // the name beside it
  std::int32_t account;  // the account the field gives; 0: none, refused by Save, ignored by the search
  int beeps;             // keys refused as typed
};

// Named in the document by the tests that type these rows; unnamed in a new document.
inline constexpr std::int32_t kTypedIncomeAccount = 90;
inline constexpr const char* kTypedIncomeName = "Gifts Received";

inline constexpr TypedAccountNumber kTypedAccountNumbers[] = {
    {"068", "68", "Sales Income", 68, 0},
    {"68", "68", "Sales Income", 68, 0},
    {"007", "7", "Electricity", 7, 0},
    {"7", "7", "Electricity", 7, 0},
    {"0", "0", "", 0, 0},
    {"00", "0", "", 0, 0},
    {"090", "90", kTypedIncomeName, kTypedIncomeAccount, 0},
    {"107", "107", "", 0, 0},   // a chart row no entry takes
    {"1000", "100", "", 0, 1},  // a fourth digit is refused
};

// Types the row's keys one at a time into field, which has the focus. After every key the field
// shows the number typed so far without its leading zeros (a zero never stands for a digit: "06"
// never shows), or keeps its text with a beep where that number has four digits; the name label
// shows that number's name in the document at once.
inline void typeAccountKeys(pf::TextField& field, const pf::Label& name, const TypedAccountNumber& row) {
  std::string typed;
  std::string shown;
  for (const char key : std::string(row.keys)) {
    typed += key;
    const std::string number = std::to_string(std::stoll(typed));
    if (number.size() <= 3) shown = number;
    SCOPED_TRACE("after \"" + typed + "\"");
    pf::test::typeText(field, std::string(1, key));
    EXPECT_EQ(field.text(), shown);
    const std::int32_t n = std::stoi(shown);
    EXPECT_EQ(name.text(), LQM::isaccount(n) ? LQM::domydef(LQM::mydf.acctnames(n).Get()) : "");
  }
  EXPECT_EQ(field.text(), row.shown);
  EXPECT_EQ(name.text(), row.name);
}

}  // namespace lqtest
