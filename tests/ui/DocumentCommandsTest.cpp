// The document commands: New, New with import, Open, a document handed over by the system,
// Close, Backup and Convert; and the monthly list's export, import, print and page setup.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

#include <string>
#include <vector>

#include "NewBooksFixture.h"
#include "app/DocumentCommands.h"
#include "core/Calendar.h"
#include "core/DocumentGate.h"
#include "core/Ledger.h"
#include "core/UniqueFd.h"
#include "ledger/RunningTotals.h"
#include "platform/ListBox.h"
#include "platform/PrintTest.h"
#include "platform/Printing.h"
#include "prefs/HelpWindow.h"
#include "reports/BottomLineWindow.h"
#include "setup/NewImportWindow.h"
#include "setup/NewWindow.h"
#include "support/ChildProcess.h"
#include "support/DamagedBooks.h"
#include "support/KeptToLookAt.h"
#include "support/PaperLocale.h"
#include "support/PdfWords.h"
#include "support/ReaderLock.h"

namespace {

using lqtest::i32At;
using lqtest::textAt;

class DocumentCommandsTest : public NewBooksTest {
 protected:
  void SetUp() override {
    NewBooksTest::SetUp();
    pf::printtest::reset();
  }

  // Books of Acme for the calendar year 2009 whose June (period 6) holds n entries, written to a
  // file of the private folder; mydf holds them afterwards.
  std::string writebooks(const std::string& name, int n = 3) {
    LQM::initadf(LQM::mydf);
    BigDataFork& df = LQM::mydf;
    df.fiscalyear() = 2009;
    df.compname().Set("Acme");
    df.thetax1name().Set("GST");
    df.thetax2name().Set("PST");
    for (int i = 0; i < n; ++i) {
      auto e = df.stuff(LQM::getstuffindex(6, i));
      e.theday() = 1 + i % 30;
      e.thetype() = 1;
      e.thecomment().Set("Entry" + std::to_string(1000 + i));
      e.checknum().Set(i % 2 ? "Chk#" + std::to_string(i) : "");
      e.theaccount() = 3;
      e.theamount() = 100 * i + 99;
      e.thetax1() = i;
      e.thetax2() = 2 * i;
    }
    const std::string file = path(name);
    LQM::thedocfolderitem = file;
    // With June's totals, as the program saves a month.
    LQM::period = 6;
    LQM::numentries = n;
    EXPECT_EQ(LQM::savethemonth(), LQM::Saved::Written);
    LQM::period = 0;
    LQM::numentries = 0;
    return file;
  }
  static bool logContains(const std::string& text) {
    for (const auto& l : pf::test::logLines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // The books written and opened in the main window at June.
  std::string openbooks(int n = 3) {
    const std::string file = writebooks("Acme-2009.LQ8", n);
    pf::test::answerOpenChooser(file);
    LQM::openadocument();
    EXPECT_TRUE(documentshown());
    EXPECT_EQ(LQM::period, 6);
    return file;
  }
};

// ---- New ----

TEST_F(DocumentCommandsTest, NewRunsItsDialogWithDocumentsFromTheSystemRefused) {
  const std::string other = writebooks("Other.LQ8");
  LQM::mydf = BigDataFork();
  pf::test::onModal([&](pf::Window& win) {
    EXPECT_TRUE(LQM::newwindowopenflag);
    LQM::opendocumentfile(other);
    EXPECT_EQ(pf::test::beeps(), 1);
    EXPECT_EQ(LQM::docflag, 0);
    auto& w = dynamic_cast<NewWindow&>(win);
    w.CompanyText->setText("Acme");
    pf::test::answerQuestion(lq::Host::Answer::Yes);
    pf::test::answerSaveChooser(path("New.LQ8"));
    w.SaveButton->push();
  });
  LQM::newfirsttime();
  EXPECT_FALSE(LQM::newwindowopenflag);
  EXPECT_TRUE(documentshown());
  EXPECT_EQ(LQM::docname, "New.LQ8");

  // With a document open the command does nothing (an unscripted dialog would fail the test).
  LQM::newfirsttime();
  LQM::newwithimport();
  LQM::openadocument();
  EXPECT_EQ(LQM::docname, "New.LQ8");
}

TEST_F(DocumentCommandsTest, NewWithImportPreparesLastYearWithoutEntriesTotalsOrMileage) {
  BigDataFork& last = LQM::mydf;
  LQM::initadf(last);
  last.fiscalyear() = 2009;
  last.compname().Set("Acme");
  last.backupnumber() = 4;
  last.numoldcomments() = 1;
  last.oldentries(0).thecomment().Set("Rent");
  last.mileageunit() = 1;
  for (int i = 0; i < 12; ++i) {
    last.mileagebusinessrate(i) = 0.1 * i;
    last.mileagecharitablerate(i) = 0.2 * i;
    last.mileagemedicalrate(i) = 0.3 * i;
    last.totmiles_business(i) = 500;
  }
  for (int u = 0; u < 4; ++u) {
    auto e = last.stuff(LQM::getstuffindex(12, u));
    e.theday() = 31;
    e.thetype() = 1;
    e.thecomment().Set("December " + std::to_string(u));
    e.checknum().Set("Visa");
    e.theaccount() = 3;
    e.theamount() = 5000;
  }
  last.stuff(LQM::getstuffindex(3, 0)).thetype() = 1;
  last.currtotals(100) = 777;
  const std::string lastyear = path("Acme-2009.LQ8");
  LQM::thedocfolderitem = lastyear;
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  LQM::mydf = BigDataFork();

  pf::test::answerOpenChooser(lastyear);
  // These books were made by hand, not saved month by month: March's entry has no day and the
  // stored totals are not the entries' sums, which the read names before the dialog shows.
  pf::test::answerMessageBox();
  pf::test::onModal([&](pf::Window& win) {
    EXPECT_TRUE(logContains("\nMarch 2009: entry 1\n"));
    EXPECT_TRUE(LQM::newwindowopenflag);
    EXPECT_EQ(LQM::numentriesinlastperiod, 4);
    const BigDataFork& df = LQM::mydf;
    for (int p = 1; p <= 12; ++p) EXPECT_EQ(LQM::numentriesinperiod(p), 0) << p;
    EXPECT_EQ(df.currtotals(100).get(), 0);
    EXPECT_EQ(df.mileageunit().get(), 0);
    for (int i = 0; i < 12; ++i) {
      EXPECT_DOUBLE_EQ(df.mileagebusinessrate(i).get(), 1.1);
      EXPECT_DOUBLE_EQ(df.mileagecharitablerate(i).get(), 2.2);
      EXPECT_DOUBLE_EQ(df.mileagemedicalrate(i).get(), 0.3 * 11);
      EXPECT_EQ(df.totmiles_business(i).get(), 0);
    }
    // Everything else comes along.
    EXPECT_EQ(df.backupnumber().get(), 4);
    EXPECT_EQ(df.oldentries(0).thecomment().Get(), "Rent");
    EXPECT_EQ(LQM::mydf2.stuff(LQM::getstuffindex(12, 3)).theamount().get(), 5000);

    auto& w = dynamic_cast<NewImportWindow&>(win);
    EXPECT_EQ(w.ImportedFromText->text(), "Acme-2009.LQ8");
    EXPECT_EQ(w.DecemberListbox->listCount(), 4);
    w.DecemberListbox->setSelected(1, true);
    w.CheckPopupMenu->setListIndex(1);
    pf::test::answerQuestion(lq::Host::Answer::Yes);
    pf::test::answerSaveChooser(path("Acme-2010.LQ8"));
    w.SaveButton->push();
  });
  LQM::newwithimport();
  EXPECT_FALSE(LQM::newwindowopenflag);
  ASSERT_TRUE(documentshown());
  EXPECT_EQ(LQM::docname, "Acme-2010.LQ8");
  EXPECT_EQ(LQM::mydf.fiscalyear().get(), 2010);
  auto feb = LQM::mydf.stuff(LQM::getstuffindex(2, 0));
  EXPECT_EQ(feb.thecomment().Get(), "December 1");
  EXPECT_EQ(feb.theday().get(), 28);
  EXPECT_EQ(feb.checknum().Get(), "???");
  EXPECT_EQ(feb.theamount().get(), 0);
}

TEST_F(DocumentCommandsTest, NewWithImportStopsQuietlyOrWithTheReadsBeeps) {
  // Cancelled: no beep, no file.
  pf::test::answerOpenChooser(std::nullopt);
  LQM::newwithimport();
  EXPECT_EQ(pf::test::beeps(), 0);
  EXPECT_EQ(LQM::thedocfolderitem, "");
  // Not a version-8 document: the read's two beeps, and no dialog.
  std::string old(1600000, '\0');
  lqtest::putI32(old, 0, 700);
  writeFile(path("old.LQ8"), old);
  pf::test::answerOpenChooser(path("old.LQ8"));
  pf::test::answerMessageBox();
  LQM::newwithimport();
  EXPECT_EQ(pf::test::beeps(), 2);
  EXPECT_TRUE(logHas("MsgBox: " + LQM::refusalMessage(LQM::ReadRefusal::WrongVersion, path("old.LQ8"))));
  EXPECT_FALSE(LQM::newwindowopenflag);
  EXPECT_EQ(pf::existing<NewImportWindow>(), nullptr);
}

// ---- Open and the system's documents ----

TEST_F(DocumentCommandsTest, OpenShowsAChosenDocumentAndRefusesOthersWithTheirBeeps) {
  // A version-7 document as the old program wrote it (500,000 bytes), and one of the new size.
  std::string v7(500000, '\0');
  lqtest::putI32(v7, 0, 700);
  writeFile(path("old.LQ7"), v7);
  v7.resize(1600000, '\0');
  writeFile(path("v7.LQ8"), v7);
  const std::string other = writebooks("Other.LQ8");
  const struct {
    std::optional<std::string> chosen;
    int beeps;
  } refused[] = {{std::nullopt, 0}, {path("old.LQ7"), 2}, {path("v7.LQ8"), 2}, {path("missing.LQ8"), 1}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.chosen.value_or("cancelled"));
    const int beeps = pf::test::beeps();
    pf::test::answerOpenChooser(r.chosen);
    if (r.chosen) pf::test::answerMessageBox();
    LQM::openadocument();
    EXPECT_EQ(pf::test::beeps() - beeps, r.beeps);
    EXPECT_EQ(LQM::docflag, 0);
    EXPECT_EQ(pf::existing<MonthlyWindow>(), nullptr);
  }
  EXPECT_TRUE(logHas("Open chooser: Select a current LeafQuill Pro document..."));

  const std::string file = openbooks();
  EXPECT_EQ(LQM::numentries, 3);
  EXPECT_EQ(MonthlyWindow::Instance()->MonthlyList->listCount(), 3);
  // A document from the system while one is open: a beep, and nothing changes.
  const int beeps = pf::test::beeps();
  LQM::opendocumentfile(other);
  EXPECT_EQ(pf::test::beeps() - beeps, 1);
  EXPECT_EQ(LQM::docname, "Acme-2009.LQ8");
  EXPECT_EQ(LQM::thedocfolderitem, file);
}

// A refused document is named, with the reason, in a message after its beeps, whether it was
// chosen in the Open chooser or handed over by the system (the command line).
TEST_F(DocumentCommandsTest, RefusedDocumentIsNamedWithItsReason) {
  using R = LQM::ReadRefusal;
  std::string noise(1600000, '\0');
  std::uint32_t x = 12345;
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  writeFile(path("random.LQ8"), noise);
  std::string good = readFile(writebooks("good.LQ8"));
  writeFile(path("truncated.LQ8"), good.substr(0, good.size() / 2));
  writeFile(path("empty.LQ8"), "");
  // A good document with 10 GB after it (a hole, which takes no room on the disk), which a save
  // would cut short: it is refused without being read through, and left as it is.
  const std::string longer = path("longer.LQ8");
  const std::uintmax_t tenGigabytes = std::uintmax_t{10} << 30;
  writeFile(longer, good);
  std::filesystem::resize_file(longer, tenGigabytes);
  std::filesystem::create_directory(path("folder.LQ8"));
  lqtest::putI32(good, docfile::kFiscalStart, 12);
  writeFile(path("damaged.LQ8"), good);
  std::string v7(BigDataFork7::kSize, '\0');  // a whole version-7 document, as the old program wrote it
  lqtest::putI32(v7, 0, 700);
  writeFile(path("Old Books.LQ7"), v7);
  const struct {
    std::string file;
    R reason;
  } cases[] = {{path("random.LQ8"), R::WrongVersion}, {path("truncated.LQ8"), R::Short},
               {path("empty.LQ8"), R::Short},         {path("folder.LQ8"), R::Unreadable},
               {path("missing.LQ8"), R::Missing},     {path("damaged.LQ8"), R::Invalid},
               {path("Old Books.LQ7"), R::Version7},  {longer, R::Long}};
  const std::pair<const char*, std::function<void(const std::string&)>> roads[] = {
      {"chooser",
       [](const std::string& f) {
         pf::test::answerOpenChooser(f);
         LQM::openadocument();
       }},
      {"system", [](const std::string& f) { LQM::opendocumentfile(f); }}};
  for (const auto& [road, open] : roads)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(road) + " " + c.file);
      LQM::mydf = BigDataFork();
      pf::test::clearLog();
      pf::test::answerMessageBox();
      open(c.file);
      EXPECT_EQ(LQM::docflag, 0);
      EXPECT_FALSE(lq::DocumentGate::Instance().lock().held());
      ASSERT_FALSE(pf::test::logLines().empty());
      EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + LQM::refusalMessage(c.reason, c.file));
      EXPECT_TRUE(logHas("Beep"));
    }
  EXPECT_EQ(std::filesystem::file_size(longer), tenGigabytes);
  EXPECT_TRUE(lq::readFilePrefix(longer, good.size()) == readFile(path("good.LQ8")));
}

