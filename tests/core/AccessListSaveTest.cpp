// Who may read the books and their lock files. A save keeps who may read the books: the access control list of the file
// saved over is carried onto the new file, and the group's own entry stays as it was (a file with a list shows its mask
// in the group's bits, which a save that copied the mode alone gave the group).
#include <acl/libacl.h>
#include <gtest/gtest.h>
#include <sys/acl.h>
#include <sys/stat.h>

#include <string>

#include "DocumentFixture.h"
#include "core/DocumentGate.h"
#include "support/StateFolder.h"

namespace {

class AccessListSave : public lqtest::DocumentTest {
 protected:
  lqtest::StateFolder state;
};

std::string accessListOf(const std::string& path) {
  acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return {};
  char* text = ::acl_to_any_text(acl, nullptr, ',', 0);
  const std::string said = text ? text : "";
  ::acl_free(text);
  ::acl_free(acl);
  return said;
}

TEST_F(AccessListSave, ASaveKeepsTheBooksAccessListAndTheGroupGainsNoWrite) {
  LQM::initadf(LQM::mydf);
  LQM::thedocfolderitem = path("books.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  const std::string list = "user::rw-,user:nobody:rw-,group::r--,mask::rw-,other::---";
  acl_t acl = ::acl_from_text(list.c_str());
  ASSERT_NE(acl, nullptr);
  const int set = ::acl_set_file(LQM::thedocfolderitem.c_str(), ACL_TYPE_ACCESS, acl);
  ::acl_free(acl);
  if (set != 0) GTEST_SKIP() << "this file system keeps no access control lists";
  ASSERT_EQ(accessListOf(LQM::thedocfolderitem), list);
  for (int save = 0; save < 2; ++save) {
    LQM::mydf.compname().Set("Saved " + std::to_string(save));
    ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
    EXPECT_EQ(accessListOf(LQM::thedocfolderitem), list);
  }
}

// A lock file takes no entry of its folder's default list: a reader named there could hold it open
// and keep the books closed once their copy has gone.
TEST_F(AccessListSave, ALockFileTakesNoEntryOfItsFoldersDefaultList) {
  acl_t inherited = ::acl_from_text("user::rwx,user:nobody:rw-,group::r-x,mask::rwx,other::---");
  ASSERT_NE(inherited, nullptr);
  const int set = ::acl_set_file(dir.c_str(), ACL_TYPE_DEFAULT, inherited);
  ::acl_free(inherited);
  if (set != 0) GTEST_SKIP() << "this file system keeps no access control lists";
  LQM::initadf(LQM::mydf);
  LQM::thedocfolderitem = path("books.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  ASSERT_EQ(LQM::lockdocument(LQM::thedocfolderitem), LQM::ReadRefusal::None);
  const lq::DocumentLock& lock = lq::DocumentGate::Instance().lock();
  ASSERT_TRUE(lock.hasLockFile());
  EXPECT_EQ(::acl_extended_file(lock.lockFilePath().c_str()), 0) << accessListOf(lock.lockFilePath());
  LQM::unlockdocument();
}

}  // namespace
