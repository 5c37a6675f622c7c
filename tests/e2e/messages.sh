#!/usr/bin/env bash
# How a game is found, message boxes and the ways a program is ended from
# outside, with the real
# program on a virtual display: the box for a missing frame list at start-up,
# on top and readable; SIGTERM while a box is open; the window manager's
# close of the player window (back to the menu) and of the menu (the end).
# Usage: messages.sh <program> <demo folder>
set -euo pipefail
. "$(dirname "$(realpath "$0")")/lib.sh"
own_display "$@"
make_game "$(realpath "$1")" "$(realpath "$2")" kadry

button=6b4423 builtin_button=d6e6f8 message_box=f0f0f0 black=000000 sky_pier=f86010

# Without its frame list the game says so at start-up, over the menu.
mv "$game/Кадры.txt" "$game/Кадры.txt.away"
start_player
expect "the missing frame list is told at start-up" 400,300 $message_box
expect "above the menu, centred on it" 400,256 $box_caption
expect_some "in dark letters that a font of our own drew" 288,276,512,296 $black 20
key Return
expect "Return closes it and the menu is there" "$(menu_xy 310 439)" $button
menu_click 400 559
expect_exit
mv "$game/Кадры.txt.away" "$game/Кадры.txt"

# A link to the player in a folder is that folder's game, whatever it holds:
# without a frame list, the message and then the menu, whose built-in
# buttons stand in for the game's pictures.
mkdir "$game/empty"
ln -s "$program" "$game/empty/Игра.exe"
start_program "$game/empty" "./Игра.exe"
expect "a link in a folder without a game tells that the frame list is missing" 400,256 $box_caption
key Return
expect "Return closes it and the menu is there, with its own buttons" "$(menu_xy 330 439)" $builtin_button
key Escape
expect "Escape in the menu without a frame leaves the menu" "$(menu_xy 330 439)" $builtin_button
menu_click 400 559
expect_exit "and Exit ends the program"

# A folder named as the frame list is no frame list.
mv "$game/Кадры.txt" "$game/Кадры.txt.away"
mkdir "$game/Кадры.txt"
start_player
expect "a folder named Кадры.txt is told as a missing frame list" 400,256 $box_caption
key Return
expect "Return closes it and the game's menu is there" "$(menu_xy 310 439)" $button
menu_click 400 559
expect_exit
rmdir "$game/Кадры.txt"
mv "$game/Кадры.txt.away" "$game/Кадры.txt"

# A first frame whose picture is no picture: the box over the menu, and the
# keyboard is the menu's again once it closes: Down and Return press New
# game again.
cp "$game/Кадры/Пристань/фон.jpg" "$game/pier.jpg"
printf 'not a picture' >"$game/Кадры/Пристань/фон.jpg"
start_player
expect "the menu shows" "$(menu_xy 310 439)" $button
menu_click 400 439
expect "a picture that cannot be read is told" 400,256 $box_caption
key Return
expect_none "Return closes the box" 300,250,500,262 $box_caption
key Down
key Return
expect "the keyboard is the menu's again: New game by keys tells it again" 400,256 $box_caption
key Return
expect_none "Return closes it" 300,250,500,262 $box_caption
menu_click 400 559
expect_exit
mv "$game/pier.jpg" "$game/Кадры/Пристань/фон.jpg"

# The game named on the command line, and the game of the working directory,
# with the program started from elsewhere.
start_installed_player / "$game"
expect "kadry GAME plays that game" "$(menu_xy 310 439)" $button
menu_click 400 559
expect_exit
start_installed_player "$game"
expect "cd GAME && kadry plays it too" "$(menu_xy 310 439)" $button
menu_click 400 559
expect_exit

# A display that cannot be reached ends the program with a message, where
# SDL alone would go on to a driver that draws to nowhere and leave an
# invisible program running.
status=0
said=$(cd "$game" && DISPLAY=:9999 SDL_AUDIODRIVER=dummy timeout 60 "./$program_name" 2>&1) || status=$?
[ "$status" = 1 ] || fail "with an unreachable display the program ended with status $status: $said"
[[ $said == *"DISPLAY=:9999"* ]] || fail "the message does not name the display: $said"
pass "an unreachable display is told, with no invisible window"

# SIGTERM ends the program at once, a box open or not.
start_player
expect "the menu shows" "$(menu_xy 310 439)" $button
menu_click 400 476
expect "Save shows its box" 400,256 $box_caption
kill -TERM "$player"
expect_exit "SIGTERM with a box open ends the program, as a signal's end" 143

# The window manager's close: Escape on the player window, Exit on the menu.
start_player
expect "the menu shows again" "$(menu_xy 310 439)" $button
menu_click 400 439
expect "New game shows the pier" 780,16 $sky_pier
wm_close 400 300
expect "closing the player window goes back to the menu, with Continue" "$(menu_xy 310 399)" $button
wm_close 400 300
expect_exit
