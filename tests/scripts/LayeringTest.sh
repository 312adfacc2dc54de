#!/usr/bin/env bash
# The folders' layering, read from their includes: each folder includes only itself and the folders
# beneath it. app/ on top; the window folders; ui/; core/ and platform/ at the ground, core/ without Qt.
set -uo pipefail
cd "$1" || exit 1
windows="ledger entry setup reports mileage forms invoices checks prefs"
failed=0
refuse() {  # folders, the pattern of what they must not include, and why
  local found
  found=$(grep -rnE --include='*.cpp' --include='*.h' "$2" $1)
  if [ -n "$found" ]; then
    echo "FAILED: $3:"
    echo "$found" | sed 's/^/  /'
    failed=1
  fi
}
refuse "core platform ui $windows" '#include "app/' "the shell stands above every other folder"
refuse "core platform ui" "#include \"($(echo $windows | tr ' ' '|'))/" "the window folders stand above ui/, core/ and platform/"
refuse "core platform" '#include "ui/' "ui/ stands above core/ and platform/"
refuse "core" '#include "platform/|#include <Q' "the core is plain C++: no platform, no Qt"
refuse "ui app $windows" '#include <Q' "only platform/ includes Qt"
[ $failed = 0 ] && echo "passed"
exit $failed
