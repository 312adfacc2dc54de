#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/FileReading.h"
#include "core/UserFolders.h"
#include "platform/QtSupport.h"
#include "platform/Sound.h"
#include "platform/TestMode.h"

namespace pf {

namespace {

QStringList extensions(const lq::FileType& type) {
  QStringList out;
  for (const QString& e : qs(type.extensions).split(';', Qt::SkipEmptyParts)) {
    QString t = e.trimmed();
    if (t.startsWith('.')) t.remove(0, 1);
    if (!t.isEmpty()) out << t;
  }
  return out;
}

QWidget* (*ownerFinder)() = nullptr;

QWidget* dialogParent() { return ownerFinder ? ownerFinder() : nullptr; }

// Choosers open where the user last chose a file in this run, else in the home folder, never in
// whatever folder the program happened to be started from.
QString& chooserFolder() {
  static QString folder = QDir::homePath();
  return folder;
}

// The prompt on a line of its own at the top of the chooser, the width of the whole dialog. Qt's
// place for it, the "File name:" label, holds a word or two: a sentence there squeezed the name box
// and the file types to a few letters.
void addPromptLine(QFileDialog& dlg, const QString& prompt) {
  auto* grid = qobject_cast<QGridLayout*>(dlg.layout());
  if (!grid) return;
  struct Placed {
    QLayoutItem* item;
    int row, column, rows, columns;
  };
  std::vector<Placed> placed;
  int columns = 1;
  while (grid->count() > 0) {
    Placed p{nullptr, 0, 0, 1, 1};
    grid->getItemPosition(0, &p.row, &p.column, &p.rows, &p.columns);
    p.item = grid->takeAt(0);
    columns = std::max(columns, p.column + p.columns);
    placed.push_back(p);
  }
  for (int r = grid->rowCount() - 1; r >= 0; --r) grid->setRowStretch(r + 1, grid->rowStretch(r));
  grid->setRowStretch(0, 0);
  auto* label = new QLabel(prompt, &dlg);
  label->setObjectName("promptLabel");
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  grid->addWidget(label, 0, 0, 1, columns);
  for (const Placed& p : placed) grid->addItem(p.item, p.row + 1, p.column, p.rows, p.columns, p.item->alignment());
}

std::unique_ptr<QFileDialog> newChooser(const std::string& title, const lq::FileType& type, const std::string& prompt) {
  auto dlg = std::make_unique<QFileDialog>(dialogParent(), qs(title));
  // The program's own chooser on every desktop, so the prompt has its line. The file types show by
  // name: the text type's list of extensions alone is wider than any chooser.
  dlg->setOption(QFileDialog::DontUseNativeDialog);
  dlg->setOption(QFileDialog::HideNameFilterDetails);
  dlg->setNameFilter(qs(chooserFilter(type)));
  if (!prompt.empty()) addPromptLine(*dlg, qs(prompt));
  dlg->setDirectory(chooserFolder());
  return dlg;
}

// While the desktop ends the program nobody is there to answer: what would be shown goes to the
// standard error (and the test log), and the caller takes it as cancelled. True when so.
bool nobodyToAnswer = false;

bool nobodyThere(const std::string& kind, const std::string& text) {
  if (!nobodyToAnswer) return false;
  std::fprintf(stderr, "LeafQuill Pro: %s\n", text.c_str());
  if (test::active()) test::log("Unattended " + kind + ": " + text);
  return true;
}

std::optional<std::string> runChooser(QFileDialog& dlg) {
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dlg.selectedFiles().first();
  chooserFolder() = QFileInfo(chosen).absolutePath();
  return ss(chosen);
}

}  // namespace

std::string chooserFilter(const lq::FileType& type) {
  QStringList patterns;
  QSet<QString> seen;
  for (const QString& e : extensions(type))
    for (const QString& v : {e, e.toLower(), e.toUpper()})
      if (!seen.contains(v)) {
        seen.insert(v);
        patterns << "*." + v;
      }
  if (patterns.isEmpty()) patterns << "*";
  return ss(qs(type.name) + " (" + patterns.join(' ') + ")");
}

bool matchesFileType(const std::string& fileName, const lq::FileType& type) {
  QString name = qs(fileName);
  QStringList exts = extensions(type);
  if (exts.isEmpty()) return true;
  for (const QString& e : exts)
    if (name.endsWith("." + e, Qt::CaseInsensitive)) return true;
  return false;
}

std::string chooserDefaultSuffix(const lq::FileType& type) {
  QString given = qs(type.defaultExtension).trimmed();
  if (given.startsWith('.')) given.remove(0, 1);
  if (!given.isEmpty()) return ss(given);
  const QStringList exts = extensions(type);
  return exts.isEmpty() ? std::string() : ss(exts.first());
}

std::unique_ptr<QMessageBox> detail::newMessageBox(const std::string& text, bool question, lq::Host::Answer onReturn) {
  auto box =
      question ? std::make_unique<QMessageBox>(QMessageBox::Question, QApplication::applicationName(), qs(text),
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogParent())
               : std::make_unique<QMessageBox>(QMessageBox::NoIcon, QApplication::applicationName(), qs(text),
                                               QMessageBox::Ok, dialogParent());
  // The text is shown as it is: names the user typed may hold "<" or "&".
  box->setTextFormat(Qt::PlainText);
  if (question) {
    box->setDefaultButton(onReturn == lq::Host::Answer::Yes  ? QMessageBox::Yes
                          : onReturn == lq::Host::Answer::No ? QMessageBox::No
                                                             : QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
  }
  return box;
}

void msgBox(const std::string& text) {
  if (nobodyThere("MsgBox", text)) return;
  if (test::active()) return test::takeMessageBox(text);
  detail::newMessageBox(text, false)->exec();
}

lq::Host::Answer askYesNoCancel(const std::string& text, lq::Host::Answer onReturn) {
  if (nobodyThere("Question", text)) return lq::Host::Answer::Cancel;
  if (test::active()) return test::takeQuestion(text, onReturn);
  switch (detail::newMessageBox(text, true, onReturn)->exec()) {
    case QMessageBox::Yes: return lq::Host::Answer::Yes;
    case QMessageBox::No: return lq::Host::Answer::No;
    default: return lq::Host::Answer::Cancel;
  }
}

std::unique_ptr<QFileDialog> detail::newOpenChooser(const std::string& title, const lq::FileType& type,
                                                    const std::string& prompt) {
  auto dlg = newChooser(title, type, prompt);
  dlg->setAcceptMode(QFileDialog::AcceptOpen);
  dlg->setFileMode(QFileDialog::ExistingFile);
  return dlg;
}

std::unique_ptr<QFileDialog> detail::newSaveChooser(const std::string& title, const std::string& prompt,
                                                    const std::string& suggestedName, const lq::FileType& type) {
  auto dlg = newChooser(title, type, prompt);
  dlg->setAcceptMode(QFileDialog::AcceptSave);
  dlg->setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension gets one, so the file shows in the program's open choosers.
  const std::string suffix = chooserDefaultSuffix(type);
  if (!suffix.empty()) dlg->setDefaultSuffix(qs(suffix));
  dlg->selectFile(qs(suggestedName));
  return dlg;
}

std::optional<std::string> chooseOpenFile(const std::string& title, const lq::FileType& type,
                                          const std::string& prompt) {
  if (nobodyThere("OpenChooser", title)) return std::nullopt;
  if (test::active()) return test::takeOpenChooser(title);
  return runChooser(*detail::newOpenChooser(title, type, prompt));
}

std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& prompt,
                                          const std::string& suggestedName, const lq::FileType& type) {
  if (nobodyThere("SaveChooser", title)) return std::nullopt;
  if (test::active()) return test::takeSaveChooser(title, suggestedName);
  return runChooser(*detail::newSaveChooser(title, prompt, suggestedName, type));
}

bool chooseColor(std::uint32_t& color, const std::string& prompt) {
  if (nobodyThere("Color", prompt)) return false;
  if (test::active()) {
    auto a = test::takeColor(color);
    if (a) color = *a & 0xFFFFFFu;
    return a.has_value();
  }
  QColor c = QColorDialog::getColor(QColor::fromRgb(color & 0xFFFFFFu), dialogParent(), qs(prompt));
  if (!c.isValid()) return false;
  color = static_cast<std::uint32_t>(c.rgb()) & 0xFFFFFFu;
  return true;
}

std::string beepSoundFile() { return lq::childPath(lq::resourcesFolder(), "SystemBeep.wav"); }

void beep() {
  if (test::active()) return test::countBeep();
  // The window system's bell is silent on most desktops; the program's own short tone is heard
  // wherever there is a sound device, and the bell stands in where there is none.
  static Sound tone = [] {
    Sound s = Sound::fromFile(beepSoundFile());
    s.setVolume(100);
    return s;
  }();
  if (!tone.play()) QApplication::beep();
}

void detail::setNobodyToAnswer(bool nobody) { nobodyToAnswer = nobody; }

void detail::setDialogOwnerFinder(QWidget* (*finder)()) { ownerFinder = finder; }

}  // namespace pf
