// The year-end mileage print-out: asked first, then twelve landscape pages in one job, one per
// fiscal period, each with its own month, rows and totals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileReading.h"
#include "core/MileageListing.h"
#include "mileage/MileageOutput.h"
#include "platform/PrintTest.h"
#include "platform/RecordingGraphics.h"
#include "support/PdfWords.h"
#include "tests/ui/MileageFixture.h"

namespace {

// Drives the year-end mileage print-out in two ways: through its question, page setup and print
// answers into a PDF file, and straight into a recording graphics object. The first test reads the
// PDF back as words and checks each month's page. The second cuts the recorded draw calls into
// pages and compares their rows with the text listing of the same month. Both fill days with
// setday and refigure the mileage before opening the window.
const std::string kQuestion =
    "Question: You are about to Print (or Preview as a PDF file) a 12-page (one per month) End-of-Year Mileage "
    "Report. Do you wish to continue?";

class MileagePrintoutTest : public MileageTest {
 protected:
  // Compares whole words, so a longer word that merely contains the text is not counted.
  static int count(const pdftest::Page& page, const std::string& text) {
    int n = 0;
    for (const auto& w : page.words) n += w.text == text;
    return n;
  }
};

TEST_F(MileagePrintoutTest, OnlyYesPrintsTwelveLandscapePagesInFiscalOrder) {
  LQM::mydf.fiscalstartoffset() = 6;  // July 2008 to June 2009
  for (int p = 1; p <= 12; ++p) setday(p, 1, "Trip" + std::to_string(p), p, 0, 1);
  LQM::refigureallmileage();
  open();
  // The page setup and print answers are scripted only after these two runs, which are to end at
  // the question.
  for (auto a : {lq::Host::Answer::No, lq::Host::Answer::Cancel}) {
    pf::test::answerQuestion(a);
    LQM::domileageprintout();
  }
  const std::string pdf = lq::childPath(dir, "year.pdf");
  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::printtest::answerPageSetup(true, false);
  pf::printtest::answerPrint(pdf);
  LQM::domileageprintout();
  // Two refusals and one Yes: the question is put on each run.
  EXPECT_EQ(logcount(kQuestion), 3);
  // With LQ_SCREENSHOT_DIR set the print-out is kept there to be looked at.
  if (const char* keep = std::getenv("LQ_SCREENSHOT_DIR")) {
    // With an error_code the copy reports failure without throwing, so a picture folder that
    // cannot be written does not fail the test.
    std::error_code ec;
    std::filesystem::copy_file(pdf, std::string(keep) + "/mileage-year.pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }

  const auto pages = pdftest::pagesOf(pdf);
  ASSERT_EQ(pages.size(), 12u);
  const char* months[] = {"July",    "August",   "September", "October", "November", "December",
                          "January", "February", "March",     "April",   "May",      "June"};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(months[i]);
    // Page i holds period i + 1: page 0 is July with Trip1, page 8 is March with Trip9.
    const auto& page = pages[static_cast<std::size_t>(i)];
    EXPECT_GT(page.width, page.height);
    EXPECT_TRUE(pdftest::findWord(page, months[i]));
    EXPECT_TRUE(pdftest::findWord(page, "Trip" + std::to_string(i + 1)));
    EXPECT_EQ(count(page, "Total"), 2);
    for (const auto& w : page.words) EXPECT_LE(w.yMax, page.height) << w.text;
  }
  // Page 12's running totals are the year's: 1 + 2 + ... + 12 business units.
  EXPECT_TRUE(pdftest::findWord(pages[11], "78"));
}

TEST_F(MileagePrintoutTest, RowsThatDoNotFitContinueUnderTheTitleAndHeadingAgain) {
  for (int d = 1; d <= 31; ++d) setday(3, d, "Day " + std::to_string(d), d, 0, 0);
  LQM::refigureallmileage();
  open();
  // A short page: a month does not fit on one.
  pf::RecordingGraphics g(792, 300);
  std::vector<std::vector<pf::DrawCall>> pages(1);
  std::size_t seen = 0;
  // Gives the current page the calls recorded since the last cut, then moves the mark. It must run
  // before a new page is appended, or the calls would land on the wrong one.
  auto endpage = [&] {
    pages.back().assign(g.calls().begin() + static_cast<long>(seen), g.calls().end());
    seen = g.calls().size();
  };
  LQM::printmileagepages(
      g,
      [&] {
        endpage();
        pages.emplace_back();
      },
      3, 3);
  // The callback runs only between pages, so the last page is cut here.
  endpage();
  ASSERT_GE(pages.size(), 3u);
  std::vector<std::string> rows;
  for (const auto& page : pages) {
    // Three heading lines and at least one row, which also keeps the indexes below in range.
    ASSERT_GE(page.size(), 4u);
    EXPECT_EQ(page[0].text.rfind("Mileage for: March 2009, Acme Tools, Printed: ", 0), 0u);
    EXPECT_EQ(page[1].text, LQM::kMileageHeading);
    EXPECT_EQ(page[2].text, LQM::kMileageDashes);
    for (const auto& c : page) {
      EXPECT_EQ(c.font, "Courier");
      EXPECT_EQ(c.size, 11);
      EXPECT_EQ(c.x, 50);
      EXPECT_LT(c.y, 300) << c.text;
    }
    for (std::size_t i = 3; i < page.size(); ++i) rows.push_back(page[i].text);
  }
  // Every day once, in order, and both totals lines after them.
  const auto file = LQM::mileagelistinglines(0, 3, "x");
  // The listing has four lines before its rows where a printed page has three.
  EXPECT_EQ(rows, std::vector<std::string>(file.begin() + 4, file.end()));
}

}  // namespace
