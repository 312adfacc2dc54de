#include "ui/ResourceItems.h"

#include "core/FileReading.h"
#include "core/LQM.h"
#include "core/MacRoman.h"
#include "core/UserFolders.h"

namespace {

// Raised to make every item load afresh on its next use.
int generation = 0;

// Large enough for any help topic or form description we ship; a larger file is not ours.
constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;

// "checkpic@2x.jpg" beside "checkpic.jpg": the same picture drawn at twice its size.
std::string doubleSizeName(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file + "@2x" : file.substr(0, dot) + "@2x" + file.substr(dot);
}

pf::Picture loadPicture(pf::Picture& slot, const char* file) {
  if (slot.isNull()) {
    slot = pf::Picture::fromFile(lq::childPath(lq::resourcesFolder(), file));
    if (!slot.isNull()) slot.setDoubleSizeFile(lq::childPath(lq::resourcesFolder(), doubleSizeName(file)));
  }
  return slot;
}

pf::Sound& loadSound(pf::Sound& slot, bool& loaded, const char* name) {
  if (!loaded) {
    loaded = true;
    slot = pf::Sound::fromFile(lq::childPath(lq::resourcesFolder(), std::string(name) + ".wav"));
  }
  return slot;
}

const std::string& loadText(std::string& slot, bool& loaded, const char* name) {
  if (!loaded) {
    loaded = true;
    auto text = lq::readWholeFile(lq::childPath(lq::resourcesFolder(), std::string(name) + ".txt"), kMaxTextBytes);
    if (text) slot = lq::utf8FromExternalText(*text);
  }
  return slot;
}

}  // namespace

// Each item keeps the generation it was loaded in; an older one is dropped and loaded again.
template <class T>
void dropIfOld(T& slot, bool& loaded, int& born) {
  if (born == generation) return;
  born = generation;
  slot = T();
  loaded = false;
}

#define LQ_DEFINE_PICTURE(name, file) \
  pf::Picture name() {                \
    static pf::Picture slot;          \
    static bool loaded = false;       \
    static int born = generation;     \
    dropIfOld(slot, loaded, born);    \
    return loadPicture(slot, file);   \
  }
#define LQ_DEFINE_SOUND(name)              \
  pf::Sound& name() {                      \
    static pf::Sound slot;                 \
    static bool loaded = false;            \
    static int born = generation;          \
    dropIfOld(slot, loaded, born);         \
    return loadSound(slot, loaded, #name); \
  }
#define LQ_DEFINE_TEXT(name)              \
  const std::string& name() {             \
    static std::string slot;              \
    static bool loaded = false;           \
    static int born = generation;         \
    dropIfOld(slot, loaded, born);        \
    return loadText(slot, loaded, #name); \
  }
LQ_PICTURE_ITEMS(LQ_DEFINE_PICTURE)
LQ_SOUND_ITEMS(LQ_DEFINE_SOUND)
LQ_TEXT_ITEMS(LQ_DEFINE_TEXT)

namespace LQM {

void forgetresourceitems() { ++generation; }

void playsound(pf::Sound& sound, int volume) {
  if (ps.SoundEffects() == 0) return;
  sound.setVolume(volume);
  sound.play();
}

void playsoundnamed(const std::string& name, int volume) {
#define LQ_PLAY_IF_NAMED(item) \
  if (name == #item) return playsound(item(), volume);
  LQ_SOUND_ITEMS(LQ_PLAY_IF_NAMED)
#undef LQ_PLAY_IF_NAMED
}

}  // namespace LQM
