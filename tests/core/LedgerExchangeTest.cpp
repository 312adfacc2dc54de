#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/MacRoman.h"
#include "tests/core/LedgerFixture.h"

namespace {

class Exchange : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    LQM::mydf.acctnames(68).Set("Sales");
    LQM::mydf.acctnames(3).Set("");  // an expense account the document leaves unnamed
  }
  static std::string line(const std::string& day, const std::string& comment, const std::string& payment,
                          const std::string& account, const std::string& amount, const std::string& tax1 = "0.00",
                          const std::string& tax2 = "0.00") {
    return day + "\t" + comment + "\t" + payment + "\t" + account + "\tname\t" + amount + "\t" + tax1 + "\t" + tax2;
  }
};

TEST_F(Exchange, MoneyFieldsReadWhole) {
  const struct {
    const char* text;
    bool ok;
    std::int64_t cents;
  } cases[] = {
      {"1,234.56", true, 123456},
      {"-1,234.56", true, 123456 * -1},
      {"0.00", true, 0},
      {"-0.05", true, -5},
      {"", true, 0},
      {"12", true, 1200},
      {"12.5", true, 1250},
      {"12.", true, 1200},
      {".5", true, 50},
      {"999,999.99", true, 99999999},
      {"1,000,000.00", true, 100000000},
      {"1234567.89", true, 123456789},
      {"1,23.00", false, 0},
      {"12,34", false, 0},
      {",123", false, 0},
      {"1.234", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"$5", false, 0},
      {"(5)", false, 0},
      {"1.250,00", false, 0},
      {"1.2.3", false, 0},
      {"+5", false, 0},
      {"5-", false, 0},
      {" 12 ", true, 1200},
      {"abc", false, 0},
      {"1e5", false, 0},
      {"--5", false, 0},
      {"1,234,56", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t cents = -1;
    EXPECT_EQ(LQM::readmoneyfield(c.text, cents), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(cents, c.cents) << c.text;
    }
  }
}

TEST_F(Exchange, LinesAcceptedOrRefused) {
  LQM::period = 4;  // April 2010: 30 days
  const std::string c50(50, 'c'), c51(51, 'c');
  const struct {
    const char* what;
    std::string line;
    std::int32_t day, type, account, amount, tax1, tax2;
  } taken[] = {
      {"exported form", line("05", "Paper", "Visa", "042", "1,234.56", "-0.05", "1.00"), 5, 1, 42, 123456, -5, 100},
      {"day past the month's end", line("31", "x", "y", "042", "1"), 30, 1, 42, 100, 0, 0},
      {"income account", line("1", "x", "y", "068", "-999,999.99"), 1, 2, 68, -99999999, 0, 0},
      {"upper bound", line("1", "x", "y", "1", "999999.99"), 1, 1, 1, 99999999, 0, 0},
      {"50-character comment", line("1", c50, "1234567890", "42", ""), 1, 1, 42, 0, 0, 0},
      {"CRLF ending", line("2", "x", "y", "42", "1.00", "0.00", "2.00") + "\r\n", 2, 1, 42, 100, 0, 200},
      {"missing tax fields", "3\tx\ty\t42\tname\t5.00", 3, 1, 42, 500, 0, 0},
      {"blanks around day and account", line(" 7 ", "x", "y", " 42 ", "1"), 7, 1, 42, 100, 0, 0},
  };
  const std::string notADay = "\" is not a day of a month", notAnAccount = " is not an expense or income account";
  const struct {
    const char* what;
    std::string line, why;
  } refused[] = {
      {"day 0", line("0", "x", "y", "42", "1"), "the day \"0" + notADay},
      {"day 32", line("32", "x", "y", "42", "1"), "the day \"32" + notADay},
      {"day that wraps when narrowed", line("4294967301", "x", "y", "42", "1"), "the day \"4294967301" + notADay},
      {"fractional day", line("5.5", "x", "y", "42", "1"), "the day \"5.5" + notADay},
      {"day not a number", line("x5", "x", "y", "42", "1"), "the day \"x5" + notADay},
      {"day with a point", line("5.0", "x", "y", "42", "1"), "the day \"5.0" + notADay},
      {"day with a sign", line("+5", "x", "y", "42", "1"), "the day \"+5" + notADay},
      {"account below zero", line("1", "x", "y", "-42", "1"), "the account \"-42\"" + notAnAccount},
      {"account grouped", line("1", "x", "y", "0,042", "1"), "the account \"0,042\"" + notAnAccount},
      {"51-character comment", line("1", c51, "y", "42", "1"), "its comment is longer than 50 characters"},
      {"11-character payment", line("1", "x", "12345678901", "42", "1"),
       "its payment type is longer than 10 characters"},
      {"subtotal row", line("1", "x", "y", "051", "1"), "account 051" + notAnAccount},
      {"account 0", line("1", "x", "y", "000", "1"), "the account \"000\"" + notAnAccount},
      {"account that wraps when narrowed", line("1", "x", "y", "4294967338", "1"),
       "the account \"4294967338\"" + notAnAccount},
      {"unnamed account", line("1", "x", "y", "003", "1"), "account 003 has no name in this document"},
      {"account with letters", line("1", "x", "y", "042-E", "1"), "the account \"042-E\"" + notAnAccount},
      {"1,000,000.00 by its value", line("1", "x", "y", "42", "1,000,000.00"),
       "its amount \"1,000,000.00\" is beyond 999,999.99"},
      {"13 characters", line("1", "x", "y", "42", "0000000001.00"),
       "its amount \"0000000001.00\" is longer than 12 characters"},
      {"tax that does not read", line("1", "x", "y", "42", "1", "abc"), "its tax 1 \"abc\" is not one amount"},
      {"tax 2 out of range", line("1", "x", "y", "42", "1", "0", "-1,000,000.00"),
       "its tax 2 \"-1,000,000.00\" is longer than 12 characters"},
      {"empty line", "", "the day \"" + notADay},
      // The record's text would stop at the NUL and lose the rest of the comment without a word.
      {"NUL in the comment", line("1", std::string("Paper\0 and ink", 14), "y", "42", "1"),
       "it holds a NUL character, which no exported line holds"},
  };
  for (const auto& c : taken) {
    LQM::clearonemonthstuff(LQM::mydf, 4);
    LQM::numentries = 0;
    EXPECT_TRUE(LQM::handleimportedline(c.line)) << c.what;
    EXPECT_EQ(LQM::numentries, 1) << c.what;
    auto e = at(0);
    EXPECT_EQ(e.theday(), c.day) << c.what;
    EXPECT_EQ(e.thetype(), c.type) << c.what;
    EXPECT_EQ(e.theaccount(), c.account) << c.what;
    EXPECT_EQ(e.theamount(), c.amount) << c.what;
    EXPECT_EQ(e.thetax1(), c.tax1) << c.what;
    EXPECT_EQ(e.thetax2(), c.tax2) << c.what;
    EXPECT_EQ(e.checkmarkflag(), 0) << c.what;
  }
  EXPECT_EQ(host.beeps, 0);
  for (const auto& c : refused) {
    LQM::clearonemonthstuff(LQM::mydf, 4);
    LQM::numentries = 0;
    const int beeps = host.beeps;
    const LQM::LineImport r = LQM::importline(c.line);
    EXPECT_FALSE(r.taken) << c.what;
    EXPECT_EQ(r.why, c.why) << c.what;
    EXPECT_EQ(LQM::numentries, 0) << c.what;
    EXPECT_EQ(host.beeps - beeps, 1) << c.what;
    EXPECT_EQ(at(0).thetype(), 0) << c.what;
  }
}

TEST_F(Exchange, TextsAreStoredAsTheRecordHoldsThem) {
  LQM::period = 2;  // February 2010
  // "é" is one MacRoman byte; a character MacRoman lacks is stored as "?".
  const std::string e49 = std::string(49, 'e') + "\xC3\xA9";
  ASSERT_TRUE(LQM::handleimportedline(line("30", e49, "caf\xC3\xA9\xD0\xB6", "42", "1")));
  EXPECT_EQ(at(0).theday(), 28);
  EXPECT_EQ(at(0).thecomment().Get(), e49);
  EXPECT_EQ(at(0).thecomment().GetBytes().size(), 50u);
  EXPECT_EQ(at(0).checknum().Get(), "caf\xC3\xA9?");
  EXPECT_FALSE(LQM::handleimportedline(line("1", e49 + "\xC3\xA9", "y", "42", "1")));  // 51 stored bytes

  LQM::mydf.fiscalyear() = 2012;  // a leap year
  ASSERT_TRUE(LQM::handleimportedline(line("30", "x", "y", "42", "1")));
  EXPECT_EQ(at(1).theday(), 29);
}

TEST_F(Exchange, AFullPeriodRefusesWithoutABeep) {
  for (int r = 0; r < 999; ++r) add({1, "filler", "", 42, 1});
  ASSERT_EQ(LQM::numentries, 999);
  EXPECT_TRUE(LQM::handleimportedline(line("1", "x", "y", "42", "1")));
  EXPECT_FALSE(LQM::handleimportedline(line("1", "x", "y", "42", "1")));
  EXPECT_EQ(LQM::numentries, 1000);
  EXPECT_EQ(host.beeps, 0);
}

TEST_F(Exchange, ExportThenImportRoundTripsAMonth) {
  LQM::mydf.showgrossflag() = 1;  // the exchange line stays net all the same
  add({31, "Office supplies, tab\there", "Visa", 42, 123456, 6173, -5, 1});
  add({15, "Caf\xC3\xA9 cr\xC3\xA8me", "", 68, -100000, 0, 0});
  add({1, "", "Cash", 42, 0, 99999999, -99999999});
  const std::string text = LQM::exportmonthlylisttext();
  EXPECT_EQ(text.substr(0, 4), "706\n");
  EXPECT_EQ(lq::splitLines(text).size(), 4u);

  const std::int32_t source = LQM::period;
  LQM::period = 7;  // July: 31 days, like April's entries need
  LQM::numentries = 0;
  ASSERT_EQ(LQM::importmonthlylisttext(text), 3);
  for (int r = 0; r < 3; ++r) {
    ONEENTRY want(at(r, source));
    want.checkmarkflag() = 0;                                        // check marks come back clear
    if (r == 0) want.thecomment().Set("Office supplies, tab here");  // one line holds no tab
    EXPECT_EQ(std::string(at(r, 7).bytesView()), std::string(want.bytesView())) << r;
  }
  // Saved once, list rebuilt at its last row, the count reported.
  EXPECT_EQ(written().size(), lq::record::bdf::kSize);
  EXPECT_EQ(listrefreshes, std::vector<std::int32_t>{2});
  EXPECT_EQ(host.messages,
            std::vector<std::string>{
                "3 lines from the chosen file have been imported into the current month: lines 2 to 4 of the file."});
}

// The exchange line carries the day, comment, payment type, account (and with it the kind), amount
// and both taxes; an exported month imported into an empty one gives each of those back exactly:
// every byte a record's text can hold except a tab or line break, empty texts, blanks around a
// text, the longest texts, the ends of the month and of the money range. Check marks come back
// clear, and a text of one blank, which the line cannot tell from an empty one, comes back empty.
TEST_F(Exchange, EveryFieldTheExchangeCarriesComesBackExactly) {
  LQM::period = 7;  // July: 31 days
  LQM::numentries = 0;
  std::string bytes;  // every byte value but zero, tab and the line breaks
  for (int b = 1; b < 256; ++b)
    if (b != '\t' && b != '\n' && b != '\r') bytes += static_cast<char>(b);
  int day = 1;
  for (std::size_t at = 0; at < bytes.size(); at += 60) {
    const int row = add({day, "", "", day % 2 ? 42 : 68, -day * 1234567, day, -day, 1});
    LedgerTest::at(row).thecomment().SetBytes(bytes.substr(at, 50));
    LedgerTest::at(row).checknum().SetBytes(bytes.substr(std::min(at + 50, bytes.size()), 10));
    day += 6;
  }
  add({31, " ", " ", 81, 99999999, -99999999, 99999999});
  add({1, "  blanks around  ", " x ", 42, -99999999, 0, -1});
  add({30, std::string(50, 'w'), "1234567890", 68, 0, 1, 0});
  add({2, "", "", 42, 1, 0, 0});
  const std::int32_t n = LQM::numentries;
  const std::string text = LQM::exportmonthlylisttext();

  LQM::period = 10;  // October: 31 days
  LQM::numentries = 0;
  ASSERT_EQ(LQM::importmonthlylisttext(text), n);
  for (int r = 0; r < n; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    ONEENTRY want(at(r, 7));
    want.checkmarkflag() = 0;
    if (want.thecomment().Get() == " ") want.thecomment().Set("");
    if (want.checknum().Get() == " ") want.checknum().Set("");
    EXPECT_EQ(std::string(at(r, 10).bytesView()), std::string(want.bytesView()));
  }
  EXPECT_EQ(LQM::exportmonthlylisttext(), text);
}

// An empty comment or payment type is written as one blank, as every exchange file has had it but
// those of one earlier version, which left the field empty. Either file imports with empty texts,
// and exports again in the blank form.
TEST_F(Exchange, EmptyTextsTravelAsOneBlankAndComeBackEmpty) {
  LQM::period = 7;
  LQM::numentries = 0;
  add({5, "", "", 42, 120000});
  add({6, "", "Cash", 68, 2500, 125});
  add({7, "Paper", "", 42, 1999});
  const std::string blanks =
      "706\n"
      "05\t \t \t042\tRent\t1,200.00\t0.00\t0.00\n"
      "06\t \tCash\t068\tSales\t25.00\t1.25\t0.00\n"
      "07\tPaper\t \t042\tRent\t19.99\t0.00\t0.00\n";
  EXPECT_EQ(LQM::exportmonthlylisttext(), blanks);

  const std::string emptyfields =
      "706\n"
      "05\t\t\t042\tRent\t1,200.00\t0.00\t0.00\n"
      "06\t\tCash\t068\tSales\t25.00\t1.25\t0.00\n"
      "07\tPaper\t\t042\tRent\t19.99\t0.00\t0.00\n";
  int into = 8;
  for (const std::string& file : {blanks, emptyfields}) {
    SCOPED_TRACE(file == blanks ? "one blank" : "empty fields");
    LQM::period = into++;
    LQM::numentries = 0;
    ASSERT_EQ(LQM::importmonthlylisttext(file), 3);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(std::string(at(r).bytesView()), std::string(at(r, 7).bytesView())) << r;
    }
    EXPECT_EQ(LQM::exportmonthlylisttext(), blanks);
  }
}

