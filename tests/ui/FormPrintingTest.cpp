// The blank forms on paper: every print run of the forms and every old interim form printed through
// test mode's PDF, read back with pdfinfo and pdftotext for its pages, orientation and texts, and
// rendered with pdftoppm to count the ruled lines, on US Letter and on A4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/FileReading.h"
#include "forms/FormDrawing.h"
#include "forms/FormPrinting.h"
#include "platform/PrintTest.h"
#include "platform/RecordingGraphics.h"
#include "support/KeptToLookAt.h"
#include "support/PdfRaster.h"
#include "support/PdfWords.h"
#include "tests/ui/FormsFixture.h"
#include "ui/LQMDrawing.h"

namespace {

// The print road's margin: the printable area, whose corner is the forms' origin, starts this far
// into the paper.
constexpr double kMargin = 18;
const std::string kLetter = "v=1;w=612;h=792;l=0;m=18,18,18,18;printer=";
const std::string kA4Settings = "v=1;w=595.276;h=841.89;l=0;m=18,18,18,18;printer=";

double ascent(double size) {
  pf::RecordingGraphics g(100, 100);
  g.setTextFont("Courier");
  g.setTextSize(size);
  return g.textAscent();
}

// Where a word was drawn, in points of the printable area: its left end, and its baseline, which
// lies the font's ascent below the top of the box pdftotext gives it.
double leftof(const pdftest::Word& w) { return w.xMin - kMargin; }
double rightof(const pdftest::Word& w) { return w.xMax - kMargin; }
double baselineof(const pdftest::Word& w, double size) { return w.yMin + ascent(size) - kMargin; }

// An account's number as the forms print it, three digits with leading zeros.
std::string accountNumber(int account) {
  const std::string digits = std::to_string(account);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

int count(const pdftest::Page& page, const std::string& text) {
  int n = 0;
  for (const auto& w : page.words) n += w.text == text;
  return n;
}

class FormPrintingTest : public FormsTest {
 protected:
  // Runs run with the page setup confirmed on the paper (the settings text of Letter or another)
  // in the orientation the user picks, and the print dialog confirmed into a new PDF; the PDF's
  // path. With LQ_SCREENSHOT_DIR set the PDF is kept there to be looked at.
  std::string print(const std::string& name, const std::function<void()>& run, bool userlandscape = false,
                    const std::string& paper = kLetter) {
    const std::string pdf = lq::childPath(dir.path(), name + ".pdf");
    pf::printtest::answerPageSetup(true, userlandscape, paper);
    pf::printtest::answerPrint(pdf);
    run();
    lqtest::keepToLookAt(pdf, name + ".pdf");
    return pdf;
  }

  static int pagecount(const std::string& pdf) {
    const std::string info = pdftest::commandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }

  // Pages of the PDF, as many as pdfinfo counts, each checked for its orientation and for every
  // word lying inside the printable area of the paper.
  static std::vector<pdftest::Page> pagesof(const std::string& pdf, bool landscape) {
    const auto pages = pdftest::pagesOf(pdf);
    EXPECT_EQ(pagecount(pdf), static_cast<int>(pages.size()));
    for (std::size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      const auto& p = pages[i];
      EXPECT_EQ(p.width > p.height, landscape);
      for (const auto& w : p.words) {
        EXPECT_GE(w.xMin, kMargin - 0.5) << w.text;
        EXPECT_GE(w.yMin, kMargin - 0.5) << w.text;
        EXPECT_LE(w.xMax, p.width - kMargin + 0.5) << w.text;
        EXPECT_LE(w.yMax, p.height - kMargin + 0.5) << w.text;
      }
    }
    return pages;
  }
  // The one page of a one-page print; an empty page when it has another count.
  static pdftest::Page onepage(const std::string& pdf, bool landscape) {
    const auto pages = pagesof(pdf, landscape);
    EXPECT_EQ(pages.size(), 1u);
    return pages.size() == 1 ? pages[0] : pdftest::Page{};
  }
};

std::string papername(const std::string& paper) { return paper == kLetter ? "letter" : "a4"; }

TEST_F(FormPrintingTest, TransactionFormIsOneRuledPageInItsOwnOrientation) {
  struct Case {
    bool landscape;
    double left, top, right, bottom;
    int rows, columns;
  } cases[] = {{false, 40, 60, 550, 685, 26, 6}, {true, 40, 45, 720, 545, 21, 8}};
  for (const auto& c : cases)
    for (const std::string& paper : {kLetter, kA4Settings}) {
      const std::string name =
          std::string("transaction-") + (c.landscape ? "landscape-" : "portrait-") + papername(paper);
      SCOPED_TRACE(name);
      LQM::pagesettingsstr.clear();
      // The user picks the other orientation; the form keeps its own.
      const std::string pdf = print(
          name, [&] { LQM::printthetransactionform(c.landscape); }, !c.landscape, paper);
      EXPECT_NE(LQM::pagesettingsstr.find(c.landscape ? "l=0" : "l=1"), std::string::npos) << LQM::pagesettingsstr;
      const pdftest::Page page = onepage(pdf, c.landscape);

      const auto* title = pdftest::findWord(page, "LeafQuill");
      ASSERT_TRUE(title);
      EXPECT_NEAR(leftof(*title), 35, 1);
      EXPECT_NEAR(baselineof(*title, 11), ascent(11) + 1, 1);
      EXPECT_TRUE(pdftest::findWord(page, "(mo/yr):"));
      EXPECT_TRUE(pdftest::findWord(page, "______________"));
      const auto* day = pdftest::findWord(page, "Day");
      ASSERT_TRUE(day);
      EXPECT_NEAR(leftof(*day), c.left + 5, 1);
      EXPECT_NEAR(baselineof(*day, 11), c.top - 4, 1);
      const auto* payment = pdftest::findWord(page, "PaymentType");
      ASSERT_TRUE(payment);
      if (c.landscape)
        EXPECT_NEAR(rightof(*payment), 540, 1);
      else
        EXPECT_NEAR(leftof(*payment), 375, 1);
      EXPECT_EQ(count(page, "TAX#1") + count(page, "TAX#2"), c.landscape ? 2 : 0);

      const pdftest::Raster r = pdftest::rastered(pdf, 1, kMargin);
      EXPECT_EQ(r.runsdown(200, c.top, c.bottom + 3), c.rows);
      EXPECT_EQ(r.runsacross(c.top + 12, c.left - 3, c.right + 3), c.columns);
    }
}

TEST_F(FormPrintingTest, MileageFormNumbersThirtyOneRowsAboveItsSubtotalStrip) {
  for (bool landscape : {false, true})
    for (const std::string& paper : {kLetter, kA4Settings}) {
      const std::string name = std::string("mileage-") + (landscape ? "landscape-" : "portrait-") + papername(paper);
      SCOPED_TRACE(name);
      const double pitch = landscape ? 15 : 20, lift = landscape ? 2 : 6, x1 = landscape ? 480 : 280;
      const double right = x1 + 3 * 79, bottom = 60 + 31 * pitch;
      const std::string pdf = print(
          name, [&] { LQM::printthemileageentryform(landscape); }, !landscape, paper);
      const pdftest::Page page = onepage(pdf, landscape);
      EXPECT_TRUE(pdftest::findWord(page, "______________"));
      for (int d = 1; d <= 31; ++d) {
        const std::string label = (d < 10 ? "0" : "") + std::to_string(d);
        const auto* w = pdftest::findWord(page, label);
        ASSERT_TRUE(w) << label;
        EXPECT_NEAR(leftof(*w), 43, 1) << label;
        EXPECT_NEAR(baselineof(*w, 12), 60 + d * pitch - lift, 1) << label;
      }
      const auto* subtotals = pdftest::findWord(page, "Subtotals:");
      ASSERT_TRUE(subtotals);
      EXPECT_NEAR(leftof(*subtotals), x1 - 80, 1);
      EXPECT_NEAR(baselineof(*subtotals, 12), bottom + pitch - lift, 1);
      const auto* business = pdftest::findWord(page, "Business");
      ASSERT_TRUE(business);
      EXPECT_GT(leftof(*business), x1);
      EXPECT_LT(rightof(*business), x1 + 79);

      const pdftest::Raster r = pdftest::rastered(pdf, 1, kMargin);
      EXPECT_EQ(r.runsdown(150, 60, bottom + pitch + 3), 32);             // destination column
      EXPECT_EQ(r.runsdown(x1 + 40, 60, bottom + pitch + 3), 33);         // business column and its strip
      EXPECT_EQ(r.runsacross(60 + pitch / 2, 58, right + 3), 5);          // a day's row
      EXPECT_EQ(r.runsacross(bottom + pitch / 2, x1 - 3, right + 3), 4);  // the strip
    }
}

TEST_F(FormPrintingTest, AccountListSheetListsEveryPostableRowOnOnePage) {
  opendocument();
  LQM::mydf.acctnames(52).Set("Total Expenses");
  for (bool landscape : {false, true})
    for (const std::string& paper : {kLetter, kA4Settings}) {
      const std::string name =
          std::string("accountlist-") + (landscape ? "landscape-" : "portrait-") + papername(paper);
      SCOPED_TRACE(name);
      const double size = landscape ? 11 : 12;
      const std::string pdf = print(
          name, [&] { LQM::printtheaccountlistform(landscape); }, false, paper);
      const pdftest::Page page = onepage(pdf, landscape);
      const auto* title = pdftest::findWord(page, "LeafQuill");
      ASSERT_TRUE(title);
      EXPECT_NEAR(baselineof(*title, size), (landscape ? 3 : 1) * ascent(size) + 1, 1);
      EXPECT_TRUE(pdftest::findWord(page, "2009:"));
      EXPECT_TRUE(pdftest::findWord(page, "Acme"));
      for (int a = 1; a <= 90; ++a) {
        const std::string number = accountNumber(a);
        const bool postable = (a <= 50) || (a >= 54 && a <= 63) || (a >= 68 && a <= 77) || a >= 81;
        EXPECT_EQ(count(page, number), postable ? 1 : 0) << number;
      }
      const auto* first = pdftest::findWord(page, "001");
      const auto* right = pdftest::findWord(page, "054");
      ASSERT_TRUE(first && right);
      EXPECT_NEAR(leftof(*first), 35, 1);
      EXPECT_NEAR(leftof(*right), landscape ? 450 : 300, 1);
      EXPECT_NEAR(first->yMin, right->yMin, 0.5);
      EXPECT_EQ(count(page, "DEDUCTIBLE"), landscape ? 2 : 1);
    }
}

TEST_F(FormPrintingTest, YearBookPrintsCoverSheetAndEachPeriodsFormsInOrder) {
  opendocument(7);  // July 2008 to June 2009
  const char* months[] = {"July",    "August",   "September", "October", "November", "December",
                          "January", "February", "March",     "April",   "May",      "June"};
  for (bool landscape : {false, true})
    for (bool mileage : {false, true}) {
      const std::string name =
          std::string("yearbook-") + (landscape ? "landscape" : "portrait") + (mileage ? "-mileage" : "");
      SCOPED_TRACE(name);
      const std::string pdf = print(
          name, [&] { LQM::printthefullyearforms(landscape, mileage); }, !landscape);
      const int perperiod = mileage ? 2 : 1;
      ASSERT_EQ(pagecount(pdf), 2 + 12 * perperiod);
      const auto pages = pagesof(pdf, landscape);
      ASSERT_EQ(pages.size(), static_cast<std::size_t>(2 + 12 * perperiod));

      const auto& cover = pages[0];
      const auto* first = pdftest::findWord(cover, "An");
      const auto* fiscal = pdftest::findWord(cover, "Fiscal");
      const auto* year = pdftest::findWord(cover, "2009");
      ASSERT_TRUE(first && fiscal && year);
      EXPECT_NEAR(baselineof(*first, 16), 10 * ascent(16) + 1, 1);
      EXPECT_NEAR((fiscal->xMin + year->xMax) / 2, cover.width / 2, 1);
      EXPECT_TRUE(pdftest::findWord(cover, "Acme"));
      EXPECT_TRUE(pdftest::findWord(cover, "July") && pdftest::findWord(cover, "June"));
      EXPECT_TRUE(pdftest::findWord(pages[1], "Cheat"));
      for (int p = 0; p < 12; ++p) {
        SCOPED_TRACE(months[p]);
        const auto& form = pages[static_cast<std::size_t>(2 + perperiod * p)];
        EXPECT_TRUE(pdftest::findWord(form, "Transactions"));
        EXPECT_TRUE(pdftest::findWord(form, months[p]));
        if (mileage) {
          const auto& log = pages[static_cast<std::size_t>(3 + perperiod * p)];
          EXPECT_TRUE(pdftest::findWord(log, "Mileage"));
          EXPECT_TRUE(pdftest::findWord(log, months[p]));
        }
      }
    }
}

TEST_F(FormPrintingTest, CancellingPageSetupOrPrintDialogPrintsNothingAndSaysNothing) {
  opendocument();
  const std::pair<const char*, std::function<void()>> runs[] = {
      {"transaction", [] { LQM::printthetransactionform(false); }},
      {"account list", [] { LQM::printtheaccountlistform(true); }},
      {"mileage", [] { LQM::printthemileageentryform(false); }},
      {"yearbook", [] { LQM::printthefullyearforms(false, true); }},
      {"old expense", [] { LQM::printoldinterimform(1); }},
      {"old full year", [] { LQM::printoldfullyearforms(); }},
      {"old mileage", [] { LQM::printoldmileageform(); }},
  };
  const int beeps = pf::test::beeps();
  for (const auto& [name, run] : runs) {
    SCOPED_TRACE(name);
    LQM::pagesettingsstr = "before";
    pf::test::clearLog();
    pf::printtest::answerPageSetup(false);
    run();
    EXPECT_EQ(LQM::pagesettingsstr, "before");
    EXPECT_EQ(pf::test::logLines(), std::vector<std::string>{"PageSetup: Cancel"});

    pf::test::clearLog();
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(std::nullopt);
    run();
    EXPECT_NE(LQM::pagesettingsstr, "before");
    EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{"PageSetup: OK", "Print: Cancel"}));
  }
  EXPECT_EQ(pf::test::beeps(), beeps);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(FormPrintingTest, OldExpenseAndIncomeFormsListTheirAccountsBesideTheGrid) {
  opendocument();
  struct Case {
    const char* item;
    const char* kind;
    int first, last;
  } cases[] = {{"PrintIEEFItem", "Expense", 1, 63}, {"PrintIIEFItem", "Income", 68, 90}};
  for (const auto& c : cases)
    for (const std::string& paper : {kLetter, kA4Settings}) {
      const std::string name = std::string("old-") + c.kind + "-" + papername(paper);
      SCOPED_TRACE(name);
      const std::string pdf = print(
          name, [&] { EXPECT_TRUE(app->chooseMenuItem(c.item)); }, true, paper);
      const pdftest::Page page = onepage(pdf, false);
      const auto* title = pdftest::findWord(page, "LeafQuill");
      ASSERT_TRUE(title);
      EXPECT_NEAR(baselineof(*title, 11), ascent(11) + 1, 1);
      EXPECT_TRUE(pdftest::findWord(page, c.kind));
      EXPECT_TRUE(pdftest::findWord(page, "______________"));
      for (int a = 1; a <= 90; ++a) {
        const std::string number = accountNumber(a);
        const bool listed = a >= c.first && a <= c.last && !(a >= 51 && a <= 53) && !(a >= 78 && a <= 80);
        EXPECT_EQ(count(page, number), listed ? 1 : 0) << number;
      }
      const auto* heading = pdftest::findWord(page, "PymtTyp");
      ASSERT_TRUE(heading);
      EXPECT_NEAR(baselineof(*heading, 11), 56, 1);
      const pdftest::Raster r = pdftest::rastered(pdf, 1, kMargin);
      EXPECT_EQ(r.runsdown(360, 60, 690), 26);
      EXPECT_EQ(r.runsacross(72, 237, 553), 6);
    }
}

// A block of accounts prints at one size. Where, at a size above the form's own, its rows close up to
// end on the page and an accented capital stands under a descender, all its lines take the largest
// size at which no line's ink comes nearer the next's than the gap lines keep; the block below keeps
// the size asked for.
TEST_F(FormPrintingTest, EachBlockOfAccountsPrintsAtOneSizeClearOfTheNextLine) {
  opendocument();
  for (int a = 1; a <= 50; ++a) LQM::mydf.acctnames(a).Set(a % 2 ? "Gypsum supply" : "\u00c5rhus \u00c9quipement");
  pf::RecordingGraphics g(576, 756);  // the printable area of Letter
  g.setTextFont("Courier");
  g.setTextSize(12);
  LQM::drawinterimexpenseincomeform(g, 1, 0);
  std::vector<pf::DrawCall> first, second;  // the two blocks' lines, title first
  for (const pf::DrawCall& c : g.calls()) {
    if (c.kind != pf::DrawCall::Kind::Text || c.x != 35) continue;
    const int row = std::atoi(c.text.c_str());
    if (c.text == "DEDUCTIBLE EXPENSE ACCOUNTS" || (row >= 1 && row <= 50)) first.push_back(c);
    if (c.text == "NON-DEDUCTIBLE EXPENSE ACCOUNTS" || (row >= 54 && row <= 63)) second.push_back(c);
  }
  ASSERT_EQ(first.size(), 51u);
  ASSERT_EQ(second.size(), 11u);
  EXPECT_LT(first[0].size, 12);
  for (const pf::DrawCall& c : first) EXPECT_EQ(c.size, first[0].size) << c.text;
  for (const pf::DrawCall& c : second) EXPECT_EQ(c.size, 12) << c.text;
  g.setTextSize(first[0].size);
  double closest = 1e9;
  for (std::size_t i = 0; i + 1 < first.size(); ++i)
    closest = std::min(
        closest, first[i + 1].y - first[i].y - g.textInk(first[i].text).below - g.textInk(first[i + 1].text).above);
  EXPECT_NEAR(closest, LQM::kLineInkGap, 0.01);
}

TEST_F(FormPrintingTest, OldFullYearFormsAreTwentyFourPagesExpenseBeforeIncome) {
  opendocument(7);
  const std::string pdf = print("old-full-year", [&] { EXPECT_TRUE(app->chooseMenuItem("PrintFYIEIEFItem")); });
  ASSERT_EQ(pagecount(pdf), 24);
  const auto pages = pagesof(pdf, false);
  ASSERT_EQ(pages.size(), 24u);
  const char* months[] = {"July",    "August",   "September", "October", "November", "December",
                          "January", "February", "March",     "April",   "May",      "June"};
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    const auto& page = pages[static_cast<std::size_t>(i)];
    EXPECT_TRUE(pdftest::findWord(page, i % 2 == 0 ? "Expense" : "Income"));
    EXPECT_TRUE(pdftest::findWord(page, months[i / 2]));
    EXPECT_TRUE(pdftest::findWord(page, i / 2 < 6 ? "2008" : "2009"));
    EXPECT_FALSE(pdftest::findWord(page, "______________"));
  }
}

