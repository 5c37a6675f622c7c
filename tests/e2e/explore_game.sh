#!/bin/bash
# `kadry explore` as authors run it, without a display: the demo plays through
# with no error and every frame reached, a copy of it without one picture
# fails with status 1 and names the frame, and no game ends with status 2.
# Usage: explore_game.sh <kadry> <demo folder>
set -u
kadry=$1 demo=$2
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/cli_checks.sh"

output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$kadry" explore "$demo" --steps 2000 --seed 3 --states 5000 2>&1)
expect "the demo" 0 $? "$output" "walked 2000 steps with seed 3"
if grep -q "never reached" <<<"$output"; then
  echo "not ok - the demo has a frame never reached:"
  printf '%s\n' "$output"
  failures=$((failures + 1))
fi

cp -r "$demo" "$work/game"
rm "$work/game/Кадры/Маяк/фон.jpg"
output=$(env -u DISPLAY "$kadry" explore "$work/game" --states 3000 2>&1)
expect "a picture missing" 1 $? "$output" \
  "$work/game/Кадры.txt:17: error: the player shows"
expect "its way" 1 1 "$output" "  1. New game"

output=$(env -u DISPLAY "$kadry" explore "$work/no game" 2>&1)
expect "no game" 2 $? "$output" "is neither a game folder nor a file in one"

exit $((failures > 0))
