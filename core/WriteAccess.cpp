#include "core/WriteAccess.h"

#include <acl/libacl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lq {
namespace {

// The groups the account uid is in, its own among them.
std::vector<gid_t> groupsOf(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name) return {};
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return {found->pw_gid};
  }
  groups.resize(static_cast<std::size_t>(count));
  return groups;
}

bool inGroup(const std::vector<gid_t>& groups, gid_t group) {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// As the permission bits alone say: the owner by the owner's, a member of the file's group by the
// group's, anyone else by the others'.
bool mayWriteByMode(uid_t uid, const struct stat& file) {
  if (uid == file.st_uid) return (file.st_mode & S_IWUSR) != 0;
  if ((file.st_mode & (S_IWGRP | S_IWOTH)) == 0) return false;
  if (inGroup(groupsOf(uid), file.st_gid)) return (file.st_mode & S_IWGRP) != 0;
  return (file.st_mode & S_IWOTH) != 0;
}

class Acl {
 public:
  explicit Acl(acl_t acl) : acl_(acl) {}
  ~Acl() {
    if (acl_) ::acl_free(acl_);
  }
  Acl(const Acl&) = delete;
  Acl& operator=(const Acl&) = delete;
  acl_t get() const { return acl_; }

 private:
  acl_t acl_;
};

struct AclEntry {
  acl_tag_t tag = ACL_UNDEFINED_TAG;
  id_t id = 0;  // of a named user or group
  bool writes = false;
};

std::vector<AclEntry> entriesOf(acl_t acl) {
  std::vector<AclEntry> entries;
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    AclEntry e;
    acl_permset_t perms;
    if (::acl_get_tag_type(entry, &e.tag) != 0 || ::acl_get_permset(entry, &perms) != 0) continue;
    e.writes = ::acl_get_perm(perms, ACL_WRITE) == 1;
    if (e.tag == ACL_USER || e.tag == ACL_GROUP) {
      void* qualifier = ::acl_get_qualifier(entry);
      if (!qualifier) continue;
      e.id = e.tag == ACL_USER ? *static_cast<uid_t*>(qualifier) : *static_cast<gid_t*>(qualifier);
      ::acl_free(qualifier);
    }
    entries.push_back(e);
  }
  return entries;
}

}  // namespace

bool accountMayWrite(uid_t uid, int fd, const struct stat& file) {
  if (uid == 0) return true;
  // Most files have no list beyond their bits, and are judged without reading one.
  if (::acl_extended_fd(fd) != 1) return mayWriteByMode(uid, file);
  const Acl acl(::acl_get_fd(fd));
  if (!acl.get()) return mayWriteByMode(uid, file);
  const std::vector<AclEntry> entries = entriesOf(acl.get());
  const auto entryOf = [&](acl_tag_t tag) {
    return std::find_if(entries.begin(), entries.end(), [&](const AclEntry& e) { return e.tag == tag; });
  };
  if (uid == file.st_uid) return entryOf(ACL_USER_OBJ) != entries.end() && entryOf(ACL_USER_OBJ)->writes;
  const auto mask = entryOf(ACL_MASK);
  const bool maskWrites = mask == entries.end() || mask->writes;
  for (const AclEntry& e : entries)
    if (e.tag == ACL_USER && e.id == uid) return e.writes && maskWrites;
  // The groups: any entry of the account's groups that grants writing does, and one that matches
  // without granting it decides against the others' entry.
  const std::vector<gid_t> groups = groupsOf(uid);
  bool matched = false;
  for (const AclEntry& e : entries) {
    const bool mine = (e.tag == ACL_GROUP_OBJ && inGroup(groups, file.st_gid)) ||
                      (e.tag == ACL_GROUP && inGroup(groups, static_cast<gid_t>(e.id)));
    if (!mine) continue;
    if (e.writes && maskWrites) return true;
    matched = true;
  }
  if (matched) return false;
  const auto other = entryOf(ACL_OTHER);
  return other != entries.end() && other->writes;
}

}  // namespace lq
