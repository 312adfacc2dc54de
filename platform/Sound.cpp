#include "platform/Sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

#include "platform/TestMode.h"

namespace pf {

struct Sound::Data {
  QString path;
  std::string name;
  int volume = 100;
};

namespace {

using PlayFunction = bool (*)(const char* path, int volume);

// The playing module's entry, loaded on the first play: beside the program in the build, in the
// program's library folder once installed. Without it the program stays silent.
PlayFunction soundModule() {
  static const PlayFunction play = [] {
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {dir + "/lqsound", dir + "/../" LQ_LIBDIR "/leafquillpro/lqsound"}) {
      QLibrary module(candidate);
      if (auto f = reinterpret_cast<PlayFunction>(module.resolve("lqPlaySound"))) return f;
    }
    return PlayFunction(nullptr);
  }();
  return play;
}

}  // namespace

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
  // No output device or no module: stay silent rather than wait on one.
  const PlayFunction play = soundModule();
  return play && play(d_->path.toUtf8().constData(), d_->volume);
}

}  // namespace pf
