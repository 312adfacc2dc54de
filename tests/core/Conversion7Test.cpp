// Converting a version-7 document, built here byte by byte from its file layout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "core/EntryDamage.h"
#include "core/FileTypes1.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/UiHooks.h"
#include "support/FailingFileSteps.h"

namespace {

using lqtest::DocumentTest;
using lqtest::i32At;
using lqtest::putI32;
using lqtest::putText;
using lqtest::textAt;

// Expected for each chosen file that can be opened but fails the version-7 checks: wrong version,
// wrong size, bad fiscal start or bad fiscal year. A file that is missing gives one beep and no
// message at all.
const char* const kReadError =
    "Error reading old LeafQuill Pro v7 document. Conversion halted. No files have been modified or created.";
const char* const kSuccess =
    "Conversion Successful. Your updated and newly named LeafQuill Pro v8 document is now ready for use.";

// Offsets such as 9 and 17 are not aligned for a double, so the value goes through the program's
// byte helpers rather than a cast pointer. The same bits come back, which is why the tests may
// compare doubles with EXPECT_EQ.
double f64At(const std::string& image, std::size_t offset) {
  return lq::getF64(reinterpret_cast<const std::uint8_t*>(image.data()) + offset);
}
void putF64(std::string& image, std::size_t offset, double v) {
  lq::setF64(reinterpret_cast<std::uint8_t*>(image.data()) + offset, v);
}

// A version-7 entry at slot k (counted from 0) of period p (counted from 1).
void putEntry7(std::string& img, int p, int k, int day, int type, const std::string& comment, const std::string& pay,
               int account, int amount, int tax1, int tax2) {
  // Entries are 93 bytes, 310 to a period. Period 5, slot 2 is index 4 * 310 + 2 = 1242, so it
  // starts at 13828 + 115506 = 129334. The last slot, period 12 slot 309, ends at 359788, exactly
  // where the invoice count begins.
  std::size_t at = 13828 + 93 * static_cast<std::size_t>((p - 1) * 310 + k);
  putI32(img, at + 0, day);
  putI32(img, at + 4, type);
  // putText writes no terminator: a shorter text ends at the zero bytes already in the image. The
  // text must fit its field, 50 bytes here and 10 for the next, or it runs into the field that
  // follows.
  putText(img, at + 8, comment);
  putText(img, at + 58, pay);
  putI32(img, at + 68, account);
  putI32(img, at + 72, amount);
  putI32(img, at + 76, tax1);
  putI32(img, at + 80, tax2);
  putI32(img, at + 84, 0x7777);  // reserved: not taken over
  img[at + 92] = 1;
}

// Builds a complete old file in which nearly every value differs from its neighbours, so a field
// read from the wrong place shows up. It also plants the awkward cases the tests rely on: a full
// period, a free slot between entries, an entry in the very last slot, and an entry on a computed
// row.
std::string version7Image() {
  // The size is part of the format: one byte fewer or one byte more is refused. Zero fill makes
  // every slot and text not set below read as empty.
  std::string img(500000, '\0');
  putI32(img, 0, 700);
  // Fiscal start counts months from 0, so 6 is July. With fiscal year 2010, period 1 is July 2009
  // and period 12 is June 2010.
  putI32(img, 4, 6);
  img[8] = 1;
  putF64(img, 9, 0.05);
  putF64(img, 17, 0.07);
  putText(img, 25, "GST");
  putText(img, 28, "PST");
  putF64(img, 31, 9.0);  // spare fields, not read
  putI32(img, 55, 2010);
  putText(img, 59, "Old Co");
  const char* lines[] = {"1 Main St", "Suite 2", "Springfield", "555-0100", "a@b.example", "b.example"};
  for (int i = 0; i < 6; ++i) putText(img, 106 + 47 * i, lines[i]);
  for (int r = 0; r < 103; ++r) putText(img, 388 + 21 * r, "Acct " + std::to_string(r));
  // 12 periods of 103 rows make 1236 totals. The value 99 matches none of the totals expected
  // after conversion, so a copied total would fail the check.
  for (int t = 0; t < 1236; ++t) putI32(img, 2551 + 4 * t, 99);  // old totals: rebuilt, not copied
  for (int r = 0; r < 103; ++r) putI32(img, 7495 + 4 * r, r * 100);
  for (int i = 0; i < 3; ++i) putText(img, 8319 + 50 * i, "comment " + std::to_string(i));
  putI32(img, 13319, 3);
  img[13323] = 1;
  for (int i = 0; i < 50; ++i) putText(img, 13324 + 10 * i, "P " + std::to_string(i));
  putI32(img, 13824, 50);
  putEntry7(img, 1, 0, 5, 2, "Sale", "Cash", 68, 10000, 500, 250);
  putEntry7(img, 1, 1, 9, 1, "Paper", "Chk#1", 16, 2500, 100, 0);
  // Fills all 310 slots of period 3, so a loop that stops one short loses e309. Days run from 1 to
  // 28 and so exist in whatever month the period falls on.
  for (int k = 0; k < 310; ++k) putEntry7(img, 3, k, 1 + k % 28, 1, "e" + std::to_string(k), "", 3, k, 0, 0);
  putEntry7(img, 5, 0, 1, 1, "first", "", 3, 100, 0, 0);  // a free slot between two entries
  putEntry7(img, 5, 2, 2, 1, "second", "", 3, 200, 0, 0);
  // The only entry of its period sits in the last old slot, so the conversion has to scan past 309
  // free ones to find it. Day 31 falls in June and is reported as damage when the new document is
  // read.
  putEntry7(img, 12, 309, 31, 2, "last", "Xfer", 81, 700, 0, 0);
  putEntry7(img, 2, 0, 1, 1, "posted to a subtotal", "", 51, 300, 0, 0);  // no postable account
  // Two invoices are counted, yet the file has room for 50 and the conversion takes over all the
  // slots.
  putI32(img, 359788, 2);
  std::size_t inv = 359792;  // invoice 0
  putText(img, inv + 16, "1001");
  putText(img, inv + 31, "June 3, 2010");
  putText(img, inv + 69, "Bob");
  putText(img, inv + 342, "Dock 4");
  putText(img, inv + 411, "Net 30");
  for (int i = 0; i < 10; ++i) {
    putText(img, inv + 442 + 79 * i, "L" + std::to_string(i));
    putText(img, inv + 1232 + 15 * i, std::to_string(i) + ".00");
  }
  putText(img, inv + 1382, "Total:");
  putText(img, inv + 1461, "45.00");
  putText(img, inv + 1476, "FACTURE");
  putText(img, inv + 1755, "Items:");
  putText(img, inv + 1786, "reserved");
  putText(img, 359792 + 1986 + 69, "Carol");  // invoice 1
  // The 50 invoice slots of 1986 bytes end here: 359792 + 99300 = 459092.
  putI32(img, 459092, 4);
  putI32(img, 459096, 18500);
  // 372 records of 29 bytes run from 459116 up to 469904, where the logo name starts.
  for (int r = 0; r < 372; ++r) putI32(img, 459116 + 29 * r, 12);  // old mileage: not read
  putText(img, 469904, "logo");
  putI32(img, 469936, 1001);
  return img;
}

// Gives each test a fresh old.LQ7 in its own folder. The base SetUp must come first because it
// resets the module state that the preferences are then loaded into. The UI hooks are global, so
// they are cleared both before and after a test to keep one test's hooks out of the next.
class Conversion : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::inittheprefs();
    lq::uiHooks() = {};
    writeFile(path("old.LQ7"), version7Image());
  }
  void TearDown() override {
    lq::uiHooks() = {};
    DocumentTest::TearDown();
  }
};