// This user's account and this machine's name, as a lock names the copy that holds it.
std::string me() {
  const struct passwd* user = ::getpwuid(::geteuid());
  return user ? user->pw_name : "";
}
std::string machine() {
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

// Another copy of the program, as one run by the same user on another display would: it holds the
// document's lock until the object goes. A lock of its own in this process meets the program's
// lock as another process's would.
class LockedElsewhere {
 public:
  explicit LockedElsewhere(const std::string& file) : locked_(lock_.lock(file) == lq::DocumentLock::Result::Locked) {}
  bool locked() const { return locked_; }

 private:
  lq::DocumentLock lock_;
  bool locked_;
};

// A document another copy of the program holds open is refused by either road, naming the file, and
// nothing of it is read; once that copy lets go it opens, and then holds the lock itself.
TEST_F(DocumentCommandsTest, DocumentOpenElsewhereIsRefusedWithItsMessage) {
  const std::string file = writebooks("Acme-2009.LQ8");
  {
    LockedElsewhere other(file);
    ASSERT_TRUE(other.locked());
    // The copy that holds it is named: this user, on this machine, since it opened it.
    const std::string expected =
        "MsgBox: The document \"" + file + "\" is open in LeafQuill Pro by " + me() + " on " + machine() + " since ";
    for (bool chooser : {true, false}) {
      SCOPED_TRACE(chooser ? "chooser" : "system");
      LQM::mydf = BigDataFork();
      pf::test::clearLog();
      pf::test::answerMessageBox();
      if (chooser) {
        pf::test::answerOpenChooser(file);
        LQM::openadocument();
      } else {
        LQM::opendocumentfile(file);
      }
      EXPECT_EQ(LQM::docflag, 0);
      EXPECT_EQ(LQM::mydf.fiscalyear(), 0);  // not even read
      ASSERT_FALSE(pf::test::logLines().empty());
      EXPECT_TRUE(pf::test::logLines().back().starts_with(expected)) << pf::test::logLines().back();
      EXPECT_TRUE(pf::test::logLines().back().ends_with(". Please close it there before opening it here."));
    }
  }
  LQM::opendocumentfile(file);
  ASSERT_TRUE(documentshown());
  EXPECT_FALSE(LockedElsewhere(file).locked());
  MonthlyWindow::Instance()->close();  // closing the document lets the lock go
  EXPECT_TRUE(LockedElsewhere(file).locked());
}

int linesStartingWith(const std::string& start) {
  const auto& lines = pf::test::logLines();
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

// A reader's lock on the books at open keeps this copy's lock on the file itself off. The user is
// told once; the lock is asked for again on a timer, with no save, and taken once the reader lets
// go, when the user is told once more and the timer stops.
TEST_F(DocumentCommandsTest, AWriteLockAReaderKeptOffAtOpenIsTakenOnATimerOnceTheReaderLetsGo) {
  const std::string file = writebooks("Acme-2009.LQ8");
  const std::string bytes = readFile(file);
  pf::test::setTimerInterval(std::chrono::milliseconds(5));
  lq::UniqueFd reader = lqtest::readerLock(file);
  ASSERT_TRUE(reader);
  pf::test::answerMessageBox();
  LQM::opendocumentfile(file);
  ASSERT_TRUE(documentshown());
  EXPECT_EQ(linesStartingWith("MsgBox: Another program that reads the document \"" + file + "\" holds a lock on it"),
            1);
  EXPECT_FALSE(lqtest::writeLockedNow(file));
  ASSERT_EQ(pf::test::runningTimers(), 1);
  // Asked for in vain at each round of the event loop meanwhile, without a word: a message with no
  // scripted answer would fail the test.
  int rounds = 0;
  lqtest::waitFor([&] {
    pf::test::processEvents();
    return ++rounds == 5;
  });
  EXPECT_FALSE(lqtest::writeLockedNow(file));

  reader.reset();
  pf::test::answerMessageBox();
  EXPECT_TRUE(lqtest::waitFor([&] {
    pf::test::processEvents();
    return lqtest::writeLockedNow(file);
  }));
  EXPECT_EQ(linesStartingWith("MsgBox: " + LQM::writeLockTakenNote(file)), 1);
  EXPECT_EQ(pf::test::runningTimers(), 0);
  EXPECT_TRUE(readFile(file) == bytes) << "taken without a save";
}

// Nothing is asked for again on a timer where the books' locks were all taken at open, nor once the
// document that went without one has closed.
TEST_F(DocumentCommandsTest, NoTimerRunsForLocksTakenAtOpenNorAfterTheDocumentCloses) {
  const std::string file = writebooks("Acme-2009.LQ8");
  LQM::opendocumentfile(file);
  ASSERT_TRUE(documentshown());
  EXPECT_TRUE(lqtest::writeLockedNow(file));
  EXPECT_EQ(pf::test::runningTimers(), 0);
  MonthlyWindow::Instance()->close();

  const lq::UniqueFd reader = lqtest::readerLock(file);
  ASSERT_TRUE(reader);
  pf::test::answerMessageBox();
  LQM::opendocumentfile(file);
  ASSERT_TRUE(documentshown());
  EXPECT_EQ(pf::test::runningTimers(), 1);
  MonthlyWindow::Instance()->close();
  EXPECT_EQ(pf::test::runningTimers(), 0);
}

// A document damaged inside August's third entry opens with one message naming it. The list
// shows the entry and the panel the totals as the file stores them; an entry added to August
// works its totals out from its entries as they then stand (the damaged entry, whose account is
// no chart row, in no total), and the damaged entry is written back as it was.
TEST_F(DocumentCommandsTest, DamagedDocumentOpensNamingItsDamagedEntry) {
  const std::string file = path("Acme-2009.LQ8");
  const std::string image = lqtest::writeDamagedAugust(file);
  lqtest::keepToLookAt(file, "DamagedAugust.LQ8");
  LQM::mydf = BigDataFork();
  pf::test::answerOpenChooser(file);
  pf::test::answerMessageBox();
  LQM::openadocument();
  ASSERT_TRUE(documentshown());
  ASSERT_FALSE(pf::test::logLines().empty());
  const std::string shown = pf::test::logLines().back();
  EXPECT_EQ(shown.rfind("MsgBox: The document \"" + file + "\" is damaged in these months:", 0), 0u) << shown;
  EXPECT_NE(shown.find("\nAugust 2009: entry 3; totals that disagree with its entries\n"), std::string::npos);
  EXPECT_NE(shown.find("The figures shown are the file's, as it stores them"), std::string::npos);
  EXPECT_NE(shown.find("When one of these months first changes"), std::string::npos);

  LQM::period = lqtest::kDamagedPeriod;
  LQM::doperiodchange(false);
  MonthlyWindow* w = MonthlyWindow::Instance();
  ASSERT_EQ(w->MonthlyList->listCount(), 4);
  EXPECT_NE(w->MonthlyList->cell(lqtest::kDamagedRow, 0).find("-15,158,710.78"), std::string::npos);
  // Taxable-Income of the month: the sale's 500.00 and the damaged entry's 3.19.
  EXPECT_NE(LQM::ontheflylines()[1].find("503.19"), std::string::npos) << LQM::ontheflylines()[1];

  ASSERT_EQ(LQM::duplicateitem(3, false), 4);  // another sale of 500.00
  EXPECT_NE(LQM::ontheflylines()[1].find("1,000.00"), std::string::npos) << LQM::ontheflylines()[1];
  const std::size_t at = lqtest::damagedEntryOffset();
  EXPECT_TRUE(readFile(file).substr(at, 100) == image.substr(at, 100));
  const std::size_t total =
      docfile::kTotals + 4 * static_cast<std::size_t>(LQM::getctindex(lqtest::kDamagedPeriod, 70));
  EXPECT_EQ(i32At(readFile(file), total), 0);
}

// New with import reads last year's books under the lock File > Open takes: books open in
// another copy of the program are refused with the same message, and the lock is let go once
// they are read, before the dialog shows.
TEST_F(DocumentCommandsTest, NewWithImportReadsLastYearUnderTheDocumentLock) {
  const std::string lastyear = writebooks("Acme-2009.LQ8");
  {
    LockedElsewhere other(lastyear);
    ASSERT_TRUE(other.locked());
    LQM::mydf = BigDataFork();
    pf::test::answerOpenChooser(lastyear);
    pf::test::answerMessageBox();
    LQM::newwithimport();  // an unscripted dialog would fail the test
    EXPECT_EQ(pf::test::logLines().back(), "MsgBox: " + LQM::refusalMessage(LQM::ReadRefusal::OpenElsewhere, lastyear));
    EXPECT_EQ(LQM::mydf2.fiscalyear(), 0);  // not even read
    EXPECT_FALSE(LQM::newwindowopenflag);
  }
  pf::test::answerOpenChooser(lastyear);
  bool shown = false;
  pf::test::onModal([&](pf::Window& win) {
    shown = true;
    EXPECT_EQ(LQM::mydf2.fiscalyear(), 2009);
    EXPECT_FALSE(lq::DocumentGate::Instance().lock().held());
    EXPECT_TRUE(LockedElsewhere(lastyear).locked());
    dynamic_cast<NewImportWindow&>(win).CancelButton->push();
  });
  LQM::newwithimport();
  EXPECT_TRUE(shown);
  EXPECT_EQ(LQM::docflag, 0);
}

TEST_F(DocumentCommandsTest, DocumentFromTheSystemOpensWithoutAChooser) {
  const std::string file = writebooks("Acme-2009.LQ8");
  LQM::mydf = BigDataFork();
  LQM::opendocumentfile(file);
  EXPECT_TRUE(documentshown());
  EXPECT_EQ(LQM::docname, "Acme-2009.LQ8");
  EXPECT_EQ(pf::test::beeps(), 0);
}

// ---- Close ----

TEST_F(DocumentCommandsTest, CloseActsOnTheWindowInFront) {
  EXPECT_FALSE(LQM::closefrontwindow());  // nothing in front
  HelpWindow::Instance()->show();
  ASSERT_TRUE(LQM::closefrontwindow());
  EXPECT_EQ(pf::existing<HelpWindow>(), nullptr);

  openbooks();
  HelpWindow::Instance()->show();
  ASSERT_TRUE(LQM::closefrontwindow());  // only the help window
  EXPECT_EQ(LQM::docflag, 1);
  MonthlyWindow::Instance()->show();
  ASSERT_TRUE(LQM::closefrontwindow());
  EXPECT_EQ(LQM::docflag, 0);
  EXPECT_EQ(pf::existing<MonthlyWindow>(), nullptr);
  // A window the command does not know is left alone.
  auto* w = NewWindow::Instance();
  w->show();
  EXPECT_FALSE(LQM::closefrontwindow());
  EXPECT_FALSE(w->isClosed());
}

// ---- Backup ----

TEST_F(DocumentCommandsTest, BackupWritesAByteCopyAndCountsIt) {
  const std::string file = openbooks();
  const std::string before = readFile(file);
  pf::test::answerSaveChooser(path("RUD-Data-Backup-1.LQ8"));
  pf::test::answerMessageBox();
  LQM::backupdocument();
  EXPECT_TRUE(logHas("Save chooser: Save the LeafQuill Pro Backup document as... [RUD-Data-Backup-1.LQ8]"));
  EXPECT_TRUE(logHas("MsgBox: The backup was written to \"" + path("RUD-Data-Backup-1.LQ8") + "\"."));
  // The copy holds the document as it stood; the document then counts the backup.
  EXPECT_TRUE(readFile(path("RUD-Data-Backup-1.LQ8")) == before);
  const std::string after = readFile(file);
  EXPECT_EQ(i32At(after, docfile::kBackupNumber), 1);
  EXPECT_EQ(i32At(after, docfile::kLastBackupJday), LQM::getjday(6, 15, 2009));
  EXPECT_FALSE(LQM::backupsaveflag);

  // Cancelled, and failed (no such folder): the number stays, so the same name is offered again.
  pf::test::answerSaveChooser(std::nullopt);
  LQM::backupdocument();
  pf::test::answerSaveChooser(path("gone/RUD-Data-Backup-2.LQ8"));
  pf::test::answerMessageBox();
  LQM::backupdocument();
  EXPECT_EQ(pf::test::beeps(), 1);
  EXPECT_TRUE(logHas("MsgBox: The backup \"RUD-Data-Backup-2.LQ8\" cannot be written in the folder \"" + path("gone") +
                     "\": its folder does not exist. No backup was made, and the document is as it was."));
  EXPECT_EQ(i32At(readFile(file), docfile::kBackupNumber), 1);
  pf::test::answerSaveChooser(path("RUD-Data-Backup-2.LQ8"));
  pf::test::answerMessageBox();
  LQM::backupdocument();
  int offered2 = 0;
  for (const auto& l : pf::test::logLines())
    offered2 += l == "Save chooser: Save the LeafQuill Pro Backup document as... [RUD-Data-Backup-2.LQ8]";
  EXPECT_EQ(offered2, 3);
  EXPECT_EQ(i32At(readFile(file), docfile::kBackupNumber), 2);
  EXPECT_EQ(i32At(readFile(path("RUD-Data-Backup-2.LQ8")), docfile::kBackupNumber), 1);
}

// ---- Convert ----

TEST_F(DocumentCommandsTest, ConvertTurnsAVersion7FileIntoAVersion8Document) {
  std::string v7(500000, '\0');
  lqtest::putI32(v7, 0, 700);
  lqtest::putI32(v7, 4, 6);      // fiscal start
  lqtest::putI32(v7, 55, 2010);  // fiscal year
  lqtest::putText(v7, 59, "Old Co");
  const std::size_t entry = 13828 + 93 * 310 * 2;  // period 3, slot 0
  lqtest::putI32(v7, entry + 0, 12);
  lqtest::putI32(v7, entry + 4, 1);
  lqtest::putText(v7, entry + 8, "Paper");
  lqtest::putI32(v7, entry + 68, 16);
  lqtest::putI32(v7, entry + 72, 2500);
  writeFile(path("old.LQ7"), v7);

  pf::test::answerQuestion(lq::Host::Answer::Yes);
  pf::test::answerOpenChooser(path("old.LQ7"));
  pf::test::answerSaveChooser(path("new.LQ8"));
  pf::test::answerMessageBox();
  LQM::convertdocument();
  EXPECT_TRUE(logHas(
      "MsgBox: Conversion Successful. Your updated and newly named LeafQuill Pro v8 document is now ready for use."));
  const std::string img = readFile(path("new.LQ8"));
  ASSERT_EQ(img.size(), 1600000u);
  EXPECT_EQ(i32At(img, docfile::kVersion), 800);
  EXPECT_EQ(i32At(img, docfile::kFiscalStart), 6);
  EXPECT_EQ(i32At(img, docfile::kFiscalYear), 2010);
  EXPECT_EQ(textAt(img, docfile::kCompName, 47), "Old Co");
  const std::size_t e = docfile::entry(3, 0);
  EXPECT_EQ(i32At(img, e + docfile::kDay), 12);
  EXPECT_EQ(textAt(img, e + docfile::kComment, 50), "Paper");
  EXPECT_EQ(i32At(img, e + docfile::kAmount), 2500);
  EXPECT_EQ(i32At(img, docfile::kTotals + 4 * (2 * 108 + 16)), 2500);  // period 3's total of account 16
  // Converted, not opened.
  EXPECT_EQ(LQM::docflag, 0);
  EXPECT_EQ(LQM::period, 0);

  // No: nothing happens. With a document open: only the message.
  pf::test::answerQuestion(lq::Host::Answer::No);
  LQM::convertdocument();
  openbooks();
  pf::test::clearLog();
  pf::test::answerMessageBox();
  LQM::convertdocument();
  EXPECT_EQ(
      pf::test::logLines(),
      std::vector<std::string>{"MsgBox: Please close the currently open LeafQuill Pro document before proceeding."});
}

// ---- Monthly list ----

TEST_F(DocumentCommandsTest, ExportedMonthImportsBackExactly) {
  openbooks(3);
  LQM::mydf.showgrossflag() = 1;  // the list shows gross amounts; the exchange carries net ones
  std::vector<ONEENTRY> before;
  for (int i = 0; i < 3; ++i) before.push_back(LQM::mydf.stuff(LQM::getstuffindex(6, i)));
  pf::test::answerSaveChooser(path("june.txt"));
  LQM::exportmonthlylist();
  EXPECT_TRUE(logHas("Save chooser: Save the exported monthly list as... [LQ-Export-June-2009.txt]"));

  LQM::deleteallitemsinperiod();
  ASSERT_EQ(LQM::numentries, 0);
  pf::test::answerOpenChooser(path("june.txt"));
  pf::test::answerMessageBox();
  LQM::importmonthlylist();
  EXPECT_TRUE(logHas(
      "MsgBox: 3 lines from the chosen file have been imported into the current month: lines 2 to 4 of the file."));
  ASSERT_EQ(LQM::numentries, 3);
  for (int i = 0; i < 3; ++i) {
    auto e = LQM::mydf.stuff(LQM::getstuffindex(6, i));
    const ONEENTRY& was = before[static_cast<std::size_t>(i)];
    EXPECT_EQ(e.theday().get(), was.theday().get());
    EXPECT_EQ(e.thecomment().Get(), was.thecomment().Get());
    EXPECT_EQ(e.checknum().Get(), was.checknum().Get());  // an empty one too
    EXPECT_EQ(e.theaccount().get(), was.theaccount().get());
    EXPECT_EQ(e.theamount().get(), was.theamount().get());
    EXPECT_EQ(e.thetax1().get(), was.thetax1().get());
    EXPECT_EQ(e.thetax2().get(), was.thetax2().get());
  }
  EXPECT_EQ(MonthlyWindow::Instance()->MonthlyList->listIndex(), 2);  // the last imported row
  // The import was saved.
  EXPECT_EQ(i32At(readFile(LQM::thedocfolderitem), docfile::entry(6, 2) + docfile::kAmount), 299);
}

// A file whose first entry line is refused is not only beeped at: the message says which line
// stopped it and that nothing was imported, as it does for a refused later line.
TEST_F(DocumentCommandsTest, AnImportRefusedAtItsFirstLineSaysWhy) {
  openbooks(3);
  const std::string before = readFile(LQM::thedocfolderitem);
  writeFile(path("bad.txt"), "706\n05\tPaper\tVisa\t051\t\t1.00\t0.00\t0.00\n");
  pf::test::answerOpenChooser(path("bad.txt"));
  pf::test::answerMessageBox();
  LQM::importmonthlylist();
  EXPECT_TRUE(
      logHas("MsgBox: No lines from the chosen file have been imported into the current month. Line 2 of "
             "the file could not be imported because account 051 is not an expense or income account, so it and "
             "the lines after it were not imported."));
  EXPECT_EQ(LQM::numentries, 3);
  EXPECT_TRUE(readFile(LQM::thedocfolderitem) == before);
}

TEST_F(DocumentCommandsTest, PrintedListRepeatsTopLineAndHeadingAndStaysOnThePage) {
  openbooks(130);
  const std::string pdf = path("june.pdf");
  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(pdf);
  LQM::printmonthlylist();

  const auto pages = pdftest::pagesOf(pdf);
  ASSERT_GE(pages.size(), 2u);
  int rows = 0;
  double firstrowtop = -1;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto& page = pages[p];
    EXPECT_GT(page.width, page.height);  // landscape
    bool top = false, heading = false;
    double pagefirstrow = -1;
    for (const auto& w : page.words) {
      EXPECT_LE(w.yMax, page.height) << w.text;
      top |= w.text == "Page#:" + std::to_string(p + 1);
      heading |= w.text == "COMMENT/DESCRIPTION";
      if (w.text.rfind("Entry", 0) == 0) {
        EXPECT_EQ(w.text, "Entry" + std::to_string(1000 + rows));  // every row once, in order
        if (pagefirstrow < 0) pagefirstrow = w.yMin;
        ++rows;
      }
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(heading);
    // The first row of every page sits at the same height.
    if (firstrowtop < 0) firstrowtop = pagefirstrow;
    EXPECT_NEAR(pagefirstrow, firstrowtop, 0.01);
  }
  EXPECT_EQ(rows, 130);
  // With LQ_SCREENSHOT_DIR set the printed list is kept there to be looked at.
  lqtest::keepToLookAt(pdf, "monthly-list.pdf");
}

TEST_F(DocumentCommandsTest, PrintFontTooLargeForThePageIsBroughtDownToFit) {
  openbooks(3);
  for (int size : {0, 400}) {
    SCOPED_TRACE(size);
    LQM::ps.setMonthlyListPrintFontSize(size);
    const std::string pdf = path("big" + std::to_string(size) + ".pdf");
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(pdf);
    LQM::printmonthlylist();
    const auto pages = pdftest::pagesOf(pdf);
    ASSERT_FALSE(pages.empty());
    int rows = 0;
    for (const auto& page : pages)
      for (const auto& w : page.words) {
        EXPECT_LE(w.yMax, page.height) << w.text;
        rows += w.text.rfind("Entry", 0) == 0;
      }
    EXPECT_EQ(rows, 3);
  }
}

TEST_F(DocumentCommandsTest, PageSetupKeepsOnlyConfirmedSettings) {
  openbooks();
  LQM::pagesettingsstr = "before";
  pf::printtest::answerPageSetup(false);
  LQM::monthlylistpagesetup();
  EXPECT_EQ(LQM::pagesettingsstr, "before");
  pf::printtest::answerPageSetup(true, true);
  LQM::monthlylistpagesetup();
  pf::PageSetup landscape;
  landscape.setLandscape(true);
  EXPECT_EQ(LQM::pagesettingsstr, landscape.settingsString());
  // Printing cancelled at either dialog prints nothing.
  pf::printtest::answerPageSetup(false);
  LQM::printmonthlylist();
  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(std::nullopt);
  LQM::printmonthlylist();
}

// The first page setup of a run starts on the locale's paper; from then on each page setup starts
// where the user last confirmed one, in File > Page Setup or in any print. A cancelled one leaves
// that as it was.
TEST_F(DocumentCommandsTest, PageSetupStartsOnTheLocalesPaperThenWhereTheUserLastConfirmedOne) {
  const std::string fresh = LQM::pagesettingsstr;  // as a run starts
  openbooks();
  const std::string letter = "v=1;w=612;h=792;l=0;m=18,18,18,18;printer=";
  const std::string a4 = "v=1;w=595.276;h=841.89;l=0;m=18,18,18,18;printer=";
  int printed = 0;
  // The paper's width and height of a monthly list printed now with the page setup only confirmed
  // (landscape, so the longer side first).
  auto paper = [&] {
    const std::string pdf = path("paper" + std::to_string(++printed) + ".pdf");
    pf::printtest::answerPageSetup(true);
    pf::printtest::answerPrint(pdf);
    LQM::printmonthlylist();
    const auto pages = pdftest::pagesOf(pdf);
    return pages.empty() ? std::pair<double, double>{} : std::pair{pages[0].width, pages[0].height};
  };
  const std::pair<double, double> kLetterPaper{792, 612}, kA4Paper{842, 595};
  for (const auto& [locale, first] : {std::pair{"de_DE.UTF-8", kA4Paper}, std::pair{"en_US.UTF-8", kLetterPaper}}) {
    SCOPED_TRACE(locale);
    lqtest::PaperLocale user(nullptr, locale, "C.UTF-8");
    LQM::pagesettingsstr = fresh;
    EXPECT_EQ(paper(), first);
  }

  LQM::pagesettingsstr = fresh;
  pf::printtest::answerPageSetup(true, std::nullopt, a4);
  LQM::monthlylistpagesetup();
  EXPECT_EQ(paper(), kA4Paper) << "File > Page Setup's choice";
  pf::printtest::answerPageSetup(false, std::nullopt, letter);
  LQM::monthlylistpagesetup();
  EXPECT_EQ(paper(), kA4Paper) << "a cancelled page setup";
  // Confirmed in one print (the bottom line report, portrait), it is where the next print starts.
  pf::printtest::answerPageSetup(true, std::nullopt, letter);
  pf::printtest::answerPrint(path("letter.pdf"));
  LQM::bottomlineprint(0);
  EXPECT_EQ(paper(), kLetterPaper) << "a print's choice";
}

}  // namespace
