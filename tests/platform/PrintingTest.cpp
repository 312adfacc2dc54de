// Printing under test: scripted dialogs, pages written to a PDF and read back with poppler.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "platform/PdfPacking.h"
#include "platform/PrintTest.h"
#include "platform/Printing.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "support/PaperLocale.h"
#include "support/PdfWords.h"
#include "support/PrintDoubles.h"
#include "support/PrivateCups.h"
#include "support/TempFolder.h"

namespace {

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pf::test::active());
    pf::test::reset();
  }
  // With LQ_SCREENSHOT_DIR set the printed files are kept there to be looked at.
  std::string pdfPath(const char* name) const {
    const char* keep = std::getenv("LQ_SCREENSHOT_DIR");
    return keep ? std::string(keep) + "/" + name : dir_.file(name);
  }
  lqtest::TempFolder dir_;
};

TEST_F(PrintingTest, TheJobsNameTitlesThePdfAndNamesTheFileAPrintToAFileProposes) {
  const std::string home = std::getenv("HOME");
  const struct {
    pf::PrintJob job;
    std::string proposed;
  } cases[] = {
      {{"Acme Books 2009 Monthly List March 2009", "/books"}, "/books/Acme Books 2009 Monthly List March 2009.pdf"},
      {{"Acme Invoice 12/3", "/books/"}, "/books/Acme Invoice 12-3.pdf"},
      {{"Check", ""}, home + "/Check.pdf"},
      {{"", "/books"}, "/books/print.pdf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job.name);
    EXPECT_EQ(pf::proposedPrintFile(c.job), c.proposed);
  }

  const std::string pdf = pdfPath("titled.pdf");
  const pf::PrintJob job{"Acme Books 2009 Bottom Line Report", dir_.path()};
  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(pdf);
  pf::PageSetup setup;
  ASSERT_TRUE(setup.showDialog());
  {
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup, job);
    ASSERT_TRUE(page);
    page->drawString("Net", 10, 20);
    EXPECT_EQ(page->finish(), std::nullopt);
  }
  EXPECT_EQ(pf::printtest::lastPrintJob(), job);
  const std::string info = pdftest::commandOutput("pdfinfo '" + pdf + "'");
  const std::size_t title = info.find("Title:");
  ASSERT_NE(title, std::string::npos) << info;
  const std::size_t from = info.find_first_not_of(' ', title + 6), end = info.find('\n', title);
  EXPECT_EQ(info.substr(from, end - from), job.name);
}

