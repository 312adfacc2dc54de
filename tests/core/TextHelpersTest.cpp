#include <gtest/gtest.h>

#include <string>

#include "core/Host.h"
#include "core/TextHelpers.h"
#include "tests/core/FakeHost.h"

namespace {

TEST(TextHelpers, CountColumns) {
  EXPECT_EQ(LQM::getfiss(1234, 8), "   1,234");
  EXPECT_EQ(LQM::getfiss(-1234567, 3), "-1,234,567");
}

TEST(TextHelpers, PaddingAndShrinkingCountCharactersNotBytes) {
  EXPECT_EQ(LQM::padwithspacesbefore("abcde", 3), "abcde");
  EXPECT_EQ(LQM::padwithspacesafter("", 4), "    ");
  EXPECT_EQ(LQM::padwithspacesafter("\u00e9t\u00e9", 5), "\u00e9t\u00e9  ");
  EXPECT_EQ(LQM::padwithspacesbefore("ab", 0), "ab");

  const std::string c23 = "abcdefghijklmnopqrstuvw";
  EXPECT_EQ(LQM::shrinkcommentto(c23, 23), c23);
  EXPECT_EQ(LQM::shrinkcommentto(c23 + "x", 23), "abcdefghijklmnopqrstu..");
  // A comment filled to 50 characters always shrinks to 23, blanks included.
  EXPECT_EQ(LQM::shrinkcommentto(LQM::padwithspacesafter("Rent", 50), 23), "Rent                 ..");
  // An accented character is one character and is never cut in half.
  const std::string accented = "\u00e9" + std::string(30, 'x');
  EXPECT_EQ(LQM::shrinkcommentto(accented, 23), "\u00e9" + std::string(20, 'x') + "..");
  // Characters of two, three and four bytes counted once wherever they fall in a long text.
  for (std::size_t lead = 0; lead < 20; ++lead)
    EXPECT_EQ(LQM::charcount(std::string(lead, 'a') + "\u00e9\u2122\U0001F600x\u00e9"), lead + 5) << lead;
}

TEST(TextHelpers, AllSpaces) {
  EXPECT_FALSE(LQM::isallspaces(""));
  EXPECT_TRUE(LQM::isallspaces("   "));
  EXPECT_FALSE(LQM::isallspaces(" a "));
}

TEST(TextHelpers, YesNoCancelIsTrueOnlyForYes) {
  lqtest::FakeHost h;
  h.questionAnswers = {lq::Host::Answer::Yes, lq::Host::Answer::No, lq::Host::Answer::Cancel};
  EXPECT_TRUE(LQM::yesnocancel("Delete?"));
  EXPECT_FALSE(LQM::yesnocancel("Delete?"));
  EXPECT_FALSE(LQM::yesnocancel("Delete?"));
  ASSERT_EQ(h.questions.size(), 3u);
  EXPECT_EQ(h.questions[0], "Delete?");
}

TEST(TextHelpers, TypedTextIsMadeStorable) {
  EXPECT_EQ(LQM::domyencoding("caf\u00e9"), "caf\u00e9");
  EXPECT_EQ(LQM::domyencoding("\u01415"), "?5");  // MacRoman has no L with stroke
  EXPECT_EQ(LQM::domydef("Bank Fees"), "Bank Fees");
}

}  // namespace
