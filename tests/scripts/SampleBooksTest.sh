#!/usr/bin/env bash
# makesamplebooks, as scripts/run --sample runs it: it makes the folder, writes a whole document there
# for the user alone and names it; run again it writes beside it under a fresh name, leaving the first
# (a newcomer's changes to it) as it was. Argument: the tool.
set -uo pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_STATE_HOME=$dir/state HOME=$dir
fail() { echo "FAILED: $*"; exit 1; }

first=$("$tool" "$dir/Documents") || fail "the first run failed"
[ "$first" = "$dir/Documents/Sample Books 2009.LQ8" ] || fail "the first run named $first"
[ "$(stat -c %a "$first")" = 600 ] || fail "the books are not the user's alone: $(stat -c %a "$first")"
size=$(stat -c %s "$first")
[ "$size" -gt 1000000 ] || fail "the books are $size bytes, not a full year"
echo "changed by the newcomer" >>"$first"
before=$(cksum <"$first")
second=$("$tool" "$dir/Documents") || fail "the second run failed"
[ "$second" = "$dir/Documents/Sample Books 2009 2.LQ8" ] || fail "the second run named $second"
[ "$(cksum <"$first")" = "$before" ] || fail "the second run wrote over the first books"
[ "$(stat -c %s "$second")" = "$size" ] || fail "the second books differ in size from the first"
"$tool" 2>/dev/null && fail "no folder given, yet it ran"
echo "passed"