TEST_F(FormPrintingTest, OldMileageFormPrintsWithNoDocumentOpen) {
  ASSERT_EQ(LQM::docflag, 0);
  // The form is 565 points wide, its right line at 564 with the unit its pen covers: on Letter it
  // fits, on A4 it is drawn scaled down whole to the printable area's width.
  const struct {
    std::string paper;
    double k;
  } papers[] = {{kLetter, 1}, {kA4Settings, (595.276 - 2 * kMargin) / 565}};
  for (const auto& [paper, k] : papers) {
    SCOPED_TRACE(papername(paper));
    const std::string pdf = print(
        "old-mileage-" + papername(paper), [&] { EXPECT_TRUE(app->chooseMenuItem("PrintIMFItem")); }, true, paper);
    const pdftest::Page page = onepage(pdf, false);
    EXPECT_TRUE(pdftest::findWord(page, "Month/Year:______"));
    EXPECT_EQ(count(page, "Subtotal:"), 2);
    EXPECT_EQ(count(page, "Dist."), 2);
    for (int d = 1; d <= 31; ++d) {
      const std::string label = (d < 10 ? "0" : "") + std::to_string(d);
      const auto* w = pdftest::findWord(page, label);
      ASSERT_TRUE(w) << label;
      EXPECT_NEAR(leftof(*w), 43 * k, 1) << label;
      EXPECT_NEAR(baselineof(*w, 12 * k), (60 + 20 * d - 6) * k, 1) << label;
    }
    const pdftest::Raster r = pdftest::rastered(pdf, 1, kMargin);
    // A destination column, down to the foot of the grid; a distance column and its subtotal box;
    // a row across, where the middle line is doubled. The grid's right line is on the paper.
    EXPECT_EQ(r.runsdown(200 * k, 60 * k, 683 * k), 32);
    EXPECT_EQ(r.runsdown(285 * k, 60 * k, 703 * k), 33);
    EXPECT_EQ(r.runsacross(70 * k, 57 * k, 567 * k), 8);
  }
  EXPECT_EQ(LQM::docflag, 0);
}

}  // namespace
