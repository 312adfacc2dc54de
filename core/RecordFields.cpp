/*
 * Copies a whole record to and from a string of bytes, after refusing any byte order but
 * little-endian.
 */
#include "core/RecordFields.h"

#include <stdexcept>

namespace lq {
namespace {
void requireLittleEndian(bool littleEndian) {
  if (!littleEndian) throw std::invalid_argument("record images are little-endian only");
}
}  // namespace

std::string recordImage(const std::uint8_t* record, std::size_t size, bool littleEndian) {
  requireLittleEndian(littleEndian);
  return std::string(reinterpret_cast<const char*>(record), size);
}

void setRecordImage(std::uint8_t* record, std::size_t size, bool littleEndian, std::string_view image) {
  // This check comes before the copy, so a refused image leaves the record untouched.
  requireLittleEndian(littleEndian);
  setFixedText(record, size, image);
}

}  // namespace lq
