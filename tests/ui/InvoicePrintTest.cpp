// The printed invoice, read back from its PDF: every caption and text at its place on Letter and
// A4 paper, the amounts and document type hanging from the right edge, the shadings' colours
// sampled from the rendered page, the company box as text or as the user's picture, portrait over
// a landscape choice, and the two dialogs' Cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/FileReading.h"
#include "core/InvoiceCompany.h"
#include "core/UserFolders.h"
#include "platform/PrintTest.h"
#include "platform/TestProbe.h"
#include "support/PdfWords.h"
#include "tests/ui/InvoiceFixture.h"

namespace {

// Default margins of a page setup: the printable area starts this far into the paper.
constexpr double kMargin = 18;
const std::string kA4 = "v=1;w=595.276;h=841.89;l=0;m=18,18,18,18;printer=";

struct Paper {
  const char* name;
  std::optional<std::string> settings;
  double width, height;  // of the paper
};
const std::string kLetter = "v=1;w=612;h=792;l=0;m=18,18,18,18;printer=";
const Paper kPapers[] = {{"Letter", kLetter, 612, 792}, {"A4", kA4, 595.276, 841.89}};

class InvoicePrintTest : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    for (int k = 0; k < LQM::kShadingColours; ++k) shading[static_cast<std::size_t>(k)] = kShades[k];
    LQM::storeshadingcolours(LQM::mydf, shading);
    LQM::mydf.compnameoninvoice().Set("Acme Tools");
    LQM::mydf.telephoneline().Set("555-0100");
    LQM::ps.setFixedWidthFontName("Courier");
    LQM::ps.setInvoiceDataPrintFontSize(12);
    LQM::ps.setInvoiceFieldNamePrintFont("Helvetica");
    LQM::ps.setInvoiceFieldNamePrintFontSize(11);
  }
  // Prints the window's form on the paper into a PDF, kept in LQ_SCREENSHOT_DIR when set.
  std::string print(InvoiceWindow& w, const Paper& paper, const std::string& name, bool landscape = false) {
    const std::string pdf = lq::childPath(folder.path(), name + ".pdf");
    pf::printtest::answerPageSetup(true, landscape, paper.settings);
    pf::printtest::answerPrint(pdf);
    pf::test::click(*w.PrintButton);
    if (const char* keep = std::getenv("LQ_SCREENSHOT_DIR")) {
      std::error_code ec;
      std::filesystem::copy_file(pdf, std::string(keep) + "/" + name + ".pdf",
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
    return pdf;
  }

  // The page rendered at one pixel per point.
  pf::test::Picture render(const std::string& pdf) {
    const std::string base = lq::childPath(folder.path(), "page");
    const std::string cmd = "pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + base + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return pf::test::readImage(base + ".png");
  }
  // The colour at a point of the printable area.
  static std::uint32_t at(const pf::test::Picture& page, double x, double y) {
    return page.at(static_cast<int>(x + kMargin), static_cast<int>(y + kMargin));
  }
  static bool near(std::uint32_t a, std::uint32_t b, int tolerance = 8) {
    for (int shift : {16, 8, 0})
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
        return false;
    return true;
  }

  static constexpr std::uint32_t kShades[LQM::kShadingColours] = {
      0xEEEEEE, 0xFFDDDD, 0xDDFFDD, 0xDDDDFF, 0xFFFFCC, 0xCCFFFF, 0xFFCCFF, 0xEEDDCC, 0xCCDDEE, 0xDDEECC, 0xF0E0D0};
  LQM::ShadingColours shading{};
};

TEST_F(InvoicePrintTest, EveryTextAtItsPlaceOnLetterAndA4) {
  InvoiceWindow* w = openinvoicewindow();
  w->DateText->setText("March 5, 2009");
  w->InvoiceNumberText->setText("1041");
  w->CustomerNumberText->setText("C-77");
  w->BillTo1Text->setText("Jane Roe");
  w->ShipTo4Text->setText("Harbour");
  w->SalespersonText->setText("Sam");
  w->ShippedViaText->setText("UPS");
  w->TermsText->setText("Net30");
  w->DescriptionText[12]->setText("Widgets");
  w->AmountText[12]->setText("12.5");
  w->AmountText[0]->setText("7");
  w->TotalAmountText->setText("99.99");  // printed as typed, whatever the sum
  w->HandyPopupMenu->setListIndex(5);    // QUOTE

  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const auto pages = pdftest::pagesOf(print(*w, paper, std::string("invoice-") + paper.name));
    ASSERT_EQ(pages.size(), 1u);
    const pdftest::Page& page = pages[0];
    EXPECT_NEAR(page.width, paper.width, 0.5);
    EXPECT_NEAR(page.height, paper.height, 0.5);
    const double R = paper.width - 2 * kMargin - 2;
    // Left-aligned texts start at their x; each baseline lies within its word's box.
    struct Left {
      const char* word;
      double x, y;
    };
    const Left lefts[] = {
        {"March", 395, 70},       {"1041", 395, 90},    {"C-77", 395, 110},       {"Sam", 10, 317},
        {"UPS", 140, 317},        {"Net30", 290, 317},  {"Jane", 10, 195},        {"Harbour", 295, 240},
        {"Widgets", 10, 590},     {"Amount", 10, 630},  {"Date:", 294, 71},       {"Quote#:", 294, 91},
        {"Customer#:", 294, 111}, {"Bill", 10, 162},    {"Ship", 295, 162},       {"Salesperson:", 10, 286},
        {"Shipped", 137, 286},    {"Terms:", 290, 286}, {"Description:", 10, 360}};
    for (const Left& l : lefts) {
      SCOPED_TRACE(l.word);
      const pdftest::Word* word = pdftest::findWord(page, l.word);
      ASSERT_NE(word, nullptr);
      EXPECT_NEAR(word->xMin, l.x + kMargin, 1.0);
      EXPECT_LT(word->yMin, l.y + kMargin);
      EXPECT_GT(word->yMax, l.y + kMargin - 1);
    }
    // The company name is centred in the 270-wide box on baseline 22, the telephone on 87.
    const pdftest::Word* acme = pdftest::findWord(page, "Acme");
    const pdftest::Word* tools = pdftest::findWord(page, "Tools");
    const pdftest::Word* phone = pdftest::findWord(page, "555-0100");
    ASSERT_TRUE(acme && tools && phone);
    EXPECT_NEAR((acme->xMin + tools->xMax) / 2, 2 + 135 + kMargin, 1.5);
    EXPECT_LT(acme->yMin, 22 + kMargin);
    EXPECT_GT(acme->yMax, 22 + kMargin - 1);
    EXPECT_LT(phone->yMin, 87 + kMargin);
    EXPECT_GT(phone->yMax, 87 + kMargin - 1);
    // Right-aligned: the amounts end 5 left of R, the document type 10 left of it.
    struct Right {
      const char* word;
      double x, y;
    };
    const Right rights[] = {{"12.5", R - 5, 590}, {"7", R - 5, 410}, {"99.99", R - 5, 630}, {"QUOTE", R - 10, 37}};
    for (const Right& r : rights) {
      SCOPED_TRACE(r.word);
      const pdftest::Word* word = pdftest::findWord(page, r.word);
      ASSERT_NE(word, nullptr);
      // Positions are whole units: on A4 the right edge's fraction is dropped.
      EXPECT_NEAR(word->xMax, r.x + kMargin, 1.5);
      EXPECT_LT(word->yMin, r.y + kMargin);
      EXPECT_GT(word->yMax, r.y + kMargin - 1);
    }
  }
  EXPECT_EQ(writes.count(), 0);  // printing writes nothing into the document
}

