// The rollback journal reader: whatever a journal file holds, found under the file's own journal
// name or among the other journals by the device and inode its head names, putting back the file
// it names writes nothing but a whole journal's old image, only into its own file and only over
// the interrupted write (or, for a journal of an earlier format, whose digests cannot tell it for
// sure, with what the file held kept beside it); a journal of the first format found by the device
// and inode alone, whose path names no file, is kept aside; a journal kept aside leaves its old
// image beside it; and a whole journal never goes without being put back or its file found wholly
// one of its images.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "core/FileJournal.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"

namespace lqfuzz {
namespace {

// The file as an interrupted write left it: the new image's first block over the old image.
const std::string kNow = std::string(lq::kJournalBlockSize, 'n') + std::string(10, 'o');
const std::string kOld(kNow.size(), 'o');
const std::string kNew(kNow.size(), 'n');

// The journalled file, as it stands before its journal is read, and its identity.
std::string journalledFile(lq::FileIdentity& identity) {
  const std::string file = filePath("journalled.LQ8");
  writeFile(file, kNow);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) fail("the journalled file is not there");
  identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  ::mkdir(lq::journalFolder().c_str(), 0700);
  return file;
}

void clearJournalFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(lq::journalFolder(), ec))
    std::filesystem::remove(entry.path(), ec);
}

// What a rollback may have done with the input, found at journal (the file's own journal name, or
// another when found by its head); mine says whether the journal is this file's by what it names.
void checkRollback(std::string_view input, const std::string& file, const std::string& journal,
                   bool (*mine)(const lq::Journal&, const std::string&, lq::FileIdentity), lq::FileIdentity identity) {
  const auto parsed = lq::parseJournal(input);
  const lq::RollbackResult r = lq::rollBackInterruptedWrite(file);
  const std::string after = lq::readWholeFile(file, 1 << 20).value_or("");
  const bool stays = lq::readWholeFile(journal, 1 << 20) == std::string(input);
  const auto content = parsed ? lq::journalContentOf(*parsed, kNow) : lq::JournalContent::Changed;
  check(r.outcome != lq::Rollback::Failed, "a file that may be written takes its journal's old image");
  const bool putBack = r.outcome == lq::Rollback::Restored || r.outcome == lq::Rollback::RestoredWithCopy;
  check(putBack ? after == (parsed ? parsed->oldImage : "") : after == kNow,
        "the file is its journal's old image when put back, and as it was otherwise");
  check(r.outcome == lq::Rollback::None ? stays : !lq::fileExists(journal), "a journal taken is gone from its name");
  switch (r.outcome) {
    case lq::Rollback::Restored:
      check(parsed && mine(*parsed, file, identity), "only a file's own journal is put back");
      check(content == lq::JournalContent::Interrupted, "only the interrupted write is put back");
      check(parsed && parsed->format == lq::JournalFormat::Xxh3,
            "a journal of an earlier format is never put back without what the file held kept");
      break;
    case lq::Rollback::Unneeded:
      check(parsed && (content == lq::JournalContent::OldImage || content == lq::JournalContent::NewImage),
            "a journal goes without a word only from a file wholly one of its images");
      break;
    case lq::Rollback::Discarded: check(!parsed, "only a journal cut short or damaged is discarded"); break;
    case lq::Rollback::KeptAside:
      check(parsed && content == lq::JournalContent::Changed, "only a journal of a changed file is kept aside");
      check(lq::readWholeFile(r.keptJournal, 1 << 20) == std::string(input), "a journal kept aside is whole");
      check(!lq::isLiveJournalName(lq::fileName(r.keptJournal)), "a journal kept aside is never looked for again");
      check(parsed && lq::readWholeFile(r.keptCopy, 1 << 20) == parsed->oldImage,
            "a journal kept aside leaves its old image beside it");
      break;
    case lq::Rollback::RestoredWithCopy:
      check(parsed && mine(*parsed, file, identity) &&
                (content == lq::JournalContent::Unknown ||
                 (content == lq::JournalContent::Interrupted && parsed->format != lq::JournalFormat::Xxh3)),
            "only a journal of an earlier format is put back over what it cannot tell");
      check(lq::readWholeFile(r.keptCopy, 1 << 20) == kNow, "what the file held is kept beside its journal");
      check(!lq::isLiveJournalName(lq::fileName(r.keptCopy)), "a copy is never taken for a journal");
      break;
    case lq::Rollback::KeptAsideByInode:
      check(parsed && parsed->format == lq::JournalFormat::OldImageOnly && journal != lq::journalPathFor(file) &&
                parsed->path != lq::canonicalPath(file) && !lq::fileExists(parsed->path),
            "only a journal of the first format found by inode, naming no file, is kept aside so");
      check(r.journalOf == (parsed ? parsed->path : ""), "the file the journal names is told");
      check(lq::readWholeFile(r.keptJournal, 1 << 20) == std::string(input), "a journal kept aside is whole");
      check(parsed && lq::readWholeFile(r.keptCopy, 1 << 20) == parsed->oldImage,
            "a journal kept aside leaves its old image beside it");
      break;
    case lq::Rollback::Refused: fail("a journal of the user's own folder is refused"); break;
    case lq::Rollback::None:
    case lq::Rollback::Failed: break;
  }
}

