// The bottom-line report window over a document with entries in every quarter: the year and the
// quarters in its list, its keys and files, its print-out, its placement, the main window's
// totals after it closes, and the Utility command that opens it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "core/FileWriter.h"
#include "core/LQMDocument.h"
#include "core/ReportBottomLine.h"
#include "core/ReportSearch.h"
#include "ledger/RunningTotals.h"
#include "platform/Grab.h"
#include "platform/PrintTest.h"
#include "platform/System.h"
#include "reports/BottomLineWindow.h"
#include "support/KeptToLookAt.h"
#include "support/PdfWords.h"
#include "tests/ui/LedgerWindowFixture.h"
#include "tests/ui/ShellFixture.h"

namespace {

// Gives each quarter a distinguishable list: account 42 gets 100000, 50000 and 25000 in periods 2,
// 5 and 11, while account 70 gets 250000 in period 8. The amounts are in hundredths, so 50000
// reads 500.00 in a row. SetUp() records the list for each span straight from the report code, and
// the tests compare what the window shows with those copies.
class BottomLineWindowTest : public LedgerWindowTest {
 protected:
  void SetUp() override {
    LedgerWindowTest::SetUp();
    add({5, "Rent", "", 42, 100000}, 2);          // 1st quarter
    add({5, "Rent", "", 42, 50000}, 5);           // 2nd
    add({5, "Consulting", "", 70, 250000}, 8);    // 3rd
    add({5, "Rent", "", 42, 25000, 0, 125}, 11);  // 4th
    // rebuildMonthTotals() takes no argument and works through the globals, so period and
    // numentries are set together for each period first. The loop ends with period at 12; open()
    // runs after it, and the first test asserts that the current period is then 3.
    for (int p = 1; p <= 12; ++p) {
      LQM::period = p;
      LQM::numentries = LQM::numentriesinperiod(p);
      ASSERT_TRUE(LQM::rebuildMonthTotals());
    }
    open();
    // Each span's list as the report's rows give it.
    LQM::ChartSums temp{};
    // Span 0 is the full year and 1 to 4 are the quarters, the same order as the window's popup,
    // so a popup index can be used directly as an index into expected.
    for (int q = 0; q < 5; ++q) {
      ASSERT_TRUE(LQM::figurebottomlinetotals(q, temp));
      expected[q] = LQM::bottomlinelistrows();
    }
    // Figuring the spans above overwrites the shared totals. Without this call a test would begin
    // with the 4th quarter's figures in place of the year to date.
    LQM::figuretotalstodate(LQM::period);
  }

  // Opens the window as the Utility command does; the driver gets it and must close it.
  static void report(const std::function<void(BottomLineWindow&)>& drive) {
    // The driver is registered first because dobottomlinereport() runs the window modally and
    // returns once it has closed. Checks placed after report() therefore see the state the closed
    // window left behind. The cast is to a reference, so a window of another type throws instead
    // of being driven.
    pf::test::onModal([drive](pf::Window& win) {
      auto& w = dynamic_cast<BottomLineWindow&>(win);
      pf::test::activate(w);
      drive(w);
    });
    LQM::dobottomlinereport();
  }
  static std::vector<std::string> rows(const BottomLineWindow& w) {
    std::vector<std::string> out;
    for (int r = 0; r < w.BottomLineList->listCount(); ++r) out.push_back(w.BottomLineList->cell(r, 0));
    return out;
  }
  std::string path(const std::string& name) const { return lq::childPath(dir, name); }

