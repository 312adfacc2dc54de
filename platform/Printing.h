#pragma once
// Printing: a page setup, its dialog, and the print dialog that hands back a page surface.
// Units on paper are points (1/72 inch) with the origin at the top left of the printable area.
// Under test the dialogs take scripted answers and the job is written to a PDF (PrintTest.h).
#include <memory>
#include <optional>
#include <string>

#include "core/FileWriter.h"
#include "platform/Graphics.h"
#include "platform/PrintJob.h"

namespace pf {

// The paper a locale prints on: US Letter where the locale's territory uses it (the United
// States, Canada, Mexico, the Philippines and the Letter countries of Central and South America),
// A4 everywhere else, the C locale included. name is a locale name such as "de_DE.UTF-8".
enum class Paper { Letter, A4 };
Paper paperForLocale(const std::string& name);
// The paper of the user's locale: the first of LC_ALL, LC_PAPER and LANG that is set decides, as
// it does for the C library's paper category.
Paper localePaper();

class PageSetup {
 public:
  // The paper of the user's locale (localePaper) in portrait.
  PageSetup();
  ~PageSetup();
  PageSetup(const PageSetup& other);
  PageSetup& operator=(const PageSetup& other);

  // Shows the page-setup dialog; true when the user confirms (the setup then holds the choice),
  // false on Cancel (the setup is unchanged).
  bool showDialog();

  bool landscape() const;
  void setLandscape(bool landscape);

  // The setup as text of our own form, and back; a text that does not parse is refused and
  // leaves the setup unchanged.
  std::string settingsString() const;
  bool setSettingsString(const std::string& text);

  // The printable area in points, following the orientation.
  double pageWidth() const;
  double pageHeight() const;

  struct Data;
  const Data& data() const { return *d_; }

 private:
  std::unique_ptr<Data> d_;
};

// Why a print-out was not written at its name; whatever stood there is as it was.
struct PrintFailure {
  std::optional<lq::WriteFailure> write;  // the writer's failure, when what was drawn was whole
  std::string drawing;                    // else why what was drawn is not the whole print-out
};

// A print job's page surface. A print-out is drawn in memory as a PDF. A print to a file reaches its
// name only whole, through the program's one writer, so what stands at the name is treated as every
// file the program writes treats it; a printer's job is handed whole to the printing system.
class PrinterGraphics : public Graphics {
 public:
  struct Job;
  explicit PrinterGraphics(std::unique_ptr<Job> job);
  // A job released without finish() or abort() (a throw went through its drawing) is let go with
  // nothing sent and nothing written.
  ~PrinterGraphics() override;

  // Ends the job and sends it, once every page was drawn and the PDF ended whole: for a print to a
  // file, writes the file; for a printer, hands the job to its queue and watches it for its first
  // seconds. Why the file was not written (the file at the name is then as it was), or why the
  // printer did not print it (the queue refused the job, or the printing system held, stopped,
  // cancelled or aborted it, in the system's words); nothing when the job went out. A job none of
  // whose pages is among the pages asked for is not sent, and says so. Calling it again does
  // nothing.
  std::optional<PrintFailure> finish();
  // Ends the job without sending it: nothing reaches the printer or the file's name, the pages
  // drawn so far go away. why empty: the user cancelled; else why the print-out is not written,
  // for the log. finish() does nothing afterwards.
  void abort(const std::string& why = {});
  // The file a print to a file goes to, absolute; empty for a printer.
  const std::string& outputFile() const;

  // Ends the current page and starts a fresh one; pen, font and scale stay as they were.
  void nextPage();
  int pageNumber() const;  // 1 on the first page

  void setForeColor(std::uint32_t rgb) override { g().setForeColor(rgb); }
  std::uint32_t foreColor() const override { return g().foreColor(); }
  void setTextFont(const std::string& name) override { g().setTextFont(name); }
  void setTextSize(double size) override { g().setTextSize(size); }
  void setBold(bool bold) override { g().setBold(bold); }
  std::string textFont() const override { return g().textFont(); }
  double textSize() const override { return g().textSize(); }
  bool bold() const override { return g().bold(); }
  void drawString(const std::string& text, double x, double y) override { g().drawString(text, x, y); }
  double stringWidth(const std::string& text) override { return g().stringWidth(text); }
  double textHeight() override { return g().textHeight(); }
  double textAscent() override { return g().textAscent(); }
  Ink textInk(const std::string& text) override { return g().textInk(text); }
  void drawLine(double x1, double y1, double x2, double y2) override { g().drawLine(x1, y1, x2, y2); }
  void fillRect(double x, double y, double w, double h) override { g().fillRect(x, y, w, h); }
  void drawRect(double x, double y, double w, double h) override { g().drawRect(x, y, w, h); }
  void drawPicture(const Picture& pic, double x, double y) override { g().drawPicture(pic, x, y); }
  void drawPicture(const Picture& pic, double x, double y, double w, double h, double sx, double sy, double sw,
                   double sh) override {
    g().drawPicture(pic, x, y, w, h, sx, sy, sw, sh);
  }
  void setScale(double k) override { g().setScale(k); }
  double scale() const override { return g().scale(); }
  double width() const override { return g().width(); }
  double height() const override { return g().height(); }

 private:
  Graphics& g() const;
  std::unique_ptr<Job> job_;
};

// The file a print to a file proposes: "<name>.pdf" in the folder, each '/' of the name a '-'
// ("print.pdf" for a job with no name).
std::string proposedPrintFile(const PrintJob& job);

// Shows the print dialog for the setup and the job; the page surface of the new job, or nothing
// when the user cancels (or no printer can be opened). Where no printer is installed, a print to a
// file is all it offers. The dialog itself never sees the file of a print to a file and offers no
// field to type one in: that is chosen next in the program's save chooser, the one question for it,
// which proposes proposedPrintFile(job), and nothing is opened or made at the name chosen until
// finish() writes it. A file name given relative is taken from the job's folder. The paper,
// orientation and margins picked in the dialog are what the job prints on, the setup's standing
// where the dialog left them as they were; only the pages asked for there are printed (the others
// are drawn and dropped), and the print-out holds the copies asked for, collated or not. A
// printer's job asks its queue for the sides, the colour and the printing system's own choices
// made in the dialog.
std::unique_ptr<PrinterGraphics> showPrintDialog(const PageSetup& setup, const PrintJob& job = {});

}  // namespace pf
