// The company box and the shadings of the printed invoice: how the document's fields read and
// store, the picture's place in the box, which file names find the user's picture, the shading
// schemes and random colours, and the page's areas and texts on two paper sizes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/InvoiceCompany.h"
#include "core/InvoicePage.h"
#include "core/LQMDocument.h"
#include "tests/core/DocumentFixture.h"

namespace {

// Fixture for the tests that need a document. The invoice block is cleared after the base class
// has done its own set-up, because the tests write to LQM::mydf, one shared object, and the
// defaults they expect must not depend on what an earlier test stored.
class InvoiceCompanyTest : public lqtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LQM::clearinvoiceblock(df);
  }
  BigDataFork& df = LQM::mydf;
};

TEST_F(InvoiceCompanyTest, ANewDocumentsCompanyBoxAndTheRoundTrip) {
  LQM::InvoiceCompanyInfo info = LQM::invoicecompanyinfo(df);
  EXPECT_EQ(info.backcolorrow, 0);
  EXPECT_EQ(info.customcolor, 0xFFCC33u);
  EXPECT_FALSE(info.uselogo);
  EXPECT_EQ(info.lines[0], "");

  // The third line is left empty so that a store which closed up gaps would show: the phone number
  // at index 4 must still land in its own field.
  info.lines = {"Acme Tools", "1 Main St", "", "Springfield", "555-1234", "a@acme.test", "acme.test"};
  info.lines[0] = std::string(47, 'N');
  info.logoname = "logo";
  info.backcolorrow = 1;
  info.customcolor = 0x123456;
  info.uselogo = true;
  LQM::storeinvoicecompanyinfo(df, info);
  EXPECT_EQ(LQM::invoicecompanyinfo(df), info);
  // Equality after a round trip would also hold if storing and reading were wrong in the same way,
  // so some raw fields are checked on their own.
  EXPECT_EQ(df.compuselogoflag(), 1);
  EXPECT_EQ(df.compbackcolorindex(), 1);
  EXPECT_EQ(df.telephoneline().Get(), "555-1234");
}

TEST_F(InvoiceCompanyTest, OddStoredValuesShowAsTheCustomRowAndATickedBox) {
  // Only 0 and 1 name fixed colours; any of these other indexes reads as the custom row, and the
  // box then takes the custom colour passed in.
  for (std::int32_t index : {2, 3, -1, 1 << 30}) {
    df.compbackcolorindex() = index;
    EXPECT_EQ(LQM::invoicecompanyinfo(df).backcolorrow, LQM::kCustomColorRow) << index;
    EXPECT_EQ(LQM::companyboxcolour(index, 0xFFCC33), 0xFFCC33u) << index;
  }
  EXPECT_EQ(LQM::companyboxcolour(0, 0xFFCC33), 0xCCCCCCu);
  EXPECT_EQ(LQM::companyboxcolour(1, 0xFFCC33), 0x99FFFFu);
  df.compuselogoflag() = 7;
  EXPECT_TRUE(LQM::invoicecompanyinfo(df).uselogo);
  // The value does not fit a positive signed 32-bit field, hence the cast. Reading keeps the low
  // three bytes, so 0xFF00FF00 comes back as 0x00FF00.
  df.compcustomcolor() = static_cast<std::int32_t>(0xFF00FF00u);  // a damaged top byte
  EXPECT_EQ(LQM::invoicecompanyinfo(df).customcolor, 0x00FF00u);
}

TEST(CompanyPicture, LargerPicturesAreCutSmallerOnesCentred) {
  using P = LQM::PicturePlacement;
  // The box is 270 by 125, and an exact fit counts as uncut. One unit more in either direction
  // sets the cut flag and puts the picture at 0,0, even when the other side would leave room to
  // centre it.
  EXPECT_EQ(LQM::companypictureplacement(270, 125), (P{0, 0, false}));
  EXPECT_EQ(LQM::companypictureplacement(271, 10), (P{0, 0, true}));
  EXPECT_EQ(LQM::companypictureplacement(10, 126), (P{0, 0, true}));
  // Half the free space on each axis: (270 - 100) / 2 = 85 and (125 - 50) / 2 = 37.5, which
  // becomes 37.
  EXPECT_EQ(LQM::companypictureplacement(100, 50), (P{85, 37, false}));  // 37.5 truncated
  EXPECT_EQ(LQM::companypictureplacement(101, 50), (P{84, 37, false}));
  EXPECT_EQ(LQM::companypictureplacement(400, 300), (P{0, 0, true}));
}

