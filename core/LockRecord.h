#pragma once
// What a lock file or key of the program says of its holder, and the one reader of that text: a
// lock file lies in a shared folder, where anyone who may write there can put any bytes under its
// name, so the reader takes nothing from it it has not checked.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/FileIdentity.h"
#include "core/MachineIdentity.h"

namespace lq {

// Who holds a document, as its lock file or key says.
struct LockHolder {
  std::string account;  // empty where nothing names it
  std::string machine;
  long long process = 0;
  std::time_t since = 0;  // 0 where not known
  // On another machine, where whether that copy still runs cannot be told from here, or a lock this
  // user cannot remove: lockFile is then what to remove once that copy is known to have stopped.
  bool mayBeStale = false;
  std::string lockFile;
  // Where this user may not remove that lock file (a sticky folder, a folder not the user's): the
  // accounts that may, besides the superuser.
  std::string removableBy;
};

// A lock file's or key's whole record: its holder, the machine it runs on beyond its host name
// (which cloned machines of one host name share) and what that was told by, and the file it locks,
// so that a lock left at a name another file has since taken is known for another's.
struct LockRecord {
  LockHolder holder;
  MachineIdentity machineIdentity;  // empty where not known
  std::optional<FileIdentity> file;
  bool operator==(const LockRecord& other) const;
};

// The text of record, as lock files and keys are written: its head, which names the holder and the
// machine and does not change while a copy runs, and then its tail, since when and which file.
std::string lockRecordText(const LockRecord& record);
std::string lockRecordHead(const LockRecord& record);
void appendLockRecordTail(std::string& text, const LockRecord& record);
// The record text says; nothing where it is not the program's (empty, being written, another
// program's). A value that is not plain text, or a number out of range, is left as unknown.
std::optional<LockRecord> readLockRecord(std::string_view text);

}  // namespace lq
