// The rules behind the preference dialogs: how stored options show and what Save stores, which
// font sizes are accepted, which font row shows a stored name, and the random colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/LQM.h"
#include "core/Prefs.h"
#include "core/PrefsColors.h"
#include "core/PrefsFonts.h"
#include "core/PrefsOptions.h"

namespace {

// Resets the shared LQM::ps and returns a copy, so a test can change its record without changing
// the shared one.
ThePrefsStruct defaults() {
  LQM::inittheprefs();
  return LQM::ps;
}

TEST(PrefOptions, StoredValuesShowAsTheControlsCanShowThem) {
  struct Case {
    std::int32_t day;
    std::uint8_t ddmm;
    std::int32_t sort;
    std::uint8_t flag;
    int dayItem, dateItem, sortItem;
    bool ticked;
  };
  // Day modes 0 and 1 show as they are and the others as item 2, so 3, 7 and -1 give 2. A date
  // format other than 0 shows as 1, and a sort key outside 0 to 6 as 0. A flag follows its lowest
  // bit: 3 and 255 are ticked, 2 and 254 are not.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0, false},  {1, 1, 6, 1, 1, 1, 6, true},      {2, 2, 3, 2, 2, 1, 3, false},
      {3, 255, 7, 3, 2, 1, 0, true}, {-1, 0, -1, 254, 2, 0, 0, false}, {7, 1, 1000, 255, 2, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "day " << c.day << " ddmm " << int(c.ddmm) << " sort " << c.sort << " flag "
                                    << int(c.flag));
    ThePrefsStruct p = defaults();
    p.setDefaultDayMode(c.day);
    p.setDDMMDateFormat(c.ddmm);
    p.setSortNewItemsBy(c.sort);
    for (auto set : {&ThePrefsStruct::setSoundEffects, &ThePrefsStruct::setSkipUnnamedAccounts,
                     &ThePrefsStruct::setStartOnComment, &ThePrefsStruct::setCheckmarkDuplicate,
                     &ThePrefsStruct::setCheckmarkRecur, &ThePrefsStruct::setOpenToLastSavedMonth})
      (p.*set)(c.flag);
    const LQM::PrefOptions o = LQM::prefOptionsOf(p);
    EXPECT_EQ(o.dayItem, c.dayItem);
    EXPECT_EQ(o.dateItem, c.dateItem);
    EXPECT_EQ(o.sortItem, c.sortItem);
    for (bool b :
         {o.sound, o.skipUnnamed, o.startOnComment, o.checkmarkDuplicate, o.checkmarkRecur, o.openToLastSavedMonth})
      EXPECT_EQ(b, c.ticked);

    // Saving what shows stores only values the record's readers know, and nothing else.
    ThePrefsStruct stored = p;
    // The raw values do not survive a save: the fourth case held day 3, date 255, sort 7 and flag
    // 3, and gets back 2, 1, 0 and 1.
    LQM::storePrefOptions(stored, o);
    EXPECT_EQ(stored.DefaultDayMode(), c.dayItem);
    EXPECT_EQ(stored.DDMMDateFormat(), c.dateItem);
    EXPECT_EQ(stored.SortNewItemsBy(), c.sortItem);
    EXPECT_EQ(stored.SoundEffects(), c.ticked ? 1 : 0);
    EXPECT_EQ(stored.OpenToLastSavedMonth(), c.ticked ? 1 : 0);
  }
}

TEST(PrefOptions, SavingTouchesOnlyTheNineOptions) {
  ThePrefsStruct p = defaults();
  p.setPlacement(lq::PrefWindow::PrefWindow, {1, 2, 3, 4});
  p.setShrinkMonthlyComments(1);
  p.setCheckInkSaver(1);
  // The five flags not set here match the zeros of the default record. Sound is 1 there, so it has
  // to be set or byte 4 would change too.
  LQM::PrefOptions o;
  o.sound = true;
  o.dayItem = 1;
  o.sortItem = 4;
  o.dateItem = 1;
  ThePrefsStruct stored = p;
  LQM::storePrefOptions(stored, o);
  const std::string a = p.StringValue(), b = stored.StringValue();
  // Numbers are stored low byte first, so 0 becoming 1 at offset 8, or 4 at offset 22, changes one
  // byte of the four.
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back(i);
  // Sound stays 1; the day mode's, sort key's and date format's bytes change.
  EXPECT_EQ(changed, (std::vector<std::size_t>{8, 17, 22}));
}

TEST(PrefFonts, SizesFromFiveToTwentyFourAreAcceptedAndTheFirstBadOneIsNamed) {
  const LQM::FontSizeTexts good = LQM::fontSizeTexts(defaults());
  EXPECT_EQ(good, (LQM::FontSizeTexts{"15", "8", "15", "9", "15", "12", "15", "8", "15"}));
  EXPECT_EQ(LQM::firstBadFontSize(good), -1);
  for (const char* ok : {"5", "24", "05", "12"}) {
    LQM::FontSizeTexts t = good;
    t[4] = ok;
    EXPECT_EQ(LQM::firstBadFontSize(t), -1) << ok;
  }
  for (const char* bad : {"4", "25", "0", "99", "", "-5", "x", "100"}) {
    // The first and last rows show that the whole set is searched and that the answer is a row
    // counted from 0.
    for (int row : {0, 8}) {
      LQM::FontSizeTexts t = good;
      t[static_cast<std::size_t>(row)] = bad;
      EXPECT_EQ(LQM::firstBadFontSize(t), row) << '"' << bad << '"';
    }
  }
  // The bad sizes are put in with row 6 before row 2; the lowest row is the one reported.
  LQM::FontSizeTexts two = good;
  two[6] = "3";
  two[2] = "30";
  EXPECT_EQ(LQM::firstBadFontSize(two), 2);
}

