#!/usr/bin/env bash
# The test program given, run on this machine as a container or chroot without a machine id shows it:
# /etc/machine-id and D-Bus's /var/lib/dbus/machine-id empty, in a mount namespace of the run's own, so
# that the program tells this machine by its boot id and host name. Skipped where no such namespace can
# be made. Arguments go to the program.
set -uo pipefail
program=$1
shift
command -v unshare >/dev/null || { echo "unshare (util-linux) is not installed"; exit 77; }
empty=$(mktemp)
trap 'rm -f "$empty"' EXIT
# Its mounts are private to it (unshare's default), which a chroot whose root is no mount point refuses.
unshare --mount true 2>/dev/null ||
  { echo "no private mount namespace can be made here (not root, a container that forbids it, or a chroot)"; exit 77; }
# shellcheck disable=SC2016
exec unshare --mount bash -c '
  empty=$1 program=$2
  shift 2
  for id in /etc/machine-id /var/lib/dbus/machine-id; do
    [ -e "$id" ] || continue
    mount --bind "$empty" "$id" || { echo "cannot hide $id"; exit 77; }
  done
  exec "$program" "$@"' bash "$empty" "$program" "$@"
