// The font dialog: reached by Shift+F from the preferences dialog, the installed fonts offered and
// the stored one selected, every size checked on Save (a beep and the first bad field selected),
// the font and sizes stored into the preferences file and the lists on screen changing at once,
// and Restore offering the default settings without storing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/PrefsFonts.h"
#include "platform/Graphics.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/TestMode.h"
#include "platform/TestProbe.h"
#include "platform/TextField.h"
#include "prefs/PrefDangerWindow.h"
#include "prefs/PrefWindow.h"
#include "reports/ReportsWindow.h"
#include "tests/ui/UtilityFixture.h"
#include "ui/ResourceItems.h"

namespace {

constexpr const char* kRestart =
    "MsgBox: In order for these changes to take effect, you must re-start LeafQuill Pro. Please quit LeafQuill Pro "
    "now and re-start it.";

class PrefDangerWindowTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    LQM::inittheprefs();
    ASSERT_TRUE(LQM::savetheprefs());
    pf::test::setFontList(std::vector<std::string>{"DejaVu Sans Mono", "Nimbus Mono PS", "Liberation Mono"});
  }
  // Shows the font dialog modally as the preferences dialog's Shift+F does; true once it has gone.
  static bool run(const std::function<void(PrefDangerWindow&)>& drive) {
    bool shown = false;
    pf::test::onModal([&](pf::Window& w) {
      auto* d = dynamic_cast<PrefDangerWindow*>(&w);
      ASSERT_NE(d, nullptr) << w.title();
      shown = true;
      pf::test::activate(*d);
      drive(*d);
    });
    PrefDangerWindow::Instance()->showModal();
    return shown && pf::existing<PrefDangerWindow>() == nullptr;
  }
  static void type(PrefDangerWindow& d, pf::TextField* f, const std::string& text) {
    f->setFocus();
    f->selectAll();
    pf::test::pressKey(d, "Backspace");
    pf::test::typeText(d, text);
  }
  static std::vector<std::string> sizes(const PrefDangerWindow& d) {
    std::vector<std::string> out;
    for (pf::TextField* f : d.sizeFields()) out.push_back(f->text());
    return out;
  }
};

TEST_F(PrefDangerWindowTest, FromShiftFAFontAndSizesAreSavedAndTheListsOnScreenChangeAtOnce) {
  ReportsWindow* reports = ReportsWindow::Instance();
  reports->show();
  main->show();
  ASSERT_EQ(main->MonthlyList->textSize(), 15);
  bool fontdialog = false;
  ASSERT_TRUE(runmodal<PrefWindow>("EditPreferences", [&](PrefWindow& p) {
    pf::test::onModal([&](pf::Window& w) {
      auto& d = dynamic_cast<PrefDangerWindow&>(w);
      fontdialog = true;
      pf::test::activate(d);
      EXPECT_EQ(d.title(), "Dangerous Font Preferences Dialog");
      EXPECT_EQ(d.width(), PrefDangerWindow::kWidth);
      EXPECT_EQ(d.height(), PrefDangerWindow::kHeight);
      EXPECT_FALSE(d.closeBox());
      EXPECT_EQ(d.StaticText17->text(), "Choose Fixed-Width Font Only:");
      EXPECT_EQ(d.StaticText12->text(), "Reports/Search List (Printed):");
      // "Courier" is offered though no font of that name is installed.
      EXPECT_EQ(d.FontPopupMenu->listCount(), 4);
      EXPECT_EQ(d.FontPopupMenu->text(), "Courier");
      EXPECT_EQ(sizes(d), (std::vector<std::string>{"15", "8", "15", "9", "15", "12", "15", "8", "15"}));
      d.FontPopupMenu->setListIndex(2);
      type(d, d.MLDsizeTextField, "12");
      type(d, d.RLDsizeTextField, "240");  // the third digit does not fit
      type(d, d.IDPsizeTextField, "2x4");  // nor a letter
      EXPECT_EQ(d.RLDsizeTextField->text(), "24");
      EXPECT_EQ(d.IDPsizeTextField->text(), "24");
      pf::test::answerMessageBox();
      pf::test::pressKey(d, "Return");
    });
    pf::test::pressKey(p, "Shift+F");
  }));
  ASSERT_TRUE(fontdialog);
  EXPECT_EQ(pf::test::logLines().back(), kRestart);

  const std::string image = *prefsFile();
  EXPECT_EQ(image.substr(326, 32), std::string("Nimbus Mono PS") + std::string(18, '\0'));
  EXPECT_EQ(lq::getI32(reinterpret_cast<const std::uint8_t*>(image.data()) + 358), 12);
  EXPECT_EQ(lq::getI32(reinterpret_cast<const std::uint8_t*>(image.data()) + 382), 24);
  EXPECT_EQ(lq::getI32(reinterpret_cast<const std::uint8_t*>(image.data()) + 390), 24);
  EXPECT_EQ(main->MonthlyList->textFont(), "Nimbus Mono PS");
  EXPECT_EQ(main->MonthlyList->textSize(), 12);
  EXPECT_EQ(reports->ReportList->textFont(), "Nimbus Mono PS");
  EXPECT_EQ(reports->ReportList->textSize(), 24);
  reports->close();
  pf::test::processEvents();
  EXPECT_TRUE(screenshot(*main, "monthly-window-new-font"));
}