TEST_F(PrintingTest, PagesReachThePdfWhereTheyWereDrawn) {
  const struct {
    bool landscape;
    const char* pageSize;  // as pdfinfo reports it
    double width, height;  // printable area
  } cases[] = {{false, "612 x 792", 576, 756}, {true, "792 x 612", 756, 576}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.landscape ? "landscape" : "portrait");
    const std::string pdf = pdfPath(c.landscape ? "printed-landscape.pdf" : "printed-portrait.pdf");
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(pdf);
    pf::PageSetup setup;
    ASSERT_TRUE(setup.showDialog());
    // The orientation is set after the page-setup dialog, as the print commands do.
    setup.setLandscape(c.landscape);
    EXPECT_EQ(setup.pageWidth(), c.width);
    EXPECT_EQ(setup.pageHeight(), c.height);
    double ascent = 0, descent = 0;
    {
      std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup);
      ASSERT_TRUE(page);
      EXPECT_EQ(page->width(), c.width);
      EXPECT_EQ(page->height(), c.height);
      EXPECT_EQ(page->pageNumber(), 1);
      page->setTextFont("Courier");
      page->setTextSize(11);
      ascent = page->textAscent();
      descent = page->textHeight() - ascent;
      page->drawString("First", 100, 200);
      page->nextPage();
      EXPECT_EQ(page->pageNumber(), 2);
      page->drawString("Corner", 0, 11);
      page->drawString("Bottom", 300, c.height - 5);
      page->setTextSize(13.5);  // a size between whole points keeps its size on paper too
      page->drawString("Half", 200, 100);
      EXPECT_EQ(page->finish(), std::nullopt);
    }
    const std::string info = pdftest::commandOutput("pdfinfo -f 1 -l 2 '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  " + std::string(c.pageSize) + " pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  " + std::string(c.pageSize) + " pts"), std::string::npos) << info;

    const auto pages = pdftest::pagesOf(pdf);
    ASSERT_EQ(pages.size(), 2u);
    // Printable area starts 18 points in from the paper's top left; a baseline lies one ascent
    // below the top of a word's box and one descent above its bottom.
    const struct {
      int page;
      const char* word;
      double x, baseline;
    } words[] = {{0, "First", 100, 200}, {1, "Corner", 0, 11}, {1, "Bottom", 300, c.height - 5}};
    const pdftest::Word* half = pdftest::findWord(pages[1], "Half");
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->xMin, 18 + 200, 1.0);
    EXPECT_NEAR(half->xMax - half->xMin, 0.6 * 13.5 * 4, 1.0);
    for (const auto& w : words) {
      SCOPED_TRACE(w.word);
      const pdftest::Word* b = pdftest::findWord(pages[static_cast<std::size_t>(w.page)], w.word);
      ASSERT_TRUE(b);
      EXPECT_NEAR(b->xMin, 18 + w.x, 1.0);
      EXPECT_NEAR(b->yMin + ascent, 18 + w.baseline, 1.0);
      EXPECT_NEAR(b->yMax - descent, 18 + w.baseline, 1.0);
      EXPECT_NEAR(b->xMax - b->xMin, 0.6 * 11 * std::string(w.word).size(), 1.0);
    }
  }
  EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{"PageSetup: OK", "Print: OK", "Print: done, 2 pages",
                                                            "PageSetup: OK", "Print: OK", "Print: done, 2 pages"}));
}

// A fixed-pitch line prints its words where their characters fall, its padding spaces included, in
// the face's own glyphs or, for a character the face lacks, in another face; the text reads back
// as it was drawn.
TEST_F(PrintingTest, AFixedPitchLineReadsBackWordForWordWhereItsCharactersFall) {
  const std::string pdf = pdfPath("fixed-pitch.pdf");
  pf::printtest::answerPrint(pdf);
  pf::PageSetup setup;
  const std::vector<std::string> lines = {"03/15   Caf\u00e9   12.50", "  Net    5 \u20ac", "Bold   Line"};
  {
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup);
    ASSERT_TRUE(page);
    page->setTextFont("Courier");
    page->setTextSize(10);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      page->setBold(k == 2);
      page->drawString(lines[k], 100, 100 + 20 * static_cast<double>(k));
    }
    EXPECT_EQ(page->finish(), std::nullopt);
  }
  const auto pages = pdftest::pagesOf(pdf);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> read;
  for (const pdftest::Word& w : pages[0].words) read.push_back(w.text);
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, (std::vector<std::string>{"03/15", "12.50", "5", "Bold", "Caf\u00e9", "Line", "Net", "\u20ac"}));
  const struct {
    const char* word;
    int column;
  } words[] = {{"12.50", 15}, {"Net", 2}, {"Line", 7}};
  for (const auto& w : words) {
    SCOPED_TRACE(w.word);
    const pdftest::Word* b = pdftest::findWord(pages[0], w.word);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->xMin, 18 + 100 + 6 * w.column, 0.5);
  }
}

