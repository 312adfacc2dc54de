#pragma once
// What tells this machine from another of the same host name, as a lock record names it: a clone of a
// machine (a copied virtual machine or container image) keeps its host name, and the locks of a shared
// folder do not reach from one to the other, so a lock record of "this" host name whose process is not
// running here may still be held there. The id itself is not told to whoever reads a shared folder's lock
// files: its digest tells machines apart as well.
#include <string>

namespace lq {

// Where a machine's digest was made from, as a lock record says. The two machine-id files hold the same
// id where both exist (D-Bus takes systemd's), so their digests compare with each other; the boot id,
// which changes at every start of the machine, compares only with a boot id.
inline constexpr const char* kMachineIdFile = "/etc/machine-id";
inline constexpr const char* kDbusMachineIdFile = "/var/lib/dbus/machine-id";
inline constexpr const char* kBootIdFile = "/proc/sys/kernel/random/boot_id";

struct MachineIdentity {
  std::string digest;  // empty where the machine has nothing to tell it by
  std::string source;  // the file the digest was made from (with the boot id, the host name too); empty with none
  bool operator==(const MachineIdentity&) const = default;
};

// The identity of the machine whose root folder is root ("/" for this one), of host name hostName: the
// digest of the first machine id found (/etc/machine-id, else D-Bus's /var/lib/dbus/machine-id), else of
// the boot id joined with the host name, else none. A file that does not hold an id of its form is passed
// over (an empty /etc/machine-id, as container images ship, or systemd's "uninitialized").
MachineIdentity readMachineIdentity(const std::string& root, const std::string& hostName);

// This machine's host name, and its identity, read once.
const std::string& thisMachineName();
const MachineIdentity& thisMachineIdentity();

// Whether a record's identity is known to be this machine's: both have one, of sources that compare, and
// they are the same. A record that names no source is of an earlier version, whose digest was always of a
// machine-id file; one that names a source this version does not know compares with nothing. With no
// identity on either side, a clone cannot be told from this machine.
bool knownToBeThisMachine(const MachineIdentity& recorded, const MachineIdentity& here);

}  // namespace lq
