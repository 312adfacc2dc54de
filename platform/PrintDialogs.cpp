#include "platform/Printing.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/PrintOut.h"
#include "platform/PrintSystem.h"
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
    printtest::shownPageSetup(landscape());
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
//
// A change of destination makes Qt's printer start again from that destination's own paper and
// orientation, which the dialog would then hand back as if the user had picked them: the page
// setup's layout is put back on each change, so only what the user picks in the properties differs
// from it. The printing system's pages per sheet and odd or even pages are offered only for a
// printer, which its system prints them for; a PDF file is written as drawn.
class PrintDialog : public QPrintDialog {
 public:
  PrintDialog(QPrinter* printer, QWidget* owner, const QPageLayout& layout)
      : QPrintDialog(printer, owner), layout_(layout), shown_(printer->pageLayout()) {
    if (auto* printers = findChild<QComboBox*>(QStringLiteral("printers")))
      connect(printers, &QComboBox::currentIndexChanged, this, [this] {
        this->printer()->setPageLayout(layout_);
        shown_ = this->printer()->pageLayout();
        offerSystemChoices();
      });
  }
  // The layout the destination picked last started from, which what the user picks in its
  // properties is told from.
  const QPageLayout& shown() const { return shown_; }
  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("filename"))) {
      field->setReadOnly(true);
      field->hide();
    }
    for (const char* name : {"fileBrowser", "lOutput", "pagesRadioButton", "pagesLineEdit"})
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
    offerSystemChoices();
  }

 private:
  void offerSystemChoices() {
    const bool printer = this->printer()->outputFormat() == QPrinter::NativeFormat;
    for (const char* name : {"pagesPerSheetButtonGroup", "pageSetCombo", "pageSetLabel"})
      if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(printer);
  }
  QPageLayout layout_;
  QPageLayout shown_;
};

// Shows the print dialog for the printer. True when the user confirms; printer then says where the
// job goes and holds the choices made, *file holds the name chosen for a print to a file, and *shown
// the layout the destination picked started from.
bool askPrinter(QPrinter& printer, const QString& proposed, std::string* file, QPageLayout* shown,
                const printtest::DialogDriver& driven) {
  const std::unique_ptr<QTemporaryDir> folder = privateFolder();
  const QString unseen =
      folder->isValid() ? folder->filePath(QStringLiteral("print.pdf")) : QStringLiteral("/dev/null/print.pdf");
  // With no printer installed the dialog offers a file alone.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) printer.setOutputFileName(unseen);
  PrintDialog dialog(&printer, detail::dialogOwner(), printer.pageLayout());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
    if (printer.outputFileName().isEmpty()) field->setText(unseen);
  if (driven) QTimer::singleShot(0, &dialog, [&dialog, &driven] { driven(dialog); });
  if (dialog.exec() != QDialog::Accepted) return false;
  *shown = dialog.shown();
  if (printer.outputFormat() != QPrinter::PdfFormat) return true;
  const std::optional<std::string> chosen =
      chooseSaveFile("Save the print-out as...", {}, proposed.toStdString(), pdfType());
  if (!chosen) return false;
  *file = *chosen;
  return true;
}

// What a printer's job asks of its queue beyond its pages, as chosen in the print dialog: the sides
// and the colour, and the printing system's own choices the dialog offers (pages per sheet and
// their order, the banners, the hold, the priority). The pages, their copies and their order are in
// the print-out already.
PrintSystem::Options queueOptions(QPrinter& printer) {
  PrintSystem::Options out;
  switch (printer.duplex()) {
    case QPrinter::DuplexLongSide: out.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: out.emplace_back("sides", "two-sided-short-edge"); break;
    case QPrinter::DuplexNone: out.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto: break;
  }
  out.emplace_back("print-color-mode", printer.colorMode() == QPrinter::Color ? "color" : "monochrome");
  // Qt's CUPS engine keeps the dialog's job options under this key, name after value.
  constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
  const QStringList pairs = printer.printEngine()->property(kCupsOptions).toStringList();
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    const std::string name = pairs[i].toStdString();
    if (name == "page-ranges" || name == "copies" || name == "collate" || name == "outputorder") continue;
    out.emplace_back(name, pairs[i + 1].toStdString());
  }
  return out;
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

}  // namespace

