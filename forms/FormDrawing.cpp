/*
 * Plays finished form layouts onto a drawing surface. A sheet is built first, from the surface's
 * font measures, and only then drawn: some builders get a function that measures fonts by name,
 * the old forms' builders just the measures of the font already set. Every form goes through one
 * player, which takes the sheet's steps in order and holds texts back to draw them in groups.
 */
#include "forms/FormDrawing.h"

#include <vector>

#include "platform/Graphics.h"
#include "ui/LQMDrawing.h"

namespace LQM {

// The returned function keeps a reference to the surface, so it must not be used after the surface
// is gone.
FormMetrics formMetrics(pf::Graphics& g) {
  return [&g](const std::string& font, double size) {
    g.setTextFont(font);
    g.setTextSize(size);
    return FormFont{g.textAscent(), g.textHeight()};
  };
}

namespace {

FormFont currentfont(pf::Graphics& g) { return {g.textAscent(), g.textHeight()}; }

}  // namespace

void drawformsheet(pf::Graphics& g, const FormSheet& s) {
  const FormExtent e = s.extent();
  drawFixedForm(g, e.width, e.height, [&g, &s] {
    // The texts since the last font or line, drawn together so that each box takes one size. The
    // company's and the accounts' names must not run off the page.
    std::vector<BoxLine> texts;
    auto drawtexts = [&g, &texts] {
      drawBoxLines(g, texts);
      texts.clear();
    };
    for (const FormOp& op : s.ops) {
      switch (op.kind) {
        case FormOp::Kind::Font:
          // The waiting texts belong to the previous font, so they go out before it changes.
          drawtexts();
          g.setTextFont(op.text);
          g.setTextSize(op.size);
          break;
        case FormOp::Kind::Text:
        case FormOp::Kind::Centered: {
          BoxLine& line = texts.emplace_back();
          line.text = op.text;
          line.x = op.x;
          line.y = op.y;
          line.box = op.box;
          if (op.kind == FormOp::Kind::Centered) {
            line.align = BoxLine::Align::Centred;
            // For centred text x2 holds the width to centre across, not an end point as it does
            // for a line.
            line.width = op.x2;
          }
          break;
        }
        case FormOp::Kind::Line:
          drawtexts();
          g.drawLine(op.x, op.y, op.x2, op.y2);
          break;
      }
    }
    // Texts after the last font or line step have no later step to flush them.
    drawtexts();
  });
}

void drawinnertransactionform(pf::Graphics& g, std::int32_t p, bool landscape) {
  drawformsheet(g, transactionformsheet(p, landscape, formMetrics(g)));
}

void drawinneraccountlist(pf::Graphics& g, bool landscape) {
  drawformsheet(g, accountlistsheet(landscape, formMetrics(g), g.height()));
}

void drawinnermileageform(pf::Graphics& g, std::int32_t p, bool landscape) {
  drawformsheet(g, mileageformsheet(p, landscape, formMetrics(g)));
}

void drawinnercoverpage(pf::Graphics& g, bool /*landscape*/) {
  drawformsheet(g, coverpagesheet(g.width(), formMetrics(g)));
}

void drawinterimexpenseincomeform(pf::Graphics& g, std::int32_t kind, std::int32_t month) {
  drawformsheet(g, interimformsheet(kind, month, currentfont(g), g.height()));
}

void drawOldMileageForm(pf::Graphics& g) { drawformsheet(g, oldmileageformsheet(currentfont(g))); }

}  // namespace LQM
