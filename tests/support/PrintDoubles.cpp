/*
 * Stands in for the user at Qt's print dialog and for the printing system behind it.
 * drivePrintDialog hands the platform's test mode a callback that sets the dialog's widgets, found
 * by object name, and presses OK. The answerPrintOn functions register a ScriptedPrintSystem
 * instead and return it, so that the test can script its answers and read what it was handed.
 */
#include "support/PrintDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <memory>

#include "platform/PrintTest.h"
#include "platform/TestMode.h"

namespace lqtest {
namespace {

// Set anew by each driven dialog and read through typedFileTaken() once the dialog has gone.
bool typedFileWasTaken = false;

// Makes the user's choices in the shown dialog and confirms it.
void driveDialog(QPrintDialog& dialog, const PrintDialogChoices& choices) {
  // The destination is picked before the file field is looked at, as the field's state is read for
  // the printer then chosen.
  if (choices.destination) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    const int at = printers ? printers->findText(QString::fromStdString(*choices.destination)) : -1;
    if (at < 0) pf::test::fail("no destination " + *choices.destination + " in the print dialog");
    printers->setCurrentIndex(at);
  }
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
        // The list's entries may say more than the name, so a match at the start is enough: "A5"
        // finds an entry such as "A5 (148 x 210 mm)".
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
  // From here on a control the dialog lacks is passed over without failing the test, except for
  // the buttons at the end.
  if (auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"))) copies->setValue(choices.copies);
  if (auto* collate = dialog.findChild<QAbstractButton*>(QStringLiteral("collate")))
    collate->setChecked(choices.collate);
  if (auto* reverse = dialog.findChild<QAbstractButton*>(QStringLiteral("reverse")))
    reverse->setChecked(choices.reverse);
  if (choices.pages) {
    if (auto* range = dialog.findChild<QAbstractButton*>(QStringLiteral("printRange"))) range->setChecked(true);
    if (auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"))) from->setValue(choices.pages->first);
    if (auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"))) to->setValue(choices.pages->second);
  }
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (!buttons) pf::test::fail("the print dialog has no buttons");
  buttons->button(QDialogButtonBox::Ok)->click();
}

}  // namespace

void drivePrintDialog(PrintDialogChoices choices) {
  // The callback owns its choices, since it runs after this call has returned.
  pf::printtest::drivePrintDialog(
      [choices = std::move(choices)](QPrintDialog& dialog) { driveDialog(dialog, choices); });
}
bool typedFileTaken() { return typedFileWasTaken; }

pf::PrintSystem::Handed ScriptedPrintSystem::handOver(const std::string& queue, const std::string& title,
                                                      std::string_view pdf, const Options& options) {
  // Refused jobs are recorded too, and a job's number is its place in handed, from 1: if the
  // second is refused, the next one taken is 3. Number 0 goes with a refusal.
  handed.push_back({queue, title, std::string(pdf), options});
  if (!refusal.empty()) return {0, refusal};
  return {static_cast<int>(handed.size()), {}};
}

pf::PrintSystem::JobState ScriptedPrintSystem::jobState(const std::string&, int job) {
  asked.push_back(job);
  if (states.empty()) return {State::Done, {}};
  JobState s = states.front();
  // The last state is never removed, so it repeats: Printing, Held answers Printing, Held, Held.
  // The list is shared by all jobs, whatever number is asked.
  if (states.size() > 1) states.erase(states.begin());
  return s;
}

std::shared_ptr<ScriptedPrintSystem> answerPrintOnPrinter(const std::string& queue) {
  auto system = std::make_shared<ScriptedPrintSystem>();
  pf::printtest::answerPrintOn(queue, system);
  return system;
}

std::shared_ptr<ScriptedPrintSystem> answerPrintOnFailingPrinter() {
  std::shared_ptr<ScriptedPrintSystem> system = answerPrintOnPrinter("Failing");
  // Setting the states after registering works because the test mode was given this same shared
  // object.
  system->states = {{pf::PrintSystem::State::Printing, {}},
                    {pf::PrintSystem::State::Held, "Job held since it could not be sent to the printer."}};
  return system;
}

}  // namespace lqtest