TEST_F(InvoiceCompanyTest, OnlyAPlainNameOfARegularFileInTheFolderFindsThePicture) {
  namespace fs = std::filesystem;
  const fs::path app = fs::path(dir) / "app";
  const fs::path outside = fs::path(dir) / "outside";
  fs::create_directories(app / "sub");
  fs::create_directories(outside);
  // The files hold only the letter x, so a name is found by its path, kind and size, without the
  // content having to be a picture.
  auto touch = [](const fs::path& p, std::size_t bytes = 10) {
    std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
  };
  touch(app / "logo.jpg");
  touch(app / "logo.jpg.jpg");
  touch(app / "sub" / "deep.jpg");
  // This file really exists, so "../outside/secret" must be refused for its form and not because
  // nothing is there.
  touch(outside / "secret.jpg");
  // The name "." plus ".jpg" gives exactly this file, so the refusal of "." below cannot come from
  // a missing file.
  touch(app / "..jpg");
  // Two links that differ only in where they lead: the one leaving the folder is refused, the one
  // staying inside is accepted.
  fs::create_symlink(outside / "secret.jpg", app / "away.jpg");
  fs::create_symlink(app / "logo.jpg", app / "near.jpg");
  fs::create_directory(app / "folder.jpg");
  // Opening a pipe for reading can block until something writes to it, so it has to be turned down
  // by its file type. The assertion makes sure that the "pipe" case does not pass merely because
  // the pipe is absent.
  ASSERT_EQ(::mkfifo((app / "pipe.jpg").c_str(), 0600), 0);
  touch(app / "huge.jpg");
  // One byte above the limit, the smallest size that must be refused.
  fs::resize_file(app / "huge.jpg", LQM::kMaxLogoFileBytes + 1);

  const std::string folder = app.string();
  // The result is the resolved path, so it is compared with the canonical form; the test folder
  // may itself be reached through a link.
  EXPECT_EQ(LQM::customlogopath("logo", folder), fs::canonical(app / "logo.jpg").string());
  EXPECT_TRUE(LQM::customlogopath("logo.jpg", folder));  // the name gets its own ".jpg"
  EXPECT_TRUE(LQM::customlogopath("near", folder));
  // Names are taken exactly as written: no trimming of a trailing blank or newline, and no match
  // for "Logo" when the file is "logo.jpg".
  for (const char* bad : {"", ".", "..", "sub/deep", "../outside/secret", "/etc/passwd", "away", "folder", "pipe",
                          "huge", "missing", "Logo", "logo\n", "logo "}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LQM::customlogopath(bad, folder));
  }
  EXPECT_FALSE(LQM::customlogopath("logo", ""));
}

TEST_F(InvoiceCompanyTest, ShadingsSchemesAndRandomColours) {
  LQM::ShadingColours all{};
  all.fill(0xFFFFFF);
  EXPECT_EQ(LQM::shadingcolours(df), all);
  // Entry k gets k + 1 in all three channels, so a field shows which index it came from: 0x020202
  // is index 1 and 0x0B0B0B is index 10.
  LQM::ShadingColours mixed{};
  for (int k = 0; k < LQM::kShadingColours; ++k)
    mixed[static_cast<std::size_t>(k)] = 0x010101u * static_cast<std::uint32_t>(k + 1);
  LQM::storeshadingcolours(df, mixed);
  EXPECT_EQ(LQM::shadingcolours(df), mixed);
  EXPECT_EQ(df.c_datearea(), 0x020202);
  EXPECT_EQ(df.c_description(), 0x0B0B0B);

  const LQM::ShadingColours s7 = LQM::shadingscheme(7);
  EXPECT_EQ(s7[LQM::kOverall], 0xAAAAAAu);
  for (int k : {LQM::kDateArea, LQM::kBillToInfo, LQM::kSalespersonInfo, LQM::kShippedViaInfo, LQM::kTermsInfo,
                LQM::kDescription})
    EXPECT_EQ(s7[static_cast<std::size_t>(k)], 0xCCFFCCu) << k;
  for (int k : {LQM::kBillToTitle, LQM::kSalespersonTitle, LQM::kShippedViaTitle, LQM::kTermsTitle})
    EXPECT_EQ(s7[static_cast<std::size_t>(k)], 0xCCCCFFu) << k;
  // Schemes run from 0 to 8 and wrap, so nine presses lead back to the start.
  std::int32_t i = 0;
  for (int press = 0; press < 9; ++press) i = LQM::nextshadingscheme(i);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(LQM::nextshadingscheme(8), 0);
  EXPECT_EQ(LQM::nextshadingscheme(3), 4);

  int draws = 0;
  // Three draws make one colour, in the order red, green, blue, and 11 colours take 33 draws. A
  // draw is scaled by 255 and truncated: 0.999999 gives 254 and 0.5 gives 127.
  const double sequence[] = {0.0, 0.999999, 0.5};
  const LQM::ShadingColours r = LQM::randomshading([&] { return sequence[draws++ % 3]; });
  EXPECT_EQ(draws, 33);
  for (std::uint32_t c : r) EXPECT_EQ(c, (0u << 16) | (254u << 8) | 127u);
  // A draw beyond the expected range is held to the top value 254 (0xFE) and cannot spill into the
  // neighbouring channel.
  const LQM::ShadingColours odd = LQM::randomshading([] { return 7.0; });
  for (std::uint32_t c : odd) EXPECT_EQ(c, 0xFEFEFEu);
}

