// The rollback journal reader: whatever a journal file holds, putting back the file it names never
// writes anything but a whole journal's old image, and never into a file that is not its own.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "core/FileJournal.h"
#include "core/FileUtil.h"

namespace lqfuzz {
namespace {

const std::string kNow = "the file as an interrupted write left it";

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

void readJournal(std::string_view input) {
  startInput();
  lq::FileIdentity identity;
  const std::string file = journalledFile(identity), journal = lq::journalPathFor(file);
  writeFile(journal, input);
  const auto parsed = lq::parseJournal(input);
  if (parsed) check(lq::journalBytes(*parsed) == input, "a journal read writes back as its bytes");

  const lq::Rollback r = lq::rollBackInterruptedWrite(file);
  const std::string after = lq::readWholeFile(file, 1 << 20).value_or("");
  check(r != lq::Rollback::Failed, "a file that may be written takes its journal's old image");
  if (r == lq::Rollback::Restored) {
    check(parsed && parsed->path == file && parsed->identity == identity, "only a file's own journal is put back");
    check(parsed && after == parsed->oldImage, "a file put back is its journal's old image");
  } else {
    check(after == kNow, "a journal not put back leaves the file as it is");
  }
  check(r == lq::Rollback::None || !lq::fileExists(journal), "a journal used or refused is gone");
  ::unlink(journal.c_str());
}

const Register journal{{"journal", 8192,
                        [] {
                          startInput();
                          lq::FileIdentity identity;
                          const std::string file = journalledFile(identity);
                          const std::string whole = lq::journalBytes({file, identity, "the old image"});
                          return std::vector<std::string>{whole, whole.substr(0, whole.size() - 1),
                                                          lq::journalBytes({file, identity, ""}),
                                                          lq::journalBytes({"/elsewhere", identity, "x"})};
                        },
                        readJournal}};

}  // namespace
}  // namespace lqfuzz
