#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStringList>

#include "core/FileUtil.h"
#include "platform/QtSupport.h"
#include "platform/Sound.h"
#include "platform/TestMode.h"
#include "platform/WindowFrame.h"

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

QWidget* dialogParent() { return detail::dialogOwner(); }

// Choosers open where the user last chose a file in this run, else in the home folder, never in
// whatever folder the program happened to be started from.
QString& chooserFolder() {
  static QString folder = QDir::homePath();
  return folder;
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

std::unique_ptr<QMessageBox> detail::newMessageBox(const std::string& text, bool question) {
  auto box =
      question ? std::make_unique<QMessageBox>(QMessageBox::Question, QApplication::applicationName(), qs(text),
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogParent())
               : std::make_unique<QMessageBox>(QMessageBox::NoIcon, QApplication::applicationName(), qs(text),
                                               QMessageBox::Ok, dialogParent());
  // The text is shown as it is: names the user typed may hold "<" or "&".
  box->setTextFormat(Qt::PlainText);
  if (question) {
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
  }
  return box;
}

void msgBox(const std::string& text) {
  if (test::active()) return test::takeMessageBox(text);
  detail::newMessageBox(text, false)->exec();
}

lq::Host::Answer askYesNoCancel(const std::string& text) {
  if (test::active()) return test::takeQuestion(text);
  switch (detail::newMessageBox(text, true)->exec()) {
    case QMessageBox::Yes: return lq::Host::Answer::Yes;
    case QMessageBox::No: return lq::Host::Answer::No;
    default: return lq::Host::Answer::Cancel;
  }
}

std::optional<std::string> chooseOpenFile(const std::string& title, const lq::FileType& type,
                                          const std::string& prompt) {
  if (test::active()) return test::takeOpenChooser(title);
  QFileDialog dlg(dialogParent(), qs(title));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilter(qs(chooserFilter(type)));
  if (!prompt.empty()) dlg.setLabelText(QFileDialog::Accept, qs(prompt));
  dlg.setDirectory(chooserFolder());
  return runChooser(dlg);
}

std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& prompt,
                                          const std::string& suggestedName, const lq::FileType& type) {
  if (test::active()) return test::takeSaveChooser(title, suggestedName);
  QFileDialog dlg(dialogParent(), qs(title));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setNameFilter(qs(chooserFilter(type)));
  if (!prompt.empty()) dlg.setLabelText(QFileDialog::FileName, qs(prompt));
  // A name typed without an extension gets one, so the file shows in the program's open choosers.
  const std::string suffix = chooserDefaultSuffix(type);
  if (!suffix.empty()) dlg.setDefaultSuffix(qs(suffix));
  dlg.setDirectory(chooserFolder());
  dlg.selectFile(qs(suggestedName));
  return runChooser(dlg);
}

bool chooseColor(std::uint32_t& color, const std::string& prompt) {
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

}  // namespace pf