// Converts the standard image and checks the new file by absolute offset, so a mistake shared by
// the program's own reader and writer cannot hide. The expected offsets are those of the version-8
// layout and differ from the old ones almost everywhere after the first header fields.
TEST_F(Conversion, OldDocumentBecomesANewFileWithItsFieldsAndEntries) {
  // Answers are used in order: the first chooser picks the old file, the second names the new one.
  host.chooserAnswers = {path("old.LQ7"), path("new.LQ8")};
  LQM::convertRUD7DocToRUD8();
  EXPECT_EQ(host.messages, std::vector<std::string>{kSuccess});
  EXPECT_EQ(host.beeps, 1);  // the entry on a subtotal row, while its period's totals are rebuilt

  ASSERT_EQ(host.choosers.size(), 2u);
  EXPECT_FALSE(host.choosers[0].save);
  EXPECT_EQ(host.choosers[0].title, "Select the LeafQuill Pro v7 file to convert...");
  EXPECT_EQ(host.choosers[0].type.extensions, "LQ7");
  EXPECT_TRUE(host.choosers[1].save);
  EXPECT_EQ(host.choosers[1].title, "Save the newly converted LeafQuill Pro v8 document as...");
  EXPECT_EQ(host.choosers[1].prompt, "(Hint: Include a shortened company name, and the tax year in the filename.)");
  // The year in the suggested name is the fiscal year read from the old file, so that file has
  // been read before the save chooser appears.
  EXPECT_EQ(host.choosers[1].suggestedName, "YourCompany-Books-LQ8-2010.LQ8");
  EXPECT_EQ(host.choosers[1].type.extensions, "LQ8");

  // The conversion ends on the last period with its entry count; no document is open.
  EXPECT_EQ(LQM::period, 12);
  EXPECT_EQ(LQM::numentries, 1);
  EXPECT_EQ(LQM::docflag, 0);
  EXPECT_EQ(LQM::thedocfolderitem, path("new.LQ8"));

  const std::string f = readFile(path("new.LQ8"));
  ASSERT_EQ(f.size(), 1600000u);
  // The file on disk must be byte for byte what the in-memory document gives, so nothing is
  // changed in memory after the write.
  EXPECT_TRUE(f == LQM::mydf.StringValue(true));
  EXPECT_EQ(i32At(f, 0), 800);
  EXPECT_EQ(i32At(f, 4), 6);
  EXPECT_EQ(f[8], 1);
  EXPECT_EQ(f64At(f, 9), 0.05);
  EXPECT_EQ(f64At(f, 17), 0.07);
  EXPECT_EQ(textAt(f, 25, 3), "GST");
  EXPECT_EQ(textAt(f, 28, 3), "PST");
  EXPECT_EQ(f[31], 0);
  EXPECT_EQ(i32At(f, 33), 2010);
  EXPECT_EQ(textAt(f, 37, 47), "Old Co");
  EXPECT_EQ(textAt(f, 1218530, 47), "Old Co");
  EXPECT_EQ(textAt(f, 1218621, 47), "1 Main St");
  EXPECT_EQ(textAt(f, 1218856, 47), "b.example");

  // The new table has 108 rows against 103. Names of rows 0 to 101 come over, while row 102 gets a
  // new fixed name in place of "Acct 102".
  for (int r = 0; r <= 101; ++r) EXPECT_EQ(textAt(f, 84 + 21 * r, 21), "Acct " + std::to_string(r));
  EXPECT_EQ(textAt(f, 84 + 21 * 102, 21), "Mileage Cost (Bus.)");
  EXPECT_EQ(textAt(f, 84 + 21 * 107, 21), "ReservedForFutureUse");
  // Row 102 keeps its old number, 10200, although its name was replaced; the five added rows start
  // at 0.
  for (int r = 0; r <= 102; ++r) EXPECT_EQ(i32At(f, 7536 + 4 * r), r * 100);
  for (int r = 103; r <= 107; ++r) EXPECT_EQ(i32At(f, 7536 + 4 * r), 0);

  // Every period's totals rebuilt from its entries (row a of period p at 2352 + 4 * ((p-1)*108 + a)).
  struct Total {
    int p, row, cents;
  };
  // Each period has 108 totals of 4 bytes. Row 3 of period 5 is cell 4 * 108 + 3 = 435, at 2352 +
  // 1740 = 4092.
  auto total = [&f](int p, int row) { return i32At(f, 2352 + 4 * static_cast<std::size_t>((p - 1) * 108 + row)); };
  const int sum3 = 309 * 310 / 2;  // amounts 0 to 309 on account 3
  // In period 1 the type 2 entry of 10000 less the type 1 entry of 2500 leaves 7500 in row 94.
  // Taxes of the type 2 entry land in rows 96 and 99, those of the type 1 entry in 97 and 100.
  // Period 2 stays at zero because its entry names computed row 51. In period 12 the 700 on row 81
  // reaches rows 91 and 92 but leaves row 94 at zero.
  const std::vector<Total> totals = {
      {1, 68, 10000}, {1, 16, 2500}, {1, 96, 500},   {1, 99, 250},   {1, 97, 100},  {1, 100, 0},
      {1, 51, 2500},  {1, 65, 2500}, {1, 78, 10000}, {1, 92, 10000}, {1, 94, 7500}, {2, 51, 0},
      {2, 94, 0},     {3, 3, sum3},  {3, 51, sum3},  {3, 94, -sum3}, {4, 3, 0},     {5, 3, 300},
      {12, 81, 700},  {12, 91, 700}, {12, 92, 700},  {12, 94, 0},    {12, 105, 0},
  };
  for (const auto& t : totals) EXPECT_EQ(total(t.p, t.row), t.cents) << "period " << t.p << " row " << t.row;

  EXPECT_EQ(textAt(f, 7968 + 100 * 2 + 8, 50), "comment 2");
  EXPECT_EQ(i32At(f, 7968 + 100 * 2 + 68), 0);
  EXPECT_EQ(i32At(f, 17968), 3);
  EXPECT_EQ(f[17972], 1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(textAt(f, 17977 + 10 * i, 10), "P " + std::to_string(i));
  EXPECT_EQ(i32At(f, 18477), 50);

  // New entries take 100 bytes, 1000 to a period. Period 3, slot 309 is index 2309 and starts at
  // 18481 + 230900 = 249381.
  auto slot = [](int p, int k) { return std::size_t(18481) + 100 * static_cast<std::size_t>((p - 1) * 1000 + k); };
  EXPECT_EQ(i32At(f, slot(1, 0) + 0), 5);
  EXPECT_EQ(i32At(f, slot(1, 0) + 4), 2);
  EXPECT_EQ(textAt(f, slot(1, 0) + 8, 50), "Sale");
  EXPECT_EQ(textAt(f, slot(1, 0) + 58, 10), "Cash");
  EXPECT_EQ(i32At(f, slot(1, 0) + 68), 68);
  EXPECT_EQ(i32At(f, slot(1, 0) + 72), 10000);
  EXPECT_EQ(i32At(f, slot(1, 0) + 76), 500);
  EXPECT_EQ(i32At(f, slot(1, 0) + 80), 250);
  EXPECT_EQ(f[slot(1, 0) + 84], 0);         // check mark
  EXPECT_EQ(i32At(f, slot(1, 0) + 85), 0);  // reserved fields stay empty
  EXPECT_EQ(textAt(f, slot(1, 1) + 8, 50), "Paper");
  EXPECT_EQ(textAt(f, slot(3, 309) + 8, 50), "e309");
  // A type of 0 marks a free slot. Slot 310 is the first one after the full old period, so nothing
  // from period 4 may spill into it.
  EXPECT_EQ(i32At(f, slot(3, 310) + 4), 0);
  EXPECT_EQ(textAt(f, slot(5, 1) + 8, 50), "second");  // packed down past the free slot
  EXPECT_EQ(i32At(f, slot(5, 2) + 4), 0);
  EXPECT_EQ(textAt(f, slot(12, 0) + 8, 50), "last");  // packed down from slot 309
  EXPECT_EQ(i32At(f, slot(12, 0) + 68), 81);

  const std::size_t inv = 1218903;
  EXPECT_EQ(i32At(f, 1218481), 2);
  EXPECT_EQ(textAt(f, inv + 16, 15), "1001");
  EXPECT_EQ(textAt(f, inv + 31, 23), "June 3, 2010");
  EXPECT_EQ(textAt(f, inv + 69, 39), "Bob");
  EXPECT_EQ(textAt(f, inv + 342, 39), "Dock 4");
  EXPECT_EQ(textAt(f, inv + 411, 31), "Net 30");
  // The first ten lines keep their offsets within the invoice, but the new form has 13 lines: 442
  // + 13 * 79 = 1469, so the line totals and all that follows them move up.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(textAt(f, inv + 442 + 79 * i, 79), "L" + std::to_string(i));
    EXPECT_EQ(textAt(f, inv + 1469 + 15 * i, 15), std::to_string(i) + ".00");
  }
  for (int i = 10; i < 13; ++i) EXPECT_EQ(textAt(f, inv + 442 + 79 * i, 79), "");
  EXPECT_EQ(textAt(f, inv + 1664, 79), "Total:");
  EXPECT_EQ(textAt(f, inv + 1743, 15), "45.00");
  EXPECT_EQ(textAt(f, inv + 1758, 31), "FACTURE");
  EXPECT_EQ(textAt(f, inv + 1789, 31), "");  // the old form's own (empty) caption, not the default
  EXPECT_EQ(textAt(f, inv + 2037, 31), "Items:");
  // The old slot's last 200 bytes, which hold "reserved" in invoice 0, are not carried into the
  // new slot's spare area.
  EXPECT_EQ(textAt(f, inv + 2068, 932), "");
  EXPECT_EQ(textAt(f, inv + 3000 + 69, 39), "Carol");
  EXPECT_EQ(textAt(f, inv + 2 * 3000 + 1758, 31), "");  // every slot is taken over, used or not
  EXPECT_EQ(i32At(f, 1218489), 0xFFCC33);
  EXPECT_EQ(i32At(f, 1218577), 0xFFFFFF);
  EXPECT_EQ(textAt(f, 1218498, 32), "logo");
  EXPECT_EQ(i32At(f, 1218485), 1001);

  EXPECT_EQ(i32At(f, 1368903), 0);
  EXPECT_EQ(f[1368907 + 62], 1);
  EXPECT_EQ(i32At(f, 1418907), 4);
  EXPECT_EQ(i32At(f, 1418911), 18500);
  // The old mileage records all hold 12, so a zero here shows they were not carried over.
  EXPECT_EQ(i32At(f, 1418915), 0);
  EXPECT_EQ(i32At(f, 1419495), 0);
  EXPECT_EQ(i32At(f, 1453719), 0xCC6666);
  EXPECT_EQ(i32At(f, 1453783), 12);
}