TEST_F(PrefDangerWindowTest, EachBadSizeBeepsAndSelectsItsFieldStoringNothing) {
  const ThePrefsStruct before = LQM::ps;
  const std::string file = *prefsFile();
  ASSERT_TRUE(run([&](PrefDangerWindow& d) {
    d.FontPopupMenu->setListIndex(0);
    const auto fields = d.sizeFields();
    int beeps = pf::test::beeps();
    for (std::size_t row = 0; row < fields.size(); ++row) {
      for (const char* bad : {"4", "25", "0", "99", ""}) {
        SCOPED_TRACE(testing::Message() << "row " << row << " \"" << bad << '"');
        type(d, fields[row], bad);
        d.SaveButton->push();
        EXPECT_EQ(pf::test::beeps(), ++beeps);
        EXPECT_TRUE(fields[row]->hasFocus());
        EXPECT_EQ(fields[row]->selText(), bad);
        EXPECT_FALSE(d.isClosed());
        EXPECT_EQ(LQM::ps, before);
      }
      type(d, fields[row], row % 2 ? "5" : "24");
    }
    // With two bad fields only the upper is pointed out; once mended, the lower.
    type(d, d.BLPsizeTextField, "3");
    type(d, d.ALDsizeTextField, "30");
    d.SaveButton->push();
    EXPECT_TRUE(d.ALDsizeTextField->hasFocus());
    type(d, d.ALDsizeTextField, "10");
    d.SaveButton->push();
    EXPECT_TRUE(d.BLPsizeTextField->hasFocus());
    EXPECT_EQ(d.BLPsizeTextField->selText(), "3");
    EXPECT_EQ(pf::test::logLines().back(), "Beep");
    pf::test::pressKey(d, "Escape");
  }));
  EXPECT_EQ(LQM::ps, before);
  EXPECT_EQ(*prefsFile(), file);
}

// What a size field cannot take is refused as it is typed or pasted, and the note says so naming the
// field by its caption.
TEST_F(PrefDangerWindowTest, AKeyNoSizeTakesIsRefusedNamingTheField) {
  ASSERT_TRUE(run([&](PrefDangerWindow& d) {
    const struct {
      const char *typed, *pasted, *kept;
      std::string note;
    } cases[] = {
        {"1.5", nullptr, "1", pf::wholeNumberNotice("The Monthly List (Displayed) field")},
        {"124", nullptr, "12", "The Monthly List (Displayed) field holds at most 2 characters."},
        {"", "1a", "",
         "The Monthly List (Displayed) field refuses \"1a\" whole: leaving out \"a\" would make another figure."},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.pasted ? c.pasted : c.typed);
      type(d, d.MLDsizeTextField, c.typed);
      if (c.pasted) {
        pf::test::setClipboardText(c.pasted);
        pf::test::pressKey(d, "Cmd+V");
      }
      EXPECT_EQ(d.MLDsizeTextField->text(), c.kept);
      EXPECT_EQ(pf::test::shownNotice(d), c.note);
    }
    pf::test::pressKey(d, "Escape");
  }));
}