  std::array<std::vector<std::string>, 5> expected;
};

TEST_F(BottomLineWindowTest, ListsTheYearAndEachQuarterAndLeavesTheMainWindowAtTheYearToDate) {
  ASSERT_EQ(LQM::period, 3);
  // Copies, because the report works in the same shared totals while its window is open; they are
  // compared again after each of the two closings below.
  const auto yeartodate = LQM::totals;
  const auto panel = LQM::ontheflylines();
  // Guards the comparisons that follow: if the 2nd quarter and the year had equal rows for account
  // 42, a popup that ignored the choice could go unnoticed there.
  EXPECT_NE(expected[2][42], expected[0][42]);
  EXPECT_NE(expected[2][42].find("500.00"), std::string::npos);

  report([this](BottomLineWindow& w) {
    EXPECT_EQ(w.title(), "Bottom Line Report");
    EXPECT_EQ(w.width(), BottomLineWindow::kWidth);
    EXPECT_EQ(w.height(), BottomLineWindow::kHeight);
    EXPECT_EQ(w.BottomLineList->heading(0), LQM::kBottomLineHeading);
    EXPECT_EQ(w.BottomLineList->textFont(), "Courier");
    ASSERT_EQ(w.ReportPopupMenu->listCount(), 5);
    EXPECT_EQ(w.ReportPopupMenu->list(4), "4th Quarter Only");
    EXPECT_EQ(w.ReportPopupMenu->listIndex(), 0);
    EXPECT_EQ(rows(w), expected[0]);
    // The order goes backwards, forwards and through the full year, so figures left over from the
    // previous choice would show up as a wrong list. It must end on 2, since the checks on
    // temptotals and on the "Oops" case expect the 2nd quarter to be showing.
    for (int q : {2, 1, 4, 3, 0, 2}) {
      SCOPED_TRACE(q);
      w.ReportPopupMenu->setListIndex(q);
      EXPECT_EQ(rows(w), expected[q]);
      EXPECT_EQ(w.BottomLineList->selCount(), 0);
    }
    // Of account 42's entries, the 100000 in period 2 lies before the 2nd quarter and counts here;
    // the 50000 in period 5 belongs to the quarter itself and does not.
    EXPECT_EQ(w.temptotals[42], 100000) << "the year to date before the 2nd quarter";
    // No span chosen: "Oops", and the list shows the totals as they were.
    pf::test::answerMessageBox();
    w.ReportPopupMenu->setListIndex(-1);
    EXPECT_EQ(pf::test::logLines().back(), "MsgBox: Oops");
    EXPECT_EQ(rows(w), expected[2]);

    // Grown, the list takes the room, the labels widen and OK keeps to the corner. (Moved first
    // inside the test screen's left and top edges: the offscreen window system pushes a window
    // that starts left of or above its fake frame's width by that width when it is shown.)
    w.setLeft(20);
    w.setTop(30);
    w.setWidth(1100);
    w.setHeight(700);
    EXPECT_EQ(w.BottomLineList->width(), 1060);
    EXPECT_EQ(w.BottomLineList->height(), 477);
    EXPECT_EQ(w.Label1->width(), 1060);
    EXPECT_EQ(w.SaveButton->top(), 660);
    EXPECT_EQ(w.OKButton->left(), 1015);
    EXPECT_EQ(w.ReportPopupMenu->left(), 266);
    EXPECT_EQ(w.ReportPopupMenu->top(), 133);
    pf::test::clickCloseBox(w);
  });
  EXPECT_EQ(LQM::totals, yeartodate);
  EXPECT_EQ(LQM::ontheflylines(), panel);
  const lq::Placement stored = LQM::ps.placement(lq::PrefWindow::BottomLineWindow);
  EXPECT_EQ(stored.width, 1100);
  EXPECT_EQ(stored.height, 700);

  // Reopened where it was left, at the full year again, with nothing of the last quarter kept.
  report([&](BottomLineWindow& w) {
    // Compared with the stored left edge rather than the 20 set earlier, so the check is that the
    // window reopens where its placement says.
    EXPECT_EQ(w.left(), stored.left);
    EXPECT_EQ(w.width(), 1100);
    EXPECT_EQ(w.ReportPopupMenu->listIndex(), 0);
    EXPECT_EQ(rows(w), expected[0]);
    EXPECT_EQ(w.temptotals, LQM::ChartSums{});
    pf::test::pressKey(w, "Escape");
  });
  EXPECT_EQ(LQM::totals, yeartodate);
}

TEST_F(BottomLineWindowTest, LetterKeysSaveExportAndPrintTheQuarterShown) {
  const std::string date = LQM::todaydatestr();
  // Known contents are written before the document is locked, so that the read after the report
  // can show that choosing this file as a save target left it untouched.
  ASSERT_TRUE(lq::writeFileWhole(LQM::thedocfolderitem, "the books"));
  ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
  report([this](BottomLineWindow& w) {
    // Index 3 is the 3rd quarter, as index 0 is the full year. Each answer is queued ahead of its
    // key because the dialog runs inside the key press. The keys mix upper and lower case on
    // purpose: both "S" and "s" must save.
    w.ReportPopupMenu->setListIndex(3);
    pf::test::answerSaveChooser(path("q3.txt"));
    pf::test::pressKey(w, "S");
    pf::test::answerSaveChooser(path("q3-tabs.txt"));
    pf::test::pressKey(w, "e");
    pf::test::answerSaveChooser(LQM::thedocfolderitem);  // the document's own file
    pf::test::answerMessageBox();
    pf::test::pressKey(w, "s");
    EXPECT_EQ(pf::test::beeps(), 1);
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(path("q3.pdf"));
    pf::test::pressKey(w, "P");
    EXPECT_FALSE(w.isClosed());
    pf::test::pressKey(w, "x");  // no button's letter
    pf::test::pressKey(w, "Return");
  });
  int choosers = 0;
  for (const auto& l : pf::test::logLines())
    choosers += l == "Save chooser: Save the (text) Bottom Line Report as... [ThirdQuarterReport-2009.txt]" ||
                l == "Save chooser: Export the (tab-delimited) Bottom Line Report as... [ThirdQuarterReport-2009.txt]";
  // Two saves and one export: the refused attempt on the document's own file counts too, since the
  // refusal comes after the chooser has returned a name.
  EXPECT_EQ(choosers, 3);
  EXPECT_EQ(lq::readWholeFile(LQM::thedocfolderitem, 100).value_or(""), "the books")
      << "the document's own file is never written";
  LQM::unlockdocument();

  const std::string text = lq::readWholeFile(path("q3.txt"), 100000).value_or("");
  // rfind() with position 0 can match at the very start and nowhere else, so this tests that the
  // file begins with the heading.
  EXPECT_EQ(text.rfind("Quarter #3 Report: Acme Tools 2009, Date: " + date + "\n\n", 0), 0u);
  // Consulting's 250000 is the quarter's whole amount in its column, hence 100.00%. Rent has
  // entries in periods 2, 5 and 11 but none in 7 to 9, so its row stays in the list with 0.00 and
  // dashes for the percentage.
  EXPECT_NE(text.find("\n070  Consulting                         2,500.00     100.00%\n"), std::string::npos);
  EXPECT_NE(text.find("\n042  Rent                                   0.00     ------%\n"), std::string::npos);
  const std::string tabs = lq::readWholeFile(path("q3-tabs.txt"), 100000).value_or("");
  EXPECT_NE(tabs.find("\n070\tConsulting\t2,500.00\t100.00%\n"), std::string::npos);

  const auto pages = pdftest::pagesOf(path("q3.pdf"));
  ASSERT_FALSE(pages.empty());
  EXPECT_NE(pdftest::findWord(pages[0], "#3"), nullptr);
  bool consulting = false;
  for (const auto& page : pages) consulting |= pdftest::findWord(page, "2,500.00") != nullptr;
  EXPECT_TRUE(consulting) << "the quarter's figures are printed";
}

TEST_F(BottomLineWindowTest, PrintOutRepeatsItsHeaderOnEveryPageAndKeepsEveryRowOnThePaper) {
  const struct {
    std::uint8_t skip;
    int rows;
  } cases[] = {{0, 108}, {1, 108 - 24 - 9 - 7 - 9}};  // unnamed: 5 and 27-50 but 42, 55-63, 71-77, 82-90
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.skip));
    LQM::ps.setSkipUnnamedAccounts(c.skip);
    const std::string pdf = path("year" + std::to_string(c.skip) + ".pdf");
    report([&](BottomLineWindow& w) {
      pf::printtest::answerPageSetup(true);
      pf::printtest::answerPrint(pdf);
      w.PrintButton->push();
      w.OKButton->push();
    });
    const auto pages = pdftest::pagesOf(pdf);
    ASSERT_GE(pages.size(), 2u) << "the rows at 12 points fill more than a page";
    const std::regex rownumber("[0-9]{3}");
    // next and printed run on across the pages, so a row repeated or lost at a page break is
    // caught. firstrow is taken from the first page with rows, and -1 means not seen yet.
    int next = 0, printed = 0;
    double firstrow = -1;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const auto& page = pages[p];
      EXPECT_GT(page.height, page.width) << "portrait";
      const pdftest::Word* full = pdftest::findWord(page, "Full");
      const pdftest::Word* heading = pdftest::findWord(page, "ACCOUNT#/NAME");
      const pdftest::Word* underline = pdftest::findWord(page, "-------------");
      ASSERT_TRUE(full && heading && underline);
      EXPECT_LT(full->yMin, heading->yMin);
      EXPECT_LT(heading->yMin, underline->yMin);
      double pagefirst = -1;
      for (const auto& word : page.words) {
        EXPECT_LE(word.yMax, page.height) << word.text;
        // An account number is three digits standing at the heading's left edge. The position test
        // keeps out three-digit words elsewhere on the line.
        if (!std::regex_match(word.text, rownumber) || std::abs(word.xMin - heading->xMin) > 0.5) continue;
        const int n = std::stoi(word.text);
        // At least next, not equal to it, because skipped accounts leave gaps in the numbering;
        // the count after the loop covers missing rows.
        EXPECT_GE(n, next) << "rows in chart order, each once";
        EXPECT_GT(word.yMin, underline->yMin);
        next = n + 1;
        ++printed;
        if (pagefirst < 0) pagefirst = word.yMin;
      }
      if (firstrow < 0) firstrow = pagefirst;
      // Once firstrow is set, a page without rows keeps pagefirst at -1 and fails here.
      EXPECT_NEAR(pagefirst, firstrow, 0.01) << "the rows of every page start at the same line";
      EXPECT_NEAR(full->xMin, heading->xMin, 0.5) << "every line starts at the same left edge";
    }
    EXPECT_EQ(printed, c.rows);
    lqtest::keepToLookAt(pdf, "bottom-line-" + std::to_string(c.skip) + ".pdf");
  }
  // Cancelled at either dialog, nothing is printed.
  report([](BottomLineWindow& w) {
    pf::printtest::answerPageSetup(false);
    w.PrintButton->push();
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(std::nullopt);
    w.PrintButton->push();
    w.close();
  });
}

