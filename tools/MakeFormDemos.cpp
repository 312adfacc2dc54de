// Draws the sample pictures of the print interim forms dialog with the forms' own drawers, so
// that a sample always shows what the form prints. Run by the build:
//   makeformdemos <folder>   writes formdemo_*.png into the folder, each with its formdemo_*@2x.png,
//                            the same picture at twice the size for scaled screens.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "core/FormSheets.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "forms/FormDrawing.h"
#include "platform/Application.h"
#include "platform/Grab.h"
#include "platform/Graphics.h"

namespace {

// The dialog's sample canvas, on which every sample stands centred.
constexpr int kCanvasWidth = 387, kCanvasHeight = 500;
constexpr std::uint32_t kDesk = 0xD5D9DD;
constexpr std::uint32_t kShadow = 0x9EA4AA;
constexpr std::uint32_t kPaperEdge = 0x7D848A;
// US Letter and the print road's quarter-inch margin: forms are drawn from the printable area's
// corner, as on paper.
constexpr double kPaperWidth = 612, kPaperHeight = 792, kMargin = 18;
constexpr int kShadowOffset = 3;

std::string folder;

bool save(const std::string& name, int width, int height, double scale, double originx, double originy,
          const std::function<void(pf::Graphics&)>& paint) {
  // The drawing is in its own units: twice the pixels for them give the double size.
  for (int k : {1, 2}) {
    const std::string path = (std::filesystem::path(folder) / (name + (k == 1 ? ".png" : "@2x.png"))).string();
    if (!pf::paintToPng(width * k, height * k, kDesk, scale * k, originx * k, originy * k, paint, path)) {
      std::fprintf(stderr, "makeformdemos: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

// A sheet of paper whose printable area starts at (dx, dy), with its shadow.
void paper(pf::Graphics& g, double width, double height, double scale, double dx = 0, double dy = 0) {
  const double shadow = kShadowOffset / scale;
  g.setForeColor(kShadow);
  g.fillRect(dx - kMargin + shadow, dy - kMargin + shadow, width, height);
  g.setForeColor(0xFFFFFF);
  g.fillRect(dx - kMargin, dy - kMargin, width, height);
  g.setForeColor(kPaperEdge);
  g.drawRect(dx - kMargin, dy - kMargin, width, height);
  g.setForeColor(0x000000);
}

// One page reduced to fit a box of boxwidth, beside its shadow.
bool sample(const std::string& name, bool landscape, double boxwidth, const std::function<void(pf::Graphics&)>& draw) {
  const double w = landscape ? kPaperHeight : kPaperWidth;
  const double h = landscape ? kPaperWidth : kPaperHeight;
  const double scale = boxwidth / w;
  const int width = static_cast<int>(boxwidth) + kShadowOffset + 2;
  const int height = static_cast<int>(h * scale) + kShadowOffset + 2;
  return save(name, width, height, scale, 1 + kMargin * scale, 1 + kMargin * scale, [&](pf::Graphics& g) {
    paper(g, w, h, scale);
    draw(g);
  });
}

// The account list sheet as it fits the printable area of the page.
void accountlist(pf::Graphics& g, bool landscape) {
  const double height = (landscape ? kPaperWidth : kPaperHeight) - 2 * kMargin;
  LQM::drawformsheet(g, LQM::accountlistsheet(landscape, LQM::formMetrics(g), height));
}

// The yearbook: its cover in front of the stack of pages that follow it.
bool yearbook(double boxwidth) {
  constexpr int kSheets = 5, kStep = 7;
  const double scale = boxwidth / kPaperWidth;
  const int width = static_cast<int>(boxwidth) + kStep * (kSheets - 1) + kShadowOffset + 2;
  const int height = static_cast<int>(kPaperHeight * scale) + kStep * (kSheets - 1) + kShadowOffset + 2;
  return save("formdemo_gray_yearbook", width, height, scale, 1 + kMargin * scale, 1 + kMargin * scale,
              [&](pf::Graphics& g) {
                for (int k = kSheets - 1; k > 0; --k)
                  paper(g, kPaperWidth, kPaperHeight, scale, k * kStep / scale, k * kStep / scale);
                paper(g, kPaperWidth, kPaperHeight, scale);
                LQM::drawformsheet(g, LQM::coverpagesheet(kPaperWidth - 2 * kMargin, LQM::formMetrics(g)));
              });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makeformdemos <folder>\n");
    return 2;
  }
  folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  pf::Application::initQt(argc, argv);

  // A new document of the default chart, for the account list and the yearbook's cover.
  LQM::initmystuff();
  LQM::initadf(LQM::mydf);
  LQM::mydf.compname().Set("Your Company Name");
  LQM::mydf.fiscalyear() = 2026;
  LQM::docflag = 1;

  constexpr double kPortraitBox = 340, kLandscapeBox = 360;
  bool ok = save("formdemo_gray", kCanvasWidth, kCanvasHeight, 1, 0, 0, [](pf::Graphics&) {});
  ok &= sample("formdemo_transaction", false, kPortraitBox,
               [](pf::Graphics& g) { LQM::drawinnertransactionform(g, 0, false); });
  ok &= sample("formdemo_transaction_land", true, kLandscapeBox,
               [](pf::Graphics& g) { LQM::drawinnertransactionform(g, 0, true); });
  ok &= sample("formdemo_accountlist", false, kPortraitBox, [](pf::Graphics& g) { accountlist(g, false); });
  ok &= sample("formdemo_accountlist_land", true, kLandscapeBox, [](pf::Graphics& g) { accountlist(g, true); });
  ok &=
      sample("formdemo_mileage", false, kPortraitBox, [](pf::Graphics& g) { LQM::drawinnermileageform(g, 0, false); });
  ok &= sample("formdemo_mileage_land", true, kLandscapeBox,
               [](pf::Graphics& g) { LQM::drawinnermileageform(g, 0, true); });
  ok &= yearbook(kPortraitBox - 20);
  return ok ? 0 : 1;
}
