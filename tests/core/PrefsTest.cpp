#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/FileWriter.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "support/FailingFileSteps.h"
#include "support/ModuleState.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"
#include "tests/core/FakeHost.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own empty config folder, so the preferences file starts missing.
class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    lqtest::resetModuleState();
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    defaults_ = defaultImage();
    LQM::ps = ThePrefsStruct();
    LQM::zerotheprefsflag = false;
  }

  std::string path() const { return (fs::path(dir_) / "LeafQuillPro8Prefs").string(); }
  std::string readFile() const {
    std::ifstream in(path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void writeFile(const std::string& bytes) const {
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string defaultImage() {
    LQM::inittheprefs();
    return LQM::ps.StringValue(true);
  }

  lqtest::TempFolder folder_;
  const std::string dir_ = folder_.path();
  std::string defaults_;
  lqtest::FakeHost host_;
};

// Every field the defaults set; every byte not listed here must be 0.
struct DefaultField {
  std::size_t offset;
  enum { I32, Byte, Text } kind;
  std::int32_t number;
  const char* text;
};
const DefaultField kDefaults[] = {
    {0, DefaultField::I32, 24, nullptr},   {4, DefaultField::Byte, 1, nullptr},
    {6, DefaultField::Byte, 1, nullptr},   {326, DefaultField::Text, 0, "Courier"},
    {358, DefaultField::I32, 15, nullptr}, {362, DefaultField::I32, 8, nullptr},
    {366, DefaultField::I32, 15, nullptr}, {370, DefaultField::I32, 9, nullptr},
    {374, DefaultField::I32, 15, nullptr}, {378, DefaultField::I32, 12, nullptr},
    {382, DefaultField::I32, 15, nullptr}, {386, DefaultField::I32, 8, nullptr},
    {390, DefaultField::I32, 15, nullptr}, {394, DefaultField::Text, 0, "Helvetica"},
    {426, DefaultField::I32, 15, nullptr}, {430, DefaultField::Text, 0, "Courier"},
    {462, DefaultField::I32, 12, nullptr},
};

TEST_F(PrefsFile, FreshStartWritesDefaultsAtEveryOffset) {
  EXPECT_FALSE(LQM::gettheprefs());  // no file yet: defaults, no beep
  EXPECT_EQ(host_.beeps, 0);
  ASSERT_TRUE(LQM::savetheprefs());
  const std::string file = readFile();
  ASSERT_EQ(file.size(), 466u);

  std::string expected(466, '\0');
  auto* e = reinterpret_cast<std::uint8_t*>(expected.data());
  for (const auto& f : kDefaults) {
    if (f.kind == DefaultField::I32) lq::setI32(e + f.offset, f.number);
    if (f.kind == DefaultField::Byte) e[f.offset] = static_cast<std::uint8_t>(f.number);
    if (f.kind == DefaultField::Text) std::string_view(f.text).copy(expected.data() + f.offset, 32);
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(file[i])), static_cast<int>(e[i])) << "offset " << i;
  }
  // And through the accessors.
  EXPECT_EQ(LQM::ps.FixedWidthFontName(), "Courier");
  EXPECT_EQ(LQM::ps.InvoiceFieldNamePrintFont(), "Helvetica");
  EXPECT_EQ(LQM::ps.CheckPrintFontSize(), 12);
  EXPECT_FALSE(LQM::ps.placement(lq::PrefWindow::HelpWindow).stored());
}

TEST_F(PrefsFile, WrongVersionBeepsOnceAndIsReplacedByDefaults) {
  std::string image = defaults_;
  auto* b = reinterpret_cast<std::uint8_t*>(image.data());
  lq::setI32(b, 23);
  b[4] = 0;  // sound off in the old file must not survive
  writeFile(image);

  EXPECT_FALSE(LQM::gettheprefs());
  EXPECT_EQ(host_.beeps, 1);
  EXPECT_EQ(LQM::ps.StringValue(true), defaults_);
  ASSERT_TRUE(LQM::savetheprefs());  // what start-up does on false
  EXPECT_EQ(readFile(), defaults_);
  EXPECT_EQ(host_.beeps, 1);
}

