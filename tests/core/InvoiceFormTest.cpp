// The invoice form against its template slots: every text in its own field and back, Save as
// Template with the last invoice number, Delete, the chooser, the "#" numbers, the Add total and
// the handy shortcuts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/EntryDialog.h"
#include "core/InvoiceForm.h"
#include "core/LQMDocument.h"
#include "core/MacRoman.h"
#include "tests/core/CommaLocale.h"
#include "tests/core/DocumentFixture.h"
#include "tests/core/LocaleSeparators.h"

namespace {

// A form with a different text in every field, each as wide as its field.
LQM::InvoiceForm fullform(const std::string& tag) {
  LQM::InvoiceForm f;
  // Starts over from the tag, so default captions are replaced as well, then pads with letters
  // chosen by position: tag "T" at width 15 gives "Tbcdefghijklmno".
  auto fill = [&tag](std::string& s, std::size_t width) {
    s = tag;
    while (s.size() < width) s += static_cast<char>('a' + s.size() % 26);
  };
  fill(f.date, 23);
  fill(f.invoicenumber, 15);
  fill(f.customernumber, 15);
  for (auto& s : f.billto) fill(s, 39);
  for (auto& s : f.shipto) fill(s, 39);
  fill(f.salesperson, 15);
  fill(f.shippedvia, 15);
  fill(f.terms, 31);
  for (auto& s : f.lines) fill(s, 79);
  for (auto& s : f.amounts) fill(s, 15);
  fill(f.totalline, 79);
  fill(f.totalamount, 15);
  for (std::string* s : {&f.doctype, &f.datetitle, &f.invoicenumbertitle, &f.customernumbertitle, &f.billtotitle,
                         &f.shiptotitle, &f.salespersontitle, &f.shippedviatitle, &f.termstitle, &f.descriptiontitle})
    fill(*s, 31);
  // The accented letters take two bytes each in the form's UTF-8 but one in the document, so this
  // text goes from 13 bytes to 11 and must still come back equal.
  f.billto[1] = "Café Müller";  // MacRoman holds these
  return f;
}

// Fixture over the shared LQM::mydf. Clearing the invoice block after the base set-up gives each
// test empty template slots, which the checks on counts and on slot order depend on.
class InvoiceFormTest : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::clearinvoiceblock(df);
  }
  BigDataFork& df = LQM::mydf;
};

TEST_F(InvoiceFormTest, EveryTextGoesIntoItsOwnFieldWholeAndComesBack) {
  const LQM::InvoiceForm f = fullform("T");
  // Set before the store, so that a store which wiped or rewrote the whole slot instead of only
  // the form's fields would be noticed.
  df.invoices(7).inv_expansion2() = 99;
  LQM::storeinvoiceform(df, 7, f);
  EXPECT_EQ(LQM::invoiceform(df, 7), f);
  EXPECT_EQ(df.invoices(7).inv_expansion2(), 99);  // reserved bytes untouched
  // Spot checks of the layout.
  const std::string image = df.StringValue(true);
  const std::size_t slot = lq::record::bdf::kInvoicesArray + 7 * 3000;
  EXPECT_EQ(lqtest::textAt(image, slot + 31, 23), f.date);
  EXPECT_EQ(lqtest::textAt(image, slot + 442 + 79 * 12, 79), f.lines[12]);
  EXPECT_EQ(lqtest::textAt(image, slot + 1469 + 15 * 12, 15), f.amounts[12]);
  EXPECT_EQ(lqtest::textAt(image, slot + 2037, 31), f.descriptiontitle);
  EXPECT_EQ(lqtest::textAt(image, slot + 108, 39), "Caf\x8E M\x9Fller");
  // Valid slots are 0 to 49; the first index past either end throws.
  EXPECT_THROW(LQM::invoiceform(df, 50), lq::OutOfBoundsException);
  EXPECT_THROW(LQM::invoiceform(df, -1), lq::OutOfBoundsException);
}

TEST_F(InvoiceFormTest, TheEmptyTemplateHasTheDefaultCaptions) {
  // The last slot has never been saved to since the clearing, and it reads as the default form
  // rather than as blank captions.
  const LQM::InvoiceForm f = LQM::invoiceform(df, 49);
  EXPECT_EQ(f, LQM::emptyinvoiceform());
  EXPECT_EQ(f.totalline, "Amount Due:");
  EXPECT_EQ(f.doctype, "INVOICE");
  EXPECT_EQ(f.invoicenumbertitle, "Invoice#:");
  EXPECT_EQ(f.descriptiontitle, "Description:");
  EXPECT_EQ(f.date, "");
}

