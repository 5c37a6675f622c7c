#!/usr/bin/env bash
# The demo game in debug mode, with the real program on a virtual display:
# started under a name ending in "Отладка.exe" (as `make run-debug` does), the
# player shows the frame list at its left; selecting a line presents that
# frame at once; under the Russian layout a letter typed jumps to the next
# line that starts with it; Escape works once a click on the picture has taken the focus
# from the list.
# Usage: debug_demo.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" "Кадры Отладка.exe"
start_player

# Colours of demo/make_pictures.sh; the list is white.
button=6b4423 list=ffffff sea_pier=1a3a6a
sky_pier=f86010 sky_map=f8f8b0 sky_dawn=f8b0f8
line() { click 50 $((13 * $1 + 6)); }  # a line of the frame list, from 0; 13 pixels each

expect "the menu shows the game's New game button" "$(menu_xy 310 439)" $button
menu_click 400 439
expect "New game shows the pier" 780,16 $sky_pier
expect "the frame list lies over the left of the picture" 50,400 $list
expect "the picture shows right of it" 250,440 $sea_pier
line 12
expect "line 12 of the list presents the map" 780,16 $sky_map
line 23
expect "line 23 presents the last frame, dawn" 780,16 $sky_dawn
# Under the Russian layout the key where the US one has R types "к": the
# list jumps to the next line that starts with it, round from the end.
if [ "${KADRY_E2E_LAYOUT:-}" = ru ]; then
  key r
  expect "к jumps to the first line that starts with it, the cat" 780,16 b0b0f8
  key r
  expect "and again to the next, the well" 780,16 106060
fi
click 400 200
key Escape
expect "after a click on the picture, Escape returns to the menu" "$(menu_xy 310 399)" $button
menu_click 400 559
expect_exit
