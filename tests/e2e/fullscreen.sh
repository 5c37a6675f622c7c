#!/usr/bin/env bash
# Full screen and scaling with the real program on a 1920x1080 virtual
# screen, driven by the mouse and keyboard: started with --fullscreen the
# menu fills the screen's height, centred between black bars; New game, an
# answer and the message box of Save work by clicks at the scaled places;
# under a window manager Alt+Tab switches to another program and back;
# F11 goes back to the window, where the menu was; Ctrl+plus makes the
# window larger and the next start remembers it.
# Usage: fullscreen.sh <program> <demo folder>
set -euo pipefail
export KADRY_E2E_SCREEN=1920x1080
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry

button=6b4423 parchment=f3ead2 black=000000 night=0a1330 sea=16224a
sky_pier=f86010 sky_square=f8b060

# 800x600 at 1.8 is 1440x1080, 240 pixels of black on either side.
start_player --fullscreen
view_at 240 0 9/5
expect "the menu fills the screen's height" 400,1 $night
expect "down to its last row" "$(menu_xy 310 599)" $sea
expect "its New game button at the scaled place" "$(menu_xy 310 439)" $button
expect "a black bar on the left" -60,300 $black
expect "and on the right" 860,300 $black

# Under a window manager the user can switch to another program and back.
if [ "${KADRY_E2E_WM:-}" = openbox ]; then
  xlogo -geometry 300x300+100+100 2>/dev/null &
  other=$!
  view_at 0 0 1/1
  beam=fff3a1 logo=ffffff/000000
  expect "another program's window opens over the full screen" 250,250 $logo
  key alt+Tab
  expect "Alt+Tab brings the game back over it" 250,250 $beam
  expect "with its black bars whole" 110,110 $black
  key alt+Tab
  expect "and Alt+Tab switches away again" 250,250 $logo
  key alt+Tab
  expect "and back" 250,250 $beam
  kill $other
  view_at 240 0 9/5
fi

menu_click 400 439
expect "a click on New game shows the first frame" 780,16 $sky_pier
expect "its dialogue panel at the bottom" 780,590 $parchment
click -60 534
click 40 534
expect "a click on the first answer leads to the square" 780,16 $sky_square
expect "the bars stay black" 860,300 $black

# F11: the window again, 800x600 centred on the screen.
key F11
view_at 560 240 1/1
expect "F11 shows the frame in a window, centred" 780,16 $sky_square
expect "the screen around it is no longer the game's" 820,300 $black
key Escape
expect "the menu opens where the player window was" "$(menu_xy 310 399)" $button

# Full screen again by Alt+Enter, where the message box of Save shows too.
key alt+Return
view_at 240 0 9/5
expect "Alt+Enter fills the screen again" "$(menu_xy 310 399)" $button
menu_click 400 479
expect "Save's message box shows over the full screen" 400,300 f0f0f0
key Return
expect "Return closes it" 400,300 $night

# Back to a window, one step larger: 1.25 times, 1000x750 centred.
key F11
key ctrl+plus
view_at 460 165 5/4
expect "Ctrl+plus makes the window larger" "$(menu_xy 310 399)" $button
menu_click 400 559
expect_exit

start_player
expect "the next start remembers the larger window" "$(menu_xy 310 439)" $button
menu_click 400 559
expect_exit