TEST_F(PrefDangerWindowTest, AStoredSizeOutOfRangeShowsAsStoredAndSaveRefusesIt) {
  LQM::ps.setMonthlyListPrintFontSize(99);
  LQM::ps.setInvoiceDataPrintFontSize(-100);
  ASSERT_TRUE(run([&](PrefDangerWindow& d) {
    EXPECT_EQ(d.MLPsizeTextField->text(), "99");
    EXPECT_EQ(d.IDPsizeTextField->text(), "-100");  // beyond the field's limit and mask
    d.SaveButton->push();
    EXPECT_TRUE(d.MLPsizeTextField->hasFocus());
    type(d, d.MLPsizeTextField, "8");
    d.SaveButton->push();
    EXPECT_TRUE(d.IDPsizeTextField->hasFocus());
    EXPECT_EQ(d.IDPsizeTextField->selText(), "-100");
    type(d, d.IDPsizeTextField, "15");
    pf::test::answerMessageBox();
    d.SaveButton->push();
  }));
  EXPECT_EQ(pf::test::beeps() - startbeeps, 2);
  EXPECT_EQ(LQM::ps.MonthlyListPrintFontSize(), 8);
  EXPECT_EQ(LQM::ps.InvoiceDataPrintFontSize(), 15);
}

TEST_F(PrefDangerWindowTest, WithNoRowSelectedSaveKeepsTheStoredNameAndRestoreStoresTheDefaults) {
  // A stored font that is not installed stays stored.
  LQM::ps.setFixedWidthFontName("Monaco");
  ASSERT_TRUE(run([](PrefDangerWindow& d) {
    EXPECT_EQ(d.FontPopupMenu->listIndex(), -1);
    pf::test::answerMessageBox();
    d.SaveButton->push();
  }));
  EXPECT_EQ(prefsRecord(*prefsFile()).FixedWidthFontName(), "Monaco");

  // Restore selects "Courier".
  ASSERT_TRUE(run([](PrefDangerWindow& d) {
    d.FontPopupMenu->setListIndex(2);
    d.RestoreButton->push();
    EXPECT_EQ(d.FontPopupMenu->text(), "Courier");
    pf::test::answerMessageBox();
    d.SaveButton->push();
  }));
  // The same defaults as a first start.
  EXPECT_EQ(LQM::ps, LQM::defaultprefs());
}

TEST_F(PrefDangerWindowTest, RestoreSelectsTheLastCourierAndStoresNothingUntilSave) {
  pf::test::setFontList(std::vector<std::string>{"Courier", "DejaVu Sans Mono", "courier", "Nimbus Mono PS"});
  LQM::ps.setFixedWidthFontName("Nimbus Mono PS");
  LQM::ps.setMonthlyListFontSize(20);
  const ThePrefsStruct before = LQM::ps;
  ASSERT_TRUE(run([](PrefDangerWindow& d) {
    EXPECT_EQ(d.FontPopupMenu->listIndex(), 3);
    EXPECT_EQ(d.MLDsizeTextField->text(), "20");
    d.RestoreButton->push();
    EXPECT_EQ(d.FontPopupMenu->listCount(), 4);
    EXPECT_EQ(d.FontPopupMenu->listIndex(), 2);
    EXPECT_EQ(sizes(d), (std::vector<std::string>{"15", "8", "15", "9", "15", "12", "15", "8", "15"}));
    d.CancelButton->push();
  }));
  EXPECT_EQ(LQM::ps, before);
}

// Only fixed-pitch fonts are offered: every row's characters are all as wide as each other.
TEST_F(PrefDangerWindowTest, TheFontListHoldsFixedPitchFontsOnly) {
  pf::test::setFontList(std::nullopt);  // the fonts installed
  ASSERT_TRUE(run([](PrefDangerWindow& d) {
    std::vector<std::string> rows;
    for (int i = 0; i < d.FontPopupMenu->listCount(); ++i) rows.push_back(d.FontPopupMenu->list(i));
    for (const std::string& font : rows)
      EXPECT_EQ(pf::measureText(font, 100, false, "i"), pf::measureText(font, 100, false, "W")) << font;
    for (const char* offered : {"Courier", "DejaVu Sans Mono", "Nimbus Mono PS"})
      EXPECT_NE(std::find(rows.begin(), rows.end(), offered), rows.end()) << offered;
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "DejaVu Sans"), rows.end());
    d.CancelButton->push();
  }));
}

