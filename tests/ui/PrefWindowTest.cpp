// The preferences dialog run from its menu item: the stored options shown, Save storing them into
// the preferences file byte for byte and rebuilding the main list, Cancel and Shift+F keeping them,
// and the dialog's placement reaching the file with the next write, at the latest at quit.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/PrefsOptions.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/TestMode.h"
#include "prefs/PrefDangerWindow.h"
#include "prefs/PrefWindow.h"
#include "tests/ui/UtilityFixture.h"

namespace {

// A click on the box itself: a click in the middle of a wide check box with a short caption
// misses both the box and its caption.
void tick(pf::CheckBox& box) { pf::test::clickAt(box, 8, box.height() / 2); }

// Every test starts from the default options, held alike in LQM::ps and in the preferences file.
// Tests change LQM::ps directly, and such a change reaches the file only when something saves it,
// so what the file holds afterwards shows which step wrote it.
class PrefWindowTest : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    // The base fixture goes first. The defaults are then saved at once, because the Cancel test
    // compares the file with a copy of LQM::ps taken before the dialog opens.
    LQM::inittheprefs();
    ASSERT_TRUE(LQM::savetheprefs());
  }
  // Each drive must end by closing the dialog, by a button or a key. The result is asserted by the
  // callers, so a dialog that never ran can't pass unnoticed with its expectations skipped.
  bool run(const std::function<void(PrefWindow&)>& drive) { return runmodal<PrefWindow>("EditPreferences", drive); }
  // The preferences file's bytes that differ from before.
  static std::vector<std::size_t> changedBytes(const std::string& before, const std::string& after) {
    std::vector<std::size_t> out;
    // The walk ends with the shorter string, so it yields only offsets that both hold, counted
    // from 0.
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
      if (before[i] != after[i]) out.push_back(i);
    return out;
  }
};

TEST_F(PrefWindowTest, OpensAtItsPlacementShowingTheStoredOptions) {
  // Only the stored left and top are expected back. The size is the dialog's own kWidth and
  // kHeight, whatever was stored, as it can't be resized.
  LQM::ps.setPlacement(lq::PrefWindow::PrefWindow, {120, 130, 654, 400});
  LQM::ps.setSoundEffects(0);
  LQM::ps.setStartOnComment(1);
  LQM::ps.setDefaultDayMode(1);
  // Menu rows count from 0 and match the stored number: 5 shows "Amount", the sixth of seven
  // entries.
  LQM::ps.setSortNewItemsBy(5);
  LQM::ps.setDDMMDateFormat(1);
  LQM::ps.setCheckmarkRecur(1);
  ASSERT_TRUE(run([](PrefWindow& d) {
    EXPECT_EQ(d.title(), "Preferences Dialog");
    EXPECT_EQ(d.frame(), pf::Window::Frame::MovableModal);
    EXPECT_EQ(d.left(), 120);
    EXPECT_EQ(d.top(), 130);
    EXPECT_EQ(d.width(), PrefWindow::kWidth);
    EXPECT_EQ(d.height(), PrefWindow::kHeight);
    EXPECT_FALSE(d.resizable());
    EXPECT_FALSE(d.closeBox());
    EXPECT_EQ(d.defaultButton(), d.SaveButton);
    EXPECT_EQ(d.cancelButton(), d.CancelButton);
    EXPECT_FALSE(d.SoundCheckbox->value());
    EXPECT_TRUE(d.StartOnCommentCheckBox->value());
    EXPECT_FALSE(d.SkipCheckBox->value());
    EXPECT_TRUE(d.CheckmarkRecurCheckbox->value());
    EXPECT_FALSE(d.CheckmarkDuplicateCheckbox->value());
    EXPECT_FALSE(d.OpenToLastSavedMonthCheckbox->value());
    EXPECT_EQ(d.DayPopupMenu->text(), "Set to Today");
    EXPECT_EQ(d.SortPopupMenu->text(), "Amount");
    EXPECT_EQ(d.mmddPopupMenu->text(), "DD/MM/YY");
    EXPECT_EQ(d.SortPopupMenu->listCount(), 7);
    EXPECT_EQ(d.SkipCheckBox->caption(), "Skip un-named accounts when printing/saving Accounts or Bottom Line lists");
    EXPECT_EQ(d.StaticText2->text(), "On new item entry, the Day field should be:");
    EXPECT_NE(d.StartOnCommentCheckBox->helpTag().find("program often \"guesses\" correctly"), std::string::npos);
    pf::test::pressKey(d, "Escape");
  }));
}

