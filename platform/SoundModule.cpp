// The part of the sound layer that plays: a module of its own, loaded the first time a sound is
// heard, so that the audio libraries (Qt Multimedia and the sound server's client with its
// codecs) are not loaded and linked at every start of the program.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

#include <map>
#include <memory>

// Plays the WAV file at path at volume 0 to 100 (linear), asynchronously; false when there is no
// audio output. One effect per file, made on its first play and kept for the next.
extern "C" __attribute__((visibility("default"))) bool lqPlaySound(const char* path, int volume) {
  if (QMediaDevices::audioOutputs().isEmpty()) return false;
  static std::map<QString, std::unique_ptr<QSoundEffect>> effects;
  std::unique_ptr<QSoundEffect>& effect = effects[QString::fromUtf8(path)];
  if (!effect) {
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(path)));
  }
  effect->setVolume(volume / 100.0);
  effect->play();
  return true;
}
