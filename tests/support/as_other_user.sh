#!/usr/bin/env bash
# Runs a test program as a user who is not root ("nobody"), for tests of what
# permissions refuse; a user who is not root already runs it directly.
# Usage: as_other_user.sh <test program> [arguments...]
set -euo pipefail
program=$1; shift
if [ "$(id -u)" != 0 ]; then exec "$program" "$@"; fi
# The build folder may be closed to other users: the program goes to a
# folder of its own that they may enter.
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
chmod 755 "$place"
cp "$program" "$place/"
exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$place" TMPDIR=/tmp \
  "$place/$(basename "$program")" "$@"