// A listing's lines in a fixed-pitch face read back, word for word and where each falls, as the
// toolkit's own drawing of them does (here its drawing of a page's copies): in colour, bold,
// scaled, at a size between whole pixels, with a character outside the face's Latin glyphs, and
// with the characters a PDF string escapes.
TEST_F(PrintingTest, AListingsLinesReadBackAsTheToolkitDrawsThem) {
  constexpr int kPages = 12;
  const auto print = [this, kPages](const char* name, int copies) {
    const std::string pdf = pdfPath(name);
    lqtest::PrintDialogChoices choices;
    choices.copies = copies;
    lqtest::drivePrintDialog(choices);
    pf::test::answerSaveChooser(pdf);
    pf::PageSetup setup;
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup, {"Listing", dir_.path()});
    EXPECT_TRUE(page);
    if (!page) return pdf;
    page->setTextFont("Courier");
    for (int p = 0; p < kPages; ++p) {
      if (p) page->nextPage();
      for (int row = 0; row < 50; ++row) {
        page->setTextSize(row % 10 == 9 ? 7.5 : 9);
        page->setBold(row % 7 == 3);
        page->setForeColor(row % 5 == 4 ? 0xCC0000 : 0);
        page->setScale(row % 11 == 10 ? 0.8 : 1);
        const std::string n = std::to_string(p * 50 + row);
        const std::string sign = row % 13 == 12 ? " \u20ac" : "";
        page->drawString(n + "   Caf\u00e9 (repairs) \\ " + n + "   12.50" + sign + "   Acme", 20, 40 + 12 * row);
      }
    }
    EXPECT_EQ(page->finish(), std::nullopt);
    return pdf;
  };
  const std::string written = print("listing.pdf", 1);
  const std::string drawn = print("listing-copies.pdf", 2);
  EXPECT_EQ(pdftest::commandOutput("pdftotext -layout '" + written + "' -"),
            pdftest::commandOutput("pdftotext -layout -l " + std::to_string(kPages) + " '" + drawn + "' -"));
  const auto ours = pdftest::pagesOf(written);
  const auto theirs = pdftest::pagesOf(drawn);
  ASSERT_EQ(ours.size(), std::size_t{kPages});
  ASSERT_EQ(theirs.size(), std::size_t{2 * kPages});
  for (std::size_t p = 0; p < ours.size(); ++p) {
    ASSERT_EQ(ours[p].words.size(), theirs[p].words.size());
    for (std::size_t w = 0; w < ours[p].words.size(); ++w) {
      const pdftest::Word &a = ours[p].words[w], &b = theirs[p].words[w];
      SCOPED_TRACE(a.text);
      EXPECT_EQ(a.text, b.text);
      EXPECT_NEAR(a.xMin, b.xMin, 0.05);
      EXPECT_NEAR(a.xMax, b.xMax, 0.05);
      EXPECT_NEAR(a.yMax, b.yMax, 0.05);
    }
  }
}

