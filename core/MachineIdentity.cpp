#include "core/MachineIdentity.h"

#include <unistd.h>
#include <xxhash.h>

#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/FileReading.h"

namespace lq {
namespace {

// What the file under root holds, trimmed of its line end; nothing where it cannot be read. Read to its
// end, not by its size: the kernel's files say they hold nothing. No id is near this long.
std::optional<std::string> idText(const std::string& root, const char* file) {
  std::string path = root;
  while (!path.empty() && path.back() == '/') path.pop_back();
  std::optional<std::string> text = readFilePrefix(path + file, 128);
  if (!text) return std::nullopt;
  while (!text->empty() && std::isspace(static_cast<unsigned char>(text->back()))) text->pop_back();
  return text;
}

// A machine id is 32 hexadecimal digits; a boot id is a UUID, 36 characters of them and dashes.
bool ofForm(std::string_view text, std::size_t length, bool dashes) {
  if (text.size() != length) return false;
  for (const char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c)) && !(dashes && c == '-')) return false;
  return true;
}

std::string digestOf(std::string_view text) {
  char digits[24];
  return std::string(digits,
                     std::to_chars(digits, digits + sizeof digits, XXH3_64bits(text.data(), text.size()), 16).ptr);
}

// What a digest compares with, by its source: a machine id (from either file, or from a record of an
// earlier version, which named none), or a boot id; nothing for a source this version does not know.
enum class IdKind { Unknown, MachineId, BootId };
IdKind kindOf(const std::string& source) {
  if (source.empty() || source == kMachineIdFile || source == kDbusMachineIdFile) return IdKind::MachineId;
  return source == kBootIdFile ? IdKind::BootId : IdKind::Unknown;
}

}  // namespace

MachineIdentity readMachineIdentity(const std::string& root, const std::string& hostName) {
  for (const char* file : {kMachineIdFile, kDbusMachineIdFile})
    if (const std::optional<std::string> id = idText(root, file); id && ofForm(*id, 32, false))
      return {digestOf(*id), file};
  // A boot id alone is shared by every container of one running machine: the host name tells them apart.
  if (const std::optional<std::string> boot = idText(root, kBootIdFile); boot && ofForm(*boot, 36, true))
    return {digestOf(*boot + "\n" + hostName), kBootIdFile};
  return {};
}

const std::string& thisMachineName() {
  static const std::string name = [] {
    char text[256] = {};
    return ::gethostname(text, sizeof text - 1) == 0 ? std::string(text) : std::string();
  }();
  return name;
}

const MachineIdentity& thisMachineIdentity() {
  static const MachineIdentity identity = readMachineIdentity("/", thisMachineName());
  return identity;
}

bool knownToBeThisMachine(const MachineIdentity& recorded, const MachineIdentity& here) {
  if (recorded.digest.empty() || here.digest.empty()) return false;
  const IdKind kind = kindOf(recorded.source);
  return kind != IdKind::Unknown && kind == kindOf(here.source) && recorded.digest == here.digest;
}

}  // namespace lq
