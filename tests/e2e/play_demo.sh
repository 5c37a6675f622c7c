#!/usr/bin/env bash
# Plays the demo game with the real program on a virtual display, driven by
# the mouse and keyboard as a person would: New game, two answers, Escape,
# Continue, Escape, Exit, with a screenshot (F12) on the way. Each step is
# checked by the colour of pixels on the screen; the program must end by
# itself after Exit.
# Usage: play_demo.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry
# Screenshots go to the pictures folder of a home of the script's own.
export HOME="$game/home"
mkdir -p "$HOME"
start_player

# A screenshot of the window's own 800x600 pixels, named after the game
# folder and the time, appears in ~/Pictures/kadry.
expect_screenshot() {  # what
  local until file name
  name="^$(basename "$game")-[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}\.png\$"
  until=$(($(now_ms) + patience_s * 1000))
  while [ "$(now_ms)" -lt "$until" ]; do
    for file in "$HOME/Pictures/kadry/"*.png; do
      [[ $(basename "$file") =~ $name ]] || continue
      [ "$(python3 -c 'import struct, sys
head = open(sys.argv[1], "rb").read(24)
print("%dx%d" % struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else "")' "$file")" = 800x600 ] &&
        { pass "$1"; return; }
    done
    sleep "$poll"
  done
  fail "$1: $(ls -l "$HOME/Pictures/kadry" 2>&1)"
}

# Colours of the demo's pictures (demo/make_pictures.sh).
button=6b4423     # the game's own menu buttons
parchment=f3ead2  # every dialogue panel
sky_pier=f86010 sky_square=f8b060 sky_tavern=601010
beam=fff2a0     # the menu's lighthouse beam, which no frame shows there

expect "the menu shows the game's New game button" "$(menu_xy 310 439)" $button
menu_click 400 439
expect "New game shows the first frame's dialogue panel" 780,590 $parchment
expect "the first frame is the pier at dusk" 780,16 $sky_pier
key F12
expect_screenshot "F12 saves the window's picture in the pictures folder"
# The line that says where lasts two seconds, which a loaded machine's
# polls may miss (the ui tests look at it); that it goes is waited for.
expect "the line that says where goes by itself" 780,590 $parchment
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