TEST_F(InvoicePrintTest, TheShadingsAndTheCompanyBoxColourOnTheRenderedPage) {
  LQM::mydf.compbackcolorindex() = 2;
  LQM::mydf.compcustomcolor() = 0xFFCC33;
  InvoiceWindow* w = openinvoicewindow();
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const pf::test::Picture page = render(print(*w, paper, std::string("shadings-") + paper.name));
    ASSERT_GT(page.width, 0);
    const double W = paper.width - 2 * kMargin, H = paper.height - 2 * kMargin;
    struct Sample {
      const char* where;
      double x, y;
      std::uint32_t colour;
    };
    const Sample samples[] = {
        {"gap below the company box", 100, 134, kShades[LQM::kOverall]},
        {"date area", W - 30, 100, kShades[LQM::kDateArea]},
        {"bill-to title", W - 30, 150, kShades[LQM::kBillToTitle]},
        {"bill-to lines", W - 30, 230, kShades[LQM::kBillToInfo]},
        {"salesperson title", 125, 275, kShades[LQM::kSalespersonTitle]},
        {"salesperson", 125, 320, kShades[LQM::kSalespersonInfo]},
        {"shipped-via title", 270, 275, kShades[LQM::kShippedViaTitle]},
        {"shipped via", 270, 320, kShades[LQM::kShippedViaInfo]},
        {"terms title", W - 30, 275, kShades[LQM::kTermsTitle]},
        {"terms", W - 30, 320, kShades[LQM::kTermsInfo]},
        {"description, near the bottom", W / 2, H - 10, kShades[LQM::kDescription]},
        {"company box", 8, 123, 0xFFCC33},
        {"outside the printable area's margin of 2", 0.5, 0.5, 0xFFFFFF},
    };
    for (const Sample& s : samples)
      EXPECT_TRUE(near(at(page, s.x, s.y), s.colour)) << s.where << ": " << std::hex << at(page, s.x, s.y);
    // The right edge of the description area follows the paper: its outline lies at W - 2.
    EXPECT_TRUE(near(at(page, W - 2.5, H - 50), 0x000000, 100));
  }
}

