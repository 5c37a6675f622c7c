#!/usr/bin/env bash
# `make lint`: the sources as .clang-format lays them out, and the checks and
# names of .clang-tidy over every file the build compiles whose path matches
# the pattern given. A lint that could list no file has checked nothing and
# fails: git missing, no checkout, or a build without the files.
# Usage: lint.sh <build folder> <jobs> <pattern of the files clang-tidy checks>
set -euo pipefail
build=$1 jobs=$2 pattern=$3
command -v git >/dev/null || { echo "lint: git is missing, so no source can be listed: run 'make deps'" >&2; exit 1; }
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
[ ${#sources[@]} -gt 0 ] || { echo "lint: git lists no source here (not a checkout of the project?)" >&2; exit 1; }
clang-format --dry-run --Werror "${sources[@]}"
compiled=$(python3 -c '
import json, re, sys
entries = json.load(open(sys.argv[1] + "/compile_commands.json"))
print(sum(1 for e in entries if re.search(sys.argv[2], e["file"])))' "$build" "$pattern") || compiled=0
[ "$compiled" -gt 0 ] || { echo "lint: the build in $build compiles no file that clang-tidy would check" >&2; exit 1; }
run-clang-tidy -p "$build" -j "$jobs" -quiet "$pattern" >"$build/lint.log" 2>&1 ||
  { grep -E 'warning:|error:' -A3 "$build/lint.log"; echo "clang-tidy found the faults above"; exit 1; }
echo "lint: clang-format over ${#sources[@]} files and clang-tidy over $compiled found nothing"
