// The paged listing every report prints through: its pages on the recording surface, and the
// listings of a full year's books printed through the print dialog, read back from the PDF.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DocumentCommands.h"
#include "core/DocumentLock.h"
#include "core/FileIdentity.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LockRecord.h"
#include "platform/Graphics.h"
#include "platform/PrintTest.h"
#include "platform/RecordingGraphics.h"
#include "reports/AccountReports.h"
#include "reports/BottomLineWindow.h"
#include "reports/ReportsWindow.h"
#include "support/ChildProcess.h"
#include "support/Entries.h"
#include "support/Environment.h"
#include "support/FailingFileSteps.h"
#include "support/KeptToLookAt.h"
#include "support/OrdinaryUser.h"
#include "support/PdfWords.h"
#include "support/PrintDoubles.h"
#include "tests/ui/UtilityFixture.h"
#include "ui/ReportPrinting.h"
#include "ui/WindowControls.h"

namespace {

// Page setups confirmed on each paper; the printable area starts this far in on every side.
const std::string kLetter = "v=1;w=612;h=792;l=0;m=18,18,18,18;printer=";
const std::string kA4 = "v=1;w=595.276;h=841.89;l=0;m=18,18,18,18;printer=";
constexpr double kMargin = 18;

// One printed line: where its words' boxes end below (the baseline and the same descent under it
// on every line of one size), the size its words print at, and how high their boxes are (the
// font's ascent and descent at that size, the glyphs' size as pdftotext -bbox reads it).
struct PrintedLine {
  double bottom;
  double size;
  double height;
};

// The lines of a page from top to bottom. A line's size is worked out from the width of its
// longest word against that word's width in font at a known size.
std::vector<PrintedLine> linesOf(const pdftest::Page& page, const std::string& font) {
  std::vector<const pdftest::Word*> words;
  for (const pdftest::Word& w : page.words) words.push_back(&w);
  std::sort(words.begin(), words.end(), [](auto* a, auto* b) { return a->yMax < b->yMax; });
  std::vector<PrintedLine> lines;
  double longest = 0;
  for (const pdftest::Word* w : words) {
    if (lines.empty() || w->yMax - lines.back().bottom > 0.3) lines.push_back({w->yMax, 0, 0}), longest = 0;
    const double width = w->xMax - w->xMin;
    if (width <= longest) continue;
    longest = width;
    lines.back().size = width / pf::measureText(font, 100, false, w->text) * 100;
    lines.back().height = w->yMax - w->yMin;
  }
  return lines;
}

// The size most lines of a page print at: the size of its rows.
double rowSize(const std::vector<PrintedLine>& lines) {
  std::map<long, int> counts;
  for (const PrintedLine& l : lines) ++counts[std::lround(l.size * 100)];
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first /
         100.0;
}

struct Pages {
  pf::RecordingGraphics g;
  int breaks = 0;
  std::vector<std::size_t> starts{0};  // index of each page's first call
  explicit Pages(double height) : g(600, height) {}
  void print(const LQM::PagedListing& layout, const std::vector<std::string>& rows) {
    LQM::printpagedlines(
        g,
        [this] {
          ++breaks;
          starts.push_back(g.calls().size());
        },
        layout, rows);
  }
  std::vector<std::string> page(std::size_t k) const {
    std::vector<std::string> texts;
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : g.calls().size();
    for (std::size_t i = starts[k]; i < end; ++i) texts.push_back(g.calls()[i].text);
    return texts;
  }
};

// The books of a busy year, 100 entries a month whose amounts come near the largest an entry
// holds, open at March in the main window.
class ReportPrinting : public UtilityTest {
 protected:
  static constexpr int kEntriesAMonth = 100;