// zlib's default level is the print's own only for the streams its own thread packs while the print
// writes its pages: zlib's other callers, before, after and on other threads meanwhile, get the level
// they ask for, and an explicit level stands.
TEST_F(PrintingTest, APrintsPackingLevelHoldsOnlyForItsOwnStreams) {
  std::string text;
  for (int k = 0; k < 4000; ++k)
    text += "03/" + std::to_string(k % 28 + 1) + "  Office supplies  " + std::to_string(k * 37 % 9973) + ".50\n";
  const auto packed = [&text](int level, bool compress2Road) {
    std::string out(compressBound(text.size()), '\0');
    uLongf size = out.size();
    const auto* in = reinterpret_cast<const Bytef*>(text.data());
    if (compress2Road) {
      EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, in, text.size(), level), Z_OK);
    } else {
      z_stream z{};
      EXPECT_EQ(deflateInit(&z, level), Z_OK);
      z.next_in = const_cast<Bytef*>(in);
      z.avail_in = static_cast<uInt>(text.size());
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = static_cast<uInt>(out.size());
      EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
      size = z.total_out;
      deflateEnd(&z);
    }
    out.resize(size);
    return out;
  };
  // zlib's own result at a level, through the entry the program leaves alone.
  const auto zlibs = [&text](int level) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
  };
  const std::string fastest = zlibs(Z_BEST_SPEED), usual = zlibs(6), best = zlibs(Z_BEST_COMPRESSION);
  ASSERT_NE(fastest, usual);
  const auto elsewhere = [&](const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(packed(Z_DEFAULT_COMPRESSION, false), usual);
    EXPECT_EQ(packed(Z_DEFAULT_COMPRESSION, true), usual);
    EXPECT_EQ(packed(Z_BEST_COMPRESSION, true), best);
  };
  elsewhere("before");
  {
    const pf::PdfPacking packing(Z_BEST_SPEED);
    EXPECT_EQ(packed(Z_DEFAULT_COMPRESSION, false), fastest);
    EXPECT_EQ(packed(Z_BEST_COMPRESSION, false), best);
    {
      const pf::PdfPacking inner(Z_BEST_COMPRESSION);
      EXPECT_EQ(packed(Z_DEFAULT_COMPRESSION, false), best);
    }
    EXPECT_EQ(packed(Z_DEFAULT_COMPRESSION, false), fastest);
    std::thread other([&] { elsewhere("on another thread"); });
    other.join();
  }
  elsewhere("after");

  // Another thread packs all through a print of many pages.
  std::atomic<bool> printed = false;
  int packings = 0;
  std::thread other([&] {
    while (!printed || packings == 0) {
      ++packings;
      if (packed(Z_DEFAULT_COMPRESSION, packings % 2 == 0) != usual) ADD_FAILURE() << "packing " << packings;
    }
  });
  pf::printtest::answerPrint(pdfPath("packed.pdf"));
  pf::PageSetup setup;
  if (std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup)) {
    for (int k = 0; k < 30; ++k) {
      if (k) page->nextPage();
      for (int line = 0; line < 60; ++line) page->drawString(text.substr(line * 40, 40), 20, 12 * line + 12);
    }
    EXPECT_EQ(page->finish(), std::nullopt);
  } else {
    ADD_FAILURE() << "no print";
  }
  printed = true;
  other.join();
  elsewhere("after the print");
}

// A scale set on a page holds on the pages after it, as pen and font do.
TEST_F(PrintingTest, AScaleHoldsOnThePagesThatFollow) {
  const std::string pdf = pdfPath("printed-scaled.pdf");
  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(pdf);
  pf::PageSetup setup;
  ASSERT_TRUE(setup.showDialog());
  {
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup);
    ASSERT_TRUE(page);
    page->setTextFont("Courier");
    page->setTextSize(20);
    page->setScale(0.5);
    EXPECT_EQ(page->width(), 2 * 576);
    page->drawString("Small", 200, 100);
    page->nextPage();
    EXPECT_EQ(page->scale(), 0.5);
    page->drawString("Again", 200, 100);
    EXPECT_EQ(page->finish(), std::nullopt);
  }
  const auto pages = pdftest::pagesOf(pdf);
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& [p, word] : {std::pair{0, "Small"}, std::pair{1, "Again"}}) {
    SCOPED_TRACE(word);
    const pdftest::Word* w = pdftest::findWord(pages[static_cast<std::size_t>(p)], word);
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->xMin, 18 + 100, 1.0);
    EXPECT_NEAR(w->xMax - w->xMin, 0.6 * 10 * 5, 1.0);
  }
}

TEST_F(PrintingTest, CancelledDialogsChangeAndPrintNothing) {
  pf::PageSetup setup;
  setup.setLandscape(true);
  pf::printtest::answerPageSetup(false, false);
  EXPECT_FALSE(setup.showDialog());
  EXPECT_TRUE(setup.landscape());

  pf::printtest::answerPageSetup(true, false);
  EXPECT_TRUE(setup.showDialog());
  EXPECT_FALSE(setup.landscape()) << "the orientation picked in the dialog";

  pf::printtest::answerPrint(std::nullopt);
  EXPECT_EQ(pf::showPrintDialog(setup), nullptr);
  // A file that cannot be written is said when the job ends, naming why; nothing is left of it.
  const std::string missing = dir_.file("no/such/folder/out.pdf");
  pf::printtest::answerPrint(missing);
  std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->outputFile(), missing);
  const std::optional<pf::PrintFailure> failure = page->finish();
  ASSERT_TRUE(failure && failure->write);
  EXPECT_EQ(failure->write->code, ENOENT);
  EXPECT_EQ(page->finish(), std::nullopt) << "finished once";
  EXPECT_EQ(pf::test::logLines(),
            (std::vector<std::string>{
                "PageSetup: Cancel", "PageSetup: OK", "Print: Cancel", "Print: OK",
                "Print: not written, 1 pages drawn: cannot open the folder: No such file or directory"}));
}

