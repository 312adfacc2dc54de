#pragma once
// A print job under way: the pages drawn, the pages and copies asked for, and where the print-out
// goes (a PDF drawn in memory for a file, else the printer), with why it did not get there. Made by
// the print dialog (PrintDialogs.cpp), drawn on through PrinterGraphics.
#include <QBuffer>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PainterGraphics.h"
#include "platform/PdfStreams.h"
#include "platform/PrintSystem.h"
#include "platform/Printing.h"

namespace pf {

struct PrinterGraphics::Job {
  // A print-out is drawn into memory (pdf) by a PDF writer. For a file nothing is opened at its name
  // and no temporary folder, full or gone, decides what it becomes: the program's writer puts the
  // whole of it at the name. A printer's job is handed whole to the printing system, which says
  // whether it took it and, asked by the job's id, what became of it.
  QBuffer pdf;
  std::unique_ptr<QPdfWriter> device;  // declared after pdf, which it writes into
  QPainter painter;
  std::unique_ptr<PainterGraphics> graphics;
  int page = 1;
  std::string target;  // the file of a print to a file, absolute
  std::string title;   // the job's name
  // A printer's job: its queue (empty for a file), the system that takes it, and what it asks of
  // the queue beyond its pages.
  std::string queue;
  PrintSystem* system = nullptr;
  std::shared_ptr<PrintSystem> ownSystem;  // a test's double
  PrintSystem::Options options;
  bool finished = false;
  double width = 0, height = 0;  // the printable area in points

  // The pages the user asked for (none: every page), their copies and their order. A page that does
  // not go straight to the device is drawn aside: one left out is dropped, one of several copies or
  // of pages in reverse is kept until every page is drawn.
  QPageRanges ranges;
  int copies = 1;
  bool collate = true;
  bool reverse = false;
  QPicture aside;
  QPainter asidePainter;
  std::vector<QPicture> kept;
  int devicePages = 0;
  // The lines of fixed-pitch text of the pages, written into the PDF by the program itself.
  PdfText lines;

  bool chosen(int n) const { return ranges.isEmpty() || ranges.contains(n); }

  // What a page's drawing leaves to the next: pen, font and scale.
  struct Pen {
    std::uint32_t color = 0;
    std::string font;
    double size = 12;
    bool bold = false;
    double scale = 1;
  };
  std::optional<Pen> carried;

  // Starts the job's page `page` on the device or aside, the drawing state carried over.
  void startPage();
  void nextPage();
  // Lets the job go without sending it, the pages drawn so far with it; logs why.
  void drop(const std::string& log);
  std::optional<PrintFailure> finish();
  // A job that was neither finished nor aborted ends here: the drawing stopped on its way (a throw
  // went through it), so what was drawn is not the print-out, and nothing is sent or written.
  ~Job();

 private:
  // Starts the device's next page; the page before is written as the device starts it.
  void startDevicePage();
  // Lets the surface of the page go, keeping what it leaves to the next.
  void releaseGraphics();
  // Ends the page drawn aside, if it was, keeping it where copies are to be made of it.
  void endAsidePage();
  // Lets the bytes of the PDF drawn go.
  void releasePdf();
  // The copies of the pages kept, put on the device in the order asked for.
  void putCopies();
  // Writes the PDF drawn for a print to a file at its name; false, saying why, where it was not.
  bool writePrintOut(const QByteArray& bytes, PrintFailure& failure);
  // Hands the PDF drawn for a printer to its queue and watches the job for its first seconds;
  // false, saying why, where the queue did not take it or the system held or ended it.
  bool handToPrinter(const QByteArray& bytes, PrintFailure& failure);
};

}  // namespace pf
