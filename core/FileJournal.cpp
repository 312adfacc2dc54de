#include "core/FileJournal.h"

#include <algorithm>

#include "core/FileUtil.h"

namespace lq {
namespace {

// The first format kept the old image alone; the second adds what the new image is.
constexpr std::string_view kFirstMark = "LQJRNL01";
constexpr std::string_view kMark = "LQJRNL02";
constexpr std::size_t kMarkSize = 8;
constexpr std::size_t kChecksumSize = 8;
constexpr std::string_view kLiveEnding = ".journal";
constexpr std::size_t kHashDigits = 16;

std::uint64_t u64At(const char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return v;
}

// A 64-bit hash taken eight bytes at a time (a journal holds a whole document, and is checked at
// every open): enough to tell a journal cut short or torn by a crash from a whole one, and a block
// of a file from the block of an image. Each step is one-to-one in the hash so far, so two blocks
// that differ in one eight-byte word never share a digest.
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
    if (left() < 8) return false;
    v = u64At(bytes_.data() + at_);
    at_ += 8;
    return true;
  }
  bool field(std::string& out, std::size_t longest = SIZE_MAX) {
    std::uint64_t n = 0;
    if (!u64(n) || n > left() || n > longest) return false;
    out.assign(bytes_.substr(at_, static_cast<std::size_t>(n)));
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::string hex(std::uint64_t v) {
  static const char digits[] = "0123456789abcdef";
  std::string s(kHashDigits, '0');
  for (int i = static_cast<int>(kHashDigits) - 1; i >= 0; --i, v >>= 4)
    s[static_cast<std::size_t>(i)] = digits[v & 0xF];
  return s;
}

// Where the piece that starts at `at` ends: at the next multiple of the block size, or at the end
// of either image when that comes first. Both images and every file of their mix are cut so.
std::uint64_t pieceEnd(std::uint64_t at, std::uint64_t blockSize, std::uint64_t oneEnd, std::uint64_t otherEnd) {
  std::uint64_t end = (at / blockSize + 1) * blockSize;
  if (oneEnd > at) end = std::min(end, oneEnd);
  if (otherEnd > at) end = std::min(end, otherEnd);
  return end;
}

// How many pieces an image of this size has, cut at the block size and at oldSize.
std::uint64_t piecesOf(std::uint64_t size, std::uint64_t blockSize, std::uint64_t oldSize) {
  const std::uint64_t blocks = size / blockSize + (size % blockSize != 0);
  return blocks + (oldSize > 0 && oldSize < size && oldSize % blockSize != 0);
}

// A block size a journal may name: a power of two from a disk sector to a megabyte.
bool isBlockSize(std::uint64_t b) { return b >= 512 && b <= (1u << 20) && (b & (b - 1)) == 0; }

// The head both formats begin with: the mark, the path and the identity.
std::string headStart(std::string_view mark, const std::string& path, FileIdentity identity) {
  std::string out(mark);
  putU64(out, path.size());
  out += path;
  putU64(out, identity.device);
  putU64(out, identity.inode);
  return out;
}

bool readHeadStart(Reader& r, std::string& path, FileIdentity& identity, std::size_t longestPath = SIZE_MAX) {
  return r.field(path, longestPath) && r.u64(identity.device) && r.u64(identity.inode) && !path.empty();
}

// The new image's part of a journal; its pieces are checked against the old image's size later.
bool readNewImage(Reader& r, ImageDigest& digest) {
  std::uint64_t n = 0;
  if (!r.u64(digest.size) || !r.u64(digest.blockSize) || !isBlockSize(digest.blockSize) || !r.u64(n) ||
      n > r.left() / 8)
    return false;
  digest.pieces.resize(static_cast<std::size_t>(n));
  for (std::uint64_t& d : digest.pieces) r.u64(d);
  return true;
}

}  // namespace

ImageDigest imageDigest(std::string_view image, std::uint64_t oldSize) {
  ImageDigest d;
  d.size = image.size();
  for (std::uint64_t at = 0, end = 0; at < d.size; at = end) {
    end = pieceEnd(at, d.blockSize, oldSize, d.size);
    d.pieces.push_back(checksum(image.substr(at, end - at)));
  }
  return d;
}

bool mayHoldJournalImages(const Journal& journal, std::uint64_t fileSize) {
  const std::uint64_t oldSize = journal.oldImage.size();
  if (fileSize == oldSize) return true;
  if (!journal.newImage) return false;
  // Written over from the start and cut to its length at the end, or put back so: the file is never
  // shorter than the shorter image or longer than the longer one.
  const std::uint64_t newSize = journal.newImage->size;
  return fileSize >= std::min(oldSize, newSize) && fileSize <= std::max(oldSize, newSize);
}

JournalContent journalContentOf(const Journal& journal, std::string_view file) {
  if (file == journal.oldImage) return JournalContent::OldImage;
  if (!journal.newImage) return JournalContent::Unknown;
  if (!mayHoldJournalImages(journal, file.size())) return JournalContent::Changed;
  const ImageDigest& next = *journal.newImage;
  const std::string_view old = journal.oldImage;
  bool wholeNew = file.size() == next.size;
  std::size_t k = 0;
  for (std::uint64_t at = 0, end = 0; at < file.size(); at = end, ++k) {
    end = pieceEnd(at, next.blockSize, old.size(), next.size);
    // A piece the file holds only part of (it ends inside) is neither image's.
    const std::string_view piece = file.substr(at, end - at);
    const bool whole = piece.size() == end - at;
    const bool isNew = whole && end <= next.size && k < next.pieces.size() && checksum(piece) == next.pieces[k];
    wholeNew = wholeNew && isNew;
    if (!isNew && !(whole && end <= old.size() && piece == old.substr(at, end - at))) return JournalContent::Changed;
  }
  return wholeNew ? JournalContent::NewImage : JournalContent::Interrupted;
}

std::string journalFolder() {
  const std::string base = xdgBaseFolder("XDG_STATE_HOME", ".local/state");
  return base.empty() ? base : childPath(base, "leafquillpro");
}

std::string journalPathFor(const std::string& path) {
  const std::string file = canonicalPath(path);
  // The name a file may have is as long as a name can be; the hash and the date of a journal kept
  // aside still have to fit beside it.
  return childPath(journalFolder(),
                   fileName(file).substr(0, 200) + "." + hex(checksum(file)) + std::string(kLiveEnding));
}

bool isLiveJournalName(std::string_view name) {
  constexpr std::size_t tail = 1 + kHashDigits + kLiveEnding.size();
  if (name.size() <= tail || !name.ends_with(kLiveEnding) || name[name.size() - tail] != '.') return false;
  const std::string_view hash = name.substr(name.size() - tail + 1, kHashDigits);
  return hash.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string keptJournalPath(const std::string& journal, const std::string& when, int count) {
  std::string stem = journal;
  if (stem.ends_with(kLiveEnding)) stem.resize(stem.size() - kLiveEnding.size());
  return stem + "." + when + (count > 1 ? "-" + std::to_string(count) : "") + ".kept";
}

std::string journalHead(const std::string& path, FileIdentity identity, const ImageDigest& newImage,
                        std::uint64_t oldSize) {
  std::string out = headStart(kMark, path, identity);
  putU64(out, newImage.size);
  putU64(out, newImage.blockSize);
  putU64(out, newImage.pieces.size());
  for (std::uint64_t d : newImage.pieces) putU64(out, d);
  putU64(out, oldSize);
  return out;
}

void sealJournal(std::string& bytes) { putU64(bytes, checksum(bytes)); }

std::string journalBytes(const Journal& journal) {
  std::string out;
  if (journal.newImage) {
    out = journalHead(journal.path, journal.identity, *journal.newImage, journal.oldImage.size());
  } else {
    out = headStart(kFirstMark, journal.path, journal.identity);
    putU64(out, journal.oldImage.size());
  }
  out.reserve(out.size() + journal.oldImage.size() + kChecksumSize);
  out += journal.oldImage;
  sealJournal(out);
  return out;
}

std::optional<Journal> parseJournal(std::string_view bytes) {
  if (bytes.size() < kMarkSize + kChecksumSize) return std::nullopt;
  const std::string_view mark = bytes.substr(0, kMarkSize);
  if (mark != kMark && mark != kFirstMark) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
  if (u64At(bytes.data() + body.size()) != checksum(body)) return std::nullopt;
  Journal j;
  Reader r(body.substr(kMarkSize));
  if (!readHeadStart(r, j.path, j.identity)) return std::nullopt;
  if (mark == kMark && !readNewImage(r, j.newImage.emplace())) return std::nullopt;
  if (!r.field(j.oldImage) || r.left() != 0) return std::nullopt;
  if (j.newImage && j.newImage->pieces.size() != piecesOf(j.newImage->size, j.newImage->blockSize, j.oldImage.size()))
    return std::nullopt;
  return j;
}

std::optional<JournalHead> parseJournalHead(std::string_view start) {
  const std::string_view mark = start.substr(0, kMarkSize);
  if (mark != kMark && mark != kFirstMark) return std::nullopt;
  JournalHead h;
  Reader r(start.substr(kMarkSize));
  if (!readHeadStart(r, h.path, h.identity, kLongestJournalHead - 8 - 8 - 16)) return std::nullopt;
  return h;
}

}  // namespace lq
