#pragma once
// The processes and accounts of this machine as the document's locks ask after them, from the
// password database and /proc: who an account is, whether a lock's process still runs this program,
// and who holds a write lock on a file.
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

#include "core/LockRecord.h"

namespace lq {

// The account's name, or its number where the user database does not know it.
std::string accountName(uid_t uid);

// When the process pid started, in seconds since the epoch; nothing where /proc does not tell.
std::optional<std::time_t> processStart(long long pid);

// Whether the process named by a record of this machine is a running copy of the program that
// could have written it: it runs, it started no later than the record says it took the lock (else
// its number has been given to another process since), and it runs this program.
bool runningCopy(const LockHolder& holder);

// Who holds a write lock on the file described by file, where the processes of this machine that
// this user may look at tell (/proc/PID/fdinfo lists the locks of each open file); the lock names
// no process itself.
std::optional<LockHolder> writeLockHolder(const struct stat& file);

}  // namespace lq