// A proportional font stored by an earlier choice stays stored and the dialog names it, saying why
// the lists use Courier meanwhile; they do, on screen, until a fixed-width font is chosen.
TEST_F(PrefDangerWindowTest, AStoredProportionalFontIsKeptAndNamedWhileTheListsUseCourier) {
  pf::test::setFontList(std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono", "Nimbus Mono PS"});
  pf::test::setFixedPitchFonts(std::vector<std::string>{"Courier", "DejaVu Sans Mono", "Nimbus Mono PS"});
  LQM::ps.setFixedWidthFontName("DejaVu Sans");
  main->show();
  ASSERT_TRUE(run([this](PrefDangerWindow& d) {
    EXPECT_EQ(d.FontPopupMenu->listCount(), 3) << "no proportional font offered";
    EXPECT_EQ(d.FontPopupMenu->listIndex(), -1);
    ASSERT_TRUE(d.ProportionalFontNote->visible());
    const std::string note = d.ProportionalFontNote->text();
    EXPECT_NE(note.find("\"DejaVu Sans\""), std::string::npos) << note;
    EXPECT_NE(note.find("Courier"), std::string::npos) << note;
    for (const pf::test::ShownText& t : pf::test::shownTexts(*d.ProportionalFontNote))
      EXPECT_TRUE(t.fits()) << t.neededWidth << " x " << t.neededHeight;
    EXPECT_TRUE(screenshot(d, "font-preferences-dialog-proportional-font"));
    pf::test::answerMessageBox();
    d.SaveButton->push();
  }));
  EXPECT_EQ(prefsRecord(*prefsFile()).FixedWidthFontName(), "DejaVu Sans");
  EXPECT_EQ(main->MonthlyList->textFont(), "Courier");

  // Choosing a fixed-width font puts the note away, and the lists take the font chosen.
  ASSERT_TRUE(run([](PrefDangerWindow& d) {
    d.FontPopupMenu->setListIndex(1);
    EXPECT_FALSE(d.ProportionalFontNote->visible());
    pf::test::answerMessageBox();
    d.SaveButton->push();
  }));
  EXPECT_EQ(LQM::ps.FixedWidthFontName(), "DejaVu Sans Mono");
  EXPECT_EQ(main->MonthlyList->textFont(), "DejaVu Sans Mono");
  ASSERT_TRUE(run([](PrefDangerWindow& d) {
    EXPECT_FALSE(d.ProportionalFontNote->visible());
    d.CancelButton->push();
  }));
}

// The Fonts help gives each size the default that a first start and Restore give it.
TEST_F(PrefDangerWindowTest, TheFontsHelpNamesTheDefaultsRestoreGives) {
  const std::string& help = lqh_fonts();
  const LQM::FontSizeTexts sizes = LQM::defaultFontSizeTexts();
  std::string listed;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string caption = std::string("\"") + LQM::kFontSizeCaptions[i] + "\"";
    const std::size_t at = help.find(caption);
    ASSERT_NE(at, std::string::npos) << caption;
    EXPECT_NE(help.substr(at, help.find('\n', at) - at).find("(default " + sizes[i] + ")"), std::string::npos)
        << caption;
    listed += (i > 0 ? ", " : "") + sizes[i];
  }
  EXPECT_NE(help.find("(" + listed + " from top to bottom)"), std::string::npos) << listed;
}

TEST_F(PrefDangerWindowTest, Screenshot) {
  pf::test::setFontList(std::nullopt);
  ASSERT_TRUE(run([](PrefDangerWindow& d) {
    EXPECT_TRUE(screenshot(d, "font-preferences-dialog"));
    d.CancelButton->push();
  }));
}

}  // namespace
