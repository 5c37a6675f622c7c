#!/usr/bin/env bash
# Walks the demo game from the menu to its last frame with the real program
# on a virtual display, through most of its features, each checked by the
# pixels on the screen: the message leading on to the next frame, the scene
# objects stacked in depth order, a text object lit up under the pointer and
# dark again after it, presses on a graphic and a text object, random lists
# (one of a single line, one of two whose both outcomes are accepted), a frame
# without its dialogue panel, one without its background picture, and the
# journal that variables gather along the way, shown through a placeholder in
# the last frame's text; then the end-of-frames message, Escape and Exit.
# Usage: walk_demo.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry
start_player

# Colours of demo/make_pictures.sh and demo/make_texts.py.
button=6b4423 parchment=f3ead2 sea_on_map=3070b0 well_stone=7a7a8a
board_text=f8f0d0 lit=c01818 ink=2a1a0a dark_text=d8d8d8 journal=301030 dawn_sea=1a3a6a
message_box=f0f0f0
declare -A sky=([pier]=f86010 [nets]=60b0f8 [square]=f8b060 [well]=106060 [map]=f8f8b0 [path]=606010
                [fog]=b0b0b0 [stars]=101060 [door]=1060b0 [dark]=000000 [stairs]=601060 [lamp]=f8b010
                [fire]=f8f860 [ship]=1010b0 [reward]=60b0b0 [dawn]=f8b0f8)
at_frame() {  # what, frame
  expect "$1" 780,16 "${sky[$2]}"
}
answer() {  # number: the answers lie at 24,49 / 24,81 / 420,49 / 420,81 of the panel at 0,479
  case $1 in 1) click 40 534 ;; 2) click 40 566 ;; 3) click 436 534 ;; 4) click 436 566 ;; esac
}
message() { click 760 592; }  # the panel outside the answers

expect "the menu shows the game's New game button" "$(menu_xy 310 439)" $button
menu_click 400 439
at_frame "New game: the pier" pier
answer 2
at_frame "the second answer: the nets" nets
message
at_frame "the message with no target goes on to the next frame, the square" square

# The square: the well (graphic 0), the notice board's text (text 0) and the
# cat (graphic 1) over the end of that text.
expect "the well is on the square" 635,370 $well_stone
expect_some "the notice board's text shows left of the cat" 70,300,186,335 $board_text 20
expect_none "the cat lies over the end of the text" 194,292,258,348 $board_text
point 100 318
expect_some "the text lights up under the pointer" 70,300,186,335 $lit 20
expect_none "the cat stays over the lit text" 194,292,258,348 $lit
point 400 150
expect_some "off the text, it takes the frame's text colour" 70,300,186,335 $ink 20
expect_none "and is lit no longer" 70,300,186,335 $lit

click 635 330
at_frame "the well, pressed, draws the well from its one-line random list" well
answer 1
at_frame "back on the square" square
answer 3
at_frame "the third answer: the map" map
expect "the map has no dialogue panel: its sea shows below" 760,570 $sea_on_map
click 610 312
at_frame "the map's text Маяк leads to the path" path
message
expect "the path's message draws fog or stars from its random list" 780,16 "${sky[fog]}/${sky[stars]}"
echo "# drawn: $([ "$seen" = "${sky[fog]}" ] && echo fog || echo stars)"
message
at_frame "on to the lighthouse door" door
answer 1
at_frame "the door opens into the dark" dark
expect_some "the dark frame shows no picture, only its text" 24,34,500,50 $dark_text 20
answer 1
at_frame "the stairs" stairs
message
at_frame "the stairs' message goes on to the next frame, the lamp room" lamp
answer 1
at_frame "the lamp is lit" fire
message
at_frame "the ship" ship
message
at_frame "the reward" reward
message
at_frame "the last frame: dawn" dawn

# The journal: "Рассвет. Ваш путь: " and, through the placeholder, what the
# frames added on the way: Пристань. Нашёл кошелёк в сетях. Достал ключ из
# колодца. Зажёг маяк. Помог смотрителю. That is 105 characters, cut after
# 80: two lines. Without the value it would be one line.
expect_some "the journal's first line" 24,34,700,50 $journal 20
expect_some "the journal goes on in a second line" 24,54,700,68 $journal 20
expect_none "and ends there" 24,76,700,96 $journal

message
expect "at the last frame the message tells that the frames are over" 400,300 $message_box
expect "that message is on top, centred over the player window" 400,256 $box_caption
key Return
expect "Return closes that message" 512,384 $dawn_sea
at_frame "and the last frame stays" dawn
key Escape
expect "Escape returns to the menu, with Continue" "$(menu_xy 310 399)" $button
menu_click 400 559
expect_exit
