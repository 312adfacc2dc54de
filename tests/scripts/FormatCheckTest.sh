#!/usr/bin/env bash
# scripts/format --check, as scripts/test runs it: a file formatted otherwise fails the check and is
# named, a file formatted as the tree is passes, and mending with scripts/format makes it pass.
set -uo pipefail
here=$1
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'int answer() { return 42; }\n' >"$dir/Formatted.cpp"
printf 'int  answer( )\n{\nreturn 42 ;}\n' >"$dir/Unformatted.cpp"
fail() { echo "FAILED: $*"; exit 1; }

out=$("$here/scripts/format" --check "$dir/Formatted.cpp" "$dir/Unformatted.cpp") && fail "the check passed a file formatted otherwise"
grep -q "Unformatted.cpp" <<<"$out" || fail "the check did not name the file: $out"
grep -q "/Formatted.cpp" <<<"$out" && fail "the check named a formatted file: $out"
"$here/scripts/format" --check "$dir/Formatted.cpp" || fail "the check refused a formatted file"
"$here/scripts/format" "$dir/Unformatted.cpp"
"$here/scripts/format" --check "$dir/Unformatted.cpp" || fail "scripts/format did not mend the file"
cmp -s "$dir/Formatted.cpp" "$dir/Unformatted.cpp" || fail "the mended file differs: $(cat "$dir/Unformatted.cpp")"
echo "passed"