TEST_F(Exchange, ImportLoopStopsAtTheFirstEmptyOrRefusedLine) {
  const std::string good = line("05", "x", "y", "042", "1.00");
  const std::string bad = line("05", "x", "y", "051", "1.00");
  const std::string taken = " lines from the chosen file have been imported into the current month";
  const std::string one = "1 line from the chosen file has been imported into the current month";
  const std::string none = "No lines from the chosen file have been imported into the current month";
  // The line that stopped the import, by its number in the file: the 706 mark is line 1.
  auto stopped = [](int line, const std::string& why) {
    return " Line " + std::to_string(line) + " of the file could not be imported because " + why +
           ", so it and the lines after it were not imported.";
  };
  const std::string subtotal = "account 051 is not an expense or income account";
  // Said of the lines taken before the one that stopped the import: not to be imported twice.
  auto inTheMonth = [](const std::string& lines, int stop) {
    return " " + lines + " in the month now: import only the lines from line " + std::to_string(stop) +
           " on, or they are added twice.";
  };
  const struct {
    const char* what;
    std::string file;
    int taken, beeps;
    std::string message;  // empty: none
  } cases[] = {
      {"mark only", "706\n", 0, 0, ""},
      {"mark with CRLF and blanks", " 706\r\n" + good + "\r\n" + good + "\r\n", 2, 0,
       "2" + taken + ": lines 2 to 3 of the file."},
      {"empty line ends it", "706\n" + good + "\n\n" + good + "\n", 1, 0, one + ": line 2 of the file."},
      // A byte-order mark before the mark is no part of it.
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "706\n" +
           good + "\n",
       1, 0, one + ": line 2 of the file."},
      // The first entry line refused says so, as a later one does.
      {"second line refused", "706\n" + bad + "\n" + good + "\n", 0, 1, none + "." + stopped(2, subtotal)},
      {"refused after two", "706\n" + good + "\n" + good + "\n" + bad + "\n" + good, 2, 1,
       "2" + taken + ": lines 2 to 3 of the file." + stopped(4, subtotal) + inTheMonth("Lines 2 to 3 are", 4)},
      {"refused last line, CRLF", "706\r\n" + good + "\r\n" + bad + "\r\n", 1, 1,
       one + ": line 2 of the file." + stopped(3, subtotal) + inTheMonth("Line 2 is", 3)},
      // What follows an eighth tab is not read, but no export writes a line of kilobytes.
      {"a line far longer than an export's", "706\n" + good + "\n" + good + "\t" + std::string(5000, 'z') + "\n" + good,
       1, 1,
       one + ": line 2 of the file." +
           stopped(3, "it is longer than 4,096 bytes, the longest line a monthly list may hold") +
           inTheMonth("Line 2 is", 3)},
      {"no mark", "705\n" + good, 0, 1, std::string(LQM::kImportFormatError)},
      {"no number", "LeafQuill\n" + good, 0, 1, std::string(LQM::kImportFormatError)},
      {"empty file", "", 0, 1, std::string(LQM::kImportFormatError)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LQM::clearonemonthstuff(LQM::mydf, 4);
    LQM::numentries = 0;
    std::filesystem::remove(LQM::thedocfolderitem);
    host.beeps = 0;
    host.messages.clear();
    EXPECT_EQ(LQM::importmonthlylisttext(c.file), c.taken);
    EXPECT_EQ(LQM::numentries, c.taken);
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_EQ(written().empty(), c.taken == 0);
    EXPECT_EQ(host.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// A month exported from books that name account 055, imported into books that do not: the lines
// before the one that stops the import go in and are saved, and the message says why it stopped
// and which lines went in, so that the user imports only the rest once the account has its name.
TEST_F(Exchange, AnImportIntoBooksMissingAnAccountNameSaysWhyAndWhatWentIn) {
  LQM::mydf.acctnames(55).Set("Phone");
  for (int r = 0; r < 6; ++r) add({r + 1, "Paper " + std::to_string(r), "Visa", 42, 100 * (r + 1)});
  add({8, "Calls", "Visa", 55, 4200});
  add({9, "More paper", "Visa", 42, 300});
  const std::string file = LQM::exportmonthlylisttext();
  LQM::clearonemonthstuff(LQM::mydf, LQM::period);
  LQM::numentries = 0;
  LQM::mydf.acctnames(55).Set("");
  EXPECT_EQ(LQM::importmonthlylisttext(file), 6);
  EXPECT_EQ(LQM::numentries, 6);
  EXPECT_EQ(LQM::numentriesinperiod(LQM::period), 6) << "the six lines are saved";
  EXPECT_FALSE(written().empty());
  EXPECT_EQ(host.messages,
            std::vector<std::string>{
                "6 lines from the chosen file have been imported into the current month: lines 2 to 7 of the file. "
                "Line 8 of the file could not be imported because account 055 has no name in this document, so it "
                "and the lines after it were not imported. Lines 2 to 7 are in the month now: import only the lines "
                "from line 8 on, or they are added twice."});
}

TEST_F(Exchange, ImportReadsMacRomanFilesAndFillsAPeriodTo1000) {
  for (int r = 0; r < 998; ++r) add({1, "filler", "", 42, 1});
  std::string file = "706\n";
  for (int k = 0; k < 5; ++k) file += lq::toMacRoman(line("01", "Caf\xC3\xA9", "", "042", "1.00")) + "\n";
  ASSERT_FALSE(lq::isValidUtf8(file));
  EXPECT_EQ(LQM::importmonthlylisttext(file), 2);
  EXPECT_EQ(LQM::numentries, 1000);
  EXPECT_EQ(at(999).thecomment().Get(), "Caf\xC3\xA9");
  EXPECT_EQ(host.beeps, 0);
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"2 lines from the chosen file have been imported into the current month: lines "
                                     "2 to 3 of the file. Line 4 of the file could not be imported, so it and the "
                                     "lines after it were not imported. The current month now holds 1000 entries, "
                                     "as many as a month can hold. Lines 2 to 3 are in the month now: import only "
                                     "the lines from line 4 on, or they are added twice."});
}

TEST_F(Exchange, ExportAndImportCommands) {
  add({5, "Paper", "Visa", 42, 500});
  LQM::mydf.fiscalyear() = 2009;
  LQM::period = 3;
  LQM::numentries = 0;
  add({5, "Paper", "Visa", 42, 500});
  const std::string target = path("out.txt");
  host.chooserAnswers = {target};
  LQM::exportmonthlylist();
  ASSERT_EQ(host.choosers.size(), 1u);
  EXPECT_EQ(host.choosers[0].suggestedName, "LQ-Export-March-2009.txt");
  EXPECT_EQ(host.choosers[0].title, "Save the exported monthly list as...");
  EXPECT_EQ(readFile(target), "706\n05\tPaper\tVisa\t042\tRent\t5.00\t0.00\t0.00\n");

  // The document's own file name, in any folder, is refused; a cancel does nothing.
  host.chooserAnswers = {path("sub/Books.LQ8"), std::nullopt};
  LQM::exportmonthlylist();
  LQM::exportmonthlylist();
  EXPECT_EQ(host.beeps, 1);
  EXPECT_FALSE(lq::fileExists(path("sub/Books.LQ8")));

  host.chooserAnswers = {target};
  LQM::importmonthlylist();
  EXPECT_EQ(LQM::numentries, 2);
  EXPECT_EQ(host.choosers.back().title, "Select a previously-exported file to import...");

  // No document, or a missing file: a beep.
  host.chooserAnswers = {path("missing.txt")};
  LQM::importmonthlylist();
  LQM::docflag = 0;
  LQM::importmonthlylist();
  EXPECT_EQ(host.beeps, 3);
  EXPECT_EQ(LQM::numentries, 2);
}

// Import reads the chosen file a line at a time, and takes it as it takes the same bytes handed to it
// whole: a file of MacRoman lines is read as MacRoman, and a file as large as Import reads imports up
// to its first empty line. One byte larger, or as large as a stranger's file of 64 MB of empty lines,
// it is refused at once, with a beep and a message naming it and its size, and nothing is imported.
TEST_F(Exchange, ImportReadsTheChosenFileByLinesAndRefusesAFileNoMonthCouldNeed) {
  const std::string good = line("05", "Caf\xC3\xA9", "y", "042", "1.00");
  const std::string file = path("import.txt"), one = "1 line from the chosen file has been imported";
  // The good line, an empty one that ends the import, then what fills the file to the size given.
  auto filledTo = [&](std::uint64_t size) {
    std::string s = "706\r\n" + good + "\r\n\r\n";
    s.resize(size, 'z');
    return s;
  };
  const std::uint64_t largest = LQM::kLargestImportFile;
  const struct {
    const char* what;
    std::function<void()> make;
    int taken, beeps;
    std::string message;
  } cases[] = {
      {"MacRoman", [&] { writeFile(file, "706\n" + lq::toMacRoman(good) + "\n"); }, 1, 0,
       one + " into the current month: line 2 of the file."},
      {"as large as Import reads", [&] { writeFile(file, filledTo(largest)); }, 1, 0,
       one + " into the current month: line 2 of the file."},
      {"one byte larger", [&] { writeFile(file, filledTo(largest + 1)); }, 0, 1,
       "The file \"" + file +
           "\" is too large to be a monthly list exported by LeafQuill Pro: a monthly list may be at most 1,048,576 "
           "bytes (1 MB), and this file holds 1,048,577 bytes. Nothing was imported."},
      {"64 MB of empty lines",
       [&] {
         writeFile(file, "706\n");
         std::filesystem::resize_file(file, std::uint64_t{64} << 20);
       },
       0, 1, LQM::importtoolargemessage(file, std::uint64_t{64} << 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LQM::clearonemonthstuff(LQM::mydf, LQM::period);
    LQM::numentries = 0;
    host.beeps = 0;
    host.messages.clear();
    c.make();
    host.chooserAnswers = {file};
    LQM::importmonthlylist();
    EXPECT_EQ(LQM::numentries, c.taken);
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
    if (c.taken) {
      EXPECT_EQ(at(0).thecomment().Get(), "Caf\xC3\xA9");
    }
  }
}

// What is chosen to import but is no file is not read (a pipe would hold the program up): a beep,
// at once, and a message naming what it is, through a link too. (The alarm ends a read that would
// wait for ever.)
TEST_F(Exchange, WhatIsNoFileChosenForImportIsNamed) {
  const std::string fifo = path("pipe.txt"), zero = path("zero.txt"), folder = path("folder.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  std::filesystem::create_directory(folder);
  const struct {
    std::string file, is;
  } cases[] = {
      {fifo, "a named pipe (FIFO)"},
      {zero, "a device"},
      {folder, "a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    host.beeps = 0;
    host.messages.clear();
    host.chooserAnswers = {c.file};
    ::alarm(20);
    LQM::importmonthlylist();
    ::alarm(0);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.messages, std::vector<std::string>{"The file \"" + c.file + "\" cannot be imported: it is " + c.is +
                                                      ", not a file."});
    EXPECT_EQ(LQM::numentries, 0);
  }
}

}  // namespace
