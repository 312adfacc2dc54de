#pragma once
// The rollback journal of a file written over its own bytes (the in-place write of FileUtil.h):
// the file's old image, with the file's path and identity and a checksum, kept in the user's state
// folder from before the first byte is written in place until the write is on the disk. A journal
// found whole later means that write was interrupted, and its old image is the file to put back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lq {

// Which file a journal belongs to: its path once links are followed, and its device and inode, so
// that a file written anew since (a new inode) never takes an old image that is not its own.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct Journal {
  std::string path;
  FileIdentity identity;
  std::string oldImage;
};

// The folder journals are kept in: $XDG_STATE_HOME/leafquillpro when XDG_STATE_HOME is an
// absolute path, else ~/.local/state/leafquillpro. Not made here.
std::string journalFolder();
// The journal of the file at path (links already followed), named for the file: its name and a
// hash of its whole path, so that files of one name in two folders have journals of their own.
std::string journalPathFor(const std::string& path);

// A journal's bytes: a mark, the path, the identity and the old image, each length-prefixed and
// little-endian, and a checksum of everything before it.
std::string journalBytes(const Journal& journal);
// The same in three steps, so that the old image can be read straight into the journal's bytes:
// the head (everything before the image, whose length it names), then the image appended, then
// sealJournal() appends the checksum.
std::string journalHead(const std::string& path, FileIdentity identity, std::uint64_t imageSize);
void sealJournal(std::string& bytes);
// What bytes read from a journal file hold; nothing when they are not one whole journal (cut
// short, too long, wrong mark or lengths, or a checksum that does not match).
std::optional<Journal> parseJournal(std::string_view bytes);

}  // namespace lq
