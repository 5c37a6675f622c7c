#!/usr/bin/env bash
# Plays the demo game with the real program on a virtual display, driven by
# the mouse and keyboard as a person would: New game, two answers, Escape,
# Continue, Escape, Exit. Each step is checked by the colour of pixels on
# the screen; the program must end by itself after Exit.
# Usage: play_demo.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry
start_player

# Colours of the demo's pictures (demo/make_pictures.sh).
button=6b4423     # the game's own menu buttons
parchment=f3ead2  # every dialogue panel
sky_pier=f86010 sky_square=f8b060 sky_tavern=601010
beam=fff2a0     # the menu's lighthouse beam, which no frame shows there

expect "the menu shows the game's New game button" "$(menu_xy 310 439)" $button
menu_click 400 439
expect "New game shows the first frame's dialogue panel" 780,590 $parchment
expect "the first frame is the pier at dusk" 780,16 $sky_pier
click 40 534
expect "the pier's first answer leads to the village square" 780,16 $sky_square
click 40 534
expect "the square's first answer leads to the tavern" 780,16 $sky_tavern
key Escape
expect "Escape returns to the menu" "$(menu_xy 100 170)" $beam
expect "now with Continue" "$(menu_xy 310 399)" $button
menu_click 400 399
expect "Continue shows the tavern again" 780,16 $sky_tavern
key Escape
expect "Escape returns to the menu again" "$(menu_xy 100 170)" $beam
menu_click 400 559
expect_exit
