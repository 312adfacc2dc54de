// The byte layout of the document records, their text fields, bounds checks and file image.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "core/BigDataFork.h"
#include "core/BigDataFork7.h"

namespace {

using lqtest::i32At;

// One field written through its accessor must land at its file offset and nowhere else.
template <class Record>
struct FieldCase {
  // Reported through SCOPED_TRACE, so a failure inside the shared loop names the field that caused
  // it.
  const char* name;
  std::size_t offset;
  std::string expected;  // the bytes at offset afterwards
  std::function<void(Record&)> write;
};

// Numbers are stored little-endian, so the low byte 0x44 comes first. The four bytes all differ
// and none is zero, so a swapped order or a shortened write shows up.
const std::string kI32("\x44\x33\x22\x11", 4);                  // 0x11223344
// The explicit length is needed, as the literal would otherwise end at its first zero byte. As a
// double, 1.5 is 0x3FF8000000000000, so only the last two stored bytes are nonzero.
const std::string kF64("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8);  // 1.5
const std::string kFlag("\xAB", 1);

// Checks each case in two steps: the expected bytes must stand at the offset, and the whole image
// must hold exactly as many nonzero bytes as they do. Together these rule out a stray nonzero byte
// anywhere else, without a list of the neighbouring fields.
template <class Record>
void expectFieldsAtOffsets(const std::vector<FieldCase<Record>>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new record, because the count below only works if every byte outside the
    // written field is still zero.
    Record r;
    c.write(r);
    std::string image = r.StringValue(true);
    EXPECT_EQ(image.substr(c.offset, c.expected.size()), c.expected);
    // Zero bytes inside the expected value are left out on both sides: 1.5 counts as 2, 0x11223344
    // as 4 and a flag as 1.
    auto nonzero = [](const std::string& s) {
      return std::count_if(s.begin(), s.end(), [](char ch) { return ch != 0; });
    };
    EXPECT_EQ(nonzero(image), nonzero(c.expected)) << "bytes written outside the field";
  }
}

TEST(BigDataForkLayout, EveryKindOfFieldLandsAtItsFileOffset) {
  // Offsets in arrays are spelt as base + index * element size + offset within the element. A high
  // index is the stronger check, since an error in the element size grows with it. The bases also
  // fit together: 108 names of 21 bytes from 84 end at 2352, where currtotals starts, and its 1296
  // values of 4 bytes end at 7536, where thebudget starts. Likewise 12000 entries of 100 bytes
  // lead from 18481 to numinvoices at 1218481.
  std::vector<FieldCase<BigDataFork>> cases = {
      {"dfversion", 0, kI32, [](BigDataFork& d) { d.dfversion() = 0x11223344; }},
      {"fiscalstartoffset", 4, kI32, [](BigDataFork& d) { d.fiscalstartoffset() = 0x11223344; }},
      {"taxincludedflag", 8, kFlag, [](BigDataFork& d) { d.taxincludedflag() = 0xAB; }},
      {"thetax1rate", 9, kF64, [](BigDataFork& d) { d.thetax1rate() = 1.5; }},
      {"thetax2rate", 17, kF64, [](BigDataFork& d) { d.thetax2rate() = 1.5; }},
      {"thetax2name", 28, "GST", [](BigDataFork& d) { d.thetax2name().Set("GST"); }},
      {"hidettaflag", 32, kFlag, [](BigDataFork& d) { d.hidettaflag() = 0xAB; }},
      {"fiscalyear", 33, kI32, [](BigDataFork& d) { d.fiscalyear() = 0x11223344; }},
      {"compname", 37, "Acme", [](BigDataFork& d) { d.compname().Set("Acme"); }},
      {"acctnames(107)", 84 + 107 * 21, "Z", [](BigDataFork& d) { d.acctnames(107).Set("Z"); }},
      {"currtotals(1295)", 2352 + 1295 * 4, kI32, [](BigDataFork& d) { d.currtotals(1295) = 0x11223344; }},
      {"thebudget(0)", 7536, kI32, [](BigDataFork& d) { d.thebudget(0) = 0x11223344; }},
      {"oldentries(99).theamount", 7968 + 99 * 100 + 72, kI32,
       [](BigDataFork& d) { d.oldentries(99).theamount() = 0x11223344; }},
      {"numoldcomments", 17968, kI32, [](BigDataFork& d) { d.numoldcomments() = 0x11223344; }},
      {"autoinserttaxesflag", 17976, kFlag, [](BigDataFork& d) { d.autoinserttaxesflag() = 0xAB; }},
      {"oldpaymenttypes(49)", 17977 + 49 * 10, "Xfer", [](BigDataFork& d) { d.oldpaymenttypes(49).Set("Xfer"); }},
      {"numoldpaymenttypes", 18477, kI32, [](BigDataFork& d) { d.numoldpaymenttypes() = 0x11223344; }},
      {"stuff(0).theday", 18481, kI32, [](BigDataFork& d) { d.stuff(0).theday() = 0x11223344; }},
      {"stuff(11999).itemexpansionstr1", 18481 + 11999 * 100 + 95, "abcde",
       [](BigDataFork& d) { d.stuff(11999).itemexpansionstr1().Set("abcde"); }},
      {"stuff(1).checkmarkflag", 18581 + 84, kFlag, [](BigDataFork& d) { d.stuff(1).checkmarkflag() = 0xAB; }},
      {"stuff(1).itemexpansion2", 18581 + 89, kI32, [](BigDataFork& d) { d.stuff(1).itemexpansion2() = 0x11223344; }},
      {"stuff(1).checknum", 18581 + 58, "Chk#", [](BigDataFork& d) { d.stuff(1).checknum().Set("Chk#"); }},
      {"numinvoices", 1218481, kI32, [](BigDataFork& d) { d.numinvoices() = 0x11223344; }},
      {"compuselogoflag", 1218497, kFlag, [](BigDataFork& d) { d.compuselogoflag() = 0xAB; }},
      {"compnameoninvoice", 1218530, "Acme", [](BigDataFork& d) { d.compnameoninvoice().Set("Acme"); }},
      {"c_description", 1218577 + 40, kI32, [](BigDataFork& d) { d.c_description() = 0x11223344; }},
      {"websiteline", 1218856, "w.example", [](BigDataFork& d) { d.websiteline().Set("w.example"); }},
      {"invoices(1).line(12)", 1218903 + 3000 + 442 + 12 * 79, "last",
       [](BigDataFork& d) { d.invoices(1).line(12).Set("last"); }},
      {"invoices(49).p_descriptionname", 1218903 + 49 * 3000 + 2037, "D",
       [](BigDataFork& d) { d.invoices(49).p_descriptionname().Set("D"); }},
      {"invoices(0).linetotals(12)", 1218903 + 1469 + 12 * 15, "9.99",
       [](BigDataFork& d) { d.invoices(0).linetotals(12).Set("9.99"); }},
      {"numchecks", 1368903, kI32, [](BigDataFork& d) { d.numchecks() = 0x11223344; }},
      {"checks(49).amount", 1368907 + 49 * 1000 + 258, "12.50",
       [](BigDataFork& d) { d.checks(49).amount().Set("12.50"); }},
      {"checks(0).check_expansion4", 1368907 + 286, kI32,
       [](BigDataFork& d) { d.checks(0).check_expansion4() = 0x11223344; }},
      {"backupnumber", 1418907, kI32, [](BigDataFork& d) { d.backupnumber() = 0x11223344; }},
      {"lastbackupjday", 1418911, kI32, [](BigDataFork& d) { d.lastbackupjday() = 0x11223344; }},
      {"mileageunit", 1418915, kI32, [](BigDataFork& d) { d.mileageunit() = 0x11223344; }},
      {"mileagemedicalrate(11)", 1419111 + 88, kF64, [](BigDataFork& d) { d.mileagemedicalrate(11) = 1.5; }},
      {"totmilestodate_medical(11)", 1419447 + 44, kI32,
       [](BigDataFork& d) { d.totmilestodate_medical(11) = 0x11223344; }},
      {"mileage(371).destination", 1419495 + 371 * 92 + 12, "Home",
       [](BigDataFork& d) { d.mileage(371).destination().Set("Home"); }},
      {"mileage(0).miles_medical", 1419495 + 8, kI32,
       [](BigDataFork& d) { d.mileage(0).miles_medical() = 0x11223344; }},
      {"monthcolors(11)", 1453719 + 44, kI32, [](BigDataFork& d) { d.monthcolors(11) = 0x11223344; }},
      {"df_expansion2", 1453775, kF64, [](BigDataFork& d) { d.df_expansion2() = 1.5; }},
      {"lastsavedperiod", 1453783, kI32, [](BigDataFork& d) { d.lastsavedperiod() = 0x11223344; }},
      {"df_expansion5", 1453791, kFlag, [](BigDataFork& d) { d.df_expansion5() = 0xAB; }},
      {"df_expansion6", 1453792, "tail", [](BigDataFork& d) { d.df_expansion6().Set("tail"); }},
  };
  expectFieldsAtOffsets(cases);
}

TEST(BigDataForkLayout, VersionSevenFieldsLandAtTheirFileOffsets) {
  // Offsets from the table above must not be reused here. Both records have thetax2rate at 17, but
  // fiscalyear moves from 33 to 55, an entry takes 93 bytes instead of 100 and an invoice 1986
  // instead of 3000. The sizes add up again: 3720 entries from 13828 end at 359788, at
  // numinvoices, and 50 invoices from 359792 end at 459092, at backupnumber.
  std::vector<FieldCase<BigDataFork7>> cases = {
      {"dfversion", 0, kI32, [](BigDataFork7& d) { d.dfversion() = 0x11223344; }},
      {"thetax2rate", 17, kF64, [](BigDataFork7& d) { d.thetax2rate() = 1.5; }},
      {"fiscalyear", 55, kI32, [](BigDataFork7& d) { d.fiscalyear() = 0x11223344; }},
      {"websiteline", 341, "w", [](BigDataFork7& d) { d.websiteline().Set("w"); }},
      {"acctnames(102)", 388 + 102 * 21, "M", [](BigDataFork7& d) { d.acctnames(102).Set("M"); }},
      {"thebudget(102)", 7495 + 102 * 4, kI32, [](BigDataFork7& d) { d.thebudget(102) = 0x11223344; }},
      {"oldcomments(99)", 8319 + 99 * 50, "c", [](BigDataFork7& d) { d.oldcomments(99).Set("c"); }},
      {"numoldpaymenttypes", 13824, kI32, [](BigDataFork7& d) { d.numoldpaymenttypes() = 0x11223344; }},
      {"stuff(3719).thetax2", 13828 + 3719 * 93 + 80, kI32,
       [](BigDataFork7& d) { d.stuff(3719).thetax2() = 0x11223344; }},
      {"numinvoices", 359788, kI32, [](BigDataFork7& d) { d.numinvoices() = 0x11223344; }},
      {"invoices(49).totallinetotal", 359792 + 49 * 1986 + 1461, "5",
       [](BigDataFork7& d) { d.invoices(49).totallinetotal().Set("5"); }},
      {"invoices(1).p_descriptionname", 359792 + 1986 + 1755, "D",
       [](BigDataFork7& d) { d.invoices(1).p_descriptionname().Set("D"); }},
      {"invoices(0).linetotals(9)", 359792 + 1232 + 9 * 15, "1",
       [](BigDataFork7& d) { d.invoices(0).linetotals(9).Set("1"); }},
      {"backupnumber", 459092, kI32, [](BigDataFork7& d) { d.backupnumber() = 0x11223344; }},
      {"lastbackupjday", 459096, kI32, [](BigDataFork7& d) { d.lastbackupjday() = 0x11223344; }},
      {"complogofilename", 469904, "logo", [](BigDataFork7& d) { d.complogofilename().Set("logo"); }},
      {"lastinvoicenumber", 469936, kI32, [](BigDataFork7& d) { d.lastinvoicenumber() = 0x11223344; }},
  };
  expectFieldsAtOffsets(cases);
}

TEST(BigDataForkLayout, IndexFunctionsMapPeriodsToSlots) {
  struct Case {
    int p, i, stuff, ct;
  };
  // Periods count from 1 and rows from 0, with 1000 entry slots and 108 totals to a period: period
  // 12, row 107 gives 11 * 1000 + 107 = 11107 and 11 * 108 + 107 = 1295. The functions do not
  // check the row. Row 1000 of period 1 yields 1000, which is the first entry slot of period 2, so
  // callers must keep the row in range themselves.
  for (auto c : std::vector<Case>{
           {1, 0, 0, 0}, {2, 0, 1000, 108}, {12, 999, 11999, 2187}, {12, 107, 11107, 1295}, {1, 1000, 1000, 1000}}) {
    EXPECT_EQ(LQM::getstuffindex(c.p, c.i), c.stuff) << c.p << "," << c.i;
    EXPECT_EQ(LQM::getctindex(c.p, c.i), c.ct) << c.p << "," << c.i;
  }
}

TEST(BigDataForkLayout, IndexOutsideAnArrayThrowsAndChangesNothing) {
  BigDataFork df;
  df.acctnames(5).Set("Keep");
  const std::string before = df.StringValue(true);
  // The indexes tried here are -1 or the first one past the end, such as 12000 for 12000 entries,
  // so a bound that is off by one is caught.
  EXPECT_THROW(df.stuff(12000).theday() = 1, lq::OutOfBoundsException);
  EXPECT_THROW(df.stuff(-1), lq::OutOfBoundsException);
  EXPECT_THROW(df.acctnames(108).Set("x"), lq::OutOfBoundsException);
  EXPECT_THROW(df.currtotals(1296) = 1, lq::OutOfBoundsException);
  EXPECT_THROW(df.monthcolors(12), lq::OutOfBoundsException);
  // The setters that take a whole element must check the index as the accessors do.
  EXPECT_THROW(df.setstuff(12000, ONEENTRY{}), lq::OutOfBoundsException);
  EXPECT_THROW(df.invoices(0).line(13).Set("x"), lq::OutOfBoundsException);
  EXPECT_THROW(df.mileage(372), lq::OutOfBoundsException);
  EXPECT_THROW(df.setchecks(50, OneCheckType{}), lq::OutOfBoundsException);
  // The const reference selects the read-only overload, which needs its own bounds check.
  const BigDataFork& cdf = df;
  EXPECT_THROW(cdf.oldpaymenttypes(50).Get(), lq::OutOfBoundsException);
  // Comparing whole images shows that no refused write touched any byte, including those beside
  // the arrays. With EXPECT_TRUE a mismatch does not print both images.
  EXPECT_TRUE(df.StringValue(true) == before);
  // The platform recognises it as an out-of-range error.
  EXPECT_THROW(df.thebudget(108), std::out_of_range);
}

TEST(TextFields, StoreAndReadByTheFixedWidthRules) {
  struct Case {
    const char* stored;
    std::string bytes;  // the field's 10 bytes afterwards
    const char* readBack;
  };
  // The rules for a 10-byte field: shorter text is padded with zeros, text of the full width has
  // no terminator, so a reader must stop at the width, and longer text is cut without an error.
  // Text is UTF-8 in memory and MacRoman in the record, so the width counts MacRoman bytes.
  const std::vector<Case> cases = {
      {"", std::string(10, '\0'), ""},
      {"Cash", std::string("Cash\0\0\0\0\0\0", 10), "Cash"},
      {"CreditCard", "CreditCard", "CreditCard"},             // exactly the width: no terminator
      {"CreditCard#", "CreditCard", "CreditCard"},            // longer: cut
      {"é", std::string("\x8E\0\0\0\0\0\0\0\0\0", 10), "é"},  // one MacRoman byte
  };
  for (const auto& c : cases) {
    BigDataFork df;
    df.oldpaymenttypes(3).Set("xxxxxxxxxx");  // earlier longer text must not show through
    df.oldpaymenttypes(3).Set(c.stored);
    // Slot 3 of the 10-byte payment types starts 30 bytes after the array base 17977.
    EXPECT_EQ(df.StringValue(true).substr(17977 + 30, 10), c.bytes) << c.stored;
    EXPECT_EQ(df.oldpaymenttypes(3).Get(), c.readBack) << c.stored;
  }
  BigDataFork df;
  df.thetax1name().Set("TAX");
  // thetax2name starts at 28, so TAX takes up all the room from 25 to 27. The fourth byte already
  // belongs to the next field and must stay zero.
  EXPECT_EQ(df.StringValue(true).substr(25, 4), std::string("TAX\0", 4));
  EXPECT_EQ(df.thetax1name().Get(), "TAX");
  EXPECT_EQ(df.compname().Get(), "");
}

TEST(TextFields, AFieldWhoseFirstByteIsZeroIsEmptyWhateverFollows) {
  BigDataFork df;
  std::string image(200, '\0');
  // Byte 37 stays zero while 38 to 42 are filled. Reading must stop at the leading zero and not
  // search for later text.
  image.replace(38, 5, "junk!");  // compname starts at 37
  df.StringValue(true, image);
  EXPECT_EQ(df.compname().Get(), "");
  EXPECT_EQ(df.compname().GetBytes(), "");
}

TEST(FileImage, ImageRoundTripsAndAShortImageLeavesTheRestZero) {
  BigDataFork a;
  // 800 is 0x320, which gives the bytes 20 03 00 00 checked below.
  a.dfversion() = 800;
  a.stuff(7).thecomment().Set("Paper");
  a.mileagebusinessrate(2) = 0.585;
  std::string image = a.StringValue(true);
  ASSERT_EQ(image.size(), 1600000u);
  EXPECT_EQ(image.substr(0, 4), std::string("\x20\x03\x00\x00", 4));

  BigDataFork b;
  b.StringValue(true, image);
  EXPECT_TRUE(b.StringValue(true) == image);

  // b still holds the full image loaded above, including the comment in entry 7 beyond byte 1000.
  // A short image must therefore clear the rest of the record instead of leaving old data there.
  b.StringValue(true, std::string(1000, '\x7F'));
  std::string after = b.StringValue(true);
  EXPECT_EQ(after.substr(0, 1000), std::string(1000, '\x7F'));
  EXPECT_TRUE(after.find_first_not_of('\0', 1000) == std::string::npos);

  // Only the true form is supported; false is refused with an exception instead of returning an
  // image.
  EXPECT_THROW(a.StringValue(false), std::invalid_argument);
}

TEST(Elements, CopiesAreWholeAndIndependentOfTheirSlot) {
  BigDataFork df;
  // The accessor returns a view into the record, so the writes through slot below change df
  // itself, at entry (3 - 1) * 1000 + 4 = 2004.
  auto slot = df.stuff(LQM::getstuffindex(3, 4));
  slot.theday() = 9;
  slot.thecomment().Set("Rent");
  slot.theamount() = -150000;
  slot.itemexpansionstr1().Set("r");

  // Naming the type ONEENTRY makes this a copy of the values; with auto it would be another view
  // of the same slot.
  ONEENTRY copy = df.stuff(LQM::getstuffindex(3, 4));
  slot.theday() = 10;  // the copy does not follow its source
  EXPECT_EQ(copy.theday().get(), 9);

  df.setstuff(LQM::getstuffindex(5, 0), copy);
  std::string image = df.StringValue(true);
  // Period 5, row 0 is entry 4 * 1000 = 4000. Reading the raw image at that offset confirms the
  // position independently of the accessors.
  EXPECT_EQ(i32At(image, 18481 + 4000 * 100), 9);
  EXPECT_EQ(df.stuff(4000).thecomment().Get(), "Rent");
  EXPECT_EQ(df.stuff(4000).itemexpansionstr1().GetBytes(), "r");
  EXPECT_EQ(i32At(image, 18481 + 4000 * 100 + 72), -150000);

  // Adding to an amount clamps at the int32 range instead of wrapping.
  slot.theamount() = INT32_MAX - 5;
  // The sum would lie 95 above INT32_MAX, and wrapping would turn it into a large negative amount.
  slot.theamount() += 100;
  EXPECT_EQ(slot.theamount().get(), INT32_MAX);
  slot.theamount() = INT32_MIN + 5;
  // The same at the lower end: the result would lie 95 below INT32_MIN.
  slot.theamount() -= 100;
  EXPECT_EQ(slot.theamount().get(), INT32_MIN);

  // A slot copied onto itself stays whole.
  df.setstuff(4000, df.stuff(4000));
  // Entry 4000 was filled before the clamping steps on slot, so it still has the first amount.
  EXPECT_EQ(df.stuff(4000).theamount().get(), -150000);
}

}  // namespace
