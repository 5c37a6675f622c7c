#!/usr/bin/env bash
# The player's own files (the faces it found, the display choice) as a
# hostile or broken setup leaves them: a FIFO, a link to a device, a sparse
# gigabyte, random bytes, a folder. The menu comes up each time as with no
# file, and the faces are found anew and kept in a file of their own.
# Usage: own_files.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry

button=6b4423
faces="$XDG_CACHE_HOME/kadry/faces"
display="$XDG_CONFIG_HOME/kadry/display.ini"
mkdir -p "$(dirname "$faces")" "$(dirname "$display")"

plant() {  # kind, path
  rm -rf "$2"
  case $1 in
    fifo) mkfifo "$2" ;;
    device) ln -s /dev/zero "$2" ;;
    gigabyte) truncate -s 1G "$2" ;;
    random) head -c 4096 /dev/urandom >"$2" ;;
    folder) mkdir "$2" ;;
  esac
}

for kind in fifo device gigabyte random folder; do
  plant $kind "$faces"
  plant $kind "$display"
  start_player
  expect "with the faces and the display choice $kind, the menu comes up" "$(menu_xy 310 439)" $button
  menu_click 400 559
  expect_exit "and Exit ends the program"
  if [ $kind = folder ]; then
    [ -d "$faces" ] && pass "a folder in the faces' place stays a folder" || fail "the folder in the faces' place is gone"
  else
    [ -f "$faces" ] && [ ! -L "$faces" ] && head -c 18 "$faces" | grep -q "kadry found faces" &&
      pass "the faces found are kept in a file of their own" || fail "the $kind in the faces' place was not replaced"
  fi
done
