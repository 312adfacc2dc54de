#pragma once
// A C library locale whose decimal point is ",", as on many desktops. Built once per process into a
// private folder (no system locale needs to be installed), removed when the process ends, and
// switched on for LC_NUMERIC while an instance lives.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testlocale {

inline const char* kCommaLocale = "de_DE.UTF-8";

// Whether the locale could be built; sets LOCPATH to its folder.
inline bool buildCommaLocale() {
  static const bool built = [] {
    char tmpl[] = "/tmp/lqlocale-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (!dir) return false;
    static const std::string folder = dir;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + folder + "/" + kCommaLocale + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(folder + "/" + kCommaLocale + "/LC_NUMERIC"))
      return false;
    ::setenv("LOCPATH", folder.c_str(), 1);
    return true;
  }();
  return built;
}

class CommaDecimalPoint {
 public:
  CommaDecimalPoint() {
    active_ = buildCommaLocale() && std::setlocale(LC_NUMERIC, kCommaLocale) != nullptr &&
              std::localeconv()->decimal_point == std::string(",");
  }
  ~CommaDecimalPoint() { std::setlocale(LC_NUMERIC, "C"); }
  CommaDecimalPoint(const CommaDecimalPoint&) = delete;
  CommaDecimalPoint& operator=(const CommaDecimalPoint&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace testlocale
