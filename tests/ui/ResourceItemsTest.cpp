#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ResourceItems.h"
#include "core/FileUtil.h"

namespace fs = std::filesystem;

namespace {

const char* kTopics[] = {"lqh_programinfo", "lqh_accounts1", "lqh_accounts2", "lqh_backup", "lqh_barcharts",
                         "lqh_bottomline", "lqh_budgets", "lqh_months", "lqh_checkmarks", "lqh_checkprinter",
                         "lqh_colors", "lqh_companyinfo", "lqh_deductible", "lqh_exportimport", "lqh_family",
                         "lqh_find", "lqh_fiscal", "lqh_fonts", "lqh_invoicesettings", "lqh_invoices",
                         "lqh_invoiceshadings", "lqh_mileage", "lqh_new", "lqh_paperbooks", "lqh_prefs",
                         "lqh_recurring", "lqh_reports", "lqh_sort", "lqh_taxes", "lqh_tutorial", "lqh_update"};

TEST(ResourceItems, EveryHelpTopicShipsAndIsNotEmpty) {
  for (const char* t : kTopics) {
    auto text = lq::readWholeFile(lq::childPath(lq::resourcesFolder(), std::string(t) + ".txt"), 1 << 20);
    ASSERT_TRUE(text.has_value()) << t;
    EXPECT_GT(text->size(), 200u) << t;
  }
  EXPECT_FALSE(lqh_programinfo().empty());
  EXPECT_FALSE(lqh_taxes().empty());
}

TEST(ResourceItems, PicturesAndSoundsOfTheWindowsLoad) {
  EXPECT_FALSE(book128a().isNull());
  EXPECT_EQ(book128a().width(), 107);
  EXPECT_LE(lqphelpwindow().width(), 256);
  EXPECT_LE(lqpnameinabout().width(), 356);
  EXPECT_FALSE(ScoreClick().isNull());
  EXPECT_FALSE(UpperSound().isNull());
}

// A text or sound is tried once per run; a picture missing at first is looked for again.
TEST(ResourceItems, LoadOnceExceptMissingPictures) {
  const std::string shipped = lq::resourcesFolder();
  char tmpl[] = "/tmp/lqres-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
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
  fs::remove_all(dir);
}

}  // namespace