  static void fillTheYear() {
    const char* payments[] = {"Visa", "Check 10234", "Cash", "MasterCard", "Zelle"};
    for (int p = 1; p <= LQM::kPeriods; ++p) {
      LQM::period = p;
      for (int i = LQM::numentriesinperiod(p); i < kEntriesAMonth; ++i) {
        const bool sale = i % 3 == 0;
        lqtest::addEntry({1 + i % 28, "Overhaul of two ride-on mowers, blades and belts " + std::to_string(i),
                          payments[i % 5], sale ? 68 : 1 + i % 40, sale ? 99999999 - i : -(99999999 - 7 * i),
                          sale ? 4999999 : -4999999, sale ? 8749999 : -8749999},
                         p);
      }
      LQM::rebuildMonthTotals();
    }
    for (int a = 0; a < lq::record::bdf::kRows; ++a)
      LQM::mydf.acctnames(a).Set("Equipment and repairs " + std::to_string(a));
    LQM::period = kMarch;
    LQM::numentries = LQM::numentriesinperiod(kMarch);
    LQM::figuretotalstodate(kMarch);
    LQM::regeneratethemonthlylist();
  }

  // Prints through the page setup and print dialogs, on paper, to a PDF of that name (kept in
  // LQ_SCREENSHOT_DIR when set), and reads its words back.
  std::vector<pdftest::Page> print(const std::string& name, const std::string& paper,
                                   const std::function<void()>& road) {
    const std::string pdf = lq::childPath(folder.path(), name + ".pdf");
    pf::printtest::answerPageSetup(true, std::nullopt, paper);
    pf::printtest::answerPrint(pdf);
    road();
    lqtest::keepToLookAt(pdf, "listing-" + name + ".pdf");
    return pdftest::pagesOf(pdf);
  }
};

TEST_F(ReportPrinting, TheHeaderRepeatsOnEveryPageAndOnlyItsNumberedLineCarriesThePage) {
  LQM::PagedListing layout;
  layout.font = "Courier";
  layout.size = 10;
  layout.header = {{"Acme {page} Page#:", 1}, {"HEADING", 3}};
  layout.numberedline = 0;
  pf::RecordingGraphics probe(600, 600);
  probe.setTextFont(layout.font);
  probe.setTextSize(layout.size);
  const double h = probe.textHeight();
  // Room for the header block and exactly three rows on a page: rows at 5h, 6h and 7h.
  Pages p(8.5 * h);
  std::vector<std::string> rows;
  for (int i = 0; i < 7; ++i) rows.push_back("row " + std::to_string(i));
  p.print(layout, rows);
  ASSERT_EQ(p.breaks, 2);
  EXPECT_EQ(p.page(0), (std::vector<std::string>{"Acme {page} Page#:1", "HEADING", "row 0", "row 1", "row 2"}));
  EXPECT_EQ(p.page(2), (std::vector<std::string>{"Acme {page} Page#:3", "HEADING", "row 6"}));
  EXPECT_DOUBLE_EQ(p.g.calls()[2].y, 5 * h);
  EXPECT_DOUBLE_EQ(p.g.calls()[1].x, 50);
}

// Rows wider than the page all take the size the widest needs, so their columns stay aligned;
// the header's lines take it too, or a smaller one where a line needs it alone.
TEST_F(ReportPrinting, RowsTooWideForThePageAllTakeTheSizeTheWidestNeeds) {
  LQM::PagedListing layout;
  layout.font = "Courier";
  layout.size = 10;  // six units a character
  layout.x = 50;
  layout.header = {{std::string(100, 'T'), 1}, {std::string(75, 'H'), 3}};
  Pages p(600);
  p.print(layout, {std::string(50, 'a'), std::string(110, 'b'), std::string(80, 'c')});
  ASSERT_EQ(p.g.calls().size(), 5u);
  const double rows = 10 * 550 / 660.0;
  for (const pf::DrawCall& call : p.g.calls()) EXPECT_NEAR(call.size, rows, 0.05) << call.text;
  p.g.clear();
  layout.header[0].first = std::string(120, 'T');
  p.print(layout, {std::string(50, 'a'), std::string(110, 'b')});
  EXPECT_NEAR(p.g.calls()[0].size, 10 * 550 / 720.0, 0.05) << "a title wider than the rows, smaller";
  EXPECT_NEAR(p.g.calls()[1].size, rows, 0.05);
  // The lines stand as far apart as lines of the rows' size, the header's as well.
  pf::RecordingGraphics probe(600, 600);
  probe.setTextFont(layout.font);
  probe.setTextSize(p.g.calls()[2].size);
  const double h = probe.textHeight();
  EXPECT_DOUBLE_EQ(p.g.calls()[0].y, h);
  EXPECT_DOUBLE_EQ(p.g.calls()[1].y, 3 * h);
  EXPECT_DOUBLE_EQ(p.g.calls()[2].y, 5 * h);
  EXPECT_DOUBLE_EQ(p.g.calls()[3].y, 6 * h);
}

TEST_F(ReportPrinting, AFontTooLargeForOneRowBelowTheHeaderIsBroughtDownSoEveryPageHoldsARow) {
  LQM::PagedListing layout;
  layout.font = "Courier";
  layout.size = 400;
  layout.header = {{"TOP", 1}};
  Pages p(300);
  p.print(layout, {"a", "b", "c"});
  EXPECT_LE(p.breaks, 2);
  EXPECT_LT(p.g.calls().back().size, 400);
}

// The roads of the listings whose print size the preferences set, with that size's setter and
// default.
struct Listing {
  const char* name;
  void (ThePrefsStruct::*setsize)(std::int32_t);
  int bydefault;
  std::function<void()> print;
};
// The search window, showing the report of the range its range menu's item gives.
ReportsWindow* searchReport(int range) {
  LQM::showreportswindow();
  ReportsWindow* w = ReportsWindow::Instance();
  w->DateRangePopupMenu->setListIndex(range);
  w->GenerateButton->push();
  return w;
}
constexpr int kFullFiscalYear = 1, kFirstQuarter = 2;
const Listing kListings[] = {
    {"search", &ThePrefsStruct::setReportsListPrintFontSize, 8,
     [] {
       ReportsWindow* w = searchReport(kFirstQuarter);
       w->PrintButton->push();
       w->close();
     }},
    {"monthly", &ThePrefsStruct::setMonthlyListPrintFontSize, 8, [] { LQM::printmonthlylist(); }},
    {"accounts", &ThePrefsStruct::setAccountsListPrintFontSize, 9, [] { LQM::accountsprint(); }},
    {"bottomline", &ThePrefsStruct::setBottomLinePrintFontSize, 12,
     [] {
       LQM::figuretotalstodate(LQM::kPeriods);
       LQM::bottomlineprint(0);
     }},
};

// A listing too wide for the page at the size asked for prints at the largest size that fits, and
// its lines are spaced for that size: on every page, on Letter and A4, at the default size and at
// 24, its rows stand as far apart as their glyphs are high (within a fifth), the header's lines no
// more than two rows apart, and a page ends only where another row would not fit.
TEST_F(ReportPrinting, AListingSpacesItsLinesForTheSizeItPrintsAt) {
  fillTheYear();
  const std::string font = LQM::listingFont();
  for (const Listing& listing : kListings)
    for (const auto& [paper, settings] : {std::pair{"letter", kLetter}, {"a4", kA4}})
      for (int size : {listing.bydefault, 24}) {
        const std::string name = std::string(listing.name) + "-" + std::to_string(size) + "-" + paper;
        SCOPED_TRACE(name);
        (LQM::ps.*listing.setsize)(size);
        const auto pages = print(name, settings, listing.print);
        ASSERT_FALSE(pages.empty());
        const double rows = rowSize(linesOf(pages[0], font));
        EXPECT_LE(rows, size + 0.01);
        if (size == 24) {
          EXPECT_LT(rows, 23) << "rows too wide at 24, brought down";
        }
        for (std::size_t k = 0; k < pages.size(); ++k) {
          SCOPED_TRACE("page " + std::to_string(k + 1));
          const std::vector<PrintedLine> lines = linesOf(pages[k], font);
          ASSERT_GE(lines.size(), 2u);
          EXPECT_NEAR(rowSize(lines), rows, 0.01) << "one size on every page";
          double pitch = pages[k].height, glyphs = 0;
          for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (std::abs(lines[i].size - rows) < 0.01 && std::abs(lines[i + 1].size - rows) < 0.01) {
              pitch = std::min(pitch, lines[i + 1].bottom - lines[i].bottom);
              glyphs = lines[i].height;
            }
          EXPECT_NEAR(pitch, glyphs, 0.2 * glyphs) << "from one row's baseline to the next";
          // A header line printed smaller on its own sits its smaller descent higher.
          for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            EXPECT_LE(lines[i + 1].bottom - lines[i].bottom, 2 * pitch + 0.3 * rows) << "below " << lines[i].bottom;
          if (k + 1 < pages.size()) {
            EXPECT_LT(pages[k].height - kMargin - lines.back().bottom, 2 * pitch) << "room for another row";
          }
        }
      }
}

// Each print-out's job is named after the document and the print-out, and a print to a file goes
// beside the document; with no document open the print-out's name alone goes to the home folder.
TEST_F(ReportPrinting, EveryPrintOutIsNamedAfterTheDocumentAndProposesItsFileBesideIt) {
  const std::map<std::string, std::string> names = {{"search", "Acme-2009 Custom Search Report"},
                                                    {"monthly", "Acme-2009 Monthly List March 2009"},
                                                    {"accounts", "Acme-2009 Accounts List"},
                                                    {"bottomline", "Acme-2009 Bottom Line Report"}};
  for (const Listing& listing : kListings) {
    SCOPED_TRACE(listing.name);
    print(listing.name, kLetter, listing.print);
    const std::optional<pf::PrintJob> job = pf::printtest::lastPrintJob();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->name, names.at(listing.name));
    EXPECT_EQ(pf::proposedPrintFile(*job), lq::childPath(folder.path(), names.at(listing.name) + ".pdf"));
  }
  const std::string title = pdftest::commandOutput("pdfinfo '" + lq::childPath(folder.path(), "monthly.pdf") + "'");
  EXPECT_NE(title.find("Acme-2009 Monthly List March 2009"), std::string::npos) << title;

