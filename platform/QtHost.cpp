/*
 * Passes the core's requests for dialogs, files, sound, time, number separators and quitting on to
 * the platform layer. The class keeps no state of its own, so the one object that qtHost returns
 * serves every caller.
 */
#include "platform/QtHost.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/NumberLocale.h"
#include "platform/System.h"

namespace pf::detail {

namespace {

class QtHost final : public lq::Host {
 public:
  // The pf:: is needed: inside the class a plain beep() would find this method and call itself
  // without end.
  void beep() override { pf::beep(); }
  void messageBox(const std::string& text) override { msgBox(text); }
  Answer yesNoCancel(const std::string& text, Answer onReturn) override { return askYesNoCancel(text, onReturn); }
  std::optional<std::string> chooseOpenFile(const std::string& title, const lq::FileType& type) override {
    return pf::chooseOpenFile(title, type);
  }
  std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& prompt,
                                            const std::string& suggestedName, const lq::FileType& type) override {
    return pf::chooseSaveFile(title, prompt, suggestedName, type);
  }
  void playSound(const std::string& name, int volume) override { pf::playSound(name, volume); }
  lq::DateTime now() override { return pf::now(); }
  lq::NumberSeparators numberSeparators() override { return pf::numberSeparators(); }
  void quit() override {
    // With no current application there is nothing to quit, and the request is dropped.
    if (Application* app = Application::current()) app->quit();
  }
};

}  // namespace

lq::Host& qtHost() {
  static QtHost host;
  return host;
}

}  // namespace pf::detail
