/*
 * Writes and reads the text of a lock record: a fixed first line, then one key=value line for each
 * thing known. The head and the tail are built apart and joined by lockRecordText. readLockRecord
 * goes through the lines in whatever order they come, skips keys it does not know, and leaves a
 * field at its default where the value fails its check. The machine's name and the digest of its
 * id are found once and then kept.
 */
#include "core/LockRecord.h"

#include <unistd.h>
#include <xxhash.h>

#include <charconv>
#include <climits>
#include <cstdio>

#include "core/FileReading.h"

namespace lq {
namespace {

// The first line of every record of the program.
constexpr std::string_view kHolderMark = "LeafQuill Pro\n";
// No value of a record is longer: a host name or an account name is far shorter.
constexpr std::size_t kLongestValue = 255;

// Bytes from 0x80 up pass, so a name in UTF-8 is kept. The cast matters where char is signed:
// without it those bytes would be negative and count as control characters.
bool plainText(std::string_view value) {
  if (value.size() > kLongestValue) return false;
  for (const char c : value)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

template <typename T>
std::optional<T> number(std::string_view value, int base = 10) {
  T n{};
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n, base);
  // The whole value must be the number: "12x", an empty value and one too large for T all give
  // nothing.
  if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return n;
}

template <typename T>
void appendNumber(std::string& text, T n, int base) {
  // 64 bits take at most 20 characters in base 10, sign included, so to_chars cannot run out of
  // room.
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, n, base).ptr);
}

std::string hex(std::uint64_t n) {
  std::string text;
  appendNumber(text, n, 16);
  return text;
}

}  // namespace

// mayBeStale, lockFile and removableBy are left out: the record's text does not carry them, so a
// record read back could not match on them.
bool LockRecord::operator==(const LockRecord& other) const {
  const LockHolder &a = holder, &b = other.holder;
  return a.account == b.account && a.machine == b.machine && a.process == b.process && a.since == b.since &&
         machineId == other.machineId && file == other.file;
}

std::string lockRecordHead(const LockRecord& record) {
  std::string text(kHolderMark);
  text.append("account=").append(record.holder.account).append("\nmachine=").append(record.holder.machine);
  text.append("\nprocess=");
  appendNumber(text, record.holder.process, 10);
  text.append("\n");
  if (!record.machineId.empty()) text.append("machineid=").append(record.machineId).append("\n");
  return text;
}

void appendLockRecordTail(std::string& text, const LockRecord& record) {
  text.append("since=");
  appendNumber(text, static_cast<long long>(record.holder.since), 10);
  text.append("\n");
  // Device 0x801 and inode 0x4d2 are written "file=801-4d2", in hexadecimal without a prefix, as
  // readLockRecord expects.
  if (record.file) {
    text.append("file=");
    appendNumber(text, record.file->device, 16);
    text.append("-");
    appendNumber(text, record.file->inode, 16);
    text.append("\n");
  }
}

std::string lockRecordText(const LockRecord& record) {
  std::string text = lockRecordHead(record);
  appendLockRecordTail(text, record);
  return text;
}

std::optional<LockRecord> readLockRecord(std::string_view text) {
  // Past this test a record is returned even if no line after the mark can be used; its process is
  // then 0, which runningCopy takes as not running.
  if (!text.starts_with(kHolderMark)) return std::nullopt;
  text.remove_prefix(kHolderMark.size());
  LockRecord record;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A line not ended yet is being written: what it says is not known.
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // The first '=' splits the line, so a value may hold others. Where a key comes twice, the last
    // value that passes its check stands.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (!plainText(value)) continue;
    if (key == "account") record.holder.account = value;
    if (key == "machine") record.holder.machine = value;
    if (key == "machineid") record.machineId = value;
    if (key == "process")
      if (const auto n = number<long long>(value); n && *n > 0 && *n <= INT_MAX) record.holder.process = *n;
    if (key == "since")
      if (const auto n = number<long long>(value); n && *n > 0) record.holder.since = static_cast<std::time_t>(*n);
    if (key == "file") {
      const std::size_t dash = value.find('-');
      // Without a dash the whole value is tried as the device, but inode is then nothing and file
      // stays unset: half an identity is not kept.
      const auto device = number<std::uint64_t>(value.substr(0, dash), 16);
      const auto inode =
          dash == std::string_view::npos ? std::nullopt : number<std::uint64_t>(value.substr(dash + 1), 16);
      if (device && inode) record.file = FileIdentity{*device, *inode};
    }
  }
  return record;
}

const std::string& thisMachineName() {
  static const std::string name = [] {
    // The buffer starts as zeros and gethostname is told of one byte less, so the text ends in a
    // zero even if a long name is cut.
    char text[256] = {};
    return ::gethostname(text, sizeof text - 1) == 0 ? std::string(text) : std::string();
  }();
  return name;
}

const std::string& thisMachineId() {
  // The id itself is not told to whoever reads a shared folder's lock files: its digest tells
  // machines apart as well.
  static const std::string id = [] {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
      const std::optional<std::string> text = readWholeFile(file, 256);
      if (!text) continue;
      std::string_view t = *text;
      while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.remove_suffix(1);
      // The line end is trimmed first so that it does not change the digest. A file that is
      // missing or blank passes the turn to the next; with neither the id is empty, and
      // lockRecordHead writes no machineid line.
      if (!t.empty()) return hex(XXH3_64bits(t.data(), t.size()));
    }
    return std::string();
  }();
  return id;
}

}  // namespace lq