// A job let go without being finished (a throw went through its drawing) sends and writes nothing:
// what stood at the name stays as it was.
TEST_F(PrintingTest, AJobLetGoUnfinishedWritesNothing) {
  const std::string pdf = pdfPath("unfinished.pdf");
  ASSERT_TRUE(lq::writeFileWhole(pdf, "as it was"));
  pf::printtest::answerPrint(pdf);
  pf::PageSetup setup;
  {
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup);
    ASSERT_TRUE(page);
    page->drawString("Half", 10, 20);
    page->nextPage();
  }
  EXPECT_EQ(lq::readWholeFile(pdf, 100), "as it was");
  EXPECT_EQ(pf::test::logLines(),
            (std::vector<std::string>{"Print: OK", "Print: not written, 2 pages drawn: the drawing stopped"}));
}

// The print dialog shown as it is to a user asks nothing of the file: a name typed there finds no
// field to take it, nothing is made where a link planted at that name points, and the program's save
// chooser is the one question. The paper and orientation picked in the dialog reach the PDF; what it
// leaves as it was stays as the page setup had it.
TEST_F(PrintingTest, ThePrintDialogsChoicesReachThePrintAndItsFileIsAskedOnce) {
  const std::string planted = dir_.file("planted.desktop");
  const std::string link = dir_.file("link.pdf");
  ASSERT_EQ(symlink(planted.c_str(), link.c_str()), 0);
  const struct {
    const char* what;
    bool setupLandscape;
    std::optional<std::string> paper;
    std::optional<bool> landscape;
    double width, height;  // the MediaBox
  } cases[] = {{"a paper picked", true, "A5", std::nullopt, 595, 420},
               {"an orientation picked", true, std::nullopt, false, 612, 792},
               {"both picked", false, "Legal", true, 1008, 612}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::test::clearLog();
    const std::string pdf = pdfPath("chosen.pdf");
    pf::PageSetup setup;
    setup.setLandscape(c.setupLandscape);
    lqtest::PrintDialogChoices choices;
    choices.typedFile = link;
    choices.paper = c.paper;
    choices.landscape = c.landscape;
    lqtest::drivePrintDialog(choices);
    pf::test::answerSaveChooser(pdf);
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup, {"Report", dir_.path()});
    ASSERT_TRUE(page);
    EXPECT_FALSE(lqtest::typedFileTaken());
    EXPECT_EQ(page->outputFile(), pdf);
    page->drawString("Net", 10, 20);
    EXPECT_EQ(page->finish(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(planted));
    const std::vector<std::string> log = pf::test::logLines();
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("Save") != std::string::npos; }),
        1)
        << ::testing::PrintToString(log);
    const auto pages = pdftest::pagesOf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, c.width, 1);
    EXPECT_NEAR(pages[0].height, c.height, 1);
  }
}