TEST_F(PrefsFile, ReadFileIsCarriedWholeToTheNextWriteAndLongFilesAreShortened) {
  std::string image = defaults_;
  auto* b = reinterpret_cast<std::uint8_t*>(image.data());
  b[7] = 9;  // reserved bytes are carried unchanged
  b[20] = 8;
  lq::setI32(b + 26, -77);
  lq::setI32(b + 86, 40);  // MonthlyWindow placement
  lq::setI32(b + 90, 60);
  lq::setI32(b + 94, 900);
  lq::setI32(b + 98, 700);
  b[18] = 1;  // open to the last saved month
  writeFile(image + std::string(100, 'z'));

  ASSERT_TRUE(LQM::gettheprefs());
  EXPECT_EQ(host_.beeps, 0);
  EXPECT_EQ(LQM::ps.MonthlyWindowLeft(), 40);
  EXPECT_EQ(LQM::ps.MonthlyWindowWidth(), 900);
  EXPECT_EQ(LQM::ps.OpenToLastSavedMonth(), 1);
  ASSERT_TRUE(LQM::savetheprefs());
  EXPECT_EQ(readFile(), image);
}

TEST_F(PrefsFile, ShortFileKeepsTheDefaultsPastItsEnd) {
  std::string image(10, '\0');
  auto* b = reinterpret_cast<std::uint8_t*>(image.data());
  lq::setI32(b, 24);
  b[4] = 0;  // sound off
  b[6] = 0;  // no help at start
  lq::setI32(b + 8, 2);
  writeFile(image);

  ASSERT_TRUE(LQM::gettheprefs());
  EXPECT_EQ(LQM::ps.SoundEffects(), 0);
  EXPECT_EQ(LQM::ps.ShowHelpAtStart(), 0);
  EXPECT_EQ(LQM::ps.DefaultDayMode(), 2);
  EXPECT_EQ(LQM::ps.FixedWidthFontName(), "Courier");
  EXPECT_EQ(LQM::ps.MonthlyListFontSize(), 15);
  EXPECT_EQ(LQM::ps.CheckPrintFontSize(), 12);
}

TEST_F(PrefsFile, FileTooShortForItsVersionIsRefused) {
  for (const std::string& bytes : {std::string(), std::string("\x18\0", 2)}) {
    writeFile(bytes);
    host_.beeps = 0;
    EXPECT_FALSE(LQM::gettheprefs());
    EXPECT_EQ(host_.beeps, 1);
    EXPECT_EQ(LQM::ps.StringValue(true), defaults_);
  }
}

TEST_F(PrefsFile, ValuesOutOfRangeReadAsTheirDefaults) {
  const struct {
    std::size_t offset;
    bool byte;
    std::int32_t stored, read;
  } cases[] = {
      {8, false, 3, 0},      {8, false, -1, 0},     {8, false, 2, 2},   // day mode
      {17, true, 2, 0},      {17, true, 1, 1},                          // date format
      {22, false, 7, 0},     {22, false, -3, 0},    {22, false, 6, 6},  // sort order
      {358, false, 4, 15},   {358, false, 25, 15},  {358, false, 5, 5},   {358, false, 24, 24}, {362, false, 0, 8},
      {370, false, 1000, 9}, {378, false, -12, 12}, {386, false, 99, 8},  {390, false, 3, 15},  {426, false, 30, 15},
      {462, false, 0, 12},   {366, false, 4, 15},   {374, false, 25, 15}, {382, false, 4, 15},
  };
  for (const auto& c : cases) {
    std::string image = defaults_;
    auto* b = reinterpret_cast<std::uint8_t*>(image.data());
    if (c.byte)
      b[c.offset] = static_cast<std::uint8_t>(c.stored);
    else
      lq::setI32(b + c.offset, c.stored);
    writeFile(image);
    ASSERT_TRUE(LQM::gettheprefs());
    const auto* r = LQM::ps.data() + c.offset;
    EXPECT_EQ(c.byte ? r[0] : lq::getI32(r), c.read) << "offset " << c.offset << " value " << c.stored;
  }
}