  LQM::docflag = 0;
  EXPECT_EQ(LQM::printjob("Transactions Entry Form"), (pf::PrintJob{"Transactions Entry Form", ""}));
  LQM::docflag = 1;
}

// A print to a file is written by the program's writer, never opened by name: a name given
// without a folder lands beside the document (its folder taken absolute, as a document named on
// the command line relative to the working folder), and whatever stands at the name is looked at as
// the writer looks at it before a page is drawn. What the writer does not write to (a pipe, a
// socket, a device, a link it does not follow) is left as it is, with the writer's reason: a pipe
// neither blocks the print nor is fed it, nothing is made through another user's dangling link, and
// the owner of the folder the books are kept in cannot aim a print-out at them through a link.
// The user's own link is followed to the file it names, and stays a link.
TEST_F(ReportPrinting, WhatStandsAtThePrintOutsNameIsLookedAtAsTheWriterDoesAndLeftAsItIs) {
  const auto at = [this](const std::string& name) { return lq::childPath(folder.path(), name); };
  const std::string shared = at("shared"), mine = at("mine.pdf"), madeThrough = at("QT-CREATED");
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_TRUE(lq::writeFileWhole(mine, "the user's own"));
  // Books in a colleague's folder, where the colleague may link any name to any file of the user's.
  const std::string colleague = at("colleague"), books = at("Acme.LQ8");
  ASSERT_TRUE(lq::writeFileWhole(books, "the user's books"));
  int reader = -1, listener = -1;
  // Books another copy of the program holds: their lock file, flocked by a process of its own.
  const std::string held = at("Held.LQ8"), heldLock = at(".~lock.Held.LQ8#");
  std::optional<lqtest::ChildProcess> holder;
  const auto holdBooks = [&] {
    if (!lq::writeFileWhole(held, "books another copy holds")) return false;
    std::ofstream(heldLock) << "";
    holder.emplace("/usr/bin/python3", std::vector<std::string>{"-c",
                                                                "import fcntl, sys, time\n"
                                                                "f = open(sys.argv[1], 'a')\n"
                                                                "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                                                "time.sleep(600)\n",
                                                                heldLock});
    struct stat st {};
    if (::stat(held.c_str(), &st) != 0) return false;
    const struct passwd* account = ::getpwuid(::geteuid());
    const std::string me = account ? account->pw_name : "";
    lq::LockRecord record;
    record.holder = {me, lq::thisMachineName(), holder->pid(), 0, false, {}, {}};
    record.machineIdentity = lq::thisMachineIdentity();
    record.file = lq::identityOf(st);
    std::ofstream(heldLock) << lq::lockRecordText(record);
    // Held once that process has taken the lock file's flock.
    const auto flocked = [&] {
      const lq::UniqueFd fd(::open(heldLock.c_str(), O_RDONLY | O_CLOEXEC));
      return fd && ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    };
    return lqtest::waitFor(flocked) && lq::DocumentLock::heldElsewhere(held).has_value();
  };
  const auto notAFile = [](const std::string& what) {
    return "it is " + what + ", not a file, so nothing was written to it and it is left as it is";
  };
  const struct {
    const char* what;
    std::string answer;          // as typed in the dialog
    std::function<bool()> make;  // puts what stands at the name
    std::string why;             // the writer's reason; empty when the print-out is written
    std::string written = {};    // where the pages land when it is
    bool root = false;           // takes the superuser to set up
  } cases[] = {
      {"a relative name", "relative.pdf", [] { return true; }, "", at("relative.pdf")},
      {"a named pipe", "pipe.pdf",
       [&] {
         if (::mkfifo(at("pipe.pdf").c_str(), 0666) != 0) return false;
         reader = ::open(at("pipe.pdf").c_str(), O_RDONLY | O_NONBLOCK);
         return reader >= 0;
       },
       notAFile("a named pipe (FIFO)")},
      {"a socket", at("socket.pdf"),
       [&] {
         listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = at("socket.pdf");
         if (listener < 0 || path.size() >= sizeof address.sun_path) return false;
         std::copy(path.begin(), path.end(), address.sun_path);
         return ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
       },
       notAFile("a socket")},
      {"a device", at("device.pdf"),
       [&] { return ::mknod(at("device.pdf").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; }, notAFile("a device"),
       "", true},
      {"a folder", at("folder.pdf"), [&] { return ::mkdir(at("folder.pdf").c_str(), 0755) == 0; },
       notAFile("a folder")},
      {"a name in no folder", at("Acme-2009.LQ8/monthly.pdf"), [] { return true; }, "its folder does not exist"},
      {"the user's own link", at("own-link.pdf"),
       [&] { return ::symlink(mine.c_str(), at("own-link.pdf").c_str()) == 0; }, "", mine},
      {"another user's dangling link in a shared folder", shared + "/print.pdf",
       [&] { return lqtest::plantStrangersLink(madeThrough, shared + "/print.pdf"); },
       lqtest::strangersLinkReason(shared + "/print.pdf"), "", true},
      {"the folder owner's link to the user's books", colleague + "/print.pdf",
       [&] {
         return ::mkdir(colleague.c_str(), 0755) == 0 && lqtest::plantStrangersLink(books, colleague + "/print.pdf") &&
                ::chown(colleague.c_str(), lqtest::kNobody, lqtest::kNobody) == 0;
       },
       lqtest::strangersLinkReason(colleague + "/print.pdf"), "", true},
      {"books another copy of the program holds", held, holdBooks,
       "it is open in LeafQuill Pro by " + std::string(::getpwuid(::geteuid())->pw_name) + " on " +
           lq::thisMachineName() + ", so nothing was written to it and it is left as it is"},
      {"another name (hard link) of the user's books", at("books-link.pdf"),
       [&] { return ::link(books.c_str(), at("books-link.pdf").c_str()) == 0; }, "", at("books-link.pdf")},
  };
  for (const auto& c : cases) {
    if (c.root && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.what);
    const std::string name = c.answer.front() == '/' ? c.answer : at(c.answer);
    struct stat before {};
    ASSERT_TRUE(c.make());
    const bool stood = ::lstat(name.c_str(), &before) == 0;
    pf::test::clearLog();
    pf::printtest::answerPageSetup(true, std::nullopt, kLetter);
    pf::printtest::answerPrint(c.answer);
    if (!c.why.empty()) pf::test::answerMessageBox();
    {
      lqtest::ScopedWorkingFolder elsewhere(configfolder.path());
      LQM::printmonthlylist();
    }
    const std::vector<std::string> log = pf::test::logLines();
    const auto said = [&log](const std::string& start) {
      return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    if (c.why.empty()) {
      EXPECT_FALSE(pdftest::pagesOf(c.written).empty());
      EXPECT_EQ(said("Print: done"), 1);
      EXPECT_EQ(said("MsgBox:"), 0);
    } else {
      EXPECT_EQ(said("MsgBox: The print-out \"" + name + "\" was not written: " + c.why + "."), 1);
      EXPECT_EQ(said("Print: done"), 0);
      EXPECT_EQ(said("Progress: page 2"), 0) << "refused before a page is drawn";
      struct stat after {};
      EXPECT_EQ(::lstat(name.c_str(), &after) == 0, stood);
      if (stood) {
        EXPECT_TRUE(lq::sameFile(before, after)) << "left as it was";
        EXPECT_EQ(before.st_mode, after.st_mode);
      }
    }
  }
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reaches a pipe at the name";
  EXPECT_FALSE(lq::fileExists(madeThrough)) << "nothing made through another user's link";
  EXPECT_EQ(lq::readWholeFile(books, 1 << 20), "the user's books") << "not printed over through a link";
  EXPECT_EQ(lq::readWholeFile(held, 1 << 20), "books another copy holds");
  struct stat st {};
  EXPECT_TRUE(::lstat(at("own-link.pdf").c_str(), &st) == 0 && S_ISLNK(st.st_mode));
  ::close(reader);
  ::close(listener);
}

// A print-out reaches its name only whole. A drawing that throws part-way (out of memory on a long
// listing, or any other failure) and a disk that fills up as the file is written each leave the
// file already at the name as it was, and say why; the log never says the print was done. The
// temporary folder has no say in it: gone, the print-out is written whole all the same.
TEST_F(ReportPrinting, APrintThatFailsLeavesTheFileAtItsNameAsItWasAndSaysWhy) {
  const std::string pdf = lq::childPath(folder.path(), "Acme-2009 Monthly List.pdf");
  const std::string old = "%PDF-1.4 the print-out of last month\n%%EOF\n";
  const auto drawPages = [](int pages, const std::function<void()>& then) {
    return [pages, then](pf::Graphics& g, const std::function<void()>& nextpage) {
      for (int k = 1; k <= pages; ++k) {
        if (k > 1) nextpage();
        g.drawString("Page " + std::to_string(k), 50, 100);
      }
      if (then) then();
    };
  };
  const std::string unusable = lq::childPath(folder.path(), "no-such-temporary-folder");
  const struct {
    const char* what;
    std::function<void()> then;  // after the pages are drawn
    std::optional<lqtest::FailingFileSteps::Step> failing;
    std::string why;          // empty: written
    std::string tmpdir = {};  // the temporary folder while it prints, when not the usual one
  } cases[] = {
      {"a drawing that runs out of memory", [] { throw std::bad_alloc(); }, std::nullopt,
       "there was not enough memory to draw its pages, and the pages drawn were let go"},
      {"a drawing that fails", [] { throw std::runtime_error("the picture cannot be read"); }, std::nullopt,
       "drawing its pages failed (the picture cannot be read)"},
      {"a disk that fills up", {}, lqtest::FailingFileSteps::Step::Write, "the disk is full"},
      {"no temporary folder", {}, std::nullopt, "", unusable},
  };
  const char* tmpdir = std::getenv("TMPDIR");
  const std::optional<std::string> oldtmp = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(lq::writeFileWhole(pdf, old));
    pf::test::clearLog();
    pf::printtest::answerPageSetup(true, std::nullopt, kLetter);
    pf::printtest::answerPrint(pdf);
    if (!c.why.empty()) pf::test::answerMessageBox();
    if (!c.tmpdir.empty()) setenv("TMPDIR", c.tmpdir.c_str(), 1);
    bool printed = false;
    {
      std::optional<lqtest::FailingFileSteps> full;
      if (c.failing) full.emplace(*c.failing, ENOSPC);
      printed = LQM::printreport("Monthly List", false, drawPages(3, c.then));
    }
    if (oldtmp) {
      setenv("TMPDIR", oldtmp->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    const std::vector<std::string> log = pf::test::logLines();
    const auto said = [&log](const std::string& start) {
      return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(printed, c.why.empty());
    if (c.why.empty()) {
      EXPECT_EQ(pdftest::pagesOf(pdf).size(), 3u);
      EXPECT_EQ(said("Print: done, 3 pages"), 1);
      continue;
    }
    EXPECT_EQ(lq::readWholeFile(pdf, 1 << 20), old);
    EXPECT_EQ(said("MsgBox: The print-out \"" + pdf + "\" was not written: " + c.why + "."), 1);
    EXPECT_EQ(said("Print: done"), 0);
    EXPECT_EQ(said("Print: not written, 3 pages drawn"), 1);
    EXPECT_EQ(pf::test::beeps() - startbeeps, 1);
    startbeeps = pf::test::beeps();
  }
}

// A printer that takes the pages and fails the job at its end is said, as a file that cannot be
// written is.
TEST_F(ReportPrinting, APrintThatThePrinterFailsIsSaidNotPrinted) {
  pf::printtest::answerPageSetup(true, std::nullopt, kLetter);
  lqtest::answerPrintOnFailingPrinter();
  pf::test::answerMessageBox();
  pf::test::clearLog();
  EXPECT_FALSE(LQM::printreport("Monthly List", false, [](pf::Graphics& g, const std::function<void()>& nextpage) {
    g.drawString("Page 1", 50, 100);
    nextpage();
    g.drawString("Page 2", 50, 100);
  }));
  const std::vector<std::string> log = pf::test::logLines();
  const std::string said = "MsgBox: The print-out \"" + LQM::printjob("Monthly List").name +
                           "\" was not printed: the printing system held the job on \"Failing\" (Job held since it "
                           "could not be sent to the printer.).";
  EXPECT_EQ(std::count(log.begin(), log.end(), said), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(pf::test::beeps() - startbeeps, 1);
}

// At 24 a full year's search report prints its rows smaller, to fit the width of Letter, and takes
// about the pages it takes asked for at the whole size below the one it prints at: not three
// times as many.
TEST_F(ReportPrinting, AYearsSearchReportAtTheLargestSizeTakesAboutThePagesOfTheSizeItPrintsAt) {
  fillTheYear();
  const std::string font = LQM::listingFont();
  ReportsWindow* w = searchReport(kFullFiscalYear);
  const auto printit = [w] { w->PrintButton->push(); };
  LQM::ps.setReportsListPrintFontSize(24);
  const auto large = print("year-24", kLetter, printit);
  ASSERT_FALSE(large.empty());
  const double printed = rowSize(linesOf(large[0], font));
  ASSERT_LT(printed, 23);
  const auto whole = static_cast<int>(std::floor(printed));
  LQM::ps.setReportsListPrintFontSize(whole);
  const auto asked = print("year-" + std::to_string(whole), kLetter, printit);
  ASSERT_FALSE(asked.empty());
  EXPECT_NEAR(rowSize(linesOf(asked[0], font)), whole, 0.01) << "rows that fit, at the size asked";
  EXPECT_GE(large.size(), asked.size());
  EXPECT_LE(static_cast<double>(large.size()), 1.5 * static_cast<double>(asked.size()));
  w->close();
}

// A year's search report on paper reads, line for line and column for column, as the toolkit's own
// drawing of it does (here of its copies), in a smaller file.
TEST_F(ReportPrinting, AYearsSearchReportReadsAsTheToolkitDrawsItInASmallerFile) {
  fillTheYear();
  ReportsWindow* w = searchReport(kFullFiscalYear);
  const auto print = [this, w](const char* name, int copies) {
    const std::string pdf = lq::childPath(folder.path(), name);
    pf::printtest::answerPageSetup(true, std::nullopt, kLetter);
    lqtest::PrintDialogChoices choices;
    choices.copies = copies;
    lqtest::drivePrintDialog(choices);
    pf::test::answerSaveChooser(pdf);
    w->PrintButton->push();
    return pdf;
  };
  const std::string written = print("year.pdf", 1);
  const std::string drawn = print("year-copies.pdf", 2);
  const std::size_t pages = pdftest::pagesOf(written).size();
  ASSERT_GT(pages, 10u);
  ASSERT_EQ(pdftest::pagesOf(drawn).size(), 2 * pages);
  EXPECT_EQ(pdftest::commandOutput("pdftotext -layout '" + written + "' -"),
            pdftest::commandOutput("pdftotext -layout -l " + std::to_string(pages) + " '" + drawn + "' -"));
  EXPECT_LT(std::filesystem::file_size(written), std::filesystem::file_size(drawn) / 2);
  w->close();
}

// A year's search report counts its pages in a dialog while it prints. The window it prints from
// stays while the dialog shows, whatever asks it to close, and the user's Cancel there ends the job
// between two pages: nothing is written at the file's name, and the window is as it was.
TEST_F(ReportPrinting, CancellingALongPrintWritesNothingAndLeavesTheWindowAsItWas) {
  fillTheYear();
  ReportsWindow* w = searchReport(kFullFiscalYear);
  const std::string pdf = lq::childPath(folder.path(), "cancelled.pdf");
  const std::string job = LQM::printjob("Custom Search Report").name;
  bool dialogShown = false;
  pf::printtest::answerPageSetup(true, std::nullopt, kLetter);
  pf::printtest::answerPrint(pdf);
  pf::printtest::cancelAtPage(3, [&] {
    const std::vector<std::string> shown = pf::test::visibleWindowTitles();
    dialogShown = std::find(shown.begin(), shown.end(), job) != shown.end();
    pf::test::clickCloseBox(*w);
  });
  pf::test::clearLog();
  w->PrintButton->push();
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(w->visible()) << "not closed under the print";
  EXPECT_FALSE(lq::fileExists(pdf));
  const std::vector<std::string>& log = pf::test::logLines();
  const auto said = [&log](const std::string& start) {
    return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_EQ(said("Progress: page 2 of "), 1);
  EXPECT_EQ(said("Progress: page 3 of "), 1);
  EXPECT_EQ(said("Progress: page 4"), 0);
  EXPECT_EQ(said("Progress: cancelled"), 1);
  EXPECT_EQ(said("Print: cancelled, 3 pages drawn"), 1);
  EXPECT_EQ(said("Print: done"), 0);
  // The pages counted are the pages the report takes whole.
  const std::string counted = *std::find_if(
      log.begin(), log.end(), [](const std::string& l) { return l.rfind("Progress: page 2 of ", 0) == 0; });
  const auto pages = print("whole", kLetter, [w] { w->PrintButton->push(); });
  EXPECT_EQ(counted, "Progress: page 2 of " + std::to_string(pages.size()));
  w->close();
}

}  // namespace
