#pragma once
// What the document core asks of the user interface: beeps, messages, questions, choosers,
// sounds, the clock and quitting. The windowing layer installs the real host at start-up;
// core tests install a scripted one. The core never includes a windowing header.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Money.h"

namespace lq {

// A file type: display name, ";"-separated extensions and four-character Mac codes.
struct FileType {
  std::string name;
  std::string extensions;  // "LQ8" or "txt;text"
  std::string macType;
  std::string macCreator;
  // The extension a save chooser gives a name typed without one; empty: the first of extensions.
  std::string defaultExtension;
};

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Host {
 public:
  enum class Answer { Yes, No, Cancel };
  virtual ~Host() = default;
  virtual void beep() = 0;
  virtual void messageBox(const std::string& text) = 0;
  // The question with Yes, No and Cancel; onReturn is its default button, the answer Return gives.
  virtual Answer yesNoCancel(const std::string& text, Answer onReturn) = 0;
  // Paths of the chosen file, or nothing when the user cancels.
  virtual std::optional<std::string> chooseOpenFile(const std::string& title, const FileType& type) = 0;
  virtual std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& prompt,
                                                    const std::string& suggestedName, const FileType& type) = 0;
  virtual void playSound(const std::string& name, int volume) = 0;
  virtual DateTime now() = 0;
  // The separators and currency of the user's locale, in which the figures typed into fields are read
  // and written; the program's own form unless the host says otherwise.
  virtual NumberSeparators numberSeparators() { return kProgramSeparators; }
  // Ends the program after the current handler returns.
  virtual void quit() = 0;
};

// The installed host; a silent one (no beeps, cancels every chooser, answers Cancel) until one is set.
Host& host();
void setHost(Host* h);

}  // namespace lq
