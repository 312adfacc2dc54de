#pragma once
// The rollback journal of a file written over its own bytes (the in-place write of FileInPlace.h):
// the file's old image, with what the new image is (its size and a digest of each block), the
// file's canonical path, its device and inode and a checksum, kept in the user's state folder from
// before the first byte is written in place until the write is on the disk. A journal found whole
// later is put back only over a file whose every block is the old or the new image's: the write
// it kept was interrupted. Anything else the file holds was put there by someone else since.
// Here are the journal's bytes, where it is kept, how a file is judged against it, and the
// settling of a journal an interrupted write left; the writer itself is FileWriter.h's.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileIdentity.h"
#include "core/FileWriter.h"
#include "core/UserFolders.h"

namespace lq {

// A file larger than this is not written in place; a journal larger than this is no journal of ours.
inline constexpr std::size_t kLargestJournalledFile = std::size_t{1} << 30;
inline constexpr std::size_t kLargestJournal = 2 * kLargestJournalledFile;

// The block the images are compared in: a page, the unit in which the system writes a file's
// bytes, so that a write cut short by a kill ends between two blocks.
inline constexpr std::size_t kJournalBlockSize = 4096;

// The formats a journal is found in. Only the last is written; the earlier two are still read, as
// the versions before wrote them, so that a save those versions left interrupted is put back.
enum class JournalFormat {
  OldImageOnly,  // "LQJRNL01": the old image alone, sealed with a hand-made mix
  EarlierMix,    // "LQJRNL02": with what the new image is, digested and sealed with that mix
  Xxh3,          // "LQJRNL03": the same, digested and sealed with XXH3 (64 bits)
};

// The new image of a write in place, known by its size and a digest of each of its pieces: the
// image cut at every multiple of the block size and at the old image's end (where a file written
// whole but not yet cut to its length changes from one image to the other). The digests are those
// of the journal's format.
struct ImageDigest {
  std::uint64_t size = 0;
  std::uint64_t blockSize = kJournalBlockSize;
  std::vector<std::uint64_t> pieces;
  bool operator==(const ImageDigest&) const = default;
};
ImageDigest imageDigest(std::string_view image, std::uint64_t oldSize, JournalFormat format = JournalFormat::Xxh3);

struct Journal {
  std::string path;  // the file's canonical path when the journal was written
  FileIdentity identity;
  std::string oldImage;
  // What the interrupted write was writing. Nothing in a journal of the first format.
  std::optional<ImageDigest> newImage;
  JournalFormat format = JournalFormat::Xxh3;
};

// What a file holds, measured against a journal's two images.
enum class JournalContent {
  OldImage,     // wholly the old image: the write never began, or was put back whole
  NewImage,     // wholly the new image: the write finished
  Interrupted,  // every piece (as ImageDigest cuts them) the old image's or the new one's
  Changed,      // anything else: someone else changed the file since
  Unknown,      // not the old image, and the journal (of the first format) cannot tell the new one
};
JournalContent journalContentOf(const Journal& journal, std::string_view file);
// Whether a file of this size may be the old image, the new one or their mix; a file of any other
// size is Changed (or Unknown) without being read.
bool mayHoldJournalImages(const Journal& journal, std::uint64_t fileSize);

// The folder journals are kept in: $XDG_STATE_HOME/leafquillpro when XDG_STATE_HOME is an
// absolute path, else .local/state/leafquillpro in the home folder (xdgBaseFolder); empty when no
// home folder is known. Not made here.
std::string journalFolder();
// The journal of the file at path, whatever name reaches it: named for the file's canonical path
// (its name and a hash of the whole path), so that files of one name in two folders have journals
// of their own and every spelling of one file finds the same.
std::string journalPathFor(const std::string& path);
// The name the versions that wrote the second format gave that journal: the same with the path
// hashed by their mix. The putting back looks under it too.
std::string earlierJournalPathFor(const std::string& path);
// Whether a name in the journal folder is one a journal is looked for under: never a journal kept
// aside, nor a temporary file of one being written.
bool isLiveJournalName(std::string_view name);
// The names a journal and a copy of an image of its file are kept under, beside it, when the journal
// may not simply go: the journal's own with the date and time (and a count, from 2, for more than
// one in a second) in place of its ending, then ".kept" for the journal, so that no open takes it
// again, and the file's own extension for the copy (".LQ8" for a document, which File > Open then
// shows).
struct KeptPaths {
  std::string journal;
  std::string copy;
};
KeptPaths keptPaths(const std::string& journal, const std::string& file, const std::string& when, int count);

// A journal's bytes, each number a little-endian 64-bit word and each text or image preceded by its
// length in one: the format's mark (8 bytes), the path, the device and the inode; in every format
// but the first, the new image's size, the block size, the number of pieces and each piece's
// digest; then the old image, and last the hash of everything before it. Written in the journal's
// own format (a journal of the second format with the earlier mix, as it was read); a format with a
// new image needs one.
std::string journalBytes(const Journal& journal);
// The same in three steps, so that the old image can be read straight into the journal's bytes: the
// head (everything before the image, whose length it names) in the format written now, then the
// image appended, then sealJournal() appends the hash.
std::string journalHead(const std::string& path, FileIdentity identity, const ImageDigest& newImage,
                        std::uint64_t oldSize);
void sealJournal(std::string& bytes);
// What bytes read from a journal file hold; nothing when they are not one whole journal of any
// format (cut short, too long, wrong mark or lengths, or a hash that does not match).
std::optional<Journal> parseJournal(std::string_view bytes);

// Why the journal folder may not hold journals: None when it is a folder of this user's that no one
// else may write in (errno then says nothing). Another user who could add a journal to it could
// have it put over a file.
JournalTrouble journalFolderTrouble(const std::string& folder);
// Removes the journal and fsyncs its folder; false, with errno saying why, when it stays. Only once
// the file it guards has been fsynced since its last write: a journal never goes before its file's
// bytes are on the disk.
bool removeJournal(FileSteps& steps, const std::string& journal);

// What rollBackInterruptedWrite found. The journal of the file is the one named for its canonical
// path (as journalPathFor, or earlierJournalPathFor, names it), or else one whose head names the
// file's device and inode (a hard link, or a journal of the first format named for another
// spelling) and whose path names no other file now.
enum class Rollback {
  None,              // no journal of the file, one a writer still at work holds, one of another file under
                     // the same name, no file there, or a journal folder that cannot be looked in for a
                     // file whose folder takes new files: nothing done
  Restored,          // the file held the interrupted write (every block the old or the new image's): its
                     // old image is the file again, the journal gone
  Unneeded,          // the file is wholly the old or the new image: nothing lost, and the journal gone once
                     // the file is synced (it stays when the file cannot be)
  Discarded,         // a journal cut short or damaged: its write never finished, so the file's never began;
                     // removed once the file is synced, the file left as it is
  KeptAside,         // the file was changed since by someone else: left as it is, the journal's old image
                     // written out as a copy a user may open (keptCopy), the journal kept aside
  RestoredWithCopy,  // a journal of the first format, which cannot tell the new image, of a file that
                     // is not its old image, or one of the second, whose digests may miss a change
                     // made since, of a file it takes for its interrupted write: what the file held
                     // written out as a copy a user may open (keptCopy), then its old image put back,
                     // as the versions that wrote those formats did; the journal gone
  KeptAsideByInode,  // a journal of the first format found by the file's device and inode alone, whose
                     // path (journalOf) names no file now: its document may be gone and the inode
                     // given to this file since. Kept aside as for KeptAside, its old image beside it
                     // (keptCopy, named for journalOf), the file left as it is (unless it is that
                     // old image: Unneeded)
  Refused,           // a journal of the file that may not be used: in a folder another user owns or may
                     // write in, another user's, or one that cannot be read; or, for a file whose folder
                     // takes no new file (which is written in place), a journal folder that cannot be
                     // looked in for one. failure names the trouble, the folder and the journal. Nothing
                     // done: the file may be half written
  Failed,            // the file could not be read or its old image written back, or the copy or the
                     // journal could not be kept: the journal left as it is, the file too unless a putting
                     // back was cut short (what it held is then in the copy, where one was made)
};
struct RollbackResult {
  Rollback outcome = Rollback::None;
  std::string keptJournal;  // KeptAside, KeptAsideByInode: the name the journal is kept under now
  std::string keptCopy;     // KeptAside, KeptAsideByInode, RestoredWithCopy (and Failed, where one was
                            // made): the copy written beside it
  std::string journalOf;    // KeptAsideByInode: the file the journal names
  WriteFailure failure;     // Failed, Refused: why
};
// Settles the journal an interrupted in-place write of the file at path (any name of it) left,
// through the writer's current steps; or, for a write at work, through its steps and the one
// descriptor it opened the file with (fd, for reading and writing; path its canonical path), so
// that the file is never looked up by its name again.
RollbackResult rollBackInterruptedWrite(const std::string& path);
RollbackResult rollBackInterruptedWrite(FileSteps& steps, const std::string& path, int fd);

// The start of a journal of any format, which is all a search of the folder reads: the path and
// identity it names. Unchecked (the hash covers the whole journal): a hint where to look.
struct JournalHead {
  std::string path;
  FileIdentity identity;
};
// The most bytes a head takes (a path as long as the system allows).
inline constexpr std::size_t kLongestJournalHead = 8 + 8 + 4096 + 16;
std::optional<JournalHead> parseJournalHead(std::string_view start);

}  // namespace lq