TEST_F(BottomLineWindowTest, Picture) {
  const char* env = std::getenv("LQ_SCREENSHOT_DIR");
  // The picture goes to the folder named in the environment if there is one, otherwise to the
  // test's own folder.
  const std::string folder = env ? env : dir;
  report([&](BottomLineWindow& w) {
    w.ReportPopupMenu->setListIndex(2);
    // Lets pending events run, so the list of the newly chosen quarter is drawn before the grab.
    pf::test::processEvents();
    EXPECT_TRUE(pf::grabToPng(*w.frameWidget(), folder + "/bottom-line-window.png"));
    w.close();
  });
}

// The Utility menu's command, as the user reaches it from the main window.
using BottomLineCommand = ShellTest;

TEST_F(BottomLineCommand, CommandBOpensTheReportOfTheWholeYear) {
  openDocument(1, 2009, 4);
  // Period 11 lies after the current period 4, so the 7000 belongs to the whole year but not to
  // the year to date. That makes the two totals differ: 7000 while the window shows, 0 after it
  // closes.
  LQM::mydf.currtotals(LQM::getctindex(11, 42)) = 7000;
  showMainWindow();
  bool shown = false;
  pf::test::onModal([&](pf::Window& win) {
    auto* w = dynamic_cast<BottomLineWindow*>(&win);
    ASSERT_NE(w, nullptr);
    shown = true;
    EXPECT_EQ(LQM::totals[42], 7000) << "the whole year while the window shows";
    w->close();
  });
  pf::test::pressKey(*MonthlyWindow::Instance(), "Cmd+B");
  // The checks in the handler run only if a window opens, so without this flag a dead shortcut
  // would skip them unnoticed.
  EXPECT_TRUE(shown);
  EXPECT_EQ(LQM::totals[42], 0) << "back at the year to date of period 4";
}

}  // namespace
