#include "platform/Printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <dlfcn.h>
#include <zlib.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Dialogs.h"

#include "platform/PainterGraphics.h"
#include "platform/PrintTest.h"
#include "platform/TestMode.h"
#include "platform/Window.h"

// How hard the pages of the print under way are compressed, where zlib is asked for its default.
namespace {
int pageCompression = Z_DEFAULT_COMPRESSION;
}  // namespace

// Qt's PDF writer compresses every page at zlib's default level and offers no other: for a long
// report that costs as much as drawing its text, for pages of text that the fastest level packs
// nearly as small. zlib's entry for a default compression is taken here, so that while a print's
// pages are written it packs them at the level the print asks for; everywhere else it does what
// zlib's own does.
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int streamSize) {
  using Init = int (*)(z_streamp, int, const char*, int);
  static const auto zlibs = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit_"));
  if (!zlibs) return Z_VERSION_ERROR;
  return zlibs(strm, level == Z_DEFAULT_COMPRESSION ? pageCompression : level, version, streamSize);
}

namespace pf {

namespace {
// Pages written while it lives are packed at the fastest level.
struct FastPages {
  FastPages() { pageCompression = Z_BEST_SPEED; }
  ~FastPages() { pageCompression = Z_DEFAULT_COMPRESSION; }
  FastPages(const FastPages&) = delete;
  FastPages& operator=(const FastPages&) = delete;
};
}  // namespace

struct PageSetup::Data {
  QPageLayout layout;
  QString printerName;  // empty: the default printer
};

namespace {

// Without a printer's own figures, a quarter inch all round keeps the page printable on common
// printers.
constexpr double kDefaultMargin = 18;

QPageLayout defaultLayout() {
  return QPageLayout(QPageSize(localePaper() == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
                     QPageLayout::Portrait, QMarginsF(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin),
                     QPageLayout::Point);
}

// The territories whose locales print on Letter, as the C library's locale data has them.
constexpr std::array<std::string_view, 14> kLetterTerritories = {"US", "CA", "MX", "PH", "PR", "CL", "CO",
                                                                 "CR", "GT", "NI", "PA", "SV", "VE", "BO"};

// Qt's page-setup dialog warns on the console whenever its printer is not one of the system's,
// which is every printer where none is installed and the job goes to a PDF file; the dialog
// itself serves both alike. That one warning is dropped while the dialog is built.
QtMessageHandler previousHandler = nullptr;
void withoutNonNativeWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QStringLiteral("QPageSetupDialog: Cannot be used on non-native")))
    return;
  if (previousHandler) previousHandler(type, context, message);
}

bool parseNumber(const QString& s, double& out) {
  bool ok = false;
  out = s.toDouble(&ok);
  return ok && std::isfinite(out);
}

}  // namespace

Paper paperForLocale(const std::string& name) {
  // language[_territory][.codeset][@modifier]
  const std::size_t underscore = name.find('_');
  if (underscore == std::string::npos) return Paper::A4;
  const std::size_t end = name.find_first_of(".@", underscore + 1);
  std::string territory =
      name.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
  for (char& c : territory) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::string_view t : kLetterTerritories)
    if (territory == t) return Paper::Letter;
  return Paper::A4;
}

Paper localePaper() {
  if (test::active())
    if (const std::optional<std::string> locale = test::paperLocale()) return paperForLocale(*locale);
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return paperForLocale(value);
  }
  return Paper::A4;
}

PageSetup::PageSetup() : d_(std::make_unique<Data>()) { d_->layout = defaultLayout(); }
PageSetup::~PageSetup() = default;
PageSetup::PageSetup(const PageSetup& other) : d_(std::make_unique<Data>(*other.d_)) {}
PageSetup& PageSetup::operator=(const PageSetup& other) {
  *d_ = *other.d_;
  return *this;
}

