#!/usr/bin/env bash
# Runs a command with a small disk of its own, a 256 KiB tmpfs that every
# user may write to, named in KADRY_SMALL_DISK, for tests of a full disk.
# The disk lives in a mount namespace of the command's own and goes with it.
# Without the right to mount (not root), the command runs without the
# variable, and the tests that need the disk say they were skipped.
# Usage: with_small_disk.sh <command> [arguments...]
set -euo pipefail
if [ "${KADRY_SMALL_DISK_MOUNTED:-}" = 1 ]; then
  disk=$(mktemp -d)
  mount -t tmpfs -o size=256k,mode=1777 kadry-small-disk "$disk"
  export KADRY_SMALL_DISK=$disk
  exec "$@"
fi
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  KADRY_SMALL_DISK_MOUNTED=1 exec unshare -m --propagation private "$0" "$@"
fi
exec "$@"
