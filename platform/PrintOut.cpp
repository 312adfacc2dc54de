#include "platform/PrintOut.h"

#include <QPdfWriter>
#include <QPrinter>

#include "platform/TestMode.h"

namespace pf {

namespace {

// A PDF writer that ended well has written the file's header first and its end-of-file marker last.
bool isWholePdf(const QByteArray& bytes) {
  QByteArray tail = bytes.right(32).trimmed();
  return bytes.startsWith("%PDF-") && tail.endsWith("%%EOF");
}

}  // namespace

void PrinterGraphics::Job::startDevicePage() {
  if (devicePages++ > 0) device->newPage();
  if (lines) lines->newPage();
}

void PrinterGraphics::Job::releaseGraphics() {
  if (!graphics) return;
  carried = Pen{graphics->foreColor(), graphics->textFont(), graphics->textSize(), graphics->bold(), graphics->scale()};
  graphics.reset();
}

void PrinterGraphics::Job::startPage() {
  const bool straight = copies == 1 && chosen(page);
  // A page drawn straight on the device after another keeps its surface, which knows the fonts it
  // measured.
  if (straight && graphics && &graphics->painter() == &painter) {
    startDevicePage();
    return;
  }
  releaseGraphics();
  if (straight) {
    startDevicePage();
  } else {
    aside = QPicture();
    asidePainter.begin(&aside);
  }
  graphics = std::make_unique<PainterGraphics>(straight ? painter : asidePainter, width, height);
  graphics->drawGlyphRuns(straight);
  if (straight) graphics->writeLinesTo(lines.get());
  if (carried) {
    graphics->setForeColor(carried->color);
    graphics->setTextFont(carried->font);
    graphics->setTextSize(carried->size);
    graphics->setBold(carried->bold);
    graphics->setScale(carried->scale);
  }
}

void PrinterGraphics::Job::endAsidePage() {
  if (!asidePainter.isActive()) return;
  releaseGraphics();
  asidePainter.end();
  if (copies > 1 && chosen(page)) kept.push_back(aside);
}

void PrinterGraphics::Job::nextPage() {
  endAsidePage();
  ++page;
  startPage();
}

void PrinterGraphics::Job::putCopies() {
  const auto put = [this](const QPicture& p) {
    startDevicePage();
    // A picture plays itself scaled from its resolution to the device's; it was drawn in the
    // device's units.
    painter.save();
    painter.scale(static_cast<double>(p.logicalDpiX()) / device->logicalDpiX(),
                  static_cast<double>(p.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, p);
    painter.restore();
  };
  if (collate) {
    for (int c = 0; c < copies; ++c)
      for (const QPicture& p : kept) put(p);
  } else {
    for (const QPicture& p : kept)
      for (int c = 0; c < copies; ++c) put(p);
  }
  kept.clear();
}

void PrinterGraphics::Job::drop(const std::string& log) {
  finished = true;
  graphics.reset();
  if (asidePainter.isActive()) asidePainter.end();
  kept.clear();
  if (painter.isActive()) {
    if (auto* printer = dynamic_cast<QPrinter*>(device.get())) printer->abort();
    painter.end();
  }
  pdf.close();
  pdf.setData(QByteArray());
  if (test::active()) test::log(log);
}

std::optional<PrintFailure> PrinterGraphics::Job::finish() {
  if (finished) return std::nullopt;
  endAsidePage();
  graphics.reset();
  if (devicePages == 0 && kept.empty()) {
    drop("Print: not sent, " + std::to_string(page) + " pages drawn: none was asked for");
    return PrintFailure{std::nullopt, "none of its " + std::to_string(page) + " pages is among the pages asked for"};
  }
  finished = true;
  putCopies();
  const bool ended = !painter.isActive() || painter.end();
  const std::string drawn = std::to_string(page) + " pages";
  if (dynamic_cast<QPrinter*>(device.get())) return endPrinterJob(ended, drawn);
  return writePrintOut(ended, drawn);
}

std::optional<PrintFailure> PrinterGraphics::Job::endPrinterJob(bool ended, const std::string& drawn) {
  // A printer that fails the job says so through its state, where its end alone may not.
  const QPrinter::PrinterState state = static_cast<QPrinter&>(*device).printerState();
  if (ended && state != QPrinter::Error && state != QPrinter::Aborted) {
    if (test::active()) test::log("Print: done, " + drawn);
    return std::nullopt;
  }
  PrintFailure failure;
  failure.drawing = state == QPrinter::Aborted ? "the printing system cancelled the job"
                                               : "the printer or the printing system did not take the job";
  if (test::active()) test::log("Print: not sent, " + drawn + " drawn: " + failure.drawing);
  return failure;
}

std::optional<PrintFailure> PrinterGraphics::Job::writePrintOut(bool ended, const std::string& drawn) {
  QByteArray& bytes = pdf.buffer();
  PrintFailure failure;
  if (!ended) {
    failure.drawing = "its pages could not be finished";
  } else if (!isWholePdf(bytes) ||
             (lines && !lines->addTo(bytes, static_cast<const QPdfWriter&>(*device).pageLayout()))) {
    failure.drawing = "what was drawn is not a whole PDF";
  } else {
    lq::WriteFailure written;
    if (lq::writeFileWhole(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                           &written)) {
      if (test::active()) test::log("Print: done, " + drawn);
      return std::nullopt;
    }
    failure.write = written;
  }
  if (test::active())
    test::log("Print: not written, " + drawn + " drawn: " + (failure.write ? failure.write->what : failure.drawing));
  pdf.setData(QByteArray());
  return failure;
}

PrinterGraphics::Job::~Job() {
  if (!finished) drop("Print: not written, " + std::to_string(page) + " pages drawn: the drawing stopped");
}

PrinterGraphics::PrinterGraphics(std::unique_ptr<Job> job) : job_(std::move(job)) {}
PrinterGraphics::~PrinterGraphics() = default;

std::optional<PrintFailure> PrinterGraphics::finish() { return job_->finish(); }
void PrinterGraphics::abort(const std::string& why) {
  if (job_->finished) return;
  const std::string drawn = std::to_string(job_->page) + " pages drawn";
  job_->drop(why.empty() ? "Print: cancelled, " + drawn : "Print: not written, " + drawn + ": " + why);
}
const std::string& PrinterGraphics::outputFile() const { return job_->target; }

Graphics& PrinterGraphics::g() const { return *job_->graphics; }
int PrinterGraphics::pageNumber() const { return job_->page; }

void PrinterGraphics::nextPage() { job_->nextPage(); }

}  // namespace pf