bool PageSetup::landscape() const { return d_->layout.orientation() == QPageLayout::Landscape; }
void PageSetup::setLandscape(bool landscape) {
  d_->layout.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

double PageSetup::pageWidth() const { return d_->layout.paintRect(QPageLayout::Point).width(); }
double PageSetup::pageHeight() const { return d_->layout.paintRect(QPageLayout::Point).height(); }

std::string PageSetup::settingsString() const {
  const QSizeF paper = d_->layout.pageSize().size(QPageSize::Point);
  const QMarginsF m = d_->layout.margins(QPageLayout::Point);
  // The printer name comes last so that it may hold any character.
  const QString text = QStringLiteral("v=1;w=%1;h=%2;l=%3;m=%4,%5,%6,%7;printer=%8")
                           .arg(paper.width())
                           .arg(paper.height())
                           .arg(landscape() ? 1 : 0)
                           .arg(m.left())
                           .arg(m.top())
                           .arg(m.right())
                           .arg(m.bottom())
                           .arg(d_->printerName);
  return text.toStdString();
}

bool PageSetup::setSettingsString(const std::string& text) {
  const QString s = QString::fromStdString(text);
  const int printerAt = s.indexOf(QStringLiteral(";printer="));
  if (printerAt < 0) return false;
  const QString printer = s.mid(printerAt + 9);
  const QStringList fields = s.left(printerAt).split(QLatin1Char(';'));
  if (fields.size() != 5 || fields[0] != QStringLiteral("v=1")) return false;
  double w = 0, h = 0, l = 0;
  if (!fields[1].startsWith(QStringLiteral("w=")) || !parseNumber(fields[1].mid(2), w)) return false;
  if (!fields[2].startsWith(QStringLiteral("h=")) || !parseNumber(fields[2].mid(2), h)) return false;
  if (!fields[3].startsWith(QStringLiteral("l=")) || !parseNumber(fields[3].mid(2), l) || (l != 0 && l != 1))
    return false;
  if (!fields[4].startsWith(QStringLiteral("m="))) return false;
  const QStringList ms = fields[4].mid(2).split(QLatin1Char(','));
  if (ms.size() != 4) return false;
  double m[4];
  for (int i = 0; i < 4; ++i)
    if (!parseNumber(ms[i], m[i]) || m[i] < 0) return false;
  // Paper from a business card to a large poster; margins must leave something to print on.
  if (w < 72 || h < 72 || w > 14400 || h > 14400) return false;
  if (m[0] + m[2] >= w || m[1] + m[3] >= h) return false;
  QPageLayout layout(QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                     l == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(m[0], m[1], m[2], m[3]),
                     QPageLayout::Point);
  if (!layout.isValid()) return false;
  d_->layout = layout;
  d_->printerName = printer;
  return true;
}

bool PageSetup::showDialog() {
  if (test::active()) {
    const printtest::PageSetupAnswer a = printtest::takePageSetupAnswer();
    test::log(a.ok ? "PageSetup: OK" : "PageSetup: Cancel");
    if (a.ok && a.settings && !setSettingsString(*a.settings))
      test::fail("scripted page setup not understood: " + *a.settings);
    if (a.ok && a.landscape) setLandscape(*a.landscape);
    return a.ok;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!d_->printerName.isEmpty()) printer.setPrinterName(d_->printerName);
  printer.setPageLayout(d_->layout);
  previousHandler = qInstallMessageHandler(withoutNonNativeWarning);
  QPageSetupDialog dialog(&printer, detail::dialogOwner());
  qInstallMessageHandler(previousHandler);
  if (dialog.exec() != QDialog::Accepted) return false;
  d_->layout = printer.pageLayout();
  d_->printerName = printer.printerName();
  return true;
}

struct PrinterGraphics::Job {
  // A print to a file is drawn into memory (pdf) by a PDF writer, so that nothing is opened at its
  // name and no temporary folder, full or gone, decides what it becomes; the program's writer then
  // puts the whole of it at the name. A printer's job goes to the printer.
  QBuffer pdf;
  std::unique_ptr<QPagedPaintDevice> device;  // declared after pdf, which it writes into
  QPainter painter;
  std::unique_ptr<PainterGraphics> graphics;
  int page = 1;
  std::string target;  // the file of a print to a file, absolute
  bool finished = false;
  double width = 0, height = 0;  // the printable area in points

  // The pages the user asked for (none: every page), and the copies the job makes itself where the
  // device makes none (a printer makes its own). A page that does not go straight to the device is
  // drawn aside: one left out is dropped, one of several copies is kept until every page is drawn.
  QPageRanges ranges;
  int copies = 1;
  bool collate = true;
  QPicture aside;
  QPainter asidePainter;
  std::vector<QPicture> kept;
  int devicePages = 0;

  bool chosen(int n) const { return ranges.isEmpty() || ranges.contains(n); }

  // The device's next page; the page before is written as the device starts it.
  void newDevicePage() {
    const FastPages fast;
    device->newPage();
  }

  // What a page's drawing leaves to the next: pen, font and scale.
  struct Pen {
    std::uint32_t color = 0;
    std::string font;
    double size = 12;
    bool bold = false;
    double scale = 1;
  };
  std::optional<Pen> carried;

  // Lets the surface of the page go, keeping what it leaves to the next.
  void releaseGraphics() {
    if (!graphics) return;
    carried =
        Pen{graphics->foreColor(), graphics->textFont(), graphics->textSize(), graphics->bold(), graphics->scale()};
    graphics.reset();
  }

  // Starts the job's page `page` on the device or aside, the drawing state carried over.
  void startPage() {
    const bool straight = copies == 1 && chosen(page);
    // A page drawn straight on the device after another keeps its surface, which knows the fonts it
    // measured.
    if (straight && graphics && &graphics->painter() == &painter) {
      if (devicePages++ > 0) newDevicePage();
      return;
    }
    releaseGraphics();
    if (straight) {
      if (devicePages++ > 0) newDevicePage();
    } else {
      aside = QPicture();
      asidePainter.begin(&aside);
    }
    graphics = std::make_unique<PainterGraphics>(straight ? painter : asidePainter, width, height);
    graphics->drawGlyphRuns(straight);
    if (carried) {
      graphics->setForeColor(carried->color);
      graphics->setTextFont(carried->font);
      graphics->setTextSize(carried->size);
      graphics->setBold(carried->bold);
      graphics->setScale(carried->scale);
    }
  }

  // Ends the page drawn aside, if it was, keeping it where copies are to be made of it.
  void endAsidePage() {
    if (!asidePainter.isActive()) return;
    releaseGraphics();
    asidePainter.end();
    if (copies > 1 && chosen(page)) kept.push_back(aside);
  }

  void nextPage() {
    endAsidePage();
    ++page;
    startPage();
  }

  // The copies of the pages kept, put on the device in the order asked for.
  void putCopies() {
    const auto put = [this](const QPicture& p) {
      if (devicePages++ > 0) newDevicePage();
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

  // Lets the job go without sending it, the pages drawn so far with it; logs why.
  void drop(const std::string& log) {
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

  std::optional<PrintFailure> finish() {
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
      const FastPages fast;
      ended = painter.end();
    }
    const std::string drawn = std::to_string(page) + " pages";
    PrintFailure failure;
    if (auto* printer = dynamic_cast<QPrinter*>(device.get())) {
      // A printer that fails the job says so through its state, where its end alone may not.
      const QPrinter::PrinterState state = printer->printerState();
      if (ended && state != QPrinter::Error && state != QPrinter::Aborted) {
        if (test::active()) test::log("Print: done, " + drawn);
        return std::nullopt;
      }
      failure.drawing = state == QPrinter::Aborted ? "the printing system cancelled the job"
                                                   : "the printer or the printing system did not take the job";
      if (test::active()) test::log("Print: not sent, " + drawn + " drawn: " + failure.drawing);
      return failure;
    }
    const QByteArray& bytes = pdf.data();
    if (!ended) {
      failure.drawing = "its pages could not be finished";
    } else if (!isWholePdf(bytes)) {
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

  // A PDF writer that ended well has written the file's header first and its end-of-file marker last.
  static bool isWholePdf(const QByteArray& bytes) {
    QByteArray tail = bytes.right(32).trimmed();
    return bytes.startsWith("%PDF-") && tail.endsWith("%%EOF");
  }

  // A job that was neither finished nor aborted ends here: the drawing stopped on its way (a throw
  // went through it), so what was drawn is not the print-out, and nothing is sent or written.
  ~Job() {
    if (!finished) drop("Print: not written, " + std::to_string(page) + " pages drawn: the drawing stopped");
  }
};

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

std::string proposedPrintFile(const PrintJob& job) {
  std::string name = job.name.empty() ? "print" : job.name;
  for (char& c : name)
    if (c == '/') c = '-';
  const QString folder = job.folder.empty() ? QDir::homePath() : QString::fromStdString(job.folder);
  return QDir(folder).filePath(QString::fromStdString(name + ".pdf")).toStdString();
}

namespace {

// The file type a print to a file is chosen as.
const lq::FileType& pdfType() {
  static const lq::FileType type{"PDF Document", "pdf", "PDF ", "prvw", "pdf"};
  return type;
}

// A folder of the user's alone for the print dialog's file: the temporary folder, else the user's
// runtime folder where the temporary one takes nothing.
std::unique_ptr<QTemporaryDir> privateFolder() {
  auto dir = std::make_unique<QTemporaryDir>();
  if (dir->isValid()) return dir;
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) dir = std::make_unique<QTemporaryDir>(runtime + QStringLiteral("/print-XXXXXX"));
  return dir;
}

// Qt's print dialog checks a print to a file by opening its name for appending, creating it where
// nothing stands: it would block on a pipe, make a file through a link, and refuse a socket or a
// device in words of its own. So it only ever holds a private file, and its file field and browse
// button are put away each time it shows (showing puts them back); the print-out's name is asked
// for afterwards in the program's own save chooser, the one question for it. Its page range is the
// one the job picks its pages by: the printing system's own page list is put away too, as it would
// pick again among the pages already picked.
class PrintDialog : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;
  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("filename"))) {
      field->setReadOnly(true);
      field->hide();
    }
    for (const char* name : {"fileBrowser", "lOutput", "pagesRadioButton", "pagesLineEdit"})
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
  }
};

// Makes the user's choices in the shown dialog and confirms it, as printtest::drivePrintDialog asks.
void driveDialog(QPrintDialog& dialog, const printtest::PrintDialogChoices& choices) {
  bool taken = false;
  if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")); field && choices.typedFile) {
    taken = field->isVisible() && field->isEnabled() && !field->isReadOnly();
    if (taken) field->setText(QString::fromStdString(*choices.typedFile));
  }
  printtest::setTypedFileTaken(taken);
  if (choices.paper || choices.landscape) {
    // The properties are a dialog of their own, driven once it shows.
    QTimer::singleShot(0, &dialog, [choices] {
      auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!properties) test::fail("the print dialog's properties did not show");
      if (choices.paper) {
        auto* sizes = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        const int at = sizes ? sizes->findText(QString::fromStdString(*choices.paper), Qt::MatchStartsWith) : -1;
        if (at < 0) test::fail("no paper " + *choices.paper + " in the print dialog's properties");
        sizes->setCurrentIndex(at);
      }
      if (choices.landscape)
        if (auto* b = properties->findChild<QAbstractButton*>(
                QString::fromLatin1(*choices.landscape ? "landscape" : "portrait")))
          b->click();
      properties->accept();
    });
    if (auto* b = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"))) b->click();
  }
  if (auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"))) copies->setValue(choices.copies);
  if (auto* collate = dialog.findChild<QAbstractButton*>(QStringLiteral("collate")))
    collate->setChecked(choices.collate);
  if (choices.pages) {
    if (auto* range = dialog.findChild<QAbstractButton*>(QStringLiteral("printRange"))) range->setChecked(true);
    if (auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"))) from->setValue(choices.pages->first);
    if (auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"))) to->setValue(choices.pages->second);
  }
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (!buttons) test::fail("the print dialog has no buttons");
  buttons->button(QDialogButtonBox::Ok)->click();
}

// Shows the print dialog for the printer. True when the user confirms; printer then says where the
// job goes and holds the choices made, and *file holds the name chosen for a print to a file.
bool askPrinter(QPrinter& printer, const QString& proposed, std::string* file,
                const std::optional<printtest::PrintDialogChoices>& driven) {
  const std::unique_ptr<QTemporaryDir> folder = privateFolder();
  const QString unseen =
      folder->isValid() ? folder->filePath(QStringLiteral("print.pdf")) : QStringLiteral("/dev/null/print.pdf");
  // With no printer installed the dialog offers a file alone.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) printer.setOutputFileName(unseen);
  PrintDialog dialog(&printer, detail::dialogOwner());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
    if (printer.outputFileName().isEmpty()) field->setText(unseen);
  if (driven) QTimer::singleShot(0, &dialog, [&dialog, &driven] { driveDialog(dialog, *driven); });
  if (dialog.exec() != QDialog::Accepted) return false;
  if (printer.outputFormat() != QPrinter::PdfFormat) return true;
  const std::optional<std::string> chosen =
      chooseSaveFile("Save the print-out as...", {}, proposed.toStdString(), pdfType());
  if (!chosen) return false;
  *file = *chosen;
  return true;
}

// The layout a print goes out on: what the print dialog changed of the layout it was shown
// (paper, orientation, margins), and the page setup's choices where it left them as they were.
QPageLayout chosenLayout(const QPageLayout& setup, const QPageLayout& shown, const QPageLayout& confirmed) {
  QPageLayout out = setup;
  if (!confirmed.pageSize().isEquivalentTo(shown.pageSize())) out.setPageSize(confirmed.pageSize());
  if (confirmed.orientation() != shown.orientation()) out.setOrientation(confirmed.orientation());
  const QMarginsF margins = confirmed.margins(QPageLayout::Point);
  if (margins != shown.margins(QPageLayout::Point)) out.setMargins(margins);
  return out;
}

// A printer under test that takes the pages and then fails the job at its end, as a printer that
// went away or a printing system that refused the job does. Its engines are made before the
// printer and go after it.
struct FailingEngines {
  struct Paint : QPaintEngine {
    Paint() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return false; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    Type type() const override { return User; }
  };
  struct Print : QPrintEngine {
    explicit Print(const Paint& paint) : paint(paint) {}
    const Paint& paint;
    QMap<PrintEnginePropertyKey, QVariant> properties;
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { properties[key] = value; }
    QVariant property(PrintEnginePropertyKey key) const override { return properties.value(key); }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric m) const override {
      const QRect area = properties.value(PPK_QPageLayout).value<QPageLayout>().paintRectPoints();
      switch (m) {
        case QPaintDevice::PdmWidth: return area.width();
        case QPaintDevice::PdmHeight: return area.height();
        case QPaintDevice::PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        case QPaintDevice::PdmDepth: return 32;
        case QPaintDevice::PdmDevicePixelRatio: return 1;
        default:  // dots per inch
          return 72;
      }
    }
    // Printing while its pages are drawn; failed once they end.
    QPrinter::PrinterState printerState() const override {
      return paint.isActive() ? QPrinter::Active : QPrinter::Error;
    }
  };
  Paint paint;
  Print print{paint};
};
class FailingPrinter : private FailingEngines, public QPrinter {
 public:
  FailingPrinter() { setEngines(&print, &paint); }
};

}  // namespace

std::unique_ptr<PrinterGraphics> showPrintDialog(const PageSetup& setup, const PrintJob& printJob) {
  std::unique_ptr<QPrinter> printer;
  std::string file;
  std::optional<printtest::PrintDialogChoices> driven;
  if (test::active()) {
    printtest::shownJob(printJob);
    driven = printtest::takeDrivenDialog();
    if (!driven) {
      const std::optional<std::string> path = printtest::takePrintAnswer();
      test::log(path ? "Print: OK" : "Print: Cancel");
      if (!path) return nullptr;
      file = *path;
      if (printtest::takeFailingPrinter()) printer = std::make_unique<FailingPrinter>();
    }
  }
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The printer's queue and a PDF's title show the job's name.
  printer->setDocName(QString::fromStdString(printJob.name));
  QPageLayout layout = setup.data().layout;
  if (!test::active() || driven) {
    if (!setup.data().printerName.isEmpty()) printer->setPrinterName(setup.data().printerName);
    printer->setPageLayout(layout);
    const QPageLayout shown = printer->pageLayout();
    if (!askPrinter(*printer, QString::fromStdString(proposedPrintFile(printJob)), &file, driven)) {
      if (test::active()) test::log("Print: Cancel");
      return nullptr;
    }
    if (test::active()) test::log("Print: OK");
    layout = chosenLayout(layout, shown, printer->pageLayout());
  }
  auto job = std::make_unique<PrinterGraphics::Job>();
  if (printer->printRange() == QPrinter::PageRange) job->ranges = printer->pageRanges();
  QRectF area;
  double resolution = 72;
  if (!file.empty()) {
    // A name typed without a folder is the job's folder's, whatever the program's working folder is.
    const std::string folder = printJob.folder.empty() ? QDir::homePath().toStdString() : printJob.folder;
    job->target = QDir(QString::fromStdString(detail::absolutePath(folder)))
                      .absoluteFilePath(QString::fromStdString(file))
                      .toStdString();
    // A file holds what is drawn on it once; the copies asked for are drawn into it.
    job->copies = std::max(1, printer->copyCount());
    job->collate = printer->collateCopies();
    job->pdf.open(QIODevice::WriteOnly);
    auto pdf = std::make_unique<QPdfWriter>(&job->pdf);
    pdf->setTitle(QString::fromStdString(printJob.name));
    pdf->setCreator(QCoreApplication::applicationName());
    // One unit is one point; the painter's origin is the top left of the printable area.
    pdf->setResolution(72);
    pdf->setPageLayout(layout);
    area = pdf->pageLayout().paintRect(QPageLayout::Point);
    resolution = pdf->resolution();
    job->device = std::move(pdf);
  } else {
    printer->setPageLayout(layout);
    printer->setFullPage(false);
    printer->setResolution(72);
    area = printer->pageLayout().paintRect(QPageLayout::Point);
    resolution = printer->resolution();
    job->device = std::move(printer);
  }
  if (!job->painter.begin(job->device.get())) {
    // The job could not start (the printer is gone): nothing is printed, as on Cancel.
    job->finished = true;
    if (test::active()) test::log("Print: could not start");
    return nullptr;
  }
  const double scale = resolution / 72.0;
  if (scale != 1) job->painter.scale(scale, scale);
  job->width = area.width();
  job->height = area.height();
  job->startPage();
  return std::make_unique<PrinterGraphics>(std::move(job));
}

}  // namespace pf