TEST_F(PrefsFile, EmptyFontNamesReadAsTheirDefaults) {
  std::string image = defaults_;
  for (std::size_t off : {326u, 394u, 430u}) image.replace(off, 32, std::string(32, '\0'));
  image.replace(430, 6, "Monaco");
  writeFile(image);
  ASSERT_TRUE(LQM::gettheprefs());
  EXPECT_EQ(LQM::ps.FixedWidthFontName(), "Courier");
  EXPECT_EQ(LQM::ps.InvoiceFieldNamePrintFont(), "Helvetica");
  EXPECT_EQ(LQM::ps.CheckPrintFontName(), "Monaco");
}

// A named pipe where the preferences file should be is a file that cannot be read: the defaults
// stay, at once. (The alarm ends a read that would wait for ever.)
TEST_F(PrefsFile, APipeInThePlaceOfTheFileLeavesTheDefaults) {
  ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
  ::alarm(20);
  EXPECT_FALSE(LQM::gettheprefs());
  ::alarm(0);
  EXPECT_EQ(LQM::ps.StringValue(true), defaults_);
}

// A write of the preferences that fails keeps the old file and the settings in memory, beeps, and
// returns the file and the reason; where the user waits on it, one message names both, by the same
// words as every other write (a full disk, a read-only one).
TEST_F(PrefsFile, FailedWriteKeepsTheOldFileAndSaysOnceWhichFileAndWhy) {
  writeFile(defaults_);
  LQM::ps.setSoundEffects(0);
  const struct {
    int code;
    const char* why;
  } cases[] = {{ENOSPC, "the disk is full"}, {EROFS, "the disk is read-only"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    host_.beeps = 0;
    host_.messages.clear();
    lqtest::FailingFileSteps failing(lqtest::FailingFileSteps::Step::Write, c.code);
    const LQM::PrefsSaved saved = LQM::savetheprefs();
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.path, path());
    EXPECT_EQ(saved.reason, c.why);
    EXPECT_EQ(host_.beeps, 1);
    EXPECT_TRUE(host_.messages.empty());

    EXPECT_FALSE(LQM::savePrefsOrSayWhy());
    EXPECT_EQ(host_.beeps, 2);
    EXPECT_EQ(host_.messages,
              std::vector<std::string>{"The preferences file \"" + path() + "\" cannot be written: " + c.why +
                                       ". The preferences you set stay in force until LeafQuill Pro quits, but it will "
                                       "start next time with those last saved."});
    EXPECT_EQ(readFile(), defaults_);
    EXPECT_EQ(LQM::ps.SoundEffects(), 0);  // memory unchanged
  }
  host_.messages.clear();
  EXPECT_TRUE(LQM::savePrefsOrSayWhy());
  EXPECT_TRUE(host_.messages.empty());
}

// The preferences are written by the one writer, as every file is: in a config folder its group may
// write in, another user's link at the preferences' name is not followed to a file of the user's,
// and a pipe there is not fed the preferences. Each stays as it is; the failure beeps.
TEST_F(PrefsFile, AStrangersLinkOrAPipeAtThePreferencesNameIsLeftAsItIs) {
  const bool root = ::geteuid() == 0;
  const std::string important = (fs::path(dir_) / "important.txt").string();
  const struct {
    const char* what;
    std::function<bool()> make;
    bool needsRoot;
  } cases[] = {
      {"another user's link in a folder its group may write in",
       [&] {
         std::ofstream(important) << "what no save may touch";
         return ::chmod(dir_.c_str(), 0775) == 0 && ::symlink(important.c_str(), path().c_str()) == 0 &&
                ::lchown(path().c_str(), lqtest::kNobody, lqtest::kNobody) == 0;
       },
       true},
      {"a named pipe", [&] { return ::mkfifo(path().c_str(), 0666) == 0; }, false},
  };
  for (const auto& c : cases) {
    if (c.needsRoot && !root) continue;
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.make());
    struct stat before {};
    ASSERT_EQ(::lstat(path().c_str(), &before), 0);
    host_.beeps = 0;
    EXPECT_FALSE(LQM::savetheprefs());
    EXPECT_EQ(host_.beeps, 1);
    struct stat after {};
    ASSERT_EQ(::lstat(path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    std::ifstream in(important);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), root ? "what no save may touch" : "");
    fs::remove(path());
  }
}

