/*
 * Holds the one pointer through which host() hands out the user interface. It starts at a
 * do-nothing host in static storage, and setHost with null goes back to that one. An installed
 * host is only borrowed, so it must stay alive until another replaces it.
 */
#include "core/Host.h"

#include <ctime>

namespace lq {
namespace {

class SilentHost final : public Host {
 public:
  void beep() override {}
  void messageBox(const std::string&) override {}
  Answer yesNoCancel(const std::string&, Answer) override { return Answer::Cancel; }
  std::optional<std::string> chooseOpenFile(const std::string&, const FileType&) override { return std::nullopt; }
  std::optional<std::string> chooseSaveFile(const std::string&, const std::string&, const std::string&,
                                            const FileType&) override {
    return std::nullopt;
  }
  void playSound(const std::string&, int) override {}
  DateTime now() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, DateTime from 0 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
  void quit() override {}
};

SilentHost silentHost;
Host* current = &silentHost;

}  // namespace

Host& host() { return *current; }
void setHost(Host* h) { current = h ? h : &silentHost; }

}  // namespace lq
