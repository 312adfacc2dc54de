// What tells this machine from a clone of it: the ids read under a root folder given to the reading, so
// that a machine with none, one or both machine-id files, or only a boot id, is tried on any machine;
// which identities are known to be one machine; and lock records, old and new, that carry them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/LockRecord.h"
#include "core/MachineIdentity.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kId = "5c0ffee5c0ffee5c0ffee5c0ffee5c0f";
// Its digest as every version of the program has written it in lock records.
constexpr const char* kIdDigest = "c85327c8f8851094";
constexpr const char* kOtherId = "0123456789abcdef0123456789abcdef";
constexpr const char* kBootId = "9d46a083-263d-4295-880b-531320a4367e";

// A machine's root folder holding the files named, each with its text.
using Files = std::vector<std::pair<std::string, std::string>>;
struct Root {
  lqtest::TempFolder folder;
  explicit Root(const Files& files) {
    for (const auto& [file, text] : files) {
      const std::filesystem::path path = folder.path() + file;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << text;
    }
  }
  lq::MachineIdentity read(const std::string& host = "books") const {
    return lq::readMachineIdentity(folder.path(), host);
  }
};

TEST(MachineIdentityTest, IsReadFromTheFirstIdTheMachineHas) {
  const std::string id = std::string(kId) + "\n", other = std::string(kOtherId) + "\n";
  const struct {
    const char* name;
    Files files;
    lq::MachineIdentity expected;
  } rows[] = {
      {"nothing at all", {}, {}},
      {"a machine id", {{lq::kMachineIdFile, id}}, {kIdDigest, lq::kMachineIdFile}},
      {"D-Bus's machine id only", {{lq::kDbusMachineIdFile, id}}, {kIdDigest, lq::kDbusMachineIdFile}},
      {"both, the system's first",
       {{lq::kMachineIdFile, id}, {lq::kDbusMachineIdFile, other}},
       {kIdDigest, lq::kMachineIdFile}},
      {"an empty machine id, as container images ship",
       {{lq::kMachineIdFile, ""}, {lq::kDbusMachineIdFile, id}},
       {kIdDigest, lq::kDbusMachineIdFile}},
      {"one not yet made", {{lq::kMachineIdFile, "uninitialized\n"}}, {}},
      {"a machine id with no line end", {{lq::kMachineIdFile, kId}}, {kIdDigest, lq::kMachineIdFile}},
      {"a boot id not of its form", {{lq::kBootIdFile, "not a boot id\n"}}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Root(row.files).read(), row.expected);
  }
}

// With no machine id, the boot id with the host name: two containers of one running machine share the
// boot id, not the host name.
TEST(MachineIdentityTest, WithNoMachineIdTheBootIdIsJoinedWithTheHostName) {
  const Root root(Files{{lq::kBootIdFile, std::string(kBootId) + "\n"}});
  const lq::MachineIdentity books = root.read("books"), payroll = root.read("payroll");
  EXPECT_EQ(books.source, lq::kBootIdFile);
  EXPECT_FALSE(books.digest.empty());
  EXPECT_EQ(books, root.read("books"));
  EXPECT_NE(books.digest, payroll.digest);
  const Root withId(Files{{lq::kBootIdFile, std::string(kBootId) + "\n"}, {lq::kMachineIdFile, kId}});
  EXPECT_EQ(withId.read().source, lq::kMachineIdFile) << "the boot id only where no machine id is";
}

// A lock record is known to be this machine's only where both name an identity of sources that compare,
// and they agree; a record of an earlier version, which names no source, had a machine-id file's.
TEST(MachineIdentityTest, OnlyAnIdentityThatMatchesIsKnownForThisMachine) {
  const lq::MachineIdentity id{kIdDigest, lq::kMachineIdFile}, dbus{kIdDigest, lq::kDbusMachineIdFile},
      earlier{kIdDigest, ""}, clone{"1234", lq::kMachineIdFile}, boot{kIdDigest, lq::kBootIdFile}, none{};
  const struct {
    const char* name;
    lq::MachineIdentity recorded, here;
    bool known;
  } rows[] = {
      {"the same machine id", id, id, true},
      {"the same id read from D-Bus's file", dbus, id, true},
      {"a record of an earlier version", earlier, id, true},
      {"a record of an earlier version on a machine with a boot id only", earlier, boot, false},
      {"a clone", clone, id, false},
      {"the same boot", boot, boot, true},
      {"a boot id against a machine id", boot, id, false},
      {"a source this version does not know", {kIdDigest, "/etc/hostid"}, id, false},
      {"a record with none", none, id, false},
      {"this machine with none", id, none, false},
      {"neither with one", none, none, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(lq::knownToBeThisMachine(row.recorded, row.here), row.known);
  }
}

// A record says what its machine's identity was made from, and one an earlier version wrote, with the
// digest alone, still reads.
TEST(MachineIdentityTest, LockRecordsSayWhatTheIdentityWasMadeFrom) {
  lq::LockRecord record;
  record.holder = {"ann", "books", 42, 1700000000, false, {}, {}};
  record.machineIdentity = {"abc", lq::kBootIdFile};
  const std::string text = lq::lockRecordText(record);
  EXPECT_NE(text.find("\nmachineidfrom=/proc/sys/kernel/random/boot_id\n"), std::string::npos) << text;
  EXPECT_EQ(lq::readLockRecord(text), record);
  const auto earlier = lq::readLockRecord(
      "LeafQuill Pro\naccount=ann\nmachine=books\nprocess=42\nmachineid=" + std::string(kIdDigest) + "\nsince=1\n");
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->machineIdentity, (lq::MachineIdentity{kIdDigest, ""}));
  EXPECT_TRUE(lq::knownToBeThisMachine(earlier->machineIdentity, Root(Files{{lq::kMachineIdFile, kId}}).read()));
}

}  // namespace