TEST_F(InvoiceFormTest, SaveMakesTheFormTemplateZeroAndRemembersAPlainInvoiceNumber) {
  df.lastinvoicenumber() = 5000;
  struct Case {
    const char* number;
    std::int32_t last;  // after the save
  };
  // The rows run in order and share one stored number, so a row that is not accepted expects the
  // value left by the row before it. Accepted is one optional sign, at least one digit, then an
  // optional point with further digits. The fraction is dropped towards zero: "1041.7" gives 1041
  // and "-0.9" gives 0. Blanks, grouping commas, exponents and values outside 32 bits leave the
  // number alone.
  const Case cases[] = {
      {"1041", 1041},
      {"1041.7", 1041},
      {"-12", -12},
      {"+7", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-0.9", 0},
      {"2147483648", 0},  // out of range: unchanged (0 from the row before)
      {"", 0},
      {" 12", 0},
      {"12a", 0},
      {"#12", 0},
      {"1.2.3", 0},
      {".5", 0},
      {"1e3", 0},
      {"1,041", 0},
      {"+-5", 0},
      {"-.5", 0},
      {"12 ", 0},
      {"12.", 12},
      {"5", 5},
      {"20090305143007", 5},  // the 14-digit date-and-time number never becomes the last number
      {"1234567890123", 5},   // 13 characters, beyond the range: unchanged
      {"3", 3},               // lower than before: stored all the same
  };
  df.lastinvoicenumber() = 0;
  // One save per row with no clearing in between, which also lets the template count be checked at
  // the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    LQM::InvoiceForm f = LQM::emptyinvoiceform();
    f.invoicenumber = c.number;
    LQM::saveinvoicetemplate(df, f);
    EXPECT_EQ(df.lastinvoicenumber(), c.last);
    // The template keeps the text as typed, even where it was not taken as the last number.
    EXPECT_EQ(LQM::invoiceform(df, 0).invoicenumber, c.number);
  }
  EXPECT_EQ(df.numinvoices(), static_cast<std::int32_t>(std::size(cases)));
  // A save goes in at the front and moves the older templates up by one, so the row before the
  // last is now in slot 1.
  EXPECT_EQ(LQM::invoiceform(df, 1).invoicenumber, "1234567890123");
}

TEST_F(InvoiceFormTest, TheFiftyFirstTemplateDropsTheOldestAndDeleteShowsTheNextOlder) {
  // One save more than there are slots. "Customer 0" falls off the end, and slot k then holds
  // customer 50 - k.
  for (int i = 0; i < 51; ++i) {
    LQM::InvoiceForm f = LQM::emptyinvoiceform();
    f.billto[0] = "Customer " + std::to_string(i);
    LQM::saveinvoicetemplate(df, f);
  }
  EXPECT_EQ(df.numinvoices(), 50);
  EXPECT_EQ(LQM::invoiceform(df, 0).billto[0], "Customer 50");
  EXPECT_EQ(LQM::invoiceform(df, 49).billto[0], "Customer 1");

  // The return value is the slot to show next. Deleting slot 1 removes "Customer 49", and
  // "Customer 48" moves into its place, so the index stays 1.
  EXPECT_EQ(LQM::deleteinvoicetemplate(df, 1), 1);
  EXPECT_EQ(df.numinvoices(), 49);
  EXPECT_EQ(LQM::invoiceform(df, 1).billto[0], "Customer 48");
  // Slot 48 is now the last one in use, so nothing older can move in and the result steps back to
  // 47. The vacated slot must read as the default form, with no remains of the old customer.
  EXPECT_EQ(LQM::deleteinvoicetemplate(df, 48), 47);
  EXPECT_EQ(LQM::invoiceform(df, 48), LQM::emptyinvoiceform());

  const auto rows = LQM::invoicechooserrows(df);
  // A heading row plus the 48 templates left, so row r stands for slot r - 1.
  ASSERT_EQ(rows.size(), 49u);
  EXPECT_EQ(rows[0], "Choose:");
  EXPECT_EQ(rows[1], "Customer 50");
  df.invoices(0).billto1().Set("");
  EXPECT_EQ(LQM::invoicechooserrows(df)[1], "(Empty BillTo Line#1 in Template)");
  // The count alone decides what is listed: the slots still hold customers here, yet only "(none)"
  // is shown.
  df.numinvoices() = 0;
  EXPECT_EQ(LQM::invoicechooserrows(df), std::vector<std::string>{"(none)"});
  df.numinvoices() = 1000;  // a damaged count lists the 50 slots
  EXPECT_EQ(LQM::invoicechooserrows(df).size(), 51u);
}