TEST_F(PrefsFile, PlacementsReadFromTheFileAreBroughtIntoRange) {
  constexpr std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  const std::int32_t size = LQM::kMaxPlacementSize, offset = LQM::kMaxPlacementOffset;
  struct Case {
    lq::Placement read, kept;
  };
  const Case cases[] = {
      {{40, 60, 1000, 700}, {40, 60, 1000, 700}},                // an ordinary one stays as it is
      {{-30, -20, 640, 480}, {-30, -20, 640, 480}},              // partly off the screen: the window moves it
      {{kMax, kMax, kMax, kMax}, {offset, offset, size, size}},  // nothing that overflows a sum of edges
      {{kMin, kMin, 600, 400}, {-offset, -offset, 600, 400}},    //
      {{100, 100, 32000, 32000}, {100, 100, size, size}},        // no window wider than any screen
      {{100, 100, kMin, 400}, {}},                               // a size no window has: nothing stored
      {{100, 100, 600, 0}, {}},                                  //
      {{100, 100, 600, -5}, {}},                                 //
      {{kMin, kMax, 0, kMin}, {}},                               // no width: nothing stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.read.left << "," << c.read.top << " " << c.read.width << "x" << c.read.height);
    LQM::inittheprefs();
    for (int w = 0; w < lq::kPrefWindowCount; ++w) LQM::ps.setPlacement(static_cast<lq::PrefWindow>(w), c.read);
    writeFile(LQM::ps.StringValue(true));
    LQM::ps = ThePrefsStruct();
    ASSERT_TRUE(LQM::gettheprefs());
    for (int w = 0; w < lq::kPrefWindowCount; ++w)
      EXPECT_EQ(LQM::ps.placement(static_cast<lq::PrefWindow>(w)), c.kept) << "window " << w;
  }
}

TEST(Prefs, ZeroWindowPrefsClearsOnlyThePlacements) {
  std::string image(466, '\xAB');
  LQM::ps.StringValue(true, image);
  LQM::zerowindowprefs();
  for (std::size_t i = 0; i < 466; ++i) {
    bool placement = i >= 54 && i <= 325;
    EXPECT_EQ(LQM::ps.data()[i], placement ? 0 : 0xAB) << "offset " << i;
  }
}

TEST(Prefs, PlacementsAreTheNamedFieldsOfEachWindow) {
  LQM::ps = ThePrefsStruct();
  LQM::ps.setPlacement(lq::PrefWindow::CheckWindow, {1, 2, 3, 4});
  EXPECT_EQ(lq::getI32(LQM::ps.data() + 310), 1);
  EXPECT_EQ(LQM::ps.CheckWindowHeight(), 4);
  LQM::ps.setMileageDialogWidth(640);
  EXPECT_EQ(lq::getI32(LQM::ps.data() + 270), 640);
  EXPECT_EQ(LQM::ps.placement(lq::PrefWindow::MileageDialog).width, 640);
  LQM::ps.setHelpWindowLeft(5);  // a left without a width stores nothing
  EXPECT_FALSE(LQM::ps.placement(lq::PrefWindow::HelpWindow).stored());
}

TEST(Prefs, RestoreWindowsZeroesPlacementsFlagsAndQuits) {
  lqtest::FakeHost host;
  LQM::inittheprefs();
  LQM::ps.setAboutWindowWidth(300);
  LQM::zerotheprefsflag = false;
  LQM::dorestorewindows();
  EXPECT_EQ(LQM::ps.AboutWindowWidth(), 0);
  EXPECT_TRUE(LQM::zerotheprefsflag);
  EXPECT_EQ(host.quits, 1);
  EXPECT_EQ(LQM::ps.SoundEffects(), 1);
}

TEST(Prefs, StringValueSetLeavesTheRestZeroAndCutsLongImages) {
  ThePrefsStruct p;
  p.StringValue(true, std::string(500, '\x01'));
  EXPECT_EQ(p.StringValue(true), std::string(466, '\x01'));
  p.StringValue(true, "\x18");
  EXPECT_EQ(p.PrefsVersion(), 24);
  EXPECT_EQ(p.StringValue(true).substr(1), std::string(465, '\0'));
}

}  // namespace