std::unique_ptr<PrinterGraphics> showPrintDialog(const PageSetup& setup, const PrintJob& printJob) {
  QPrinter printer(QPrinter::HighResolution);
  std::string file;
  std::optional<printtest::Printer> testPrinter;
  printtest::DialogDriver driven;
  if (test::active()) {
    printtest::shownJob(printJob);
    driven = printtest::takeDrivenDialog();
    if (!driven) {
      const std::optional<std::string> path = printtest::takePrintAnswer();
      test::log(path ? "Print: OK" : "Print: Cancel");
      if (!path) return nullptr;
      file = *path;
      testPrinter = printtest::takePrinter();
    }
  }
  // The printer's queue and a PDF's title show the job's name.
  printer.setDocName(QString::fromStdString(printJob.name));
  QPageLayout layout = setup.data().layout;
  if (!test::active() || driven) {
    if (!setup.data().printerName.isEmpty()) printer.setPrinterName(setup.data().printerName);
    printer.setPageLayout(layout);
    QPageLayout shown;
    if (!askPrinter(printer, QString::fromStdString(proposedPrintFile(printJob)), &file, &shown, driven)) {
      if (test::active()) test::log("Print: Cancel");
      return nullptr;
    }
    if (test::active()) test::log("Print: OK");
    layout = chosenLayout(layout, shown, printer.pageLayout());
  }
  auto job = std::make_unique<PrinterGraphics::Job>();
  if (testPrinter) {
    job->queue = testPrinter->queue;
    job->ownSystem = std::move(testPrinter->system);
    job->system = job->ownSystem.get();
  } else if ((!test::active() || driven) && printer.outputFormat() == QPrinter::NativeFormat) {
    job->queue = printer.printerName().toStdString();
    job->ownSystem = test::active() ? printtest::takePrintSystem() : nullptr;
    job->system = job->ownSystem ? job->ownSystem.get() : &cups();
    job->options = queueOptions(printer);
  }
  if (printer.printRange() == QPrinter::PageRange) job->ranges = printer.pageRanges();
  // The copies asked for are drawn into the print-out, as a file holds them.
  job->copies = std::max(1, printer.copyCount());
  job->collate = printer.collateCopies();
  job->reverse = printer.pageOrder() == QPrinter::LastPageFirst;
  job->title = printJob.name;
  if (job->queue.empty()) {
    // A name typed without a folder is the job's folder's, whatever the program's working folder is.
    const std::string folder = printJob.folder.empty() ? QDir::homePath().toStdString() : printJob.folder;
    job->target = QDir(QString::fromStdString(detail::absolutePath(folder)))
                      .absoluteFilePath(QString::fromStdString(file))
                      .toStdString();
  }
  job->pdf.open(QIODevice::WriteOnly);
  job->device = std::make_unique<QPdfWriter>(&job->pdf);
  job->device->setTitle(QString::fromStdString(printJob.name));
  job->device->setCreator(QCoreApplication::applicationName());
  // One unit is one point; the painter's origin is the top left of the printable area.
  job->device->setResolution(72);
  job->device->setPageLayout(layout);
  if (!job->painter.begin(job->device.get())) {
    job->finished = true;
    if (test::active()) test::log("Print: could not start");
    return nullptr;
  }
  const QRectF area = job->device->pageLayout().paintRect(QPageLayout::Point);
  job->width = area.width();
  job->height = area.height();
  job->startPage();
  return std::make_unique<PrinterGraphics>(std::move(job));
}

}  // namespace pf