TEST_F(InvoicePrintTest, ThePictureIsDrawnWhenPresentAndTheTextBoxWhenNot) {
  const std::string name = makelogo(100, 50, 0xFF0000);
  LQM::mydf.compuselogoflag() = 1;
  LQM::mydf.complogofilename().Set(name);
  InvoiceWindow* w = openinvoicewindow();
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const std::string pdf = print(*w, paper, std::string("logo-") + paper.name);
    const pf::test::Picture page = render(pdf);
    // 100 x 50 centred in the box at (2, 2): from (87, 39).
    EXPECT_TRUE(near(at(page, 88, 40), 0xFF0000, 40)) << std::hex << at(page, 88, 40);
    EXPECT_TRUE(near(at(page, 185, 87), 0xFF0000, 40));
    EXPECT_TRUE(near(at(page, 85, 40), kShades[LQM::kOverall]));  // the box is not filled around it
    EXPECT_EQ(pdftest::findWord(pdftest::pagesOf(pdf)[0], "Acme"), nullptr);
  }

  // The same name once its file is gone: the seven lines on the box's background.
  std::filesystem::remove(logos.back());
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const std::string pdf = print(*w, paper, std::string("nologo-") + paper.name);
    const pf::test::Picture page = render(pdf);
    EXPECT_TRUE(near(at(page, 88, 40), 0xCCCCCC)) << std::hex << at(page, 88, 40);
    EXPECT_NE(pdftest::findWord(pdftest::pagesOf(pdf)[0], "Acme"), nullptr);
  }

  // A name that is a path takes the same road, even though the file it names exists.
  makelogo(100, 50, 0xFF0000);
  LQM::mydf.complogofilename().Set("../" + lq::fileName(lq::applicationFolder()) + "/" + name);
  const pf::test::Picture page = render(print(*w, kPapers[0], "pathlogo"));
  EXPECT_TRUE(near(at(page, 88, 40), 0xCCCCCC)) << std::hex << at(page, 88, 40);
}

TEST_F(InvoicePrintTest, PortraitOverALandscapeChoiceAndCancelPrintsNothing) {
  InvoiceWindow* w = openinvoicewindow();
  const auto pages = pdftest::pagesOf(print(*w, kPapers[0], "landscape-asked", true));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_LT(pages[0].width, pages[0].height);

  LQM::pagesettingsstr = "before";
  pf::test::clearLog();
  pf::printtest::answerPageSetup(false);
  pf::test::click(*w->PrintButton);
  EXPECT_EQ(LQM::pagesettingsstr, "before");
  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(std::nullopt);
  pf::test::click(*w->PrintButton);
  EXPECT_NE(LQM::pagesettingsstr, "before");
  EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{"PageSetup: Cancel", "PageSetup: OK", "Print: Cancel"}));
  EXPECT_TRUE(w->visible());
}

}  // namespace
