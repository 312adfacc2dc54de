#include "support/PrintDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <memory>

#include "platform/PrintTest.h"
#include "platform/TestMode.h"

namespace lqtest {
namespace {

bool typedFileWasTaken = false;

// Makes the user's choices in the shown dialog and confirms it.
void driveDialog(QPrintDialog& dialog, const PrintDialogChoices& choices) {
  bool taken = false;
  if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")); field && choices.typedFile) {
    taken = field->isVisible() && field->isEnabled() && !field->isReadOnly();
    if (taken) field->setText(QString::fromStdString(*choices.typedFile));
  }
  typedFileWasTaken = taken;
  if (choices.paper || choices.landscape) {
    // The properties are a dialog of their own, driven once it shows.
    QTimer::singleShot(0, &dialog, [choices] {
      auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!properties) pf::test::fail("the print dialog's properties did not show");
      if (choices.paper) {
        auto* sizes = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        const int at = sizes ? sizes->findText(QString::fromStdString(*choices.paper), Qt::MatchStartsWith) : -1;
        if (at < 0) pf::test::fail("no paper " + *choices.paper + " in the print dialog's properties");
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
  if (!buttons) pf::test::fail("the print dialog has no buttons");
  buttons->button(QDialogButtonBox::Ok)->click();
}

// A printer's engines that take the pages and then fail the job at its end. They are made before
// the printer and go after it.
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

void drivePrintDialog(PrintDialogChoices choices) {
  pf::printtest::drivePrintDialog(
      [choices = std::move(choices)](QPrintDialog& dialog) { driveDialog(dialog, choices); });
}
bool typedFileTaken() { return typedFileWasTaken; }

void answerPrintOnFailingPrinter() {
  pf::printtest::answerPrintOn([] { return std::make_unique<FailingPrinter>(); });
}

}  // namespace lqtest
