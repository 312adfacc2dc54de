#include "platform/Sound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

#include "platform/TestMode.h"

namespace pf {

struct Sound::Data {
  QString path;
  std::string name;
  int volume = 100;
  std::unique_ptr<QSoundEffect> effect;  // made on first play
};

Sound::Sound() = default;
Sound::~Sound() = default;
Sound::Sound(Sound&&) noexcept = default;
Sound& Sound::operator=(Sound&&) noexcept = default;

Sound Sound::fromFile(const std::string& path) {
  Sound s;
  const QFileInfo info(QString::fromStdString(path));
  if (path.empty() || !info.isFile() || !info.isReadable()) return s;
  s.d_ = std::make_unique<Data>();
  s.d_->path = info.absoluteFilePath();
  s.d_->name = info.completeBaseName().toStdString();
  return s;
}

bool Sound::isNull() const { return !d_; }
std::string Sound::name() const { return d_ ? d_->name : std::string(); }
int Sound::volume() const { return d_ ? d_->volume : 0; }

void Sound::setVolume(int volume) {
  if (d_) d_->volume = std::clamp(volume, 0, 100);
}

bool Sound::play() {
  if (!d_) return false;
  if (test::active()) {
    test::log("Sound: " + d_->name + " " + std::to_string(d_->volume));
    return true;
  }
  // No output device: stay silent rather than wait on one.
  if (QMediaDevices::audioOutputs().isEmpty()) return false;
  if (!d_->effect) {
    d_->effect = std::make_unique<QSoundEffect>();
    d_->effect->setSource(QUrl::fromLocalFile(d_->path));
  }
  d_->effect->setVolume(d_->volume / 100.0);  // linear
  d_->effect->play();  // asynchronous
  return true;
}

}  // namespace pf
