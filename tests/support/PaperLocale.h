#pragma once
// A user's locale for the page setups of one test: the locale variables set as given (LC_ALL, then
// LC_PAPER, then LANG decide the paper; nullptr unsets one), read from the environment as a run of
// the program reads them, and put back as they were when the test ends.
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/TestMode.h"

namespace lqtest {

class PaperLocale {
 public:
  PaperLocale(const char* lcall, const char* lcpaper, const char* lang) : injected_(pf::test::paperLocale()) {
    set("LC_ALL", lcall, saved_[0]);
    set("LC_PAPER", lcpaper, saved_[1]);
    set("LANG", lang, saved_[2]);
    pf::test::setPaperLocale(std::nullopt);
  }
  ~PaperLocale() {
    const char* names[] = {"LC_ALL", "LC_PAPER", "LANG"};
    for (int i = 0; i < 3; ++i)
      if (saved_[i])
        ::setenv(names[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(names[i]);
    pf::test::setPaperLocale(injected_);
  }
  PaperLocale(const PaperLocale&) = delete;
  PaperLocale& operator=(const PaperLocale&) = delete;

 private:
  static void set(const char* name, const char* value, std::optional<std::string>& saved) {
    if (const char* old = std::getenv(name)) saved = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  std::optional<std::string> injected_;
  std::optional<std::string> saved_[3];
};

}  // namespace lqtest
