#pragma once
// A fixture for document tests: a scripted host, a private folder for files, and the module's
// document state set back to its start-up values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FakeHost.h"
#include "core/Bytes.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LQMDocument.h"
#include "support/ModuleState.h"
#include "support/TempFolder.h"

namespace lqtest {

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { lqtest::resetModuleState(); }
  std::string path(const std::string& name) const { return lq::childPath(dir, name); }
  static void writeFile(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string readFile(const std::string& p) { return lq::readWholeFile(p, 4000000).value_or(""); }

  FakeHost host;
  TempFolder folder;
  const std::string dir = folder.path();
};

// The int32 at an offset of a byte image.
inline std::int32_t i32At(const std::string& image, std::size_t offset) {
  return lq::getI32(reinterpret_cast<const std::uint8_t*>(image.data()) + offset);
}
inline void putI32(std::string& image, std::size_t offset, std::int32_t v) {
  lq::setI32(reinterpret_cast<std::uint8_t*>(image.data()) + offset, v);
}
inline void putText(std::string& image, std::size_t offset, const std::string& text) {
  image.replace(offset, text.size(), text);
}
// The text of a fixed-width field at an offset: its bytes up to the first zero.
inline std::string textAt(const std::string& image, std::size_t offset, std::size_t width) {
  std::string field = image.substr(offset, width);
  return field.substr(0, field.find('\0'));
}

}  // namespace lqtest