// The old document's entry on a subtotal row comes over as it was, and the new document, opened,
// names it beside the entry on a day June lacks; the totals, rebuilt by the conversion, agree.
TEST_F(Conversion, TheConvertedDocumentNamesItsEntryOnASubtotalRowWhenOpened) {
  host.chooserAnswers = {path("old.LQ7"), path("new.LQ8")};
  LQM::convertRUD7DocToRUD8();
  ASSERT_EQ(host.messages, std::vector<std::string>{kSuccess});
  // The account is kept at 51 rather than moved to a postable row; only the totals leave the entry
  // out.
  EXPECT_EQ(LQM::mydf.stuff(LQM::getstuffindex(2, 0)).theaccount(), 51);

  LQM::DocumentDamage damage;
  // Reading the converted document back must succeed: damaged entries are reported beside it and
  // do not cause a refusal.
  ASSERT_EQ(LQM::readDocumentFile(LQM::mydf, &damage), LQM::ReadRefusal::None);
  ASSERT_EQ(damage.periods.size(), 2u);
  const std::string message = LQM::damagemessage(damage, LQM::mydf, path("new.LQ8"));
  // The newlines on both sides make the match a whole line, so no other entry of that month may be
  // listed with it. Slot 0 is shown as entry 1.
  EXPECT_NE(message.find("\nAugust 2009: entry 1\n"), std::string::npos) << message;
  EXPECT_NE(message.find("\nJune 2010: entry 1\n"), std::string::npos) << message;
  EXPECT_EQ(message.find("totals that disagree"), std::string::npos) << message;
}

