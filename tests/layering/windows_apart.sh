#!/usr/bin/env bash
# The two windows never include each other, and neither the windows, the
# engine nor the sound board include SDL: they see the controls' own types.
# Usage: windows_apart.sh <source folder>
set -euo pipefail
cd "$1"
found=0
for pair in "ui/unit1:ui/unit2.h" "ui/unit2:ui/unit1.h"; do
  files=${pair%%:*} header=${pair#*:}
  if grep -n "#include \"$header\"" "$files".* ; then found=1; fi
done
if grep -rnE '#include [<"]SDL' ui engine sound; then found=1; fi
[ "$found" = 0 ] && echo "the windows are apart and SDL stays in platform/"
exit "$found"
