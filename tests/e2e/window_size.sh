#!/usr/bin/env bash
# The window's size with no choice remembered: the largest whole factor at
# which the window fits in 85 % of the screen. On a 3840x2160 screen the
# menu shows three times its size, 2400x1800 centred, every pixel a sharp
# square; on 1920x1080 it shows at its own 800x600.
# Usage: window_size.sh <program> <demo folder>; KADRY_E2E_SCREEN names the
# screen (3840x2160 or 1920x1080).
set -euo pipefail
export KADRY_E2E_SCREEN=${KADRY_E2E_SCREEN:-3840x2160}
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry

case $KADRY_E2E_SCREEN in
  3840x2160) view_at 720 180 3/1; size=2400x1800 at=+720+180 ;;
  1920x1080) view_at 560 240 1/1; size=800x600 at=+560+240 ;;
  *) echo "not ok - no expected size for $KADRY_E2E_SCREEN"; exit 1 ;;
esac
button=6b4423 night=0a1330 sea=16224a

start_player
expect "the menu shows" "$(menu_xy 310 439)" $button
expect "its top row at the top of the window" 400,0 $night
expect "its last row at the bottom" "$(menu_xy 310 599)" $sea

# The window as the X server has it: its size and where it stands.
shown_at() { grep -q " $size+[-0-9]*+[-0-9]*  $at\$" <<<"$(xwininfo -root -tree)"; }
until=$(($(now_ms) + patience_s * 1000))
while ! shown_at && [ "$(now_ms)" -lt "$until" ]; do sleep "$poll"; done
if shown_at; then pass "the window is $size at $at"; else fail "no window of $size at $at"; fi
menu_click 400 559
expect_exit