// The copies, the pages and the order asked for in the print dialog are what a print to a file
// holds: the pages in their order or in reverse, copy after copy, or each page's copies together.
TEST_F(PrintingTest, APrintToAFileHoldsThePagesAndCopiesAskedFor) {
  const struct {
    int copies;
    bool collate;
    std::optional<std::pair<int, int>> pages;
    bool reverse;
    std::vector<std::string> printed;
  } cases[] = {{1, true, std::pair{2, 3}, false, {"Two", "Three"}},
               {2, true, std::pair{3, 4}, false, {"Three", "Four", "Three", "Four"}},
               {2, false, std::nullopt, false, {"One", "One", "Two", "Two", "Three", "Three", "Four", "Four"}},
               {1, true, std::nullopt, true, {"Four", "Three", "Two", "One"}},
               {2, true, std::pair{1, 2}, true, {"Two", "One", "Two", "One"}}};
  const std::vector<std::string> drawn = {"One", "Two", "Three", "Four"};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.printed));
    const std::string pdf = pdfPath("copies.pdf");
    lqtest::PrintDialogChoices choices;
    choices.copies = c.copies;
    choices.collate = c.collate;
    choices.pages = c.pages;
    choices.reverse = c.reverse;
    lqtest::drivePrintDialog(choices);
    pf::test::answerSaveChooser(pdf);
    pf::PageSetup setup;
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup, {"Report", dir_.path()});
    ASSERT_TRUE(page);
    page->setTextFont("Courier");
    for (const std::string& word : drawn) {
      if (word != drawn.front()) page->nextPage();
      page->drawString(word, 100, 100);
      page->setTextSize(page->textSize() + 2);
    }
    EXPECT_EQ(page->finish(), std::nullopt);
    std::vector<std::string> printed;
    for (const pdftest::Page& p : pdftest::pagesOf(pdf)) {
      ASSERT_EQ(p.words.size(), 1u);
      printed.push_back(p.words[0].text);
      // Drawn aside and put on the page after, a page keeps its text where and as large as it was drawn.
      const std::size_t k =
          static_cast<std::size_t>(std::find(drawn.begin(), drawn.end(), printed.back()) - drawn.begin());
      EXPECT_NEAR(p.words[0].xMin, 18 + 100, 1);
      EXPECT_NEAR(p.words[0].xMax - p.words[0].xMin, 0.6 * (12 + 2 * k) * printed.back().size(), 1);
    }
    EXPECT_EQ(printed, c.printed);
  }
}

// A printer that takes the pages and then fails the job says so when the job ends.
// A printer's job is said as not printed where the queue refuses it, and where the printing system
// holds or ends it in its first seconds, with the system's reason; a job the queue takes and prints
// is handed over whole, with the job's name, and said as done.
TEST_F(PrintingTest, APrintThePrintingSystemRefusesHoldsOrEndsIsSaidWithItsReason) {
  using State = pf::PrintSystem::State;
  const struct {
    const char* queue;
    std::string refusal;
    std::vector<pf::PrintSystem::JobState> states;
    std::optional<std::string> said;
  } cases[] = {
      {"Rejecting",
       "Destination \"Rejecting\" is not accepting jobs.",
       {},
       "the printer \"Rejecting\" did not take the job (Destination \"Rejecting\" is not accepting jobs.)"},
      {"Unplugged",
       "",
       {{State::Printing, {}}, {State::Held, "Job held since it could not be sent."}},
       "the printing system held the job on \"Unplugged\" (Job held since it could not be sent.)"},
      {"Failing",
       "",
       {{State::Waiting, {}}, {State::Aborted, "Backend failed."}},
       "the printing system aborted the job on \"Failing\" (Backend failed.)"},
      {"Stopped", "", {{State::Stopped, {}}}, "the printing system stopped the job on \"Stopped\""},
      {"Office", "", {{State::Printing, {}}, {State::Done, {}}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    pf::test::clearLog();
    const std::shared_ptr<lqtest::ScriptedPrintSystem> system = lqtest::answerPrintOnPrinter(c.queue);
    system->refusal = c.refusal;
    system->states = c.states;
    pf::PageSetup setup;
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup, {"Acme Report", dir_.path()});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->outputFile(), "");
    page->drawString("Net", 10, 20);
    page->nextPage();
    page->drawString("Net", 10, 20);
    const std::optional<pf::PrintFailure> failure = page->finish();
    ASSERT_EQ(system->handed.size(), 1u);
    EXPECT_EQ(system->handed[0].queue, c.queue);
    EXPECT_EQ(system->handed[0].title, "Acme Report");
    const std::string handed = pdfPath("handed.pdf");
    ASSERT_TRUE(lq::writeFileWhole(handed, system->handed[0].pdf));
    EXPECT_EQ(pdftest::pagesOf(handed).size(), 2u);
    EXPECT_EQ(system->asked.empty(), !c.refusal.empty()) << "a job the queue did not take is not asked after";
    const std::string log = c.said ? "Print: not sent, 2 pages drawn: " + *c.said : "Print: done, 2 pages";
    EXPECT_EQ(pf::test::logLines(), (std::vector<std::string>{"Print: OK", log}));
    ASSERT_EQ(failure.has_value(), c.said.has_value());
    if (failure) {
      EXPECT_FALSE(failure->write);
      EXPECT_EQ(failure->drawing, *c.said);
    }
  }
}