TEST_F(InvoiceCompanyTest, ThePageFollowsThePrintableWidthAndHeight) {
  LQM::ShadingColours colours{};
  // The low digits of the colour carry the index, which shows that area i is painted with shading
  // i + 1: areas[9] gets 0x10000A. Index 0 belongs to the overall area.
  for (int k = 0; k < LQM::kShadingColours; ++k)
    colours[static_cast<std::size_t>(k)] = 0x100000u + static_cast<std::uint32_t>(k);
  LQM::storeshadingcolours(df, colours);
  df.compbackcolorindex() = 1;
  df.addressline3().Set("");
  df.telephoneline().Set("555");
  LQM::InvoiceForm f = LQM::emptyinvoiceform();
  f.lines[12] = "Last line";
  f.amounts[12] = "12.5";
  f.billto[0] = "Bill";
  f.salesperson = "Sales";
  f.totalamount = "99";

  for (auto [W, H] : {std::pair{612.0 - 36, 792.0 - 36}, {595.0, 842.0}}) {
    SCOPED_TRACE(W);
    const LQM::InvoicePage page = LQM::invoicepage(f, df, W, H);
    EXPECT_EQ(page.overall.width, W - 4);
    EXPECT_EQ(page.overall.colour, 0x100000u);
    const auto& date = page.areas[0];
    EXPECT_EQ(date.left, 287);
    EXPECT_EQ(date.top, 52);
    // The right edge stays 2 inside the page: for W = 576 the width is 287, and 287 + 287 = 574.
    // The description's bottom edge follows H in the same way, 342 + 412 = 754 for H = 756.
    EXPECT_EQ(date.width, W - 289);
    EXPECT_EQ(date.colour, 0x100001u);
    const auto& desc = page.areas[9];
    EXPECT_EQ(desc.top, 342);
    EXPECT_EQ(desc.height, H - 344);
    EXPECT_EQ(desc.colour, 0x10000Au);
    EXPECT_EQ(page.areas[5].left, 132);  // shipped-via title
    EXPECT_EQ(page.areas[8].width, W - 284);
    EXPECT_EQ(page.companybox.colour, 0x99FFFFu);
    EXPECT_EQ(page.companylines[4].text, "555");
    EXPECT_EQ(page.companylines[4].y, 87);  // after an empty third address line, still at its place
    EXPECT_EQ(page.logoname, "");
    // The last row at its fixed baseline, its amount hanging 5 from R.
    bool seenline = false, seenamount = false;
    for (const auto& t : page.data) {
      if (t.text == "Last line") seenline = t.x == 10 && t.y == 590 && !t.rightaligned;
      if (t.text == "12.5") seenamount = t.x == W - 7 && t.y == 590 && t.rightaligned;
    }
    EXPECT_TRUE(seenline);
    EXPECT_TRUE(seenamount);
    // Each text with the far edge of its area: a row's line ends before the border and before its
    // own amount, the amount starts after the area's left border, a bill-to line before the
    // ship-to column, the salesperson before its column's line, the document type right of the
    // company box.
    const std::map<std::string, double> edges = {{"Last line", W - 2}, {"12.5", 2}, {"Bill", 295}, {"Sales", 132}};
    for (std::size_t i = 0; i < page.data.size(); ++i) {
      const LQM::InvoiceText& t = page.data[i];
      if (const auto edge = edges.find(t.text); edge != edges.end()) {
        EXPECT_EQ(t.areaedge, edge->second) << t.text;
      }
      if (t.text == "Last line") {
        // endsbefore is an index into page.data. The assertion ends the test before a negative
        // value could be cast to a huge unsigned index.
        ASSERT_GT(t.endsbefore, static_cast<int>(i));
        EXPECT_EQ(page.data[static_cast<std::size_t>(t.endsbefore)].text, "12.5");
      }
    }
    EXPECT_EQ(page.doctype.areaedge, 272);
    // Empty texts are listed too. The 6 are date, two numbers, salesperson, shipped via and terms;
    // 8 are the address lines, 26 the 13 rows with their amounts, and 2 the total's caption and
    // amount.
    EXPECT_EQ(page.data.size(), 6u + 8u + 26u + 2u);
    EXPECT_EQ(page.captions.size(), 9u);
    // Five to the right of 132, the left edge of the shipped-via title area.
    EXPECT_EQ(page.captions[6].x, 137);
    EXPECT_EQ(page.doctype.x, W - 12);
    EXPECT_EQ(page.doctype.y, 37);
  }
  // With the box ticked the page carries the stored name as it is, not a resolved path.
  df.compuselogoflag() = 1;
  df.complogofilename().Set("logo");
  EXPECT_EQ(LQM::invoicepage(f, df, 600, 800).logoname, "logo");
}

}  // namespace