bool namesThePath(const lq::Journal& j, const std::string& file, lq::FileIdentity) {
  return j.path == lq::canonicalPath(file);
}
bool namesTheIdentity(const lq::Journal& j, const std::string&, lq::FileIdentity identity) {
  return j.identity == identity;
}

// The input as the journal under the file's own name, then as another journal of the folder.
void readJournal(std::string_view input) {
  startInput();
  lq::FileIdentity identity;
  const std::string file = journalledFile(identity), journal = lq::journalPathFor(file);
  const auto parsed = lq::parseJournal(input);
  if (parsed) check(lq::journalBytes(*parsed) == input, "a journal read writes back as its bytes");

  clearJournalFolder();
  writeFile(journal, input);
  checkRollback(input, file, journal, namesThePath, identity);

  clearJournalFolder();
  writeFile(file, kNow);
  const std::string other = lq::childPath(lq::journalFolder(), "other.0123456789abcdef.journal");
  writeFile(other, input);
  checkRollback(input, file, other, namesTheIdentity, identity);
  clearJournalFolder();
}

const Register journal{
    {"journal", 8192,
     [] {
       startInput();
       lq::FileIdentity identity;
       const std::string file = lq::canonicalPath(journalledFile(identity));
       using F = lq::JournalFormat;
       auto bytes = [&](const std::string& old, const std::string* next, F format = F::Xxh3) {
         lq::Journal j{file, identity, old, std::nullopt, next ? format : F::OldImageOnly};
         if (next) j.newImage = lq::imageDigest(*next, old.size(), format);
         return lq::journalBytes(j);
       };
       const std::string whole = bytes(kOld, &kNew);
       lq::Journal elsewhere{
           "/elsewhere", {identity.device, identity.inode + 1}, kOld, lq::imageDigest(kNew, kOld.size())};
       return std::vector<std::string>{
           whole,
           whole.substr(0, whole.size() - 1),
           bytes(kNow, &kNew),
           bytes(kOld, &kNow),
           bytes("another image", &kNew),
           bytes("", &kNew),
           bytes(kOld, &kNew, F::EarlierMix),
           bytes(kOld, &kNow, F::EarlierMix),
           bytes(kOld, nullptr),
           bytes(kNow, nullptr),
           lq::journalBytes({"/gone/journalled.LQ8", identity, kOld, std::nullopt, F::OldImageOnly}),
           lq::journalBytes(elsewhere)};
     },
     readJournal}};

}  // namespace
}  // namespace lqfuzz
