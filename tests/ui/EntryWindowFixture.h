#pragma once
// An open document for the entry dialog's tests: a fresh document of fiscal year 2010 (April, the
// current period, has 30 days) with its file in a private folder, default preferences, the
// ledger's own remembering and sorting, and the main list's rebuilds recorded.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/LedgerHooks.h"
#include "core/Totals.h"
#include "core/UiHooks.h"
#include "entry/EnterWindow.h"
#include "support/Entries.h"
#include "support/TempFolder.h"
#include "support/UiTest.h"

class EntryWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LQM::inittheprefs();
    LQM::initmystuff();
    LQM::mydf = BigDataFork();
    LQM::initadf(LQM::mydf);
    LQM::mydf.fiscalyear() = 2010;
    LQM::mydf.thetax1name().SetBytes("GST");
    LQM::mydf.thetax2name().SetBytes("PST");
    LQM::thedocfolderitem = dir + "/Books.LQ8";
    LQM::docname = "Books.LQ8";
    LQM::docflag = 1;
    LQM::period = 4;
    LQM::numentries = 0;
    LQM::lastsavedday = 1;
    LQM::ModifyFlag = false;
    lq::uiHooks() = {};
    lq::resetLedgerHooks();
    lq::uiHooks().refreshList = [this](std::int32_t sel) { listed.push_back(sel); };
  }
  void TearDown() override {
    UiTest::TearDown();
    lq::uiHooks() = {};
  }

  // The dialog opened as New or Modify would open it, shown without waiting, in front.
  static EnterWindow* opendialog(bool modify = false, std::int32_t row = -1) {
    LQM::ModifyFlag = modify;
    EnterWindow::rowtomodify = row;
    EnterWindow* w = EnterWindow::Instance();
    w->show();
    pf::test::activate(*w);
    return w;
  }

  // Puts an entry into the next row of the current period.
  static std::int32_t post(std::int32_t day, std::int32_t account, std::int32_t cents,
                           const std::string& comment = "") {
    return lqtest::addEntry({day, comment, "", account, cents}, LQM::period);
  }

  std::string fileimage() const {
    std::ifstream in(LQM::thedocfolderitem, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The int32 and the text at byte offset off of the written document.
  static std::int32_t i32at(const std::string& image, std::size_t off) {
    return lq::getI32(reinterpret_cast<const std::uint8_t*>(image.data()) + off);
  }
  static std::string textat(const std::string& image, std::size_t off, std::size_t width) {
    std::string s = image.substr(off, width);
    return s.substr(0, s.find('\0'));
  }
  // Byte offset of the entry at row of period p in the document file.
  static std::size_t entryoffset(std::int32_t p, std::int32_t row) {
    return 18481 + static_cast<std::size_t>(LQM::getstuffindex(p, row)) * 100;
  }

  lqtest::TempFolder folder;
  const std::string dir = folder.path();
  std::vector<std::int32_t> listed;
};
