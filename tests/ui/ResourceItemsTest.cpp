#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CheckLayout.h"
#include "core/FileReading.h"
#include "core/Host.h"
#include "core/UserFolders.h"
#include "platform/TestProbe.h"
#include "support/ModuleState.h"
#include "support/TempFolder.h"
#include "ui/ResourceItems.h"
#include "ui/ShellFixture.h"

namespace fs = std::filesystem;

namespace {

const char* kTopics[] = {"lqh_programinfo",
                         "lqh_accounts1",
                         "lqh_accounts2",
                         "lqh_backup",
                         "lqh_barcharts",
                         "lqh_bottomline",
                         "lqh_budgets",
                         "lqh_months",
                         "lqh_checkmarks",
                         "lqh_checkprinter",
                         "lqh_colors",
                         "lqh_companyinfo",
                         "lqh_deductible",
                         "lqh_exportimport",
                         "lqh_family",
                         "lqh_find",
                         "lqh_fiscal",
                         "lqh_fonts",
                         "lqh_invoicesettings",
                         "lqh_invoices",
                         "lqh_invoiceshadings",
                         "lqh_mileage",
                         "lqh_new",
                         "lqh_paperbooks",
                         "lqh_prefs",
                         "lqh_recurring",
                         "lqh_reports",
                         "lqh_sort",
                         "lqh_taxes",
                         "lqh_tutorial",
                         "lqh_update"};

// Each test finds the items as a fresh run does: none loaded yet.
class ResourceItems : public ::testing::Test {
 protected:
  void SetUp() override { lqtest::resetModuleState(); }
};

TEST_F(ResourceItems, EveryHelpTopicShipsAndIsNotEmpty) {
  for (const char* t : kTopics) {
    auto text = lq::readWholeFile(lq::childPath(lq::resourcesFolder(), std::string(t) + ".txt"), 1 << 20);
    ASSERT_TRUE(text.has_value()) << t;
    EXPECT_GT(text->size(), 200u) << t;
  }
  EXPECT_FALSE(lqh_programinfo().empty());
  EXPECT_FALSE(lqh_taxes().empty());
}

// Each window draws its picture centred on a canvas of the picture's own size (the two about-box
// books and the new-document picture are drawn scaled to theirs), so a picture of another size
// shows cut off or with a margin.
TEST_F(ResourceItems, EveryWindowPictureShipsAtItsCanvasSize) {
  struct Case {
    const char* item;
    pf::Picture (*picture)();
    int width, height;
  };
  const Case cases[] = {
      {"lqpnameinabout", lqpnameinabout, 356, 107},
      {"book128a", book128a, 107, 107},
      {"lqphelpwindow", lqphelpwindow, 256, 109},
      {"lqppreferenceswindow", lqppreferenceswindow, 614, 64},
      {"rud_cmc", rud_cmc, 85, 62},
      {"rud_f", rud_f, 45, 45},
      {"rud_cap", rud_cap, 79, 70},
      {"rud_cac", rud_cac, 84, 53},
      {"bookdoc85x116", bookdoc85x116, 85, 116},
      {"bookdoc85x116mask", bookdoc85x116mask, 85, 116},
      {"rud_a", rud_a, 48, 40},
      {"rud_c", rud_c, 45, 40},
      {"rud_b", rud_b, 55, 46},
      {"rud_s", rud_s, 52, 40},
      {"rud_me", rud_me, 63, 52},
      {"rud_ms", rud_ms, 63, 50},
      {"rud_p", rud_p, 49, 46},
      {"rud_ip", rud_ip, 51, 47},
      {"rud_is", rud_is, 71, 48},
      {"rud_ici", rud_ici, 66, 46},
      {"rud_cp", rud_cp, 70, 70},
      {"checkpic", checkpic, 676, 258},
      {"checkdemo", checkdemo, 570, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const pf::Picture pic = c.picture();
    ASSERT_FALSE(pic.isNull());
    EXPECT_EQ(pic.width(), c.width);
    EXPECT_EQ(pic.height(), c.height);
  }
  for (pf::Sound* sound : {&ScoreClick(), &deletesound(), &missletter2(), &LowerSound(), &UpperSound()})
    EXPECT_FALSE(sound->isNull()) << sound->name();
}

// The inner edge of a picture's border: a rectangle with rounded corners.
struct Border {
  double left, top, right, bottom, radius;
  // How far a point lies inside the edge (negative outside it).
  double inside(double x, double y) const {
    const double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
    const double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
    if (dx > 0 && dy > 0) return radius - std::hypot(dx, dy);
    return std::min({x - left, right - x, y - top, bottom - y});
  }
};

// Paper, tile and the check's faint pattern are light; every rule, box edge, text and leaf is
// darker than this.
constexpr int kLightest = 205;
bool light(std::uint32_t rgb) { return pf::test::greyLevel(rgb) >= kLightest; }

std::string shippedpicture(const std::string& file) { return lq::childPath(lq::resourcesFolder(), file); }

// Nothing a picture shows runs into its border: the pixels just inside the border's inner edge
// show only paper, so every rule, box, text and leaf stops short of it. The check pictures, drawn
// a point a pixel, keep a wider strip of paper than the small tiles of the dialogs.
TEST_F(ResourceItems, NothingInAPictureRunsIntoItsBorder) {
  struct Case {
    const char* file;
    Border edge;
    double clear;  // the paper between the border and anything else
  };
  // The dialogs' pictures stand on a tile whose corners are rounded by 18 % of its shorter side.
  auto tile = [](double w, double h) { return Border{1, 1, w - 1, h - 1, std::min(w, h) * 0.18 - 0.5}; };
  constexpr double kTile = 1.5, kCheck = 2.5;
  const Case cases[] = {
      {"checkdemo.jpg", {1, 1, 569, 249, 4.5}, kCheck},
      {"checkpic.jpg", {2.6, 2.6, 672.4, 254.4, 5.4}, kCheck},
      {"rud_cmc.png", tile(85, 62), kTile},
      {"rud_f.png", tile(45, 45), kTile},
      {"rud_cap.png", tile(79, 70), kTile},
      {"rud_cac.png", tile(84, 53), kTile},
      {"rud_a.png", tile(48, 40), kTile},
      {"rud_c.png", tile(45, 40), kTile},
      {"rud_b.png", tile(55, 46), kTile},
      {"rud_s.png", tile(52, 40), kTile},
      {"rud_me.png", tile(63, 52), kTile},
      {"rud_ms.png", tile(63, 50), kTile},
      {"rud_p.png", tile(49, 46), kTile},
      {"rud_ip.png", tile(51, 47), kTile},
      {"rud_is.png", tile(71, 48), kTile},
      {"rud_ici.png", tile(66, 46), kTile},
      {"rud_cp.png", tile(70, 70), kTile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const pf::test::Picture pic = pf::test::readImage(shippedpicture(c.file));
    ASSERT_GT(pic.width, 0);
    int touching = 0;
    std::string first;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        // The border's own stroke blurs into the first half pixel.
        const double d = c.edge.inside(x + 0.5, y + 0.5);
        if (d <= 0.75 || d > c.clear || light(pic.at(x, y))) continue;
        if (touching++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    EXPECT_EQ(touching, 0) << "pixels against the border, the first at " << first;
  }
}

// The check's date and figures end at a fixed place on the check and on its stubs; on the
// pictures printed and shown behind them, the few units past that end are paper on their lines,
// so neither touches a box or the border.
TEST_F(ResourceItems, TheCheckDateAndFiguresEndClearOfEveryLine) {
  struct Case {
    const char* file;
    const LQM::CheckFace& face;
    int rise;  // how far the picture's top lies above the face's origin
  };
  const Case cases[] = {{"checkdemo.jpg", LQM::kPrintedStubFace, LQM::kCheckStubPictureRise},
                        {"checkpic.jpg", LQM::kCheckPreviewFace, 0}};
  constexpr int kClearance = 3, kAscent = 9, kDescent = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const pf::test::Picture pic = pf::test::readImage(shippedpicture(c.file));
    ASSERT_GT(pic.width, c.face.right + kClearance);
    for (const int baseline : {c.face.datey + c.rise, c.face.payeey + c.rise}) {
      SCOPED_TRACE("baseline " + std::to_string(baseline));
      for (int y = baseline - kAscent; y <= baseline + kDescent; ++y)
        for (int x = c.face.right; x < c.face.right + kClearance; ++x)
          EXPECT_TRUE(light(pic.at(x, y))) << x << "," << y;
    }
  }
}

// A text or sound is tried once per run; a picture missing at first is looked for again.
TEST_F(ResourceItems, LoadOnceExceptMissingPictures) {
  const std::string shipped = lq::resourcesFolder();
  lqtest::TempFolder folder;
  const std::string& dir = folder.path();
  ::setenv("LQ_RESOURCES_DIR", dir.c_str(), 1);
  { std::ofstream(dir + "/lqf_mileage.txt") << "first"; }
  EXPECT_EQ(lqf_mileage(), "first");
  fs::remove(dir + "/lqf_mileage.txt");
  EXPECT_EQ(lqf_mileage(), "first");
  EXPECT_EQ(lqf_transaction(), "");  // missing: empty, no message

  EXPECT_TRUE(rud_p().isNull());
  EXPECT_TRUE(deletesound().isNull());
  fs::copy_file(shipped + "/rud_p.png", dir + "/rud_p.png");
  fs::copy_file(shipped + "/deletesound.wav", dir + "/deletesound.wav");
  EXPECT_FALSE(rud_p().isNull());
  EXPECT_TRUE(deletesound().isNull());
  ::setenv("LQ_RESOURCES_DIR", shipped.c_str(), 1);
}

// The sounds the document core asks for by name are the program's own sound items: the same
// file, tried once per run, at the volume asked for, and only with sound effects on.
class ProgramSoundsTest : public ShellTest {};

TEST_F(ProgramSoundsTest, SoundsAskedForByNameAreTheSoundItems) {
  lq::host().playSound("ScoreClick", 25);
  EXPECT_EQ(pf::test::logLines(), std::vector<std::string>{"Sound: ScoreClick 25"});
  EXPECT_EQ(ScoreClick().volume(), 25);

  LQM::ps.setSoundEffects(0);
  lq::host().playSound("ScoreClick", 25);
  LQM::ps.setSoundEffects(1);
  lq::host().playSound("NoSuchSound", 50);
  EXPECT_EQ(pf::test::logLines().size(), 1u);

  // Missing when it is first asked for: silent for the rest of the run.
  const std::string shipped = lq::resourcesFolder();
  {
    lqtest::TempFolder empty;
    ::setenv("LQ_RESOURCES_DIR", empty.path().c_str(), 1);
    lq::host().playSound("deletesound", 50);
    ::setenv("LQ_RESOURCES_DIR", shipped.c_str(), 1);
  }
  lq::host().playSound("deletesound", 50);
  EXPECT_EQ(pf::test::logLines().size(), 1u);
  EXPECT_TRUE(deletesound().isNull());
}

}  // namespace
