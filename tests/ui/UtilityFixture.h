#pragma once
// The program started as main() starts it, with books of Acme Tools for 2009 open at March in the
// main window: four entries, tax names GST and PST, five remembered entries and the default
// payment types, written to a document file in a private folder whose writes the test can count.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DocumentFixture.h"
#include "core/FileReading.h"
#include "core/LQMDocument.h"
#include "support/FileWrites.h"
#include "support/TempFolder.h"
#include "tests/ui/HelpWindowFixture.h"
#include "tests/ui/ShellFixture.h"

class UtilityTest : public ShellTest {
 protected:
  static constexpr int kMarch = 3;

  void SetUp() override {
    // A preferences folder of the test's own, so that what other tests did to theirs (or to the
    // environment) cannot stop the preferences file from being written.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldconfig = old;
    setenv("XDG_CONFIG_HOME", configfolder.path().c_str(), 1);
    LQM::zerotheprefsflag = false;
    ShellTest::SetUp();
    startbeeps = pf::test::beeps();
    openDocument(1, 2009, kMarch, 4);
    BigDataFork& df = LQM::mydf;
    df.compname().Set("Acme Tools");
    df.thetax1name().Set("GST");
    df.thetax2name().Set("PST");
    df.thetax1rate() = 0.05;
    df.thetax2rate() = 0.0875;
    LQM::clearoldpaymenttypes(df);
    for (int i = 0; i < 5; ++i) {
      ONEENTRY e;
      e.thecomment().Set("C" + std::to_string(i));
      e.theaccount() = 1;
      e.theamount() = 100 + i;
      df.setoldentries(i, e);
    }
    df.numoldcomments() = 5;
    LQM::thedocfolderitem = lq::childPath(folder.path(), "Acme-2009.LQ8");
    LQM::docname = lq::fileName(LQM::thedocfolderitem);
    // Whatever an earlier test left in the preferences file: full comments, sounds on.
    LQM::ps.setShrinkMonthlyComments(0);
    LQM::ps.setSoundEffects(1);
    main = showMainWindow();
    LQM::setwindowtitle();
    LQM::regeneratethemonthlylist();
    // The books as their file holds them when the test begins.
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    ondisk = written();
    writes.count();
  }
  void TearDown() override {
    ShellTest::TearDown();
    LQM::thedocfolderitem.clear();
    LQM::zerotheprefsflag = false;
    if (oldconfig)
      setenv("XDG_CONFIG_HOME", oldconfig->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }

  // Chooses a menu item whose command shows a modal dialog of class D, with a driver that gets
  // the dialog (active, so focus moves reach its controls). True when such a dialog was shown and
  // has gone again.
  template <class D>
  bool runmodal(const char* item, const std::function<void(D&)>& drive) {
    bool shown = false;
    pf::test::onModal([&](pf::Window& w) {
      auto* d = dynamic_cast<D*>(&w);
      ASSERT_NE(d, nullptr) << w.title();
      shown = true;
      pf::test::activate(*d);
      drive(*d);
    });
    EXPECT_TRUE(app->chooseMenuItem(item));
    return shown && pf::existing<D>() == nullptr;
  }

  // Beeps since the document was put in place.
  int beeps() const { return pf::test::beeps() - startbeeps; }

  // The document file as last written; empty when it was never written.
  std::string written() const { return lq::readWholeFile(LQM::thedocfolderitem, 4000000).value_or(""); }
  // The record the file holds.
  BigDataFork writtenrecord() const {
    BigDataFork df;
    df.StringValue(true, written());
    return df;
  }
  static int logcount(const std::string& line) {
    int n = 0;
    for (const auto& l : pf::test::logLines()) n += l == line;
    return n;
  }
  static std::vector<std::string> remembered(const BigDataFork& df) {
    std::vector<std::string> out;
    for (int i = 0; i < df.numoldcomments(); ++i) out.push_back(df.oldentries(i).thecomment().Get());
    return out;
  }

  lqtest::TempFolder configfolder;
  std::optional<std::string> oldconfig;
  int startbeeps = 0;
  std::string ondisk;  // the document file before the test acts
  lqtest::TempFolder folder;
  lqtest::FileWrites writes{lq::childPath(folder.path(), "Acme-2009.LQ8")};
  MonthlyWindow* main = nullptr;
};
