#include "forms/FormDrawing.h"

#include "platform/Graphics.h"
#include "ui/LQMDrawing.h"

namespace LQM {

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
    for (const FormOp& op : s.ops) {
      switch (op.kind) {
        case FormOp::Kind::Font:
          g.setTextFont(op.text);
          g.setTextSize(op.size);
          break;
        // The company's and the accounts' names must not run off the page.
        case FormOp::Kind::Text: drawFittedText(g, op.text, op.x, op.y); break;
        case FormOp::Kind::Centered:
          drawFittedCentredText(g, op.text, static_cast<std::int32_t>(op.x), static_cast<std::int32_t>(op.y),
                                static_cast<std::int32_t>(op.x2));
          break;
        case FormOp::Kind::Line: g.drawLine(op.x, op.y, op.x2, op.y2); break;
      }
    }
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
