#include "platform/Printing.h"

#include <QDir>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/CommandLine.h"

#include "platform/PainterGraphics.h"
#include "platform/PrintTest.h"
#include "platform/TestMode.h"
#include "platform/Window.h"

namespace pf {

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
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  std::unique_ptr<PainterGraphics> graphics;
  int page = 1;
  // A print to a file: the file, and the private folder the job is drawn in first.
  std::string target;
  std::unique_ptr<QTemporaryDir> drawnIn;
  bool finished = false;

  std::optional<lq::WriteFailure> finish() {
    if (finished) return std::nullopt;
    finished = true;
    const bool started = graphics != nullptr;
    graphics.reset();
    if (painter.isActive()) painter.end();
    if (started && test::active()) test::log("Print: done, " + std::to_string(page) + " pages");
    if (!started || target.empty()) return std::nullopt;
    lq::WriteFailure failure;
    const std::optional<std::string> drawn =
        lq::readWholeFile(printer->outputFileName().toStdString(), std::numeric_limits<std::size_t>::max());
    if (!drawn) {
      failure.code = errno ? errno : EIO;
      failure.what = "read";
    } else if (lq::writeFileAtomically(target, *drawn, &failure)) {
      return std::nullopt;
    }
    if (test::active()) test::log("Print: not written");
    return failure;
  }
  void abort() {
    if (finished) return;
    finished = true;
    graphics.reset();
    if (painter.isActive()) {
      printer->abort();
      painter.end();
    }
    if (test::active()) test::log("Print: cancelled, " + std::to_string(page) + " pages drawn");
  }
  ~Job() { finish(); }
};

PrinterGraphics::PrinterGraphics(std::unique_ptr<Job> job) : job_(std::move(job)) {}
PrinterGraphics::~PrinterGraphics() = default;

std::optional<lq::WriteFailure> PrinterGraphics::finish() { return job_->finish(); }
void PrinterGraphics::abort() { job_->abort(); }
const std::string& PrinterGraphics::outputFile() const { return job_->target; }

Graphics& PrinterGraphics::g() const { return *job_->graphics; }
int PrinterGraphics::pageNumber() const { return job_->page; }

void PrinterGraphics::nextPage() {
  job_->printer->newPage();
  ++job_->page;
}

std::string proposedPrintFile(const PrintJob& job) {
  std::string name = job.name.empty() ? "print" : job.name;
  for (char& c : name)
    if (c == '/') c = '-';
  const QString folder = job.folder.empty() ? QDir::homePath() : QString::fromStdString(job.folder);
  return QDir(folder).filePath(QString::fromStdString(name + ".pdf")).toStdString();
}

std::unique_ptr<PrinterGraphics> showPrintDialog(const PageSetup& setup, const PrintJob& printJob) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The printer's queue and a PDF's title show the job's name.
  printer->setDocName(QString::fromStdString(printJob.name));
  const QString proposed = QString::fromStdString(proposedPrintFile(printJob));
  if (test::active()) {
    printtest::shownJob(printJob);
    const std::optional<std::string> path = printtest::takePrintAnswer();
    test::log(path ? "Print: OK" : "Print: Cancel");
    if (!path) return nullptr;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(*path));
  } else if (!setup.data().printerName.isEmpty()) {
    printer->setPrinterName(setup.data().printerName);
  }
  printer->setPageLayout(setup.data().layout);
  if (!test::active()) {
    // With no printer installed the dialog offers a file alone, and would propose the home folder
    // itself, which it then refuses as a folder: the job's file is proposed instead.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) printer->setOutputFileName(proposed);
    QPrintDialog dialog(printer.get(), detail::dialogOwner());
    // Beside installed printers, the same file waits in the dialog's field for a print to a file.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file && printer->outputFileName().isEmpty())
      file->setText(proposed);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
  }
  auto job = std::make_unique<PrinterGraphics::Job>();
  if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
    // Qt would open the name itself, following a link or blocking on a pipe that stands there: the
    // job is drawn where nobody else may reach, and the writer puts it at the name. A name typed
    // without a folder is the job's folder's, whatever the program's working folder is.
    const std::string folder = printJob.folder.empty() ? QDir::homePath().toStdString() : printJob.folder;
    job->target = QDir(QString::fromStdString(detail::absolutePath(folder)))
                      .absoluteFilePath(printer->outputFileName())
                      .toStdString();
    job->drawnIn = std::make_unique<QTemporaryDir>();
    if (job->drawnIn->isValid()) printer->setOutputFileName(job->drawnIn->filePath(QStringLiteral("print.pdf")));
  }
  // One unit is one point; the painter's origin is the top left of the printable area.
  printer->setFullPage(false);
  printer->setResolution(72);
  if (!job->painter.begin(printer.get())) {
    // The job could not start (no such folder, printer gone): nothing is printed, as on Cancel.
    if (test::active()) test::log("Print: could not start");
    return nullptr;
  }
  const double scale = printer->resolution() / 72.0;
  if (scale != 1) job->painter.scale(scale, scale);
  const QRectF area = printer->pageLayout().paintRect(QPageLayout::Point);
  job->printer = std::move(printer);
  job->graphics = std::make_unique<PainterGraphics>(job->painter, area.width(), area.height());
  return std::make_unique<PrinterGraphics>(std::move(job));
}

}  // namespace pf