// On CUPS (a scheduler of the test's own): a queue that refuses jobs and one whose printer cannot be
// reached are said with CUPS's reason, and nothing is said as printed that CUPS did not take; Page
// Setup's Letter stands for a printer and for a PDF file picked in the printer's place, whose own
// paper the dialog then starts from.
TEST_F(PrintingTest, OnCupsAPrintIsSaidAsTheQueueTookItOnPageSetupsPaper) {
  lqtest::PrivateCups cups;
  if (!cups.usable()) GTEST_SKIP() << cups.why();
  pf::PageSetup setup;
  ASSERT_TRUE(setup.setSettingsString("v=1;w=612;h=792;l=0;m=18,18,18,18;printer="));
  const struct {
    const char* destination;
    std::vector<std::string> said;  // parts of the reason the print is said not printed
  } cases[] = {{"Rejecting", {"the printer \"Rejecting\" did not take the job", "not accepting jobs"}},
               {"Failing", {"the printing system held the job on \"Failing\"", "could not be reached"}},
               {"Office", {}},
               {"Print to File (PDF)", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    const bool file = std::string(c.destination) == "Print to File (PDF)";
    const std::string pdf = file ? pdfPath("letter.pdf") : cups.officeOutput();
    lqtest::PrintDialogChoices choices;
    choices.destination = c.destination;
    lqtest::drivePrintDialog(choices);
    if (file) pf::test::answerSaveChooser(pdf);
    pf::printtest::printThrough(cups.watchedLong());
    std::unique_ptr<pf::PrinterGraphics> page = pf::showPrintDialog(setup, {"Report", dir_.path()});
    ASSERT_TRUE(page);
    page->drawString("Net", 10, 20);
    const std::optional<pf::PrintFailure> failure = page->finish();
    pf::printtest::reset();
    ASSERT_EQ(failure.has_value(), !c.said.empty()) << (failure ? failure->drawing : "");
    for (const std::string& part : c.said)
      EXPECT_NE(failure->drawing.find(part), std::string::npos) << failure->drawing;
    if (failure) continue;
    ASSERT_TRUE(lqtest::waitFor([&pdf] {
      return pdftest::commandOutput("tail -c 8 '" + pdf + "' 2>/dev/null").find("%%EOF") != std::string::npos;
    }));
    const auto pages = pdftest::pagesOf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 612, 1);
    EXPECT_NEAR(pages[0].height, 792, 1);
  }
}

