#pragma once
// Who may write a file, as the system would judge an open for writing by that account: through the
// file's access control list (acl(5)) where it has one, named users and groups limited by its mask,
// else by its permission bits.
#include <sys/stat.h>
#include <sys/types.h>

namespace lq {

// Whether the account uid may write the file open as fd, described by file. The superuser may; an
// account the user database does not know is judged as one in no group but its own number's.
bool accountMayWrite(uid_t uid, int fd, const struct stat& file);

}  // namespace lq
