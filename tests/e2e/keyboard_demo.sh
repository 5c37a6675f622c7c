#!/usr/bin/env bash
# Plays the demo game to its end with the keyboard alone, with the real
# program on a virtual display: the menu's buttons by Up, Down and Return,
# answers by their digits and by the highlight, the message by Space, a step
# taken back with Backspace, the story so far (H) and the line of help (F1)
# over the frame, the end-of-frames message closed by Return, and Exit.
# Each step is checked by the colour of pixels on the screen.
# Usage: keyboard_demo.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry
start_player

# Colours of demo/make_pictures.sh, and the panel of the story and the help.
button=6b4423 message_box=f0f0f0 overlay=202830 dawn_sea=1a3a6a
declare -A sky=([pier]=f86010 [square]=f8b060 [path]=606010 [fog]=b0b0b0 [stars]=101060 [door]=1060b0
                [dark]=000000 [stairs]=601060 [lamp]=f8b010 [fire]=f8f860 [ship]=1010b0 [reward]=60b0b0
                [dawn]=f8b0f8)
at_frame() {  # what, frame
  expect "$1" 780,16 "${sky[$2]}"
}

expect "the menu shows the game's New game button" "$(menu_xy 310 439)" $button
key Down
key Return
at_frame "Down marks New game and Return presses it: the pier" pier
key 1
at_frame "1 chooses the first answer: the square" square
key 4
at_frame "4 chooses the fourth: the path" path
key BackSpace
at_frame "Backspace goes back to the square" square
key 4
at_frame "and 4 again to the path" path
key space
expect "Space presses the message, which draws fog or stars" 780,16 "${sky[fog]}/${sky[stars]}"
key space
at_frame "Space again: the lighthouse door" door
key Down
key Return
at_frame "Down highlights the first answer, Return opens the door" dark
key 1
at_frame "the stairs" stairs
key space
at_frame "the lamp room" lamp
key Tab
key Return
at_frame "Tab highlights the first answer: the lamp is lit" fire
key space
at_frame "the ship" ship
key space
at_frame "the reward" reward
key space
at_frame "the last frame: dawn" dawn

key h
expect "H shows the story so far over the frame" 780,300 $overlay
key Up
key h
at_frame "H closes it" dawn
key F1
expect "F1 shows the line of help over the top of the frame" 3,3 $overlay
key F1
expect_none "F1 hides it" 0,0,6,6 $overlay

key space
expect "at the last frame the message tells that the frames are over" 400,300 $message_box
key Return
expect "Return closes that message" 512,384 $dawn_sea
key Escape
expect "Escape returns to the menu, with Continue" "$(menu_xy 310 399)" $button
key Up  # from New game, still marked, to Continue above it
key Up  # and round to Exit at the bottom
key Return
expect_exit
