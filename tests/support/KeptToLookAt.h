#pragma once
// Files a test made that a person may want to see (printed PDFs, pictures): with LQ_SCREENSHOT_DIR
// set, a copy goes there under the name given; otherwise nothing happens.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace lqtest {

inline void keepToLookAt(const std::string& path, const std::string& name) {
  const char* dir = std::getenv("LQ_SCREENSHOT_DIR");
  if (!dir) return;
  std::error_code ec;
  std::filesystem::copy_file(path, std::string(dir) + "/" + name, std::filesystem::copy_options::overwrite_existing,
                             ec);
}

}  // namespace lqtest
