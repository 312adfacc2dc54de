#!/usr/bin/env bash
# The test program given, run on this machine as a container or chroot without a machine id shows it:
# /etc/machine-id and D-Bus's /var/lib/dbus/machine-id empty, in a mount namespace of the run's own, so
# that the program tells this machine by its boot id and host name. Skipped where no such namespace can
# be made (not the superuser, or a container that forbids it). Arguments go to the program.
set -uo pipefail
program=$1
shift
command -v unshare >/dev/null || { echo "unshare (util-linux) is not installed"; exit 77; }
empty=$(mktemp)
trap 'rm -f "$empty"' EXIT
unshare --mount true 2>/dev/null || { echo "no mount namespace can be made here: run as root where unshare is allowed"; exit 77; }
# shellcheck disable=SC2016
exec unshare --mount bash -c '
  empty=$1 program=$2
  shift 2
  for id in /etc/machine-id /var/lib/dbus/machine-id; do
    [ -e "$id" ] || continue
    mount --bind "$empty" "$id" || { echo "cannot hide $id"; exit 77; }
  done
  exec "$program" "$@"' bash "$empty" "$program" "$@"
