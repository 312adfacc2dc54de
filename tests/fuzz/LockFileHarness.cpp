// The lock file reader: whatever a lock file beside a document says, reading it never fails, a
// record read writes out and reads back as itself, asking who holds the books and taking their
// lock agree on it, a lock refused names its holder, a lock taken leaves a lock file of this copy's
// own that goes with it, and the document's bytes never change.
#include <unistd.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "core/DocumentLock.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LockRecord.h"

namespace lqfuzz {
namespace {

const std::string kBooks = "the books";

void readLockFile(std::string_view input) {
  startInput();
  if (const std::optional<lq::LockRecord> record = lq::readLockRecord(input))
    check(lq::readLockRecord(lq::lockRecordText(*record)) == record,
          "a record read writes out and reads back as itself");

  const std::string books = filePath("books.LQ8"), lockFile = filePath(".~lock.books.LQ8#");
  writeFile(books, kBooks);
  writeFile(lockFile, input);
  const std::optional<lq::LockHolder> asked = lq::DocumentLock::heldElsewhere(books);
  {
    lq::DocumentLock lock;
    const lq::DocumentLock::Result r = lock.lock(books);
    check((r == lq::DocumentLock::Result::HeldElsewhere) == static_cast<bool>(asked),
          "asking who holds the books and taking their lock agree");
    if (r == lq::DocumentLock::Result::HeldElsewhere) {
      check(lock.refusedBy().has_value(), "a lock refused names its holder");
    } else {
      check(r == lq::DocumentLock::Result::Locked && lock.hasLockFile(),
            "a lock file that holds nothing is taken over");
      const std::optional<std::string> now = lq::readWholeFile(lockFile, 4096);
      const std::optional<lq::LockRecord> record = now ? lq::readLockRecord(*now) : std::nullopt;
      check(record && record->holder.process == ::getpid(), "the lock file taken over is this copy's own");
    }
  }
  check(lq::readWholeFile(books, 4096) == kBooks, "the document's bytes never change");
  if (!asked) check(!lq::fileExists(lockFile), "a lock file taken over goes with its lock");
}

std::vector<std::string> lockFileSeeds() {
  lq::LockRecord record;
  record.holder = {"alice", "payroll-pc", 4242, 1700000000, false, {}, {}};
  record.machineIdentity = {"0123456789abcdef", lq::kMachineIdFile};
  record.file = lq::FileIdentity{0x803, 123456};
  const std::string whole = lq::lockRecordText(record);
  lq::LockRecord here = record;
  here.holder.machine = lq::thisMachineName();
  here.machineIdentity = lq::thisMachineIdentity();
  here.file.reset();
  return {whole, whole.substr(0, whole.size() / 2), lq::lockRecordText(here), "LeafQuill Pro\n", "", "not a lock file"};
}

const Register lockFile{{"lockfile", 4096, lockFileSeeds, readLockFile}};

}  // namespace
}  // namespace lqfuzz
