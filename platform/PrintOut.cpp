#include "platform/PrintOut.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/PdfPacking.h"
#include "platform/TestMode.h"

namespace pf {

namespace {

// The level Qt's PDF writer packs a print's pages and embedded fonts at: zlib's fastest, as a long
// print-out costs several times more to pack at zlib's default level and is little smaller for it.
constexpr int kQtPacking = 1;

// A PDF writer that ended well has written the file's header first and its end-of-file marker last.
bool isWholePdf(const QByteArray& bytes) {
  return bytes.startsWith("%PDF-") &&
         QByteArrayView(bytes).last(std::min<qsizetype>(32, bytes.size())).trimmed().endsWith("%%EOF");
}

}  // namespace

void PrinterGraphics::Job::startDevicePage() {
  if (devicePages++ > 0) {
    // The page before is written as the device starts this one.
    const PdfPacking packing(kQtPacking);
    device->newPage();
  }
  lines.newPage();
}

void PrinterGraphics::Job::releaseGraphics() {
  if (!graphics) return;
  carried = Pen{graphics->foreColor(), graphics->textFont(), graphics->textSize(), graphics->bold(), graphics->scale()};
  graphics.reset();
}

void PrinterGraphics::Job::startPage() {
  const bool straight = copies == 1 && !reverse && chosen(page);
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
  if (straight) graphics->writeLinesTo(&lines);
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
  if ((copies > 1 || reverse) && chosen(page)) kept.push_back(aside);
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
  if (reverse) std::reverse(kept.begin(), kept.end());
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
  if (painter.isActive()) painter.end();
  releasePdf();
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
  bool ended = true;
  if (painter.isActive()) {
    // The last page and the fonts are written as the painter ends.
    const PdfPacking packing(kQtPacking);
    ended = painter.end();
  }
  const std::string drawn = std::to_string(page) + " pages";
  QByteArray& bytes = pdf.buffer();
  PrintFailure failure;
  if (!ended) {
    failure.drawing = "its pages could not be finished";
  } else if (!isWholePdf(bytes) || !lines.addTo(bytes, device->pageLayout())) {
    failure.drawing = "what was drawn is not a whole PDF";
  } else if (queue.empty() ? writePrintOut(bytes, failure) : handToPrinter(bytes, failure)) {
    if (test::active()) test::log("Print: done, " + drawn);
    releasePdf();
    return std::nullopt;
  }
  if (test::active())
    test::log((queue.empty() ? "Print: not written, " : "Print: not sent, ") + drawn +
              " drawn: " + (failure.write ? failure.write->what : failure.drawing));
  releasePdf();
  return failure;
}

void PrinterGraphics::Job::releasePdf() {
  // A buffer still open keeps its data.
  pdf.close();
  pdf.setData(QByteArray());
}

bool PrinterGraphics::Job::writePrintOut(const QByteArray& bytes, PrintFailure& failure) {
  lq::WriteFailure written;
  if (lq::writeFileWhole(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &written))
    return true;
  failure.write = written;
  return false;
}

bool PrinterGraphics::Job::handToPrinter(const QByteArray& bytes, PrintFailure& failure) {
  const PrintSystem::Handed handed = system->handOver(
      queue, title, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), options);
  if (!handed.job) {
    failure.drawing = "the printer \"" + queue + "\" did not take the job (" + handed.refusal + ")";
    return false;
  }
  // A queue that takes the job may still hold or end it once it tries the printer, which it does at
  // once: the job is watched for its first seconds, until it is printed or printing.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + system->watch();
  while (true) {
    const PrintSystem::JobState job = system->jobState(queue, handed.job);
    const char* what = nullptr;
    switch (job.state) {
      case PrintSystem::State::Held: what = "held"; break;
      case PrintSystem::State::Stopped: what = "stopped"; break;
      case PrintSystem::State::Cancelled: what = "cancelled"; break;
      case PrintSystem::State::Aborted: what = "aborted"; break;
      case PrintSystem::State::Done:
      case PrintSystem::State::Unknown: return true;
      case PrintSystem::State::Waiting:
      case PrintSystem::State::Printing: break;
    }
    if (what) {
      failure.drawing = std::string("the printing system ") + what + " the job on \"" + queue + "\"" +
                        (job.reason.empty() ? "" : " (" + job.reason + ")");
      return false;
    }
    if (Clock::now() >= until) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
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
