#!/usr/bin/env bash
# The player's own saves as a player uses them, in a data folder of the
# script's own: F5 on the pier, two answers on, F9 back to the pier; F6
# shows the saves with the slot's picture; Escape leaves the automatic save.
# Usage: save_slots.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry
start_player

button=6b4423 parchment=f3ead2 sky_pier=f86010 sky_tavern=601010 saves_panel=202830

expect "the menu shows" "$(menu_xy 310 439)" $button
menu_click 400 439
expect "New game shows the pier" 780,16 $sky_pier
# Polls until a file matching the pattern is there; its name in $found.
wait_for_file() {  # what, pattern
  local until=$(($(now_ms) + patience_s * 1000))
  found=
  while [ -z "$found" ] && [ "$(now_ms)" -lt "$until" ]; do
    found=$(compgen -G "$2" | head -n1) || true
    [ -n "$found" ] || sleep "$poll"
  done
  [ -n "$found" ] && pass "$1" || fail "$1: nothing matches $2"
}

key F5
wait_for_file "F5 keeps a slot in the user's data folder" "$XDG_DATA_HOME/kadry/*/saves/[0-9]*.ini"
saves=$(dirname "$found")
click 40 534
click 40 534
expect "two answers on, the tavern" 780,16 $sky_tavern
key F9
expect "F9 brings the pier back" 780,16 $sky_pier
key F6
expect "F6 shows the saves over the frame" 780,16 $saves_panel
# The first row's picture, 104x78 at 16,44: the pier's sky at its top.
expect "the slot shows its frame's picture" 68,50 $sky_pier
key Escape
expect "Escape closes the panel, the frame is there" 780,16 $sky_pier
key Escape
expect "Escape returns to the menu" "$(menu_xy 310 439)" $button
wait_for_file "leaving the game saved it automatically" "$saves/auto.ini"
[ ! -e "$game/игра.ini" ] && pass "the game's own save is untouched" || fail "игра.ini was written"
menu_click 400 559
expect_exit