// Every text the new document takes from the old file, each filled to its full width with its own
// text: a wrong offset, width or stride, or a field left out, shows as a field that differs.
TEST_F(Conversion, EveryTextFieldIsTakenWholeIntoItsNewOffset) {
  // One text to follow: its offset in the old file, its offset in the new one, and the width both
  // share. The name labels a failure and also singles out the second copy of the company name.
  struct Field {
    std::string name;
    std::size_t from, to, width;
  };
  std::vector<Field> fields = {
      {"thetax1name", 25, 25, 3},
      {"thetax2name", 28, 28, 3},
      {"compname", 59, 37, 47},
      {"compname on the invoice", 59, 1218530, 47},
      {"addressline1", 106, 1218621, 47},
      {"addressline2", 153, 1218668, 47},
      {"addressline3", 200, 1218715, 47},
      {"telephoneline", 247, 1218762, 47},
      {"emailline", 294, 1218809, 47},
      {"websiteline", 341, 1218856, 47},
      {"complogofilename", 469904, 1218498, 32},
      {"entry 1/0 thecomment", 13828 + 8, 18481 + 8, 50},
      {"entry 1/0 checknum", 13828 + 58, 18481 + 58, 10},
      {"entry 1/1 thecomment", 13828 + 93 + 8, 18481 + 100 + 8, 50},
  };
  // The first two rows pin the start and the stride, and the last one copied shows that the loop
  // runs to its end. The unsigned factor keeps the offsets from being a narrowing conversion,
  // which the braces would reject.
  for (int r : {0, 1, 101}) fields.push_back({"acctnames " + std::to_string(r), 388 + 21u * r, 84 + 21u * r, 21});
  for (int i : {0, 1, 99})
    fields.push_back({"oldcomments " + std::to_string(i), 8319 + 50u * i, 7968 + 100u * i + 8, 50});
  for (int i : {0, 1, 49})
    fields.push_back({"oldpaymenttypes " + std::to_string(i), 13324 + 10u * i, 17977 + 10u * i, 10});
  const std::vector<std::pair<std::string, std::size_t>> head = {
      {"invoicenumber", 16}, {"billto1", 69},  {"billto2", 108}, {"billto3", 147}, {"billto4", 186},
      {"shipto1", 225},      {"shipto2", 264}, {"shipto3", 303}, {"shipto4", 342}};
  // Kept in step with narrowWidth below by position; an entry added to one list needs its width in
  // the other.
  const std::vector<std::pair<std::string, std::size_t>> narrow = {
      {"invoicedate", 31}, {"customernumber", 54}, {"salesman", 381}, {"shippedvia", 396}, {"terms", 411}};
  const std::size_t narrowWidth[] = {23, 15, 15, 15, 31};
  // Invoice 49 is the last slot: it moves from 359792 + 97314 = 457106 to 1218903 + 147000 =
  // 1365903.
  for (int n : {0, 1, 49}) {
    const std::size_t from = 359792 + 1986u * n, to = 1218903 + 3000u * n;
    const std::string inv = "invoice " + std::to_string(n) + " ";
    for (const auto& [name, at] : head)
      fields.push_back({inv + name, from + at, to + at, name == "invoicenumber" ? 15u : 39u});
    for (std::size_t k = 0; k < narrow.size(); ++k)
      fields.push_back({inv + narrow[k].first, from + narrow[k].second, to + narrow[k].second, narrowWidth[k]});
    for (std::size_t j = 0; j < 10; ++j) {
      fields.push_back({inv + "line " + std::to_string(j), from + 442 + 79 * j, to + 442 + 79 * j, 79});
      fields.push_back({inv + "linetotals " + std::to_string(j), from + 1232 + 15 * j, to + 1469 + 15 * j, 15});
    }
    fields.push_back({inv + "totalline", from + 1382, to + 1664, 79});
    fields.push_back({inv + "totallinetotal", from + 1461, to + 1743, 15});
    for (std::size_t k = 0; k < 10; ++k)
      fields.push_back({inv + "caption " + std::to_string(k), from + 1476 + 31 * k, to + 1758 + 31 * k, 31});
  }

  // Field k's text: its number, then a letter of its own up to the field's width.
  auto textOf = [](std::size_t k, std::size_t width) {
    // The number in front keeps texts distinct even when the letter repeats after 26 fields. Field
    // 28 at width 10 becomes "28CCCCCCCC". The two fields only 3 wide are numbers 0 and 1, so
    // their numbers are never cut off.
    std::string t = std::to_string(k);
    return (t + std::string(width, static_cast<char>('A' + k % 26))).substr(0, width);
  };
  std::string img = version7Image();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (fields[k].name == "compname on the invoice") continue;  // the one old field fills both
    // The text fills the field with no terminating zero, so a copy that stops one byte early or
    // insists on a terminator is caught.
    putText(img, fields[k].from, textOf(k, fields[k].width));
  }
  writeFile(path("old.LQ7"), img);
  host.chooserAnswers = {path("old.LQ7"), path("new.LQ8")};
  LQM::convertRUD7DocToRUD8();
  ASSERT_EQ(host.messages, std::vector<std::string>{kSuccess});

  const std::string f = readFile(path("new.LQ8"));
  ASSERT_EQ(f.size(), 1600000u);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const Field& fd = fields[k];
    // The invoice's company name has no old field of its own, so it is compared with the text of
    // the entry just before it. That entry must stay "compname".
    const std::size_t source = fd.name == "compname on the invoice" ? k - 1 : k;
    // Compares the raw bytes over the full width; textAt would stop at the first zero and hide
    // what follows it.
    EXPECT_EQ(f.substr(fd.to, fd.width), textOf(source, fd.width)) << fd.name;
  }
}

