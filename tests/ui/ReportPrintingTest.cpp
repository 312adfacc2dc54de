// The paged listing every report prints through, on the recording surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordingGraphics.h"
#include "ui/ReportPrinting.h"

namespace {

struct Pages {
  pf::RecordingGraphics g;
  int breaks = 0;
  std::vector<std::size_t> starts{0};  // index of each page's first call
  explicit Pages(double height) : g(600, height) {}
  void print(const LQM::PagedListing& layout, const std::vector<std::string>& rows) {
    LQM::printpagedlines(
        g,
        [this] {
          ++breaks;
          starts.push_back(g.calls().size());
        },
        layout, rows);
  }
  std::vector<std::string> page(std::size_t k) const {
    std::vector<std::string> texts;
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : g.calls().size();
    for (std::size_t i = starts[k]; i < end; ++i) texts.push_back(g.calls()[i].text);
    return texts;
  }
};

TEST(ReportPrinting, TheHeaderRepeatsOnEveryPageAndOnlyItsNumberedLineCarriesThePage) {
  LQM::PagedListing layout;
  layout.font = "Courier";
  layout.size = 10;
  layout.header = {{"Acme {page} Page#:", 1}, {"HEADING", 3}};
  layout.numberedline = 0;
  pf::RecordingGraphics probe(600, 600);
  probe.setTextFont(layout.font);
  probe.setTextSize(layout.size);
  const double h = probe.textHeight();
  // Room for the header block and exactly three rows on a page: rows at 5h, 6h and 7h.
  Pages p(8.5 * h);
  std::vector<std::string> rows;
  for (int i = 0; i < 7; ++i) rows.push_back("row " + std::to_string(i));
  p.print(layout, rows);
  ASSERT_EQ(p.breaks, 2);
  EXPECT_EQ(p.page(0), (std::vector<std::string>{"Acme {page} Page#:1", "HEADING", "row 0", "row 1", "row 2"}));
  EXPECT_EQ(p.page(2), (std::vector<std::string>{"Acme {page} Page#:3", "HEADING", "row 6"}));
  EXPECT_DOUBLE_EQ(p.g.calls()[2].y, 5 * h);
  EXPECT_DOUBLE_EQ(p.g.calls()[1].x, 50);
}

// Rows wider than the page all take the size the widest needs, so their columns stay aligned;
// the header's lines take it too, or a smaller one where a line needs it alone.
TEST(ReportPrinting, RowsTooWideForThePageAllTakeTheSizeTheWidestNeeds) {
  LQM::PagedListing layout;
  layout.font = "Courier";
  layout.size = 10;  // six units a character
  layout.x = 50;
  layout.header = {{std::string(100, 'T'), 1}, {std::string(75, 'H'), 3}};
  Pages p(600);
  p.print(layout, {std::string(50, 'a'), std::string(110, 'b'), std::string(80, 'c')});
  ASSERT_EQ(p.g.calls().size(), 5u);
  const double rows = 10 * 550 / 660.0;
  for (const pf::DrawCall& call : p.g.calls()) EXPECT_NEAR(call.size, rows, 0.05) << call.text;
  p.g.clear();
  layout.header[0].first = std::string(120, 'T');
  p.print(layout, {std::string(50, 'a'), std::string(110, 'b')});
  EXPECT_NEAR(p.g.calls()[0].size, 10 * 550 / 720.0, 0.05) << "a title wider than the rows, smaller";
  EXPECT_NEAR(p.g.calls()[1].size, rows, 0.05);
}

TEST(ReportPrinting, AFontTooLargeForOneRowBelowTheHeaderIsBroughtDownSoEveryPageHoldsARow) {
  LQM::PagedListing layout;
  layout.font = "Courier";
  layout.size = 400;
  layout.header = {{"TOP", 1}};
  Pages p(300);
  p.print(layout, {"a", "b", "c"});
  EXPECT_LE(p.breaks, 2);
  EXPECT_LT(p.g.calls().back().size, 400);
}

}  // namespace
