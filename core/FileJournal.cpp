#include "core/FileJournal.h"
#include "core/FileInPlace.h"
#include "core/FileReading.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>
#include <stdexcept>

#include <xxhash.h>

namespace lq {
namespace {

// Each format's mark, in the order of JournalFormat.
constexpr std::string_view kMarks[] = {"LQJRNL01", "LQJRNL02", "LQJRNL03"};
constexpr std::size_t kMarkSize = 8;
constexpr std::size_t kChecksumSize = 8;
constexpr std::string_view kLiveEnding = ".journal";
constexpr std::string_view kKeptEnding = ".kept";
constexpr std::size_t kHashDigits = 16;

std::uint64_t u64At(const char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return v;
}

// The hand-made mix the journals of the first two formats were sealed with, and the second's pieces
// digested with, kept only to read those journals as they were written: it is blind to some changes
// (the top bit of bytes 7, 11 and 15 of an aligned 16-byte span flipped together leaves it as it
// was), which is why the journals written now use XXH3.
std::uint64_t earlierMix(std::string_view bytes) {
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

// The hash of the journals written now, and of their names.
std::uint64_t xxh3(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

// The hash a journal of this format is sealed with, and its new image's pieces digested with.
std::uint64_t hashOf(JournalFormat format, std::string_view bytes) {
  return format == JournalFormat::Xxh3 ? xxh3(bytes) : earlierMix(bytes);
}

std::string_view markOf(JournalFormat format) { return kMarks[static_cast<std::size_t>(format)]; }

// The format a journal's first bytes mark it as; nothing for bytes no journal begins with.
std::optional<JournalFormat> formatMarked(std::string_view start) {
  const std::string_view mark = start.substr(0, kMarkSize);
  for (std::size_t f = 0; f < std::size(kMarks); ++f)
    if (mark == kMarks[f]) return static_cast<JournalFormat>(f);
  return std::nullopt;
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

// A journal's head, everything before its old image: the mark, the path, the identity, what the new
// image is (in every format but the first) and the old image's length.
std::string headOf(JournalFormat format, const std::string& path, FileIdentity identity, const ImageDigest* next,
                   std::uint64_t oldSize) {
  std::string out(markOf(format));
  putU64(out, path.size());
  out += path;
  putU64(out, identity.device);
  putU64(out, identity.inode);
  if (format != JournalFormat::OldImageOnly) {
    putU64(out, next->size);
    putU64(out, next->blockSize);
    putU64(out, next->pieces.size());
    for (std::uint64_t d : next->pieces) putU64(out, d);
  }
  putU64(out, oldSize);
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

// The journal of the file at a canonical path, named for it with its hash. The name a file may have
// is as long as a name can be; the hash and the date of a journal kept aside still have to fit
// beside it.
std::string journalNamed(const std::string& file, std::uint64_t hash) {
  return childPath(journalFolder(), fileName(file).substr(0, 200) + "." + hex(hash) + std::string(kLiveEnding));
}

// Whether what stat says stands at a journal's name may be taken: 0 for a regular file of this
// user's, else EINVAL for no regular file and EPERM for another user's.
int journalStandingAs(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return EINVAL;
  return st.st_uid == ::geteuid() ? 0 : EPERM;
}

// Opens and locks the journal at path into fd, when it is a regular file of this user's that no
// writer at work holds (a writer keeps its journal locked from its making until its removal): 0,
// else EWOULDBLOCK for one a writer holds, EPERM for another user's, EINVAL for no regular file, or
// the reason it cannot be opened; st says what stands there, where that could be learnt. It is
// looked at before it is opened, since another user's journal of mode 0600 gives an open nothing
// but EACCES, and a socket nothing but ENXIO; and again once open, in case the name changed hands.
int takeJournal(const std::string& journal, struct stat& st, UniqueFd& fd) {
  fd.reset();
  if (::lstat(journal.c_str(), &st) != 0) return errno;
  if (const int why = journalStandingAs(st); why != 0) return why;
  fd.reset(::open(journal.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
  if (!fd) return errno;
  int why = 0;
  if (::fstat(fd.get(), &st) != 0) {
    why = errno;
  } else if (why = journalStandingAs(st);
             why == 0 && ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    why = EWOULDBLOCK;
  }
  if (why != 0) fd.reset();
  return why;
}

// A journal of the file that may not be used, named in *result with the folder and why: trouble
// with the folder itself, or (journal given) with that journal. Refused always.
RollbackResult& refuse(RollbackResult& result, JournalTrouble trouble, int code, const std::string& folder,
                       const std::string& journal, const char* what) {
  errno = code;
  failWith(&result.failure, what);
  result.failure.journal = trouble;
  result.failure.journalFolder = folder;
  result.failure.journalFile = journal;
  result.outcome = Rollback::Refused;
  return result;
}

// The journal folder, which cannot be looked in (code says why), named in *result as refused. Where
// the way to it is shut (EACCES), the folder that shuts it is named instead: the journal folder
// itself when it can be reached, else the nearest folder above it that can; and with it who owns
// that folder, which tells another user's folder from one of the user's own without the permission.
RollbackResult& refuseUnreachable(RollbackResult& result, const std::string& folder, int code) {
  std::string at = folder;
  struct stat st {};
  bool known = ::stat(at.c_str(), &st) == 0;
  while (code == EACCES && !known && errno == EACCES && parentFolder(at) != at) {
    at = parentFolder(at);
    known = ::stat(at.c_str(), &st) == 0;
  }
  if (!known || code != EACCES) at = folder;
  const bool another = known && code == EACCES && st.st_uid != ::geteuid();
  refuse(result, another ? JournalTrouble::OwnedByAnother : JournalTrouble::CannotRead, code, at, {},
         "cannot look in the journal folder");
  if (known) result.failure.owner = st.st_uid;
  return result;
}

// Among the journals in folder, the first whose head names the file of this identity (a journal
// written under another name of it: a hard link, or a name the first format of journal was named
// by), reading no more of each than its head. Files in the folder that are no journal are passed
// over. Empty when there is none; nothing, with errno saying why, when the folder cannot be read.
std::optional<std::string> journalOfIdentity(const std::string& folder, FileIdentity identity) {
  std::vector<std::string> names;
  {
    const UniqueDir d{::opendir(folder.c_str())};
    if (!d) return std::nullopt;
    while (const dirent* entry = ::readdir(d.get()))
      if (isLiveJournalName(entry->d_name)) names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string journal = childPath(folder, name);
    const UniqueFd fd(::open(journal.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) continue;
    struct stat st {};
    std::optional<std::string> start;
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      start = readUpTo(fd.get(), kLongestJournalHead);
    const auto head = start ? parseJournalHead(*start) : std::nullopt;
    if (!head || head->identity != identity) continue;
    // The path it names is another name of this file, or gone (the file was moved); one that names
    // another file now makes the journal that file's.
    struct stat named {};
    if (head->path.front() == '/' && ::stat(head->path.c_str(), &named) == 0 && identityOf(named) != identity) continue;
    return journal;
  }
  return std::string();
}

// The local date and time, as a file name may carry it.
std::string nowForAName() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
  return text;
}

// Free names, dated now, for the journal and a copy of its file to be kept under.
std::optional<KeptPaths> freeKeptPaths(const std::string& journal, const std::string& file) {
  const std::string when = nowForAName();
  for (int count = 1; count < 100; ++count) {
    KeptPaths names = keptPaths(journal, file, when, count);
    struct stat taken {};
    if (::lstat(names.journal.c_str(), &taken) != 0 && ::lstat(names.copy.c_str(), &taken) != 0) return names;
  }
  errno = EEXIST;
  return std::nullopt;
}

// Writes image as the copy named, for the user to open; false, with *failure saying why, when it
// cannot be.
bool keepCopy(FileSteps& steps, const std::optional<KeptPaths>& names, std::string_view image, WriteFailure* failure) {
  if (!names) return failWith(failure, "no name is free for a copy");
  return writePrivateFile(steps, names->copy, image, failure);
}

// Moves the journal to the name no open takes again, once its old image is written beside it as a
// copy the user may open.
bool keepAside(FileSteps& steps, const std::string& journal, const Journal& j, const std::optional<KeptPaths>& names,
               WriteFailure* failure) {
  if (!keepCopy(steps, names, j.oldImage, failure)) return false;
  if (!steps.giveName(AT_FDCWD, -1, journal, names->journal)) return failWith(failure, "cannot keep the journal aside");
  syncFolder(steps, parentFolder(journal));
  return true;
}

// Removes the journal once the file's bytes are on the disk: a write killed before its sync (the
// in-place write's, or an earlier putting back's) may have left them in the system's cache alone,
// and a journal removed before them would leave a power cut nothing to mend a mixed file with. A
// read-only descriptor is enough for the sync; a write at work syncs through its own (fileFd).
// Where the file cannot be synced, the journal stays.
bool syncFileThenRemoveJournal(FileSteps& steps, const std::string& file, int fileFd, const std::string& journal) {
  UniqueFd opened;
  if (fileFd < 0) opened.reset(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  const int fd = fileFd >= 0 ? fileFd : opened.get();
  return fd >= 0 && steps.sync(fd) && removeJournal(steps, journal);
}

// Writes image over the file: through fileFd, the descriptor of a write at work, when given; else
// through one opened now, never through a link, that must be the file now describes.
bool putBack(FileSteps& steps, const std::string& file, int fileFd, const struct stat& now, std::string_view image,
             WriteFailure* failure) {
  if (fileFd >= 0) return putImageInPlace(steps, fileFd, image, failure);
  const UniqueFd fd = openInPlaceAt(steps, file);
  if (!fd) return failWith(failure, "cannot open the file for writing");
  struct stat held {};
  if (::fstat(fd.get(), &held) != 0 || identityOf(held) != identityOf(now)) {
    errno = ESTALE;
    return failWith(failure, "cannot open the file for writing");
  }
  return putImageInPlace(steps, fd.get(), image, failure);
}

// The journal of the file at a canonical path, of this identity, in folder, opened and locked: found
// under the name journals are given now, then under the one the versions that wrote the second
// format gave them, then among all by the device and inode their heads name; journal names it, and
// byName says whether it was found by a name. None when there is none or a writer at work holds it
// (result stays None), or when one may not be used (result says why, Refused). A journal of the file
// is never passed over without a word: one in a folder another user owns or may write in may have
// been put there by anyone, and one that cannot be read tells nothing. A folder that cannot be looked
// in stops the file too, unless mayLookPast: then none is taken to be there.
UniqueFd findJournal(const std::string& file, FileIdentity identity, const std::string& folder, std::string& journal,
                     bool& byName, bool mayLookPast, RollbackResult& result) {
  auto unreachable = [&](int code) {
    if (!mayLookPast) refuseUnreachable(result, folder, code);
    return UniqueFd();
  };
  struct stat folderStat {};
  if (::stat(folder.c_str(), &folderStat) != 0 && errno == ENOENT) return {};  // no folder, no journal
  const JournalTrouble trouble = journalFolderTrouble(folder);
  if (trouble == JournalTrouble::CannotMake) return errno == ENOTDIR ? UniqueFd() : unreachable(errno);
  auto take = [&](const std::string& name) {
    UniqueFd fd;
    struct stat st {};
    if (trouble != JournalTrouble::None) {
      // EPERM: the folder could be looked in (refuseUnreachable's EACCES says it could not).
      refuse(result, trouble, EPERM, folder, {}, "the journal folder may not be used");
      result.failure.owner = folderStat.st_uid;
    } else if (const int why = takeJournal(name, st, fd); why == EPERM) {
      refuse(result, JournalTrouble::OwnedByAnother, why, folder, name, "another user's journal");
      result.failure.owner = st.st_uid;
    } else if (why != 0 && why != EWOULDBLOCK) {  // one a writer at work holds is its own
      refuse(result, JournalTrouble::CannotRead, why, folder, name, "cannot read the journal");
      if (why == EINVAL) result.failure.kind = st.st_mode & S_IFMT;
      if (why == EACCES) result.failure.owner = st.st_uid;
    }
    journal = name;
    return fd;
  };
  for (const std::string& name : {journalPathFor(file), earlierJournalPathFor(file)}) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) {
      byName = true;
      return take(name);
    }
    if (errno != ENOENT) return unreachable(errno);
  }
  const auto named = journalOfIdentity(folder, identity);
  if (!named) return unreachable(errno);
  return named->empty() ? UniqueFd() : take(*named);
}

// The settling of the journal of the file at path; through fileFd, when given (a write at work that
// opened it, path then its canonical path), else through the path.
RollbackResult rollBack(FileSteps& steps, const std::string& path, int fileFd) {
  RollbackResult result;
  const std::string file = fileFd >= 0 ? path : canonicalPath(path), folder = journalFolder();
  struct stat now {};
  // With the file gone there is nothing to put back into, and a journal stays for when it is there
  // again.
  const bool there = fileFd >= 0 ? ::fstat(fileFd, &now) == 0 : ::stat(file.c_str(), &now) == 0;
  if (folder.empty() || !there || !S_ISREG(now.st_mode)) return result;
  // Only a file whose folder takes no new file is written in place, under a journal. For one whose
  // folder does, a journal folder that cannot be looked in (another user's, or shut to the user)
  // holds nothing its saves need, and does not stop it; a journal left there from when its folder
  // took no file is found once the journal folder can be looked in again.
  const bool savedInPlace = ::faccessat(AT_FDCWD, parentFolder(file).c_str(), W_OK | X_OK, AT_EACCESS) != 0;
  std::string journal;
  bool byName = false;
  // Held until the journal is gone or kept aside, so that no other rollback takes it meanwhile.
  const UniqueFd fd = findJournal(file, identityOf(now), folder, journal, byName, !savedInPlace, result);
  if (!fd) return result;
  struct stat st {};
  std::optional<Journal> j;
  if (::fstat(fd.get(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) <= kLargestJournal) {
    const auto bytes = readUpTo(fd.get(), static_cast<std::size_t>(st.st_size));
    if (!bytes) return refuse(result, JournalTrouble::CannotRead, errno, folder, journal, "cannot read the journal");
    j = parseJournal(*bytes);
  }
  // Cut short, the journal's write never finished and the file's never began. Another file's
  // journal under the same name is not ours to take.
  if (!j) {
    syncFileThenRemoveJournal(steps, file, fileFd, journal);
    result.outcome = Rollback::Discarded;
    return result;
  }
  if (byName && j->path != file) return result;

  // What the file holds decides, read once; its size alone may rule both images out.
  JournalContent content = j->newImage ? JournalContent::Changed : JournalContent::Unknown;
  std::optional<std::string> fileBytes;
  auto readFile = [&] {
    return fileFd >= 0 ? readWholeOpenFile(fileFd, kLargestJournal) : readWholeFile(file, kLargestJournal);
  };
  if (mayHoldJournalImages(*j, static_cast<std::uint64_t>(now.st_size))) {
    fileBytes = readFile();
    if (!fileBytes) {
      failWith(&result.failure, "cannot read the file");
      result.outcome = Rollback::Failed;
      return result;
    }
    content = journalContentOf(*j, *fileBytes);
  }
  // A journal of the first format found by the file's device and inode alone, whose path names no
  // file now, may be that of a document since deleted, whose inode a new file was given: its old
  // image, which it cannot tell from the file's, is kept beside it, and the file left as it is
  // (unless it is that image, when nothing is lost).
  if (struct stat named{}; content != JournalContent::OldImage && !byName && j->format == JournalFormat::OldImageOnly &&
                           j->path != file &&
                           !(::stat(j->path.c_str(), &named) == 0 && identityOf(named) == identityOf(now))) {
    const auto names = freeKeptPaths(journal, j->path);
    if (!keepAside(steps, journal, *j, names, &result.failure)) {
      result.outcome = Rollback::Failed;
      return result;
    }
    result.keptJournal = names->journal;
    result.keptCopy = names->copy;
    result.journalOf = j->path;
    result.outcome = Rollback::KeptAsideByInode;
    return result;
  }

  // A journal of an earlier format judges the file with digests that may miss a change made since
  // (those of the second format cannot see some changes of three bits; the first format has none):
  // over a file that is not wholly its old image, it is put back only once what the file holds is
  // kept where the user can open it.
  if (content == JournalContent::Interrupted && j->format != JournalFormat::Xxh3) content = JournalContent::Unknown;
  const auto names = content == JournalContent::Changed || content == JournalContent::Unknown
                         ? freeKeptPaths(journal, file)
                         : std::nullopt;
  switch (content) {
    case JournalContent::OldImage:
    case JournalContent::NewImage:
      syncFileThenRemoveJournal(steps, file, fileFd, journal);
      result.outcome = Rollback::Unneeded;
      break;
    case JournalContent::Interrupted:
      if (!putBack(steps, file, fileFd, now, j->oldImage, &result.failure)) {
        result.outcome = Rollback::Failed;
        break;
      }
      removeJournal(steps, journal);
      result.outcome = Rollback::Restored;
      break;
    case JournalContent::Changed:
      if (!keepAside(steps, journal, *j, names, &result.failure)) {
        result.outcome = Rollback::Failed;
        break;
      }
      result.keptJournal = names->journal;
      result.keptCopy = names->copy;
      result.outcome = Rollback::KeptAside;
      break;
    case JournalContent::Unknown:
      // The versions that wrote the earlier formats put the old image back over whatever the file
      // held; so is it now, once what it held is kept where the user can open it.
      if (!fileBytes) fileBytes = readFile();
      if (!fileBytes) {
        failWith(&result.failure, "cannot read the file");
        result.outcome = Rollback::Failed;
        break;
      }
      if (!keepCopy(steps, names, *fileBytes, &result.failure)) {
        result.outcome = Rollback::Failed;
        break;
      }
      result.keptCopy = names->copy;
      if (!putBack(steps, file, fileFd, now, j->oldImage, &result.failure)) {
        result.outcome = Rollback::Failed;
        break;
      }
      removeJournal(steps, journal);
      result.outcome = Rollback::RestoredWithCopy;
      break;
  }
  return result;
}

}  // namespace

FileIdentity identityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

ImageDigest imageDigest(std::string_view image, std::uint64_t oldSize, JournalFormat format) {
  ImageDigest d;
  d.size = image.size();
  for (std::uint64_t at = 0, end = 0; at < d.size; at = end) {
    end = pieceEnd(at, d.blockSize, oldSize, d.size);
    d.pieces.push_back(hashOf(format, image.substr(at, end - at)));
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
    const bool isNew =
        whole && end <= next.size && k < next.pieces.size() && hashOf(journal.format, piece) == next.pieces[k];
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
  return journalNamed(file, xxh3(file));
}

std::string earlierJournalPathFor(const std::string& path) {
  const std::string file = canonicalPath(path);
  return journalNamed(file, earlierMix(file));
}

bool isLiveJournalName(std::string_view name) {
  constexpr std::size_t tail = 1 + kHashDigits + kLiveEnding.size();
  if (name.size() <= tail || !name.ends_with(kLiveEnding) || name[name.size() - tail] != '.') return false;
  const std::string_view hash = name.substr(name.size() - tail + 1, kHashDigits);
  return hash.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

KeptPaths keptPaths(const std::string& journal, const std::string& file, const std::string& when, int count) {
  std::string stem = journal;
  if (stem.ends_with(kLiveEnding)) stem.resize(stem.size() - kLiveEnding.size());
  stem += "." + when + (count > 1 ? "-" + std::to_string(count) : "");
  const std::string name = fileName(file);
  const std::size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  // A copy is never taken for a journal, nor for one kept aside.
  if (extension == kLiveEnding || extension == kKeptEnding) extension.clear();
  return {stem + std::string(kKeptEnding), stem + extension};
}

std::string journalHead(const std::string& path, FileIdentity identity, const ImageDigest& newImage,
                        std::uint64_t oldSize) {
  return headOf(JournalFormat::Xxh3, path, identity, &newImage, oldSize);
}

void sealJournal(std::string& bytes) { putU64(bytes, xxh3(bytes)); }

std::string journalBytes(const Journal& journal) {
  const ImageDigest* next = journal.newImage ? &*journal.newImage : nullptr;
  if (journal.format != JournalFormat::OldImageOnly && !next)
    throw std::invalid_argument("a journal without its new image");
  std::string out = headOf(journal.format, journal.path, journal.identity, next, journal.oldImage.size());
  out.reserve(out.size() + journal.oldImage.size() + kChecksumSize);
  out += journal.oldImage;
  putU64(out, hashOf(journal.format, out));
  return out;
}

std::optional<Journal> parseJournal(std::string_view bytes) {
  const auto format = formatMarked(bytes);
  if (!format || bytes.size() < kMarkSize + kChecksumSize) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
  if (u64At(bytes.data() + body.size()) != hashOf(*format, body)) return std::nullopt;
  Journal j;
  j.format = *format;
  Reader r(body.substr(kMarkSize));
  if (!readHeadStart(r, j.path, j.identity)) return std::nullopt;
  if (j.format != JournalFormat::OldImageOnly && !readNewImage(r, j.newImage.emplace())) return std::nullopt;
  if (!r.field(j.oldImage) || r.left() != 0) return std::nullopt;
  if (j.newImage && j.newImage->pieces.size() != piecesOf(j.newImage->size, j.newImage->blockSize, j.oldImage.size()))
    return std::nullopt;
  return j;
}

JournalTrouble journalFolderTrouble(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return JournalTrouble::CannotMake;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return JournalTrouble::CannotMake;
  }
  errno = EACCES;
  if (st.st_uid != ::geteuid()) return JournalTrouble::OwnedByAnother;
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return JournalTrouble::OpenToOthers;
  return JournalTrouble::None;
}

bool removeJournal(FileSteps& steps, const std::string& journal) {
  if (!steps.remove(AT_FDCWD, journal)) return false;
  syncFolder(steps, parentFolder(journal));
  return true;
}

RollbackResult rollBackInterruptedWrite(const std::string& path) { return rollBack(currentFileSteps(), path, -1); }
RollbackResult rollBackInterruptedWrite(FileSteps& steps, const std::string& path, int fd) {
  return rollBack(steps, path, fd);
}

std::optional<JournalHead> parseJournalHead(std::string_view start) {
  if (!formatMarked(start)) return std::nullopt;
  JournalHead h;
  Reader r(start.substr(kMarkSize));
  if (!readHeadStart(r, h.path, h.identity, kLongestJournalHead - 8 - 8 - 16)) return std::nullopt;
  return h;
}

}  // namespace lq
