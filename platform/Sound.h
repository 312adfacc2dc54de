#pragma once
// A sound loaded from a WAV file and played at a volume from 0 to 100. Playing never blocks and
// stays silent when there is no audio device or the file was missing. Under test every play is
// logged with the sound's name and volume instead of being heard.
#include <memory>
#include <string>

namespace pf {

class Sound {
 public:
  Sound();  // null: plays nothing
  ~Sound();
  Sound(Sound&&) noexcept;
  Sound& operator=(Sound&&) noexcept;

  // The sound's name is the file name without folder and extension ("ScoreClick").
  static Sound fromFile(const std::string& path);

  bool isNull() const;
  std::string name() const;
  int volume() const;
  void setVolume(int volume);  // clamped to 0..100
  // Starts playing; false when nothing can be heard (a null sound, or no audio device).
  bool play();

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

}  // namespace pf
