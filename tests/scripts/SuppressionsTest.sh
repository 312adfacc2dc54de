#!/usr/bin/env bash
# The sanitizers' suppressions name every function of the C library in both its spellings, the one a
# report gives where the library's debug information is installed ("__name") and the exported one it
# gives where not ("name"), so that a report matches on every machine. An entry with a library's file
# name in it (".so") names a module, not a function. Argument: the suppressions file.
set -uo pipefail
supp=$1
[ -r "$supp" ] || { echo "FAILED: cannot read $supp"; exit 1; }
functions=$(sed -n 's/^[a-z_]*:\([^*]*\)$/\1/p' "$supp" | grep -v '\.so' | sort -u)
missing=0
for f in $functions; do
  bare=${f#__}
  for spelling in "$bare" "__$bare"; do
    grep -qxF "$spelling" <<<"$functions" || { echo "FAILED: $supp names $f but not $spelling"; missing=1; }
  done
done
[ -n "$functions" ] || { echo "FAILED: no function found in $supp"; exit 1; }
[ "$missing" = 0 ] && echo "passed: $(wc -w <<<"$functions") function names, each in both spellings"
exit "$missing"