TEST(InvoiceNumber, TheHashButtonsNumbers) {
  EXPECT_EQ(LQM::nextinvoicenumber(0), "1");
  EXPECT_EQ(LQM::nextinvoicenumber(41), "42");
  EXPECT_EQ(LQM::nextinvoicenumber(-5), "-4");
  // The sum is formed in a wider type than 32 bits; otherwise the largest stored number would
  // overflow instead of giving 2147483648.
  EXPECT_EQ(LQM::nextinvoicenumber(2147483647), "2147483648");
  // Parts below ten are padded with a zero, which keeps the result at 14 digits.
  EXPECT_EQ(LQM::datetimeinvoicenumber({2010, 2, 1, 9, 5, 3}), "20100201090503");
  EXPECT_EQ(LQM::datetimeinvoicenumber({2009, 3, 5, 14, 30, 7}), "20090305143007");
}

using testlocale::kEnglish, testlocale::kFrench, testlocale::kGerman, testlocale::kSwiss;

// Shared by the two tests below, so that the same table runs under the ordinary process locale and
// under one with a decimal comma. The separators for reading and writing come from the host's
// locale, which is set to English here.
void expecttotals() {
  lqtest::FakeHost host;
  host.locale = kEnglish;
  using A = std::array<std::string, LQM::kInvoiceLines>;
  struct Case {
    const char* what;
    A amounts;
    // Zero-based index of the line that was turned down, or -1 when all lines were added. On a
    // refusal the total is empty, not a partial sum.
    std::int32_t refused;
    const char* total;
  };
  A mixed{};
  mixed[0] = "10";
  mixed[5] = "2.5";
  mixed[12] = "-0.75";
  // 1234.50 - 1000 + 0 + 2.35 = 236.85.
  A grouped{};
  grouped[0] = "1,234.50";
  grouped[1] = "-1,000";
  grouped[2] = "abc";  // not a number: 0, and no refusal
  grouped[3] = "2.35";
  // The largest accepted amount in all 13 lines: 13 * 999999.99 = 12999999.87. The limit applies
  // to a line, not to the total.
  A top;
  top.fill("999999.99");
  A bottom;
  bottom.fill("-999999.99");
  // 1000000 is refused at index 4. The later text that is no number plays no part.
  A toolarge{};
  toolarge[4] = "1000000";
  toolarge[7] = "junk-but-fine";
  A toosmall{};
  toosmall[0] = "-1000000.00";
  A grouptoolarge{};
  grouptoolarge[2] = "1,000,000";
  const Case cases[] = {
      {"all empty", A{}, -1, "0.00"},
      {"mixed", mixed, -1, "11.75"},
      {"grouping commas", grouped, -1, "236.85"},
      {"thirteen maxima", top, -1, "12999999.87"},
      {"thirteen minima", bottom, -1, "-12999999.87"},
      {"too large", toolarge, 4, ""},
      {"too small", toosmall, 0, ""},
      {"too large with commas", grouptoolarge, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LQM::InvoiceTotal t = LQM::addinvoiceamounts(c.amounts);
    EXPECT_EQ(t.refusedline, c.refused);
    EXPECT_EQ(t.total, c.total);
    if (c.refused >= 0) {
      // Messages count lines from 1 and quote the amount as typed, commas included.
      const std::string line = "The amount on line " + std::to_string(c.refused + 1);
      EXPECT_EQ(t.message, LQM::outofrangemessage(line, c.amounts[static_cast<std::size_t>(c.refused)]));
    }
  }
}

TEST(InvoiceTotal, AmountsWithAndWithoutGroupingCommas) { expecttotals(); }

TEST(InvoiceTotal, TheDecimalPointOfTheProcessLocaleChangesNothing) {
  testlocale::CommaDecimalPoint comma;
  // Without the comma locale this would only repeat the test before it, so it is reported as
  // skipped and not as passed.
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  expecttotals();
}

// Lines as people write them, under each locale: "=" and the total beside a line of 10, or the
// refusal of the line, named by what its message says is wrong. No line counts 0, or a thousand
// times or a thousandth of what it says, without a word; the total is written as the lines are.
struct WrittenLine {
  const char* text;
  // The first character is a marker: "=" is followed by the exact total, "!" by a fragment that
  // must occur somewhere in the refusal message.
  const char *english, *german, *french, *swiss;
};

// A single separator followed by three digits is refused where it could be either kind: "1.250"
// under German might be 1250 or 1.25. Minus signs and brackets around or after the number make it
// negative, so 10 - 5 = 5.00. Words without a number count as 0 and leave 10.00. Where a line
// shows its own separators the total copies them, so "(5.00)" gives "5.00" even under German.
const WrittenLine kWrittenLines[] = {
    {"$1,200.00", "=1,210.00", "!a second decimal separator", "!a second decimal separator",
     "!a decimal separator other than"},
    {"$1,200", "=1,210.00", "!could mean 1.200,00 or 1,20", "!could mean 1\u202F200,00 or 1,20",
     "!could mean 1\u2019200.00 or 1.20"},
    {"\u20AC12", "=22.00", "=22,00", "=22,00", "=22.00"},
    {"12 \u20AC", "=22.00", "=22,00", "=22,00", "=22.00"},
    {"12,50 \u20AC", "!groups thousands only", "=22,50", "=22,50", "!a decimal separator other than"},
    {"-$5", "=5.00", "=5,00", "=5,00", "=5.00"},
    {"(5.00)", "=5.00", "=5.00", "=5.00", "=5.00"},
    {"5-", "=5.00", "=5,00", "=5,00", "=5.00"},
    {"\u22125", "=5.00", "=5,00", "=5,00", "=5.00"},
    {"EUR 12", "=22.00", "=22,00", "=22,00", "=22.00"},
    {"12 USD", "=22.00", "=22,00", "=22,00", "=22.00"},
    {"1.250", "!more than the two decimals", "!could mean 1.250,00 or 1,25", "!could mean 1\u202F250,00 or 1,25",
     "!more than the two decimals"},
    {"1.250,00", "!groups thousands only", "=1.260,00", "=1.260,00", "!a decimal separator other than"},
    {"1 250,00", "!has a blank between its digits", "=1 260,00", "=1 260,00", "!has a blank between its digits"},
    {"1\u202F250,00", "!has a blank between its digits", "=1\u202F260,00", "=1\u202F260,00",
     "!has a blank between its digits"},
    {"1\u2019250.50", "!between its digits", "!between its digits", "!between its digits", "=1\u2019260.50"},
    {"1'250.50", "!between its digits", "!between its digits", "!between its digits", "=1'260.50"},
    {"12,50", "!groups thousands only", "=22,50", "=22,50", "!a decimal separator other than"},
    {"1,250.00", "=1,260.00", "!a second decimal separator", "!a second decimal separator",
     "!a decimal separator other than"},
    // An amount has no third decimal, so the point could only group, but a slip of one key is never
    // taken as a thousand times the amount.
    {"20.705", "!more than the two decimals", "!could only be 20.705,00 as an amount",
     "!could only be 20\u202F705,00 as an amount", "!more than the two decimals"},
    {"12 50", "!has a blank between its digits", "!groups thousands only", "!groups thousands only",
     "!has a blank between its digits"},
    {"Item 12", "!has \"Item\" before the number", "!has \"Item\" before the number", "!has \"Item\" before the number",
     "!has \"Item\" before the number"},
    {"Included", "=10.00", "=10,00", "=10,00", "=10.00"},
    {"N/C", "=10.00", "=10,00", "=10,00", "=10.00"},
    {"", "=10.00", "=10,00", "=10,00", "=10.00"},
};

TEST(InvoiceTotal, LinesAsPeopleWriteThemUnderEachLocale) {
  lqtest::FakeHost host;
  for (const WrittenLine& l : kWrittenLines) {
    const std::pair<const lq::NumberSeparators*, const char*> cells[] = {
        {&kEnglish, l.english}, {&kGerman, l.german}, {&kFrench, l.french}, {&kSwiss, l.swiss}};
    for (const auto& [seps, expected] : cells) {
      SCOPED_TRACE(std::string(l.text) + " under the locale grouping with " + seps->group);
      host.locale = *seps;
      std::array<std::string, LQM::kInvoiceLines> lines{};
      // The plain 10 makes a line that counted as nothing visible as a total of 10.00.
      lines[0] = "10";
      lines[2] = l.text;
      const LQM::InvoiceTotal t = LQM::addinvoiceamounts(lines);
      if (expected[0] == '=') {
        EXPECT_EQ(t.refusedline, -1) << t.message;
        EXPECT_EQ(t.total, expected + 1);
      } else {
        EXPECT_EQ(t.refusedline, 2);
        EXPECT_EQ(t.total, "");
        EXPECT_EQ(t.message.rfind("Error: The amount on line 3 \"" + std::string(l.text) + "\" ", 0), 0u) << t.message;
        EXPECT_NE(t.message.find(expected + 1), std::string::npos) << t.message;
        EXPECT_TRUE(t.message.ends_with(" Please fix.")) << t.message;
      }
    }
  }
}

// The total goes into a field of the document's Western European text: under a locale whose
// separators it cannot hold (Arabic), it is written with the point the lines are typed with there,
// never with a character stored as "?".
TEST(InvoiceTotal, TheTotalHoldsOnlyCharactersTheDocumentKeeps) {
  lqtest::FakeHost host;
  host.locale = lq::NumberSeparators{"\u066B", "\u066C", "\u062C.\u0645.", "EGP"};
  // The second pair has no separator to copy from its lines, and the total must still use the
  // point and not the locale's own decimal sign.
  const struct { const char *first, *second, *total; } cases[] = {{"12.50", "8.50", "21.00"}, {"12", "9", "21.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " + " + c.second);
    std::array<std::string, LQM::kInvoiceLines> lines{};
    lines[0] = c.first;
    lines[1] = c.second;
    const LQM::InvoiceTotal t = LQM::addinvoiceamounts(lines);
    EXPECT_EQ(t.refusedline, -1) << t.message;
    EXPECT_EQ(t.total, c.total);
    EXPECT_TRUE(lq::macRomanHolds(t.total));
  }
}

TEST(InvoiceTotal, ALineThatCouldMeanTwoAmountsIsNamedWithBothAndHowToWriteAmounts) {
  lqtest::FakeHost host;
  host.locale = kGerman;
  std::array<std::string, LQM::kInvoiceLines> lines{};
  lines[4] = "1.250";
  EXPECT_EQ(
      LQM::addinvoiceamounts(lines).message,
      "Error: The amount on line 5 \"1.250\" could mean 1.250,00 or 1,25. Write amounts like 1.234,56. Please fix.");
}

// Each line is read to the cent and counts as it shows, so the printed lines add up to the printed
// total: three lines of 10.005 are refused, not rounded up one by one to a total of 30.03.
TEST(InvoiceTotal, TheTotalIsTheExactSumOfTheLinesAsTheyShow) {
  lqtest::FakeHost host;
  host.locale = kEnglish;
  std::array<std::string, LQM::kInvoiceLines> lines{};
  // All three lines have a third decimal; the first of them, index 0, is the one named.
  lines[0] = lines[1] = lines[2] = "10.005";
  const LQM::InvoiceTotal refused = LQM::addinvoiceamounts(lines);
  EXPECT_EQ(refused.refusedline, 0);
  EXPECT_EQ(refused.total, "");
  lines[0] = lines[1] = lines[2] = "10.01";
  EXPECT_EQ(LQM::addinvoiceamounts(lines).total, "30.03");
  // Twelve times 0.10 plus 0.01 is 1.21 to the cent, although 0.10 has no exact binary form.
  lines.fill("0.10");
  lines[12] = "0.01";
  EXPECT_EQ(LQM::addinvoiceamounts(lines).total, "1.21");
  // Twelve times -999,999.99 is -11,999,999.88, and the added cent makes it .87. The total is
  // grouped because the lines are.
  lines.fill("-999,999.99");
  lines[0] = "0.01";
  EXPECT_EQ(LQM::addinvoiceamounts(lines).total, "-11,999,999.87");
  // Changing the locale halfway shows that it is looked up at each call and not kept from the
  // first one.
  host.locale = kGerman;
  lines.fill("");
  lines[0] = "1.250,00 \u20AC";
  lines[1] = "1.271,70 \u20AC";
  // 1250.00 + 1271.70 = 2521.70; the currency sign of the lines is not carried into the total.
  EXPECT_EQ(LQM::addinvoiceamounts(lines).total, "2.521,70");
}

TEST(HandyShortcuts, PresetsCopiesAndClears) {
  const auto rows = LQM::handyshortcutrows();
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "Click for Handy Shortcuts");
  EXPECT_EQ(rows[8], "Copy 'Bill To:' to 'Ship To:'");

  LQM::InvoiceForm f = fullform("H");
  const LQM::InvoiceForm before = f;
  // Row 0 is the heading of the list, so choosing it must leave the form alone.
  LQM::applyhandyshortcut(0, f);
  EXPECT_EQ(f, before);
  LQM::applyhandyshortcut(5, f);
  // Comparing the whole form shows that a preset changes these two captions and nothing else.
  LQM::InvoiceForm expected = before;
  expected.invoicenumbertitle = "Quote#:";
  expected.doctype = "QUOTE";
  EXPECT_EQ(f, expected);
  LQM::applyhandyshortcut(7, f);
  EXPECT_EQ(f.invoicenumbertitle, "Purch. Order#:");
  EXPECT_EQ(f.doctype, "PURCHASE ORDER");

  // The ship-to lines are still filled at this point, so the copy has to overwrite them with
  // blanks and not skip the empty bill-to lines.
  f.billto[2] = "";
  f.billto[3] = "";
  LQM::applyhandyshortcut(8, f);
  EXPECT_EQ(f.shipto, f.billto);
  EXPECT_EQ(f.shipto[3], "");

  LQM::applyhandyshortcut(9, f);
  // Starts without the default captions and takes them from the current form, because the presets
  // above have already changed two of them. The total's caption belongs to the captions, while the
  // total amount is data and gets cleared.
  LQM::InvoiceForm cleared = LQM::InvoiceForm{};
  for (auto [to, from] : {std::pair{&cleared.doctype, &f.doctype},
                          {&cleared.datetitle, &f.datetitle},
                          {&cleared.invoicenumbertitle, &f.invoicenumbertitle},
                          {&cleared.customernumbertitle, &f.customernumbertitle},
                          {&cleared.billtotitle, &f.billtotitle},
                          {&cleared.shiptotitle, &f.shiptotitle},
                          {&cleared.salespersontitle, &f.salespersontitle},
                          {&cleared.shippedviatitle, &f.shippedviatitle},
                          {&cleared.termstitle, &f.termstitle},
                          {&cleared.descriptiontitle, &f.descriptiontitle},
                          {&cleared.totalline, &f.totalline}})
    *to = *from;
  EXPECT_EQ(f, cleared);  // 41 data texts empty, the eleven captions kept
  // Measured against the form as it stood before the shortcuts, since the expected form took its
  // captions from f itself.
  EXPECT_EQ(f.datetitle, before.datetitle);

  // Back to the full form, so that the last shortcut has both captions and data to work on. It is
  // the reverse of the one before: captions return to their defaults, the total's caption among
  // them, and the data texts stay.
  f = before;
  LQM::applyhandyshortcut(10, f);
  LQM::InvoiceForm captions = LQM::emptyinvoiceform();
  for (auto [to, from] : {std::pair{&captions.date, &before.date},
                          {&captions.invoicenumber, &before.invoicenumber},
                          {&captions.customernumber, &before.customernumber},
                          {&captions.salesperson, &before.salesperson},
                          {&captions.shippedvia, &before.shippedvia},
                          {&captions.terms, &before.terms},
                          {&captions.totalamount, &before.totalamount}})
    *to = *from;
  captions.billto = before.billto;
  captions.shipto = before.shipto;
  captions.lines = before.lines;
  captions.amounts = before.amounts;
  EXPECT_EQ(f, captions);
}

}  // namespace