// Runs the conversion through each way it can stop early and checks the beeps, the messages, the
// in-memory document and the folder. File checks come before the save chooser, so bad files need
// only one answer.
TEST_F(Conversion, RefusalsAndCancelsLeaveNoFileBehind) {
  struct Case {
    const char* what;
    std::string oldFile;  // bytes of the chosen file; empty name = cancelled chooser
    std::vector<std::optional<std::string>> answers;
    int beeps;
    std::vector<std::string> messages;
    // True only where the old file passed its checks: its fields are loaded into mydf before the
    // save chooser opens, and cancelling there does not put the earlier contents back.
    bool mydfTouched;
  };
  std::string v8(1600000, '\0');
  putI32(v8, 0, 800);
  std::string badStart = version7Image();
  // Months run from 0 to 11, so 12 is the first value past the end.
  putI32(badStart, 4, 12);
  std::string badYear = version7Image();
  putI32(badYear, 55, INT32_MIN);
  const std::string halted = "User halted conversion. No changes were made, no files have been modified.";
  const std::vector<Case> cases = {
      {"open cancelled", version7Image(), {std::nullopt}, 0, {}, false},
      {"missing file", version7Image(), {path("nothere.LQ7")}, 1, {}, false},
      {"a version-8 file", v8, {path("old.LQ7")}, 2, {kReadError}, false},
      {"short file", version7Image().substr(0, 499999), {path("old.LQ7")}, 2, {kReadError}, false},
      {"longer than a version-7 document", version7Image() + '\0', {path("old.LQ7")}, 2, {kReadError}, false},
      {"fiscal start 12", badStart, {path("old.LQ7")}, 2, {kReadError}, false},
      {"fiscal year of no calendar", badYear, {path("old.LQ7")}, 2, {kReadError}, false},
      {"save cancelled", version7Image(), {path("old.LQ7"), std::nullopt}, 0, {halted}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path("new.LQ8"));
    writeFile(path("old.LQ7"), c.oldFile);
    // A marker the old file does not contain; if it is still there afterwards, mydf was left
    // alone.
    LQM::mydf.compname().Set("untouched");
    host.chooserAnswers.assign(c.answers.begin(), c.answers.end());
    host.beeps = 0;
    host.messages.clear();
    LQM::convertRUD7DocToRUD8();
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_EQ(host.messages, c.messages);
    EXPECT_EQ(LQM::mydf.compname().Get() != "untouched", c.mydfTouched);
    // Only old.LQ7 may remain. Counting the folder's entries also catches a temporary file left
    // under some other name, which a check for new.LQ8 would miss.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  }
}

// Covers two failures: a target folder that does not exist, and a write that fails partway through
// the save. In both, the reason comes first, then the conversion's own message, and the program
// keeps running.
TEST_F(Conversion, FailedWriteReportsThatNoFileWasMade) {
  host.chooserAnswers = {path("old.LQ7"), path("gone/new.LQ8")};  // a folder that does not exist
  LQM::convertRUD7DocToRUD8();
  EXPECT_EQ(host.beeps, 2);  // the subtotal entry, then the write that cannot start
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"The new LeafQuill Pro document \"" + path("gone/new.LQ8") +
                                          "\" cannot be written: its folder does not exist. No file was made there; "
                                          "you can choose another place and save again.",
                                      "Error Creating New LeafQuill Pro v8 File."}));
  EXPECT_EQ(host.quits, 0);

  host.messages.clear();
  host.chooserAnswers = {path("old.LQ7"), path("new.LQ8")};
  {
    // The inner block limits how long the failing steps object lives, so it is gone before the
    // checks below look at the disk.
    lqtest::FailingFileSteps failing(lqtest::FailingFileSteps::Step::Write);
    LQM::convertRUD7DocToRUD8();
  }
  EXPECT_EQ(host.messages.size(), 2u);  // the save error, then the conversion's own message
  EXPECT_EQ(host.messages.back(), "Error Creating New LeafQuill Pro v8 File.");
  EXPECT_EQ(host.quits, 0);
  EXPECT_FALSE(lq::fileExists(path("new.LQ8")));
}

// A count outside its table's range is brought to the nearest limit and does not cause a refusal:
// 250 becomes 100, -4 becomes 0 and 51 becomes 50. Those upper limits are the numbers of slots the
// old layout has for each table.
TEST_F(Conversion, OldCountsBeyondTheNewLimitsAreClamped) {
  std::string img = version7Image();
  putI32(img, 13319, 250);  // remembered comments
  putI32(img, 13824, -4);   // payment types
  putI32(img, 359788, 51);  // invoices
  writeFile(path("old.LQ7"), img);
  host.chooserAnswers = {path("old.LQ7"), path("new.LQ8")};
  LQM::convertRUD7DocToRUD8();
  EXPECT_EQ(LQM::mydf.numoldcomments().get(), 100);
  EXPECT_EQ(LQM::mydf.numoldpaymenttypes().get(), 0);
  EXPECT_EQ(LQM::mydf.numinvoices().get(), 50);
}

}  // namespace
