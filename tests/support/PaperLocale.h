#pragma once
// A user's locale for the page setups of one test: the locale variables set as given (LC_ALL, then
// LC_PAPER, then LANG decide the paper; nullptr unsets one), read from the environment as a run of
// the program reads them, and put back as they were when the test ends.
#include <optional>
#include <string>

#include "platform/TestMode.h"
#include "support/Environment.h"

namespace lqtest {

class PaperLocale {
 public:
  PaperLocale(const char* lcall, const char* lcpaper, const char* lang)
      : injected_(pf::test::paperLocale()),
        lcall_("LC_ALL", lcall),
        lcpaper_("LC_PAPER", lcpaper),
        lang_("LANG", lang) {
    pf::test::setPaperLocale(std::nullopt);
  }
  ~PaperLocale() { pf::test::setPaperLocale(injected_); }
  PaperLocale(const PaperLocale&) = delete;
  PaperLocale& operator=(const PaperLocale&) = delete;

 private:
  std::optional<std::string> injected_;
  ScopedVariable lcall_, lcpaper_, lang_;
};

}  // namespace lqtest