TEST_F(PrintingTest, SettingsTextRoundTripsAndRefusesDamage) {
  pf::PageSetup a;
  a.setLandscape(true);
  const std::string text = a.settingsString();
  pf::PageSetup b;
  ASSERT_TRUE(b.setSettingsString(text));
  EXPECT_TRUE(b.landscape());
  EXPECT_EQ(b.pageWidth(), a.pageWidth());
  EXPECT_EQ(b.pageHeight(), a.pageHeight());
  EXPECT_EQ(b.settingsString(), text);

  ASSERT_TRUE(b.setSettingsString("v=1;w=595.276;h=841.89;l=0;m=10,20,30,40;printer=Office; 2nd floor"));
  EXPECT_FALSE(b.landscape());
  // A4 in millimetres comes back as A4 in whole points, 595 x 842.
  EXPECT_EQ(b.pageWidth(), 595 - 40);
  EXPECT_EQ(b.pageHeight(), 842 - 60);
  EXPECT_NE(b.settingsString().find(";printer=Office; 2nd floor"), std::string::npos);

  const std::string before = b.settingsString();
  for (const char* bad : {"", "\"\"", "v=1", "v=2;w=612;h=792;l=0;m=18,18,18,18;printer=",
                          "v=1;w=612;h=792;l=2;m=18,18,18,18;printer=", "v=1;w=nan;h=792;l=0;m=18,18,18,18;printer=",
                          "v=1;w=612;h=792;l=0;m=18,18,-1,18;printer=", "v=1;w=612;h=792;l=0;m=300,18,320,18;printer=",
                          "v=1;w=1e9;h=792;l=0;m=18,18,18,18;printer=", "v=1;w=612;h=792;l=0;m=18,18,18;printer="}) {
    EXPECT_FALSE(b.setSettingsString(bad)) << bad;
    EXPECT_EQ(b.settingsString(), before) << bad;
  }
}

// Letter where the locale's territory prints on it, A4 everywhere else.
TEST_F(PrintingTest, ThePaperOfALocaleFollowsItsTerritory) {
  const struct {
    const char* locale;
    pf::Paper paper;
  } cases[] = {{"en_US.UTF-8", pf::Paper::Letter},
               {"fr_CA.UTF-8", pf::Paper::Letter},
               {"es_MX", pf::Paper::Letter},
               {"en_PH.utf8@euro", pf::Paper::Letter},
               {"en_us", pf::Paper::Letter},
               {"de_DE.UTF-8", pf::Paper::A4},
               {"en_GB.UTF-8", pf::Paper::A4},
               {"fr_FR@euro", pf::Paper::A4},
               {"C.UTF-8", pf::Paper::A4},
               {"POSIX", pf::Paper::A4},
               {"", pf::Paper::A4},
               {"en_", pf::Paper::A4}};
  for (const auto& c : cases) EXPECT_EQ(pf::paperForLocale(c.locale), c.paper) << c.locale;
}

// A new page setup starts on the paper of the user's locale, which LC_ALL, else LC_PAPER, else
// LANG names, in portrait with the default margins.
TEST_F(PrintingTest, ANewPageSetupStartsOnTheLocalesPaper) {
  const struct {
    const char *lcall, *lcpaper, *lang;
    double width, height;  // printable area
  } cases[] = {{nullptr, "de_DE.UTF-8", "en_US.UTF-8", 595 - 36, 842 - 36},
               {nullptr, "en_US.UTF-8", "de_DE.UTF-8", 576, 756},
               {nullptr, nullptr, "en_CA.UTF-8", 576, 756},
               {nullptr, "", "de_AT.UTF-8", 595 - 36, 842 - 36},
               {"fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", 595 - 36, 842 - 36},
               {nullptr, nullptr, nullptr, 595 - 36, 842 - 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lcall ? c.lcall : "-") + " " + (c.lcpaper ? c.lcpaper : "-") + " " +
                 (c.lang ? c.lang : "-"));
    lqtest::PaperLocale locale(c.lcall, c.lcpaper, c.lang);
    const pf::PageSetup setup;
    EXPECT_FALSE(setup.landscape());
    EXPECT_EQ(setup.pageWidth(), c.width);
    EXPECT_EQ(setup.pageHeight(), c.height);
  }
  // Tests themselves print on Letter whatever the machine's locale.
  EXPECT_EQ(pf::PageSetup().pageWidth(), 576);
}

TEST_F(PrintingTest, DialogWithoutAScriptedAnswerFailsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  pf::PageSetup setup;
  EXPECT_DEATH(setup.showDialog(), "page-setup dialog shown without a scripted answer");
  EXPECT_DEATH(pf::showPrintDialog(setup), "print dialog shown without a scripted answer");
}

}  // namespace