TEST(PrefFonts, ARefusedSetStoresNothingAndAnAcceptedOneStoresEveryField) {
  ThePrefsStruct p = defaults();
  LQM::FontSizeTexts t = LQM::defaultFontSizeTexts();
  t[8] = "25";  // the last row
  // The new name differs from the default Courier, so storing it before the sizes were checked
  // would make the records unequal.
  ThePrefsStruct refused = p;
  EXPECT_FALSE(LQM::storeFontPrefs(refused, "DejaVu Sans Mono", t));
  EXPECT_EQ(refused, p);

  t = {"5", "6", "7", "8", "9", "10", "11", "12", "24"};
  ASSERT_TRUE(LQM::storeFontPrefs(p, "DejaVu Sans Mono", t));
  EXPECT_EQ(p.FixedWidthFontName(), "DejaVu Sans Mono");
  // Row i was given 5 + i, so rows 0 to 7 hold 5 to 12; the last needs 11 more, 5 + 8 + 11 = 24.
  for (int i = 0; i < LQM::kListFontSizes; ++i)
    EXPECT_EQ((p.*LQM::kFontSizeFields[static_cast<std::size_t>(i)].get)(), 5 + i + (i == 8 ? 11 : 0));
  // The caption and check sizes are not the dialog's.
  EXPECT_EQ(p.InvoiceFieldNamePrintFontSize(), 15);
  EXPECT_EQ(p.CheckPrintFontSize(), 12);

  // Restore's sizes stored over changed ones give a fresh record's.
  ASSERT_TRUE(LQM::storeFontPrefs(p, LQM::kDefaultFixedWidthFont, LQM::defaultFontSizeTexts()));
  EXPECT_EQ(p, defaults());
}

TEST(PrefFonts, TheLastRowWithTheStoredNameShowsItAndUnstorableNamesAreNotOffered) {
  const std::vector<std::string> fonts = {"Courier", "DejaVu Sans Mono", "courier", "Nimbus Mono PS"};
  // Case is ignored, so rows 0 and 2 both match and the later one wins.
  EXPECT_EQ(LQM::fontRowFor(fonts, "Courier"), 2);
  EXPECT_EQ(LQM::fontRowFor(fonts, "Nimbus Mono PS"), 3);
  EXPECT_EQ(LQM::fontRowFor(fonts, "Monaco"), -1);
  EXPECT_EQ(LQM::fontRowFor({}, "Courier"), -1);

  const std::string longname(33, 'M');
  EXPECT_TRUE(LQM::storableFontName(std::string(32, 'M')));
  EXPECT_TRUE(LQM::storableFontName("Café Mono"));  // é is one MacRoman byte
  EXPECT_FALSE(LQM::storableFontName(longname));
  EXPECT_FALSE(LQM::storableFontName("Noto Sans 日本"));
  EXPECT_FALSE(LQM::storableFontName(""));
  auto any = [](const std::string&) { return true; };
  // The given order is kept, with B still after D. The missing Courier goes in before the first
  // name that sorts after it, here D.
  EXPECT_EQ(LQM::choosableFonts({"A", longname, "D", "文泉驿", "B"}, any),
            (std::vector<std::string>{"A", "Courier", "D", "B"}));
  // A spelling that differs only in case counts as the default font, so Courier is not added a
  // second time.
  EXPECT_EQ(LQM::choosableFonts({"courier", "Z"}, any), (std::vector<std::string>{"courier", "Z"}));
  EXPECT_EQ(LQM::choosableFonts({}, any), std::vector<std::string>{"Courier"});
  // Proportional fonts are not offered; the default fixed-width font always is.
  auto mono = [](const std::string& f) { return f.find("Mono") != std::string::npos; };
  // Courier is neither in the list nor accepted by mono, whose rule wants "Mono" in the name, yet
  // it is offered.
  EXPECT_EQ(LQM::choosableFonts({"Nimbus Roman", "DejaVu Sans", "DejaVu Sans Mono", "Nimbus Mono PS"}, mono),
            (std::vector<std::string>{"Courier", "DejaVu Sans Mono", "Nimbus Mono PS"}));
}

TEST(PrefColors, RandomColoursTakeRedGreenBlueInOrderAndNeverReach255) {
  struct Case {
    std::vector<double> draws;
    std::int32_t color;
  };
  // The first draw lands in the high byte. 0.5 and 0.1 give 127 and 25, as 127.5 and 25.5 do with
  // the fraction dropped; draws of 1.0 and 2.0 are held at 254 and -0.5 at 0.
  const Case cases[] = {
      {{0.0, 0.0, 0.0}, 0x000000},
      {{0.999999, 0.5, 0.1}, (254 << 16) | (127 << 8) | 25},
      {{1.0, -0.5, 2.0}, (254 << 16) | (0 << 8) | 254},  // a misbehaving source stays in range
  };
  for (const Case& c : cases) {
    // Counts the draws as it picks them, since each case has just three and a fourth would read
    // past the end.
    std::size_t n = 0;
    EXPECT_EQ(LQM::randomColor([&] { return c.draws[n++]; }), c.color);
    EXPECT_EQ(n, 3u);
  }
}

}  // namespace