// Each option, read from the file and saved unchanged, writes the same bytes; changed in its
// control, it changes its own byte and no other.
TEST_F(PrefWindowTest, EachOptionRoundTripsThroughThePreferencesFileByteForByte) {
  // What a case needs is a stored value and a change that differ in a single byte. For sound the
  // stored 1 is already the default, so its change leads away from it, to 0.
  struct Case {
    const char* name;
    std::function<void(ThePrefsStruct&)> store;  // a value other than the default
    std::function<void(PrefWindow&)> change;     // the user's change back to the default
    std::size_t offset;
  };
  // Pointers to members let the table name a control before any dialog exists; the control is
  // looked up in the dialog of the run. A click toggles, so this unticks only because the case
  // stored 1.
  auto untick = [](pf::CheckBox* PrefWindow::*box) { return [box](PrefWindow& d) { tick(*(d.*box)); }; };
  // The first row saves as 0, so a case must store something else: day goes from 2 to 0, sort from
  // 6 to 0.
  auto pick = [](pf::PopupMenu* PrefWindow::*menu) { return [menu](PrefWindow& d) { (d.*menu)->setListIndex(0); }; };
  const Case cases[] = {
      {"sound", [](ThePrefsStruct& p) { p.setSoundEffects(1); }, untick(&PrefWindow::SoundCheckbox), 4},
      {"skip", [](ThePrefsStruct& p) { p.setSkipUnnamedAccounts(1); }, untick(&PrefWindow::SkipCheckBox), 5},
      {"day", [](ThePrefsStruct& p) { p.setDefaultDayMode(2); }, pick(&PrefWindow::DayPopupMenu), 8},
      {"comment", [](ThePrefsStruct& p) { p.setStartOnComment(1); }, untick(&PrefWindow::StartOnCommentCheckBox), 12},
      {"duplicate", [](ThePrefsStruct& p) { p.setCheckmarkDuplicate(1); },
       untick(&PrefWindow::CheckmarkDuplicateCheckbox), 15},
      {"recur", [](ThePrefsStruct& p) { p.setCheckmarkRecur(1); }, untick(&PrefWindow::CheckmarkRecurCheckbox), 16},
      {"date", [](ThePrefsStruct& p) { p.setDDMMDateFormat(1); }, pick(&PrefWindow::mmddPopupMenu), 17},
      {"lastmonth", [](ThePrefsStruct& p) { p.setOpenToLastSavedMonth(1); },
       untick(&PrefWindow::OpenToLastSavedMonthCheckbox), 18},
      {"sort", [](ThePrefsStruct& p) { p.setSortNewItemsBy(6); }, pick(&PrefWindow::SortPopupMenu), 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the defaults, so that the option changed by the previous case doesn't show up as a
    // second differing byte.
    LQM::inittheprefs();
    c.store(LQM::ps);
    ASSERT_TRUE(LQM::savetheprefs());
    // Reading the file back makes the dialog show what the file holds, not merely what the setter
    // left in memory.
    ASSERT_TRUE(LQM::gettheprefs());
    const std::string stored = *prefsFile();

    // Save writes the file before the close stores the placement in LQM::ps, so the file still
    // equals the stored bytes here.
    ASSERT_TRUE(run([](PrefWindow& d) { pf::test::click(*d.SaveButton); }));
    EXPECT_EQ(*prefsFile(), stored);

    ASSERT_TRUE(run([&c](PrefWindow& d) {
      c.change(d);
      // Return presses the default button, Save.
      pf::test::pressKey(d, "Return");
    }));
    const std::string saved = *prefsFile();
    // The placement stored by the first showing's close reaches the file with this write.
    const lq::Placement p = prefsRecord(saved).placement(lq::PrefWindow::PrefWindow);
    EXPECT_EQ(p.width, PrefWindow::kWidth);
    // The expected record is the stored one plus the placement, which leaves the option as the
    // sole difference. For sort that is byte 22, and the list must be exactly {22}.
    ThePrefsStruct placed = prefsRecord(stored);
    placed.setPlacement(lq::PrefWindow::PrefWindow, p);
    EXPECT_EQ(changedBytes(placed.StringValue(), saved), std::vector<std::size_t>{c.offset});
    LQM::ps.setPlacement(lq::PrefWindow::PrefWindow, {});
  }
}

TEST_F(PrefWindowTest, ValuesOutsideTheMenusShowTheirNearestMeaningAndSaveOnlyKnownValues) {
  // These values are set in memory only, so the numbers read from the file below come from the
  // dialog's Save. The two check boxes differ: a duplicate value of 2 shows unticked and saves 0,
  // a recur value of 3 shows ticked and saves 1.
  LQM::ps.setDefaultDayMode(-1);
  LQM::ps.setDDMMDateFormat(2);
  LQM::ps.setSortNewItemsBy(9);
  LQM::ps.setCheckmarkDuplicate(2);
  LQM::ps.setCheckmarkRecur(3);
  ASSERT_TRUE(run([](PrefWindow& d) {
    EXPECT_EQ(d.DayPopupMenu->text(), "Same as Last Entry");
    EXPECT_EQ(d.mmddPopupMenu->text(), "DD/MM/YY");
    EXPECT_EQ(d.SortPopupMenu->text(), "None");
    EXPECT_FALSE(d.CheckmarkDuplicateCheckbox->value());
    EXPECT_TRUE(d.CheckmarkRecurCheckbox->value());
    d.SaveButton->push();
  }));
  const ThePrefsStruct saved = prefsRecord(*prefsFile());
  EXPECT_EQ(saved.DefaultDayMode(), 2);
  EXPECT_EQ(saved.DDMMDateFormat(), 1);
  EXPECT_EQ(saved.SortNewItemsBy(), 0);
  EXPECT_EQ(saved.CheckmarkDuplicate(), 0);
  EXPECT_EQ(saved.CheckmarkRecur(), 1);
}

TEST_F(PrefWindowTest, SaveRebuildsTheMainListWithNoRowSelectedOnlyWhileADocumentIsOpen) {
  main->MonthlyList->setListIndex(2);
  ASSERT_TRUE(run([](PrefWindow& d) { d.SaveButton->push(); }));
  // A rebuild drops the selection, so -1 is the sign that it happened, and the count shows that
  // the rows are back.
  EXPECT_EQ(main->MonthlyList->listIndex(), -1);
  EXPECT_EQ(main->MonthlyList->listCount(), 4);

  main->MonthlyList->setListIndex(1);
  LQM::docflag = 0;
  // With the file removed first, its presence afterwards proves that Save writes the options even
  // with no document open. Row 1 staying selected shows that the list was left alone.
  std::remove(LQM::prefsfilepath().c_str());
  ASSERT_TRUE(run([](PrefWindow& d) { d.SaveButton->push(); }));
  EXPECT_TRUE(prefsFile().has_value());
  EXPECT_EQ(main->MonthlyList->listIndex(), 1);
  LQM::docflag = 1;
}

TEST_F(PrefWindowTest, CancelKeepsTheOptionsButStoresThePlacement) {
  const ThePrefsStruct before = LQM::ps;
  ASSERT_TRUE(run([](PrefWindow& d) {
    tick(*d.SoundCheckbox);
    tick(*d.SkipCheckBox);
    EXPECT_FALSE(d.SoundCheckbox->value());
    EXPECT_TRUE(d.SkipCheckBox->value());
    d.DayPopupMenu->setListIndex(2);
    d.SortPopupMenu->setListIndex(3);
    d.mmddPopupMenu->setListIndex(1);
    d.setLeft(77);
    pf::test::click(*d.CancelButton);
  }));
  ThePrefsStruct after = LQM::ps;
  EXPECT_EQ(after.placement(lq::PrefWindow::PrefWindow).left, 77);
  // The placement is the one permitted difference; once emptied, the whole record must equal the
  // earlier copy.
  after.setPlacement(lq::PrefWindow::PrefWindow, {});
  EXPECT_EQ(after, before);
  // Cancel writes nothing: the new left of 77 is in memory only.
  EXPECT_EQ(*prefsFile(), before.StringValue());
}

TEST_F(PrefWindowTest, ShiftFDropsTheChangesAndOpensTheFontDialog) {
  bool fontdialog = false;
  ASSERT_TRUE(run([&](PrefWindow& d) {
    tick(*d.SoundCheckbox);
    // Neither F without Shift nor Shift with another letter may close the dialog.
    pf::test::pressKey(d, "f");
    pf::test::pressKey(d, "Shift+G");
    EXPECT_FALSE(d.isClosed());
    // Set up before the key is pressed, because the font dialog opens and closes within the
    // Shift+F call.
    pf::test::onModal([&](pf::Window& w) {
      fontdialog = dynamic_cast<PrefDangerWindow*>(&w) != nullptr;
      // The preferences dialog has closed, though its key handler has not returned yet.
      EXPECT_TRUE(d.isClosed());
      EXPECT_EQ(pf::existing<PrefWindow>(), nullptr);
      pf::test::pressKey(w, "Escape");
    });
    d.DayPopupMenu->setFocus();  // whatever holds the focus
    pf::test::pressKey(d, "Shift+F");
    EXPECT_TRUE(fontdialog);
  }));
  EXPECT_EQ(LQM::ps.SoundEffects(), 1);
  // The ticked change is gone, yet closing this way still stored the placement.
  EXPECT_EQ(LQM::ps.PrefWindowWidth(), PrefWindow::kWidth);
}

TEST_F(PrefWindowTest, ThePlacementOfADialogOpenAtQuitReachesThePreferencesFile) {
  // Shown directly instead of through run(), so the test can quit while the dialog is open. After
  // quit the dialog no longer exists and d must not be used.
  PrefWindow* d = PrefWindow::Instance();
  d->setBounds(210, 220, PrefWindow::kWidth, PrefWindow::kHeight);
  d->show();
  app->quit();
  EXPECT_EQ(pf::existing<PrefWindow>(), nullptr);
  EXPECT_EQ(prefsRecord(*prefsFile()).placement(lq::PrefWindow::PrefWindow),
            (lq::Placement{210, 220, PrefWindow::kWidth, PrefWindow::kHeight}));
}

TEST_F(PrefWindowTest, Screenshot) {
  ASSERT_TRUE(run([](PrefWindow& d) {
    // Taken inside the drive, while the dialog is still open.
    EXPECT_TRUE(screenshot(d, "preferences-dialog"));
    d.CancelButton->push();
  }));
}

}  // namespace
