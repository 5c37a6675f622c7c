#!/usr/bin/env bash
# Runs a command with a small disk of its own, a 256 KiB tmpfs that every
# user may write to, named in KADRY_SMALL_DISK, for tests of a full disk.
# Only root may mount one: as root the disk must be made (a failure fails
# the run, so that CI never passes without the test); as another user the
# command runs without it, and the tests that need it say they left it out.
# Usage: with_small_disk.sh <command> [arguments...]
set -euo pipefail
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
disk=$(mktemp -d)
# A plain mount, not one in a namespace of its own: in a chroot, / is no
# mount point, and unshare cannot make its mounts private.
mount -t tmpfs -o size=256k,mode=1777 kadry-small-disk "$disk"
trap 'umount "$disk"; rmdir "$disk"' EXIT
status=0
KADRY_SMALL_DISK=$disk "$@" || status=$?
exit $status
