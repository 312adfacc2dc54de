#include "core/FileJournal.h"

#include "core/FileUtil.h"

namespace lq {
namespace {

constexpr std::string_view kMark = "LQJRNL01";
constexpr std::size_t kChecksumSize = 8;

std::uint64_t u64At(const char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return v;
}

// A 64-bit hash taken eight bytes at a time (a journal holds a whole document, and is checked at
// every open): enough to tell a journal cut short or torn by a crash from a whole one.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull ^ bytes.size();
  auto mix = [&h](std::uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 32;
  };
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) mix(u64At(bytes.data() + i));
  std::uint64_t tail = 0;
  for (std::size_t k = 0; i + k < bytes.size(); ++k)
    tail |= std::uint64_t{static_cast<unsigned char>(bytes[i + k])} << (8 * k);
  mix(tail);
  return h;
}

void putU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian numbers and length-prefixed fields from bytes, refusing to run past them.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool u64(std::uint64_t& v) {
    if (bytes_.size() - at_ < 8) return false;
    v = u64At(bytes_.data() + at_);
    at_ += 8;
    return true;
  }
  bool field(std::string& out) {
    std::uint64_t n = 0;
    if (!u64(n) || n > bytes_.size() - at_) return false;
    out.assign(bytes_.substr(at_, static_cast<std::size_t>(n)));
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  std::size_t at() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::string hex(std::uint64_t v) {
  static const char digits[] = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = digits[v & 0xF];
  return s;
}

}  // namespace

std::string journalFolder() { return childPath(xdgBaseFolder("XDG_STATE_HOME", ".local/state"), "leafquillpro"); }

std::string journalPathFor(const std::string& path) {
  // The name a file may have is as long as a name can be; the hash still has to fit beside it.
  return childPath(journalFolder(), fileName(path).substr(0, 200) + "." + hex(checksum(path)) + ".journal");
}

std::string journalHead(const std::string& path, FileIdentity identity, std::uint64_t imageSize) {
  std::string out(kMark);
  putU64(out, path.size());
  out += path;
  putU64(out, identity.device);
  putU64(out, identity.inode);
  putU64(out, imageSize);
  return out;
}

void sealJournal(std::string& bytes) { putU64(bytes, checksum(bytes)); }

std::string journalBytes(const Journal& journal) {
  std::string out = journalHead(journal.path, journal.identity, journal.oldImage.size());
  out.reserve(out.size() + journal.oldImage.size() + kChecksumSize);
  out += journal.oldImage;
  sealJournal(out);
  return out;
}

std::optional<Journal> parseJournal(std::string_view bytes) {
  if (bytes.size() < kMark.size() + kChecksumSize || bytes.substr(0, kMark.size()) != kMark) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
  std::uint64_t stored = 0;
  Reader tail(bytes.substr(body.size()));
  if (!tail.u64(stored) || stored != checksum(body)) return std::nullopt;
  Journal j;
  Reader r(body.substr(kMark.size()));
  if (!r.field(j.path) || !r.u64(j.identity.device) || !r.u64(j.identity.inode) || !r.field(j.oldImage))
    return std::nullopt;
  if (r.at() != body.size() - kMark.size() || j.path.empty()) return std::nullopt;
  return j;
}

}  // namespace lq
